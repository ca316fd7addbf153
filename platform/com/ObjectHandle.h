#pragma once
#include "platform/com/ComPtr.h"

#include <cstdint>

// Objects as 32-bit numbers (for interfaces that pass an object as a Long).
// The number names the object's identity (its IUnknown) and holds no
// reference; once the object dies the number finds nothing. Objects built
// on ComObject forget their number by themselves; an object that implements
// IUnknown by hand calls forgetObjectHandle(its IUnknown) as it dies.
namespace com {

uint32_t objectHandle(IUnknown* object); // 0 for no object
ComPtr<IUnknown> objectFromHandle(uint32_t number); // empty when unknown or dead
void forgetObjectHandle(const void* object);

} // namespace com
