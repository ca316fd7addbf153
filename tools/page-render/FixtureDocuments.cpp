/*
 * Builds score documents in code. A Chord lists one chord or rest, and fill() turns a list of them
 * into chords appended to one voice's measure. fill() also derives flags, open heads, stems and
 * width from each chord's written value. documentOf() creates the bars and staves that voice()
 * later looks up, so it must come before any filling. richDocument() fills bars 1 to 8 with fixed
 * content and bars 9 to 24 from four rotating patterns, then adds repeats and time and key
 * changes. longDocument() replaces the instruments and fills every staff of every bar with the
 * same pattern.
 */
#include "tools/page-render/FixtureDocuments.h"

#include "velmora/engraving/SignNumbers.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace pagerender {

namespace {

using vl::clsMaat;
using vl::clsSyncMaat;

// The halves, eighths and sixteenths are derived from the whole note, while the quarter comes from
// its own library constant.
constexpr int32_t kWhole = vl::kWholeNoteTicks, kHalf = kWhole / 2, kQuarter = vl::kQuarterNoteTicks,
                  kEighth = kWhole / 8, kSixteenth = kWhole / 16;
// Three triplet quarters fill a half, and three triplet eighths fill a quarter, so a triplet group
// adds up to a plain value.
constexpr int32_t kTripletQuarter = kHalf / 3, kTripletEighth = kQuarter / 3;
constexpr int32_t kDottedHalf = kHalf + kQuarter, kDottedQuarter = kQuarter + kEighth;

// The sign defaults to kSignNote, which marks a sounding chord. rest() replaces it with a rest
// glyph and leaves notes empty.
struct Chord {
    std::vector<int32_t> notes; // staff positions; empty for a rest
    int32_t duration;
    int32_t dots = 0;
    bool tuplet = false;
    std::vector<std::pair<int32_t, int32_t>> accidentals = {}; // entered: position, CrossCode
    std::string lyric = {};
    int32_t rest = vl::kSignNote;
};

// A rest has no notes, dots, tuplet, accidentals or lyric.
Chord rest(int32_t sign, int32_t duration) { return {{}, duration, 0, false, {}, {}, sign}; }

// The written value of a chord, without its dots and tuplet.
int32_t written(const Chord& c) {
    // Undoes the tuplet by multiplying by 3/2, then each dot by multiplying by 2/3. For example, a
    // duration of 3q with one dot gives 2q, and kHalf / 3 as a tuplet gives kHalf / 2.
    int32_t value = c.tuplet ? c.duration * 3 / 2 : c.duration;
    for (int32_t d = 0; d < c.dots; ++d) value = value * 2 / 3;
    return value;
}

// Counts how many times a quarter must halve before it reaches the value, up to 5. An eighth gives
// 1 flag, a sixteenth 2, and a quarter or longer 0.
int32_t flagsOf(int32_t value) {
    int32_t flags = 0;
    for (int32_t v = kQuarter; v > value && flags < 5; v /= 2) ++flags;
    return flags;
}

// Each chord joins the measure before its properties are set. Accidentals are set after the notes
// they apply to. Rests get no flag count. Written values from a half up get open heads, and values
// below a whole get a stem. The width comes from the sounding duration, not the written one.
void fill(clsMaat& maat, std::initializer_list<Chord> chords) {
    for (const Chord& c : chords) {
        auto chord = std::make_shared<vl::clsAccoord>();
        maat.AddAccoord(chord);
        chord->SignNr(c.rest);
        for (int32_t position : c.notes) chord->InsertNote(position, 0);
        for (auto [position, code] : c.accidentals) chord->SetNoteCrosses(position, code);
        chord->Duration(c.duration);
        chord->WunitsInMeasure(widthOf(c.duration));
        chord->PeriodCount(c.dots);
        chord->IsTuplet(c.tuplet);
        const int32_t value = written(c);
        if (c.rest == vl::kSignNote) chord->FlagCount(flagsOf(value));
        chord->NoteOpen(value >= kHalf);
        chord->UseStick(value < kWhole);
        if (!c.lyric.empty()) chord->Lyrics(c.lyric);
    }
}

std::unique_ptr<vl::ScoreDocument> documentOf(const vl::ShapeContext& shapes, int32_t bars, int32_t staves) {
    auto document = std::make_unique<vl::ScoreDocument>(shapes);
    document->WantCounts(bars, staves);
    return document;
}

// Dereferences the lookup without checking it, so the bar, staff and voice must already exist.
clsMaat& voice(vl::ScoreDocument& d, int32_t bar, int32_t staff, int32_t voiceNr = 1) {
    return *d.Score.GetSyncMaatItem(bar)->GetMaatGroupItemEx(staff, voiceNr);
}

// The opening bars, each showing a few features.
void openingBars(vl::ScoreDocument& d) {
    auto bar = [&](int32_t m) -> clsSyncMaat& { return *d.Score.GetSyncMaatItem(m); };

    bar(1).KeySignatureNr(vl::KeyFirstSharp + 2);
    bar(1).RepeatLeft(1);
    fill(voice(d, 1, 1),
         {{{4, 5}, kQuarter, 0, false, {}, "Ah"},
          {{-4}, kQuarter, 0, false, {}, "la"},
          {{6}, kHalf, 0, false, {}, "li"}});
    // A dotted half plus a quarter fills the 4/4 bar.
    fill(voice(d, 1, 2), {{{2}, kDottedHalf, 1}, {{4}, kQuarter}});

    bar(2).RepeatRight(1);
    bar(2).RepeatLineType(1);
    bar(2).RepeatText("1.");
    // The first three values add up to a quarter, the next four sixteenths to another quarter, and
    // the half completes the whole bar.
    fill(voice(d, 2, 1),
         {{{3}, kSixteenth},
          {{4}, kEighth},
          {{5}, kSixteenth},
          {{2}, kSixteenth},
          {{3}, kSixteenth},
          {{4}, kSixteenth},
          {{5}, kSixteenth},
          {{1}, kHalf}});
    fill(voice(d, 2, 2), {{{3}, kWhole}});

    bar(3).RepeatLeft(1);
    // Three triplet quarters make a half, three triplet eighths make a quarter, and the quarter
    // rest completes the bar.
    fill(voice(d, 3, 1),
         {{{2}, kTripletQuarter, 0, true},
          {{3}, kTripletQuarter, 0, true},
          {{4}, kTripletQuarter, 0, true},
          {{5}, kTripletEighth, 0, true},
          {{4}, kTripletEighth, 0, true},
          {{3}, kTripletEighth, 0, true},
          rest(vl::sign::kQuarterRest, kQuarter)});
    // One of each rest glyph from the half down, with the last glyph used twice.
    fill(voice(d, 3, 2),
         {rest(vl::sign::kHalfRest, kHalf), rest(vl::sign::kQuarterRest, kQuarter),
          rest(vl::sign::kEighthRest, kEighth), rest(vl::sign::kSixteenthRest, kSixteenth),
          rest(vl::sign::kThirtySecondRest, 48), rest(vl::sign::kSixtyFourthRest, 24),
          rest(vl::sign::kHundredTwentyEighthRest, 12), rest(vl::sign::kHundredTwentyEighthRest, 12)});

    // From here the bars are 3/4. A second voice on staff 1 holds one dotted half across the bar.
    bar(4).SetTimeSignatureEx(3, 4, false);
    fill(voice(d, 4, 1),
         {{{4}, kTripletEighth, 0, true},
          {{5}, kTripletEighth, 0, true},
          {{3}, kTripletQuarter, 0, true},
          {{2}, kTripletQuarter, 0, true},
          {{1}, kQuarter}});
    fill(voice(d, 4, 1, 2), {{{7}, kDottedHalf, 1}});
    fill(voice(d, 4, 2), {{{3}, kDottedHalf, 1}});

    bar(5).SetTimeSignatureEx(4, 4, false);
    bar(5).KeySignatureNr(vl::KeyFirstFlat + 1);
    // Four notes in one chord, each with an entered accidental.
    fill(voice(d, 5, 1),
         {{{2, 3, 4, 5},
           kQuarter,
           0,
           false,
           {{2, vl::CrossSharp}, {3, vl::CrossFlat}, {4, vl::CrossDoubleSharp}, {5, vl::CrossSharp}},
           "ti"},
          {{10, 12}, kQuarter},
          {{6}, kDottedQuarter, 1, false, {{6, vl::CrossDoubleFlat}}},
          {{7}, kEighth}});
    fill(voice(d, 5, 2), {{{1}, kQuarter}, {{2}, kQuarter}, {{3}, kQuarter}, {{4}, kQuarter}});

    fill(voice(d, 6, 1), {{{4}, kEighth}, {{5}, kEighth}, {{6}, kEighth}, {{5}, kEighth}, {{4}, kHalf}});

    // Staff 2 changes clef in bar 7 and again in bar 9.
    voice(d, 7, 2).clef(vl::ClefC);
    fill(voice(d, 7, 1), {{{3}, kHalf, 0, false, {}, "do"}, {{5}, kHalf, 0, false, {}, "re"}});
    fill(voice(d, 7, 2), {{{4}, kQuarter}, {{3}, kQuarter}, {{5}, kQuarter}, {{4}, kQuarter}});

    fill(voice(d, 8, 1), {{{4}, kWhole}});
    fill(voice(d, 8, 2), {{{2}, kHalf}, {{4}, kHalf}});
    voice(d, 9, 2).clef(vl::ClefF);
}

// Four kinds of bar in turn after the opening.
void laterBar(vl::ScoreDocument& d, int32_t m) {
    // The value of m % 4 picks the pattern, and m % 3 moves some notes up by 0 to 2 positions. For
    // example, m = 9 gives pattern 1 with shift 0, and m = 10 gives pattern 2 with shift 1.
    const int32_t shift = m % 3;
    switch (m % 4) {
    case 0:
        fill(voice(d, m, 1),
             {{{2 + shift}, kQuarter, 0, false, {}, "mi"},
              {{3 + shift}, kQuarter},
              {{4 + shift}, kQuarter},
              {{5 + shift}, kQuarter}});
        fill(voice(d, m, 2), {{{4}, kWhole}});
        break;
    case 1:
        fill(voice(d, m, 1), {{{5}, kEighth}, {{4 + shift}, kEighth}, {{3}, kEighth}, {{2}, kEighth}, {{1, 3}, kHalf}});
        fill(voice(d, m, 2), {{{2}, kHalf}, {{3 + shift}, kQuarter}, {{5}, kQuarter}});
        break;
    case 2:
        fill(voice(d, m, 1), {{{4}, kDottedQuarter, 1}, {{5}, kEighth}, {{6, 8}, kHalf}});
        fill(voice(d, m, 1, 2), {{{9}, kHalf}, {{10}, kHalf}});
        break;
    default:
        fill(voice(d, m, 1), {{{3}, kHalf, 0, false, {}, "fa"}, rest(vl::sign::kHalfRest, kHalf)});
        fill(voice(d, m, 2), {{{1}, kQuarter}, {{3, 5}, kQuarter}, {{2}, kHalf}});
        break;
    }
}

} // namespace

