/*
 * Asks a newly created key-signature-change object of the extras library for the macro of one
 * change. It raises the no-automation error when creation gives no object with that interface.
 */
#include "velmora/engraving/KeySigMacros.h"

#include "platform/com/ClassRegistry.h"
#include "platform/lang/RuntimeError.h"
#include "ravelle/RavelleInterfaces.h"

namespace vl {

std::string RavelleKeySigMacros::GetKeySigMacro(int32_t fromKeySig, int32_t toKeySig) {
    auto table = com::createObject(com::formatGuid(ravelle::CLSID_clsKeySigChange)).as<ravelle::_clsKeySigChange>();
    if (!table) platform::raiseError(platform::ErrNoAutomation);
    return table->GetKeySigMacro(fromKeySig, toKeySig);
}

} // namespace vl
