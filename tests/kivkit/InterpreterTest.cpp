/*
 * Drives the script interpreter with small bytecode programs built through Code and run on a fresh
 * TestMachine, then checks the call's HRESULT, its result Variant and the message boxes it raised.
 * Each program starts on a stack holding one entry, with the call's arguments below it. Distances
 * count down from the top in steps of 16: with one value pushed, 16 is that value, 32 the starting
 * entry and 48 the first argument. Table-driven tests share one loop that prints the case name
 * with each failure. Others assemble a whole class with ClassAssembler, load it and call its
 * methods by number.
 */
#include "TestMachine.h"
#include "TestNatives.h"

#include "kivkit/ScriptObject.h"
#include "kivkit/VariantOps.h"

using namespace kivkittest;
using namespace kivkit;
using com::Variant;

namespace {

// Wraps an object pointer as a Variant so it can be passed as an argument to run and call.
Variant object(com::IDispatch* p) { return Variant(p); }

} // namespace

TEST(Interpreter, StackAndMemberOpcodes) {
    // Each case holds a name printed with any failure, the program builder and the Variant the
    // call must return.
    const struct {
        const char* what;
        std::function<void(Code&)> code;
        Variant expected;
    } cases[] = {
        {"return alone leaves the result empty", [](Code& c) { c.ret(); }, Variant()},
        {"push 0 empties pushes nothing", [](Code& c) { c.pushEmpty(0).resultFromSlot(16).ret(); }, Variant(0)},
        {"drop the two under the top",
         [](Code& c) {
             // Dropping 2 and 3 leaves 1 and 4, whose difference is the expected 3.
             c.pushLong(1).pushLong(2).pushLong(3).pushLong(4).dropUnder(2, 1).binary(OpSubtract).resultFromTop().ret();
         },
         Variant(3)},
        {"jump falls through when the relation holds and removes both",
         [](Code& c) {
             // The starting entry reads as 0, as the case above shows. With 3 and 3 the relation
             // holds, the jump falls through and removes both, so adding 1 to that entry gives 1.
             c.pushLong(3).pushLong(3).jump(0x82, "no").pushLong(1).binary(OpAdd).resultFromTop().ret();
             c.label("no").pushLong(2).binary(OpAdd).resultFromTop().ret();
         },
         Variant(1)},
        {"jump taken when it does not hold",
         [](Code& c) {
             // With 3 and 4 the branch to "no" is taken, so 2 is added to the starting entry
             // instead of 1.
             c.pushLong(3).pushLong(4).jump(0x82, "no").pushLong(1).binary(OpAdd).resultFromTop().ret();
             c.label("no").pushLong(2).binary(OpAdd).resultFromTop().ret();
         },
         Variant(2)},
        {"INC through a reference changes the member",
         [](Code& c) {
             // 41 goes from the top into member 0 and is popped. A fresh entry is then made to
             // refer to member 0, so INC writes 42 into the member itself.
             c.pushLong(41).storeMember(0, 16).pop(1).pushEmpty(1).referenceMember(16, 0).inc().pop(1);
             c.pushEmpty(1).loadMember(16, 0).resultFromTop().ret();
         },
         Variant(42)},
        {"a member keeps the value, not the reference",
         [](Code& c) {
             // The top entry refers to the 7 at distance 32. Storing that entry into member 0
             // copies the 7, so the member still holds it after both entries are popped.
             c.pushLong(7).pushEmpty(1).referenceSlot(16, 32).storeMember(0, 16).pop(2);
             c.pushEmpty(1).loadMember(16, 0).resultFromTop().ret();
         },
         Variant(7)},
        {"unref copies the value",
         [](Code& c) {
             // Member 16 gets 5. Unref at distance 16 then turns the reference on top into a copy
             // of that value, which becomes the result.
             c.pushLong(5).storeMember(16, 16).pushEmpty(1).referenceMember(16, 16).unref(16).resultFromTop().ret();
         },
         Variant(5)},
        {"text literal", [](Code& c) { c.pushText("héllo").resultFromTop().ret(); }, Variant("héllo")},
        {"change type", [](Code& c) { c.pushText("12").changeType(16, com::VT_I4).resultFromTop().ret(); },
         Variant(12)},
        {"count loop",
         [](Code& c) {
             // The counter starts at 0 and is incremented in place. Each pass copies it to the
             // top, pushes 10 and compares, and the loop repeats until the counter reaches 10.
             c.pushLong(0).label("loop").inc().pushEmpty(1).copySlot(16, 32).pushLong(10).jump(0x85, "loop");
             c.resultFromTop().ret();
         },
         Variant(10)},
    };
    for (const auto& c : cases) {
        TestMachine m;
        // A fresh machine per case, so no case sees boxes or members left by the one before.
        const Variant result = m.run(c.code);
        EXPECT_EQ(m.lastResult, com::S_OK) << c.what;
        // ASSERT ends the whole test on a type mismatch, before the texts of unlike types are
        // compared.
        ASSERT_EQ(result.vt, c.expected.vt) << c.what;
        // An expected empty Variant is compared as an empty string instead of through its own
        // toString.
        EXPECT_EQ(result.toString(), c.expected.isEmpty() ? "" : c.expected.toString()) << c.what;
        // A passing program raises no box; lastBox is printed to show the one that did appear.
        EXPECT_EQ(m.boxes.count(), 0u) << c.what << ": " << m.lastBox();
    }
}

