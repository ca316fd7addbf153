/*
 * Runs the bytecode of one call on a script object, using a stack of VARIANT slots addressed by
 * byte distance from the top, plus the object's members. The caller calls enter first and then
 * run, which hands each instruction to execute until OpReturn or a failure; execute moves ip past
 * the instruction before dispatching it, so only a jump changes where the code goes on. Late calls
 * end in IDispatch::Invoke or, on an array, in element reads and writes. Thread-local state is
 * shared by all interpreters on a thread: the nesting depth, the test instruction budget, the
 * too-deep unwinding flag and the one memory message per chain. Failures show a message box and
 * return false, which run turns into E_FAIL.
 */
#include "kivkit/Interpreter.h"

#include "common/BlockPool.h"
#include "common/DebugLog.h"
#include "kivkit/InstructionTable.h"
#include "kivkit/NarrowText.h"
#include "kivkit/Opcodes.h"
#include "kivkit/ScriptObject.h"
#include "kivkit/VM.h"
#include "kivkit/VariantOps.h"
#include "platform/com/ObjectHandle.h"
#include "platform/com/SafeArray.h"
#include "platform/lang/MessageService.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace kivkit {

using namespace com;

namespace {

// Arrays hold at most this much data.
constexpr uint64_t kMaxArrayData = 256u << 20;
// The array data cap in force on this thread; limitArrayDataForTesting can lower it but never
// raise it above kMaxArrayData.
thread_local uint64_t maxArrayData = kMaxArrayData;
// Bytes of the pool block that showTop fills with the description of the top value.
constexpr uint32_t kDescribeBlockSize = 1'000;

// Interpreters on this thread whose enter succeeded and that are not yet destroyed; the destructor
// resets the chain's flags when this count returns to zero.
thread_local int nesting = 0;
thread_local bool instructionsLimited = false;
// Counted down by mayGoOn, and only while instructionsLimited is set.
thread_local uint64_t instructionsLeft = 0;
// Set from the moment the nesting grew too deep until its outermost call
// has come back: every level stops at its next instruction and no new call
// starts, so that the error ends the whole chain (a class that makes objects
// of itself while it is made would otherwise try again at every level,
// exponentially often), and only the one box says why.
thread_local bool unwindingTooDeep = false;
// Either of the two above: the one flag the main loop reads per instruction.
thread_local bool mayHaveToStop = false;
// Whether the running chain of calls has shown that the memory budget is
// used up; one message says it for the whole chain.
thread_local bool memoryFullShown = false;

// Must run after either flag changes, because run tests only mayHaveToStop before each
// instruction.
void updateMayHaveToStop() { mayHaveToStop = instructionsLimited || unwindingTooDeep; }

// False when the running call has to end: a too deep nesting unwinds, or the
// instruction budget of a test is used up.
bool mayGoOn() {
    if (unwindingTooDeep) return false;
    if (!instructionsLimited) return true;
    // With a limit of 2, the first two checks pass and leave 1 and then 0, and the third check
    // ends the call.
    if (instructionsLeft == 0) return false;
    --instructionsLeft;
    return true;
}

// The message texts: each %d takes the next value, %s the text.
std::string format(const char* pattern, std::initializer_list<long long> values, std::string_view text = {}) {
    std::string out;
    auto value = values.begin();
    for (const char* p = pattern; *p; ++p) {
        // A %d with no value left falls through to the last branch, so it is copied literally, and
        // so is any other %.
        if (p[0] == '%' && p[1] == 'd' && value != values.end()) {
            out += std::to_string(*value++);
            ++p;
        } else if (p[0] == '%' && p[1] == 's') {
            out += text;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Takes over the caller's reference without an AddRef, so callers AddRef first when they keep
// theirs. A null pointer gives a VT_DISPATCH holding null.
VARIANT objectVariant(IDispatch* owned) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = owned;
    return v;
}

VARIANT longVariant(int32_t value) { return com::Variant(value).detach(); }

// The object's handle number behind a #, used as the tag of debug log lines.
std::string objectTag(ScriptObject& object) {
    return "#" + std::to_string(objectHandle(static_cast<IUnknown*>(&object)));
}

} // namespace

// The arguments of one late call. The low four bits of flags are the dispatch kind; finishCall
// reads kPushResultFlag from the same byte.
struct Interpreter::LateCall {
    uint8_t flags;
    DISPID id;
    VARIANT* args; // the last argument first
    uint32_t count;
    WORD kind() const { return flags & 0x0F; }
    // A put or putref passes one named argument, in invokeObject, and goes to arrayPut on arrays.
    bool isPut() const { return (kind() & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
};

// budget_ is the memory budget of the machine that owns the object's class.
Interpreter::Interpreter(ScriptObject& self, VARIANT* result)
    : self_(self), result_(result), budget_(self.classInfo().machine->memory()) {}

Interpreter::~Interpreter() {
    // Clears whatever the call left on the stack, even after a failure.
    pop(depth_);
    // Only an interpreter that entered counts down. The outermost one ends the unwinding and
    // forgets the memory overrun, so the next chain starts fresh.
    if (entered_ && --nesting == 0) {
        unwindingTooDeep = false;
        updateMayHaveToStop();
        memoryFullShown = false;
        budget_.clearExceeded();
    }
}

// Must succeed before run. It refuses while a too-deep chain unwinds, when the budget is already
// exceeded (with the one memory message), and beyond kMaxNesting.
bool Interpreter::enter() {
    if (nesting == 0) {
        // A refusal outside any script (an object the host asked for) does
        // not stop the next call.
        memoryFullShown = false;
        budget_.clearExceeded();
    }
    if (unwindingTooDeep) return false;
    if (budget_.exceeded()) return stopForMemory();
    // Once nesting equals kMaxNesting, the next call is refused, so at most kMaxNesting
    // interpreters are entered at once. Setting the flag makes every outer level stop at its next
    // instruction.
    if (nesting >= kMaxNesting) {
        fail(format("Class:%s\nScript calls nested more than %d levels deep.", {kMaxNesting}, className()),
             "VM Invoke Error");
        unwindingTooDeep = true;
        updateMayHaveToStop();
        return false;
    }
    ++nesting;
    entered_ = true;
    return true;
}

// Copies the arguments upward in the given order, then the requested DISPID if there is one, then
// the total count. Two arguments with a DISPID give arg0, arg1, id and 3, with 3 on top.
void Interpreter::pushArguments(const VARIANT* args, uint32_t count, const DISPID* requested) {
    for (uint32_t i = 0; i < count; ++i) {
        VariantInit(&slots_[depth_]);
        VariantCopy(&slots_[depth_], &args[i]);
        ++depth_;
    }
    if (requested) push(longVariant(*requested));
    push(longVariant(static_cast<int32_t>(count + (requested ? 1 : 0))));
}

const char* Interpreter::className() const { return self_.classInfo().name; }

// Returns false so that callers can return its result directly. While the budget is exceeded, the
// memory message replaces the given text.
bool Interpreter::fail(const std::string& text, const char* caption, bool stopIcon) {
    // What failed for want of memory says so in the one message below.
    if (budget_.exceeded()) return stopForMemory();
    platform::msgBox(text, stopIcon ? platform::MbIconStop : platform::MbOk, caption);
    return false;
}

bool Interpreter::stopForMemory() {
    // std::exchange lets only the first overrun of a chain show the box. The limit is given in
    // MiB, so a 64 MiB budget, 67108864 bytes, shifts to 64.
    if (!std::exchange(memoryFullShown, true))
        platform::msgBox(format("Class:%s\nThe scripts of this machine need more than %d MiB of memory.",
                                {static_cast<long long>(budget_.limit() >> 20)}, className()),
                         platform::MbIconStop, "VM Memory Error");
    return false;
}

VARIANT* Interpreter::slot(uint32_t d) {
    // d must be a nonzero multiple of sizeof(VARIANT), at most depth_ slots deep: sizeof(VARIANT)
    // names the top slot. With depth_ 5, a distance of 2 * sizeof(VARIANT) gives slots_[3].
    if (d % sizeof(VARIANT) != 0 || d == 0 || d / sizeof(VARIANT) > depth_) {
        fail(format("Slot distance %d outside the stack (%d values).", {d, depth_}), "VM Stack Error");
        return nullptr;
    }
    return &slots_[depth_ - d / sizeof(VARIANT)];
}

VARIANT* Interpreter::member(uint32_t m) { return self_.member(m); }

bool Interpreter::needValues(uint32_t count) {
    if (depth_ >= count) return true;
    return fail(format("Not enough values on the stack (%d needed, %d there).", {count, depth_}), "VM Stack Error");
}

bool Interpreter::needRoom(uint32_t count) {
    if (kStackSlots - depth_ >= count) return true;
    return fail(format("Stack full: %d values.", {kStackSlots}), "VM Stack Error");
}

void Interpreter::pushObject(IDispatch* owned) { push(objectVariant(owned)); }

void Interpreter::pop(uint32_t count) {
    // A cleared slot reads as empty, also through a reference that outlived it.
    for (uint32_t i = 0; i < count; ++i) VariantClear(&slots_[--depth_]);
}

void limitInstructionsForTesting(uint64_t count) {
    // A count of 0 removes the limit.
    instructionsLimited = count > 0;
    instructionsLeft = count;
    updateMayHaveToStop();
}

void limitArrayDataForTesting(uint64_t bytes) {
    // A value of 0 restores the default cap, and larger values are capped at it.
    maxArrayData = bytes > 0 ? std::min(bytes, kMaxArrayData) : kMaxArrayData;
}

HRESULT Interpreter::run(uint32_t codeOffset) {
    // codeOffset is a byte offset into the class image where this call's code starts.
    const uint8_t* code = self_.classInfo().image;
    uint32_t ip = codeOffset;
    bool returned = false;
    for (;;) {
        // The flag keeps the ordinary path to one test. mayGoOn is asked only when a budget or
        // unwinding may end the call.
        if (mayHaveToStop && !mayGoOn()) return E_FAIL;
        const bool executed = execute(code, ip, returned);
        // The budget is checked before the instruction's own outcome, so an overrun ends the call,
        // with the memory message, even when the instruction reports success.
        if (budget_.exceeded()) {
            stopForMemory();
            return E_FAIL;
        }
        if (!executed) return E_FAIL;
        // S_OK comes only from OpReturn; every other way out returns E_FAIL.
        if (returned) return S_OK;
    }
}

bool Interpreter::execute(const uint8_t* code, uint32_t& ip, bool& returned) {
    const uint8_t* at = code + ip;
    const uint8_t* operands = at + 1;
    // Every instruction but a jump goes on with the next one.
    ip += instructionLength(at);
    switch (*at) {
    case OpReturn: returned = true; return true;
    case OpPushInline:
        if (!needRoom(1)) return false;
        // The inline variant is copied bit for bit from the code, with no VariantCopy.
        std::memcpy(&slots_[depth_++], operands, sizeof(VARIANT));
        return true;
    case OpSetSlotInline: {
        VARIANT* target = slot(readU32(operands));
        if (!target) return false;
        // The old value is released before its bits are overwritten.
        VariantClear(target);
        std::memcpy(target, operands + 4, sizeof(VARIANT));
        return true;
    }
    case OpLoadMember: return loadMember(readU32(operands), readU32(operands + 4));
    case OpPushEmpty: {
        const uint32_t n = operands[0];
        if (!needRoom(n)) return false;
        for (uint32_t i = 0; i < n; ++i) VariantInit(&slots_[depth_++]);
        return true;
    }
    case OpStoreMember: return storeMember(readU32(operands), readU32(operands + 4));
    case OpCopySlot: {
        VARIANT* target = slot(readU32(operands));
        // The second slot is looked up only when the first is valid, so at most one stack message
        // appears.
        VARIANT* source = target ? slot(readU32(operands + 4)) : nullptr;
        if (!source) return false;
        VariantCopy(target, source);
        return true;
    }
    case OpUnref: return unref(readU32(operands));
    case OpObjectToNumber: return objectToNumber(readU32(operands));
    case OpNumberToObject: return numberToObject(readU32(operands));
    case OpChangeType: {
        VARIANT* target = slot(readU32(operands));
        if (!target) return false;
        VariantChangeType(target, target, 0, readU16(operands + 4)); // its outcome is not looked at
        return true;
    }
    case OpNot: return inPlace(variantNot, "NOT", "VM NOT Error");
    case OpIncrement: return inPlace(variantIncrement, "INC", "VM INC Error");
    case OpDecrement: return inPlace(variantDecrement, "DEC", "VM DEC Error");
    case OpMemberId: {
        const char* name = reinterpret_cast<const char*>(operands + 8);
        return memberId(readU32(operands), readU32(operands + 4), name);
    }
    case OpPushSelf:
        if (!needRoom(1)) return false;
        // The pushed slot owns a reference that pop releases, so one is added here.
        self_.AddRef();
        pushObject(&self_);
        return true;
    case OpPushGlobal: {
        if (!needRoom(1)) return false;
        IDispatch* global = self_.classInfo().global;
        // A null global is pushed as a null object.
        if (global) global->AddRef();
        pushObject(global);
        return true;
    }
    case OpBinary: return binary(operands[0]);
    case OpNewObject: {
        const char* name = reinterpret_cast<const char*>(operands);
        if (!needRoom(1)) return false;
        pushObject(self_.classInfo().machine->CreateObjectByName(name, false));
        return true;
    }
    case OpCall: return callByFlags(operands);
    case OpCallSlotId: return callWithSlotId(operands);
    case OpCallGathered: return callGathered(operands);
    case OpPushText: {
        const char* text = reinterpret_cast<const char*>(operands);
        if (!needRoom(1)) return false;
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = bstrFromNarrow(text);
        push(v);
        return true;
    }
    case OpResultFromSlot: {
        VARIANT* source = slot(readU32(operands));
        if (!source) return false;
        // VariantCopyInd stores the value, not a reference into the stack, because the stack is
        // cleared when the call ends. result_ is null when the caller wants no result.
        if (result_) VariantCopyInd(result_, source);
        return true;
    }
    case OpPop:
        if (!needValues(operands[0])) return false;
        pop(operands[0]);
        return true;
    case OpResultFromTop:
        if (!needValues(1)) return false;
        if (result_) VariantCopyInd(result_, top());
        return true;
    case OpDropUnder: return dropUnder(operands[0], operands[1]);
    case OpDim:
    case OpReDimPreserve: return dimension(operands, *at == OpReDimPreserve);
    case OpDebugMessage: platform::msgBox("Debug-message Code 100", platform::MbOk, "FakeClass"); return true;
    case OpShowTop: return showTop();
    // The slot becomes a reference to the member, which lives on after the call.
    case OpReferenceMember: return reference(readU32(operands), member(readU32(operands + 4)));
    case OpMemberReference:
        // This always fails, because a member pointing into the stack would outlive the slots it
        // points at.
        return fail(format("Class:%s\nA member cannot refer to a value on the stack (member %d).", {readU32(operands)},
                           className()),
                    "VM Reference Error");
    case OpReferenceSlot: {
        VARIANT* target = slot(readU32(operands + 4));
        if (!target) return false;
        return reference(readU32(operands), target);
    }
    case OpJump: return jump(operands, ip);
    default: return false; // an unknown opcode ends the call without a message
    }
}

bool Interpreter::loadMember(uint32_t d, uint32_t m) {
    VARIANT* target = slot(d);
    if (!target) return false;
    // The member is copied as it stands, a reference included.
    VariantCopy(target, member(m));
    return true;
}

bool Interpreter::storeMember(uint32_t m, uint32_t d) {
    VARIANT* source = slot(d);
    if (!source) return false;
    // Members keep values: a reference on the stack must not outlive the call.
    if (failed(VariantCopyInd(member(m), source)))
        return fail("Unref Failed, Variant is still a Reference.", "VM Unref Error", false);
    return true;
}

bool Interpreter::unref(uint32_t d) {
    VARIANT* target = slot(d);
    if (!target) return false;
    // Unlike storeMember, a failed unref only shows a box and lets the call go on.
    if (failed(VariantCopyInd(target, target)))
        platform::msgBox("Unref Failed, Variant is still a Reference.", platform::MbOk, "VM Unref Error");
    return true;
}

bool Interpreter::objectToNumber(uint32_t d) {
    VARIANT* target = slot(d);
    if (!target) return false;
    const auto object = objectView(*target);
    // A value that is not an object, or a null object, gives handle 0.
    const uint32_t number = object ? objectHandle(*object) : 0;
    VariantClear(target);
    *target = longVariant(static_cast<int32_t>(number));
    return true;
}

bool Interpreter::numberToObject(uint32_t d) {
    VARIANT* target = slot(d);
    if (!target) return false;
    const auto number = integerView(*target);
    ComPtr<IDispatch> object;
    // A value that is not an integer gives a null object.
    if (number) object = objectFromHandle(static_cast<uint32_t>(*number)).as<IDispatch>();
    VariantClear(target);
    *target = objectVariant(object.detach());
    return true;
}

bool Interpreter::inPlace(HRESULT (*operation)(VARIANT*), const char* what, const char* caption) {
    if (!needValues(1)) return false;
    // The operation works on the top value where it lies.
    if (succeeded(operation(top()))) return true;
    return fail(std::string("Variant-type not supported for ") + what + ".", caption);
}

bool Interpreter::memberId(uint32_t d1, uint32_t d2, const char* name) {
    VARIANT* holder = slot(d1);
    VARIANT* target = holder ? slot(d2) : nullptr;
    if (!target) return false;
    const auto object = objectView(*holder);
    // A null object fails in the same way as a value that is no object.
    if (!object || !*object) return fail("Object is no Dispatch!", "VM getdispid Error");
    ComPtr<IDispatch> keep(*object);
    std::u16string wide = wideFromNarrow(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = keep->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    // A name the object does not know leaves the target empty, without a message.
    VariantClear(target);
    if (succeeded(hr)) *target = longVariant(id);
    return true;
}

bool Interpreter::binary(uint8_t operation) {
    if (!needValues(2)) return false;
    // The top value is the first operand of the operation and the one under it the second.
    VARIANT* a = top();
    VARIANT* b = a - 1;
    VARIANT result;
    // On failure both values stay on the stack.
    if (failed(variantBinaryOp(*a, *b, operation, &result)))
        return fail(format("Operation Failed (wrong Variant-types).\nVartype 1:%d\nVartype 2:%d\nOperation:%d",
                           {a->vt, b->vt, operation}),
                    "VM Operation Error");
    pop(2);
    push(result);
    return true;
}

bool Interpreter::dropUnder(uint32_t n, uint32_t k) {
    // Removes the n values that lie under the top k. With depth_ 5, n 2 and k 1: slots 2 and 3 are
    // cleared, slot 4 moves to slot 2, slots 3 and 4 are reinitialised, and depth_ becomes 3.
    if (!needValues(n + k)) return false;
    VARIANT* first = &slots_[depth_ - k - n];
    for (uint32_t i = 0; i < n; ++i) VariantClear(first + i);
    std::memmove(first, first + n, k * sizeof(VARIANT));
    // The vacated slots read as empty, not as copies of the moved values.
    for (uint32_t i = 0; i < n; ++i) VariantInit(&slots_[depth_ - n + i]);
    depth_ -= n;
    return true;
}

bool Interpreter::showTop() {
    if (!needValues(1)) return false;
    auto* block = static_cast<char*>(common::BlockPoolAlloc(kDescribeBlockSize));
    // Without a block the value is not shown, and the call goes on.
    if (!block) return true;
    describeVariant(*top(), block, kDescribeBlockSize);
    platform::msgBox(block, platform::MbOk, "VM MessageBox");
    common::BlockPoolFree(block);
    return true;
}

bool Interpreter::reference(uint32_t d, VARIANT* target) {
    VARIANT* destination = slot(d);
    if (!destination) return false;
    VariantClear(destination);
    // The slot points at target without owning it, so clearing it later leaves target untouched.
    destination->vt = VT_BYREF | VT_VARIANT;
    destination->pvarVal = target;
    return true;
}

// ip already names the next instruction.
bool Interpreter::jump(const uint8_t* operands, uint32_t& ip) {
    const uint8_t condition = operands[0];
    const uint32_t target = readU32(operands + 1);
    // Relation 0 jumps unconditionally, without looking at the stack or popping, even when the pop
    // flag is set.
    const uint32_t relation = condition & ~uint32_t{kJumpPopsFlag};
    if (relation == 0) {
        ip = target;
        return true;
    }
    if (relation > 6) return fail("Jump opcode not supported.", "VM Jump Error");
    if (!needValues(2)) return false;
    const VARIANT* a = top();
    const VARIANT* b = a - 1;
    int r = 0;
    if (failed(variantCompare(*a, *b, r)))
        return fail(format("Can't compare 2 Variants\n%d %d jumpreason:%d", {a->vt, b->vt, relation}), "VM Jump Error.",
                    false);
    // Rows are relations and columns r + 1. The jump is taken where the entry is false: relation
    // 2, for example, falls through only when r is 0 and jumps otherwise.
    static constexpr bool kHolds[7][3] = {
        // r = -1, 0, 1
        {true, true, true},   {false, true, true}, {false, true, false}, {true, false, true},
        {false, false, true}, {true, true, false}, {true, false, false},
    };
    // The pop follows a successful compare and comes before the jump, whichever way it goes; a
    // failed compare leaves both values.
    if (condition & kJumpPopsFlag) pop(2);
    if (!kHolds[relation][r + 1]) ip = target;
    return true;
}

bool Interpreter::dispidFrom(uint32_t d, DISPID& id) {
    VARIANT* source = slot(d);
    if (!source) return false;
    const auto value = integerView(*source);
    // A DISPID must come from a value that reads as an integer.
    if (!value)
        return fail(format("Class:%s\nInvalid DispID! Can't convert it from Variant to a long value. Variant-type: %d",
                           {source->vt}, className()),
                    "VM Invoke Dispatch Error");
    id = *value;
    return true;
}

bool Interpreter::callByFlags(const uint8_t* operands) {
    const uint32_t count = operands[1];
    // The target lies on top with count arguments under it. The deepest is args[0], which COM
    // reads as the last argument.
    if (!needValues(count + 1)) return false;
    VARIANT result;
    VariantInit(&result);
    const bool called =
        lateCall({operands[0], static_cast<DISPID>(readU32(operands + 2)), top() - count, count}, &result);
    return finishCall(called, operands[0], &result);
}

bool Interpreter::callWithSlotId(const uint8_t* operands) {
    const uint32_t count = operands[1];
    DISPID id = 0;
    if (!dispidFrom(readU32(operands + 2), id) || !needValues(count + 1)) return false;
    VARIANT result;
    VariantInit(&result);
    const bool called = lateCall({operands[0], id, top() - count, count}, &result);
    return finishCall(called, operands[0], &result);
}

bool Interpreter::callGathered(const uint8_t* operands) {
    // The operands are the flags byte, the slot with the argument count, the slot with the DISPID,
    // the listed count byte and then the listed slot distances.
    VARIANT* countSlot = slot(readU32(operands + 1));
    if (!countSlot) return false;
    const auto count = integerView(*countSlot);
    if (!count)
        return fail("Invalid ArgCount! Can't convert it from Variant to a long value.", "VM Invoke Dispatch Error");
    DISPID id = 0;
    if (!dispidFrom(readU32(operands + 5), id) || !needValues(1)) return false;
    const uint32_t listed = operands[9];
    // The count taken from the stack must lie between 0 and the number listed. For example, 2 out
    // of 3 listed passes only the first two.
    if (*count < 0 || uint32_t(*count) > listed)
        return fail(format("Invalid ArgCount %d: the call names %d arguments.", {*count, listed}),
                    "VM Invoke Dispatch Error");
    const uint32_t c = uint32_t(*count);
    if (!needRoom(c)) return false;
    // 255 is enough, because the listed count is a single byte.
    VARIANT* sources[255];
    for (uint32_t i = 0; i < c; ++i) {
        // Listed entries are taken in reverse so that sources[0] is the last argument, as COM
        // expects. With c 3, sources takes entries 2, 1 and 0.
        sources[i] = slot(readU32(operands + 10 + 4 * (c - 1 - i)));
        if (!sources[i]) return false;
    }
    // The copies lie above the top, which stays where it is.
    VARIANT* copies = &slots_[depth_];
    for (uint32_t i = 0; i < c; ++i) {
        VariantInit(&copies[i]);
        VariantCopy(&copies[i], sources[i]);
    }
    VARIANT result;
    VariantInit(&result);
    const bool called = lateCall({operands[0], id, copies, c}, &result);
    // The copies are cleared right after the call, since depth_ never counted them.
    for (uint32_t i = 0; i < c; ++i) VariantClear(&copies[i]);
    return finishCall(called, operands[0], &result);
}

bool Interpreter::lateCall(const LateCall& call, VARIANT* result) {
    // The target stays on the stack during the call, and so it stays alive.
    const VARIANT& target = *top();
    const FinalValue final = finalValue(target);
    // Arrays, or references leading to one, go to element access; a broken reference chain does
    // not.
    if (final.type != kBrokenChain && ((final.type & VT_ARRAY) || final.type == VT_SAFEARRAY))
        return invokeArray(call, target, result);
    if (const auto object = objectView(target); object && *object) return invokeObject(call, *object, result);
    return fail("Object is no Dispatch or Safearray!", "VM Invoke Error");
}

bool Interpreter::finishCall(bool called, uint8_t flags, VARIANT* result) {
    // Without kPushResultFlag, or after a failed call, the result is released rather than pushed.
    if (!called || !(flags & kPushResultFlag)) {
        VariantClear(result);
        return called;
    }
    if (!needRoom(1)) {
        VariantClear(result);
        return false;
    }
    push(*result);
    return true;
}

bool Interpreter::invokeObject(const LateCall& call, IDispatch* object, VARIANT* result) {
    DISPID putId = DISPID_PROPERTYPUT;
    // For a put, COM requires the one named argument DISPID_PROPERTYPUT.
    DISPPARAMS params{call.args, call.isPut() ? &putId : nullptr, call.count, call.isPut() ? 1u : 0u};
    const HRESULT hr =
        object->Invoke(call.id, IID_NULL, LOCALE_SYSTEM_DEFAULT, call.kind(), &params, result, nullptr, nullptr);
    if (succeeded(hr)) return true;
    // While a too-deep chain unwinds, enter has already shown the one box, so no second message
    // follows.
    if (unwindingTooDeep) return false;
    return fail(format("class:%s\nInvoke HRESULT error..\n\ninvokeflag: %d \nArgs: %d \nNamed Args: %d \nDispID: "
                       "%d\nResult code: %d",
                       {call.kind(), call.count, call.isPut() ? 1 : 0, call.id, hr}, className()),
                "VM Invoke Error");
}

bool Interpreter::invokeArray(const LateCall& call, const VARIANT& target, VARIANT* result) {
    const FinalValue final = finalValue(target);
    const VARTYPE type = final.type & VT_TYPEMASK;
    SAFEARRAY* array = (final.type & VT_ARRAY) ? *static_cast<SAFEARRAY**>(final.data) : nullptr;
    VARTYPE stored = VT_EMPTY;
    // Only long, double, object and variant arrays whose stored type equals the element type are
    // served.
    const bool supported = (type == VT_I4 || type == VT_R8 || type == VT_DISPATCH || type == VT_VARIANT) && array &&
        succeeded(SafeArrayGetVartype(array, &stored)) && stored == type;
    if (!supported) {
        platform::msgBox("Array-type not supported.", platform::MbIconStop, "VM SAFEARRAYInvoke Error");
        // Returns true, so the script goes on with the result its caller initialised as empty.
        return true;
    }
    bool done = true;
    // A method or get reads, and a put writes; flags naming both do both, reading first.
    if (call.kind() & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) done = arrayGet(call, array, type, result);
    if (done && call.isPut()) done = arrayPut(call, array, type);
    if (!done) return fail("Invoke Safearray HRESULT error..", "VM Invoke Error");
    return true;
}

namespace {
// The element at a 0-based flat index, after a message when the index is
// outside the array.
void* element(SAFEARRAY* array, const VARIANT& indexValue, const char* caption, bool& converted) {
    const auto index = numericView(indexValue);
    converted = index.has_value();
    if (!index) return nullptr;
    // A negative index, or one past the end, gives null and the message.
    void* at = *index < 0 ? nullptr : safeArrayElement(array, static_cast<size_t>(*index));
    if (!at) platform::msgBox("Index out of range.", platform::MbIconStop, caption);
    return at;
}
} // namespace

bool Interpreter::arrayGet(const LateCall& call, SAFEARRAY* array, VARTYPE type, VARIANT* result) {
    // A get takes exactly one index.
    if (call.count != 1)
        return fail("Need 1 parameter. (More params are still unimplemented)", "VM SAFEARRAYInvoke (Method) Error");
    bool converted = false;
    void* at = element(array, call.args[0], "VM SAFEARRAYInvoke Error", converted);
    if (!converted) return fail("Can't convert parameter to Long", "VM SAFEARRAYInvoke Error");
    // element has already shown the range message, so no second one follows.
    if (!at) return false;
    VariantClear(result);
    switch (type) {
    case VT_I4: *result = longVariant(*static_cast<int32_t*>(at)); break;
    case VT_R8:
        result->vt = VT_R8;
        result->dblVal = *static_cast<double*>(at);
        break;
    case VT_DISPATCH: {
        IDispatch* object = *static_cast<IDispatch**>(at);
        // The result owns a reference of its own, so one is added.
        if (object) object->AddRef();
        *result = objectVariant(object);
        break;
    }
    default: VariantCopyInd(result, static_cast<VARIANT*>(at)); break;
    }
    return true;
}

bool Interpreter::arrayPut(const LateCall& call, SAFEARRAY* array, VARTYPE type) {
    const char* caption = "VM SAFEARRAYInvoke Error";
    // args[1] is the first argument and holds the index; args[0] is the last and holds the value.
    if (call.count != 2)
        return fail("Need 2 parameters. (More params are still unimplemented)",
                    "VM SAFEARRAYInvoke (Put/Putref) Error");
    bool converted = false;
    void* at = element(array, call.args[1], caption, converted);
    if (!converted) return fail("Can't convert parameter 1 to Long", caption);
    if (!at) return false;
    const VARIANT& value = call.args[0];
    switch (type) {
    case VT_I4: {
        const auto whole = numericView(value);
        if (!whole) return fail("Can't convert parameter 2 to Long", caption);
        *static_cast<int32_t*>(at) = *whole;
        return true;
    }
    case VT_R8: {
        const auto real = doubleView(value);
        if (!real) return fail("Can't convert parameter 2 to Double", caption);
        *static_cast<double*>(at) = *real;
        return true;
    }
    case VT_DISPATCH: {
        const auto object = objectView(value);
        if (!object) return fail("Can't convert parameter 2 to IDispatch", caption);
        // The new object is AddRef'd before the old one is released, so storing the object already
        // there does not free it.
        if (*object) (*object)->AddRef();
        IDispatch* old = std::exchange(*static_cast<IDispatch**>(at), *object);
        if (old) old->Release();
        return true;
    }
    default:
        if (failed(VariantCopyInd(static_cast<VARIANT*>(at), &value)))
            return fail("Can't copy Variant (parameter 2) to the array of Variants.", caption);
        return true;
    }
}

void Interpreter::logDimension(uint32_t dimensions, uint32_t m) {
    // Without an active debug log, nothing is written.
    if (!common::DebugLogActive()) return;
    const std::string tag = objectTag(self_);
    common::DebugLogWrite(tag, "MyDispatch", "Invoke, running code 40 or 41");
    common::DebugLogWrite(tag, "MyDispatch Invoke", format("dimensionCount: %d", {dimensions}));
    common::DebugLogWrite(tag, "MyDispatch Invoke", format("codedataoffset: %d", {m}));
    common::DebugLogWrite(tag, "MyDispatch Invoke",
                          format("disp->classinfo->classowndatasize: %d", {self_.classInfo().classowndatasize}));
}

bool Interpreter::dimension(const uint8_t* operands, bool preserve) {
    // The element size and the feature flags of the instruction are not
    // trusted: both follow from the element type.
    const VARTYPE elementType = readU16(operands + 3);
    // The operands are flags at 0, the variant type at 1, the element type at 3, the dimension
    // count at 5, one slot distance per dimension from 9, then the member offset. With two
    // dimensions, the member offset is at 17.
    const uint32_t dimensions = readU32(operands + 5);
    const uint32_t m = readU32(operands + 9 + 4 * dimensions);
    logDimension(dimensions, m);
    SAFEARRAYBOUND bounds[64]; // the loader allows no more dimensions
    // The loader refuses any other element type; should one come here, it
    // is refused as an array that cannot be made, before its counts are read.
    const uint64_t size = safeArrayElementsOf(elementType).size;
    // An element size of 0 marks a type that cannot be made.
    if (size == 0) return fail("Array of this size cannot be made.", "VM Dim Error");
    uint64_t total = 1;
    for (uint32_t i = 0; i < dimensions; ++i) {
        VARIANT* source = slot(readU32(operands + 9 + 4 * i));
        if (!source) return false;
        // A count that is not numeric counts as 0 elements.
        const int32_t count = numericView(*source).value_or(0);
        total *= uint64_t(std::max(count, 0));
        // The running total is checked after each dimension against the cap. With 8-byte elements,
        // 1000 by 2000 is 16,000,000 bytes and passes, while a single count of 40,000,000 makes
        // 320,000,000 bytes, over 268,435,456, and is refused.
        if (count < 0 || total * size > maxArrayData)
            return fail(format("Array dimension %d: %d elements cannot be made.", {i + 1, count}), "VM Dim Error");
        // Each dimension gets count elements, starting at index 0.
        bounds[i] = {uint32_t(count), 0};
    }
    SAFEARRAY* array = SafeArrayCreate(elementType, dimensions, bounds);
    if (!array) return fail("Array of this size cannot be made.", "VM Dim Error");
    VARIANT* target = member(m);
    // ReDim Preserve keeps data only from an array held directly in the member, not through a
    // reference.
    if (preserve && (target->vt & VT_ARRAY) && !(target->vt & VT_BYREF) && target->parray) {
        SAFEARRAY* old = target->parray;
        const size_t oldBytes = safeArrayElementCount(old) * old->cbElements;
        const size_t newBytes = safeArrayElementCount(array) * array->cbElements;
        VARTYPE oldType = VT_EMPTY;
        SafeArrayGetVartype(old, &oldType);
        const bool plain = !(old->fFeatures & (FADF_BSTR | FADF_DISPATCH | FADF_UNKNOWN | FADF_VARIANT)) &&
            !(array->fFeatures & (FADF_BSTR | FADF_DISPATCH | FADF_UNKNOWN | FADF_VARIANT));
        if (plain || oldType == elementType) {
            // Values that own something move over whole; the old array then
            // releases only what stayed behind.
            const size_t bytes = std::min(oldBytes, newBytes);
            std::memcpy(array->pvData, old->pvData, bytes);
            if (!plain) std::memset(old->pvData, 0, bytes);
        }
    }
    // If the old value cannot be cleared, the new array is destroyed and the member keeps its
    // value.
    if (failed(VariantClear(target))) {
        SafeArrayDestroy(array);
        return fail("Array of this size cannot be made.", "VM Dim Error");
    }
    // The member now owns the array, and clearing it later destroys the array.
    target->vt = VT_ARRAY | elementType;
    target->parray = array;
    return true;
}

} // namespace kivkit
