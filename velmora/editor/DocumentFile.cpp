/*
 * Saves a ScoreDocument as three chunks (state, staff table, shapes) and reads them back, either
 * to open a file or to test that an edited document could be reopened. Reading goes through a
 * budget over the stream and fills a DocumentImage; apply puts it into the document only after the
 * whole read succeeds. One readDocument serves opening, restoring and the Unreadable check, which
 * reads every record but keeps no score. Bar widths are first held to a cheap loose bound, and
 * only a document that passes the line with it is read again with the aligned bound.
 */
#include "velmora/editor/DocumentFile.h"

#include "velmora/editor/BarWidthBound.h"
#include "velmora/editor/ChunkBudget.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/editor/ScoreDocument.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "velmora/engraving/ShapesChunk.h"
#include "velmora/services/StatusText.h"
#include "velmora/services/TitledError.h"
#include "velmora/services/clsLanguageChange.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace vl {

namespace {

using namespace doclimits;

// The smallest number of bytes each record can take, which bounds every
// count read before anything is made for it.
constexpr int32_t kLongBytes = 4;
// A note is its position and its accidental, two longs.
constexpr int32_t kNoteRecordBytes = 2 * kLongBytes;
// writeChord puts 11 longs before the lyrics; counting the lyrics string as 1 byte and adding the
// note count gives 49 bytes.
constexpr int32_t kChordRecordBytes = 11 * kLongBytes + 1 + kLongBytes;
// A measure is its clef and its chord count.
constexpr int32_t kMeasureRecordBytes = 2 * kLongBytes;
// Key, the two time-signature numbers, the graphical flag and the two repeats make the bar of a
// state chunk before R3.
constexpr int32_t kOldBarRecordBytes = 6 * kLongBytes;
// R3 adds the repeat line type and the repeat text, the text counted as 1 byte.
constexpr int32_t kBarRecordBytes = kOldBarRecordBytes + kLongBytes + 1;
constexpr int32_t kShapeRecordBytes = 1 + 4 * kLongBytes;

// True is written as -1; readBoolLong takes any non-zero value as true.
int32_t boolAsLong(bool value) { return value ? -1 : 0; }

// ---- writing ------------------------------------------------------------
//
// Every edit writes the whole document (for its check, whose bytes become
// the snapshot), so the score's records are written through the stream's
// own type where it is the memory stream, whose values then go in without a
// call each.

template <class Writer>
void writeChord(Writer& x, const clsAccoord& chord) {
    // The order here must match readChord field for field; the notes follow their count as
    // position and accidental pairs.
    x.writeLong(chord.Duration());
    x.writeLong(chord.TimeInMeasure());
    x.writeLong(chord.XunitsInMeasure());
    x.writeLong(chord.WunitsInMeasure());
    x.writeLong(boolAsLong(chord.UseStick()));
    x.writeLong(boolAsLong(chord.NoteOpen()));
    x.writeLong(chord.FlagCount());
    x.writeLong(chord.PeriodCount());
    x.writeLong(boolAsLong(chord.IsTuplet()));
    x.writeLong(chord.SignNr());
    x.writeLong(boolAsLong(chord.IsFake()));
    x.writeString(chord.Lyrics());
    x.writeLong(chord.GetNoteCount());
    for (int32_t n = 1; n <= chord.GetNoteCount(); ++n) {
        x.writeLong(chord.GetNoteItem(n));
        x.writeLong(chord.GetCrossItem(n));
    }
}

template <class Writer>
void writeBar(Writer& x, const clsSyncMaat& bar, int32_t measureCount) {
    // measureCount comes from writeState as staves times kVoicesPerStaff. readBar reads the same
    // number because the bar record carries no count of its own.
    x.writeLong(bar.KeySignatureNr());
    x.writeLong(bar.TimeSignatureAbove());
    x.writeLong(bar.TimeSignatureBelow());
    x.writeLong(boolAsLong(bar.TimeSignatureGraphical()));
    x.writeLong(bar.RepeatLeft());
    x.writeLong(bar.RepeatRight());
    x.writeLong(bar.RepeatLineType());
    x.writeString(bar.RepeatText());
    for (int32_t j = 1; j <= measureCount; ++j) {
        const clsMaat& measure = *bar.GetMaatItem(j);
        x.writeLong(measure.clef());
        x.writeLong(measure.GetAccoordCount());
        for (int32_t k = 1; k <= measure.GetAccoordCount(); ++k) writeChord(x, *measure.GetAccoordItem(k));
    }
}

template <class Writer>
void writeState(Writer& x, const ScoreDocument& d) {
    // The state is always written as kStateR3, the only state type with a repeat line; older types
    // are only read.
    x.BeginChunk(chunktype::kStateR3);
    const int32_t bars = d.SyncMaatCount();
    const int32_t staves = d.GroepCount();
    // The bar and staff counts come first because readState needs them to size everything after.
    x.writeLong(bars);
    x.writeLong(staves);
    x.writeLong(d.Tempo);
    x.writeLong(d.PageWidth);
    x.writeLong(d.PageHeight);
    x.writeString(d.PageName);
    x.writeBool(d.IsPortrait);
    for (int32_t i = 1; i <= bars; ++i) writeBar(x, *d.Score.GetSyncMaatItem(i), staves * clsSyncMaat::kVoicesPerStaff);
    x.EndChunk();
}

void writeInstrument(ravelle::ChunkWriter& x, const std::string& name, const std::string& shortName, int32_t glue,
                     int32_t glueType, int32_t channel, int32_t group) {
    x.writeString(name);
    x.writeString(shortName);
    x.writeLong(glue);
    x.writeLong(glueType);
    x.writeLong(channel);
    x.writeLong(group);
}

void warnWhenOutOfSync(const ScoreDocument& d) {
    if (d.Instruments.ItemCount() != d.GroepCount())
        platform::msgBox(Translate("Instrument-database is out of sync"), platform::MbOk, Translate("Saving state.."));
}

void writeInstruments(ravelle::ChunkWriter& x, const ScoreDocument& d, bool warnOutOfSync) {
    x.BeginChunk(chunktype::kInstruments);
    const clsInstrumentsDBase& table = d.Instruments;
    const int32_t staves = d.GroepCount();
    // WriteTo warns here; WriteSilently and the Unreadable check pass false.
    if (warnOutOfSync) warnWhenOutOfSync(d);
    for (int32_t g = 1; g <= staves; ++g) {
        // The chunk always holds GroepCount rows, which is what readInstruments expects. A short
        // table is padded with the default row, and rows beyond the staves are not written.
        if (g <= table.ItemCount())
            writeInstrument(x, table.GetName(g), table.GetShortName(g), table.GetGlue(g), table.GetGlueType(g),
                            table.GetMIDIChannel(g), table.GetGroupID(g));
        else // the row a new staff gets
            writeInstrument(x, "[" + Translate("No Name") + "]", "", 0, 0, 1, 0);
    }
    // The patch of every channel follows the rows.
    for (int32_t channel = 1; channel <= clsInstrumentsDBase::kChannelCount; ++channel)
        x.writeLong(table.MIDIChannelPatch(channel));
    x.EndChunk();
}

void writeShapes(ravelle::ChunkWriter& x, const ScoreDocument& d) {
    x.BeginChunk(chunktype::kShapes);
    ShapesChunk::Write(x, d.Shapes);
    x.EndChunk();
}

// ---- reading ------------------------------------------------------------

// A document as read and checked, before any of it reaches the open one.
// A long score holds a great many chords: their images lie one after the
// other in the document's lists, the notes and lyrics of all chords in
// lists of their own, so that reading makes no object per chord.
struct NoteImage {
    int32_t position = 0;
    int32_t cross = 0;
};

struct ChordImage {
    // Marks a chord without lyrics; an empty lyric is never stored.
    static constexpr uint32_t kNoLyrics = UINT32_MAX;
    int32_t duration = 0, time = 0, x = 0, w = 0;
    int32_t flags = 0, periods = 0;
    int32_t signNr = 0;
    bool useStick = false, noteOpen = false, tuplet = false, fake = false;
    uint32_t lyrics = kNoLyrics; // in the document's lyrics
    uint32_t firstNote = 0; // in the document's notes
    // firstNote and noteCount pick the chord's notes out of DocumentImage::notes.
    int32_t noteCount = 0;
};

struct MeasureImage {
    int32_t clef = 0;
    size_t firstChord = 0; // in the document's chords
    int32_t chordCount = 0;
};

struct BarImage {
    int32_t key = 0, above = 0, below = 0;
    bool graphical = false;
    int32_t repeatLeft = 0, repeatRight = 0;
    // Set only for R3 bars, which carry a repeat line; otherwise applyBar leaves the bar's repeat
    // line as it was.
    bool hasRepeatLine = false;
    int32_t repeatLineType = 0;
    std::string repeatText;
    std::vector<MeasureImage> measures;
};

struct InstrumentImage {
    std::string name, shortName;
    int32_t glue = 0, glueType = 0, channel = 0, group = 0;
};

struct DocumentImage {
    // A check that the document reads back takes every step of reading but
    // keeps no bars, chords, notes or lyrics: those are what cost memory.
    bool keepsScore = true;
    int32_t bars = 0, staves = 0, tempo = 0;
    // False for an R1 state, which has no page; apply then keeps the document's page.
    bool hasPage = false;
    int32_t pageWidth = 0, pageHeight = 0;
    std::string pageName;
    bool portrait = false;
    std::vector<BarImage> barList;
    // A deque grows without moving the chords already read.
    std::deque<ChordImage> chords;
    std::deque<NoteImage> notes;
    std::vector<std::string> lyrics;
    std::vector<InstrumentImage> instruments;
    std::array<int32_t, clsInstrumentsDBase::kChannelCount> patches{};
    std::vector<std::shared_ptr<Shape>> shapes;
    // The bar being read, and the bars read so far, as widest laid out:
    // first by the loose bound, by the aligned one only when it must.
    bool alignsWidths = false;
    // The aligned bound of the bar being read, used only when alignsWidths is set.
    BarWidthBound barWidth;
    // The loose width of the bar being read.
    int64_t looseBarWidth = 0;
    // The sum over finished bars, compared with kMaxLayoutUnits.
    int64_t laidOutWidth = 0;
};

// The loose bound of the bars read so far passes what a line holds: the
// document is read again with the bound of the alignment.
struct LooseWidthPassesTheLine {};

template <class Budget>
[[gnu::always_inline]] inline bool readBoolLong(Budget& x) {
    return x.readLong() != 0;
}

template <class Budget>
ChordImage readChord(Budget& x, DocumentImage& d) {
    ChordImage c;
    // Fields come in writeChord's order, each held to the range given.
    c.duration = x.readLongIn("A duration", 0, kMaxMeasureTicks);
    c.time = x.readLongIn("A time in the bar", 0, kMaxMeasureTicks);
    c.x = x.readLongIn("A chord position", -kMaxLayoutUnits, kMaxLayoutUnits);
    c.w = x.readLongIn("A chord width", 0, kMaxChordWidth);
    c.useStick = readBoolLong(x);
    c.noteOpen = readBoolLong(x);
    c.flags = x.readLongIn("A flag count", 0, kMaxFlags);
    c.periods = x.readLongIn("A dot count", 0, kMaxPeriods);
    c.tuplet = readBoolLong(x);
    c.signNr = x.readLong();
    // The sign number has no range here; checkSignNr checks it only when limits are checked.
    if (x.checksLimits()) checkSignNr(c.signNr);
    c.fake = readBoolLong(x);
    // A check run skips the lyrics without building the string.
    if (!d.keepsScore) {
        x.skipString();
    } else if (std::string lyrics = x.readString(); !lyrics.empty()) {
        c.lyrics = uint32_t(d.lyrics.size());
        d.lyrics.push_back(std::move(lyrics));
    }
    // The count is held to kMaxNotesInChord and, at 8 bytes a note, to what the bytes left can
    // hold.
    c.noteCount = x.readCount("A note count", 0, kMaxNotesInChord, kNoteRecordBytes);
    // In a check run firstNote stays 0, since no notes are kept.
    if (d.keepsScore) c.firstNote = uint32_t(d.notes.size());
    for (int32_t n = 0; n < c.noteCount; ++n) {
        NoteImage note;
        note.position = x.readLongIn("A note position", -kMaxNotePosition, kMaxNotePosition);
        note.cross = x.readLongIn("An accidental", 0, kMaxEnteredCross);
        if (d.keepsScore) d.notes.push_back(note);
    }
    // Without limit checks, no width is tracked.
    if (!x.checksLimits()) return c;
    // In the aligned pass the chord joins the bar's alignment; in the loose pass its loose width
    // is simply added.
    if (d.alignsWidths)
        d.barWidth.AddChord(c.duration, c.w, c.noteCount, c.fake);
    else
        d.looseBarWidth += BarWidthBound::LooseChord(c.w, c.noteCount);
    return c;
}

template <class Budget>
MeasureImage readMeasure(Budget& x, DocumentImage& d) {
    MeasureImage m;
    m.clef = x.readLongIn("A clef", 0, kMaxClef);
    // There is no count limit of its own here; only the bytes left, at 49 a chord, bound it.
    m.chordCount = x.readCount("A chord count", 0, INT32_MAX, kChordRecordBytes);
    if (d.keepsScore) m.firstChord = d.chords.size();
    if (d.alignsWidths) d.barWidth.StartMeasure();
    // Durations add up per voice-measure. Three chords of kMaxMeasureTicks / 2 each pass the limit
    // on the third and are refused when limits are checked.
    int32_t total = 0;
    for (int32_t k = 1; k <= m.chordCount; ++k) {
        const ChordImage chord = readChord(x, d);
        if (d.keepsScore) d.chords.push_back(chord);
        total += chord.duration;
        if (total > kMaxMeasureTicks && x.checksLimits())
            refuse("A voice-measure lasts longer than " + std::to_string(kMaxMeasureTicks) + " ticks");
    }
    return m;
}

// The bars laid out one after the other, as the scroll view shows them in
// one line, stay within what a layout position may be.
template <class Budget>
void addLaidOutBar(Budget& x, int32_t barNr, DocumentImage& d) {
    // Reads without limit checks track no width.
    if (!x.checksLimits()) return;
    if (!d.alignsWidths) {
        d.laidOutWidth += d.looseBarWidth;
        // The loose pass gives up at the first bar that takes the sum past the line, and
        // readDocument starts over with alignment.
        if (d.laidOutWidth > kMaxLayoutUnits) throw LooseWidthPassesTheLine{};
        return;
    }
    d.laidOutWidth += d.barWidth.Width();
    // With alignment the bound is final, so past the line the document is refused. After bar 3 the
    // message reads "Laid out, bars 1 to 3 take up to ... page units".
    if (d.laidOutWidth <= kMaxLayoutUnits) return;
    const std::string bars = barNr == 1 ? "bar 1 takes" : "bars 1 to " + std::to_string(barNr) + " take";
    refuse("Laid out, " + bars + " up to " + std::to_string(d.laidOutWidth) + " page units, more than " +
           std::to_string(kMaxLayoutUnits));
}

template <class Budget>
BarImage readBar(Budget& x, int16_t state, int32_t staves, int32_t barNr, DocumentImage& d) {
    BarImage b;
    // Each bar's width starts afresh; the loose one begins with a bar's lead-in.
    if (d.alignsWidths)
        d.barWidth.StartBar();
    else
        d.looseBarWidth = BarWidthBound::LooseLeadIn();
    b.key = x.readLongIn("A key signature", 0, kMaxKeySignature);
    if (barNr == 1 && b.key == 0) b.key = 1; // the first bar always carries a key
    b.above = x.readLongIn("A time signature", 0, kMaxTimeSignature);
    b.below = x.readLongIn("A time signature", 0, kMaxTimeSignature);
    b.graphical = readBoolLong(x);
    b.repeatLeft = x.readLong();
    b.repeatRight = x.readLong();
    // Only an R3 bar has a repeat line type and text.
    b.hasRepeatLine = state == chunktype::kStateR3;
    if (b.hasRepeatLine) {
        b.repeatLineType = x.readLong();
        b.repeatText = x.readString();
    }
    // The file holds no measure count: it is staves times voices, the same number writeBar wrote.
    const int32_t measures = staves * clsSyncMaat::kVoicesPerStaff;
    if (d.keepsScore) b.measures.reserve(size_t(measures));
    for (int32_t j = 0; j < measures; ++j) {
        const MeasureImage m = readMeasure(x, d);
        // j % kVoicesPerStaff == 0 is the first voice of each staff; an empty one counts as a
        // whole-bar rest in the loose width.
        if (j % clsSyncMaat::kVoicesPerStaff == 0 && m.chordCount == 0)
            d.looseBarWidth += BarWidthBound::LooseWholeBarRest();
        if (d.keepsScore) b.measures.push_back(m);
    }
    addLaidOutBar(x, barNr, d);
    return b;
}

template <class Budget>
void readState(Budget& x, int16_t state, DocumentImage& d) {
    x.enterChunk("state");
    // Counts and tempo are held to the document limits before they size anything.
    d.bars = x.readLongIn("The bar count", kMinBars, kMaxBars);
    d.staves = x.readLongIn("The staff count", kMinStaves, kMaxStaves);
    d.tempo = x.readLongIn("The tempo", kMinTempo, kMaxTempo);
    // R1 states have no page fields.
    d.hasPage = state != chunktype::kStateR1;
    if (d.hasPage) {
        d.pageWidth = x.readLongIn("The page width", kMinPageSize, kMaxPageSize);
        d.pageHeight = x.readLongIn("The page height", kMinPageSize, kMaxPageSize);
        d.pageName = x.readString();
        d.portrait = x.readBool();
    }
    // The fewest bytes one bar can take: the bar's own fields plus an empty record for each of its
    // staves * kVoicesPerStaff measures.
    const int32_t barBytes = (state == chunktype::kStateR3 ? kBarRecordBytes : kOldBarRecordBytes) +
        d.staves * clsSyncMaat::kVoicesPerStaff * kMeasureRecordBytes;
    // The product is taken in 64 bits so a huge bar count cannot overflow it. A count the bytes
    // left cannot hold is refused before reserve.
    if (int64_t(d.bars) * barBytes > x.bytesLeft())
        refuse("The bar count " + std::to_string(d.bars) + " is more than the state chunk holds");
    if (d.keepsScore) d.barList.reserve(size_t(d.bars));
    for (int32_t i = 1; i <= d.bars; ++i) {
        BarImage bar = readBar(x, state, d.staves, i, d);
        if (d.keepsScore) d.barList.push_back(std::move(bar));
    }
    x.leaveChunk();
}

template <class Budget>
void readInstruments(Budget& x, DocumentImage& d) {
    x.enterChunk("staff table");
    // One row per staff, matching writeInstruments.
    for (int32_t g = 1; g <= d.staves; ++g) {
        InstrumentImage row;
        row.name = x.readString();
        row.shortName = x.readString();
        row.glue = x.readLongIn("A staff's glue", kMinGlue, kMaxGlue);
        row.glueType = x.readLong();
        row.channel = x.readLongIn("A MIDI channel", kMinMidiChannel, kMaxMidiChannel);
        row.group = x.readLong();
        d.instruments.push_back(std::move(row));
    }
    // Then one patch per channel, each 0 to kMaxPatch.
    for (int32_t& patch : d.patches) patch = x.readLongIn("A MIDI sound", 0, kMaxPatch);
    x.leaveChunk();
}

template <class Budget>
void readShapes(Budget& x, const ShapeContext& context, DocumentImage& d) {
    x.enterChunk("shapes");
    const ShapesChunk maker(context);
    // Bounded by the bytes left at kShapeRecordBytes a shape.
    const int32_t count = x.readCount("The shape count", 0, INT32_MAX, kShapeRecordBytes);
    for (int32_t i = 1; i <= count; ++i) {
        const std::string name = x.readString();
        std::shared_ptr<Shape> shape = maker.NewShapeNamed(name);
        // Shape records carry no length, so nothing after an unknown one
        // can be found: the whole document is refused, under the message
        // that names the shape.
        if (!shape)
            throw TitledError(kErrInvalidFileFormat, Translate("Unknown shape") + " " + name, Translate("Load State"));
        // The shape reads its own fields through the same budget.
        shape->ReadFrom(x);
        d.shapes.push_back(std::move(shape));
    }
    x.leaveChunk();
}

template <class Budget>
void expectChunk(Budget& x, int16_t type, const char* name) {
    // Only the type is compared here; the read function that follows enters the chunk itself.
    if (x.PeekChunkType() != type) refuse(std::string("The ") + name + " chunk is missing");
}

bool isFirstGeneration(int16_t type) {
    return type >= chunktype::kFirstGenerationFirst && type <= chunktype::kFirstGenerationLast;
}

template <class Budget>
DocumentImage readDocument(Budget& x, const ShapeContext& context, bool keepsScore, bool alignsWidths) {
    DocumentImage d;
    d.keepsScore = keepsScore;
    d.alignsWidths = alignsWidths;
    const int16_t first = x.PeekChunkType();
    // Any of the three state types may open a document, and readState reads the fields each one
    // has.
    if (first != chunktype::kStateR3 && first != chunktype::kStateR2 && first != chunktype::kStateR1)
        refuse("The file does not start with a score");
    readState(x, first, d);
    expectChunk(x, chunktype::kInstruments, "staff table");
    readInstruments(x, d);
    expectChunk(x, chunktype::kShapes, "shapes");
    readShapes(x, context, d);
    return d;
}

// Every edit's check reads the whole document, and aligning every bar's
// chords costs more than reading them. So the bars are first held to the
// loose bound, a sum; only a document whose loose width passes what a line
// holds is read again from the start with the bound of the alignment,
// which refuses it or not as it would have from the start.
template <class Budget>
DocumentImage readDocument(Budget& x, const ShapeContext& context, bool keepsScore) {
    try {
        // A document whose loose width stays within the line is finished in this pass.
        return readDocument(x, context, keepsScore, false);
    } catch (const LooseWidthPassesTheLine&) {}
    // The exception leaves a partly read image behind; the stream is rewound and a fresh image is
    // read with alignment.
    x.ResetToStart();
    return readDocument(x, context, keepsScore, true);
}

// ---- putting a read document in place -------------------------------------

void applyChord(clsAccoord& chord, const ChordImage& c, const DocumentImage& d) {
    chord.Duration(c.duration);
    chord.TimeInMeasure(c.time);
    chord.XunitsInMeasure(c.x);
    chord.WunitsInMeasure(c.w);
    chord.UseStick(c.useStick);
    chord.NoteOpen(c.noteOpen);
    chord.FlagCount(c.flags);
    chord.PeriodCount(c.periods);
    chord.IsTuplet(c.tuplet);
    chord.SignNr(c.signNr);
    chord.IsFake(c.fake);
    // lyrics indexes d.lyrics; kNoLyrics gives an empty text.
    chord.Lyrics(c.lyrics == ChordImage::kNoLyrics ? std::string() : d.lyrics[c.lyrics]);
    // The chord's notes are cleared first so a reused chord keeps none of its old notes.
    chord.ClearNotes();
    for (int32_t n = 0; n < c.noteCount; ++n) {
        const NoteImage& note = d.notes[c.firstNote + size_t(n)];
        chord.AddNoteEx(note.position, note.cross);
    }
}

void applyBar(clsSyncMaat& bar, const BarImage& b, const DocumentImage& d) {
    bar.KeySignatureNr(b.key);
    bar.TimeSignatureAbove(b.above);
    bar.TimeSignatureBelow(b.below);
    bar.TimeSignatureGraphical(b.graphical);
    bar.RepeatLeft(b.repeatLeft);
    bar.RepeatRight(b.repeatRight);
    // Older bars keep the repeat line the bar already has.
    if (b.hasRepeatLine) {
        bar.RepeatLineType(b.repeatLineType);
        bar.RepeatText(b.repeatText);
    }
    for (size_t j = 0; j < b.measures.size(); ++j) {
        const MeasureImage& m = b.measures[j];
        clsMaat& measure = *bar.GetMaatItem(int32_t(j) + 1);
        measure.clef(m.clef);
        // The measure's chords are sized to the count read before they are filled in order.
        measure.MustHaveAccCount(m.chordCount);
        for (int32_t k = 0; k < m.chordCount; ++k)
            applyChord(*measure.GetAccoordItem(k + 1), d.chords[m.firstChord + size_t(k)], d);
    }
}

void apply(ScoreDocument& document, const DocumentImage& d) {
    document.Tempo = d.tempo;
    // An R1 document keeps the page the document had.
    if (d.hasPage) {
        document.PageWidth = d.pageWidth;
        document.PageHeight = d.pageHeight;
        document.PageName = d.pageName;
        document.IsPortrait = d.portrait;
    }
    // Bars and measures are sized before applyBar, which fetches them by index.
    document.WantCounts(d.bars, d.staves);
    for (size_t i = 0; i < d.barList.size(); ++i)
        applyBar(*document.Score.GetSyncMaatItem(int32_t(i) + 1), d.barList[i], d);
    // The table is rebuilt from the file's rows, one per staff.
    document.Instruments.Clear();
    for (const InstrumentImage& row : d.instruments)
        document.Instruments.Add(row.name, row.shortName, row.glue, row.glueType, row.channel, row.group);
    for (size_t c = 0; c < d.patches.size(); ++c) document.Instruments.MIDIChannelPatch(int32_t(c) + 1, d.patches[c]);
    ShapesChunk::Replace(document.Shapes, d.shapes);
}

// Reads through the budget that suits the stream: one that decodes bytes in
// memory is read inline, any other through its interface.
template <class Read>
void withBudget(ravelle::ChunkReader& x, ChunkLimits limits, Read read) {
    // A decoding reader is read through the concrete DecodingChunkBudget so its reads are inline;
    // any other ChunkReader goes through ChunkBudget.
    if (auto* decoding = dynamic_cast<ravelle::ChunkDecodingReader*>(&x)) {
        DecodingChunkBudget budget(*decoding, limits);
        read(budget);
        return;
    }
    ChunkBudget budget(x, limits);
    read(budget);
}

void writeDocument(ravelle::ChunkWriter& x, const ScoreDocument& document, bool warnOutOfSync) {
    // Only the state chunk, which holds the chords, is written through the concrete memory stream
    // type.
    if (auto* memory = dynamic_cast<ravelle::clsVelmoraRWRam*>(&x))
        writeState(*memory, document);
    else
        writeState(x, document);
    writeInstruments(x, document, warnOutOfSync);
    writeShapes(x, document);
}

void readDocumentInto(ScoreDocument& document, ravelle::ChunkReader& x, ChunkLimits limits) {
    statusTextService().SetStatusText(Translate("Loading state.."));
    const std::string damaged = Translate("The file is damaged or holds no Velmora document.") + "\n";
    DocumentImage image;
    int16_t first = 0;
    try {
        withBudget(x, limits, [&](auto& budget) {
            // The stream is rewound before peeking, so the read starts at its first chunk.
            budget.ResetToStart();
            first = budget.PeekChunkType();
            // A first-generation file is rejected with its own message, which the handler below
            // passes on unchanged.
            if (isFirstGeneration(first))
                platform::raiseError(kErrInvalidFileFormat, Translate("Can't read Velmora version 1 file"));
            // The file is read into image only; the document stays untouched until apply.
            image = readDocument(budget, document.shapeContext(), true);
        });
    } catch (const TitledError&) {
        // A TitledError, such as an unknown shape, keeps its own title and text.
        throw;
    } catch (const platform::RuntimeError& error) {
        // Running out of input or indexing past the data is reported as a file that ends early.
        if (error.number() == platform::ErrInputPastEnd || error.number() == platform::ErrSubscriptOutOfRange)
            refuse(damaged + Translate("It ends before the document does."));
        // Format errors other than the first-generation one get the damaged prefix; every other
        // error is rethrown as is.
        if (error.number() == kErrInvalidFileFormat && !isFirstGeneration(first)) refuse(damaged + error.description());
        throw;
    }
    // Reached only after a full, successful read.
    apply(document, image);
    statusTextService().SetStatusText(Translate("Loading state finished."));
}

} // namespace

