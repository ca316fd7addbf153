#pragma once
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Variant.h"

#include <memory>
#include <span>
#include <vector>

// The event side of a source object, kept as a member of it. It answers
// IConnectionPointContainer and IProvideClassInfo2 on the owner's identity
// (the owner's QueryInterface forwards to queryInterface) and holds one
// connection point per event interface, the first being the default source.
//
// fire() calls Invoke (method, DISPID, arguments) on every sink in the order
// they were advised, synchronously. It works on a snapshot of the sinks and
// holds a reference to each, so a sink may unadvise itself or others, advise
// new sinks (they hear the next event) or call back into the source; a sink
// unadvised during the event is not called afterwards. Results and failures
// of sinks are ignored.
namespace com {

class EventSource final : public IConnectionPointContainer, public IProvideClassInfo2 {
public:
    EventSource(IUnknown* owner, std::vector<IID> eventInterfaces);
    ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    // The container interfaces for owner's QueryInterface, without a new
    // reference; null for any other identifier.
    void* queryInterface(REFIID riid);

    template <typename... Args>
    void fire(DISPID id, Args&&... args) {
        Variant list[] = {Variant(std::forward<Args>(args))..., Variant()};
        fireArgs(defaultInterface(), id, std::span(list, sizeof...(Args)));
    }
    // Arguments in source order.
    void fireArgs(const IID& eventInterface, DISPID id, std::span<Variant> args);
    size_t sinkCount(const IID& eventInterface) const;
    size_t sinkCount() const { return sinkCount(defaultInterface()); }
    const IID& defaultInterface() const;

    // IUnknown goes to the owner.
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;
    HRESULT GetClassInfo(ITypeInfo** info) override;
    HRESULT GetGUID(DWORD kind, GUID* guid) override;

private:
    class Point;
    Point* pointFor(const IID& iid) const;

    IUnknown* owner_;
    std::vector<std::unique_ptr<Point>> points_;
};

// Connects a sink to a source's connection point for eventInterface;
// answers the cookie, or raises the error of the failure.
DWORD advise(IUnknown* source, const IID& eventInterface, IUnknown* sink);
void unadvise(IUnknown* source, const IID& eventInterface, DWORD cookie);

} // namespace com
