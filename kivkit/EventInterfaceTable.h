#pragma once
#include "platform/com/Guid.h"

// The event interfaces that every script object of the process answers in
// QueryInterface, so that event sources accept script objects as sinks.
// Each interface is kept once, and there is no limit to their number.
namespace kivkit {

void registerEventInterface(const com::IID& iid);
bool isEventInterface(const com::IID& iid);

} // namespace kivkit
