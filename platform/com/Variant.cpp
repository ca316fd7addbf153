/*
 * Implements the variant runtime: clearing, copying and dereferencing raw VARIANTs, converting
 * between their types, writing through by-reference variants, and the owning Variant wrapper.
 * VariantChangeType first reduces src to a plain value with dereference. convertValue then picks a
 * path by target: a same-type copy, Empty or Null, an object through QueryInterface, an object
 * source through its default property (recursing), text through textOf, and the remaining numbers
 * through a double via numberOf and numberToType. Reference chains and default-property recursion
 * share the kMaxReferenceDepth bound. The Variant members turn a failed HRESULT into a raised
 * run-time error through raiseFor.
 */
#include "platform/com/Variant.h"

#include "platform/lang/NumberText.h"
#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace com {

namespace {

// References to references are followed this deep at most, so that a cycle
// of by-reference variants fails instead of hanging.
constexpr int kMaxReferenceDepth = 16;

// Plain numeric types only; isKnownValueType adds the non-numeric value types to these.
bool isNumericType(VARTYPE vt) {
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BOOL:
    case VT_UI1: return true;
    default: return false;
    }
}

// Zeroing llVal clears all eight value bytes, so a later write to a narrow member such as iVal
// leaves no stale bytes in the raw 16-byte form. Nothing owned is freed here, so a variant that
// owns a value must be cleared first.
void setType(VARIANT* v, VARTYPE vt) {
    v->vt = vt;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->llVal = 0;
}

// Follows a chain of references to the value it ends in, as a copy.
HRESULT dereference(VARIANT* dest, const VARIANT* src, int depth) {
    // depth counts by-reference VT_VARIANT hops, so a variant that refers to itself fails after 17
    // hops instead of recursing forever.
    if (depth > kMaxReferenceDepth) return DISP_E_TYPEMISMATCH;
    // A plain value is handed to VariantCopy, which duplicates its string, object or array.
    if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
    if (!src->byref) return E_POINTER;
    // With the flag removed, target says what the pointer points at; only a VT_VARIANT target can
    // chain further.
    const auto target = VARTYPE(src->vt & ~VT_BYREF);
    if (target == VT_VARIANT) return dereference(dest, src->pvarVal, depth + 1);
    VARIANT value;
    setType(&value, target);
    // An array reference is read through pparray whatever its element type, and VariantCopy
    // deep-copies the array itself.
    if (target & VT_ARRAY) {
        value.parray = *src->pparray;
        return VariantCopy(dest, &value);
    }
    switch (target) {
    case VT_I2: value.iVal = *src->piVal; break;
    case VT_I4: value.lVal = *src->plVal; break;
    case VT_R4: value.fltVal = *src->pfltVal; break;
    case VT_R8: value.dblVal = *src->pdblVal; break;
    case VT_DATE: value.date = *src->pdate; break;
    case VT_BOOL: value.boolVal = *src->pboolVal; break;
    case VT_ERROR: value.scode = *src->pscode; break;
    case VT_UI1: value.bVal = *src->pbVal; break;
    case VT_BSTR: value.bstrVal = *src->pbstrVal; break;
    case VT_DISPATCH: value.pdispVal = *src->ppdispVal; break;
    case VT_UNKNOWN: value.punkVal = *src->ppunkVal; break;
    // Any by-reference type not listed, such as a reference to a Null, is rejected.
    default: return DISP_E_BADVARTYPE;
    }
    return VariantCopy(dest, &value); // duplicates what value only borrows
}

