/*
 * Converts between run-time error numbers and result codes through one table, falling back to the
 * control facility for numbers the table lacks. throwIfFailed joins the two directions, turning a
 * failed code into the error it is raised as.
 */
#include "platform/com/HResult.h"

#include "platform/lang/RuntimeError.h"

namespace com {

namespace {

struct ErrorPair {
    int number;
    HRESULT hr;
};

// The first entry for a number wins when mapping numbers to codes; every
// entry maps its code back to its number.
constexpr ErrorPair kErrorPairs[] = {
    {platform::ErrInvalidCall, E_INVALIDARG},
    {platform::ErrOverflow, DISP_E_OVERFLOW},
    {platform::ErrOutOfMemory, E_OUTOFMEMORY},
    {platform::ErrSubscriptOutOfRange, DISP_E_BADINDEX},
    {platform::ErrDivisionByZero, DISP_E_DIVBYZERO},
    {platform::ErrTypeMismatch, DISP_E_TYPEMISMATCH},
    {platform::ErrTypeMismatch, DISP_E_BADVARTYPE},
    {platform::ErrCannotCreateObject, CLASS_E_CLASSNOTAVAILABLE},
    {platform::ErrCannotCreateObject, REGDB_E_CLASSNOTREG},
    {platform::ErrCannotCreateObject, CO_E_CLASSSTRING},
    {platform::ErrCannotCreateObject, CO_E_DLLNOTFOUND},
    {platform::ErrNoAutomation, E_NOINTERFACE},
    {platform::ErrMemberNotSupported, DISP_E_MEMBERNOTFOUND},
    {platform::ErrMemberNotSupported, DISP_E_UNKNOWNNAME},
    {platform::ErrArgumentNotOptional, DISP_E_PARAMNOTOPTIONAL},
    {platform::ErrWrongArgumentCount, DISP_E_BADPARAMCOUNT},
    {platform::ErrObjectNotSet, E_POINTER},
};

} // namespace

HRESULT hresultFromErrorNumber(int number) {
    for (const auto& pair : kErrorPairs) {
        if (pair.number == number) return pair.hr;
    }
    // Only the low 16 bits of the number survive: error 1000 becomes 0x800A03E8, and
    // errorNumberFromHresult reads 1000 back.
    return hresult(kControlFacilityBits | (static_cast<uint32_t>(number) & 0xFFFFu));
}

int errorNumberFromHresult(HRESULT hr) {
    for (const auto& pair : kErrorPairs) {
        if (pair.hr == hr) return pair.number;
    }
    const auto bits = static_cast<uint32_t>(hr);
    if ((bits & 0xFFFF0000u) == kControlFacilityBits) return static_cast<int>(bits & 0xFFFFu);
    // A code found neither in the table nor in the control facility, such as E_FAIL, becomes the
    // generic automation error, so its exact value is lost.
    return platform::ErrAutomation;
}

void throwIfFailed(HRESULT hr) {
    if (failed(hr)) platform::raiseError(errorNumberFromHresult(hr));
}

} // namespace com
