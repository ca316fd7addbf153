// The Kivkit component library: its classes in registration order, and what
// it does when it is loaded and when it may go.
#include "kivkit/FileSystemObject.h"
#include "kivkit/KIVForm.h"
#include "kivkit/KivkitGuids.h"
#include "kivkit/LibraryLifetime.h"
#include "kivkit/OhMy.h"
#include "kivkit/VM.h"
#include "kivkit/VMAConversion.h"
#include "kivkit/WinsockConnect.h"
#include "platform/com/LibraryFrame.h"

#include <array>

namespace {

// Each entry ties a CLSID to its versioned ProgID, its version-independent ProgID, a description
// and a factory that builds the given C++ class. A new class needs its identifiers from
// KivkitGuids.h and an entry here.
const std::array kClasses = {
    com::ClassInfo{kivkit::CLSID_KIVForm, kivkit::kKIVFormProgId, kivkit::kKIVFormVersionIndependentProgId,
                   "KIVForm Class", &com::createObjectOf<kivkit::KIVForm>},
    com::ClassInfo{kivkit::CLSID_FileSystemObject, kivkit::kFileSystemObjectProgId,
                   kivkit::kFileSystemObjectVersionIndependentProgId, "FileSystemObject Class",
                   &com::createObjectOf<kivkit::FileSystemObject>},
    com::ClassInfo{kivkit::CLSID_OhMy, kivkit::kOhMyProgId, kivkit::kOhMyVersionIndependentProgId, "OhMy Class",
                   &com::createObjectOf<kivkit::OhMy>},
    com::ClassInfo{kivkit::CLSID_WinsockConnect, kivkit::kWinsockConnectProgId,
                   kivkit::kWinsockConnectVersionIndependentProgId, "WinsockConnect Class",
                   &com::createObjectOf<kivkit::WinsockConnect>},
    com::ClassInfo{kivkit::CLSID_VM, kivkit::kVMProgId, kivkit::kVMVersionIndependentProgId, "VM Class",
                   &com::createObjectOf<kivkit::VM>},
    com::ClassInfo{kivkit::CLSID_VMAConversion, kivkit::kVMAConversionProgId,
                   kivkit::kVMAConversionVersionIndependentProgId, "VMAConversion Class",
                   &com::createObjectOf<kivkit::VMAConversion>},
};

// A namespace-scope constant whose constructor runs when the library's static objects are
// initialized at load. This calls onLibraryLoad without an explicit entry point.
struct AtLoad {
    AtLoad() { kivkit::onLibraryLoad(); }
};
// Its relative order with statics in other files is not fixed. The block pool is a function-local
// static, so it is made on first use whatever that order is.
const AtLoad atLoad;

} // namespace

// Hands the class table and the unload hook to the library frame; onUnloadAllowed is passed as a
// function here, not called.
VELMORA_DEFINE_LIBRARY_WITH_UNLOAD(kClasses, kivkit::onUnloadAllowed)