// A number text, or "True"/"False" as -1 and 0.
HRESULT parseNumber(std::u16string_view text, double& out) {
    std::u16string_view word = text;
    while (!word.empty() && (word.front() == u' ' || word.front() == u'\t')) word.remove_prefix(1);
    while (!word.empty() && (word.back() == u' ' || word.back() == u'\t')) word.remove_suffix(1);
    // The words are matched ignoring case and surrounding spaces or tabs, so " TRUE " gives -1.
    if (equalsIgnoringCase(word, u"true")) {
        out = -1;
        return S_OK;
    }
    if (equalsIgnoringCase(word, u"false")) {
        out = 0;
        return S_OK;
    }
    std::string ascii;
    for (char16_t c : text) {
        // parseNumberText takes narrow text, so any UTF-16 unit above 127 means no number and a
        // type mismatch.
        if (c > 127) return DISP_E_TYPEMISMATCH;
        ascii.push_back(static_cast<char>(c));
    }
    // Overflow from the parser becomes DISP_E_OVERFLOW; every other non-number status is a type
    // mismatch.
    switch (platform::parseNumberText(ascii, out)) {
    case platform::NumberTextStatus::Number: return S_OK;
    case platform::NumberTextStatus::Overflow: return DISP_E_OVERFLOW;
    default: return DISP_E_TYPEMISMATCH;
    }
}

// The value of a plain numeric, Empty or text variant as a double.
HRESULT numberOf(const VARIANT* v, double& out) {
    switch (v->vt) {
    // Empty counts as 0, so Empty converts to 0 for every numeric target.
    case VT_EMPTY: out = 0; return S_OK;
    case VT_I2: out = v->iVal; return S_OK;
    case VT_I4: out = v->lVal; return S_OK;
    case VT_R4: out = v->fltVal; return S_OK;
    case VT_R8: out = v->dblVal; return S_OK;
    case VT_DATE: out = v->date; return S_OK;
    // A Boolean carries its stored value, so True gives -1.0 and then, for example, -1 as VT_I2.
    case VT_BOOL: out = v->boolVal; return S_OK;
    case VT_UI1: out = v->bVal; return S_OK;
    case VT_BSTR: return parseNumber(bstrView(v->bstrVal), out);
    default: return DISP_E_TYPEMISMATCH;
    }
}

// Rejects NaN and anything outside [lo, hi]; infinities fail the range test as well.
bool fitsWhole(double rounded, double lo, double hi) { return !std::isnan(rounded) && rounded >= lo && rounded <= hi; }

HRESULT numberToType(double value, VARTYPE vt, VARIANT* out) {
    setType(out, vt);
    switch (vt) {
    case VT_I2: {
        // Rounding comes before the range test, so a value is judged by its rounded form: 2.5
        // gives 2, 3.5 gives 4, and 32767.5 rounds to 32768 and overflows.
        const double r = platform::roundHalfEven(value);
        if (!fitsWhole(r, -32768.0, 32767.0)) return DISP_E_OVERFLOW;
        out->iVal = static_cast<int16_t>(r);
        return S_OK;
    }
    case VT_I4: {
        const double r = platform::roundHalfEven(value);
        if (!fitsWhole(r, -2147483648.0, 2147483647.0)) return DISP_E_OVERFLOW;
        out->lVal = static_cast<int32_t>(r);
        return S_OK;
    }
    case VT_UI1: {
        const double r = platform::roundHalfEven(value);
        if (!fitsWhole(r, 0.0, 255.0)) return DISP_E_OVERFLOW;
        out->bVal = static_cast<uint8_t>(r);
        return S_OK;
    }
    case VT_R4:
        // Only finite values beyond float range overflow; infinities and NaN are stored as they
        // are.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
        out->fltVal = static_cast<float>(value);
        return S_OK;
    case VT_R8: out->dblVal = value; return S_OK;
    // A date is the same double, stored unchanged.
    case VT_DATE: out->date = value; return S_OK;
    // Any non-zero value, including a fraction such as 0.5, becomes True (-1).
    case VT_BOOL: out->boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    default: return DISP_E_BADVARTYPE;
    }
}

// On the convertValue path only numeric types reach here: Empty is handled and Null, errors,
// arrays and objects are turned away before text is asked for.
std::string textOf(const VARIANT* v, uint16_t flags) {
    switch (v->vt) {
    case VT_I2: return std::to_string(v->iVal);
    case VT_I4: return std::to_string(v->lVal);
    case VT_UI1: return std::to_string(v->bVal);
    case VT_R4: return platform::singleToText(v->fltVal);
    case VT_R8: return platform::doubleToText(v->dblVal);
    case VT_DATE: return platform::doubleToText(v->date);
    case VT_BOOL:
        // VARIANT_ALPHABOOL picks the words; without it a Boolean prints as its number, -1 or 0.
        if (flags & VARIANT_ALPHABOOL) return v->boolVal ? "True" : "False";
        return v->boolVal ? "-1" : "0";
    default: return {};
    }
}

