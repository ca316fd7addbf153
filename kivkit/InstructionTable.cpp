/*
 * Computes the byte length of instructions from the shared instruction table. Each operand kind
 * has a fixed size, except text and slot lists, whose size is read from the bytes where they
 * start; an instruction's length is its opcode byte plus its operands, in order.
 */
#include "kivkit/InstructionTable.h"

#include <cstring>

namespace kivkit {

uint32_t operandSize(Operand kind, const uint8_t* p) {
    switch (kind) {
    case Operand::Byte: return 1;
    case Operand::Word:
    case Operand::ElementType: return 2;
    case Operand::Long:
    case Operand::Slot:
    case Operand::Member:
    case Operand::Target: return 4;
    case Operand::Variant: return 16;
    case Operand::Text: return uint32_t(std::strlen(reinterpret_cast<const char*>(p))) + 1;
    // A count byte of 3, for example, gives 1 + 4 * 3 = 13 bytes.
    case Operand::SlotsCountedByByte: return 1 + 4 * uint32_t(p[0]);
    case Operand::SlotsCountedByLong: return 4 + 4 * readU32(p);
    }
    return 0;
}

uint32_t instructionLength(const uint8_t* at) {
    const InstructionFormat& format = instructionFormat(*at);
    uint32_t length = 1;
    for (uint32_t i = 0; i < format.operandCount; ++i) length += operandSize(format.operands[i], at + length);
    return length;
}

} // namespace kivkit
