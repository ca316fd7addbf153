// The Kivkit component library: its classes in registration order, and what
// it does when it is loaded and when it may go.
#include "kivkit/KivkitGuids.h"
#include "kivkit/LibraryLifetime.h"
#include "platform/com/LibraryFrame.h"

#include <array>

namespace {

// KIVForm, FileSystemObject, OhMy, WinsockConnect, VM, VMAConversion: each
// takes its place here as it is built.
const std::array<com::ClassInfo, 0> kClasses{};

struct AtLoad {
    AtLoad() { kivkit::onLibraryLoad(); }
};
const AtLoad atLoad;

} // namespace

VELMORA_DEFINE_LIBRARY_WITH_UNLOAD(kClasses, kivkit::onUnloadAllowed)
