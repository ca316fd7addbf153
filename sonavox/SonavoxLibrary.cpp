// The Sonavox component library: its one class and the exported entry
// points of the library frame.
#include "platform/com/LibraryFrame.h"
#include "sonavox/MIDI2Control.h"

namespace {

const com::ClassInfo kClasses[] = {
    {sonavox::CLSID_MIDI2, sonavox::kMIDI2ProgId, sonavox::kMIDI2VersionIndependentProgId, "MIDI2 Class",
     &com::createObjectOf<sonavox::MIDI2Control>},
};

} // namespace

VELMORA_DEFINE_LIBRARY(kClasses)
