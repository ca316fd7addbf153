/*
 * Tests the document commands that ask the user for a value or take a dialog's answer and apply it
 * to a ScoreDocument. Each test gets a fresh two-staff document from the fixture. The answer
 * helper queues one typed reply, runs a command and returns whether the command changed the
 * document, and said collects the message boxes shown after the input box. Refused answers must
 * leave the document's written bytes unchanged and show one message, while an empty or non-numeric
 * reply to some questions passes silently. The last test drives an outside library's dialogs by
 * member name and feeds their answers through the same apply functions.
 */
#include "DocumentFixture.h"

#include "tests/support/IsolatedConfig.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/QtApplication.h"
#include "ravelle/RavelleGuids.h"

#include "velmora/editor/DocumentCommands.h"
#include "velmora/engraving/clsShapeText.h"
#include "velmora/model/ScoreValues.h"

namespace vl::test {
namespace {

class DocumentCommandsTest : public DocumentFixture {
protected:
    DocumentCommandsTest() : document(newDocument()) {}

    // Answers the next input box, runs the command and tells what it left.
    template <class Command>
    bool answer(const std::string& text, Command command) {
        // Clearing first makes boxes().front() the input box of this command alone.
        messages.clear();
        messages.queueInput(text);
        return command(*document);
    }
    // The message boxes after the input box.
    std::vector<std::string> said() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes())
            if (!box.isInput) texts.push_back(box.text);
        return texts;
    }

    // Counts voice-measures in one bar over all staves: with four voices per staff, two staves
    // give 8, three give 12 and one gives 4.
    int32_t voiceMeasures(int32_t bar) { return document->Score.GetSyncMaatItem(bar)->GetMaatCount(); }
    clsMaat& measure(int32_t bar, int32_t staff, int32_t voice) {
        return *document->Score.GetSyncMaatItem(bar)->GetMaatGroupItemEx(staff, voice);
    }

    std::unique_ptr<ScoreDocument> document;
};

TEST_F(DocumentCommandsTest, TempoTakesWholeNumbersFrom1To999AndSaysWhyItRefusesOthers) {
    struct Case {
        const char* text;
        bool changed;
        int32_t tempo;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"90", true, 90, false}, {"90.5", true, 90, false}, {"abc", false, 120, true},
        {"0", false, 120, true}, {"", false, 120, false}, // Cancel
    };
    for (const Case& c : cases) {
        // The tempo is reset before each case, so a refused or cancelled answer shows as the
        // unchanged 120.
        document->Tempo = 120;
        EXPECT_EQ(answer(c.text, AskTempo), c.changed) << c.text;
        EXPECT_EQ(document->Tempo, c.tempo) << c.text;
        const auto& input = messages.boxes().front();
        EXPECT_EQ(input.text, "Enter new tempo");
        EXPECT_EQ(input.caption, "Tempo Change");
        // The count includes the input box: 1 when it stands alone, or 2 with the error box.
        ASSERT_EQ(messages.count(), c.refused ? 2u : 1u) << c.text;
        if (c.refused) {
            EXPECT_EQ(messages.last().text, "Tempo must be a number.");
            EXPECT_EQ(messages.last().caption, "Tempo Change Error");
        }
    }
}

TEST_F(DocumentCommandsTest, ZoomChoiceAndOneFactorTwiceRendersOnce) {
    messages.queueInput("0,75");
    // Index 7 asks for a typed factor, here given with a comma decimal mark. Index 3 takes the
    // menu's 0.25 without asking, which is why only two boxes are counted.
    EXPECT_EQ(AskZoomFactor(7), 0.75f);
    EXPECT_EQ(messages.last().text, "Zoom choice");
    messages.queueInput("abc");
    EXPECT_EQ(AskZoomFactor(7), std::nullopt);
    EXPECT_EQ(AskZoomFactor(3), 0.25f);
    EXPECT_EQ(messages.count(), 2u) << "the menu's own factors ask nothing";

    kit.Render(canvas, 0.1f); // as the window renders when it loads
    const size_t bitmaps = size_t(canvas.bitmapCount());
    // ApplyZoom returns false and draws no bitmap when the factor equals the current one, so the
    // first render at 0.1 must come before it.
    EXPECT_FALSE(ApplyZoom(kit, canvas, 0.1f));
    EXPECT_EQ(size_t(canvas.bitmapCount()), bitmaps) << "the same factor renders nothing";
    EXPECT_TRUE(ApplyZoom(kit, canvas, 0.25f));
    EXPECT_EQ(kit.GetZoomin(), 0.25f);
    EXPECT_GT(size_t(canvas.bitmapCount()), bitmaps);
}

