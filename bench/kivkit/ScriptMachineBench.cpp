// The script machine's speed: a loop-heavy method beside the same loop in
// C++ (goal: 20 million instructions a second), and calls a second from the
// host by DISPID, from script to script and from script to the run-time
// function object (goal: a million host calls a second).
#include "ClassAssembler.h"

#include "common/BlockPool.h"
#include "kivkit/VM.h"
#include "kivkit/VMAConversion.h"
#include "platform/lang/MessageService.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace kivkittest;

namespace {

// Turns of the loop per Run call; BM_ScriptLoop multiplies it by kInstructionsPerTurn to turn each
// iteration into an instruction count.
constexpr int32_t kLoopCount = 100'000;
// Instructions of one turn of the loop below.
constexpr int64_t kInstructionsPerTurn = 14;

// Owns one VM and a recording message service; script errors land in `boxes`, which the benchmarks
// check after timing and report by the last box's text.
struct Machine {
    platform::RecordingMessageService boxes;
    com::ComPtr<kivkit::VM> vm = com::makeObject<kivkit::VM>();

    // Copies the assembled class into a block from the block pool before handing it to the VM,
    // then creates an instance by class name; attach takes over the returned reference without
    // adding one.
    com::ComPtr<com::IDispatch> load(const ClassAssembler& cls, const std::string& name) {
        const auto bytes = cls.bytes();
        auto* image = static_cast<uint8_t*>(common::BlockPoolAlloc(uint32_t(bytes.size())));
        std::memcpy(image, bytes.data(), bytes.size());
        vm->loadClassDefinition(image, uint32_t(bytes.size()));
        return com::ComPtr<com::IDispatch>::attach(vm->CreateObjectByName(name, false));
    }
};

// Invokes a method with positional arguments only; as with any IDispatch call, `args` holds them
// last first.
com::HRESULT callMethod(com::IDispatch* object, com::DISPID id, com::VARIANT* args, com::UINT count,
                        com::VARIANT* result) {
    com::DISPPARAMS params{args, nullptr, count, 0};
    return object->Invoke(id, com::IID_NULL, 0, com::DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

// Member 0 counts up to the argument; each turn also computes
// (counter * 3 + 1) into member 16.
ClassAssembler loopClass() {
    // Run gets DISPID 1 and Nothing DISPID 2, the ids the benchmarks pass to callMethod.
    ClassAssembler cls("Loop");
    cls.memberArea(32);
    Code& run = cls.method("Run", 1);
    run.pushLong(0).storeMember(0, 16).pop(1).pushEmpty(1).referenceMember(16, 0);
    run.label("turn").inc().pushEmpty(1).copySlot(16, 32).pushLong(3).binary(4).pushLong(1).binary(1);
    run.storeMember(16, 16).pop(1);
    run.pushEmpty(1).copySlot(16, 32).pushEmpty(1).copySlot(16, 80).jump(0x85, "turn").pop(1).ret();
    cls.method("Nothing", 2).ret();
    return cls;
}

// Each iteration runs the whole loop once: with 10 iterations the rate counter counts 10 × 100,000
// × 14 = 14 million instructions over their time.
void BM_ScriptLoop(benchmark::State& state) {
    Machine m;
    auto object = m.load(loopClass(), "Loop");
    com::Variant limit(kLoopCount);
    for (auto _ : state) {
        com::Variant result;
        callMethod(object.get(), 1, &limit, 1, &result);
    }
    // Checked after timing so the check costs nothing inside the loop; a recorded box means the
    // script failed, and the numbers would not stand for the loop.
    if (m.boxes.count()) state.SkipWithError(m.boxes.last().text.c_str());
    state.counters["instructions/s"] =
        benchmark::Counter(double(state.iterations()) * kLoopCount * kInstructionsPerTurn, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond);

// The C++ counterpart of Run's loop, for comparison.
void BM_NativeLoop(benchmark::State& state) {
    for (auto _ : state) {
        // Volatile keeps every read and write of the two counters, so the compiler cannot fold the
        // loop into its result.
        volatile int32_t counter = 0;
        volatile int32_t value = 0;
        while (counter < kLoopCount) {
            counter = counter + 1;
            value = counter * 3 + 1;
        }
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_NativeLoop)->Unit(benchmark::kMillisecond);

// Calls Nothing, which returns at once, so each iteration costs one host call through Invoke and
// little else.
void BM_HostCallsByDispid(benchmark::State& state) {
    Machine m;
    auto object = m.load(loopClass(), "Loop");
    for (auto _ : state) benchmark::DoNotOptimize(callMethod(object.get(), 2, nullptr, 0, nullptr));
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HostCallsByDispid);

// A method that makes n calls on the object it is given (method 2 with no
// arguments), counting down n.
ClassAssembler callerClass(uint8_t flags, com::DISPID target) {
    // The call target and its flags are parameters; scriptCalls uses flags 1 and DISPID 2, the
    // callee's Nothing.
    ClassAssembler cls("Caller");
    Code& run = cls.method("Run", 1);
    run.pushEmpty(1).copySlot(16, 64).label("call").pushEmpty(1).copySlot(16, 64).call(flags, 0, target).pop(1);
    run.dec().pushEmpty(1).copySlot(16, 32).pushLong(0).jump(0x81, "call").pop(1).ret();
    return cls;
}

void scriptCalls(benchmark::State& state, com::IDispatch* callee, Machine& m) {
    auto caller = m.load(callerClass(1, 2), "Caller");
    // Reversed as in any DISPPARAMS: Run sees the callee first and the count of 1000 second.
    com::Variant args[] = {com::Variant(1000), com::Variant(callee)}; // the last argument first
    for (auto _ : state) callMethod(caller.get(), 1, args, 2, nullptr);
    if (m.boxes.count()) state.SkipWithError(m.boxes.last().text.c_str());
    // Each iteration is one Run making 1000 calls, so the rate counts 1000 per iteration.
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}

void BM_ScriptToScriptCalls(benchmark::State& state) {
    Machine m;
    auto callee = m.load(loopClass(), "Loop");
    scriptCalls(state, callee.get(), m);
}
BENCHMARK(BM_ScriptToScriptCalls);

void BM_ScriptToConversionCalls(benchmark::State& state) {
    Machine m;
    auto conversion = com::makeObject<kivkit::VMAConversion>(); // DISPID 2 is Chr: one argument
    ClassAssembler cls("Caller");
    Code& run = cls.method("Run", 1);
    run.pushEmpty(1).copySlot(16, 64).label("call").pushLong(65).pushEmpty(1).copySlot(16, 80);
    // Pops two slots after the call, where the caller above pops one for a call with no arguments.
    run.call(1, 1, kivkit::IVMAConversion::DISPID_Chr).pop(2);
    run.dec().pushEmpty(1).copySlot(16, 32).pushLong(0).jump(0x81, "call").pop(1).ret();
    auto caller = m.load(cls, "Caller");
    // The same 1000-call count as scriptCalls, with the conversion object passed as the callee.
    com::Variant args[] = {com::Variant(1000), com::Variant(static_cast<com::IDispatch*>(conversion.get()))};
    for (auto _ : state) callMethod(caller.get(), 1, args, 2, nullptr);
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptToConversionCalls);

} // namespace
