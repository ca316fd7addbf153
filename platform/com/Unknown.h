#pragma once
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <cstdint>

// The two base interfaces of every component object. The order of the
// virtual functions is the binary contract: objects written by hand (script
// objects, event sinks) implement them directly.
namespace com {

using ULONG = uint32_t;
using UINT = uint32_t;
using WORD = uint16_t;
using LCID = uint32_t;
using DISPID = int32_t;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;

struct VARIANT;
using VARIANTARG = VARIANT;
struct ITypeInfo; // type information is never handed out here

// Rich error information of a failed Invoke. Filled by native classes when
// the caller passes one, so a run-time error keeps its description.
struct EXCEPINFO {
    uint16_t wCode;
    uint16_t wReserved;
    OLECHAR* bstrSource;
    OLECHAR* bstrDescription;
    OLECHAR* bstrHelpFile;
    uint32_t dwHelpContext;
    void* pvReserved;
    void* pfnDeferredFillIn;
    SCODE scode;
};

// Arguments of Invoke: rgvarg holds the last argument first.
struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 8;

inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_NEWENUM = -4;
inline constexpr DISPID DISPID_CONSTRUCTOR = -6;
inline constexpr DISPID DISPID_DESTRUCTOR = -7;
inline constexpr DISPID DISPID_REFRESH = -550;
inline constexpr DISPID DISPID_NAME = -800;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;

class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default; // objects die through Release
};

class IDispatch : public IUnknown {
public:
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* dispids) = 0;
    virtual HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* excepInfo, UINT* argErr) = 0;

protected:
    ~IDispatch() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
    virtual HRESULT LockServer(int32_t lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Maps an interface type to its identifier, for ComPtr and queryInterface.
template <typename T>
struct InterfaceId;
template <>
struct InterfaceId<IUnknown> {
    static constexpr const IID& value = IID_IUnknown;
};
template <>
struct InterfaceId<IDispatch> {
    static constexpr const IID& value = IID_IDispatch;
};
template <>
struct InterfaceId<IClassFactory> {
    static constexpr const IID& value = IID_IClassFactory;
};

template <typename T>
constexpr const IID& iidOf() {
    return InterfaceId<T>::value;
}

} // namespace com

// Ties an interface type to its identifier: VELMORA_DECLARE_IID(IMyThing, IID_IMyThing)
// at global scope.
#define VELMORA_DECLARE_IID(Type, iid)                                                                                 \
    template <>                                                                                                        \
    struct com::InterfaceId<Type> {                                                                                    \
        static constexpr const com::IID& value = iid;                                                                  \
    };
