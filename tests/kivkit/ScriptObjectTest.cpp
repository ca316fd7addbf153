/*
 * Tests how script objects choose and run their methods, count references, and run their creation
 * and termination methods, which are recorded as -6 and -7. Classes are built with ClassAssembler.
 * RecordingMachine installs a Recorder as the machine's Global, and record emits code that hands
 * one stack value to it. Tests can then read back, in order, what the methods saw. Other tests
 * cover argument layout, name lookup, interface queries, keeping an object alive while its own
 * method runs, and the nesting bound on classes that create themselves.
 */
#include "TestMachine.h"
#include "TestNatives.h"

#include "kivkit/EventInterfaceTable.h"
#include "kivkit/Interpreter.h"
#include "kivkit/ScriptObject.h"
#include "platform/com/Module.h"

using namespace kivkittest;
using namespace kivkit;
using com::Variant;

namespace {

// Code that records its value at distance d through the recorder in Global.
void record(Code& c, uint32_t d) { c.pushEmpty(1).copySlot(16, d + 16).pushGlobal().call(kMethod, 1, 1).pop(2); }

struct RecordingMachine : TestMachine {
    // Global holds the recorder, which the pushGlobal in record's code reaches.
    RecordingMachine() { vm->put_Global(recorder.get()); }
    std::vector<int32_t> recorded() const {
        std::vector<int32_t> out;
        for (const auto& v : recorder->values) out.push_back(v.lVal);
        return out;
    }
    com::ComPtr<Recorder> recorder = com::makeObject<Recorder>();
};

} // namespace

// A method at kCatchAllDispid gets calls whose DISPID has no method of its own; here these are
// creation and then termination.
TEST(ScriptObject, CatchAllReceivesCreationAndTermination) {
    RecordingMachine m;
    ClassAssembler cls("C");
    Code& catchAll = cls.method("Any", kCatchAllDispid);
    record(catchAll, 32); // the requested DISPID lies under the count
    catchAll.ret();
    ASSERT_EQ(m.load(cls), com::S_OK);
    // reset drops the only reference, which runs termination.
    m.create("C").reset();
    EXPECT_EQ(m.recorded(), (std::vector<int32_t>{-6, -7}));
}

