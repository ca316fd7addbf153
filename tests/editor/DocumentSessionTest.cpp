#include "DocumentFixture.h"
#include "TestFolder.h"

#include "tests/support/IsolatedConfig.h"

#include "velmora/editor/DocumentSession.h"
#include "velmora/engraving/BarLayout.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"
#include "velmora/services/clsRecentFilesList.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace vl::test {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A session whose view redraw counts its calls and lays the document out as
// the window's redraw does, and whose Save dialog answers from a queue.
class DocumentSessionTest : public DocumentFixture {
    testsupport::IsolatedSettings settings_;

protected:
    DocumentSessionTest() : document(newDocument()), session(*document, "Untitled.vl2") {
        session.setViewRedraw([this] {
            ++redraws;
            asRedrawn(*document);
            return true;
        });
        session.setSaveDialog([this](const std::string& name) -> std::optional<std::string> {
            dialogNames.push_back(name);
            if (dialogAnswers.empty()) return std::nullopt;
            std::string answer = dialogAnswers.front();
            dialogAnswers.erase(dialogAnswers.begin());
            return answer;
        });
    }

    // An edit: one more note in bar 1, as a mouse click would add it.
    void edit() {
        auto chord = std::make_shared<clsAccoord>();
        document->Score.GetSyncMaatItem(1)->GetMaatItem(1)->AddAccoord(chord);
        chord->Duration(384);
        chord->AddNoteEx(++edits, 0);
    }

    std::unique_ptr<ScoreDocument> document;
    DocumentSession session;
    int redraws = 0;
    int32_t edits = 0;
    std::vector<std::string> dialogNames;
    std::vector<std::string> dialogAnswers;
    TestFolder files;
    fs::path folder = files.path();
};

// The history over edits, undo, redo and saves: one table of steps, each
// with the history it leaves (snapshots, position, saved?).
TEST_F(DocumentSessionTest, HistoryFollowsEditsUndoRedoAndSaves) {
    struct Step {
        char what; // e edit and tick, u undo and tick, r redo and tick, s save
        int32_t snapshots, position;
        bool saved;
    };
    const fs::path file = folder / "score.vl2";
    dialogAnswers = {file.string()};
    const std::vector<Step> steps = {
        {'e', 2, 2, false}, {'u', 2, 1, true},  {'r', 2, 2, false}, {'e', 3, 3, false}, {'e', 4, 4, false},
        {'u', 4, 3, false}, {'u', 4, 2, false}, {'e', 3, 3, false}, {'s', 3, 3, true},  {'e', 4, 4, false},
        {'e', 5, 5, false}, {'s', 5, 5, true},  {'u', 5, 4, false}, {'u', 5, 3, false}, {'e', 4, 4, false},
        {'u', 4, 3, false}, {'r', 4, 4, false},
    };
    session.Timer1_Timer(); // the first tick after loading: snapshot 1, saved
    ASSERT_EQ(session.History.count(), 1);
    EXPECT_TRUE(session.History.AtSavedPosition());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1) + " " + steps[i].what);
        switch (steps[i].what) {
        case 'e': edit(); break;
        case 'u': session.mnuUndo_Click(); break;
        case 'r': session.mnuRedo_Click(); break;
        case 's': ASSERT_TRUE(session.IsNamed() ? session.mnuSave_Click() : session.mnuSaveAs_Click()); break;
        }
        session.Timer1_Timer();
        EXPECT_EQ(session.History.count(), steps[i].snapshots);
        EXPECT_EQ(session.History.StateNr(), steps[i].position);
        EXPECT_EQ(session.History.AtSavedPosition(), steps[i].saved);
    }
    EXPECT_FALSE(session.History.CanGoForward());
    EXPECT_EQ(messages.count(), 0u) << messages.last().text;
}

// Undo gives back the very document of the earlier snapshot, and the redraw
// after it stores nothing.
TEST_F(DocumentSessionTest, UndoRestoresTheDocumentAndRedrawsWithoutSnapshot) {
    session.Timer1_Timer();
    const Bytes start = written(*document);
    document->Tempo = 200;
    edit();
    edit();
    session.Timer1_Timer();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(session.History.count(), 2); // several changes, one snapshot

    session.mnuUndo_Click();
    EXPECT_EQ(redraws, 2); // undo itself draws nothing
    session.Timer1_Timer();
    EXPECT_EQ(redraws, 3);
    EXPECT_EQ(session.History.count(), 2);
    EXPECT_EQ(document->Tempo, 120);
    EXPECT_EQ(written(*document), start);
    session.Timer1_Timer();
    EXPECT_EQ(redraws, 3); // nothing changed since
}

