#include "ravelle/library/CollectionComponents.h"

#include "platform/lang/RuntimeError.h"

#include <limits>

namespace ravelle {
namespace {

[[noreturn]] void raiseBadIndex() { platform::raiseError(platform::ErrSubscriptOutOfRange); }

bool isItemIndex(int32_t index, size_t count) { return index >= 1 && static_cast<size_t>(index) <= count; }

} // namespace

const com::DispatchTable& LongCollectionComponent::dispatchTable() {
    using C = LongCollectionComponent;
    static const auto table = com::DispatchTableBuilder<C>()
                                  .method(1, "Clear", [](C& c) { c.Clear(); })
                                  .method(2, "Add", [](C& c, const int32_t& nr) { c.Add(nr); })
                                  .method(3, "Count", [](C& c) { return c.Count(); })
                                  .method(4, "Item", [](C& c, const int32_t& index) { return c.Item(index); })
                                  .method(5, "Remove", [](C& c, const int32_t& index) { c.Remove(index); })
                                  .build();
    return table;
}

const com::DispatchTable& ObjectCollection::dispatchTable() {
    using C = ObjectCollection;
    static const auto table =
        com::DispatchTableBuilder<C>()
            .method(com::DISPID_VALUE, "Item", [](C& c, const int32_t& index) { return c.Item(index); })
            .method(1, "Count", [](C& c) { return c.Count(); })
            .build();
    return table;
}

com::ComPtr<com::IDispatch> ObjectCollection::Item(int32_t index) {
    if (!isItemIndex(index, objects_.size())) raiseBadIndex();
    return objects_[static_cast<size_t>(index) - 1];
}

const com::DispatchTable& PageCollectionComponent::dispatchTable() {
    using C = PageCollectionComponent;
    static const auto table =
        com::DispatchTableBuilder<C>()
            .method(1, "Add", [](C& c, const int32_t& pageNr, com::IDispatch* item) { c.Add(pageNr, item); })
            .method(2, "Clear", [](C& c) { c.Clear(); })
            .method(3, "Count", [](C& c) { return c.Count(); })
            .method(4, "ItemPageNr", [](C& c, const int32_t& index) { return c.ItemPageNr(index); })
            .method(5, "ItemObj", [](C& c, const int32_t& index) { return c.ItemObj(index); })
            .method(6, "RemoveItem", [](C& c, com::IDispatch* obj) { c.RemoveItem(obj); })
            .method(7, "GetObjectsAtPage",
                    [](C& c, const int32_t& pageNr) {
                        return com::ComPtr<com::IDispatch>(c.GetObjectsAtPage(pageNr).get());
                    })
            .method(8, "AllObjects", [](C& c) { return com::ComPtr<com::IDispatch>(c.AllObjects().get()); })
            .build();
    return table;
}

void PageCollectionComponent::Add(int32_t pageNr, com::IDispatch* item) {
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
