/*
 * Tests reading and writing the document file, a sequence of chunks each headed by an i16 type and
 * an i32 length: state, staff table and shapes. FileBytes lays out a small valid file field by
 * field, and each case can change any field. readFile reads bytes through a file on disk. refusal
 * reads the same bytes both that way and from a SharedChunkSnapshot, and requires both to throw
 * kErrInvalidFileFormat with the same description. The tests check that a document writes and
 * reads back byte for byte, and that bad input leaves the open document unchanged. They also check
 * that the edit check DocumentFile::Unreadable refuses what opening refuses.
 */
#include "DocumentFixture.h"
#include "TestFolder.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/SharedChunkSnapshot.h"
#include "ravelle/clsVelmoraRFile.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/engraving/clsShapeImage.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/engraving/clsShapeStrechedImage.h"
#include "velmora/engraving/clsShapeText.h"
#include "velmora/services/TitledError.h"
#include "velmora/services/clsLanguageChange.h"

#include <fstream>
#include <functional>
#include <initializer_list>

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// A chord record of the file, with its notes.
struct ChordBytes {
    // Written by `to` in declaration order, so this order is the chord record's layout; a
    // reordered field shifts every later field for the reader.
    int32_t duration = 384, time = 0, x = 0, w = 0, useStick = -1, noteOpen = 0, flags = 0, periods = 0, tuplet = 0,
            signNr = -1, fake = 0;
    std::string lyrics;
    std::vector<std::pair<int32_t, int32_t>> notes;

    // After the eleven i32 fields come the lyrics as zero-terminated text, then the note count and
    // each note as a position followed by its cross value.
    void to(ByteBuilder& b) const {
        b.i32(duration).i32(time).i32(x).i32(w).i32(useStick).i32(noteOpen).i32(flags).i32(periods).i32(tuplet);
        b.i32(signNr).i32(fake).text(lyrics).i32(int32_t(notes.size()));
        // Each pair is written as position then cross, so {5, 1} becomes the bytes of 5 followed
        // by those of 1.
        for (auto [position, cross] : notes) b.i32(position).i32(cross);
    }
};

// The default chord of FileBytes; the read test expects note 1 to come back at position 5 with
// cross 1.
ChordBytes twoNotes() {
    ChordBytes chord;
    chord.notes = {{5, 1}, {7, 0}};
    return chord;
}

// A whole document file: one staff, the bars given, each with one chord in
// voice 1 of staff 1 (bar 1 with the chords of firstBar, when given, and
// those of secondVoice in its voice 2); every field can be set by a case.
struct FileBytes {
    // Chooses the state chunk's version: R1 writes no page fields, and only R3 writes each bar's
    // repeat line type and text.
    int16_t stateType = chunktype::kStateR3;
    // When nonzero, claimedBars is written as the bar count while only `bars` bars follow. This
    // lets a file claim more bars than its chunk holds, for example 9999 against 2.
    int32_t bars = 2, claimedBars = 0, staves = 1, tempo = 90, width = 8000, height = 9000;
    std::string pageName = "Letter";
    bool portrait = false;
    // Only bar 1 carries the key and the two time signature values; every other bar writes 0 for
    // them.
    int32_t firstKey = 3, clef = 1, above = 3, below = 4;
    ChordBytes chord = twoNotes();
    std::vector<ChordBytes> firstBar, secondVoice;
    // glue and channel go into every staff row, and patch goes into the 16-entry table at the slot
    // of channel.
    int32_t glue = 0, channel = 2, patch = 40;
    std::string shapeName = "vl3.clsShapeRect";
    // The shape record's final i32; the stretched-picture case sets it to 6 to have it refused.
    int32_t shapeLastField = 8;
    // Receives the outer builder, so it can append any bytes at all, not only a well-formed chunk.
    std::function<void(ByteBuilder&)> extraChunk; // after the shapes chunk

