/*
 * Implements the mixed-type value operations of the interpreter. Every reader starts with
 * finalValue, which follows VT_BYREF|VT_VARIANT links to the variant holding the value and returns
 * its type and the address of its data. The views read through that address, and NOT, INC and DEC
 * write through it, so a referenced value is changed where it lies. variantBinaryOp picks a path
 * from the operands' views in a fixed order: object identity for equality, then whole numbers,
 * then doubles, then string joining. describeVariant builds debug text, which copyCut fits into a
 * caller's buffer.
 */
#include "kivkit/VariantOps.h"

#include "platform/com/ComPtr.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kivkit {

using namespace com;

namespace {

// Chains longer than this are taken for circular.
constexpr int kMaxChain = 16;

// Reads the data address of a FinalValue as a T. The caller must first check that f.type matches
// T, or the wrong number of bytes is read.
template <typename T>
T& at(const FinalValue& f) {
    return *static_cast<T*>(f.data);
}

bool isDispatch(VARTYPE type) { return type == VT_DISPATCH; }

VARIANT makeBool(bool value) { return com::Variant(value).detach(); }

VARIANT makeLong(int32_t value) { return com::Variant(value).detach(); }

VARIANT makeDouble(double value) { return com::Variant(value).detach(); }

// Comparison codes run from 16 to 21, apart from the arithmetic codes 1 to 10. Codes 11 to 15 and
// above 21 name no operation.
bool isComparison(uint8_t op) { return op >= OpGreaterOrEqual && op <= OpLess; }

bool operationExists(uint8_t op) { return (op >= OpAdd && op <= OpXor) || isComparison(op); }

// Codes that no case matches fall to the default; after the range checks of the callers, that is
// only OpLess.
template <typename T>
bool compareBy(uint8_t op, T a, T b) {
    switch (op) {
    case OpGreaterOrEqual: return a >= b;
    case OpEqual: return a == b;
    case OpNotEqual: return a != b;
    case OpGreater: return a > b;
    case OpLessOrEqual: return a <= b;
    default: return a < b;
    }
}

// Signed arithmetic that wraps in 32 bits, without undefined behaviour.
int32_t wrapToLong(uint32_t bits) { return static_cast<int32_t>(bits); }

// Modulo and integer division fail for a zero divisor, and so does INT32_MIN divided by -1, whose
// quotient 2147483648 does not fit. Add, subtract and multiply run on unsigned copies and wrap, so
// 2147483647 + 1 gives -2147483648. Divide always gives a double, so 7 / 2 is 3.5 while integer
// division gives 3. Modulo takes the sign of a, so -7 mod 3 is -1. Power fails when its result
// leaves the 32-bit range: 2 ^ 31 fails, and 2 ^ -1 gives 0.
HRESULT integerOperation(int32_t a, int32_t b, uint8_t op, VARIANT* result) {
    const bool divides = op == OpModulo || op == OpIntegerDivide;
    if (divides && (b == 0 || (a == INT32_MIN && b == -1))) return E_FAIL;
    switch (op) {
    case OpAdd: *result = makeLong(wrapToLong(uint32_t(a) + uint32_t(b))); return S_OK;
    case OpSubtract: *result = makeLong(wrapToLong(uint32_t(a) - uint32_t(b))); return S_OK;
    case OpDivide: *result = makeDouble(double(a) / double(b)); return S_OK;
    case OpMultiply: *result = makeLong(wrapToLong(uint32_t(a) * uint32_t(b))); return S_OK;
    case OpModulo: *result = makeLong(a % b); return S_OK;
    case OpIntegerDivide: *result = makeLong(a / b); return S_OK;
    case OpPower: {
        const auto whole = truncateToLong(std::pow(double(a), double(b)));
        if (!whole) return E_FAIL;
        *result = makeLong(*whole);
        return S_OK;
    }
    case OpAnd: *result = makeLong(a & b); return S_OK;
    case OpOr: *result = makeLong(a | b); return S_OK;
    case OpXor: *result = makeLong(a ^ b); return S_OK;
    default: *result = makeBool(compareBy(op, a, b)); return S_OK;
    }
}

// Plain division by zero gives an infinity or NaN and does not fail. Modulo and integer division
// go through a quotient cut to 32 bits, so 7.5 mod 2 is 7.5 - 3 * 2 = 1.5. Both fail when that
// quotient is NaN or out of range, as with a zero divisor.
HRESULT doubleOperation(double a, double b, uint8_t op, VARIANT* result) {
    switch (op) {
    case OpAdd: *result = makeDouble(a + b); return S_OK;
    case OpSubtract: *result = makeDouble(a - b); return S_OK;
    case OpDivide: *result = makeDouble(a / b); return S_OK;
    case OpMultiply: *result = makeDouble(a * b); return S_OK;
    case OpModulo: {
        const auto quotient = truncateToLong(a / b);
        if (!quotient) return E_FAIL;
        *result = makeDouble(a - double(*quotient) * b);
        return S_OK;
    }
    case OpIntegerDivide: {
        const auto quotient = truncateToLong(a / b);
        if (!quotient) return E_FAIL;
        *result = makeLong(*quotient);
        return S_OK;
    }
    case OpPower: *result = makeDouble(std::pow(a, b)); return S_OK;
    default:
        // An unordered pair counts as equal, below and not above.
        if (std::isnan(a) || std::isnan(b)) {
            *result = makeBool(op == OpEqual || op == OpLessOrEqual || op == OpLess);
            return S_OK;
        }
        *result = makeBool(compareBy(op, a, b));
        return S_OK;
    }
}

template <typename T>
int sign(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Appends text, cutting it at the last whole UTF-8 character that fits.
void copyCut(std::string_view text, char* buffer, std::size_t size) {
    // A zero size leaves the buffer untouched, since there is no room even for the terminator.
    if (size == 0) return;
    std::size_t n = std::min(text.size(), size - 1);
    // Only when the text is cut, n moves back past UTF-8 continuation bytes (10xxxxxx). With size
    // 4 and text "a" followed by a 3-byte character, n starts at 3, steps back to 1, and only "a"
    // is copied.
    if (n < text.size()) {
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// 400 bytes hold any finite double in fixed form with six decimals; the largest needs 309 digits
// before the point.
std::string fixed6(double value) {
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return ec == std::errc() ? std::string(text, end) : std::string("nan");
}

} // namespace

// Looks at no more than kMaxChain + 1 variants. A variant without VT_BYREF holds its value inline,
// so the address is its own union. A reference to anything but VARIANT ends the chain there, with
// the referenced type and pointer. A null reference, or a chain still going at the limit, gives
// kBrokenChain with a null address.
FinalValue finalValue(VARIANT* value) {
    for (int depth = 0; depth <= kMaxChain; ++depth) {
        if (!(value->vt & VT_BYREF)) return {value->vt, &value->llVal};
        if (!value->byref) break;
        const auto target = VARTYPE(value->vt & ~VT_BYREF);
        if (target != VT_VARIANT) return {target, value->byref};
        value = value->pvarVal;
    }
    return {kBrokenChain, nullptr};
}

bool isPointerFreeType(VARTYPE type) {
    switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UI1: return true;
    default: return false;
    }
}

// NaN is rejected first, because every comparison with NaN is false and it would pass the range
// test. The range is checked after truncation, so -2147483648.9 becomes -2147483648 and is
// accepted, while 2147483648.0 fails.
std::optional<int32_t> truncateToLong(double value) {
    if (std::isnan(value)) return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < -2147483648.0 || whole > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(whole);
}

// Shorts are widened with their sign, and a byte is read unsigned, so 200 stays 200.
std::optional<int32_t> integerView(const VARIANT& value) {
    const FinalValue f = finalValue(value);
    switch (f.type) {
    case VT_I2: return at<int16_t>(f);
    case VT_I4: return at<int32_t>(f);
    case VT_UI1: return at<uint8_t>(f);
    default: return std::nullopt;
    }
}

std::optional<int32_t> booleanView(const VARIANT& value) {
    const FinalValue f = finalValue(value);
    if (f.type != VT_BOOL) return std::nullopt;
    return at<VARIANT_BOOL>(f) == VARIANT_TRUE ? 1 : 0;
}

// Integers are tried before Booleans, so True takes part in arithmetic as 1, and True + True gives
// 2.
std::optional<int32_t> integerLikeView(const VARIANT& value) {
    if (auto whole = integerView(value)) return whole;
    return booleanView(value);
}

// Booleans are not accepted here, so Mid treats a Boolean Length as if none were given.
std::optional<int32_t> numericView(const VARIANT& value) {
    const FinalValue f = finalValue(value);
    switch (f.type) {
    case VT_I2: return at<int16_t>(f);
    case VT_I4: return at<int32_t>(f);
    case VT_UI1: return at<uint8_t>(f);
    case VT_R4: return truncateToLong(at<float>(f));
    case VT_R8: return truncateToLong(at<double>(f));
    default: return std::nullopt;
    }
}

std::optional<double> doubleView(const VARIANT& value) {
    const FinalValue f = finalValue(value);
    if (f.type == VT_R4) return at<float>(f);
    if (f.type == VT_R8) return at<double>(f);
    return std::nullopt;
}

std::optional<BSTR> stringView(const VARIANT& value) {
    const FinalValue f = finalValue(value);
    if (f.type != VT_BSTR) return std::nullopt;
    return at<BSTR>(f);
}

std::optional<IDispatch*> objectView(const VARIANT& value) {
    const FinalValue f = finalValue(value);
    if (!isDispatch(f.type)) return std::nullopt;
    return at<IDispatch*>(f);
}

// An Empty operand takes part in the object equality test of variantBinaryOp as a null pointer.
std::optional<IDispatch*> objectOrEmptyView(const VARIANT& value) {
    const FinalValue f = finalValue(value);
    if (f.type == VT_EMPTY) return static_cast<IDispatch*>(nullptr);
    return objectView(value);
}

// The result is set to Empty first, so every failure leaves it Empty. Equality is tried as object
// identity only when both sides are objects or Empty. A string meeting a number, for example, goes
// on to the numeric paths and then fails.
HRESULT variantBinaryOp(const VARIANT& a, const VARIANT& b, uint8_t op, VARIANT* result) {
    VariantInit(result);
    if (!operationExists(op)) return E_FAIL;
    if (op == OpEqual || op == OpNotEqual) {
        const auto objectA = objectOrEmptyView(a);
        const auto objectB = objectOrEmptyView(b);
        if (objectA && objectB) {
            const bool same = sameObject(*objectA, *objectB);
            *result = makeBool(op == OpEqual ? same : !same);
            return S_OK;
        }
    }
    const auto wholeA = integerLikeView(a);
    const auto wholeB = integerLikeView(b);
    if (wholeA && wholeB) return integerOperation(*wholeA, *wholeB, op, result);
    // And, Or and Xor work only on whole numbers, so 1.5 And 1 fails and is not done in doubles.
    if (op == OpAnd || op == OpOr || op == OpXor) return E_FAIL;
    // A whole number meeting a double is widened, so 1 + 0.5 is done in doubles and gives 1.5.
    // True meeting a double becomes 1.0.
    const auto realA = wholeA ? std::optional<double>(*wholeA) : doubleView(a);
    const auto realB = wholeB ? std::optional<double>(*wholeB) : doubleView(b);
    if (realA && realB) return doubleOperation(*realA, *realB, op, result);
    if (op == OpAdd) {
        const auto textA = stringView(a);
        const auto textB = stringView(b);
        if (textA && textB) {
            const auto first = bstrView(*textA);
            const auto second = bstrView(*textB);
            std::u16string joined;
            joined.reserve(first.size() + second.size());
            joined.append(first).append(second);
            // The type is set only after the allocation succeeds, so a result that runs out of
            // memory stays Empty.
            result->bstrVal = SysAllocStringLen(joined.data(), static_cast<UINT>(joined.size()));
            if (!result->bstrVal) return E_OUTOFMEMORY;
            result->vt = VT_BSTR;
            return S_OK;
        }
    }
    return E_FAIL;
}

// The tests run in a fixed order: two integer-like values compare as integers, then two doubles,
// then two strings. An integer is never compared with a double, so 1 against 1.0 fails with r at
// -10. When neither side is a string, as with two objects, r ends at 0 although the call fails.
HRESULT variantCompare(const VARIANT& a, const VARIANT& b, int& r) {
    const auto wholeA = integerLikeView(a);
    const auto wholeB = integerLikeView(b);
    if (wholeA && wholeB) {
        r = sign(*wholeA, *wholeB);
        return S_OK;
    }
    r = -10;
    if (wholeA || wholeB) return E_FAIL;
    const auto realA = doubleView(a);
    const auto realB = doubleView(b);
    if (realA && realB) {
        r = sign(*realA, *realB); // an unordered pair compares equal
        return S_OK;
    }
    if (realA || realB) return E_FAIL;
    const auto textA = stringView(a);
    const auto textB = stringView(b);
    if (textA && textB) {
        // Only the sign of compareBstr's result is kept, so r stays -1, 0 or 1.
        const int order = compareBstr(*textA, *textB);
        r = order < 0 ? -1 : (order > 0 ? 1 : 0);
        return S_OK;
    }
    if (!textA && !textB) r = 0;
    return E_FAIL;
}

// VT_I2 and VT_BOOL both flip all 16 bits, so VARIANT_TRUE (all bits set) becomes 0 and 0 becomes
// VARIANT_TRUE. A byte flips in 8 bits, so 5 becomes 250.
HRESULT variantNot(VARIANT* value) {
    const FinalValue f = finalValue(value);
    switch (f.type) {
    case VT_I2:
    case VT_BOOL: at<uint16_t>(f) = static_cast<uint16_t>(~at<uint16_t>(f)); return S_OK;
    case VT_I4: at<uint32_t>(f) = ~at<uint32_t>(f); return S_OK;
    case VT_UI1: at<uint8_t>(f) = static_cast<uint8_t>(~at<uint8_t>(f)); return S_OK;
    default: return E_FAIL;
    }
}

namespace {
// Integers wrap in their own width: a byte of 255 plus one becomes 0, a short of 32767 becomes
// -32768, and a long wraps in 32 bits through its unsigned form. Floats and doubles simply add
// delta. Booleans, strings and objects fail.
HRESULT step(VARIANT* value, int delta) {
    const FinalValue f = finalValue(value);
    switch (f.type) {
    case VT_I2: at<uint16_t>(f) = static_cast<uint16_t>(at<uint16_t>(f) + delta); return S_OK;
    case VT_I4: at<uint32_t>(f) += static_cast<uint32_t>(delta); return S_OK;
    case VT_UI1: at<uint8_t>(f) = static_cast<uint8_t>(at<uint8_t>(f) + delta); return S_OK;
    case VT_R4: at<float>(f) += static_cast<float>(delta); return S_OK;
    case VT_R8: at<double>(f) += delta; return S_OK;
    default: return E_FAIL;
    }
}
} // namespace

HRESULT variantIncrement(VARIANT* value) { return step(value, 1); }
HRESULT variantDecrement(VARIANT* value) { return step(value, -1); }

std::string describeVariant(const VARIANT& value) {
    VARIANT* v = const_cast<VARIANT*>(&value);
    // Walks only VT_BYREF|VT_VARIANT links, so v ends at the variant whose own vt shows whether it
    // holds an array, direct or referenced.
    for (int depth = 0; depth < kMaxChain && v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal; ++depth) v = v->pvarVal;
    if (v->vt & VT_ARRAY) return "Array";
    const FinalValue f = finalValue(v);
    // A reference is named by its target type, and only number, Boolean, byte and string targets
    // are described. Any other reference, or a broken chain, is reported with its raw vt in
    // decimal.
    const VARTYPE type = (v->vt & VT_BYREF) ? f.type : v->vt;
    const bool described = !(v->vt & VT_BYREF) || type == VT_I2 || type == VT_I4 || type == VT_R4 || type == VT_R8 ||
        type == VT_BOOL || type == VT_UI1 || type == VT_BSTR;
    if (!described || f.type == kBrokenChain) return "Unknown type: " + std::to_string(v->vt);
    switch (type) {
    case VT_EMPTY: return "Empty";
    case VT_I2: return "Short: " + std::to_string(at<int16_t>(f));
    case VT_I4: return "Long: " + std::to_string(at<int32_t>(f));
    // Floats and doubles get six decimals, so 2.5 as a double reads "Double: 2.500000".
    case VT_R4: return "Float: " + fixed6(at<float>(f));
    case VT_R8: return "Double: " + fixed6(at<double>(f));
    case VT_DISPATCH: return "IDispatch";
    case VT_BOOL:
        return std::string("Bool: ") + (at<VARIANT_BOOL>(f) == VARIANT_TRUE ? "VARIANT_TRUE" : "VARIANT_FALSE");
    case VT_UI1: return "Byte: " + std::to_string(at<uint8_t>(f));
    case VT_SAFEARRAY: return "SafeArray";
    // A string is given as its own text in UTF-8, with no type prefix.
    case VT_BSTR: return bstrToUtf8(at<BSTR>(f));
    default: return "Unknown type: " + std::to_string(v->vt);
    }
}

void describeVariant(const VARIANT& value, char* buffer, std::size_t size) {
    copyCut(describeVariant(value), buffer, size);
}

} // namespace kivkit
