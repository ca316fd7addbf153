/*
 * Runs the tables DispatchTableBuilder assembles. Names match DISPIDs without regard to case, and
 * a DISPID with the call's flags picks one member. invoke checks the argument counts, hands the
 * Invocation to that member's callable and turns its exceptions into result codes. The detail
 * helpers convert arguments and follow the caller's references for the per-parameter Holders in
 * the header.
 */
#include "platform/com/DispatchTable.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"

#include <new>

namespace com {

// An index past the count reads as missing, so trailing arguments a caller leaves off fall to
// optional parameters; a skipped argument in the middle arrives as VT_ERROR with
// DISP_E_PARAMNOTFOUND.
bool Invocation::isMissing(size_t i) const {
    if (i >= count()) return true;
    const VARIANT* a = arg(i);
    return a->vt == VT_ERROR && a->scode == DISP_E_PARAMNOTFOUND;
}

void Invocation::setResult(Variant value) {
    if (!result_) return;
    VariantClear(result_);
    *result_ = value.detach();
}

DispatchTable::DispatchTable(std::vector<DispatchMember> members) : members_(std::move(members)) {
    // Wide names are made once here so getIDsOfNames compares without converting on each call.
    for (auto& m : members_) m.wideName = platform::utf8ToUtf16(m.name);
}

std::optional<DISPID> DispatchTable::idOfName(std::u16string_view name) const {
    for (const auto& m : members_) {
        if (equalsIgnoringCase(m.wideName, name)) return m.id;
    }
    return std::nullopt;
}

std::optional<DISPID> DispatchTable::idOfName(std::string_view name) const {
    for (const auto& m : members_) {
        if (equalsIgnoringCase(m.name, name)) return m.id;
    }
    return std::nullopt;
}

std::string DispatchTable::nameOf(DISPID id) const {
    for (const auto& m : members_) {
        if (m.id == id) return m.name;
    }
    return {};
}

// Both id and kind must match, since a property is stored as separate get and put entries under
// one id.
const DispatchMember* DispatchTable::find(DISPID id, uint8_t kind) const {
    for (const auto& m : members_) {
        if (m.id == id && m.kind == kind) return &m;
    }
    return nullptr;
}

HRESULT DispatchTable::getIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    // Every slot starts unknown, so for a member name followed by one parameter name, ids become
    // the member's id and DISPID_UNKNOWN.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (!names[0]) return DISP_E_UNKNOWNNAME;
    const auto id = idOfName(std::u16string_view(names[0]));
    if (!id) return DISP_E_UNKNOWNNAME;
    ids[0] = *id;
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME; // parameter names are not known
}

// A get and a method answer each other's calls, since callers by name often
// cannot tell which a member is; a put by reference falls back to a put.
const DispatchMember* DispatchTable::resolve(DISPID id, WORD flags) const {
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        const DispatchMember* putRef = find(id, KindPutRef);
        const DispatchMember* put = find(id, KindPut);
        if (flags & DISPATCH_PROPERTYPUTREF) return putRef ? putRef : put;
        return put ? put : putRef;
    }
    const DispatchMember* method = find(id, KindMethod);
    const DispatchMember* get = find(id, KindGet);
    // Callers often pass DISPATCH_METHOD | DISPATCH_PROPERTYGET together; the method is then tried
    // first.
    if (flags & DISPATCH_METHOD) return method ? method : get;
    if (flags & DISPATCH_PROPERTYGET) return get ? get : method;
    // Flags naming no call kind find no member, and invoke answers DISP_E_MEMBERNOTFOUND.
    return nullptr;
}

HRESULT reportInvokeError(HRESULT code, const std::string& description, EXCEPINFO* excepInfo) noexcept {
    if (!excepInfo) return code;
    *excepInfo = EXCEPINFO{};
    excepInfo->scode = code;
    try {
        const std::u16string wide = platform::utf8ToUtf16Lenient(description);
        excepInfo->bstrDescription = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    } catch (...) {
        excepInfo->bstrDescription = nullptr; // out of memory: the code alone still tells the failure
    }
    return DISP_E_EXCEPTION;
}