// The buffer of a memory stream that the whole document was written into,
// spare bytes included: what a snapshot must read back.
Bytes wholeSnapshot(const ScoreDocument& document) {
    ravelle::clsVelmoraRWRam ram;
    DocumentFile::WriteTo(document, ram);
    return ram.buffer();
}

// Over many edits spread through a long score, undo back to the first
// snapshot, redo to the last, and an edit after undo: every snapshot the
// history gives reads back byte for byte as the whole document written when
// it was stored, and the document read from it writes those bytes again.
TEST_F(DocumentSessionTest, EverySnapshotReadsBackAsTheWholeDocumentOfItsTime) {
    constexpr int32_t kBars = 150;
    document->WantCounts(kBars, document->GroepCount());
    for (int32_t b = 1; b <= kBars; ++b)
        for (int32_t g = 1; g <= document->GroepCount(); ++g) {
            clsMaat& measure = *document->Score.GetSyncMaatItem(b)->GetMaatGroupItem(g);
            measure.MustHaveAccCount(8);
            for (int32_t c = 1; c <= 8; ++c) {
                measure.GetAccoordItem(c)->Duration(192);
                measure.GetAccoordItem(c)->AddNoteEx(c + b % 5, c % 3);
            }
        }
    session.Timer1_Timer();
    std::vector<Bytes> stored = {wholeSnapshot(*document)};
    ASSERT_GT(stored[0].size(), 100'000u);

    const auto noteIn = [this](int32_t bar, int32_t chord) -> clsAccoord& {
        return *document->Score.GetSyncMaatItem(bar)->GetMaatGroupItem(1 + bar % 2)->GetAccoordItem(chord);
    };
    const auto expectShown = [&](int32_t position) {
        ASSERT_EQ(session.History.StateNr(), position);
        EXPECT_EQ(session.History.GetState()->bytes(), stored[size_t(position - 1)]);
        EXPECT_EQ(wholeSnapshot(*document), stored[size_t(position - 1)]);
    };
    for (int32_t e = 1; e <= 30; ++e) {
        if (e % 7 == 0) { // bytes near the start change in place
            document->Tempo = 100 + e;
            document->Score.GetSyncMaatItem(1)->KeySignatureNr(1 + e % 5);
        } else if (e % 5 == 0)
            noteIn(e * 4, 2).RemoveNote(noteIn(e * 4, 2).GetNoteItem(1)); // bytes go
        else
            noteIn(1 + (e * 37) % kBars, 1 + e % 8).AddNoteEx(-3, 1); // bytes come
        session.Timer1_Timer();
        stored.push_back(wholeSnapshot(*document));
        expectShown(e + 1);
    }
    session.History.DidSave(); // at the last
    for (int32_t position = 30; position >= 1; --position) {
        session.mnuUndo_Click();
        session.Timer1_Timer();
        expectShown(position);
        EXPECT_FALSE(session.History.AtSavedPosition());
    }
    for (int32_t position = 2; position <= 31; ++position) {
        session.mnuRedo_Click();
        session.Timer1_Timer();
        expectShown(position);
    }
    EXPECT_TRUE(session.History.AtSavedPosition());
    for (int i = 0; i < 10; ++i) session.mnuUndo_Click();
    session.Timer1_Timer();
    expectShown(21);
    noteIn(75, 3).AddNoteEx(9, 2);
    session.Timer1_Timer();
    stored.resize(21);
    stored.push_back(wholeSnapshot(*document));
    expectShown(22);
    EXPECT_EQ(session.History.count(), 22);
    EXPECT_FALSE(session.History.CanGoForward());
    EXPECT_FALSE(session.History.AtSavedPosition()) << "the saved snapshot was dropped";
    session.mnuUndo_Click();
    session.Timer1_Timer();
    expectShown(21);
    EXPECT_EQ(messages.count(), 0u) << messages.last().text;
}

TEST_F(DocumentSessionTest, NoUndoBeforeTheFirstSnapshotAndNoRedoAfterTheLast) {
    session.Timer1_Timer();
    session.mnuUndo_Click();
    session.mnuRedo_Click();
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.boxes()[0].text, "Can't do more undo's");
    EXPECT_EQ(messages.boxes()[1].text, "Can't do more redo's");
    EXPECT_EQ(session.History.StateNr(), 1);
}

