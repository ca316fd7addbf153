#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

namespace sonavox {

// Which notes the control has switched on and not yet off, per channel, so
// that stopping in the middle of a piece can silence them: a sustained
// sound would otherwise ring on for ever.
class SoundingNotes {
public:
    // Follows one sent message; a note-on of velocity 0 is a note-off.
    void noteSent(uint32_t message);
    // Note-offs for every sounding note, channel by channel, low notes first.
    std::vector<uint32_t> noteOffs() const;
    void clear() { on_.reset(); }

private:
    static std::size_t slot(uint32_t message);
    std::bitset<16 * 128> on_;
};

} // namespace sonavox
