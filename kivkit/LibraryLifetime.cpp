#include "kivkit/LibraryLifetime.h"

#include "common/BlockPool.h"
#include "common/ComDebugLogger.h"
#include "common/DebugLog.h"

namespace kivkit {

void onLibraryLoad() {
    common::libraryBlockPool(); // its first arena is ready before any class loads
    common::DebugLogOpenInstalled();
}

void onUnloadAllowed() { common::DebugLogRelease(); }

} // namespace kivkit
