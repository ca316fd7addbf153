/*
 * Implements IEnumVARIANT over an immutable shared vector of variants, and drives any collection's
 * enumerator to gather its items. Each enumerator keeps only its own position into the shared
 * vector. Clone shares the vector and copies the position, so the two walks then move
 * independently. itemsOf asks the collection for its enumerator through DISPID_NEWENUM and calls
 * Next one item at a time until none is fetched.
 */
#include "platform/com/VariantEnumerator.h"

#include "platform/com/CallByName.h"
#include "platform/com/ComObject.h"
#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <memory>

namespace com {

namespace {

class VariantEnumerator final : public ComObject<IEnumVARIANT> {
public:
    VariantEnumerator(std::shared_ptr<const std::vector<Variant>> items, size_t position)
        : items_(std::move(items)), position_(position) {}

    HRESULT Next(ULONG count, VARIANT* out, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (count == 0) return S_OK;
        // A count of 0 succeeds before the pointer checks; more than one item needs fetched, so
        // that the caller can learn how many arrived.
        if (!out || (count > 1 && !fetched)) return E_POINTER;
        // position_ never passes the end, because Next and Skip advance by at most what is
        // available. For example, 5 items at position 3 with count 4 gives 2 items, S_FALSE and
        // position 5.
        const size_t available = items_->size() - position_;
        const ULONG given = static_cast<ULONG>(std::min<size_t>(count, available));
        for (ULONG i = 0; i < given; ++i) {
            VariantInit(&out[i]);
            const HRESULT hr = VariantCopy(&out[i], &(*items_)[position_ + i]);
            // On a failed copy, the items already copied are cleared and the position stays where
            // it was.
            if (failed(hr)) {
                for (ULONG j = 0; j < i; ++j) VariantClear(&out[j]);
                return hr;
            }
        }
        position_ += given;
        if (fetched) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }

    HRESULT Skip(ULONG count) override {
        const size_t available = items_->size() - position_;
        position_ += std::min<size_t>(count, available);
        // Skip moves at most to the end and reports S_FALSE when fewer than count items remained.
        return count <= available ? S_OK : S_FALSE;
    }

    HRESULT Reset() override {
        position_ = 0;
        return S_OK;
    }

    HRESULT Clone(IEnumVARIANT** copy) override {
        if (!copy) return E_POINTER;
        *copy = nullptr;
        try {
            *copy = new VariantEnumerator(items_, position_);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    std::shared_ptr<const std::vector<Variant>> items_;
    size_t position_;
};

} // namespace

ComPtr<IUnknown> makeVariantEnumerator(std::vector<Variant> items) {
    auto shared = std::make_shared<const std::vector<Variant>>(std::move(items));
    auto enumerator = makeObject<VariantEnumerator>(std::move(shared), size_t{0});
    return ComPtr<IUnknown>(enumerator->unknown());
}

std::vector<Variant> itemsOf(IDispatch* collection) {
    const Variant made = invoke(collection, DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {});
    // A result that is not an object gives a null enumerator and so the member-not-supported
    // error.
    const auto enumerator = queryInterface<IEnumVARIANT>(made.isObject() ? made.punkVal : nullptr);
    if (!enumerator) platform::raiseError(platform::ErrMemberNotSupported);
    std::vector<Variant> items;
    for (;;) {
        Variant item;
        ULONG fetched = 0;
        // out() empties item before Next fills it; fetched 0 marks the end of the walk.
        const HRESULT hr = enumerator->Next(1, item.out(), &fetched);
        throwIfFailed(hr);
        if (fetched == 0) break;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace com
