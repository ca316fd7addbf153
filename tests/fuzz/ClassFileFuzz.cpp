// The script machine on any class file: loaded, and when it is accepted,
// each method of its class called with a few shapes of arguments, under an
// instruction budget so that endless loops end.
//
// Properties: no crash and no sanitizer report; a refused file leaves no
// class behind; a call ends with a result code (messages are recorded);
// once every object is gone, nothing is charged to the machine's memory
// budget any more.
#include "FuzzInput.h"

#include "common/BlockPool.h"
#include "kivkit/Interpreter.h"
#include "kivkit/ScriptObject.h"
#include "kivkit/VM.h"
#include "platform/com/Module.h"
#include "platform/lang/MessageService.h"

#include <vector>

namespace {

constexpr uint64_t kInstructionBudget = 20'000;
// Objects with larger member areas are not made: memory is not what is
// tested here, and objects that keep themselves alive stay for the run.
constexpr uint32_t kMaxFuzzedMemberArea = 64u << 10;
// Arrays are kept small for the same reason; a Dim of the largest arrays in
// a loop would spend the run zero-filling memory.
constexpr uint64_t kMaxFuzzedArrayData = 1u << 20;
// A small memory budget, so that scripts reach it within the instructions
// they may run.
constexpr uint64_t kFuzzedMemoryBudget = 16u << 20;

std::vector<com::Variant> argumentShape(int shape, com::IDispatch* machine) {
    switch (shape) {
    case 0: return {};
    case 1: return {com::Variant(1)};
    case 2: return {com::Variant("text"), com::Variant(2.5)};
    default: return {com::Variant(machine), com::Variant(-1), com::Variant(true)};
    }
}

void callEveryMethod(kivkit::VM& vm, kivkit::ClassInfo& cls) {
    com::ComPtr<com::IDispatch> object = com::ComPtr<com::IDispatch>::attach(vm.CreateObjectByName(cls.name, true));
    if (!object) return;
    for (const kivkit::MethodRow& method : cls.methodTable()) {
        for (int shape = 0; shape < 4; ++shape) {
            std::vector<com::Variant> args = argumentShape(shape, &vm);
            std::vector<com::VARIANT> reversed(args.rbegin(), args.rend());
            com::DISPPARAMS params{reversed.data(), nullptr, com::UINT(reversed.size()), 0};
            com::Variant result;
            object->Invoke(method.dispid, com::IID_NULL, 0, com::WORD(method.kinds & 3 ? method.kinds & 3 : 1), &params,
                           &result, nullptr, nullptr);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    platform::RecordingMessageService boxes;
    kivkit::limitInstructionsForTesting(kInstructionBudget);
    kivkit::limitArrayDataForTesting(kMaxFuzzedArrayData);
    auto vm = com::makeObject<kivkit::VM>();
    vm->memory().setLimit(kFuzzedMemoryBudget);
    const long objectsBefore = com::Module::objectCount();
    auto* image = static_cast<std::uint8_t*>(common::BlockPoolAlloc(std::uint32_t(size)));
    VELMORA_FUZZ_CHECK(image != nullptr);
    if (size) std::memcpy(image, data, size);
    const com::HRESULT hr = vm->loadClassDefinition(image, std::uint32_t(size));
    vm->bindAllEventHandlers();
    VELMORA_FUZZ_CHECK(com::succeeded(hr) == (vm->classes().size() == 1));
    for (kivkit::ClassInfo* cls : std::vector<kivkit::ClassInfo*>(vm->classes().begin(), vm->classes().end())) {
        if (cls->classowndatasize <= kMaxFuzzedMemberArea) callEveryMethod(*vm, *cls);
    }
    vm->put_Global(nullptr);
    // Classes go only when none of their objects is left; an object that
    // keeps itself stays, with its class, for the rest of the run.
    if (com::Module::objectCount() == objectsBefore) {
        VELMORA_FUZZ_CHECK(vm->memory().used() == 0);
        vm->unloadClassesForTesting();
    }
    kivkit::limitInstructionsForTesting(0);
    kivkit::limitArrayDataForTesting(0);
    return 0;
}
