#pragma once
#include "kivkit/ClassInfo.h"
#include "kivkit/IVM.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/MemoryBudget.h"

#include <cstdint>
#include <span>

// The script machine: loads class files, one class a file, and makes
// automation objects of the loaded classes. A class declared global gets one
// object when it is loaded, published as Global. Loaded classes stay for the
// rest of the process, each holding a reference to its machine.
namespace kivkit {

inline constexpr uint32_t kMaxClasses = 1'000;
// What the strings, arrays and objects of one machine's scripts may hold at
// once.
inline constexpr uint64_t kScriptMemoryBudget = 256u << 20;

class VM final : public com::DispatchObject<VM, IVM>, public IVMObjectFactory {
public:
    VM();
    ~VM() override;

    VELMORA_DUAL_OVERRIDES(IVM_MEMBERS)

    com::IDispatch* CreateObjectByName(std::string_view name, bool forceNew) override;

    // Loads a class from an image taken from the block pool; the image
    // becomes the class's or goes back to the pool.
    com::HRESULT loadClassDefinition(uint8_t* image, uint32_t size);
    void bindAllEventHandlers();
    std::span<ClassInfo* const> classes() const { return {classes_, classCount_}; }
    // For tests that load many files into one process (the fuzz target):
    // lets go of Global and of every class, which must have no live object.
    void unloadClassesForTesting();
    // Charged with every string, array and object its scripts make.
    com::MemoryBudget& memory() const { return *memory_; }

private:
    ClassInfo* makeClassInfo(uint8_t* image, uint32_t size, const ClassFileContents& contents);
    void bindEventHandler(ClassInfo& cls, const EventBindingRow& binding);
    uint32_t findNamedValue(std::string_view className, std::string_view name) const;

    ClassInfo** classes_ = nullptr;
    uint32_t classCount_ = 0;
    com::IDispatch* global_ = nullptr;
    com::MemoryBudget* memory_ = new com::MemoryBudget(kScriptMemoryBudget);
};

} // namespace kivkit
