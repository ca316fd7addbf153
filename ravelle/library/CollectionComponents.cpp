/*
 * Gives the object list its one-based indexing and snapshot enumeration, and the page collection
 * its storage and queries. Indexes outside 1 to Count raise the subscript-out-of-range error.
 * Queries copy the matching references into a fresh ObjectCollection, so later changes to the
 * pairs do not reach a list already handed out.
 */
#include "ravelle/library/CollectionComponents.h"

#include "platform/com/VariantEnumerator.h"
#include "platform/lang/RuntimeError.h"

#include <limits>

namespace ravelle {
namespace {

[[noreturn]] void raiseBadIndex() { platform::raiseError(platform::ErrSubscriptOutOfRange); }

// Example: with count 3, indexes 1 to 3 pass and 0, -1 and 4 fail. The index >= 1 test comes
// first, so a negative index never reaches the cast.
bool isItemIndex(int32_t index, size_t count) { return index >= 1 && static_cast<size_t>(index) <= count; }

} // namespace

com::ComPtr<com::IDispatch> ObjectCollection::Item(int32_t index) {
    if (!isItemIndex(index, objects_.size())) raiseBadIndex();
    return objects_[static_cast<size_t>(index) - 1];
}

// A snapshot of the objects: the enumerator walks the list as it was when
// the walk began.
com::ComPtr<com::IUnknown> ObjectCollection::_NewEnum() {
    std::vector<com::Variant> items(objects_.begin(), objects_.end());
    return com::makeVariantEnumerator(std::move(items));
}

void PageCollectionComponent::Add(int32_t pageNr, com::IDispatch* item) {
    // Count answers in int32_t, so adding stops before the size passes the largest int32_t.
    if (items_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        platform::raiseError(platform::ErrOverflow);
    items_.push_back({pageNr, com::ComPtr<com::IDispatch>(item)});
}

PageCollectionComponent::PageItem& PageCollectionComponent::at(int32_t index) {
    if (!isItemIndex(index, items_.size())) raiseBadIndex();
    return items_[static_cast<size_t>(index) - 1];
}

void PageCollectionComponent::RemoveItem(com::IDispatch* obj) {
    for (auto& pair : items_) {
        if (!com::sameObject(pair.item.get(), obj)) continue;
        // Removal reorders: removing B from A,B,C,D leaves A,D,C. Only the first matching pair
        // goes; an object not in the list changes nothing.
        pair = std::move(items_.back()); // the last pair fills the hole
        items_.pop_back();
        return;
    }
}

template <typename Keep>
com::ComPtr<IObjectCollection> PageCollectionComponent::objectsWhere(Keep keep) const {
    std::vector<com::ComPtr<com::IDispatch>> objects;
    for (const auto& pair : items_) {
        if (keep(pair)) objects.push_back(pair.item);
    }
    auto list = com::makeObject<ObjectCollection>(std::move(objects));
    return com::ComPtr<IObjectCollection>(list.get());
}

com::ComPtr<IObjectCollection> PageCollectionComponent::GetObjectsAtPage(int32_t pageNr) {
    return objectsWhere([pageNr](const PageItem& pair) { return pair.pageNr == pageNr; });
}

com::ComPtr<IObjectCollection> PageCollectionComponent::AllObjects() {
    return objectsWhere([](const PageItem&) { return true; });
}

} // namespace ravelle
