#pragma once
#include "ravelle/RavelleInterfaces.h"
#include "ravelle/clsLongCollection.h"

#include "platform/com/DispatchObject.h"

#include <vector>

// The two public collections of the library, and the object list that the
// page collection's queries answer with.
namespace ravelle {

class LongCollectionComponent final : public com::DispatchObject<LongCollectionComponent, _clsLongCollection> {
public:
    void Clear() override { list_.Clear(); }
    void Add(int32_t nr) override { list_.Add(nr); }
    int32_t Count() override { return list_.Count(); }
    int32_t Item(int32_t index) override { return list_.Item(index); }
    void Remove(int32_t index) override { list_.Remove(index); }

private:
    clsLongCollection list_;
};

// A one-based list of counted object references, filled once by its maker.
class ObjectCollection final : public com::DispatchObject<ObjectCollection, IObjectCollection> {
public:
    explicit ObjectCollection(std::vector<com::ComPtr<com::IDispatch>> objects) : objects_(std::move(objects)) {}

    int32_t Count() override { return static_cast<int32_t>(objects_.size()); }
    com::ComPtr<com::IDispatch> Item(int32_t index) override;
    com::ComPtr<com::IUnknown> _NewEnum() override;

private:
    std::vector<com::ComPtr<com::IDispatch>> objects_;
};

// Pairs of a page number and an object, items 1 to Count. Removing moves the
// last pair into the hole; references leave the collection at once when a
// pair is removed or the list cleared.
class PageCollectionComponent final : public com::DispatchObject<PageCollectionComponent, _clsPageCollection> {
public:
    void Add(int32_t pageNr, com::IDispatch* item) override;
    void Clear() override { items_.clear(); }
    int32_t Count() override { return static_cast<int32_t>(items_.size()); }
    int32_t ItemPageNr(int32_t index) override { return at(index).pageNr; }
    com::ComPtr<com::IDispatch> ItemObj(int32_t index) override { return at(index).item; }
    void RemoveItem(com::IDispatch* obj) override;
    com::ComPtr<IObjectCollection> GetObjectsAtPage(int32_t pageNr) override;
    com::ComPtr<IObjectCollection> AllObjects() override;

private:
    struct PageItem {
        int32_t pageNr;
        com::ComPtr<com::IDispatch> item;
    };
    PageItem& at(int32_t index);
    template <typename Keep>
    com::ComPtr<IObjectCollection> objectsWhere(Keep keep) const;

    std::vector<PageItem> items_;
};

} // namespace ravelle
