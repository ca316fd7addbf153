/*
 * Implements the array API over a descriptor that the runtime allocates in one block behind a
 * 16-byte prefix, plus a separate zero-filled data block. Creation checks bounds and sizes,
 * charges the thread's budget for prefix, descriptor and data, and records the budget and element
 * type in the prefix. Destruction releases the elements, refunds the same sum and frees both
 * blocks. Gets, puts and deep copies all go through copyElement and releaseElement, which choose
 * by fFeatures. Descriptors filled in by callers are read and indexed, but their blocks are never
 * freed here.
 */
#include "platform/com/SafeArray.h"

#include "platform/com/MemoryBudget.h"
#include "platform/com/Variant.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace com {

namespace {

// Arrays this runtime makes carry a prefix before the descriptor: the
// element type in its last four bytes, where the classic layout keeps it
// when FADF_HAVEVARTYPE is set, and whether the array is to go at its last
// unlock. A descriptor that a caller filled in has no prefix, and nothing
// before it is ever read or freed.
constexpr size_t kPrefix = 16;

// The fields are ordered so that elementType fills the last four bytes before the descriptor. The
// budget pointer is kept as bytes, so it adds no alignment padding: 4 + 8 + 4 = 16.
struct Prefix {
    uint32_t destroyWhenUnlocked;
    unsigned char budget[sizeof(MemoryBudget*)]; // charged with the array's memory, or null
    uint32_t elementType;
};
static_assert(sizeof(Prefix) == kPrefix);

// SAFEARRAY already holds one bound, so each further dimension adds one; callers pass dims of at
// least 1.
size_t descriptorSize(UINT dims) { return sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND); }

bool madeHere(const SAFEARRAY* array) { return (array->fFeatures & FADF_RUNTIMEMADE) != 0; }

// Meaningful only with FADF_RUNTIMEMADE: the descriptor sits kPrefix bytes into the block that
// SafeArrayCreate allocated.
char* blockOf(const SAFEARRAY* array) { return const_cast<char*>(reinterpret_cast<const char*>(array)) - kPrefix; }

Prefix& prefixOf(const SAFEARRAY* array) { return *reinterpret_cast<Prefix*>(blockOf(array)); }

// The type of plain elements told by their size alone, for copying the
// bytes of an array that does not say its type.
VARTYPE plainTypeOfSize(uint32_t size) {
    // The sizes match the plain types of safeArrayElementsOf; a 4-byte R4 array comes back as
    // VT_I4, which copies the same bytes.
    switch (size) {
    case 1: return VT_UI1;
    case 2: return VT_I2;
    case 4: return VT_I4;
    case 8: return VT_R8;
    default: return VT_EMPTY;
    }
}

// The element type an array declares: stored when it has one, else told by
// the kind of element its features name; VT_EMPTY when it cannot be told.
VARTYPE declaredType(const SAFEARRAY* array) {
    // The stored type is read only when both flags are set, since a caller-filled descriptor may
    // set FADF_HAVEVARTYPE but has no prefix.
    if ((array->fFeatures & FADF_HAVEVARTYPE) && madeHere(array)) return VARTYPE(prefixOf(array).elementType);
    if (array->fFeatures & FADF_BSTR) return VT_BSTR;
    if (array->fFeatures & FADF_DISPATCH) return VT_DISPATCH;
    if (array->fFeatures & FADF_UNKNOWN) return VT_UNKNOWN;
    if (array->fFeatures & FADF_VARIANT) return VT_VARIANT;
    return VT_EMPTY;
}

// The last index of a dimension, when it fits in a Long.
std::optional<int32_t> upperBound(const SAFEARRAYBOUND& b) {
    // Summed in 64 bits: lower bound 2147483647 with 2 elements gives 2147483648 and is refused,
    // and lower bound -2147483648 with 0 elements gives one below the minimum.
    const int64_t upper = int64_t(b.lLbound) + int64_t(b.cElements) - 1;
    if (upper > std::numeric_limits<int32_t>::max() || upper < int64_t(std::numeric_limits<int32_t>::min()))
        return std::nullopt;
    return int32_t(upper);
}

