#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/Module.h"
#include "platform/com/Unknown.h"

#include <atomic>
#include <type_traits>
#include <utility>

// Reference counting and QueryInterface for objects implemented in C++.
// The object answers IUnknown (through its first interface), each listed
// interface, IDispatch when one of them derives from it, and whatever
// queryExtraInterface adds. It dies on its last Release and is counted in
// its module while alive.
namespace com {

struct NotCounted {}; // for objects a module keeps for its own lifetime

void forgetObjectHandle(const void* object); // see HandleTable

template <typename Primary, typename... Others>
class ComObject : public Primary, public Others... {
public:
    ComObject() { Module::objectCreated(); }
    explicit ComObject(NotCounted) : counted_(false) {}
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = findInterface(riid);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) {
            // Forgotten before any destructor runs, so that code run while
            // the object is torn down cannot find it by number and revive it.
            forgetObjectHandle(unknown());
            delete this;
        }
        return left;
    }

    IUnknown* unknown() { return static_cast<Primary*>(this); }
    ULONG referenceCount() const { return refs_.load(); }

protected:
    virtual ~ComObject() {
        forgetObjectHandle(unknown());
        if (counted_) Module::objectDestroyed();
    }
    // Further interfaces on the same identity (event containers, hidden
    // interfaces). Answer the pointer without adding a reference.
    virtual void* queryExtraInterface(REFIID) { return nullptr; }

private:
    void* findInterface(REFIID riid) {
        if (riid == IID_IUnknown) return unknown();
        void* found = match<Primary>(riid);
        ((found = found ? found : match<Others>(riid)), ...);
        return found ? found : queryExtraInterface(riid);
    }
    template <typename I>
    void* match(REFIID riid) {
        if (riid == iidOf<I>()) return static_cast<I*>(this);
        if constexpr (std::is_base_of_v<IDispatch, I>) {
            if (riid == IID_IDispatch) return static_cast<IDispatch*>(static_cast<I*>(this));
        }
        return nullptr;
    }

    std::atomic<ULONG> refs_{1};
    bool counted_ = true;
};

// Creates a C++ component object holding its first reference.
template <typename T, typename... Args>
ComPtr<T> makeObject(Args&&... args) {
    return ComPtr<T>::attach(new T(std::forward<Args>(args)...));
}

} // namespace com
