#pragma once
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

// An event sink made of C++ callables, for hosts and tests. It answers the
// event interface it was made for (and IDispatch), and calls the handler of
// each DISPID with the arguments in source order; a handler may write
// through by-reference arguments. Events without a handler are ignored.
namespace com {

class EventSink final : public ComObject<IDispatch> {
public:
    using Handler = std::function<void(std::span<VARIANT* const> args)>;

    static ComPtr<EventSink> create(const IID& eventInterface);
    EventSink& on(DISPID id, Handler handler);
    // Called for every event, after its own handler.
    EventSink& onAny(std::function<void(DISPID, std::span<VARIANT* const>)> handler);

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override;

protected:
    void* queryExtraInterface(REFIID riid) override;

private:
    explicit EventSink(const IID& eventInterface) : eventInterface_(eventInterface) {}

    IID eventInterface_;
    std::map<DISPID, Handler> handlers_;
    std::function<void(DISPID, std::span<VARIANT* const>)> any_;
};

} // namespace com