MemoryBudget* budgetOf(const SAFEARRAY* array) {
    MemoryBudget* budget = nullptr;
    std::memcpy(&budget, prefixOf(array).budget, sizeof budget);
    return budget;
}

uint64_t memoryOf(UINT dims, size_t count, uint32_t size) {
    // An empty array is charged one element, because its data block is allocated with one; for 10
    // four-byte elements in one dimension the charge is 16 + sizeof(SAFEARRAY) + 40.
    return kPrefix + descriptorSize(dims) + uint64_t(count ? count : 1) * size;
}

SAFEARRAYBOUND* boundsOf(const SAFEARRAY* array) { return const_cast<SAFEARRAYBOUND*>(&array->rgsabound[0]); }

HRESULT copyElement(const SAFEARRAY* array, const void* from, void* to) {
    // The kind of copy follows fFeatures, not the declared type; plain elements copy cbElements
    // bytes.
    if (array->fFeatures & FADF_BSTR) {
        BSTR text = *static_cast<const BSTR*>(from);
        BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
        // A null string copies as null; only a failed allocation is an error.
        if (text && !copy) return E_OUTOFMEMORY;
        *static_cast<BSTR*>(to) = copy;
    } else if (array->fFeatures & (FADF_DISPATCH | FADF_UNKNOWN)) {
        IUnknown* object = *static_cast<IUnknown* const*>(from);
        if (object) object->AddRef();
        *static_cast<IUnknown**>(to) = object;
    } else if (array->fFeatures & FADF_VARIANT) {
        // The destination is raw memory, so it is made empty before VariantCopy writes into it.
        VariantInit(static_cast<VARIANT*>(to));
        return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
    } else {
        std::memcpy(to, from, array->cbElements);
    }
    return S_OK;
}

void releaseElement(const SAFEARRAY* array, void* element) {
    if (array->fFeatures & FADF_BSTR) {
        SysFreeString(*static_cast<BSTR*>(element));
    } else if (array->fFeatures & (FADF_DISPATCH | FADF_UNKNOWN)) {
        if (auto* object = *static_cast<IUnknown**>(element)) object->Release();
    } else if (array->fFeatures & FADF_VARIANT) {
        VariantClear(static_cast<VARIANT*>(element));
    }
}

bool holdsReferences(const SAFEARRAY* array) {
    return (array->fFeatures & (FADF_BSTR | FADF_DISPATCH | FADF_UNKNOWN | FADF_VARIANT)) != 0;
}

// Plain numbers own nothing: their block goes in one step with the array.
void releaseElements(SAFEARRAY* array) {
    if (!holdsReferences(array)) return;
    const size_t count = safeArrayElementCount(array);
    for (size_t i = 0; i < count; ++i) {
        void* element = safeArrayElement(array, i);
        releaseElement(array, element);
        // Each released slot is left as a null string, a null object or an empty variant.
        std::memset(element, 0, array->cbElements);
    }
}

} // namespace