HRESULT DispatchTable::invoke(void* self, DISPID id, REFIID riid, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* excepInfo, UINT* argErr) const {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (!params) params = &none;
    if (params->cArgs > 0 && !params->rgvarg) return E_INVALIDARG;
    // Named arguments name some of the arguments: never more of them.
    if (params->cNamedArgs > params->cArgs || (params->cNamedArgs > 0 && !params->rgdispidNamedArgs))
        return E_INVALIDARG;
    const DispatchMember* member = resolve(id, flags);
    if (!member) return DISP_E_MEMBERNOTFOUND;
    const bool isPut = member->kind == KindPut || member->kind == KindPutRef;
    // The only named argument accepted is DISPID_PROPERTYPUT on a put, the value being assigned.
    for (UINT i = 0; i < params->cNamedArgs; ++i) {
        if (!(isPut && params->rgdispidNamedArgs[i] == DISPID_PROPERTYPUT)) return DISP_E_NONAMEDARGS;
    }
    // For a member taking (int32_t, std::optional<double>), minArgs is 1 and maxArgs 2, so zero or
    // three arguments fail here.
    if (params->cArgs < member->minArgs || params->cArgs > member->maxArgs) return DISP_E_BADPARAMCOUNT;
    // Cleared before the call so a member that sets no result leaves it empty and setResult clears
    // nothing live.
    if (result) VariantInit(result);
    Invocation call(params, result, flags);
    // Nothing a member throws may cross this boundary into a caller that
    // expects a result code.
    try {
        return member->invoke(self, call, argErr);
    } catch (const platform::RuntimeError& e) {
        return reportInvokeError(hresultFromErrorNumber(e.number()), e.description(), excepInfo);
    } catch (const ResultCodeError& e) {
        return e.code;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        return reportInvokeError(E_FAIL, e.what(), excepInfo);
    } catch (...) {
        return E_FAIL;
    }
}

namespace detail {

HRESULT convertArgument(const VARIANT* arg, VARTYPE vt, Variant& out) {
    // VT_VARIANT takes the value behind any references as a copy; other types are converted.
    if (vt == VT_VARIANT) return VariantCopyInd(&out, arg);
    return VariantChangeType(&out, arg, 0, vt);
}

// Variant references are followed this deep at most, so that a cycle of
// them fails instead of hanging.
constexpr int kMaxReferenceDepth = 16;

const VARIANT* callersVariant(const VARIANT* arg) {
    for (int depth = 0; arg && arg->vt == (VT_BYREF | VT_VARIANT); ++depth) {
        // Depths 0 through 16 each follow one reference, so 17 are followed; an 18th fails with
        // null, as does a null pvarVal.
        if (depth > kMaxReferenceDepth) return nullptr;
        arg = arg->pvarVal;
    }
    return arg;
}

void* callersStorage(const VARIANT* arg, VARTYPE vt) {
    if (arg && arg->vt == (VT_BYREF | VT_VARIANT)) {
        arg = callersVariant(arg);
        // A variant holding the value itself: its value field is the variable.
        if (arg && arg->vt == vt) return const_cast<int64_t*>(&arg->llVal);
    }
    // An exact reference such as VT_BYREF | VT_I4 for int32_t hands over the caller's variable
    // itself.
    if (!arg || arg->vt != (VT_BYREF | vt)) return nullptr;
    return arg->byref;
}

HRESULT callersArray(const VARIANT* arg, SAFEARRAY*& array) {
    array = nullptr;
    arg = callersVariant(arg);
    if (!arg) return E_INVALIDARG;
    if (!(arg->vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    // A by-value array is passed on as held, even when null; a by-reference one needs its pointer
    // to the array.
    if (!(arg->vt & VT_BYREF)) {
        array = arg->parray;
    } else {
        if (!arg->pparray) return E_INVALIDARG;
        array = *arg->pparray;
    }
    return S_OK;
}

} // namespace detail

} // namespace com
