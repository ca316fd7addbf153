#pragma once
#include "kivkit/Opcodes.h"

#include <array>
#include <cstdint>
#include <initializer_list>

// The one description of every instruction: which opcodes exist and the
// operands that follow each, in order. The class-file checker walks code by
// it and the interpreter steps by it, so a file runs exactly as it was
// checked.
namespace kivkit {

enum class Operand : uint8_t {
    Byte, // u8: a count, flags, an operation or a condition
    Word, // u16: a variant type or array features
    ElementType, // u16: the element type of an array
    Long, // u32: a DISPID
    Slot, // u32: a slot distance
    Member, // u32: a member offset
    Target, // u32: a jump target, a file offset
    Variant, // 16-byte inline variant
    Text, // narrow text with its zero byte
    SlotsCountedByByte, // u8 count n, then n slot distances
    SlotsCountedByLong, // u32 count n, then n slot distances
};

inline constexpr uint32_t kMaxOperands = 5;

struct InstructionFormat {
    bool known = false;
    uint8_t operandCount = 0;
    std::array<Operand, kMaxOperands> operands{};
};

namespace detail {

struct InstructionRow {
    Opcode opcode;
    std::initializer_list<Operand> operands;
};

constexpr std::array<InstructionFormat, 256> buildInstructionTable() {
    using enum Operand;
    const InstructionRow rows[] = {
        {OpReturn, {}},
        {OpPushInline, {Variant}},
        {OpSetSlotInline, {Slot, Variant}},
        {OpLoadMember, {Slot, Member}},
        {OpPushEmpty, {Byte}},
        {OpStoreMember, {Member, Slot}},
        {OpCopySlot, {Slot, Slot}},
        {OpUnref, {Slot}},
        {OpObjectToNumber, {Slot}},
        {OpNumberToObject, {Slot}},
        {OpChangeType, {Slot, Word}},
        {OpNot, {}},
        {OpIncrement, {}},
        {OpDecrement, {}},
        {OpMemberId, {Slot, Slot, Text}},
        {OpPushSelf, {}},
        {OpPushGlobal, {}},
        {OpBinary, {Byte}},
        {OpNewObject, {Text}},
        {OpCall, {Byte, Byte, Long}},
        {OpCallSlotId, {Byte, Byte, Slot}},
        {OpCallGathered, {Byte, Slot, Slot, SlotsCountedByByte}},
        {OpPushText, {Text}},
        {OpResultFromSlot, {Slot}},
        {OpPop, {Byte}},
        {OpResultFromTop, {}},
        {OpDropUnder, {Byte, Byte}},
        {OpDim, {Byte, Word, ElementType, SlotsCountedByLong, Member}},
        {OpReDimPreserve, {Byte, Word, ElementType, SlotsCountedByLong, Member}},
        {OpDebugMessage, {}},
        {OpShowTop, {}},
        {OpReferenceMember, {Slot, Member}},
        {OpMemberReference, {Member, Slot}},
        {OpReferenceSlot, {Slot, Slot}},
        {OpJump, {Byte, Target}},
    };
    std::array<InstructionFormat, 256> table{};
    for (const InstructionRow& row : rows) {
        InstructionFormat& format = table[row.opcode];
        format.known = true;
        for (Operand operand : row.operands) format.operands[format.operandCount++] = operand;
    }
    return table;
}

} // namespace detail

inline constexpr std::array<InstructionFormat, 256> kInstructions = detail::buildInstructionTable();

inline const InstructionFormat& instructionFormat(uint8_t opcode) { return kInstructions[opcode]; }

// Bytes of an operand of the given kind that starts at p. Only the variable
// kinds read p: their count, or their text up to its zero byte.
uint32_t operandSize(Operand kind, const uint8_t* p);

// The bytes of the whole instruction at `at`, opcode included, for code the
// checker accepted. An unknown opcode counts one byte.
uint32_t instructionLength(const uint8_t* at);

} // namespace kivkit
