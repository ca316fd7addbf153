/*
 * Builds an event sink that answers calls by DISPID only, since it reports no type information and
 * knows no names. create wraps a new sink in a ComPtr, on and onAny register callables, and Invoke
 * turns the caller's argument array into source order before calling them.
 */
#include "platform/com/EventSink.h"

namespace com {

ComPtr<EventSink> EventSink::create(const IID& eventInterface) {
    return ComPtr<EventSink>::attach(new EventSink(eventInterface));
}

EventSink& EventSink::on(DISPID id, Handler handler) {
    handlers_[id] = std::move(handler);
    return *this;
}

EventSink& EventSink::onAny(std::function<void(DISPID, std::span<VARIANT* const>)> handler) {
    any_ = std::move(handler);
    return *this;
}

void* EventSink::queryExtraInterface(REFIID riid) {
    return riid == eventInterface_ ? static_cast<IDispatch*>(this) : nullptr;
}

HRESULT EventSink::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT EventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) {
    if (result) VariantInit(result);
    std::vector<VARIANT*> args;
    if (params && params->rgvarg) {
        // DISPPARAMS holds the last argument first, so walking down from cArgs gives source order:
        // with cArgs 3, args receives rgvarg[2], rgvarg[1], then rgvarg[0].
        for (UINT i = params->cArgs; i > 0; --i) args.push_back(&params->rgvarg[i - 1]);
    }
    ComPtr<IDispatch> keepAlive(this); // a handler may unadvise this sink
    if (auto it = handlers_.find(id); it != handlers_.end()) it->second(args);
    if (any_) any_(id, args);
    return S_OK;
}

} // namespace com
