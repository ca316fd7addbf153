/*
 * Keeps one bit per channel and note that is switched on, and turns the set bits back into
 * note-offs.
 */
#include "sonavox/SoundingNotes.h"

#include "platform/midi/ShortMessage.h"

namespace sonavox {

using namespace platform::midi;

std::size_t SoundingNotes::slot(uint32_t message) {
    // The bit index is channel times 128 plus note; for example, channel 2 and note 60 give 316.
    return std::size_t{wireChannelOf(message)} * 128 + (data1Of(message) & 0x7F);
}

void SoundingNotes::noteSent(uint32_t message) {
    uint8_t kind = kindOf(message);
    if (kind == NoteOn && data2Of(message) != 0)
        on_.set(slot(message));
    else if (kind == NoteOn || kind == NoteOff)
        on_.reset(slot(message));
}

std::vector<uint32_t> SoundingNotes::noteOffs() const {
    std::vector<uint32_t> offs;
    for (std::size_t i = 0; i < on_.size(); ++i) {
        if (on_.test(i))
            offs.push_back(packShortMessage(static_cast<uint8_t>(NoteOff | i / 128), static_cast<uint8_t>(i % 128)));
    }
    return offs;
}

} // namespace sonavox
