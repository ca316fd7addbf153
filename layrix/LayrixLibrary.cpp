#include "common/ComDebugLogger.h"
#include "layrix/CLayrixCtrl.h"
#include "platform/com/LibraryFrame.h"

// The Layrix library: one class, the compositor control.
namespace {

const com::ClassInfo kClasses[] = {
    {layrix::CLSID_Layrix, layrix::kLayrixProgId, layrix::kLayrixVersionIndependentProgId, "Layrix Class",
     &com::createObjectOf<layrix::CLayrixCtrl>},
};

// The outside logger lives from the library's loading until the host asks
// whether the library may go and nothing of it is alive.
struct LoggerAtLoad {
    LoggerAtLoad() { common::DebugLogOpenInstalled(); }
};
const LoggerAtLoad loggerAtLoad;

void releaseLogger() { common::DebugLogRelease(); }

} // namespace

VELMORA_DEFINE_LIBRARY_WITH_UNLOAD(kClasses, releaseLogger)
