#pragma once
#include <cstdint>
#include <memory>

namespace vl {

class clsAccoord;
class clsLYXNoot;
class clsMaatTuplets;
class ChordResults;
class TextResults;

// Where a chord's drawing goes besides its layers: the kit it draws with,
// and the records, tuplet collection and lyric texts it feeds, each of
// which may be absent (the editor's preview has none).
struct ChordSinks {
    clsLYXNoot& r;
    ChordResults* renderResults = nullptr;
    clsMaatTuplets* renderTuplets = nullptr;
    TextResults* renderLyrics = nullptr;
};

// A chord or rest draws itself at x (its left edge) on the staff whose top
// line is at y, both page units, under parentLID: the note heads, rest
// glyph and lyric in color, the accidentals in colorCross, stems, flags and
// dots in black. It records what it drew and offers itself to the tuplet
// collection. The chord's stem direction, beam end and flags come from the
// beam grouping, which runs first.
class ChordDrawing {
public:
    explicit ChordDrawing(ChordSinks sinks) : sinks_(sinks) {}

    // A note chord, a rest, or nothing for a SignNr below -1.
    void RenderTo3(const std::shared_ptr<clsAccoord>& chord, int32_t parentLID, double x, double y, int32_t color,
                   int32_t colorCross);
    // RenderTo3 without the lyric.
    void RenderTo2(const std::shared_ptr<clsAccoord>& chord, int32_t parentLID, double x, double y, int32_t color,
                   int32_t colorCross);
    // A note chord with its heads, ledger lines, accidentals, dots, stem,
    // flags and lyric.
    void RenderNotesTo4(const std::shared_ptr<clsAccoord>& chord, int32_t parentLID, double x, double y, int32_t color,
                        int32_t colorCross);
    // RenderNotesTo4 without the lyric.
    void RenderNotesTo3(const std::shared_ptr<clsAccoord>& chord, int32_t parentLID, double x, double y, int32_t color,
                        int32_t colorCross);

private:
    ChordSinks withoutLyrics() const;

    ChordSinks sinks_;
};

} // namespace vl
