#pragma once
#include <cstdint>

namespace vl {

class clsMaat;

// The MIDI note number that a note of a voice-measure sounds, so that what
// is heard is what is drawn: the natural pitch of its staff position under
// the clef, moved by the accidental drawn before it, else by the last
// accidental at that position earlier in the voice-measure, else by the key
// signature (whose positions follow the clef). Clef 0 counts as the G clef.
// The result may lie outside 0..127; callers skip such notes.
int32_t GetPitchInForce(const clsMaat& maat, int32_t accIndex, int32_t noteIndex, int32_t keySignatureNr,
                        int32_t clefNr);

} // namespace vl
