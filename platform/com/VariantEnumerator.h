#pragma once
#include "platform/com/Variant.h"

#include <vector>

// Enumeration of collections, as For Each walks them: a collection answers
// DISPID_NEWENUM (-4) with an object that hands out its items as variants.
// Collections make that object with makeVariantEnumerator; C++ callers walk
// any collection with itemsOf.
namespace com {

inline constexpr IID IID_IEnumVARIANT = {0x00020404, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IEnumVARIANT : public IUnknown {
public:
    // Copies the next count items into items (each initialised first) and
    // answers how many it gave in fetched (which may be null only when count
    // is 1): S_OK when all of them, S_FALSE when the end came first.
    virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) = 0;
    // S_FALSE when the end came before count items.
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    // A second walk over the same items, at the same place.
    virtual HRESULT Clone(IEnumVARIANT** copy) = 0;

protected:
    ~IEnumVARIANT() = default;
};

// An enumerator over items, in their order. The collection hands over a
// snapshot: what the collection does afterwards does not disturb the walk.
ComPtr<IUnknown> makeVariantEnumerator(std::vector<Variant> items);

// Every item of a collection in enumeration order. Raises 438 when the
// object is no collection (it answers no DISPID_NEWENUM), 91 for no object.
std::vector<Variant> itemsOf(IDispatch* collection);

} // namespace com

VELMORA_DECLARE_IID(com::IEnumVARIANT, com::IID_IEnumVARIANT)
