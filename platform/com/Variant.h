#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/SafeArray.h"

#include <cstdint>
#include <string>
#include <string_view>

// The 16-byte self-describing value of the dispatch edge: the type at byte
// 0, the value from byte 8. Script class files store these bytes as they are.
namespace com {

using VARIANT_BOOL = int16_t;
using DATE = double;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_SAFEARRAY = 27;
inline constexpr VARTYPE VT_ARRAY = 0x2000;
inline constexpr VARTYPE VT_BYREF = 0x4000;
inline constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

// ChangeType flag: a Boolean becomes "True"/"False" rather than "-1"/"0".
inline constexpr uint16_t VARIANT_ALPHABOOL = 0x02;

struct VARIANT {
    VARTYPE vt;
    uint16_t wReserved1;
    uint16_t wReserved2;
    uint16_t wReserved3;
    union {
        int64_t llVal; // the whole value field, for raw copies
        int32_t lVal;
        uint8_t bVal;
        int16_t iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        uint8_t* pbVal;
        int16_t* piVal;
        int32_t* plVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        void* byref;
    };
};
static_assert(sizeof(VARIANT) == 16, "variants are stored as 16 raw bytes");
static_assert(offsetof(VARIANT, vt) == 0 && offsetof(VARIANT, llVal) == 8);

// True for the plain value types this runtime knows (without flags).
bool isKnownValueType(VARTYPE vt);

void VariantInit(VARIANT* v);
// Frees what the variant owns (string, object reference, array; nothing for
// a reference) and leaves it empty. A locked array goes at its last unlock.
// A type this runtime does not know owns nothing and is simply emptied.
HRESULT VariantClear(VARIANT* v);
// Copies src into dest after clearing dest: strings duplicated, objects
// referenced, arrays copied deeply, references copied as they are. A type
// this runtime does not know is copied byte for byte (it owns nothing).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Like VariantCopy, but a reference is followed and its value copied.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// Converts src to type vt into dest (dest may be src). Numbers and texts
// convert without regard to locale: whole numbers round half to even,
// DISP_E_OVERFLOW out of range, DISP_E_TYPEMISMATCH for a text that is no
// number or a Null, DISP_E_BADVARTYPE for a type this runtime does not know.
// An object converts through its default (DISPID 0) property.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, uint16_t flags, VARTYPE vt);

// Writes value through a by-reference variant, converted to the type it
// refers to (the old string or object there is released). A variant that is
// no reference is left alone: the caller passed a value.
HRESULT storeThroughReference(VARIANT* reference, const VARIANT* value);

// Owns one VARIANT; usable wherever a VARIANT* is expected.
class Variant : public VARIANT {
public:
    Variant() { VariantInit(this); }
    Variant(int32_t value);
    Variant(int16_t value);
    Variant(uint8_t value);
    Variant(float value);
    Variant(double value);
    Variant(bool value);
    Variant(const char* utf8) : Variant(std::string_view(utf8)) {}
    Variant(std::string_view utf8);
    Variant(const std::string& utf8) : Variant(std::string_view(utf8)) {}
    Variant(const Bstr& text);
    Variant(IDispatch* object);
    Variant(IUnknown* object);
    template <typename T>
    Variant(const ComPtr<T>& object) : Variant(static_cast<T*>(object.get())) {}
    Variant(const Variant& other);
    Variant(const VARIANT& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { VariantClear(this); }

    static Variant null();
    static Variant missing(); // an optional argument left out
    static Variant fromDate(DATE value);
    static Variant error(SCODE code);
    // Takes over the value of v, which is left empty.
    static Variant take(VARIANT& v);
    static Variant byRef(uint8_t* target);
    static Variant byRef(int16_t* target);
    static Variant byRef(int32_t* target);
    static Variant byRef(float* target);
    static Variant byRef(double* target);
    static Variant byRefBool(VARIANT_BOOL* target);
    static Variant byRef(BSTR* target);
    static Variant byRef(IDispatch** target);
    static Variant byRef(VARIANT* target);
    // An array of elementType, taken over (freed with the variant), and a
    // reference to the caller's array variable.
    static Variant ofArray(SAFEARRAY* owned, VARTYPE elementType);
    static Variant byRef(SAFEARRAY** target, VARTYPE elementType);

    VARTYPE type() const { return vt; }
    bool isEmpty() const { return vt == VT_EMPTY; }
    bool isNull() const { return vt == VT_NULL; }
    bool isMissing() const { return vt == VT_ERROR && scode == DISP_E_PARAMNOTFOUND; }
    bool isObject() const { return vt == VT_DISPATCH || vt == VT_UNKNOWN; }

    // Conversions raise the run-time error of a failed ChangeType
    // (13 type mismatch, 6 overflow).
    Variant changedTo(VARTYPE type, uint16_t flags = 0) const;
    int32_t toLong() const;
    int16_t toInteger() const;
    uint8_t toByte() const;
    float toSingle() const;
    double toDouble() const;
    bool toBool() const; // any non-zero value is true
    std::string toString() const; // UTF-8
    Bstr toBstr() const;
    ComPtr<IDispatch> toDispatch() const; // Empty gives none; non-objects: 13
    ComPtr<IUnknown> toUnknown() const;

    void clear() { VariantClear(this); }
    VARIANT detach() noexcept; // the caller owns the result
    VARIANT* out() {
        clear();
        return this;
    }
};
static_assert(sizeof(Variant) == 16);

} // namespace com
