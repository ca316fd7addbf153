/*
 * Lets callers by vtable ask the file writer for IChunkWriter and the file reader for
 * IChunkReader; any other interface gets null here.
 */
#include "ravelle/library/StreamComponents.h"

namespace ravelle {

void* VelmoraWFileComponent::queryExtraInterface(com::REFIID riid) {
    return riid == IID_IChunkWriter ? static_cast<IChunkWriter*>(this) : nullptr;
}

void* VelmoraRFileComponent::queryExtraInterface(com::REFIID riid) {
    return riid == IID_IChunkReader ? static_cast<IChunkReader*>(this) : nullptr;
}

} // namespace ravelle