    // Writes one bar: its header fields, the R3 repeat fields, then staves * 4 voice-measures,
    // each a clef, a chord count and the chord records.
    void bar(ByteBuilder& b, int32_t nr) const {
        // The fifth field is 1 only for bar 2, which the read test reads back as bar 2's
        // RepeatLeft.
        b.i32(nr == 1 ? firstKey : 0).i32(nr == 1 ? above : 0).i32(nr == 1 ? below : 0).i32(-1).i32(nr == 2).i32(0);
        // Bar 2 gets repeat line type 1 and text "1."; R1 and R2 chunks lack both, so the
        // older-chunks test sees 0 and "" after reading them.
        if (stateType == chunktype::kStateR3) b.i32(nr == 2 ? 1 : 0).text(nr == 2 ? "1." : "");
        // With the default single staff, j runs 1 to 4, the four voice-measures the read test
        // counts in bar 1.
        for (int32_t j = 1; j <= staves * 4; ++j) {
            const std::vector<ChordBytes> chords = chordsOf(nr, j);
            // Only the first voice-measure of bar 1 carries the clef. The count comes before the
            // records it counts.
            b.i32(j == 1 && nr == 1 ? clef : 0).i32(int32_t(chords.size()));
            for (const ChordBytes& own : chords) own.to(b);
        }
    }
    // The chords of voice-measure j of bar nr.
    std::vector<ChordBytes> chordsOf(int32_t nr, int32_t j) const {
        // Voice 1 holds firstBar in bar 1 when that list is non-empty; otherwise, and in every
        // other bar, it holds the single default chord.
        if (j == 1) return nr == 1 && !firstBar.empty() ? firstBar : std::vector<ChordBytes>{chord};
        // Bar 1's voice 2 holds secondVoice, which is empty unless a case fills it; every other
        // voice-measure stays empty.
        if (j == 2 && nr == 1) return secondVoice;
        return {};
    }
    // Builds the three chunks in the order the reader requires, then any extra bytes. chunk
    // measures each payload first so that its length field is exact.
    Bytes get() const {
        ByteBuilder b;
        b.chunk(stateType, [&](ByteBuilder& s) {
            // With claimedBars at 0 the true count is written; any other value makes the header
            // disagree with the bars that follow.
            s.i32(claimedBars ? claimedBars : bars).i32(staves).i32(tempo);
            // Only R2 and R3 chunks hold the page size, name and orientation.
            if (stateType != chunktype::kStateR1) s.i32(width).i32(height).text(pageName).flag(portrait);
            for (int32_t i = 1; i <= bars; ++i) bar(s, i);
        });
        b.chunk(chunktype::kInstruments, [&](ByteBuilder& s) {
            // One row per staff: name, abbreviation, glue, 0, channel, 0.
            for (int32_t g = 1; g <= staves; ++g) s.text("Violin").text("Vl.").i32(glue).i32(0).i32(channel).i32(0);
            // The patch table always has 16 entries, one per channel 1 to 16. A channel of 0 or 17
            // therefore puts the patch nowhere and leaves every entry 0.
            for (int32_t c = 1; c <= 16; ++c) s.i32(c == channel ? patch : 0);
        });
        b.chunk(chunktype::kShapes, [&](ByteBuilder& s) {
            // One shape: the count 1, then the type name, four coordinates, 1 and the final field.
            s.i32(1).text(shapeName).i32(100).i32(200).i32(400).i32(300).i32(1).i32(shapeLastField);
        });
        if (extraChunk) extraChunk(b);
        return b.get();
    }
};

// Adds the two ways of reading bytes and a check that each refuses bytes in the same way.
class DocumentFileTest : public DocumentFixture {
protected:
    // Reads the bytes from a file, as opening a document does.
    void readFile(ScoreDocument& document, const Bytes& bytes) {
        // The folder lives only for this call, so the file exists only while it is being read.
        const TestFolder folder;
        const fs::path path = folder.path() / "document.vl2";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ravelle::clsVelmoraRFile reader;
        reader.OpenFile(path.string());
        // A successful read changes the document; a refusal reaches the caller as the exception
        // thrown here.
        DocumentFile::ReadFrom(document, reader);
    }

    // The refusal's description; fails the test when the bytes are read.
    // The reader refuses alike however the bytes come: from a file, read
    // whole at open, and from an undo snapshot, read piece by piece.
    std::string refusal(ScoreDocument& document, const Bytes& bytes) {
        // Both reads go to the same document, one after the other, so a partial change by the
        // first would show in the caller's unchanged-document checks.
        const std::string fromFile = refusalOf([&] { readFile(document, bytes); });
        const std::string fromSnapshot = refusalOf([&] {
            ravelle::SharedChunkSnapshot snapshot(bytes);
            DocumentFile::ReadFrom(document, snapshot);
        });
        // A mismatch fails the test, but the description read from the file is still returned so
        // the case's own checks run.
        EXPECT_EQ(fromSnapshot, fromFile);
        return fromFile;
    }

    template <class Read>
    static std::string refusalOf(Read read) {
        try {
            read();
        } catch (const platform::RuntimeError& error) {
            // The error number must be the invalid-format one; the description is streamed only
            // when it is not.
            EXPECT_EQ(error.number(), doclimits::kErrInvalidFileFormat) << error.description();
            return error.description();
        }
        // The empty string returned after a successful read makes callers' substring checks fail
        // too.
        ADD_FAILURE() << "the document was read";
        return {};
    }
};

