#pragma once
#include <cstdint>
#include <cstring>

// The opcodes of compiled script classes. An instruction is one opcode byte
// and its operands at once after it, little-endian and unaligned; which
// operands each opcode takes is told once, in InstructionTable.h. d is a
// slot distance (bytes down from the first free slot), m a member offset
// (bytes into the object's member area).
namespace kivkit {

enum Opcode : uint8_t {
    OpReturn = 0,
    OpPushInline = 1, // push the inline variant
    OpSetSlotInline = 2, // slot := the inline variant
    OpLoadMember = 3, // slot := member
    OpPushEmpty = 4, // push n empty values
    OpStoreMember = 5, // member := slot
    OpCopySlot = 6, // slot d1 := slot d2
    OpUnref = 7, // slot := the value it refers to
    OpObjectToNumber = 8,
    OpNumberToObject = 9,
    OpChangeType = 10, // convert a slot in place
    OpNot = 12,
    OpIncrement = 13,
    OpDecrement = 14,
    OpMemberId = 15, // slot d2 := DISPID of a name on the object in slot d1
    OpPushSelf = 16,
    OpPushGlobal = 17,
    OpBinary = 18, // A op B: the top and the slot under it
    OpNewObject = 19, // push a new object of a class named
    OpCall = 20, // late call with the DISPID given
    OpCallSlotId = 21, // late call with the DISPID in a slot
    OpCallGathered = 22, // late call with count, DISPID and arguments from slots
    OpPushText = 27,
    OpResultFromSlot = 30,
    OpPop = 31, // clear and remove n slots
    OpResultFromTop = 32,
    OpDropUnder = 33, // remove n slots under the top k
    OpDim = 40, // member := a new array
    OpReDimPreserve = 41, // member := a new array keeping the old one's bytes
    OpDebugMessage = 100,
    OpShowTop = 101,
    OpReferenceMember = 131, // slot := reference to member
    OpMemberReference = 133, // member := reference to slot (refused)
    OpReferenceSlot = 134, // slot d1 := reference to slot d2
    OpJump = 255, // conditional or not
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
