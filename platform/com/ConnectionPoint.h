/*
 * Declares the event-connection interfaces as abstract classes over IUnknown, then registers each
 * with its interface ID through VELMORA_DECLARE_IID, so ComPtr::as and queryInterface can ask an
 * object for them. Destructors are protected: the objects are ended through Release, never deleted
 * through these pointers.
 */
#pragma once
#include "platform/com/Unknown.h"

// The event interfaces: a source object answers IConnectionPointContainer,
// hands out one IConnectionPoint per event interface, and names its default
// event interface through IProvideClassInfo2.
namespace com {

using DWORD = uint32_t;
struct IEnumConnectionPoints; // enumeration is not offered
struct IEnumConnections;

class IConnectionPointContainer;

class IConnectionPoint : public IUnknown {
public:
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // Advise hands back a cookie naming the new connection; that same cookie is what Unadvise
    // takes to end it.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;

protected:
    ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
public:
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

class IProvideClassInfo : public IUnknown {
public:
    virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;

protected:
    ~IProvideClassInfo() = default;
};

// The kind value passed to GetGUID to ask for the default source dispatch interface.
inline constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

class IProvideClassInfo2 : public IProvideClassInfo {
public:
    virtual HRESULT GetGUID(DWORD kind, GUID* guid) = 0;

protected:
    ~IProvideClassInfo2() = default;
};

} // namespace com

VELMORA_DECLARE_IID(com::IConnectionPoint, com::IID_IConnectionPoint)
VELMORA_DECLARE_IID(com::IConnectionPointContainer, com::IID_IConnectionPointContainer)
VELMORA_DECLARE_IID(com::IProvideClassInfo, com::IID_IProvideClassInfo)
VELMORA_DECLARE_IID(com::IProvideClassInfo2, com::IID_IProvideClassInfo2)
