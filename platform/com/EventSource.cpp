/*
 * Implements the connection points of an event source and the helpers that connect a sink to any
 * source. EventSource owns one Point per event interface, each with its own cookie-tagged list of
 * sinks, and both count references on the owner, so neither lives apart from it. fireArgs finds
 * the point for an interface and has it invoke its sinks, while advise and unadvise reach a point
 * through IConnectionPointContainer and raise the error of a failed code.
 */
#include "platform/com/EventSource.h"

#include "platform/com/ComPtr.h"
#include "platform/lang/RuntimeError.h"

#include <algorithm>

namespace com {

// A connection point lives inside its source and shares its lifetime: its
// references count on the owner.
class EventSource::Point final : public IConnectionPoint {
public:
    Point(EventSource& source, const IID& iid) : source_(source), iid_(iid) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
            *object = static_cast<IConnectionPoint*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Counting on the owner means that a caller holding only this point keeps the whole source
    // object, and so this Point, alive.
    ULONG AddRef() override { return source_.owner_->AddRef(); }
    ULONG Release() override { return source_.owner_->Release(); }

    HRESULT GetConnectionInterface(IID* iid) override {
        if (!iid) return E_POINTER;
        *iid = iid_;
        return S_OK;
    }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override {
        if (!container) return E_POINTER;
        *container = &source_;
        source_.AddRef();
        return S_OK;
    }
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
        if (!sink || !cookie) return E_POINTER;
        *cookie = 0;
        ComPtr<IDispatch> dispatch;
        // The sink must answer the point's event interface; the pointer that query returns is the
        // one kept and later invoked.
        if (failed(sink->QueryInterface(iid_, dispatch.putVoid())) || !dispatch) return CONNECT_E_CANNOTCONNECT;
        // Cookies start at 1 and go up by one; once the counter wraps to 0 no further sink can be
        // advised, so 0 is never handed out as a cookie.
        if (nextCookie_ == 0) return CONNECT_E_ADVISELIMIT;
        *cookie = nextCookie_++;
        sinks_.push_back({*cookie, std::move(dispatch)});
        return S_OK;
    }
    HRESULT Unadvise(DWORD cookie) override {
        auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
        if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
        ComPtr<IDispatch> keep = std::move(it->sink); // released after the list is consistent
        sinks_.erase(it);
        return S_OK;
    }
    HRESULT EnumConnections(IEnumConnections** connections) override {
        if (connections) *connections = nullptr;
        return E_NOTIMPL;
    }

    const IID& iid() const { return iid_; }
    size_t count() const { return sinks_.size(); }

    void fire(DISPID id, std::span<Variant> args) {
        const std::vector<Sink> snapshot = sinks_;
        std::vector<VARIANT> reversed(args.size());
        // DISPPARAMS wants the last argument first: for args (a, b, c), reversed holds c, b, a.
        for (size_t i = 0; i < args.size(); ++i) reversed[args.size() - 1 - i] = args[i];
        for (const Sink& s : snapshot) {
            // A sink that an earlier sink unadvised during this same event is missing from the
            // live list and is skipped.
            if (!isAdvised(s.cookie)) continue;
            DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
            Variant ignored;
            s.sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &ignored, nullptr, nullptr);
        }
    }

private:
    struct Sink {
        DWORD cookie;
        ComPtr<IDispatch> sink;
    };
    bool isAdvised(DWORD cookie) const {
        return std::any_of(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
    }

    EventSource& source_;
    IID iid_;
    std::vector<Sink> sinks_;
    DWORD nextCookie_ = 1;
};

// Points are created in the order given, so the first interface becomes the default that
// defaultInterface and GetGUID report.
EventSource::EventSource(IUnknown* owner, std::vector<IID> eventInterfaces) : owner_(owner) {
    for (const IID& iid : eventInterfaces) points_.push_back(std::make_unique<Point>(*this, iid));
}

EventSource::~EventSource() = default;

void* EventSource::queryInterface(REFIID riid) {
    if (riid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
    if (riid == IID_IProvideClassInfo2 || riid == IID_IProvideClassInfo) return static_cast<IProvideClassInfo2*>(this);
    return nullptr;
}

// With no event interfaces this is IID_NULL, which pointFor cannot match, so fire does nothing and
// sinkCount answers 0.
const IID& EventSource::defaultInterface() const { return points_.empty() ? IID_NULL : points_.front()->iid(); }

EventSource::Point* EventSource::pointFor(const IID& iid) const {
    for (const auto& p : points_) {
        if (p->iid() == iid) return p.get();
    }
    return nullptr;
}

void EventSource::fireArgs(const IID& eventInterface, DISPID id, std::span<Variant> args) {
    if (Point* p = pointFor(eventInterface)) {
        ComPtr<IUnknown> keepAlive(owner_); // a sink may drop the last outside reference
        p->fire(id, args);
    }
}

size_t EventSource::sinkCount(const IID& eventInterface) const {
    Point* p = pointFor(eventInterface);
    return p ? p->count() : 0;
}

HRESULT EventSource::QueryInterface(REFIID riid, void** object) { return owner_->QueryInterface(riid, object); }
ULONG EventSource::AddRef() { return owner_->AddRef(); }
ULONG EventSource::Release() { return owner_->Release(); }

HRESULT EventSource::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (points) *points = nullptr;
    return E_NOTIMPL;
}

HRESULT EventSource::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = pointFor(riid);
    if (!*point) return CONNECT_E_NOCONNECTION;
    (*point)->AddRef();
    return S_OK;
}

HRESULT EventSource::GetClassInfo(ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT EventSource::GetGUID(DWORD kind, GUID* guid) {
    if (!guid) return E_POINTER;
    // Only the default-source kind is answered; any other kind, or a source without event
    // interfaces, gives GUID_NULL and E_INVALIDARG.
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || points_.empty()) {
        *guid = GUID_NULL;
        return E_INVALIDARG;
    }
    *guid = defaultInterface();
    return S_OK;
}

namespace {
// A null source raises object-not-set, a source without IConnectionPointContainer raises
// no-automation, and a failed lookup raises the error that its code maps to.
ComPtr<IConnectionPoint> pointOf(IUnknown* source, const IID& eventInterface) {
    if (!source) platform::raiseError(platform::ErrObjectNotSet);
    auto container = queryInterface<IConnectionPointContainer>(source);
    if (!container) platform::raiseError(platform::ErrNoAutomation);
    ComPtr<IConnectionPoint> point;
    throwIfFailed(container->FindConnectionPoint(eventInterface, point.put()));
    return point;
}
} // namespace

DWORD advise(IUnknown* source, const IID& eventInterface, IUnknown* sink) {
    DWORD cookie = 0;
    throwIfFailed(pointOf(source, eventInterface)->Advise(sink, &cookie));
    return cookie;
}

void unadvise(IUnknown* source, const IID& eventInterface, DWORD cookie) {
    throwIfFailed(pointOf(source, eventInterface)->Unadvise(cookie));
}

} // namespace com