// A hundred whole notes fill a voice-measure as far as a document holds.
void fillWithWholeNotes(clsMaat& measure, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        auto chord = std::make_shared<clsAccoord>();
        measure.AddAccoord(chord);
        chord->Duration(1536);
        chord->AddNoteEx(4, 0);
    }
}

// An edit is kept only when the document still reads back as a file: one
// beyond a limit is put back whole, says which limit, stores no snapshot,
// and an error it raises still reaches the caller.
TEST_F(DocumentSessionTest, AnEditBeyondWhatADocumentHoldsIsPutBack) {
    clsMaat& measure = *document->Score.GetSyncMaatItem(2)->GetMaatItem(1);
    fillWithWholeNotes(measure, 100);
    session.Timer1_Timer();
    const Bytes before = written(*document);
    messages.clear();

    EXPECT_FALSE(session.Edit([&] {
        edit();
        fillWithWholeNotes(measure, 1);
    }));
    EXPECT_EQ(written(*document), before);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find("A voice-measure lasts longer than 153600 ticks"), std::string::npos)
        << messages.last().text;
    session.Timer1_Timer();
    EXPECT_EQ(session.History.count(), 1);

    EXPECT_THROW(session.Edit([&] {
        fillWithWholeNotes(measure, 1);
        platform::raiseError(platform::ErrInvalidCall, "failed half way");
    }),
                 platform::RuntimeError);
    EXPECT_EQ(written(*document), before);
    EXPECT_EQ(messages.count(), 2u);

    EXPECT_TRUE(session.Edit([&] { edit(); }));
    session.Timer1_Timer();
    EXPECT_EQ(session.History.count(), 2);
    EXPECT_EQ(messages.count(), 2u);
}