TEST(Interpreter, MessagesThatGoOn) {
    TestMachine m;
    // Neither the debug message nor showing the top ends the call. Both boxes appear in order and
    // the program still returns S_OK.
    m.run([](Code& c) { c.debugMessage().pushLong(5).showTop().pushInline(com::VT_I4).pushEmpty(1).unref(16).ret(); });
    EXPECT_EQ(m.lastResult, com::S_OK);
    ASSERT_EQ(m.boxes.count(), 2u);
    // The two boxes differ in caption: the debug message carries "FakeClass", the shown Long the
    // machine's own caption.
    EXPECT_EQ(m.boxes.boxes()[0].text, "Debug-message Code 100");
    EXPECT_EQ(m.boxes.boxes()[0].caption, "FakeClass");
    EXPECT_EQ(m.boxes.boxes()[1].text, "Long: 5");
    EXPECT_EQ(m.boxes.boxes()[1].caption, "VM MessageBox");
}

// Programs that reach past what they own end the call with a message; none
// touches memory outside its stack, its members or its image.
TEST(Interpreter, HostileProgramsFailCleanly) {
    // Each case pairs a program that must fail with E_FAIL with the caption of the box that ends
    // it.
    const struct {
        const char* what;
        std::function<void(Code&)> code;
        const char* caption;
    } cases[] = {
        {"distance below the bottom", [](Code& c) { c.resultFromSlot(32).ret(); }, "VM Stack Error"},
        {"distance not on a slot", [](Code& c) { c.pushLong(1).copySlot(16, 24).ret(); }, "VM Stack Error"},
        {"distance zero", [](Code& c) { c.unref(0).ret(); }, "VM Stack Error"},
        {"too many pushes",
         [](Code& c) {
             // Two runs of 255 empty pushes overrun the stack's room.
             for (int i = 0; i < 2; ++i) c.pushEmpty(255);
             c.ret();
         },
         "VM Stack Error"},
        {"pop more than there is", [](Code& c) { c.pop(2).ret(); }, "VM Stack Error"},
        {"binary on one value", [](Code& c) { c.pop(1).pushLong(1).binary(OpAdd).ret(); }, "VM Stack Error"},
        {"member reference to a slot", [](Code& c) { c.memberReference(0, 16).ret(); }, "VM Reference Error"},
        {"gathered count above its list",
         [](Code& c) {
             // The count read at distance 48 is 3, but the list names only 2 arguments. The DISPID
             // is the 1 at distance 32 and the target is the object on top.
             c.pushLong(3).pushLong(1).pushSelf().callGathered(1, 48, 32, {16, 16}).ret();
         },
         "VM Invoke Dispatch Error"},
        {"negative gathered count",
         [](Code& c) { c.pushLong(-1).pushLong(1).pushSelf().callGathered(1, 48, 32, {}).ret(); },
         "VM Invoke Dispatch Error"},
        {"call on a number", [](Code& c) { c.pushLong(1).call(1, 0, 1).ret(); }, "VM Invoke Error"},
        {"NOT of a string", [](Code& c) { c.pushText("x").opNot().ret(); }, "VM NOT Error"},
        {"INC of a Boolean", [](Code& c) { c.pushBool(true).inc().ret(); }, "VM INC Error"},
        {"DEC of empty", [](Code& c) { c.pushEmpty(1).dec().ret(); }, "VM DEC Error"},
        {"divide by zero", [](Code& c) { c.pushLong(0).pushLong(1).binary(OpIntegerDivide).ret(); },
         "VM Operation Error"},
        {"compare integer with double", [](Code& c) { c.pushDouble(5).pushLong(5).jump(2, "x").label("x").ret(); },
         "VM Jump Error."},
        {"unknown relation", [](Code& c) { c.pushLong(1).pushLong(1).jump(7, "x").label("x").ret(); }, "VM Jump Error"},
        {"member id of a number", [](Code& c) { c.pushLong(1).memberId(16, 16, "x").ret(); }, "VM getdispid Error"},
    };
    // A new machine each time, so lastCaption can only come from this case's program.
    for (const auto& c : cases) {
        TestMachine m;
        m.run(c.code);
        EXPECT_EQ(m.lastResult, com::E_FAIL) << c.what;
        // The caption of the last box names the step that refused the program.
        EXPECT_EQ(m.lastCaption(), c.caption) << c.what << ": " << m.lastBox();
    }
}