// Reads the DISPID_VALUE property with no arguments. Every failure, including a null object, comes
// back as DISP_E_TYPEMISMATCH.
HRESULT defaultValueOf(IDispatch* object, VARIANT* out) {
    if (!object) return DISP_E_TYPEMISMATCH;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // Initialised before Invoke so out is a valid empty variant even if Invoke writes nothing into
    // it.
    VariantInit(out);
    const HRESULT hr =
        object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
    return failed(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

HRESULT convertValue(VARIANT* out, const VARIANT* src, uint16_t flags, VARTYPE vt, int depth);

// On success the result has type vt. Empty sources and null object pointers give a null object
// with S_OK, and any other non-object source is a type mismatch.
HRESULT convertToObject(VARIANT* out, const VARIANT* src, VARTYPE vt) {
    setType(out, vt);
    if (src->vt == VT_EMPTY) return S_OK;
    if (src->vt != VT_DISPATCH && src->vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    IUnknown* object = src->punkVal;
    if (!object) return S_OK;
    const IID& iid = vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
    void* result = nullptr;
    // QueryInterface hands back a counted reference, which the result owns; writing it through
    // byref fills the same union slot as punkVal and pdispVal.
    if (failed(object->QueryInterface(iid, &result))) return DISP_E_TYPEMISMATCH;
    out->byref = result;
    return S_OK;
}

// The order of checks matters. A same-type request is a plain copy, even for arrays and errors.
// Empty and Null targets accept any source. Object targets are tried before the Null, array and
// error rejections. Only after those are object sources, text and numbers handled.
HRESULT convertValue(VARIANT* out, const VARIANT* src, uint16_t flags, VARTYPE vt, int depth) {
    // depth grows only through default properties, so an object whose default value is again an
    // object is followed at most this far.
    if (depth > kMaxReferenceDepth) return DISP_E_TYPEMISMATCH;
    if (src->vt == vt) return VariantCopy(out, src);
    if (vt == VT_EMPTY || vt == VT_NULL) {
        setType(out, vt);
        return S_OK;
    }
    // Array targets are accepted only by value; a by-reference target is never a type convertValue
    // makes.
    const bool targetKnown = isKnownValueType(vt) || ((vt & VT_ARRAY) && !(vt & VT_BYREF));
    if (!targetKnown || !(isKnownValueType(src->vt) || (src->vt & VT_ARRAY))) return DISP_E_BADVARTYPE;
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) return convertToObject(out, src, vt);
    if (src->vt == VT_NULL || (vt & VT_ARRAY) || (src->vt & VT_ARRAY) || vt == VT_ERROR || src->vt == VT_ERROR)
        return DISP_E_TYPEMISMATCH;
    if (src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) {
        // An object that lacks IDispatch gives a null pointer here, which defaultValueOf turns
        // into a type mismatch.
        ComPtr<IDispatch> object = queryInterface<IDispatch>(src->punkVal);
        VARIANT value;
        VariantInit(&value); // cleared below even when there is no object to ask
        HRESULT hr = defaultValueOf(object.get(), &value);
        // The default value is converted like any other source, so a default that is text reaches
        // the number parser.
        if (succeeded(hr)) hr = convertValue(out, &value, flags, vt, depth + 1);
        VariantClear(&value);
        return hr;
    }
    if (vt == VT_BSTR) {
        setType(out, VT_BSTR);
        if (src->vt == VT_EMPTY) return S_OK; // a null string reads as empty
        // textOf gives UTF-8, which bstrFromUtf8 turns into the string; a null result is reported
        // as out of memory.
        out->bstrVal = bstrFromUtf8(textOf(src, flags));
        return out->bstrVal ? S_OK : E_OUTOFMEMORY;
    }
    double number = 0;
    // numberOf covers Empty, text and the numeric sources; for example, text "3.5" converted to
    // VT_I2 parses to 3.5 and rounds half to even to 4.
    const HRESULT hr = numberOf(src, number);
    if (failed(hr)) return hr;
    return numberToType(number, vt, out);
}

} // namespace

// VT_VARIANT, VT_SAFEARRAY and any type carrying VT_ARRAY or VT_BYREF are not plain value types
// here.
bool isKnownValueType(VARTYPE vt) {
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_UNKNOWN: return true;
    default: return isNumericType(vt);
    }
}