// A refused edit puts back the document as it was just before it, whether
// the history's current snapshot is that document (drawn by the last tick,
// or by the redraw a dialog's edit asks for) or an older one: an edit or an
// undo not drawn yet, or an edit of a value that sets no changed flag.
TEST_F(DocumentSessionTest, ARefusedEditPutsBackTheDocumentOfJustBeforeIt) {
    struct Case {
        const char* name;
        std::function<void(ScoreDocument&, DocumentSession&)> before;
    };
    const auto addNote = [](ScoreDocument& d) {
        auto chord = std::make_shared<clsAccoord>();
        d.Score.GetSyncMaatItem(1)->GetMaatItem(1)->AddAccoord(chord);
        chord->Duration(384);
        chord->AddNoteEx(3, 0);
    };
    const std::vector<Case> cases = {
        {"drawn", [](ScoreDocument&, DocumentSession&) {}},
        {"an edit not drawn yet",
         [&](ScoreDocument& d, DocumentSession& s) { EXPECT_TRUE(s.Edit([&] { addNote(d); })); }},
        {"an undo not drawn yet", [](ScoreDocument&, DocumentSession& s) { s.mnuUndo_Click(); }},
        {"a tempo changed by an edit that flags nothing",
         [](ScoreDocument& d, DocumentSession& s) { EXPECT_TRUE(s.Edit([&] { d.Tempo = 66; })); }},
        {"a tempo answered in a dialog, drawn at once",
         [](ScoreDocument& d, DocumentSession& s) {
             EXPECT_TRUE(s.Edit([&] {
                 d.Tempo = 77;
                 s.Redraw();
             }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ScoreDocument> d = newDocument();
        DocumentSession s(*d, "Untitled.vl2");
        s.setViewRedraw([&] {
            asRedrawn(*d);
            return true;
        });
        clsMaat& measure = *d->Score.GetSyncMaatItem(2)->GetMaatItem(1);
        fillWithWholeNotes(measure, 99);
        s.Timer1_Timer();
        addNote(*d);
        s.Timer1_Timer();
        c.before(*d, s);
        const Bytes before = written(*d);
        messages.clear();

        EXPECT_FALSE(s.Edit([&] {
            addNote(*d);
            fillWithWholeNotes(measure, 2);
        }));
        EXPECT_EQ(written(*d), before);
        EXPECT_EQ(messages.count(), 1u);
    }
}

// A snapshot that cannot be read (made outside any checked edit) leaves the
// history and the document where they were, says so, and the next edit
// still stores its snapshot.
TEST_F(DocumentSessionTest, UndoAndRedoOfAnUnreadableSnapshotStayWhereTheyAre) {
    clsMaat& measure = *document->Score.GetSyncMaatItem(2)->GetMaatItem(1);
    session.Timer1_Timer();
    fillWithWholeNotes(measure, 101);
    session.Timer1_Timer(); // snapshot 2 lies beyond what the reader takes
    const std::shared_ptr<clsAccoord> last = measure.GetAccoordItem(101);
    last->Duration(0);
    session.Timer1_Timer(); // snapshot 3 reads again
    last->Duration(1536);
    session.Timer1_Timer(); // snapshot 4 does not
    ASSERT_EQ(session.History.count(), 4);
    session.mnuUndo_Click();
    session.Timer1_Timer();
    ASSERT_EQ(session.History.StateNr(), 3);
    const Bytes third = written(*document);
    messages.clear();

    struct Case {
        const char* what;
        void (DocumentSession::*command)();
    };
    for (const Case& c :
         {Case{"undo", &DocumentSession::mnuUndo_Click}, Case{"redo", &DocumentSession::mnuRedo_Click}}) {
        SCOPED_TRACE(c.what);
        (session.*c.command)();
        EXPECT_EQ(session.History.StateNr(), 3);
        EXPECT_EQ(written(*document), third);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_NE(messages.last().text.find("A voice-measure lasts longer than 153600 ticks"), std::string::npos)
            << messages.last().text;
        messages.clear();
    }
    edit();
    session.Timer1_Timer();
    EXPECT_EQ(session.History.count(), 4);
    EXPECT_EQ(session.History.StateNr(), 4);
}

// A modal box shown while the window redraws (the staff-table warning of
// the snapshot) starts no second redraw, however often the timer ticks.
TEST_F(DocumentSessionTest, ModalBoxInsideARedrawStartsNoOther) {
    document->Instruments.RemoveLast(); // the snapshot will warn
    struct TickingService : platform::MessageService {
        DocumentSession* session = nullptr;
        int boxes = 0;
        int messageBox(const std::string&, const std::string&, int) override {
            ++boxes;
            session->Timer1_Timer(); // ticks arrive inside the box's own loop
            session->Timer1_Timer();
            return platform::AnswerOk;
        }
        std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    } ticking;
    ticking.session = &session;
    platform::setMessageService(&ticking);
    session.Timer1_Timer();
    platform::setMessageService(&messages);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(ticking.boxes, 1);
    EXPECT_EQ(session.History.count(), 1);
}

TEST_F(DocumentSessionTest, SaveAsWritesTheDocumentAndNamesTheWindow) {
    session.Timer1_Timer();
    edit();
    session.Timer1_Timer();
    const fs::path file = folder / "new.vl2";
    dialogAnswers = {file.string()};
    ASSERT_TRUE(session.mnuSaveAs_Click());
    EXPECT_EQ(dialogNames, std::vector<std::string>{"Untitled.vl2"});
    EXPECT_EQ(session.FileName(), file.string());
    EXPECT_TRUE(session.IsNamed());
    EXPECT_TRUE(session.History.AtSavedPosition());
    EXPECT_EQ(gclsRecentFilesList().RecentFilesItem(1), file.string());
    const Bytes bytes = written(*document);
    EXPECT_EQ(contentOf(file), std::string(bytes.begin(), bytes.end()));
}

TEST_F(DocumentSessionTest, SaveAsOntoAnExistingFileAnsweredNoWritesNothing) {
    const fs::path file = folder / "existing.vl2";
    std::ofstream(file) << "old";
    session.NameAfter((folder / "mine.vl2").string());
    session.Timer1_Timer();
    edit();
    session.Timer1_Timer();
    dialogAnswers = {file.string()};
    messages.queueAnswer(platform::AnswerNo);
    EXPECT_FALSE(session.mnuSaveAs_Click());
    ASSERT_EQ(messages.count(), 1u) << messages.boxes()[0].text;
    EXPECT_EQ(messages.last().text, "Are you sure you want to overwrite existing.vl2?");
    EXPECT_EQ(messages.last().caption, "Saving file");
    EXPECT_EQ(contentOf(file), "old");
    EXPECT_EQ(session.FileName(), (folder / "mine.vl2").string());
    EXPECT_FALSE(session.History.AtSavedPosition());
}

// Saving where it cannot be done: the message names the file and the
// reason, the old file stays whole, the document stays changed and the
// window keeps its name.
TEST_F(DocumentSessionTest, FailedSaveSaysSoAndKeepsTheOldFile) {
    const fs::path aFile = folder / "a-file";
    std::ofstream(aFile) << "old";
    const fs::path aFolder = folder / "a-folder.vl2";
    fs::create_directories(aFolder);
    const fs::path named = folder / "named.vl2";
    std::ofstream(named) << "old named";
    session.NameAfter(named.string());
    session.Timer1_Timer();
    edit();
    session.Timer1_Timer();

    for (const fs::path& target : {aFile / "inside.vl2", aFolder}) {
        SCOPED_TRACE(target.string());
        messages.clear();
        dialogAnswers = {target.string()};
        EXPECT_FALSE(session.mnuSaveAs_Click());
        ASSERT_GE(messages.count(), 1u);
        EXPECT_NE(messages.last().text.find("Can't save the file " + target.string()), std::string::npos)
            << messages.last().text;
        EXPECT_GT(messages.last().text.find('\n'), 0u);
        EXPECT_EQ(session.FileName(), named.string());
        EXPECT_FALSE(session.History.AtSavedPosition());
    }
    EXPECT_EQ(contentOf(aFile), "old");
    EXPECT_TRUE(fs::is_directory(aFolder));
    EXPECT_NE(gclsRecentFilesList().RecentFilesItem(1), (aFolder).string());

    // Save onto a name whose folder has gone.
    fs::rename(folder, folder.string() + "-gone");
    messages.clear();
    EXPECT_FALSE(session.mnuSave_Click());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find(named.string()), std::string::npos);
    EXPECT_FALSE(session.History.AtSavedPosition());
    fs::rename(folder.string() + "-gone", folder);
    EXPECT_EQ(contentOf(named), "old named");
}

// Closing: a saved document asks nothing; a changed one asks Yes, No or
// Cancel, and only No or a Save As that saved lets the window close.
TEST_F(DocumentSessionTest, ClosingAsksToSaveAChangedDocument) {
    session.Timer1_Timer();
    EXPECT_TRUE(session.QueryUnload());
    EXPECT_EQ(messages.count(), 0u);
    edit();
    session.Timer1_Timer();

    struct Case {
        int answer;
        std::vector<std::string> dialog;
        bool closes;
    };
    const fs::path file = folder / "closing.vl2";
    const std::vector<Case> cases = {
        {platform::AnswerCancel, {}, false},
        {platform::AnswerYes, {}, false}, // the Save As dialog cancelled
        {platform::AnswerNo, {}, true},
        {platform::AnswerYes, {file.string()}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        messages.clear();
        messages.queueAnswer(c.answer);
        dialogAnswers = c.dialog;
        EXPECT_EQ(session.QueryUnload(), c.closes);
        EXPECT_EQ(messages.boxes().front().text, "Untitled.vl2\nSave Changes?");
        EXPECT_EQ(messages.boxes().front().caption, "Velmora Document");
        EXPECT_EQ(messages.boxes().front().style, platform::MbYesNoCancel);
    }
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(session.QueryUnload()); // saved now
}

// An edit made after an undo, before the tick that draws the undo: its
// snapshot is stored all the same, so that undo goes back from it and the
// window asks before it closes.
TEST_F(DocumentSessionTest, AnEditBeforeTheUndoIsDrawnIsStored) {
    session.Timer1_Timer();
    ASSERT_TRUE(session.Edit([&] { edit(); }));
    session.Timer1_Timer();
    session.mnuUndo_Click();
    ASSERT_TRUE(session.Edit([&] { edit(); }));
    session.Timer1_Timer();
    EXPECT_EQ(session.History.count(), 2);
    EXPECT_EQ(session.History.StateNr(), 2);
    EXPECT_EQ(session.History.GetState()->bytes(), wholeSnapshot(*document));
    EXPECT_FALSE(session.History.AtSavedPosition());
    messages.queueAnswer(platform::AnswerCancel);
    EXPECT_FALSE(session.QueryUnload());
}

// A redraw for the view alone (another page or voice, printing) stores no
// snapshot, and only that one redraw: the next stores again. Asked for
// before anything can be drawn, it waits for the first drawing; asked for
// within an edit that changes the document, the redraw after the edit
// stores the edit all the same.
TEST_F(DocumentSessionTest, ARedrawWithoutSnapshotLeavesOutOnlyItsOwnSnapshot) {
    session.Timer1_Timer();
    ASSERT_EQ(session.History.count(), 1);

    session.RedrawWithoutSnapshot();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(session.History.count(), 1) << "the view's redraw is no step of the history";
    edit();
    session.Redraw();
    EXPECT_EQ(session.History.count(), 2) << "the redraw after it stores again";

    bool glyphsExist = false;
    session.setViewRedraw([&] {
        ++redraws;
        asRedrawn(*document);
        return glyphsExist;
    });
    session.RedrawWithoutSnapshot();
    glyphsExist = true;
    session.Redraw();
    EXPECT_EQ(session.History.count(), 2) << "the first drawing is the one without a snapshot";

    ASSERT_TRUE(session.Edit([&] {
        edit();
        session.RedrawWithoutSnapshot();
    }));
    EXPECT_EQ(session.History.count(), 3) << "the edit is stored";
    EXPECT_EQ(session.History.GetState()->bytes(), wholeSnapshot(*document));
    EXPECT_EQ(messages.count(), 0u) << messages.last().text;
}

// A document window as edits see it: a voice-measure all but full, the
// document drawn once, and a redraw that lays the score out as the
// window's drawing does, changed bars only.
struct DrawnWindow {
    explicit DrawnWindow(std::unique_ptr<ScoreDocument> newDocument)
        : document(std::move(newDocument)), session(*document, "Untitled.vl2") {
        session.setViewRedraw([this] {
            layOutScoreForDrawing(document->Score);
            return true;
        });
        fillWithWholeNotes(nearlyFull(), 99);
        session.Timer1_Timer();
    }
    clsMaat& nearlyFull() { return *document->Score.GetSyncMaatItem(2)->GetMaatItem(1); }

    bool noteEdit() {
        return session.Edit([&] {
            auto chord = std::make_shared<clsAccoord>();
            document->Score.GetSyncMaatItem(1)->GetMaatItem(1)->AddAccoord(chord);
            chord->Duration(384);
            chord->AddNoteEx(++notes, 0);
        });
    }
    bool pressChangingNothing() {
        return session.Edit([] {});
    }
    bool editBeyondWhatADocumentHolds() {
        return session.Edit([&] { fillWithWholeNotes(nearlyFull(), 2); });
    }

    std::unique_ptr<ScoreDocument> document;
    DocumentSession session;
    int32_t notes = 0;
};

// Each kind of edit, in a window whose document was just drawn: an edit
// writes the document once, and the bytes its check read back are the
// snapshot the tick stores; an edit that changes nothing writes, reads and
// stores nothing, also after one that does (a click reaches the editor as
// two presses); a refused edit goes back without writing the document
// again. Every snapshot stored is the document of its time, and undoes and
// redoes to it byte for byte.
TEST_F(DocumentSessionTest, AnEditWritesTheDocumentOnceAndAnEditThatChangesNothingNotAtAll) {
    struct Cost {
        int64_t writes, readBacks;
        int32_t snapshots;
        size_t messages;
    };
    struct Case {
        const char* name;
        std::function<void(DrawnWindow&)> steps;
        Cost cost;
    };
    const std::vector<Case> cases = {
        {"an edit and the tick",
         [](DrawnWindow& w) {
             EXPECT_TRUE(w.noteEdit());
             w.session.Timer1_Timer();
         },
         {1, 1, 1, 0}},
        {"a click: a press that changes, one that does not, the tick",
         [](DrawnWindow& w) {
             EXPECT_TRUE(w.noteEdit());
             EXPECT_TRUE(w.pressChangingNothing());
             w.session.Timer1_Timer();
         },
         {1, 1, 1, 0}},
        {"a press that changes nothing, and the tick",
         [](DrawnWindow& w) {
             EXPECT_TRUE(w.pressChangingNothing());
             w.session.Timer1_Timer();
         },
         {0, 0, 0, 0}},
        {"a refused edit, and the tick",
         [](DrawnWindow& w) {
             EXPECT_FALSE(w.editBeyondWhatADocumentHolds());
             w.session.Timer1_Timer();
         },
         {1, 1, 0, 1}},
        {"two edits before the tick",
         [](DrawnWindow& w) {
             EXPECT_TRUE(w.noteEdit());
             EXPECT_TRUE(w.noteEdit());
             w.session.Timer1_Timer();
         },
         {2, 2, 1, 0}},
        {"a dialog answered as it was, drawn at once",
         [](DrawnWindow& w) {
             EXPECT_TRUE(w.session.Edit([&] {
                 w.document->Tempo = w.document->Tempo;
                 w.session.Redraw();
             }));
         },
         {1, 1, 1, 0}},
        {"undo after a press that changed nothing, then an edit",
         [](DrawnWindow& w) {
             EXPECT_TRUE(w.noteEdit());
             w.session.Timer1_Timer();
             EXPECT_TRUE(w.pressChangingNothing());
             w.session.mnuUndo_Click();
             EXPECT_TRUE(w.pressChangingNothing());
             EXPECT_TRUE(w.noteEdit());
             w.session.Timer1_Timer();
         },
         {2, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        DrawnWindow w(newDocument());
        const DocumentSession::Work before = w.session.WorkDone();
        c.steps(w);
        EXPECT_EQ(w.session.WorkDone().writes - before.writes, c.cost.writes);
        EXPECT_EQ(w.session.WorkDone().readBacks - before.readBacks, c.cost.readBacks);
        EXPECT_EQ(w.session.History.count() - 1, c.cost.snapshots);
        EXPECT_EQ(messages.count(), c.cost.messages);

        const auto shownIsTheDocument = [&] {
            w.session.Timer1_Timer();
            EXPECT_EQ(w.session.History.GetState()->bytes(), wholeSnapshot(*w.document))
                << "snapshot " << w.session.History.StateNr();
        };
        shownIsTheDocument();
        while (w.session.History.CanGoBack()) {
            w.session.mnuUndo_Click();
            shownIsTheDocument();
        }
        while (w.session.History.CanGoForward()) {
            w.session.mnuRedo_Click();
            shownIsTheDocument();
        }
    }
}

} // namespace
} // namespace vl::test

namespace vl::test {
namespace {

// A drawing that raises an error ends the drawing, not the program: the
// window says so once, stores no snapshot of what it could not draw, and
// goes on; a part of the scroll view coming into view does not try again
// until the document is redrawn.
TEST_F(DocumentSessionTest, ADrawingThatFailsSaysSoOnceAndTheWindowGoesOn) {
    bool fails = false;
    session.setViewRedraw([&] {
        ++redraws;
        if (fails) platform::raiseError(platform::ErrOverflow);
        asRedrawn(*document);
        return true;
    });
    session.Timer1_Timer();
    ASSERT_EQ(session.History.count(), 1);

    fails = true;
    edit();
    EXPECT_NO_THROW(session.Timer1_Timer());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "The score could not be drawn:\nOverflow");
    EXPECT_EQ(messages.last().caption, "Error");
    EXPECT_EQ(session.History.count(), 1);
    EXPECT_FALSE(session.isBusy());
    session.Timer1_Timer();
    EXPECT_FALSE(session.DrawView());
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(messages.count(), 1u);

    fails = false;
    EXPECT_TRUE(session.Edit([&] { edit(); }));
    session.Timer1_Timer();
    EXPECT_EQ(session.History.count(), 2);
    EXPECT_TRUE(session.DrawView());
    EXPECT_EQ(session.History.count(), 2);
    session.mnuUndo_Click();
    session.Timer1_Timer();
    EXPECT_FALSE(document->Score.GetSyncMaatItem(1)->GetMaatItem(1)->HasNonFakeAccoord());
    EXPECT_EQ(messages.count(), 1u);
}

// A document that went beyond a limit outside any checked edit: an edit
// that leaves it beyond is refused and put back to just what it was; one
// that brings it back within stands.
TEST_F(DocumentSessionTest, ARefusedEditOfADocumentAlreadyBeyondALimitIsPutBack) {
    clsMaat& measure = *document->Score.GetSyncMaatItem(2)->GetMaatItem(1);
    fillWithWholeNotes(measure, 101);
    session.Timer1_Timer();
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"drawn", [] {}},
        {"changed since", [&] { document->Score.GetSyncMaatItem(3)->RepeatText("x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const Bytes before = written(*document);
        messages.clear();
        EXPECT_FALSE(session.Edit([&] { edit(); }));
        EXPECT_EQ(written(*document), before);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_NE(messages.last().text.find("A voice-measure lasts longer than 153600 ticks"), std::string::npos)
            << messages.last().text;
        session.Timer1_Timer();
    }

    const std::shared_ptr<clsAccoord> last = measure.GetAccoordItem(101);
    EXPECT_TRUE(session.Edit([&] { measure.RemoveAccoord(last); }));
    EXPECT_EQ(DocumentFile::Unreadable(*document), std::nullopt);
}

// A 1/128 note of one note and the given width, after the chords there.
void addShortChord(clsMaat& measure, int32_t width) {
    auto chord = std::make_shared<clsAccoord>();
    measure.AddAccoord(chord);
    chord->Duration(12);
    chord->AddNoteEx(4, 0);
    chord->WunitsInMeasure(width);
}

// The edit check holds the score, laid out in one line, to what a layout
// position reaches, as opening does. One bar of 9,900 chords of the widest
// width leaves 9,900 of the 100,000,000 units: each chord may take 100 more
// for its accidentals, the bar 100 before its first. One more chord of
// 9,800 units fills the line and stands; one unit wider, it is refused and
// the bar is put back, without a snapshot. A second voice of the same
// chords lines up with the first and takes no more.
TEST_F(DocumentSessionTest, AnEditThatLaysTheScoreOutWiderThanALineHoldsIsRefused) {
    struct Case {
        const char* name;
        int32_t voices, width;
        const char* refusal; // nothing: the edit stands
    };
    const char* const onePast = "Laid out, bar 1 takes up to 100000001 page units, more than 100000000";
    const std::vector<Case> cases = {
        {"a chord that fills the line", 1, 9'800, nullptr},
        {"a chord one unit wider", 1, 9'801, onePast},
        {"beside a second voice, a chord that fills the line", 2, 9'800, nullptr},
        {"beside a second voice, a chord one unit wider", 2, 9'801, onePast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ScoreDocument> d = newDocument();
        DocumentSession s(*d, "Untitled.vl2");
        s.setViewRedraw([&] {
            asRedrawn(*d);
            return true;
        });
        d->WantCounts(1, d->GroepCount());
        clsSyncMaat& bar = *d->Score.GetSyncMaatItem(1);
        for (int32_t voice = 1; voice <= c.voices; ++voice)
            for (int32_t k = 0; k < 9'900; ++k) addShortChord(*bar.GetMaatItem(voice), 10'000);
        s.Timer1_Timer();
        ASSERT_EQ(s.History.count(), 1);
        const Bytes before = written(*d);
        messages.clear();

        EXPECT_EQ(s.Edit([&] { addShortChord(*bar.GetMaatItem(1), c.width); }), c.refusal == nullptr);
        s.Timer1_Timer();
        EXPECT_EQ(s.History.count(), c.refusal ? 1 : 2);
        if (!c.refusal) {
            EXPECT_EQ(messages.count(), 0u);
            continue;
        }
        EXPECT_EQ(written(*d), before);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_NE(messages.last().text.find(c.refusal), std::string::npos) << messages.last().text;
    }
}

} // namespace
} // namespace vl::test