SafeArrayElements safeArrayElementsOf(VARTYPE vt) {
    switch (vt) {
    case VT_UI1: return {1, 0};
    case VT_I2:
    case VT_BOOL: return {2, 0};
    case VT_I4:
    case VT_R4:
    case VT_ERROR: return {4, 0};
    case VT_R8:
    case VT_DATE: return {8, 0};
    case VT_BSTR: return {sizeof(BSTR), FADF_BSTR};
    case VT_DISPATCH: return {sizeof(IDispatch*), FADF_DISPATCH};
    case VT_UNKNOWN: return {sizeof(IUnknown*), FADF_UNKNOWN};
    case VT_VARIANT: return {sizeof(VARIANT), FADF_VARIANT};
    default: return {};
    }
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds) {
    const auto [size, feature] = safeArrayElementsOf(vt);
    if (size == 0 || dims == 0 || dims > 64 || !bounds) return nullptr;
    size_t count = 1;
    for (UINT d = 0; d < dims; ++d) {
        if (!upperBound(bounds[d])) return nullptr;
        // Guards the running product against size_t overflow; a dimension of 0 skips the division
        // and makes the count 0.
        if (bounds[d].cElements != 0 && count > std::numeric_limits<size_t>::max() / bounds[d].cElements)
            return nullptr;
        count *= bounds[d].cElements;
    }
    // Data is limited to 2^31 bytes: with 8-byte elements, that allows at most 268435456 of them.
    if (count > (size_t(1) << 31) / size) return nullptr;
    MemoryBudget* budget = nullptr;
    // The budget is charged before either allocation and refunded on each failure below, so a
    // failed creation leaves it as it was.
    if (!chargeCurrentBudget(memoryOf(dims, count, size), budget)) return nullptr;
    char* block = static_cast<char*>(std::calloc(1, kPrefix + descriptorSize(dims)));
    if (!block) {
        refundBudget(budget, memoryOf(dims, count, size));
        return nullptr;
    }
    auto* array = reinterpret_cast<SAFEARRAY*>(block + kPrefix);
    std::memcpy(prefixOf(array).budget, &budget, sizeof budget);
    array->cDims = static_cast<uint16_t>(dims);
    // The features follow only from the element type; FADF_RUNTIMEMADE is what later allows the
    // prefix to be read and the array to be freed.
    array->fFeatures = static_cast<uint16_t>(FADF_RUNTIMEMADE | FADF_HAVEVARTYPE | feature);
    array->cbElements = size;
    prefixOf(array).elementType = vt;
    std::memcpy(boundsOf(array), bounds, dims * sizeof(SAFEARRAYBOUND));
    // At least one element is allocated, so pvData is set even when the count is 0.
    array->pvData = std::calloc(count ? count : 1, size);
    if (!array->pvData) {
        refundBudget(budget, memoryOf(dims, count, size));
        std::free(block);
        return nullptr;
    }
    return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lowerBound, uint32_t count) {
    const SAFEARRAYBOUND bound{count, lowerBound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (!array) return S_OK;
    // A locked array is kept; destroyWhenUnlocked defers its destruction to the last unlock.
    if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    if (!madeHere(array)) return S_OK; // its memory belongs to whoever filled it in
    releaseElements(array);
    // The charge is recomputed from the descriptor, and the array's reference to the budget is
    // dropped with it.
    refundBudget(budgetOf(array), memoryOf(array->cDims, safeArrayElementCount(array), array->cbElements));
    std::free(array->pvData);
    std::free(blockOf(array));
    return S_OK;
}

HRESULT destroyWhenUnlocked(SAFEARRAY* array) {
    if (!array || array->cLocks == 0) return SafeArrayDestroy(array);
    // Arrays not made here have no prefix to mark, so their last unlock destroys nothing.
    if (madeHere(array)) prefixOf(array).destroyWhenUnlocked = 1;
    return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy) {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    if (!array) return S_OK;
    VARTYPE vt = declaredType(array);
    // An array that names no type falls back to its element size; 8 bytes, for example, becomes
    // VT_R8.
    if (vt == VT_EMPTY) vt = plainTypeOfSize(array->cbElements);
    if (vt == VT_EMPTY || array->cDims == 0) return E_INVALIDARG;
    SAFEARRAY* out = SafeArrayCreate(vt, array->cDims, boundsOf(array));
    if (!out) return E_OUTOFMEMORY;
    // A caller-filled descriptor can name a type whose element size differs from its cbElements,
    // such as FADF_BSTR with 4-byte elements; element-by-element copying needs both sizes to be
    // equal.
    if (out->cbElements != array->cbElements) {
        SafeArrayDestroy(out);
        return E_INVALIDARG;
    }
    const size_t count = safeArrayElementCount(array);
    for (size_t i = 0; i < count; ++i) {
        const HRESULT hr =
            copyElement(array, safeArrayElement(const_cast<SAFEARRAY*>(array), i), safeArrayElement(out, i));
        if (failed(hr)) {
            // Slots not yet copied are still zero from calloc, so destroying out releases only the
            // elements copied so far.
            SafeArrayDestroy(out);
            return hr;
        }
    }
    *copy = out;
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
    if (!array) return E_INVALIDARG;
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
    if (!array || array->cLocks == 0) return E_UNEXPECTED;
    --array->cLocks;
    // This is where destruction marked by destroyWhenUnlocked happens, once the lock count is back
    // at 0.
    if (array->cLocks == 0 && madeHere(array) && prefixOf(array).destroyWhenUnlocked) SafeArrayDestroy(array);
    return S_OK;
}

HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt) {
    if (!array || !vt) return E_INVALIDARG;
    *vt = declaredType(array);
    return *vt == VT_EMPTY ? E_INVALIDARG : S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array) { return array ? array->cDims : 0; }
