// The Sorvex component library: its classes and the exported entry points
// of the library frame.
#include "platform/com/LibraryFrame.h"
#include "sorvex/Knacks.h"

namespace {

const com::ClassInfo kClasses[] = {
    {sorvex::CLSID_Knacks, sorvex::kKnacksProgId, sorvex::kKnacksVersionIndependentProgId, "Knacks Class",
     &com::createObjectOf<sorvex::Knacks>},
};

} // namespace

VELMORA_DEFINE_LIBRARY(kClasses)