TEST_F(DocumentCommandsTest, NumberOfMeasuresKeepsAtLeastOneBarAndNoMoreThanADocumentHolds) {
    struct Case {
        const char* text;
        bool changed;
        int32_t bars;
        bool refused;
    };
    // A non-number is ignored without a message and keeps the 1 bar from before; 10000 is refused
    // with one message; 3.5 rounds to 4.
    const std::vector<Case> cases = {
        {"12", true, 12, false},  {"0", true, 1, false},     {"-5", true, 1, false},
        {"abc", false, 1, false}, {"10000", false, 1, true}, {"3.5", true, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answer(c.text, AskMeasureCount), c.changed) << c.text;
        EXPECT_EQ(document->SyncMaatCount(), c.bars) << c.text;
        EXPECT_EQ(document->Score.GetSyncMaatCount(), c.bars) << c.text;
        EXPECT_EQ(voiceMeasures(c.bars), 8) << c.text;
        EXPECT_EQ(said().size(), c.refused ? 1u : 0u) << c.text;
        EXPECT_EQ(messages.boxes().front().text, "How many measures do you want?");
    }
    // Called directly, ChangeMeasures clamps 20000 down to 9999 instead of refusing it.
    ChangeMeasures(*document, 20000);
    EXPECT_EQ(document->SyncMaatCount(), 9999);
}

TEST_F(DocumentCommandsTest, NumberOfInstrumentsAddsAndRemovesStavesAtTheEnd) {
    measure(1, 2, 1).AddAccoord(std::make_shared<clsAccoord>());
    // The added staff gets the default name, an empty short name and channel 1, and every bar
    // gains four voice-measures.
    EXPECT_TRUE(answer("3", AskStaffCount));
    EXPECT_EQ(document->GroepCount(), 3);
    EXPECT_EQ(document->Instruments.ItemCount(), 3);
    EXPECT_EQ(document->Instruments.GetName(3), "[No Name]");
    EXPECT_EQ(document->Instruments.GetShortName(3), "");
    EXPECT_EQ(document->Instruments.GetMIDIChannel(3), 1);
    for (int32_t bar : {1, 10}) EXPECT_EQ(voiceMeasures(bar), 12);
    EXPECT_EQ(measure(1, 2, 1).GetAccoordCount(), 1) << "the staves that stay keep their music";

    EXPECT_TRUE(answer("1", AskStaffCount));
    EXPECT_EQ(document->Instruments.ItemCount(), 1);
    EXPECT_EQ(voiceMeasures(5), 4);

    // 0 and 101 fall outside 1 to 100 and show one message each; the non-number below shows none
    // and keeps the single staff.
    for (const char* refused : {"0", "101"}) {
        EXPECT_FALSE(answer(refused, AskStaffCount)) << refused;
        EXPECT_EQ(said().size(), 1u) << refused;
    }
    EXPECT_FALSE(answer("abc", AskStaffCount));
    EXPECT_EQ(document->GroepCount(), 1);
    EXPECT_EQ(voiceMeasures(1), 4);
}

// Builds a staff row. A positive index names an existing staff and a negative one adds a new
// staff; the short name is the first three letters plus a dot.
InstrumentRow row(int32_t index, const std::string& name, int32_t channel = 1) {
    return {index, name, name.substr(0, 3) + ".", 0, 0, channel, 0};
}

