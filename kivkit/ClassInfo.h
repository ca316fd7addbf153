#pragma once
#include "kivkit/ClassFile.h"
#include "platform/com/Unknown.h"

#include <cstdint>
#include <span>
#include <string_view>

// The record of one loaded script class. It lives in the library's block
// pool with its tables and its image for the rest of the process; names and
// code stay inside the image.
namespace kivkit {

class VM;

struct ClassInfo {
    const uint8_t* image;
    uint32_t imageSize;
    const char* name;
    uint32_t classowndatasize;
    uint32_t flags;
    com::IDispatch* global; // the machine's Global when last told, counted
    VM* machine; // counted: a machine with classes lives as long as they do
    uint32_t methodCount;
    MethodRow* methods; // DISPIDs change as event handlers are bound
    uint32_t namedValueCount;
    NamedValueRow* namedValues;
    uint32_t eventBindingCount;
    EventBindingRow* eventBindings;

    bool isGlobal() const { return (flags & kGlobalClassFlag) != 0; }
    std::span<MethodRow> methodTable() const { return {methods, methodCount}; }
    std::span<const NamedValueRow> namedValueTable() const { return {namedValues, namedValueCount}; }
    std::span<const EventBindingRow> eventBindingTable() const { return {eventBindings, eventBindingCount}; }
};

// Creates objects of any loaded class by name, for script code (opcode 19)
// and for the machine itself. Not a component interface: nothing can ask an
// object for it.
class IVMObjectFactory {
public:
    // The class loaded last under exactly this name; none when there is
    // none. A global class gives the machine's Global unless forceNew.
    virtual com::IDispatch* CreateObjectByName(std::string_view name, bool forceNew) = 0;

protected:
    ~IVMObjectFactory() = default;
};

} // namespace kivkit
