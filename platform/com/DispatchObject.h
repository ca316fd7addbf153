#pragma once
#include "platform/com/ComObject.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/DualInterface.h"

// Base of native classes that callers reach both through their C++
// interface and by name. IDispatch is answered from Derived::dispatchTable():
// by default the members of every listed interface among Interface and
// Others (DualInterface.h); a class with members of its own for callers by
// name declares
//     static const com::DispatchTable& dispatchTable();
// and builds it, starting with .members<IInterface>() when it has a list.
namespace com {

template <typename Derived, typename Interface = IDispatch, typename... Others>
class DispatchObject : public ComObject<Interface, Others...> {
public:
    using ComObject<Interface, Others...>::ComObject;

    static const DispatchTable& dispatchTable() {
        static const DispatchTable table = [] {
            DispatchTableBuilder<Derived> builder;
            addListedMembers<Interface>(builder);
            (addListedMembers<Others>(builder), ...);
            return builder.build();
        }();
        return table;
    }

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

private:
    template <typename I>
    static void addListedMembers(DispatchTableBuilder<Derived>& builder) {
        if constexpr (requires { I::dispatchMembers; }) builder.template members<I>();
    }
};

} // namespace com