// DISPID 5 is get-only, so a method call misses with DISP_E_MEMBERNOTFOUND. Of the two methods
// with DISPID 6, the later one is chosen.
TEST(ScriptObject, ChoosesByDispidAndKind) {
    RecordingMachine m;
    ClassAssembler cls("C");
    cls.method("GetOnly", 5, kGet).pushLong(1).resultFromTop().ret();
    cls.method("First", 6).pushLong(2).resultFromTop().ret();
    cls.method("Second", 6).pushLong(3).resultFromTop().ret();
    ASSERT_EQ(m.load(cls), com::S_OK);
    auto object = m.create("C"); // a class without -6 is made all the same
    ASSERT_TRUE(object);
    m.call(object.get(), 5, {}, com::DISPATCH_METHOD);
    EXPECT_EQ(m.lastResult, com::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(m.call(object.get(), 5, {}, com::DISPATCH_PROPERTYGET).lVal, 1);
    EXPECT_EQ(m.call(object.get(), 6).lVal, 3) << "the last matching method";
}

TEST(ScriptObject, ArgumentsLieFirstToLastUpwards) {
    TestMachine m;
    // First argument at d = 32, second at d = 48: a - b.
    const Variant r = m.run(
        [](Code& c) { c.pushEmpty(1).copySlot(16, 64).pushEmpty(1).copySlot(16, 64).binary(2).resultFromTop().ret(); },
        {Variant(10), Variant(3)});
    EXPECT_EQ(r.lVal, 7);
    auto object = m.objectWith([](Code& c) { c.ret(); });
    std::vector<Variant> many(kStackSlots, Variant(1)); // with the count, one more than fits
    // The argument count takes the last slot, so kStackSlots arguments overflow and are refused
    // before the method runs.
    m.call(object.get(), 1, many);
    EXPECT_EQ(m.lastResult, com::DISP_E_BADPARAMCOUNT);
}

// Name lookup ignores case, since "loaddata" finds LoadData. Asking for two names gives
// E_OUTOFMEMORY, and a riid other than IID_NULL gives E_INVALIDARG.
TEST(ScriptObject, NamesAndInterfaces) {
    TestMachine m;
    ClassAssembler cls("C");
    cls.method("LoadData", 9).ret();
    ASSERT_EQ(m.load(cls), com::S_OK);
    auto object = m.create("C");
    std::u16string name = u"loaddata"; // a plain zero-ended text, as callers pass names
    com::LPOLESTR names[] = {name.data(), name.data()};
    com::DISPID ids[2] = {};
    EXPECT_EQ(object->GetIDsOfNames(com::IID_NULL, names, 1, 0, ids), com::S_OK);
    EXPECT_EQ(ids[0], 9);
    EXPECT_EQ(object->GetIDsOfNames(com::IID_NULL, names, 2, 0, ids), com::E_OUTOFMEMORY);
    EXPECT_EQ(object->GetIDsOfNames(com::IID_IDispatch, names, 1, 0, ids), com::E_INVALIDARG);

    void* answered = nullptr;
    // An unregistered event interface is refused, and the box names it as an unknown GUID.
    EXPECT_EQ(object->QueryInterface(DIID_TestEvents, &answered), com::E_NOINTERFACE);
    EXPECT_EQ(m.lastBox(), "unknown GUID");
    EXPECT_EQ(object->QueryInterface(com::IID_IErrorInfo, &answered), com::E_NOINTERFACE);
    EXPECT_EQ(m.lastBox(), "IID_IErrorInfo");
    EXPECT_EQ(m.lastCaption(), "mydispatch_QueryInterface");
    registerEventInterface(DIID_TestEvents);
    // Registering the same interface twice is accepted, and the query then succeeds.
    registerEventInterface(DIID_TestEvents);
    ASSERT_EQ(object->QueryInterface(DIID_TestEvents, &answered), com::S_OK);
    static_cast<com::IUnknown*>(answered)->Release();
}

TEST(ScriptObject, CountsBeyond255References) {
    RecordingMachine m;
    ClassAssembler cls("C");
    Code& end = cls.method("End", kTerminationDispid);
    end.pushLong(-7);
    record(end, 16);
    end.ret();
    ASSERT_EQ(m.load(cls), com::S_OK);
    // detach leaves the test holding the single reference.
    com::IDispatch* object = m.create("C").detach();
    // 300 AddRef and Release pairs take the count past 255. The object must survive them, and only
    // the final Release runs termination.
    for (int i = 0; i < 300; ++i) object->AddRef();
    for (int i = 0; i < 300; ++i) object->Release();
    EXPECT_TRUE(m.recorded().empty());
    EXPECT_EQ(m.boxes.count(), 0u);
    object->Release();
    EXPECT_EQ(m.recorded(), (std::vector<int32_t>{-7}));
}

TEST(ScriptObject, TerminationThatKeepsItselfKeepsTheObject) {
    RecordingMachine m;
    ClassAssembler cls("C");
    cls.memberArea(16);
    // -7 hands the object itself to the recorder, which keeps it.
    Code& end = cls.method("End", kTerminationDispid);
    end.pushLong(-7);
    record(end, 16);
    end.pop(1).pushSelf();
    record(end, 16);
    end.pop(1).ret();
    // Method 3 stores a text in the member, so freeing the object has a member to clear.
    cls.method("Text", 3).pushText("member text").storeMember(0, 16).pop(1).ret();
    ASSERT_EQ(m.load(cls), com::S_OK);
    auto kept = m.create("C");
    m.call(kept.get(), 3);
    kept.reset();
    ASSERT_EQ(m.recorder->values.size(), 2u);
    EXPECT_EQ(m.recorder->values[0].lVal, -7);
    EXPECT_NE(m.recorder->values[1].pdispVal, nullptr) << "alive in the recorder";
    m.recorder->values.clear(); // its last reference: freed, members cleared, -7 not run again
    EXPECT_TRUE(m.recorder->values.empty());
}

TEST(ScriptObject, HeldWhileItsOwnMethodRuns) {
    RecordingMachine m;
    ClassAssembler cls("C");
    cls.memberArea(16);
    // Drops the machine's Global (its only holder), then reads its member.
    Code& run = cls.method("Run", 1);
    run.pushLong(5).storeMember(0, 16).pop(1);
    run.pushEmpty(1).copySlot(16, 64).pushEmpty(1).copySlot(16, 64).call(kPut, 1, 5).pop(2); // vm.Global = Empty
    run.pushEmpty(1).loadMember(16, 0).resultFromTop().ret();
    ASSERT_EQ(m.load(cls), com::S_OK);
    // After put_Global, the temporary from create is released, which leaves Global as the only
    // outside holder.
    m.vm->put_Global(m.create("C").get());
    com::ComPtr<com::IDispatch> global;
    m.vm->get_Global(global.put());
    com::IDispatch* object = global.detach();
    // This releases the extra reference that get_Global handed out.
    object->Release(); // now only the machine and the class hold it
    // Run receives the machine and Empty as arguments, and with them sets Global to Empty,
    // dropping its only outside holder. Returning 5 shows the object stayed alive for the rest of
    // its own method.
    EXPECT_EQ(m.call(object, 1, {Variant(static_cast<com::IDispatch*>(m.vm.get())), Variant()}).lVal, 5);
}

TEST(ScriptObject, ClassThatMakesItselfWhileMadeStopsAtTheNestingBound) {
    // A budget far above what the bounded run needs turns a regression into a
    // failure instead of a hang: without the bound ending the whole chain,
    // each level would make its second object again, 2^200 times.
    struct Budget {
        Budget() { limitInstructionsForTesting(1'000'000); }
        ~Budget() { limitInstructionsForTesting(0); }
    } budget;
    RecordingMachine m;
    // The baseline count shows that every object made during the chain is released.
    const long objectsBefore = com::Module::objectCount();
    ClassAssembler cls("Self");
    Code& made = cls.method("Class_Initialize", kCreationDispid);
    made.pushLong(1);
    record(made, 16);
    // Each creation makes two more Self objects, so without the bound the number of objects would
    // double at every level.
    made.pop(1).newObject("Self").newObject("Self").pop(2).ret();
    Code& end = cls.method("Class_Terminate", kTerminationDispid);
    end.pushLong(2);
    record(end, 16);
    end.pop(1).ret();
    ASSERT_EQ(m.load(cls), com::S_OK);

    auto first = m.create("Self");
    ASSERT_TRUE(first) << "made all the same; its creation method failed";
    EXPECT_EQ(m.recorded(), std::vector<int32_t>(kMaxNesting, 1)) << "one creation method a level, then no more";
    ASSERT_EQ(m.boxes.count(), 1u);
    EXPECT_EQ(m.lastBox(), "Class:Self\nScript calls nested more than 200 levels deep.");
    // Only first remains; every object made at the failed levels has been released.
    EXPECT_EQ(com::Module::objectCount(), objectsBefore + 1) << "the objects of the failed levels are gone";

    m.recorder->values.clear();
    first.reset();
    // Releasing first runs its termination, and the object count returns to the baseline.
    EXPECT_EQ(m.recorded(), (std::vector<int32_t>{2})) << "after the chain has ended, methods run again";
    EXPECT_EQ(com::Module::objectCount(), objectsBefore);
}
