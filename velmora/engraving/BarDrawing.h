#pragma once
#include "velmora/engraving/Canvas.h"

#include <cstdint>
#include <memory>

namespace vl {

class clsSyncMaat;
class clsLYXNoot;
class ChordResults;
class TextResults;

// Draws one staff of a bar: it settles the stems of the staff's voices
// (voice 1 up and voice 2 down while more than one voice is in use), tints
// the bar while a voice is being edited (green when a voice is too short,
// red when too long, the lowest-numbered such voice deciding), and has
// each of the staff's four voice-measures group its beams and draw itself:
// in black while all voices are shown (mode 0), otherwise in the colour of
// its voice. Only the voice being edited shows its rests beside voice 1 and
// records its chords for hit tests. A changed bar is laid out first.
class BarDrawing {
public:
    explicit BarDrawing(clsSyncMaat& bar) : bar_(bar) {}

    // x is where the bar's content begins, y the staff's top line, WUnits
    // the bar's drawn width (its width times hstretch), MustBeDuration the
    // ticks of a full bar, breakAtFixedSec the beat at which beams break.
    void RenderTo(const std::shared_ptr<Canvas>& Layrix1, clsLYXNoot& r, ChordResults* lResults,
                  TextResults* lTextGroup, int32_t parentLID, int32_t groupnr, double x, double y, double hstretch,
                  int32_t mode, double WUnits, int32_t MustBeDuration, int32_t DefMeasureColor,
                  int32_t breakAtFixedSec);

    // Colours as 0x00BBGGRR.
    static constexpr int32_t kTooLong = 0x0000FF; // red
    static constexpr int32_t kTooShort = 0x01FF00; // green (0, 255, 1)
    static constexpr int32_t kEditedAccidentals = 0x007F00;
    static int32_t voiceColor(int32_t voice);

private:
    bool hasVoice(int32_t b, int32_t voice) const;
    bool isEmpty(int32_t b, int32_t voice) const;
    int32_t backgroundColor(int32_t b, int32_t MustBeDuration, int32_t DefMeasureColor) const;

    clsSyncMaat& bar_;
};

} // namespace vl