TEST(Interpreter, UnknownOpcodeEndsTheCallSilently) {
    TestMachine m;
    // Byte 11 is no opcode the interpreter runs, so the call fails without showing any box.
    m.run([](Code& c) { c.byte(11); });
    EXPECT_EQ(m.lastResult, com::E_FAIL);
    EXPECT_EQ(m.boxes.count(), 0u);
}

TEST(Interpreter, EveryExitClearsTheStack) {
    TestMachine m;
    auto calc = com::makeObject<Calculator>();
    // The program copies the argument object onto the stack. Any exit that left the stack
    // uncleared would leave this count raised.
    const auto before = calc->referenceCount();
    // The argument, a copy of it and a text stay behind on a failing exit and
    // on a return that leaves the stack unbalanced.
    for (auto fails : {true, false}) {
        m.run(
            [&](Code& c) {
                c.pushEmpty(1).copySlot(16, 48).pushText("left behind");
                // pop(9) asks for more entries than the stack holds, so this pass fails. The other
                // pass returns without popping anything.
                if (fails) c.pop(9);
                c.ret();
            },
            {object(calc.get())});
        // The count is back to its start on both paths, so the stack's copy and the argument were
        // both released.
        EXPECT_EQ(calc->referenceCount(), before);
    }
}

TEST(Interpreter, LateCallsOnAnObject) {
    auto calc = com::makeObject<Calculator>();
    TestMachine m;
    // The script's program receives the calculator as its one argument, so every distance here
    // also spans the starting entry above that argument.
    auto script = m.objectWith([](Code& c) {
        // Digits(1, 2): the last argument is pushed first, the target last.
        c.pushLong(2).pushLong(1).pushEmpty(1).copySlot(16, 80).call(kMethod | kPushResult, 2, 2);
        // The pushed result 12 sits on top; it goes into member 0 and is popped.
        c.storeMember(0, 16).pop(1);
        // Without the push bit, nothing comes back; target and arguments stay.
        c.call(kMethod, 2, 2).pop(3);
        // Value = 9: the value as the only argument, a named put argument.
        c.pushLong(9).pushEmpty(1).copySlot(16, 64).call(kPut, 1, 3).pop(2);
        // The DISPID from a slot, and arguments gathered from anywhere.
        c.pushLong(2).pushLong(4).pushLong(2).pushLong(3).pushEmpty(1).copySlot(16, 112);
        // The count comes from distance 48 and the DISPID from distance 80, both 2. The list picks
        // 3 and then 4, so Digits returns 34 into member 16.
        c.callGathered(kMethod | kPushResult, 48, 80, {32, 64}).storeMember(16, 16);
        // Popping six entries leaves the argument at distance 48 below a fresh entry. The lookup
        // of "vALUE" finds DISPID 3 despite the odd case, and that number goes into member 32.
        c.pop(6).pushEmpty(1).memberId(48, 16, "vALUE").storeMember(32, 16).pop(1).ret();
    });
    // Calls method 1 of the script with the calculator as its only argument.
    m.call(script.get(), 1, {object(calc.get())});
    ASSERT_EQ(m.lastResult, com::S_OK) << m.lastBox();
    auto* self = static_cast<ScriptObject*>(script.get());
    EXPECT_EQ(self->member(0)->lVal, 12);
    // The put reached the calculator itself, not a copy.
    EXPECT_EQ(calc->value, 9);
    EXPECT_EQ(self->member(16)->lVal, 34) << "the list names the arguments first to last";
    EXPECT_EQ(self->member(32)->lVal, 3) << "member id";
}

