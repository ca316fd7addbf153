#pragma once
#include "platform/com/ComObject.h"
#include "platform/com/DispatchTable.h"

// Base of native classes that callers reach both through their C++
// interface and by name: IDispatch is answered from Derived's table,
// declared as
//     static const com::DispatchTable& dispatchTable();
namespace com {

template <typename Derived, typename Interface = IDispatch, typename... Others>
class DispatchObject : public ComObject<Interface, Others...> {
public:
    using ComObject<Interface, Others...>::ComObject;

    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return Derived::dispatchTable().getIDsOfNames(riid, names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                   UINT* argErr) override {
        return Derived::dispatchTable().invoke(static_cast<Derived*>(this), id, riid, flags, params, result, excepInfo,
                                               argErr);
    }
};

} // namespace com