// Checked from the longest value down. A duration up to 128 ticks below a quarter, or up to 64
// below an eighth, still gets that value's width.
int32_t widthOf(int32_t duration) {
    if (duration >= kWhole) return 600;
    if (duration >= kHalf) return 500;
    if (duration >= kQuarter - 128) return 400;
    if (duration >= kEighth - 64) return 300;
    return 200;
}

std::unique_ptr<vl::ScoreDocument> newDocument(const vl::ShapeContext& shapes) {
    return std::make_unique<vl::ScoreDocument>(shapes);
}

std::unique_ptr<vl::ScoreDocument> richDocument(const vl::ShapeContext& shapes) {
    constexpr int32_t kBars = 24;
    auto d = documentOf(shapes, kBars, 2);
    // Passes the document's own page width, height and name back unchanged, and sets only the
    // texts.
    d->Constructor3("Rondo", "V. Velmora", "Copyright 2026", d->PageWidth, d->PageHeight, d->PageName, true);
    openingBars(*d);
    for (int32_t m = 9; m <= kBars; ++m) laterBar(*d, m);
    auto bar = [&](int32_t m) -> clsSyncMaat& { return *d->Score.GetSyncMaatItem(m); };
    // These marks are set after all the bars are filled, so they go on top of the patterns
    // laterBar wrote.
    bar(11).RepeatLineType(2);
    bar(11).RepeatText("2.");
    bar(12).RepeatRight(2);
    bar(16).SetTimeSignatureEx(2, 2, true);
    bar(17).SetTimeSignatureEx(4, 4, false);
    bar(20).KeySignatureNr(vl::KeyNone);
    return d;
}