void DocumentFile::WriteTo(const ScoreDocument& document, ravelle::ChunkWriter& x) {
    statusTextService().SetStatusText(Translate("Saving state.."));
    writeDocument(x, document, true);
    statusTextService().SetStatusText(Translate("Saving state finished."));
}

void DocumentFile::WriteSilently(const ScoreDocument& document, ravelle::ChunkWriter& x) {
    // Gives no status text and no out-of-sync warning.
    writeDocument(x, document, false);
}

void DocumentFile::ReportWritten(const ScoreDocument& document) {
    statusTextService().SetStatusText(Translate("Saving state.."));
    // For a write done through WriteSilently, this gives the status texts and out-of-sync warning
    // WriteTo would have shown.
    warnWhenOutOfSync(document);
    statusTextService().SetStatusText(Translate("Saving state finished."));
}

void DocumentFile::ReadFrom(ScoreDocument& document, ravelle::ChunkReader& x) {
    // Opening a file checks limits, including widths, measure lengths and sign numbers.
    readDocumentInto(document, x, ChunkLimits::Checked);
}

void DocumentFile::Restore(ScoreDocument& document, ravelle::ChunkReader& x) {
    // Restoring skips every check guarded by checksLimits.
    readDocumentInto(document, x, ChunkLimits::NotChecked);
}

// The same writer and reader as a save and an open, so that what an edit
// may make can never drift from what a file may hold.
std::optional<std::string> DocumentFile::Unreadable(const ScoreDocument& document) {
    ravelle::clsVelmoraRWRam written;
    return Unreadable(document, written);
}

std::optional<std::string> DocumentFile::Unreadable(const ScoreDocument& document, ravelle::clsVelmoraRWRam& scratch) {
    try {
        // No warning is shown during a check.
        writeDocument(scratch, document, false);
        DecodingChunkBudget budget(scratch);
        budget.ResetToStart();
        // With keepsScore false every reading step runs but no score is kept, and the image is
        // discarded.
        readDocument(budget, document.shapeContext(), false);
    } catch (const platform::RuntimeError& error) {
        // The first error's description says why the document could not be reopened.
        return error.description();
    }
    // The document read back without error.
    return std::nullopt;
}

} // namespace vl
