#pragma once
#include "platform/com/Unknown.h"

#include <cstddef>
#include <utility>

namespace com {

// Holds one counted reference to an interface.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* p) : p_(p) { // takes a new reference of its own
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~ComPtr() { reset(); }

    // Adopts a reference the caller already owns.
    static ComPtr attach(T* owned) {
        ComPtr c;
        c.p_ = owned;
        return c;
    }
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    T** put() {
        reset();
        return &p_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // The object's interface U, or empty when it does not answer it.
    template <typename U>
    ComPtr<U> as() const {
        ComPtr<U> out;
        if (p_) p_->QueryInterface(iidOf<U>(), out.putVoid());
        return out;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

template <typename U, typename T>
ComPtr<U> queryInterface(T* object) {
    ComPtr<U> out;
    if (object) object->QueryInterface(iidOf<U>(), out.putVoid());
    return out;
}

// Object identity: two interface pointers belong to one object when their
// IUnknown pointers are equal.
inline bool sameObject(IUnknown* a, IUnknown* b) {
    if (!a || !b) return a == b;
    return queryInterface<IUnknown>(a).get() == queryInterface<IUnknown>(b).get();
}

} // namespace com
