/*
 * Turns objects into handle-table numbers and back, storing each object under the pointer that its
 * IUnknown query returns.
 */
#include "platform/com/ObjectHandle.h"

#include "platform/process/HandleTable.h"

namespace com {

uint32_t objectHandle(IUnknown* object) {
    // The table stores the identity pointer, not the interface passed in; a query that fails gives
    // 0.
    ComPtr<IUnknown> identity = queryInterface<IUnknown>(object);
    if (!identity) return 0;
    return platform::HandleTable::global().add(identity.get(), platform::HandleKind::Object);
}

ComPtr<IUnknown> objectFromHandle(uint32_t number) {
    return ComPtr<IUnknown>(
        static_cast<IUnknown*>(platform::HandleTable::global().find(number, platform::HandleKind::Object)));
}

void forgetObjectHandle(const void* object) { platform::HandleTable::global().forget(object); }

} // namespace com