void VariantInit(VARIANT* v) { setType(v, VT_EMPTY); }

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_INVALIDARG;
    HRESULT hr = S_OK;
    // A by-reference variant only points at storage it does not own, so it is emptied without
    // freeing anything.
    if (!(v->vt & VT_BYREF)) {
        if (v->vt & VT_ARRAY) {
            // Whoever locked the array still uses it: it goes at its last unlock.
            if (v->parray) hr = destroyWhenUnlocked(v->parray);
            // When the array cannot be scheduled for destruction, the variant keeps its array and
            // type, and the error is returned.
            if (failed(hr)) return hr;
        } else if (v->vt == VT_BSTR) {
            SysFreeString(v->bstrVal);
        } else if ((v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) && v->punkVal) {
            // An object is released only when its pointer is non-null.
            v->punkVal->Release();
        }
    }
    setType(v, VT_EMPTY);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
    if (!dest || !src) return E_INVALIDARG;
    // Copying a variant onto itself changes nothing, so it returns at once without duplicating.
    if (dest == src) return S_OK;
    // The duplicate is built in a local first, so a failed string or array copy returns with dest
    // untouched.
    VARIANT copy = *src;
    if (!(src->vt & VT_BYREF)) {
        if (src->vt & VT_ARRAY) {
            copy.parray = nullptr;
            if (src->parray) {
                const HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
                if (failed(hr)) return hr;
            }
        } else if (src->vt == VT_BSTR) {
            if (src->bstrVal) {
                copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
                if (!copy.bstrVal) return E_OUTOFMEMORY;
            }
        } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
            // The reference is added before dest is cleared, so an object held by both dest and
            // src survives the release in VariantClear.
            src->punkVal->AddRef();
        }
    }
    // Clearing only after duplicating also keeps this right when dest owns the very string or
    // object src points at.
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
    if (!dest || !src) return E_INVALIDARG;
    VARIANT value;
    VariantInit(&value);
    // dereference writes into a local, so dest is replaced only on success and src may be dest.
    const HRESULT hr = dereference(&value, src, 0);
    if (failed(hr)) return hr;
    VariantClear(dest);
    *dest = value;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, uint16_t flags, VARTYPE vt) {
    if (!dest || !src) return E_INVALIDARG;
    VARIANT value;
    VariantInit(&value);
    // A reference source is first reduced to a copy of its value, so convertValue never sees
    // VT_BYREF on its source.
    HRESULT hr = dereference(&value, src, 0);
    if (failed(hr)) return hr;
    VARIANT result;
    VariantInit(&result);
    // The conversion reads the copy in value, not src, so dest may be src.
    hr = convertValue(&result, &value, flags, vt, 0);
    VariantClear(&value);
    if (failed(hr)) {
        VariantClear(&result);
        return hr;
    }
    // dest is cleared only after a successful conversion; on failure it keeps its old value.
    VariantClear(dest);
    *dest = result;
    return S_OK;
}

