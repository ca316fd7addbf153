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
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = hresult(0x8002000D);

// Element types: I2, I4, R4, R8, DATE, BSTR, DISPATCH, ERROR, BOOL, VARIANT,
// UNKNOWN, UI1. Data is zero-filled. Null on an unsupported type, zero
// dimensions or a size that does not fit in memory.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lowerBound, uint32_t count);
// Releases every element by its type; refused while locked.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
// Deep copy: strings duplicated, objects referenced, variants copied.
HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy);
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);

HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt);
UINT SafeArrayGetDim(const SAFEARRAY* array);
UINT SafeArrayGetElemsize(const SAFEARRAY* array);
// dim counts from 1; DISP_E_BADINDEX outside 1..cDims.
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
