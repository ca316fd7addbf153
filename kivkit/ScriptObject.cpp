/*
 * Creates automation objects for a loaded script class and runs their methods. create puts each
 * object and its member area in one block of the pool, charges that block to the machine's memory
 * budget and runs the creation method. Invoke picks a method row from the class table and runs it
 * through an Interpreter, holding a reference for the length of the run. Release runs the
 * termination method once, and destroy clears the members and gives the block and the budget back.
 */
#include "kivkit/ScriptObject.h"

#include "common/BlockPool.h"
#include "kivkit/EventInterfaceTable.h"
#include "kivkit/Interpreter.h"
#include "kivkit/VM.h"
#include "platform/com/Module.h"
#include "platform/com/ObjectHandle.h"
#include "platform/lang/CodePage.h"
#include "platform/lang/MessageService.h"

#include <cstring>
#include <new>

namespace kivkit {

using namespace com;

ScriptObject* ScriptObject::create(ClassInfo* classInfo) {
    // Header plus member area, summed in 64 bits so that a large member area cannot wrap before
    // the budget sees it; a member area of ten variants (160 bytes) makes a block of 192.
    const uint64_t size = uint64_t(kHeaderSize) + classInfo->classowndatasize;
    com::MemoryBudget& budget = classInfo->machine->memory();
    if (!budget.take(size)) return nullptr;
    void* block = common::BlockPoolAlloc(static_cast<uint32_t>(size));
    if (!block) {
        // The pool has told the user; the running script stops at once.
        budget.give(size);
        budget.markExceeded();
        return nullptr;
    }
    // All-zero bytes make every member a VT_EMPTY variant, which is why no member needs its own
    // initialisation.
    std::memset(block, 0, size); // every member starts empty
    auto* object = new (block) ScriptObject(classInfo);
    Module::objectCreated();
    // The creation method runs with the object's one initial reference, which the caller gets;
    // Invoke adds and drops its own reference around the run.
    object->callSpecial(kCreationDispid);
    return object;
}

HRESULT ScriptObject::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Event interfaces are answered with the same IDispatch pointer, so every interface of the
    // object reaches the same Invoke.
    if (riid == IID_IUnknown || riid == IID_IDispatch || isEventInterface(riid)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    const char* text = riid == IID_IErrorInfo ? "IID_IErrorInfo" : "unknown GUID";
    platform::msgBox(text, platform::MbOk, "mydispatch_QueryInterface");
    return E_NOINTERFACE;
}

ULONG ScriptObject::AddRef() { return ++refs_; }

ULONG ScriptObject::Release() {
    // A count already at zero returns 0 without destroying the object a second time.
    if (refs_ == 0) return 0;
    if (--refs_ > 0) return refs_;
    if (!terminated_) {
        // The termination method runs once, holding the object; a method
        // that keeps the object somewhere keeps it alive.
        terminated_ = true;
        // The count is set back to 1 for the call, so Invoke's own AddRef and Release move it
        // between 2 and 1 and never re-enter destroy; a second last Release later finds
        // terminated_ set and destroys at once.
        refs_ = 1;
        callSpecial(kTerminationDispid);
        if (--refs_ > 0) return refs_;
    }
    destroy();
    return 0;
}

void ScriptObject::destroy() {
    forgetObjectHandle(static_cast<IUnknown*>(this));
    const uint32_t size = classInfo_->classowndatasize;
    // Only whole 16-byte variants are cleared: a member area of 40 bytes clears offsets 0 and 16.
    for (uint32_t m = 0; m + sizeof(VARIANT) <= size; m += sizeof(VARIANT)) VariantClear(member(m));
    // The block address, its size and the budget are read before the destructor, since nothing of
    // the object may be read after it.
    void* block = this;
    const uint64_t blockSize = uint64_t(kHeaderSize) + size;
    com::MemoryBudget& budget = classInfo_->machine->memory();
    this->~ScriptObject();
    // Nothing of the object lingers in the pool to look like a live pointer.
    std::memset(block, 0, blockSize);
    common::BlockPoolFree(block);
    budget.give(blockSize);
    Module::objectDestroyed();
}

// No arguments and no result; the HRESULT is dropped, so a class with neither this method nor a
// catch-all simply gets DISP_E_MEMBERNOTFOUND unseen.
void ScriptObject::callSpecial(DISPID dispid) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    Invoke(dispid, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
}

HRESULT ScriptObject::GetTypeInfoCount(UINT*) { return E_FAIL; }

HRESULT ScriptObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_FAIL; }

HRESULT ScriptObject::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* dispids) {
    if (riid != IID_NULL) return E_INVALIDARG;
    // Only one name is looked up per call; more than one is answered with E_OUTOFMEMORY, none or a
    // null pointer with E_FAIL.
    if (count > 1) return E_OUTOFMEMORY;
    if (count == 0 || !names || !names[0] || !dispids) return E_FAIL;
    // A name is a zero-ended text, not necessarily a BSTR with its length.
    const std::string wanted = platform::utf16ToUtf8(std::u16string_view(names[0]));
    // The first row whose name matches, ignoring case, gives the DISPID.
    for (const MethodRow& method : classInfo_->methodTable()) {
        if (equalsIgnoringCase(std::string_view(method.name), wanted)) {
            dispids[0] = method.dispid;
            return S_OK;
        }
    }
    return E_FAIL;
}

const MethodRow* ScriptObject::chooseMethod(DISPID dispid, WORD flags) const {
    const MethodRow* chosen = nullptr;
    const MethodRow* catchAll = nullptr;
    for (const MethodRow& method : classInfo_->methodTable()) {
        // A later row matching both the DISPID and one of the asked kinds replaces an earlier one,
        // so the last such row wins.
        if (method.dispid == dispid && (method.kinds & flags) != 0) chosen = &method;
        // The catch-all is the first row with kCatchAllDispid and is used only when no row matches
        // exactly.
        if (!catchAll && method.dispid == kCatchAllDispid) catchAll = &method;
    }
    return chosen ? chosen : catchAll;
}

HRESULT ScriptObject::Invoke(DISPID dispid, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO*, UINT*) {
    if (riid != IID_NULL) return E_INVALIDARG;
    const MethodRow* method = chooseMethod(dispid, flags);
    if (!method) return DISP_E_MEMBERNOTFOUND;
    const UINT argumentCount = params ? params->cArgs : 0;
    if (argumentCount > 0 && !params->rgvarg) return E_INVALIDARG;
    const bool catchAll = method->dispid != dispid;
    // Room is needed for every argument, the asked DISPID when a catch-all runs, and one more
    // slot; the sum is taken in 64 bits so a huge cArgs cannot wrap.
    if (uint64_t(argumentCount) + (catchAll ? 1 : 0) + 1 > kStackSlots) return DISP_E_BADPARAMCOUNT;
    if (result) VariantInit(result);

    AddRef(); // the running method may drop every other reference
    HRESULT hr = E_FAIL;
    {
        const BudgetScope charged(&classInfo_->machine->memory());
        Interpreter interpreter(*this, result);
        // When the interpreter cannot be entered nothing runs and the call answers E_FAIL.
        if (interpreter.enter()) {
            interpreter.pushArguments(params ? params->rgvarg : nullptr, argumentCount, catchAll ? &dispid : nullptr);
            hr = interpreter.run(method->codeOffset);
        }
    }
    // This may destroy the object, which is why nothing after it touches a member.
    Release();
    return hr;
}

} // namespace kivkit
