#pragma once
#include "platform/com/Unknown.h"

#include <cstddef>
#include <cstdint>

// Arrays carried in variants, with the classic descriptor layout. The
// runtime owns the feature flags and the element size: both follow from the
// element type given at creation.
namespace com {

using VARTYPE = uint16_t;

struct SAFEARRAYBOUND {
    uint32_t cElements;
    int32_t lLbound;
};

struct SAFEARRAY {
    uint16_t cDims;
    uint16_t fFeatures;
    uint32_t cbElements;
    uint32_t cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1]; // cDims entries, dimension 1 first
};

inline constexpr uint16_t FADF_HAVEVARTYPE = 0x0080;
inline constexpr uint16_t FADF_BSTR = 0x0100;
inline constexpr uint16_t FADF_UNKNOWN = 0x0200;
inline constexpr uint16_t FADF_DISPATCH = 0x0400;
inline constexpr uint16_t FADF_VARIANT = 0x0800;
// Set on every array this runtime makes (a bit the classic flags reserve):
// only such an array has the type prefix before its descriptor and is freed
// by the runtime. A descriptor a caller fills in stays the caller's memory.
inline constexpr uint16_t FADF_RUNTIMEMADE = 0x2000;
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = hresult(0x8002000D);

// What the elements of an array of one element type are: the bytes of
// each, and the feature flag that names what they hold when it is a
// reference (a string, an object, a variant), 0 for plain values. The
// element types are I2, I4, R4, R8, DATE, BSTR, DISPATCH, ERROR, BOOL,
// VARIANT, UNKNOWN and UI1; any other type gives size 0, and no array is
// made of it.
struct SafeArrayElements {
    uint32_t size = 0;
    uint16_t feature = 0;
};
SafeArrayElements safeArrayElementsOf(VARTYPE vt);

// Arrays of the element types above. Data is zero-filled. Null on an unsupported type, zero
// dimensions, a size that does not fit in memory or a dimension whose last
// index would not fit in a Long.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lowerBound, uint32_t count);
// Releases every element by its type and frees the array; refused while
// locked. An array the runtime did not make is left as it is.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
// Destroys the array now, or, while it is locked, at its last unlock: what
// a variant that owns a locked array does when it is cleared.
HRESULT destroyWhenUnlocked(SAFEARRAY* array);
// Deep copy: strings duplicated, objects referenced, variants copied. An
// array that does not declare its element type is copied byte for byte by
// its element size; E_INVALIDARG when neither tells a type.
HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy);
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);

// The element type stored with an array the runtime made, else the one its
// features name (strings, objects, variants); E_INVALIDARG when neither.
HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt);
UINT SafeArrayGetDim(const SAFEARRAY* array);
UINT SafeArrayGetElemsize(const SAFEARRAY* array);
// dim counts from 1; DISP_E_BADINDEX outside 1..cDims. DISP_E_OVERFLOW for
// an upper bound that does not fit in a Long (a descriptor filled in by a
// caller: the runtime makes no such array).
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, int32_t* bound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, int32_t* bound);

// The address of an element by one index per dimension (dimension 1 first);
// DISP_E_BADINDEX when an index is outside its bounds.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const int32_t* indices, void** element);
// Copies an element out (a string duplicated, an object referenced) or in
// (the old element released first).
HRESULT SafeArrayGetElement(SAFEARRAY* array, const int32_t* indices, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const int32_t* indices, const void* value);

// Element count over all dimensions, and the element at a flat 0-based index
// (null when out of range).
size_t safeArrayElementCount(const SAFEARRAY* array);
void* safeArrayElement(SAFEARRAY* array, size_t flatIndex);

} // namespace com