TEST(Interpreter, FailedLateCallShowsTheResultCode) {
    auto calc = com::makeObject<Calculator>();
    TestMachine m;
    // The calculator does not implement DISPID 4, so the invoke fails. The box lists the flags,
    // both counts, the DISPID and the E_NOTIMPL code.
    m.run([](Code& c) { c.pushEmpty(1).copySlot(16, 48).call(kMethod, 0, 4).ret(); }, {object(calc.get())});
    EXPECT_EQ(m.lastResult, com::E_FAIL);
    EXPECT_EQ(m.lastBox(),
              "class:T\nInvoke HRESULT error..\n\ninvokeflag: 1 \nArgs: 0 \nNamed Args: 0 \nDispID: "
              "4\nResult code: " +
                  std::to_string(com::E_NOTIMPL));
}

TEST(Interpreter, ScriptCallsScriptAndNestingIsBounded) {
    ClassAssembler cls("T");
    // Depth(n): n <= 0 gives 0, else Depth(n - 1) + 1, calling a new object.
    Code& depth = cls.method("Depth", 1);
    // Copies n and compares it with 0, branching to "deeper" when n is above 0; otherwise the
    // result is 0.
    depth.pushEmpty(1).copySlot(16, 48).pushLong(0).jump(0x81, "deeper").pushLong(0).resultFromTop().ret();
    // n, copied from distance 64, minus the pushed 1 gives n - 1, the argument for the next level.
    depth.label("deeper").pushLong(1).pushEmpty(1).copySlot(16, 64).binary(OpSubtract);
    // Each level calls method 1 on a new object of class T, so the nesting count spans objects,
    // not one object's calls.
    depth.newObject("T").call(kMethod | kPushResult, 1, 1);
    depth.pushLong(1).binary(OpAdd).resultFromTop().ret();
    TestMachine m;
    ASSERT_EQ(m.load(cls), com::S_OK);
    auto object = m.create("T");
    // 50 levels stay under the bound and return 50 with no box.
    EXPECT_EQ(m.call(object.get(), 1, {Variant(50)}).lVal, 50);
    EXPECT_EQ(m.boxes.count(), 0u) << m.lastBox();
    // 100000 levels pass the 200-level bound. The innermost refusal fails every level above it,
    // yet only one box is shown.
    m.call(object.get(), 1, {Variant(100000)});
    EXPECT_EQ(m.lastResult, com::E_FAIL);
    ASSERT_EQ(m.boxes.count(), 1u) << "one message, not one a level";
    EXPECT_EQ(m.lastBox(), "Class:T\nScript calls nested more than 200 levels deep.");
    EXPECT_EQ(m.call(object.get(), 1, {Variant(3)}).lVal, 3) << "and the machine goes on";
}

TEST(Interpreter, ObjectsAsNumbersGoThroughHandles) {
    TestMachine m;
    auto calc = com::makeObject<Calculator>();
    // Turning an object into a number and back must give the very same pointer.
    const Variant same = m.run(
        [](Code& c) { c.pushEmpty(1).copySlot(16, 48).objectToNumber(16).numberToObject(16).resultFromTop().ret(); },
        {object(calc.get())});
    EXPECT_EQ(same.pdispVal, calc.get());
    // A number the machine never handed out gives a null object of dispatch type, not a pointer
    // made from the number.
    const Variant none = m.run([](Code& c) { c.pushLong(0x12345678).numberToObject(16).resultFromTop().ret(); });
    EXPECT_EQ(none.vt, com::VT_DISPATCH);
    EXPECT_EQ(none.pdispVal, nullptr) << "an invented number is no object";
}

TEST(Interpreter, ArraysOfLongs) {
    TestMachine m;
    auto script = m.objectWith([](Code& c) {
        // Dim member 0 as 4 Longs, a(i) = 10 + i for i = 0..3.
        c.pushLong(4).dim(com::VT_I4, {16}, 0).pop(1);
        // Each element is put with the value below the index and a reference to member 0 as the
        // target; the three entries are popped afterwards.
        for (int i = 0; i < 4; ++i)
            c.pushLong(10 + i).pushLong(i).pushEmpty(1).referenceMember(16, 0).call(kPut, 2, 0).pop(3);
        c.ret();
    });
    m.call(script.get(), 1);
    ASSERT_EQ(m.lastResult, com::S_OK) << m.lastBox();
    auto* array = static_cast<ScriptObject*>(script.get())->member(0);
    ASSERT_EQ(array->vt, com::VT_ARRAY | com::VT_I4);
    // The last element, index 3, holds 10 + 3.
    EXPECT_EQ(static_cast<int32_t*>(array->parray->pvData)[3], 13);
}