std::unique_ptr<vl::ScoreDocument> longDocument(const vl::ShapeContext& shapes, int32_t bars, int32_t staves) {
    auto d = documentOf(shapes, bars, staves);
    // The default instruments are cleared, so the staff count here decides how many are added
    // back.
    d->Instruments.Clear();
    for (int32_t s = 1; s <= staves; ++s) {
        const std::string name = "Staff " + std::to_string(s);
        d->Instruments.Add(name, "St. " + std::to_string(s), 0, 0, s, 0);
        // Odd staves get the G clef and even staves the F clef.
        voice(*d, 1, s).clef(s % 2 == 1 ? vl::ClefG : vl::ClefF);
    }
    for (int32_t m = 1; m <= bars; ++m)
        for (int32_t s = 1; s <= staves; ++s) {
            // p runs from 1 to 5, so the highest note, p + 4, is at most 9. For example, m = 1 and
            // s = 1 give p = 3.
            const int32_t p = (m + s) % 5 + 1;
            fill(voice(*d, m, s),
                 {{{p}, kQuarter},
                  {{p + 2, p + 4}, kQuarter},
                  {{p + 1}, kEighth, 0, false, {{p + 1, vl::CrossSharp}}},
                  {{p + 2}, kEighth},
                  {{p}, kEighth},
                  {{p + 3}, kEighth, 0, false, {{p + 3, vl::CrossFlat}}}});
        }
    return d;
}

} // namespace pagerender
