#pragma once
#include "platform/com/MemoryBudget.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>

// Runs one method of a script class on a stack of 311 variants of its own.
// A slot operand d is a distance in bytes down from the first free slot
// (16 names the top). Every operand is checked before it is used; an error
// shows a message box and ends the call with E_FAIL. Whatever way the call
// ends, every value still on the stack is cleared.
namespace kivkit {

class ScriptObject;
struct ClassInfo;

inline constexpr uint32_t kStackSlots = 311;
// Script calls that reach script code again nest at most this deep; the
// native stack holds that many interpreter frames under the sanitizers too.
// A call beyond it shows one message and ends the whole chain of calls
// under the outermost one with E_FAIL.
inline constexpr int kMaxNesting = 200;

// For tests that run programs of unknown length (the fuzz target): after
// count more instructions every call fails. 0 lifts the limit.
void limitInstructionsForTesting(uint64_t count);
// For the same tests: arrays hold at most this many bytes of data, so that
// a program that makes large arrays again and again stays quick. 0 gives
// back the normal limit.
void limitArrayDataForTesting(uint64_t bytes);

// When the machine's memory budget refuses a string, an array or an object,
// the running call stops with one message and ends the whole chain of calls
// under the outermost one with E_FAIL, as a too deep nesting does.
class Interpreter {
public:
    Interpreter(ScriptObject& self, com::VARIANT* result);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Takes a level of nesting; false (after a message) when too deep.
    bool enter();
    // The entry's values: copies of the arguments (the last one deepest),
    // the requested DISPID for a catch-all method, and on top their count.
    void pushArguments(const com::VARIANT* args, uint32_t count, const com::DISPID* requested);
    com::HRESULT run(uint32_t codeOffset);

private:
    struct LateCall;

    bool fail(const std::string& text, const char* caption, bool stopIcon = true);
    bool stopForMemory();
    com::VARIANT* slot(uint32_t d);
    com::VARIANT* member(uint32_t m);
    com::VARIANT* top() { return &slots_[depth_ - 1]; }
    bool needValues(uint32_t count);
    bool needRoom(uint32_t count);
    void push(const com::VARIANT& owned) { slots_[depth_++] = owned; }
    void pushObject(com::IDispatch* owned);
    void pop(uint32_t count);
    const char* className() const;

    bool execute(const uint8_t* code, uint32_t& ip, bool& returned);
    bool loadMember(uint32_t d, uint32_t m);
    bool storeMember(uint32_t m, uint32_t d);
    bool unref(uint32_t d);
    bool objectToNumber(uint32_t d);
    bool numberToObject(uint32_t d);
    bool inPlace(com::HRESULT (*operation)(com::VARIANT*), const char* what, const char* caption);
    bool memberId(uint32_t d1, uint32_t d2, const char* name);
    bool binary(uint8_t operation);
    bool dropUnder(uint32_t n, uint32_t k);
    bool showTop();
    bool reference(uint32_t d, com::VARIANT* target);
    bool jump(const uint8_t* operands, uint32_t& ip);
    bool callByFlags(const uint8_t* operands);
    bool callWithSlotId(const uint8_t* operands);
    bool callGathered(const uint8_t* operands);
    bool dispidFrom(uint32_t d, com::DISPID& id);
    bool lateCall(const LateCall& call, com::VARIANT* result);
    // Pushes the result when the flags ask for it, else clears it.
    bool finishCall(bool called, uint8_t flags, com::VARIANT* result);
    bool invokeObject(const LateCall& call, com::IDispatch* object, com::VARIANT* result);
    bool invokeArray(const LateCall& call, const com::VARIANT& target, com::VARIANT* result);
    bool arrayGet(const LateCall& call, com::SAFEARRAY* array, com::VARTYPE type, com::VARIANT* result);
    bool arrayPut(const LateCall& call, com::SAFEARRAY* array, com::VARTYPE type);
    bool dimension(const uint8_t* operands, bool preserve);
    void logDimension(uint32_t dimensions, uint32_t m);

    ScriptObject& self_;
    com::VARIANT* result_;
    com::MemoryBudget& budget_;
    bool entered_ = false;
    uint32_t depth_ = 0;
    com::VARIANT slots_[kStackSlots];
};

} // namespace kivkit