HRESULT storeThroughReference(VARIANT* reference, const VARIANT* value) {
    if (!reference || !value) return E_INVALIDARG;
    // Follows a chain of by-reference VT_VARIANTs. Each hop checks for a null pointer and the
    // shared depth limit.
    for (int depth = 0; reference->vt == (VT_BYREF | VT_VARIANT); ++depth) {
        if (!reference->pvarVal || depth > kMaxReferenceDepth) return E_POINTER;
        // When the chain ends in a plain variant, that variant is replaced by the dereferenced
        // value whatever its type; no conversion happens.
        if (!(reference->pvarVal->vt & VT_BYREF)) return VariantCopyInd(reference->pvarVal, value);
        reference = reference->pvarVal;
    }
    if (!(reference->vt & VT_BYREF)) return S_OK;
    if (!reference->byref) return E_POINTER;
    const auto target = VARTYPE(reference->vt & ~VT_BYREF);
    VARIANT converted;
    VariantInit(&converted);
    // Flags 0 means a Boolean stored into a string reference becomes "-1" or "0".
    const HRESULT hr = VariantChangeType(&converted, value, 0, target);
    if (failed(hr)) return hr;
    switch (target) {
    case VT_I2: *reference->piVal = converted.iVal; break;
    case VT_I4: *reference->plVal = converted.lVal; break;
    case VT_R4: *reference->pfltVal = converted.fltVal; break;
    case VT_R8: *reference->pdblVal = converted.dblVal; break;
    case VT_DATE: *reference->pdate = converted.date; break;
    case VT_BOOL: *reference->pboolVal = converted.boolVal; break;
    case VT_UI1: *reference->pbVal = converted.bVal; break;
    case VT_BSTR:
        // The old string is freed and the new one moves from converted into the target, so
        // converted is not cleared.
        SysFreeString(*reference->pbstrVal);
        *reference->pbstrVal = converted.bstrVal;
        return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // The old object is released; the new reference, counted by the conversion, is kept
        // without a further AddRef.
        if (*reference->ppunkVal) (*reference->ppunkVal)->Release();
        *reference->ppunkVal = converted.punkVal;
        return S_OK;
    // Other targets, such as errors and arrays, have no write here: the converted value is freed
    // and the type rejected.
    default: VariantClear(&converted); return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// --- Variant ---------------------------------------------------------------

namespace {
// Maps a failed HRESULT to the runtime's error number and raises it; success returns quietly.
void raiseFor(HRESULT hr) {
    if (failed(hr)) platform::raiseError(errorNumberFromHresult(hr));
}
} // namespace

Variant::Variant(int32_t value) {
    setType(this, VT_I4);
    lVal = value;
}
Variant::Variant(int16_t value) {
    setType(this, VT_I2);
    iVal = value;
}
Variant::Variant(uint8_t value) {
    setType(this, VT_UI1);
    bVal = value;
}
Variant::Variant(float value) {
    setType(this, VT_R4);
    fltVal = value;
}
Variant::Variant(double value) {
    setType(this, VT_R8);
    dblVal = value;
}
Variant::Variant(bool value) {
    setType(this, VT_BOOL);
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(std::string_view utf8) {
    setType(this, VT_BSTR);
    bstrVal = bstrFromUtf8(utf8);
}

Variant::Variant(const Bstr& text) {
    setType(this, VT_BSTR);
    bstrVal = Bstr(text).detach();
}

Variant::Variant(IDispatch* object) {
    setType(this, VT_DISPATCH);
    pdispVal = object;
    if (object) object->AddRef();
}

Variant::Variant(IUnknown* object) {
    setType(this, VT_UNKNOWN);
    punkVal = object;
    if (object) object->AddRef();
}

Variant::Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}

// Starting from Empty matters because VariantCopy clears dest first, and clearing an uninitialised
// union could free garbage.
Variant::Variant(const VARIANT& other) {
    VariantInit(this);
    raiseFor(VariantCopy(this, &other));
}

// The bytes are taken over and the source emptied, so only one of the two ever releases the
// string, object or array.
Variant::Variant(Variant&& other) noexcept : VARIANT(other) { VariantInit(&other); }

Variant& Variant::operator=(const Variant& other) {
    // VariantCopy frees the old value only after the new one is duplicated; on failure this
    // variant keeps its old value and an error is raised.
    if (this != &other) raiseFor(VariantCopy(this, &other));
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        // The old value is freed before its bytes are overwritten, otherwise it would never be
        // released.
        VariantClear(this);
        static_cast<VARIANT&>(*this) = other;
        VariantInit(&other);
    }
    return *this;
}

Variant Variant::null() {
    Variant v;
    // Setting vt alone is enough because the default constructor has already zeroed the reserved
    // fields and the value.
    v.vt = VT_NULL;
    return v;
}

Variant Variant::missing() { return error(DISP_E_PARAMNOTFOUND); }

Variant Variant::fromDate(DATE value) {
    Variant v;
    v.vt = VT_DATE;
    v.date = value;
    return v;
}

Variant Variant::error(SCODE code) {
    Variant v;
    v.vt = VT_ERROR;
    v.scode = code;
    return v;
}

Variant Variant::take(VARIANT& source) {
    Variant v;
    // A bitwise move: the new Variant owns what source owned, and source is emptied so that it
    // frees nothing.
    static_cast<VARIANT&>(v) = source;
    VariantInit(&source);
    return v;
}

namespace {
// A by-reference variant owns nothing, so destroying it leaves the caller's variable alone; the
// target must outlive every use of the result.
Variant reference(VARTYPE vt, void* target) {
    VARIANT v;
    setType(&v, VARTYPE(vt | VT_BYREF));
    v.byref = target;
    return Variant::take(v);
}
} // namespace

Variant Variant::byRef(uint8_t* target) { return reference(VT_UI1, target); }
Variant Variant::byRef(int16_t* target) { return reference(VT_I2, target); }
Variant Variant::byRef(int32_t* target) { return reference(VT_I4, target); }
Variant Variant::byRef(float* target) { return reference(VT_R4, target); }
Variant Variant::byRef(double* target) { return reference(VT_R8, target); }
Variant Variant::byRefBool(VARIANT_BOOL* target) { return reference(VT_BOOL, target); }
Variant Variant::byRef(BSTR* target) { return reference(VT_BSTR, target); }
Variant Variant::byRef(IDispatch** target) { return reference(VT_DISPATCH, target); }
Variant Variant::byRef(VARIANT* target) { return reference(VT_VARIANT, target); }
Variant Variant::byRef(SAFEARRAY** target, VARTYPE elementType) {
    return reference(VARTYPE(VT_ARRAY | elementType), target);
}

Variant Variant::ofArray(SAFEARRAY* owned, VARTYPE elementType) {
    Variant v;
    v.vt = VARTYPE(VT_ARRAY | elementType);
    v.parray = owned;
    return v;
}

Variant Variant::changedTo(VARTYPE type, uint16_t flags) const {
    Variant out;
    // out starts Empty and is filled by VariantChangeType. Any failure is raised as a run-time
    // error, so the typed accessors below only read a completed conversion.
    raiseFor(VariantChangeType(&out, this, flags, type));
    return out;
}

int32_t Variant::toLong() const { return changedTo(VT_I4).lVal; }
int16_t Variant::toInteger() const { return changedTo(VT_I2).iVal; }
uint8_t Variant::toByte() const { return changedTo(VT_UI1).bVal; }
float Variant::toSingle() const { return changedTo(VT_R4).fltVal; }
double Variant::toDouble() const { return changedTo(VT_R8).dblVal; }
bool Variant::toBool() const { return changedTo(VT_BOOL).boolVal != 0; }
std::string Variant::toString() const { return bstrToUtf8(changedTo(VT_BSTR).bstrVal); }

Bstr Variant::toBstr() const {
    Variant text = changedTo(VT_BSTR);
    // The string pointer is taken out before the temporary is destroyed, so the Bstr becomes its
    // only owner.
    return Bstr::attach(std::exchange(text.bstrVal, nullptr));
}

ComPtr<IDispatch> Variant::toDispatch() const {
    Variant object = changedTo(VT_DISPATCH);
    // The reference is taken out in the same way; an Empty source gives a null pointer and so an
    // empty ComPtr.
    return ComPtr<IDispatch>::attach(std::exchange(object.pdispVal, nullptr));
}

ComPtr<IUnknown> Variant::toUnknown() const {
    Variant object = changedTo(VT_UNKNOWN);
    return ComPtr<IUnknown>::attach(std::exchange(object.punkVal, nullptr));
}

// The bytes are handed out and this variant emptied, so its destructor frees nothing the caller
// now owns.
VARIANT Variant::detach() noexcept {
    VARIANT out = *this;
    VariantInit(this);
    return out;
}

} // namespace com
