#pragma once
#include "platform/com/Variant.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The operations that scripts apply to values of mixed types: the views that
// read a value as a number, a text or an object, the binary operation of the
// interpreter, the comparison behind its conditional jumps, NOT, INC and DEC
// in place, and the text of a value for its debug message. Every operation
// first follows a chain of references to the value it ends in.
namespace kivkit {

// The value a chain of references ends in: its type (without the reference
// flag) and where its value lies. type is kBrokenChain for a chain that is
// too long, circular or holds a null reference.
struct FinalValue {
    com::VARTYPE type;
    void* data;
};
inline constexpr com::VARTYPE kBrokenChain = 0xFFFF;
FinalValue finalValue(com::VARIANT* value);
inline FinalValue finalValue(const com::VARIANT& value) { return finalValue(const_cast<com::VARIANT*>(&value)); }

// True for the types whose value lies wholly in the variant's own 16 bytes
// (empty, null, numbers, dates, errors, Booleans, bytes): such a variant may
// be made from raw bytes. Strings, objects, arrays and references may not.
bool isPointerFreeType(com::VARTYPE type);

// A double cut towards zero to a 32-bit integer; nothing for a NaN or a
// value outside the range.
std::optional<int32_t> truncateToLong(double value);

// The views. Each answers nothing when it does not accept the value.
std::optional<int32_t> integerView(const com::VARIANT& value); // I2, I4, UI1
std::optional<int32_t> booleanView(const com::VARIANT& value); // BOOL: 1 for all bits set, else 0
std::optional<int32_t> numericView(const com::VARIANT& value); // integers, and R4/R8 truncated
std::optional<double> doubleView(const com::VARIANT& value); // R4, R8
std::optional<com::BSTR> stringView(const com::VARIANT& value); // borrowed; a null string is empty
std::optional<com::IDispatch*> objectView(const com::VARIANT& value); // borrowed
std::optional<com::IDispatch*> objectOrEmptyView(const com::VARIANT& value); // Empty gives none
// The integer of an integer view, or of a Boolean view (true counts as 1).
std::optional<int32_t> integerLikeView(const com::VARIANT& value);

// Operation codes of the binary operation.
enum BinaryOp : uint8_t {
    OpAdd = 1,
    OpSubtract = 2,
    OpDivide = 3,
    OpMultiply = 4,
    OpModulo = 5,
    OpIntegerDivide = 6,
    OpPower = 7,
    OpAnd = 8,
    OpOr = 9,
    OpXor = 10,
    OpGreaterOrEqual = 16,
    OpEqual = 17,
    OpNotEqual = 18,
    OpGreater = 19,
    OpLessOrEqual = 20,
    OpLess = 21,
};

// A op B into result (a new value). E_FAIL for an operation that does not
// exist, operands it does not take, a zero divisor, or a whole-number result
// out of range.
com::HRESULT variantBinaryOp(const com::VARIANT& a, const com::VARIANT& b, uint8_t operation, com::VARIANT* result);

// r is -1, 0 or 1 as A is below, equal to or above B. E_FAIL when they do not
// compare; r is then -10 when only one of them had the kind the other had.
com::HRESULT variantCompare(const com::VARIANT& a, const com::VARIANT& b, int& r);

// In place, on the value a chain of references ends in.
com::HRESULT variantNot(com::VARIANT* value);
com::HRESULT variantIncrement(com::VARIANT* value);
com::HRESULT variantDecrement(com::VARIANT* value);

// One line of text for a value, of at most size - 1 bytes (cut between
// characters), zero-ended.
void describeVariant(const com::VARIANT& value, char* buffer, std::size_t size);
std::string describeVariant(const com::VARIANT& value);

} // namespace kivkit
