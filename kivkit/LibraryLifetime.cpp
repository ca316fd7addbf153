#include "kivkit/LibraryLifetime.h"

#include "common/ComDebugLogger.h"
#include "common/DebugLog.h"

namespace kivkit {

void onLibraryLoad() { common::DebugLogOpenInstalled(); }

void onUnloadAllowed() { common::DebugLogRelease(); }

} // namespace kivkit
