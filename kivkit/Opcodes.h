#pragma once
#include <cstdint>
#include <cstring>

// The instruction set of compiled script classes. An instruction is one
// opcode byte and its operands at once after it, little-endian and
// unaligned: u8, u16 and u32 values, 16-byte inline variants, and zero-ended
// texts. d is a slot distance (bytes down from the first free slot), m a
// member offset (bytes into the object's member area).
namespace kivkit {

enum Opcode : uint8_t {
    OpReturn = 0, // return
    OpPushInline = 1, // variant16: push it
    OpSetSlotInline = 2, // d, variant16
    OpLoadMember = 3, // d, m: slot := member
    OpPushEmpty = 4, // n (u8)
    OpStoreMember = 5, // m, d: member := slot
    OpCopySlot = 6, // d1, d2: slot d1 := slot d2
    OpUnref = 7, // d
    OpObjectToNumber = 8, // d
    OpNumberToObject = 9, // d
    OpChangeType = 10, // d, type (u16)
    OpNot = 12,
    OpIncrement = 13,
    OpDecrement = 14,
    OpMemberId = 15, // d1, d2, name: slot d2 := DISPID of name on the object in d1
    OpPushSelf = 16,
    OpPushGlobal = 17,
    OpBinary = 18, // operation (u8)
    OpNewObject = 19, // class name
    OpCall = 20, // flags (u8), argument count (u8), DISPID (u32)
    OpCallSlotId = 21, // flags, argument count, d of the DISPID
    OpCallGathered = 22, // flags, d of the count, d of the DISPID, n (u8), n distances
    OpPushText = 27, // text
    OpResultFromSlot = 30, // d
    OpPop = 31, // n (u8)
    OpResultFromTop = 32,
    OpDropUnder = 33, // n (u8), k (u8)
    OpDim = 40, // element size (u8), features (u16), element type (u16), D (u32), D distances, m
    OpReDimPreserve = 41,
    OpDebugMessage = 100,
    OpShowTop = 101,
    OpReferenceMember = 131, // d, m: slot := reference to member
    OpMemberReference = 133, // m, d: member := reference to slot (refused)
    OpReferenceSlot = 134, // d1, d2: slot d1 := reference to slot d2
    OpJump = 255, // condition (u8), target (u32)
};

// Bit of a late call's flags byte that asks for the result to be pushed.
inline constexpr uint8_t kPushResultFlag = 0x10;
// Bit of a jump's condition byte that removes the two compared values.
inline constexpr uint8_t kJumpPopsFlag = 0x80;

inline uint16_t readU16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace kivkit