// A new window saved before any edit, as the file format lays it out: every
// byte but the layout values of the whole-bar rests, which are the
// synchroniser's.
TEST_F(DocumentFileTest, NewWindowDocumentIsWrittenByteForByte) {
    auto document = newDocument();
    // The rests exist and have their layout only after this redraw, so the expected bytes take
    // time, x and width from the rest itself.
    asRedrawn(*document);
    const clsAccoord& rest = *document->Score.GetSyncMaatItem(1)->GetMaatItem(1)->GetAccoordItem(1);

    ChordBytes wholeBarRest;
    wholeBarRest.duration = 1536;
    wholeBarRest.time = rest.TimeInMeasure();
    wholeBarRest.x = rest.XunitsInMeasure();
    wholeBarRest.w = rest.WunitsInMeasure();
    wholeBarRest.signNr = 10;
    wholeBarRest.fake = -1;

    ByteBuilder expected;
    expected.chunk(chunktype::kStateR3, [&](ByteBuilder& s) {
        // The new document has 10 bars, 2 staves, tempo 120 and a 8152 by 10556 "Legal" page with
        // the portrait flag set.
        s.i32(10).i32(2).i32(120).i32(8152).i32(10556).text("Legal").flag(true);
        for (int32_t bar = 1; bar <= 10; ++bar) {
            // Bar 1 holds 1, 4 and 4 in the key and time signature slots; the R3 repeat fields are
            // 0 and empty in every bar.
            s.i32(bar == 1 ? 1 : 0).i32(bar == 1 ? 4 : 0).i32(bar == 1 ? 4 : 0).i32(-1).i32(0).i32(0).i32(0).text("");
            for (int32_t j = 1; j <= 8; ++j) {
                // Two staves give 8 voice-measures. In bar 1, j = 1 carries clef 1 and j = 5, the
                // first voice of staff 2, carries clef 2.
                const int32_t clef = bar > 1 ? 0 : j == 1 ? 1 : j == 5 ? 2 : 0;
                // The first voice of each staff holds the one whole-bar rest; the other six
                // voice-measures are empty.
                const bool voiceOne = j == 1 || j == 5;
                s.i32(clef).i32(voiceOne ? 1 : 0);
                if (voiceOne) wholeBarRest.to(s);
            }
        }
    });
    expected.chunk(chunktype::kInstruments, [](ByteBuilder& s) {
        // The two piano rows differ only in glue, 1 for the first and -1 for the second; both use
        // channel 1.
        s.text("Piano").text("Pno.").i32(1).i32(1).i32(1).i32(0);
        s.text("Piano").text("Pno.").i32(-1).i32(1).i32(1).i32(0);
        // No channel has a patch, so all 16 entries are 0.
        for (int32_t c = 1; c <= 16; ++c) s.i32(0);
    });
    // A shapes chunk is written even with no shapes, holding just the count 0.
    expected.chunk(chunktype::kShapes, [](ByteBuilder& s) { s.i32(0); });

    const Bytes bytes = written(*document);
    // The total size is pinned so that a change of any field's width shows up even if the builder
    // changed in step with the writer.
    EXPECT_EQ(bytes.size(), 2077u);
    EXPECT_EQ(bytes, expected.get());
    // The state chunk's six-byte header is compared as literal bytes, independent of ByteBuilder's
    // own encoding.
    EXPECT_EQ((Bytes{bytes.begin(), bytes.begin() + 6}), (Bytes{0xF5, 0xD1, 0x91, 0x07, 0x00, 0x00}));
    // Pins the rest width the synchroniser gives, so that a layout change cannot alter the
    // expected bytes unnoticed.
    EXPECT_EQ(rest.WunitsInMeasure(), 600);
}

// Every field of the file reaches the document, and the document writes
// back to the bytes it was read from.
TEST_F(DocumentFileTest, FileReadsIntoTheDocumentAndWritesBackTheSameBytes) {
    const FileBytes file;
    auto document = newDocument();
    readFile(*document, file.get());

    EXPECT_EQ(document->SyncMaatCount(), 2);
    EXPECT_EQ(document->GroepCount(), 1);
    EXPECT_EQ(document->Tempo, 90);
    EXPECT_EQ(document->PageWidth, 8000);
    EXPECT_EQ(document->PageHeight, 9000);
    EXPECT_EQ(document->PageName, "Letter");
    EXPECT_FALSE(document->IsPortrait);
    EXPECT_EQ(document->Score.GetSyncMaatCount(), 2);
    const clsSyncMaat& bar1 = *document->Score.GetSyncMaatItem(1);
    EXPECT_EQ(bar1.GetMaatCount(), 4);
    EXPECT_EQ(bar1.KeySignatureNr(), 3);
    EXPECT_EQ(bar1.TimeSignatureAbove(), 3);
    const clsSyncMaat& bar2 = *document->Score.GetSyncMaatItem(2);
    EXPECT_EQ(bar2.RepeatLeft(), 1);
    EXPECT_EQ(bar2.RepeatLineType(), 1);
    EXPECT_EQ(bar2.RepeatText(), "1.");
    const clsAccoord& chord = *bar1.GetMaatItem(1)->GetAccoordItem(1);
    EXPECT_EQ(chord.Duration(), 384);
    EXPECT_EQ(chord.GetNoteCount(), 2);
    EXPECT_EQ(chord.GetNoteItem(1), 5);
    EXPECT_EQ(chord.GetCrossItem(1), 1);
    EXPECT_EQ(document->Instruments.ItemCount(), 1);
    EXPECT_EQ(document->Instruments.GetName(1), "Violin");
    EXPECT_EQ(document->Instruments.MIDIChannelPatch(2), 40);
    ASSERT_EQ(document->Shapes.ShapeCount(), 1);
    EXPECT_EQ(document->Shapes.ShapeItem(1)->ShapeTypeName(), "vl3.clsShapeRect");
    // Reading a file counts as a change to the open document.
    EXPECT_TRUE(document->IsChanged());

    // Writing reproduces the exact bytes read, including bar 2's repeat fields and the shape's
    // last field.
    EXPECT_EQ(written(*document), file.get());
}

