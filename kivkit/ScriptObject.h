#pragma once
#include "kivkit/ClassInfo.h"
#include "platform/com/Variant.h"

#include <cstdint>

// An automation object of a loaded script class. It implements IDispatch
// itself: its Invoke chooses a method of the class and runs its byte code.
// The object and its member area (a row of 16-byte variants) share one
// block of the library's block pool.
//
// Lifetime: made with one reference, then its creation method (DISPID -6)
// runs. When the last reference goes its termination method (-7) runs once;
// the object is freed only if no reference is left after that, with its
// members cleared. An object holds a reference to itself while its own
// method runs.
namespace kivkit {

inline constexpr com::DISPID kCreationDispid = -6;
inline constexpr com::DISPID kTerminationDispid = -7;
inline constexpr com::DISPID kCatchAllDispid = -12345;

class ScriptObject final : public com::IDispatch {
public:
    // Null when the block pool has no room (it has said so itself).
    static ScriptObject* create(ClassInfo* classInfo);

    com::HRESULT QueryInterface(com::REFIID riid, void** object) override;
    com::ULONG AddRef() override;
    com::ULONG Release() override;
    com::HRESULT GetTypeInfoCount(com::UINT* count) override;
    com::HRESULT GetTypeInfo(com::UINT index, com::LCID lcid, com::ITypeInfo** info) override;
    com::HRESULT GetIDsOfNames(com::REFIID riid, com::LPOLESTR* names, com::UINT count, com::LCID lcid,
                               com::DISPID* dispids) override;
    com::HRESULT Invoke(com::DISPID dispid, com::REFIID riid, com::LCID lcid, com::WORD flags, com::DISPPARAMS* params,
                        com::VARIANT* result, com::EXCEPINFO* excepInfo, com::UINT* argErr) override;

    ClassInfo& classInfo() const { return *classInfo_; }
    // The member at byte offset m (a multiple of 16 inside the member area).
    com::VARIANT* member(uint32_t m) {
        return reinterpret_cast<com::VARIANT*>(reinterpret_cast<char*>(this) + kHeaderSize + m);
    }
    com::ULONG referenceCount() const { return refs_; }

private:
    static constexpr uint32_t kHeaderSize = 32;

    explicit ScriptObject(ClassInfo* classInfo) : classInfo_(classInfo) {}
    ~ScriptObject() = default;
    const MethodRow* chooseMethod(com::DISPID dispid, com::WORD flags) const;
    void callSpecial(com::DISPID dispid);
    void destroy();

    ClassInfo* classInfo_;
    com::ULONG refs_ = 1;
    bool terminated_ = false;
};
static_assert(sizeof(ScriptObject) <= 32, "the member area starts after the header");

} // namespace kivkit