TEST(Interpreter, ArrayAccessIsBounded) {
    TestMachine m;
    // -1 and 4 lie just outside the four elements 0 to 3.
    for (int index : {-1, 4}) {
        // One machine serves both indexes, so its boxes are cleared before each run.
        m.boxes.clear();
        m.run([&](Code& c) {
            c.pushLong(4).dim(com::VT_I4, {16}, 0).pop(1);
            // A get with one index on a copy of the array loaded from member 0.
            c.pushLong(index).pushEmpty(1).loadMember(16, 0).call(kGet | kPushResult, 1, 0).ret();
        });
        EXPECT_EQ(m.lastResult, com::E_FAIL) << index;
        // Two boxes: the range message, then the invoke failure that ends the call.
        ASSERT_EQ(m.boxes.count(), 2u) << index;
        EXPECT_EQ(m.boxes.boxes()[0].text, "Index out of range.");
        EXPECT_EQ(m.lastBox(), "Invoke Safearray HRESULT error..");
    }
}

TEST(Interpreter, ReDimPreserveKeepsElements) {
    struct Case {
        int32_t newCount;
        std::vector<int32_t> expected;
    } cases[] = {{6, {10, 11, 12, 13, 0, 0}}, {2, {10, 11}}};
    for (const auto& c : cases) {
        TestMachine m;
        auto script = m.objectWith([&](Code& code) {
            code.pushLong(4).dim(com::VT_I4, {16}, 0).pop(1);
            for (int i = 0; i < 4; ++i)
                code.pushLong(10 + i).pushLong(i).pushEmpty(1).referenceMember(16, 0).call(kPut, 2, 0).pop(3);
            // The same dim, with the flag set, resizes member 0 in place and keeps its elements.
            code.pushLong(c.newCount).dim(com::VT_I4, {16}, 0, true).pop(1).ret();
        });
        m.call(script.get(), 1);
        ASSERT_EQ(m.lastResult, com::S_OK) << m.lastBox();
        com::SAFEARRAY* array = static_cast<ScriptObject*>(script.get())->member(0)->parray;
        ASSERT_EQ(com::safeArrayElementCount(array), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(static_cast<int32_t*>(array->pvData)[i], c.expected[i]) << c.newCount << " " << i;
    }
}

TEST(Interpreter, ReDimPreserveCarriesObjectsOnce) {
    auto calc = com::makeObject<Calculator>();
    const auto before = calc->referenceCount();
    {
        TestMachine m;
        auto script = m.objectWith([](Code& c) {
            c.pushLong(3).dim(com::VT_DISPATCH, {16}, 0, false, 1).pop(1);
            // The argument object, copied from distance 48, is put at index 1 of member 0.
            c.pushEmpty(1).copySlot(16, 48).pushLong(1).pushEmpty(1).referenceMember(16, 0);
            c.call(kPut, 2, 0).pop(3);
            // Growing to 5 keeps the object. Shrinking to 1 drops index 1 and so releases the
            // object.
            c.pushLong(5).dim(com::VT_DISPATCH, {16}, 0, true).pushLong(1).dim(com::VT_DISPATCH, {16}, 0, true).pop(2);
            // Growing to 2 again gives index 1 back as null, not as the released object.
            c.pushLong(2).dim(com::VT_DISPATCH, {16}, 0, true).pop(1).ret();
        });
        m.call(script.get(), 1, {object(calc.get())});
        ASSERT_EQ(m.lastResult, com::S_OK) << m.lastBox();
        auto* array = static_cast<ScriptObject*>(script.get())->member(0)->parray;
        EXPECT_EQ(static_cast<com::IDispatch**>(array->pvData)[1], nullptr) << "shrunk to 1 then grown to 2";
        // The count is at its start while the array still exists, so no resize left a reference
        // behind.
        EXPECT_EQ(calc->referenceCount(), before);
    }
}

TEST(Interpreter, ArraySizesAreChecked) {
    const struct {
        const char* what;
        int32_t count;
    } cases[] = {{"negative", -1}, {"beyond 256 MiB", 0x10000000}};
    for (const auto& c : cases) {
        TestMachine m;
        // Both dimensions take their count from distance 16; a negative count or one this large
        // fails inside dim with its own caption.
        m.run([&](Code& code) { code.pushLong(c.count).dim(com::VT_VARIANT, {16, 16}, 0).ret(); });
        EXPECT_EQ(m.lastResult, com::E_FAIL) << c.what;
        EXPECT_EQ(m.lastCaption(), "VM Dim Error") << c.what;
    }
}

// Strings, arrays and objects of one machine count against one budget. A
// script that goes past it, however deep in a chain of calls, stops with
// one message, its caller hears of the failure, and what it made goes back.
TEST(Interpreter, ScriptsStopAtTheMachinesMemoryBudget) {
    struct Case {
        const char* what;
        std::function<void(Code&)> grow;
    };
    const Case cases[] = {
        {"a doubling string",
         [](Code& c) {
             // Each pass adds a 16-character text to a copy of itself, doubling it until the
             // budget stops the loop.
             c.pushText("0123456789abcdef").label("loop");
             c.pushEmpty(1).copySlot(16, 32).binary(OpAdd).jump(0, "loop");
         }},
        {"objects kept in an array",
         [](Code& c) {
             // Member 0 holds 1000 Variants, and a counter starts at 0.
             c.pushLong(1000).dim(com::VT_VARIANT, {16}, 0).pop(1).pushLong(0).label("loop");
             // Each new object is put into the array at the counter. With 64 KiB of members each,
             // about 64 objects reach 4 MiB, long before index 1000.
             c.newObject("T").pushEmpty(1).copySlot(16, 48).pushEmpty(1).referenceMember(16, 0);
             c.call(kPut, 2, 0).pop(3).inc().jump(0, "loop");
         }},
        {"arrays kept in an array",
         [](Code& c) {
             c.pushLong(1000).dim(com::VT_VARIANT, {16}, 0).pop(1).pushLong(0).label("loop");
             // Each pass dims member 16 as 4096 Doubles, 32 KiB, and stores a copy in the array,
             // so about 128 passes fill the budget.
             c.pushLong(4096).dim(com::VT_R8, {16}, 16).pop(1).pushEmpty(1).loadMember(16, 16);
             c.pushEmpty(1).copySlot(16, 48).pushEmpty(1).referenceMember(16, 0);
             c.call(kPut, 2, 0).pop(3).inc().jump(0, "loop");
         }},
    };
    for (const Case& c : cases) {
        ClassAssembler cls("T");
        // A 64 KiB member area makes every object of T weigh on the budget.
        cls.memberArea(64 << 10);
        // Run calls Grow on a new object of its class.
        cls.method("Run", 1).newObject("T").call(kMethod, 0, 2).pop(1).pushLong(1).resultFromTop().ret();
        // Grow is method 2, the one Run calls on its new object.
        c.grow(cls.method("Grow", 2));
        TestMachine m;
        // The 4 MiB limit is the size the expected message names.
        m.vm->memory().setLimit(4 << 20);
        ASSERT_EQ(m.load(cls), com::S_OK);
        {
            // The outer object is released at the end of this block, so all it made can be counted
            // as returned.
            auto outer = m.create("T");
            const Variant result = m.call(outer.get(), 1);
            EXPECT_EQ(m.lastResult, com::E_FAIL) << c.what;
            // A failed call returns an empty result.
            EXPECT_EQ(result.vt, com::VT_EMPTY) << c.what;
        }
        // One box for the whole chain of calls, not one per level.
        ASSERT_EQ(m.boxes.count(), 1u) << c.what << ": " << m.lastBox();
        EXPECT_EQ(m.lastBox(), "Class:T\nThe scripts of this machine need more than 4 MiB of memory.");
        EXPECT_EQ(m.lastCaption(), "VM Memory Error");
        // Every string, array and object the scripts made has gone back to the budget.
        EXPECT_EQ(m.vm->memory().used(), 0u) << c.what;

        // The machine goes on, within its budget.
        auto again = m.objectWith([](Code& code) { code.pushText("ok").resultFromTop().ret(); });
        // A later script still runs and returns its text within the same budget.
        EXPECT_EQ(m.call(again.get(), 1).vt, com::VT_BSTR) << c.what;
        EXPECT_EQ(m.lastResult, com::S_OK) << c.what;
    }
}