// A rich document of every kind of value and shape: written, read into a
// new document and written again, the bytes are the same.
TEST_F(DocumentFileTest, RichDocumentSurvivesWriteReadWrite) {
    auto document = newDocument();
    document->Tempo = 72;
    document->PageName = "A4 \xC3\xA9t\xC3\xA9"; // "été": one byte each in the file
    clsSyncMaat& bar = *document->Score.GetSyncMaatItem(3);
    bar.RepeatText("2. fin");
    bar.RepeatLineType(2);
    clsMaat& measure = *bar.GetMaatGroupItemEx(2, 3);
    auto chord = std::make_shared<clsAccoord>();
    measure.AddAccoord(chord);
    chord->Duration(192);
    chord->FlagCount(1);
    chord->PeriodCount(2);
    chord->IsTuplet(true);
    chord->Lyrics("la\nla");
    // Adds 100 notes, positions -20 to 79, with cross values cycling 0 to 4: n = -20 gives 0 and n
    // = -16 gives 4.
    for (int32_t n = -20; n < 80; ++n) chord->AddNoteEx(n, (n + 20) % 5);
    document->Instruments.MIDIChannelPatch(16, 127);
    const ShapeContext context = shapeContext();
    // One shape of each kind, so each kind's record goes through write, read and write.
    document->Shapes.AddShape(std::make_shared<clsShapeImage>(context, 1, 10.5, 20, 8));
    document->Shapes.AddShape(std::make_shared<clsShapeRect>(context, 2, 1, 2, 300, 400, 8));
    document->Shapes.AddShape(std::make_shared<clsShapeStrechedImage>(context, 1, 5, 6, 305, 206, 4));
    document->Shapes.AddShape(
        std::make_shared<clsShapeText>(context, 1, 4076, 100, "Title", "Times New Roman", 500, 2));
    // The first write needs a redrawn layout; the copy is written without a redraw and must still
    // give the same bytes.
    asRedrawn(*document);

    const Bytes first = written(*document);
    const auto copy = readBack(first);
    EXPECT_EQ(written(*copy), first);
    EXPECT_EQ(copy->Score.GetSyncMaatItem(3)->GetMaatGroupItemEx(2, 3)->GetAccoordItem(1)->GetNoteCount(), 100);
}

// Older state chunks: what they lack keeps the values of the open document.
TEST_F(DocumentFileTest, OlderStateChunksKeepWhatTheyLack) {
    FileBytes r1;
    r1.stateType = chunktype::kStateR1;
    auto document = newDocument();
    readFile(*document, r1.get());
    // An R1 chunk has no page fields, so the new document's 8152 by 10556 "Legal" portrait page
    // stays, while its tempo 90 is read.
    EXPECT_EQ(document->PageWidth, 8152);
    EXPECT_EQ(document->PageHeight, 10556);
    EXPECT_EQ(document->PageName, "Legal");
    EXPECT_TRUE(document->IsPortrait);
    EXPECT_EQ(document->Tempo, 90);

    FileBytes r2;
    r2.stateType = chunktype::kStateR2;
    // Key 0 is written for bar 1, yet the key check below expects 1.
    r2.firstKey = 0;
    document = newDocument();
    readFile(*document, r2.get());
    EXPECT_EQ(document->PageName, "Letter");
    // R2 has page fields, so "Letter" is read, but it has no repeat line type or text; RepeatLeft,
    // which every version holds, is still read.
    EXPECT_EQ(document->Score.GetSyncMaatItem(2)->RepeatLineType(), 0);
    EXPECT_EQ(document->Score.GetSyncMaatItem(2)->RepeatText(), "");
    EXPECT_EQ(document->Score.GetSyncMaatItem(2)->RepeatLeft(), 1);
    EXPECT_EQ(document->Score.GetSyncMaatItem(1)->KeySignatureNr(), 1); // bar 1 always carries a key
}

// Chords already in a voice-measure are reused for the first chords read,
// keeping what the record does not hold.
TEST_F(DocumentFileTest, ReadingReusesTheChordsInPlace) {
    auto document = newDocument();
    clsMaat& measure = *document->Score.GetSyncMaatItem(1)->GetMaatItem(1);
    // The first of the two chords already in the measure; the file's one chord must land in this
    // same object.
    auto kept = std::make_shared<clsAccoord>();
    measure.AddAccoord(kept);
    measure.AddAccoord(std::make_shared<clsAccoord>());
    // This value is not in the chord record, so it shows whether the object was reused or
    // replaced.
    kept->StickDirOverwritten(2);
    readFile(*document, FileBytes{}.get());
    // The file has one chord here, so the second chord that was present is dropped.
    ASSERT_EQ(measure.GetAccoordCount(), 1);
    EXPECT_EQ(measure.GetAccoordItem(1), kept);
    EXPECT_EQ(kept->StickDirOverwritten(), 2);
    // The notes come from the record: the two of the default chord.
    EXPECT_EQ(kept->GetNoteCount(), 2);
}