UINT SafeArrayGetElemsize(const SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, int32_t* bound) {
    if (!array || !bound) return E_INVALIDARG;
    if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
    *bound = boundsOf(array)[dim - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, int32_t* bound) {
    if (!array || !bound) return E_INVALIDARG;
    if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
    const auto upper = upperBound(boundsOf(array)[dim - 1]);
    if (!upper) return DISP_E_OVERFLOW;
    *bound = *upper;
    return S_OK;
}

size_t safeArrayElementCount(const SAFEARRAY* array) {
    if (!array || array->cDims == 0) return 0;
    size_t count = 1;
    for (UINT d = 0; d < array->cDims; ++d) count *= boundsOf(array)[d].cElements;
    return count;
}

void* safeArrayElement(SAFEARRAY* array, size_t flatIndex) {
    if (!array || flatIndex >= safeArrayElementCount(array)) return nullptr;
    return static_cast<char*>(array->pvData) + flatIndex * array->cbElements;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const int32_t* indices, void** element) {
    if (!array || !indices || !element) return E_INVALIDARG;
    *element = nullptr;
    // Dimension 1 varies fastest, as in the classic column-major layout.
    size_t flat = 0;
    // With bounds of 3 and 4 elements starting at 0, indices (2, 1) give 2 + 1 * 3 = 5.
    size_t stride = 1;
    for (UINT d = 0; d < array->cDims; ++d) {
        const SAFEARRAYBOUND& b = boundsOf(array)[d];
        // Offsets are computed in 64 bits, so negative lower bounds and indices compare without
        // wrapping.
        const int64_t offset = int64_t(indices[d]) - int64_t(b.lLbound);
        if (offset < 0 || offset >= int64_t(b.cElements)) return DISP_E_BADINDEX;
        flat += size_t(offset) * stride;
        stride *= b.cElements;
    }
    *element = safeArrayElement(array, flat);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const int32_t* indices, void* value) {
    if (!value) return E_INVALIDARG;
    void* element = nullptr;
    const HRESULT hr = SafeArrayPtrOfIndex(array, indices, &element);
    if (failed(hr)) return hr;
    // The value receives a new copy; whatever it held before is overwritten, not released.
    return copyElement(array, element, value);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const int32_t* indices, const void* value) {
    if (!value) return E_INVALIDARG;
    void* element = nullptr;
    HRESULT hr = SafeArrayPtrOfIndex(array, indices, &element);
    if (failed(hr)) return hr;
    // Copy first, so that putting an element onto itself keeps it alive.
    alignas(VARIANT) unsigned char copy[sizeof(VARIANT)];
    // The buffer is sized and aligned for a VARIANT, the largest element that safeArrayElementsOf
    // gives.
    hr = copyElement(array, value, copy);
    if (failed(hr)) return hr;
    // The old element is released only after the copy has succeeded, so a failed copy leaves it in
    // place.
    releaseElement(array, element);
    std::memcpy(element, copy, array->cbElements);
    return S_OK;
}

} // namespace com
