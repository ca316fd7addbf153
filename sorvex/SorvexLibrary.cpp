// The Sorvex component library: its classes and the exported entry points
// of the library frame.
#include "platform/com/LibraryFrame.h"
#include "sorvex/AllFonts2.h"
#include "sorvex/Knacks.h"
#include "sorvex/PrintingControl.h"
#include "sorvex/RectKnack.h"
#include "sorvex/VectorKnack.h"

namespace {

// Each entry ties a class id and its two ProgIDs to a display name and a factory; the Printing
// entry creates PrintingControl, which wraps Printing.
const com::ClassInfo kClasses[] = {
    {sorvex::CLSID_Knacks, sorvex::kKnacksProgId, sorvex::kKnacksVersionIndependentProgId, "Knacks Class",
     &com::createObjectOf<sorvex::Knacks>},
    {sorvex::CLSID_VectorKnack, sorvex::kVectorKnackProgId, sorvex::kVectorKnackVersionIndependentProgId,
     "VectorKnack Class", &com::createObjectOf<sorvex::VectorKnack>},
    {sorvex::CLSID_RectKnack, sorvex::kRectKnackProgId, sorvex::kRectKnackVersionIndependentProgId, "RectKnack Class",
     &com::createObjectOf<sorvex::RectKnack>},
    {sorvex::CLSID_Printing, sorvex::kPrintingProgId, sorvex::kPrintingVersionIndependentProgId, "Printing Class",
     &com::createObjectOf<sorvex::PrintingControl>},
    {sorvex::CLSID_AllFonts2, sorvex::kAllFonts2ProgId, sorvex::kAllFonts2VersionIndependentProgId, "AllFonts2 Class",
     &com::createObjectOf<sorvex::AllFonts2>},
};

} // namespace

// kClasses is the macro's only argument, so the library serves a class only once it has an entry
// in the table above.
VELMORA_DEFINE_LIBRARY(kClasses)