// Damaged, crafted and foreign files: each is refused with its reason and
// the open document stays exactly as it was.
TEST_F(DocumentFileTest, BadFilesAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(FileBytes&)> change;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"no bars", [](FileBytes& f) { f.bars = 0; }, "bar count 0"},
        {"negative bars", [](FileBytes& f) { f.bars = -5; }, "bar count -5"},
        {"more bars than bytes", [](FileBytes& f) { f.claimedBars = 9999; }, "more than the state chunk holds"},
        {"too many bars", [](FileBytes& f) { f.bars = 10000; }, "bar count 10000"},
        {"no staves", [](FileBytes& f) { f.staves = 0; }, "staff count 0"},
        {"101 staves", [](FileBytes& f) { f.staves = 101; }, "staff count 101"},
        {"tempo 0", [](FileBytes& f) { f.tempo = 0; }, "tempo 0"},
        {"page width 0", [](FileBytes& f) { f.width = 0; }, "page width 0"},
        {"huge page", [](FileBytes& f) { f.height = INT32_MAX; }, "page height"},
        {"key 16", [](FileBytes& f) { f.firstKey = 16; }, "key signature 16"},
        {"negative key", [](FileBytes& f) { f.firstKey = -1; }, "key signature -1"},
        {"clef 4", [](FileBytes& f) { f.clef = 4; }, "clef 4"},
        {"time 100", [](FileBytes& f) { f.above = 100; }, "time signature 100"},
        {"101 notes",
         [](FileBytes& f) {
             f.chord.notes.assign(101, {1, 0});
         },
         "note count 101"},
        {"negative duration", [](FileBytes& f) { f.chord.duration = -1; }, "duration -1"},
        {"seven flags", [](FileBytes& f) { f.chord.flags = 7; }, "flag count 7"},
        {"a million dots", [](FileBytes& f) { f.chord.periods = 1000000; }, "dot count 1000000"},
        {"sign 106", [](FileBytes& f) { f.chord.signNr = 106; }, "Sign number 106"},
        {"sign -2", [](FileBytes& f) { f.chord.signNr = -2; }, "Sign number -2"},
        {"cross 5",
         [](FileBytes& f) {
             f.chord.notes = {{1, 5}};
         },
         "accidental 5"},
        {"note far off the staff",
         [](FileBytes& f) {
             f.chord.notes = {{100000, 0}};
         },
         "note position 100000"},
        {"bar lines through 100 staves below", [](FileBytes& f) { f.glue = 100; }, "glue 100 is outside -1 to 99"},
        {"glue far below", [](FileBytes& f) { f.glue = -2; }, "glue -2"},
        {"channel 0", [](FileBytes& f) { f.channel = 0; }, "MIDI channel 0"},
        {"channel 17", [](FileBytes& f) { f.channel = 17; }, "MIDI channel 17"},
        {"patch 128", [](FileBytes& f) { f.patch = 128; }, "MIDI sound 128"},
        {"stretched picture 6",
         [](FileBytes& f) {
             // The stretched-picture record is read with a final field of 6, and the refusal only
             // has to mention "6".
             f.shapeName = "vl3.clsShapeStrechedImage";
             f.shapeLastField = 6;
         },
         "6"},
        {"unknown first chunk", [](FileBytes& f) { f.stateType = 1234; }, "does not start with a score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, written before the read so that any change made by a
        // refused read shows as a byte difference.
        auto document = newDocument();
        const Bytes before = written(*document);
        // Cleared so that a refused read which only marked the document changed is caught too.
        document->ClearChanged();
        FileBytes file;
        c.change(file);
        const std::string why = refusal(*document, file.get());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // Every refusal description, whatever its reason, contains "damaged".
        EXPECT_NE(why.find("damaged"), std::string::npos) << why;
        EXPECT_EQ(written(*document), before);
        EXPECT_FALSE(document->IsChanged());
    }
}