// The staves keep their voice-measures wherever the user moved them; new
// staves start empty with a clef in bar 1 only.
TEST_F(DocumentCommandsTest, InstrumentsAnswerRebuildsEveryBar) {
    auto chordOfStaff2 = std::make_shared<clsAccoord>();
    measure(3, 2, 4).AddAccoord(chordOfStaff2);
    std::vector<std::shared_ptr<clsMaat>> staff1, staff2;
    for (int32_t v = 1; v <= 4; ++v) {
        staff1.push_back(document->Score.GetSyncMaatItem(3)->GetMaatGroupItemEx(1, v));
        staff2.push_back(document->Score.GetSyncMaatItem(3)->GetMaatGroupItemEx(2, v));
    }

    // Reversing the two rows swaps the staves, and their voice-measure objects and clefs move with
    // them. patches[4] sets the program of channel 5, since patches are indexed from 0.
    InstrumentsAnswer swapped{{row(2, "Bass", 2), row(1, "Treble", 3)}, {}};
    swapped.patches[4] = 33;
    ASSERT_TRUE(ApplyInstrumentsAnswer(*document, swapped));
    EXPECT_EQ(measure(1, 1, 1).clef(), ClefF);
    EXPECT_EQ(measure(1, 2, 1).clef(), ClefG);
    for (int32_t v = 1; v <= 4; ++v) {
        EXPECT_EQ(document->Score.GetSyncMaatItem(3)->GetMaatGroupItemEx(1, v), staff2[size_t(v - 1)]);
        EXPECT_EQ(document->Score.GetSyncMaatItem(3)->GetMaatGroupItemEx(2, v), staff1[size_t(v - 1)]);
    }
    EXPECT_EQ(document->Instruments.GetName(1), "Bass");
    EXPECT_EQ(document->Instruments.GetMIDIChannel(2), 3);
    EXPECT_EQ(document->Instruments.MIDIChannelPatch(5), 33);
    EXPECT_EQ(document->Instruments.MIDIChannelPatch(1), 0);

    // Staff 1 is kept and two new staves follow it; the old staff 2 is not listed and leaves. The
    // new staves are empty after bar 1, and bar 7 finds the F clef by looking back to it.
    ASSERT_TRUE(ApplyInstrumentsAnswer(*document, {{row(1, "Bass"), row(-1, "Piano"), row(-2, "Piano")}, {}}));
    EXPECT_EQ(document->GroepCount(), 3);
    EXPECT_EQ(voiceMeasures(10), 12);
    EXPECT_EQ(measure(3, 1, 4).GetAccoordItem(1), chordOfStaff2);
    for (int32_t v = 1; v <= 4; ++v) {
        EXPECT_EQ(measure(1, 2, v).clef(), ClefG) << v;
        EXPECT_EQ(measure(1, 3, v).clef(), ClefF) << v;
        EXPECT_EQ(measure(2, 2, v).clef(), ClefNoChange) << v;
        EXPECT_EQ(measure(2, 3, v).GetAccoordCount(), 0) << v;
    }
    EXPECT_EQ(document->Score.GetClefRecursive(7, 3), ClefF);
}

TEST_F(DocumentCommandsTest, InstrumentsAnswersTheDocumentCannotHoldChangeNothing) {
    InstrumentsAnswer badPatch{{row(1, "A")}, {}};
    badPatch.patches[15] = 128;
    struct Case {
        const char* what;
        InstrumentsAnswer answer;
    };
    const std::vector<Case> cases = {
        {"no staff", {{}, {}}},
        {"channel 0", {{row(1, "A", 0)}, {}}},
        {"channel 17", {{row(1, "A", 17)}, {}}},
        {"a staff that is not there", {{row(3, "A")}, {}}},
        {"one staff twice", {{row(1, "A"), row(1, "B")}, {}}},
        {"index 0", {{row(0, "A")}, {}}},
        {"a name outside the code page", {{row(1, "\xE6\xBC\xA2")}, {}}},
        {"a program above 127", badPatch},
        {"101 staves", {std::vector<InstrumentRow>(101, row(-1, "A")), {}}},
    };
    // Every case is compared with these written bytes, so a refused answer must change nothing at
    // all, not just the staff count.
    const Bytes before = written(*document);
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(ApplyInstrumentsAnswer(*document, c.answer)) << c.what;
        ASSERT_EQ(said().size(), 1u) << c.what;
        EXPECT_EQ(written(*document), before) << c.what;
        EXPECT_EQ(document->GroepCount(), 2) << c.what;
        // Only this case's message text is pinned; it ends with the text that could not be stored.
        if (c.what == std::string("a name outside the code page")) {
            EXPECT_EQ(said().front(), "This text holds a character that a document cannot store: \xE6\xBC\xA2");
        }
    }
}

TEST_F(DocumentCommandsTest, PageSetupTurnsLandscapePagesAndRefusesWhatADocumentCannotHold) {
    ASSERT_TRUE(ApplyPageSetup(*document, {8.5, 11, "Letter", true}));
    EXPECT_EQ(document->PageWidth, 8152);
    EXPECT_EQ(document->PageHeight, 10550);
    ASSERT_TRUE(ApplyPageSetup(*document, {8.5, 11, "Letter", false}));
    EXPECT_EQ(document->PageWidth, 10550);
    EXPECT_EQ(document->PageHeight, 8152);
    EXPECT_EQ(document->PageName, "Letter");
    EXPECT_FALSE(document->IsPortrait);

    // The 200-inch width gives 0 units and the second name cannot be stored. Both are refused and
    // leave the landscape Letter page as it was.
    EXPECT_FALSE(ApplyPageSetup(*document, {200, 11, "Huge", true}));
    EXPECT_FALSE(ApplyPageSetup(*document, {8.5, 11, "\xE6\xBC\xA2", true}));
    EXPECT_EQ(said().size(), 2u);
    EXPECT_EQ(document->PageWidth, 10550);
    EXPECT_EQ(document->PageName, "Letter");
}