// The edit check reads a document back without keeping its score, the
// lyrics stepped over unread, yet it refuses what opening the same bytes
// refuses, for the same reason, and passes what opening takes.
TEST_F(DocumentFileTest, TheEditCheckRefusesWhatOpeningRefusesForTheSameReason) {
    struct Case {
        const char* name;
        std::function<void(ScoreDocument&, clsAccoord&)> change;
        const char* reason; // nullptr: the document opens again
    };
    const std::vector<Case> cases = {
        {"lyrics on the chords",
         [](ScoreDocument& d, clsAccoord& chord) {
             chord.Lyrics("la");
             // UTF-8 lyrics on bar 2's chord, which the check must step over while reading nothing
             // else wrong.
             d.Score.GetSyncMaatItem(2)->GetMaatItem(1)->GetAccoordItem(1)->Lyrics("\xC3\xA9t\xC3\xA9");
         },
         nullptr},
        {"a negative duration", [](ScoreDocument&, clsAccoord& chord) { chord.Duration(-1); }, "duration -1"},
        {"seven flags", [](ScoreDocument&, clsAccoord& chord) { chord.FlagCount(7); }, "flag count 7"},
        {"sign 106", [](ScoreDocument&, clsAccoord& chord) { chord.SignNr(106); }, "Sign number 106"},
        {"a note far off the staff, after lyrics",
         [](ScoreDocument&, clsAccoord& chord) {
             chord.Lyrics("la");
             // The lyrics come before the bad note, so the check must step over them correctly to
             // reach the note and name it.
             chord.AddNoteEx(100000, 0);
         },
         "note position 100000"},
        {"accidental 5", [](ScoreDocument&, clsAccoord& chord) { chord.AddNoteEx(1, 5); }, "accidental 5"},
        {"tempo 0", [](ScoreDocument& d, clsAccoord&) { d.Tempo = 0; }, "tempo 0"},
        {"MIDI channel 17",
         [](ScoreDocument& d, clsAccoord&) {
             d.Instruments.Clear();
             // Every staff row gets channel 17, replacing the document's own rows.
             for (int32_t g = 1; g <= d.GroepCount(); ++g) d.Instruments.Add("Violin", "Vl.", 0, 0, 17, 0);
         },
         "MIDI channel 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = newDocument();
        // Bars 1 and 2 each get one chord with one note at position 3; each case changes the chord
        // of bar 1 through the second argument.
        for (int32_t b = 1; b <= 2; ++b) {
            auto chord = std::make_shared<clsAccoord>();
            document->Score.GetSyncMaatItem(b)->GetMaatItem(1)->AddAccoord(chord);
            chord->Duration(384);
            chord->AddNoteEx(3, 0);
        }
        c.change(*document, *document->Score.GetSyncMaatItem(1)->GetMaatItem(1)->GetAccoordItem(1));
        // nullopt means the document would open again; otherwise the value is the reason it would
        // not.
        const std::optional<std::string> checked = DocumentFile::Unreadable(*document);
        // The document is written whatever the check found, so opening sees exactly the values the
        // check saw.
        const Bytes bytes = written(*document);
        auto opened = newDocument();
        if (!c.reason) {
            // The message is streamed only on failure, when checked holds a value.
            EXPECT_EQ(checked, std::nullopt) << *checked;
            readFile(*opened, bytes);
            EXPECT_EQ(written(*opened), bytes);
            continue;
        }
        ASSERT_TRUE(checked.has_value());
        EXPECT_NE(checked->find(c.reason), std::string::npos) << *checked;
        const std::string why = refusal(*opened, bytes);
        // Opening must give a description containing the check's whole description, so both name
        // the same value for the same reason.
        EXPECT_NE(why.find(*checked), std::string::npos) << why;
    }
}

// A shape of a kind the program does not know: the document is refused
// under the reader's own message, "Unknown shape" and the name, titled
// "Load State", in the language in force.
TEST_F(DocumentFileTest, AnUnknownShapeIsRefusedUnderItsOwnMessage) {
    const struct {
        const char* language;
        const char* shapeName;
        const char* text;
        const char* title;
    } cases[] = {{"ENG", "vl3.clsShapeCircle", "Unknown shape vl3.clsShapeCircle", "Load State"},
                 {"ENG", "VL3.clsShapeRect", "Unknown shape VL3.clsShapeRect", "Load State"},
                 {"NL", "vl3.clsShapeCircle", "Onbekende vorm vl3.clsShapeCircle", "Staat laden"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The language is global, so it is set back to ENG after the loop for the tests that
        // follow.
        gclsLanguageChange().Change(c.language);
        auto document = newDocument();
        const Bytes before = written(*document);
        FileBytes file;
        file.shapeName = c.shapeName;
        try {
            readFile(*document, file.get());
            ADD_FAILURE() << "the document was read";
        } catch (const TitledError& error) {
            EXPECT_EQ(error.number(), doclimits::kErrInvalidFileFormat);
            EXPECT_EQ(error.description(), c.text);
            EXPECT_EQ(error.title(), c.title);
        }
        // A refused shape leaves the document as it was, like every other refusal.
        EXPECT_EQ(written(*document), before);
    }
    gclsLanguageChange().Change("ENG");
}

// Chunks out of place or of the wrong size.
TEST_F(DocumentFileTest, ChunksOutOfPlaceAreRefused) {
    const Bytes good = FileBytes{}.get();
    // Marks the end of the state chunk: the 6-byte header plus the length, taken from its two low
    // bytes in little-endian order.
    const auto stateEnd = good.begin() + 6 + (good[2] | good[3] << 8);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    Bytes longer = good;
    longer[2] += 4; // the state chunk claims four more bytes than its fields
    // Inserts four zero bytes at the state chunk's old end, inside the new length, so the fields
    // end four bytes early.
    longer.insert(longer.begin() + 6 + (good[2] | good[3] << 8), {0, 0, 0, 0});
    const std::vector<Case> cases = {
        {"empty file", {}, "ends before"},
        {"only the state", {good.begin(), stateEnd}, "ends before"},
        {"state twice",
         [&] {
             // The state chunk followed by the whole file again, so a second state chunk stands
             // where the staff table must come.
             Bytes b(good.begin(), stateEnd);
             b.insert(b.end(), good.begin(), good.end());
             return b;
         }(),
         "staff table chunk is missing"},
        {"state chunk holds more than its fields", longer, "4 bytes more"},
        {"state chunk shorter than its fields",
         [&] {
             Bytes b = good;
             // One byte less than the fields, so reading the last field runs past the chunk's end.
             b[2] -= 1;
             return b;
         }(),
         "past the end of the state chunk"},
        {"negative chunk length",
         [&] {
             Bytes b = good;
             // Byte 5 is the high byte of the state chunk's length; 0xFF there makes the i32
             // negative.
             b[5] = 0xFF;
             return b;
         }(),
         "claims"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = newDocument();
        const std::string why = refusal(*document, c.bytes);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// A file cut anywhere, on a field's boundary or inside a field, is refused
// and changes nothing.
TEST_F(DocumentFileTest, FileCutAnywhereIsRefused) {
    const Bytes good = FileBytes{}.get();
    auto document = newDocument();
    const Bytes before = written(*document);
    // Every prefix from 0 bytes up to one short of the whole file, cutting both between fields and
    // inside them.
    for (size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        refusal(*document, Bytes(good.begin(), good.begin() + std::ptrdiff_t(size)));
        // Stops at the first failing size rather than reporting every later one.
        if (HasFailure()) break;
    }
    // The same document served every cut, so any partial change left by any of them would show
    // here.
    EXPECT_EQ(written(*document), before);
}

TEST_F(DocumentFileTest, BytesAfterTheLastChunkAreIgnored) {
    FileBytes file;
    // Trailing bytes with no chunk header; the reader stops after the shapes chunk and reads the
    // rest of the file normally.
    file.extraChunk = [](ByteBuilder& b) { b.i32(12345).text("trailing"); };
    auto document = newDocument();
    readFile(*document, file.get());
    EXPECT_EQ(document->Tempo, 90);
}

TEST_F(DocumentFileTest, FirstGenerationFileIsRefusedWithItsOwnMessage) {
    // Each of these three chunk types gets its own message, without the "damaged" text of other
    // refusals.
    for (const int16_t type : std::initializer_list<int16_t>{4099, 4100, 4101}) {
        auto document = newDocument();
        const Bytes before = written(*document);
        const Bytes file = ByteBuilder().chunk(type, [](ByteBuilder& s) { s.i32(1); }).get();
        EXPECT_EQ(refusal(*document, file), "Can't read Velmora version 1 file");
        EXPECT_EQ(written(*document), before);
    }
}

// A staff table that lost rows is still written with a row per staff,
// after the warning.
TEST_F(DocumentFileTest, MissingStaffRowsAreWrittenAsNewStaves) {
    auto document = newDocument();
    // One staff row fewer than the document's two staves.
    document->Instruments.RemoveLast();
    const Bytes bytes = written(*document);
    // Writing still succeeds but shows exactly one message box.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "Instrument-database is out of sync");
    EXPECT_EQ(messages.last().caption, "Saving state..");

    const auto copy = readBack(bytes);
    ASSERT_EQ(copy->Instruments.ItemCount(), 2);
    // The missing row is written as a new staff with default name and channel 1.
    EXPECT_EQ(copy->Instruments.GetName(2), "[No Name]");
    EXPECT_EQ(copy->Instruments.GetMIDIChannel(2), 1);
}

TEST_F(DocumentFileTest, StatusTextsTellWhatHappens) {
    auto document = newDocument();
    const Bytes bytes = written(*document);
    // Reads through a BytesStream, so the status texts of both a save and a load are recorded in
    // order.
    BytesStream stream(bytes);
    DocumentFile::ReadFrom(*document, stream);
    EXPECT_EQ(status.texts(),
              (std::vector<std::string>{"Saving state..", "Saving state finished.", "Loading state..",
                                        "Loading state finished."}));
}

} // namespace
} // namespace vl::test

namespace vl::test {
namespace {

// A new document from the wizard: the page and 52 text shapes, which write,
// read and write to the same bytes.
TEST_F(DocumentFileTest, WizardDocumentHoldsItsTextsAndSurvivesWriteReadWrite) {
    auto document = newDocument();
    // The width argument is 8152 / 8.5 * 11 = 10549.65, which is stored rounded as 10550.
    document->Constructor3("Sonata", "Composer", "(c) 2026", 8152.0 / 8.5 * 11, 8152, "Letter", false);
    EXPECT_EQ(document->PageWidth, 10550); // 10549.65 rounded
    EXPECT_EQ(document->PageHeight, 8152);
    ASSERT_EQ(document->Shapes.ShapeCount(), 52);
    const auto& composer = dynamic_cast<const clsShapeText&>(*document->Shapes.ShapeItem(2));
    EXPECT_EQ(composer.TextString(), "Composer");
    EXPECT_EQ(composer.X(), 10050);
    const auto& page2 = dynamic_cast<const clsShapeText&>(*document->Shapes.ShapeItem(4));
    EXPECT_EQ(page2.TextString(), "- 2 -");
    EXPECT_EQ(page2.PageNr(), 2);
    // 5275 is half of the 10550 page width.
    EXPECT_EQ(page2.X(), 5275);
    asRedrawn(*document);

    const Bytes first = written(*document);
    const auto copy = readBack(first);
    EXPECT_EQ(written(*copy), first);
}

// Each text of the wizard becomes a text shape: one that a shape cannot
// store is refused, naming what is wrong, before anything changes.
TEST_F(DocumentFileTest, WizardTextADocumentCannotStoreIsRefusedBeforeAnythingChanges) {
    // One character over the 9999 a document text can hold.
    const std::string longText(10000, 'x');
    const struct {
        std::string title, composer, told;
    } cases[] = {
        {"Title \xE2\x99\xAB", "", "Title \xE2\x99\xAB"}, // a note sign
        {"Title", longText, "The composer is longer than a document can hold: 10000 characters, at most 9999."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        auto document = newDocument();
        const Bytes before = written(*document);
        try {
            document->Constructor3(c.title, c.composer, "", 8152, 10556, "Legal", true);
            ADD_FAILURE() << "the text was taken";
        } catch (const platform::RuntimeError& error) {
            // Refused as an invalid call, not as a damaged file.
            EXPECT_EQ(error.number(), platform::ErrInvalidCall);
            EXPECT_NE(error.description().find(c.told), std::string::npos) << error.description();
        }
        // The refusal comes before any field or shape of the document is changed.
        EXPECT_EQ(written(*document), before);
    }
}

} // namespace
} // namespace vl::test

namespace vl::test {
namespace {

// Chords of the given width, each a 1/128 note with one note.
std::vector<ChordBytes> chordsOfWidth(size_t count, int32_t width) {
    // Duration 12 with one note at position 4 and no accidental; only the width varies between
    // cases.
    ChordBytes chord;
    chord.duration = 12;
    chord.w = width;
    chord.notes = {{4, 0}};
    return std::vector<ChordBytes>(count, chord);
}

// What the reader takes, laid out as a redraw lays it out, stays within
// what it takes, so that it is saved and opens again; what could not is
// refused on open with the value that goes beyond. A chord is at most
// 10,000 units wide, and the bars laid out in one line at most 100,000,000:
// each chord there may take 100 more for an accidental column, and each bar
// 100 before its first chord.
TEST_F(DocumentFileTest, WhatIsReadIsLaidOutWithinWhatIsRead) {
    struct Case {
        const char* name;
        std::function<void(FileBytes&)> make;
        const char* refusal; // nothing: read, laid out, saved and read again
    };
    const std::vector<Case> cases = {
        {"25 chords a hundred million units wide", [](FileBytes& f) { f.firstBar = chordsOfWidth(25, 100'000'000); },
         "A chord width 100000000 is outside 0 to 10000"},
        {"two chords, the first a hundred million units wide",
         [](FileBytes& f) {
             f.firstBar = chordsOfWidth(2, 400);
             // Only the first chord is too wide, and the refusal still names it.
             f.firstBar[0].w = 100'000'000;
         },
         "A chord width 100000000 is outside 0 to 10000"},
        {"a chord of negative width", [](FileBytes& f) { f.chord.w = -1; }, "A chord width -1 is outside 0 to 10000"},
        {"two chords of the widest width", [](FileBytes& f) { f.firstBar = chordsOfWidth(2, 10'000); }, nullptr},
        {"a bar of the widest chords, as many as one line holds",
         [](FileBytes& f) {
             f.bars = 1;
             // That is 100 + 99,990,000 = 99,990,100 units, within 100,000,000.
             f.firstBar = chordsOfWidth(9'900, 10'000); // 100 + 9,900 x 10,100
         },
         nullptr},
        {"a bar of one chord more than one line holds",
         [](FileBytes& f) {
             f.bars = 1;
             // 100 + 9,901 x 10,100 = 100,000,200 units, the total named in the refusal.
             f.firstBar = chordsOfWidth(9'901, 10'000);
         },
         "Laid out, bar 1 takes up to 100000200 page units, more than 100000000"},
        {"two voices of the widest chords, side by side as wide as one line holds",
         [](FileBytes& f) {
             f.bars = 1;
             f.firstBar = chordsOfWidth(9'900, 10'000);
             // The voices stand side by side, so the bar takes the wider voice's width, not the
             // sum of both.
             f.secondVoice = f.firstBar;
         },
         nullptr},
        {"two voices of the widest chords, one more in the second",
         [](FileBytes& f) {
             f.bars = 1;
             f.firstBar = chordsOfWidth(9'900, 10'000);
             // The wider voice decides: 9,901 chords give the same 100,000,200 as a single voice
             // would.
             f.secondVoice = chordsOfWidth(9'901, 10'000);
         },
         "Laid out, bar 1 takes up to 100000200 page units, more than 100000000"},
        {"bars that together take more than one line holds",
         [](FileBytes& f) {
             f.bars = 9'999;
             // Each bar takes 10,300. 9,708 bars take 99,992,400, which fits, while 9,709 take
             // 100,002,700, the first run beyond the line.
             f.chord.w = 10'000; // 100 + 200 for the two notes' accidentals + 10,000 a bar
         },
         "Laid out, bars 1 to 9709 take up to 100002700 page units, more than 100000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileBytes file;
        c.make(file);
        auto document = newDocument();
        // Refused cases stop at the refusal; the others must be read, laid out, pass the check,
        // save, and reopen to the same bytes.
        if (c.refusal) {
            const std::string why = refusal(*document, file.get());
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
            continue;
        }
        readFile(*document, file.get());
        asRedrawn(*document);
        // After the redraw's layout, the check finds nothing the reader would refuse.
        EXPECT_EQ(DocumentFile::Unreadable(*document), std::nullopt);
        const Bytes saved = written(*document);
        auto reopened = newDocument();
        readFile(*reopened, saved);
        EXPECT_EQ(written(*reopened), saved);
    }
}

} // namespace
} // namespace vl::test