TEST_F(DocumentCommandsTest, TextShapeEditsPassTheCodePageCheck) {
    clsShapeText shape(shapeContext(), 1, 100, 100, "[Text]", "Arial", 100, clsShapeText::kLeftAligned);
    ASSERT_TRUE(ApplyTextShapeEdit(shape, {"Times New Roman", 240, "Allegro \xE2\x82\xAC", clsShapeText::kCentred}));
    EXPECT_EQ(shape.TextFontFace(), "Times New Roman");
    EXPECT_EQ(shape.TextSize(), 240);
    EXPECT_EQ(shape.TextString(), "Allegro \xE2\x82\xAC") << "the euro sign is in the code page";
    EXPECT_EQ(shape.TextMode(), clsShapeText::kCentred);

    // Each answer breaks one rule: text or face outside the code page, a size of 0 or 2001, mode
    // 4, or a 10000-character text.
    const std::vector<TextShapeAnswer> refused = {
        {"Arial", 100, "\xE6\xBC\xA2", 1}, {"\xE6\xBC\xA2", 100, "X", 1}, {"Arial", 0, "X", 1},
        {"Arial", 2001, "X", 1},           {"Arial", 100, "X", 4},        {"Arial", 100, std::string(10000, 'x'), 1},
    };
    for (const TextShapeAnswer& answer : refused) {
        messages.clear();
        EXPECT_FALSE(ApplyTextShapeEdit(shape, answer)) << answer.face << " " << answer.size;
        EXPECT_EQ(said().size(), 1u);
        // The edit accepted above stays whole after each refusal.
        EXPECT_EQ(shape.TextString(), "Allegro \xE2\x82\xAC");
        EXPECT_EQ(shape.TextSize(), 240);
    }
}

// The answers as the program reads them: from the library's own dialogs,
// by member name, without showing them.
TEST_F(DocumentCommandsTest, DialogsOfTheLibraryAnswerWhatTheyWereOffered) {
    testsupport::useIsolatedConfigFolder();
    platform::ui::ensureApplication();
    // The library is loaded from the program's data folder and must register before its global
    // factory can be created by program id.
    ASSERT_EQ(com::registerLibrary(platform::dataPath("libRavelle.so")), com::S_OK);
    const com::ComPtr<com::IDispatch> factory = com::createInstance(ravelle::kRavelleGlobalProgId);
    ASSERT_TRUE(factory);

    // Channel 9's program is 71, so the offered table holds it in patches[8].
    document->Instruments.MIDIChannelPatch(9, 71);
    const com::ComPtr<com::IDispatch> instruments = com::callByName(factory.get(), "FORMIB").toDispatch();
    com::callByName(instruments.get(), "Constructor", std::string("ENG"));
    OfferInstruments(instruments.get(), *document);
    const InstrumentsAnswer offered = ReadInstrumentsAnswer(instruments.get());
    ASSERT_EQ(offered.rows.size(), 2u);
    // Staff 2 is offered with its positive index, so applying the table names the existing staff
    // rather than adding one.
    EXPECT_EQ(offered.rows[1].index, 2);
    EXPECT_EQ(offered.rows[1].name, "Piano");
    EXPECT_EQ(offered.rows[1].glue, -1);
    EXPECT_EQ(offered.patches[8], 71);
    const Bytes before = written(*document);
    ASSERT_TRUE(ApplyInstrumentsAnswer(*document, offered));
    EXPECT_EQ(written(*document), before) << "taking the table back unchanged changes nothing";

    const com::ComPtr<com::IDispatch> page = com::callByName(factory.get(), "FORMPS").toDispatch();
    // The page dialog is built with a name and false for portrait. The answer read back keeps
    // both, and the landscape Letter size gives the swapped units.
    com::callByName(page.get(), "Constructor", std::string("ENG"), std::string("Letter (8,5 x 11)"), false);
    const PageSetupAnswer letter = ReadPageSetupAnswer(page.get());
    EXPECT_EQ(letter.name, "Letter (8,5 x 11)");
    EXPECT_FALSE(letter.isPortrait);
    ASSERT_TRUE(ApplyPageSetup(*document, letter));
    EXPECT_EQ(document->PageWidth, 10550);
    EXPECT_EQ(document->PageHeight, 8152);

    const com::ComPtr<com::IDispatch> text = com::callByName(factory.get(), "FORMETS").toDispatch();
    // The answer read back returns the text, size and mode the dialog was constructed with.
    com::callByName(text.get(), "Constructor", std::string("ENG"), std::string("Arial"), 100, std::string("Fine"), 2);
    const TextShapeAnswer shapeAnswer = ReadTextShapeAnswer(text.get());
    EXPECT_EQ(shapeAnswer.text, "Fine");
    EXPECT_EQ(shapeAnswer.size, 100);
    EXPECT_EQ(shapeAnswer.mode, 2);
}

} // namespace
} // namespace vl::test
