/*
 * Exercises VMAConversion in two ways: through Invoke by DISPID, via the fixture's call, and
 * through its C++ methods directly. The checks cover results, HRESULTs and the message boxes
 * recorded by the fixture's RecordingMessageService. The cases cover Fix, Mid, Chr, MsgBox,
 * turning an object into a number and back, InvokeMethodEx on native objects, and
 * ConnectionPoint_Advise linking a script listener class to a native event source.
 */
#include "TestMachine.h"
#include "TestNatives.h"

#include "kivkit/EventInterfaceTable.h"
#include "kivkit/VMAConversion.h"
#include "platform/com/CallByName.h"
#include "platform/lang/RuntimeError.h"

using namespace kivkittest;
using namespace kivkit;
using com::Variant;

namespace {

struct Conversion : ::testing::Test {
    // Members are built in declaration order, so boxes exists before conversion is made and is
    // destroyed after it.
    platform::RecordingMessageService boxes;
    com::ComPtr<VMAConversion> conversion = com::makeObject<VMAConversion>();

    // A RuntimeError thrown inside invoke becomes an HRESULT through its error number. In that
    // case result stays an empty Variant, and hr is written only when the caller passes a pointer.
    Variant call(com::DISPID id, std::vector<Variant> args, com::HRESULT* hr = nullptr) {
        Variant result;
        try {
            result = com::invoke(conversion.get(), id, com::DISPATCH_METHOD, args);
            if (hr) *hr = com::S_OK;
        } catch (const platform::RuntimeError& e) {
            if (hr) *hr = com::hresultFromErrorNumber(e.number());
        }
        return result;
    }
};

} // namespace

// Fix -2.7 gives -2, cutting toward zero rather than down to -3. Chr 65601 is 65536 + 65, so its
// low 16 bits give "A". Mid from 7 on a six-letter text gives "" rather than an error.
TEST_F(Conversion, FixMidChr) {
    const struct {
        const char* what;
        com::DISPID id;
        std::vector<Variant> args;
        Variant expected;
    } cases[] = {
        {"Fix -2.7", IVMAConversion::DISPID_Fix, {Variant(-2.7)}, Variant(-2)},
        {"Fix keeps a short", IVMAConversion::DISPID_Fix, {Variant(int16_t(5))}, Variant(int16_t(5))},
        {"Mid from 3 for 2", IVMAConversion::DISPID_Mid, {Variant("abcdef"), Variant(3), Variant(2)}, Variant("cd")},
        {"Mid without length", IVMAConversion::DISPID_Mid, {Variant("abcdef"), Variant(3), Variant()}, Variant("cdef")},
        {"Mid past the end", IVMAConversion::DISPID_Mid, {Variant("abcdef"), Variant(7)}, Variant("")},
        {"Chr 65", IVMAConversion::DISPID_Chr, {Variant(65)}, Variant("A")},
        {"Chr takes the low 16 bits", IVMAConversion::DISPID_Chr, {Variant(65601)}, Variant("A")},
    };
    for (const auto& c : cases) {
        // hr starts as E_FAIL, so a call that never sets it shows as a failure.
        com::HRESULT hr = com::E_FAIL;
        const Variant result = call(c.id, c.args, &hr);
        EXPECT_EQ(hr, com::S_OK) << c.what;
        // The type is checked as well as the text, so a short kept by Fix (VT_I2) differs from a
        // Long that prints the same.
        EXPECT_EQ(result.vt, c.expected.vt) << c.what;
        EXPECT_EQ(result.toString(), c.expected.toString()) << c.what;
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Conversion, FailuresOfFixAndMid) {
    Variant fixed;
    // A Boolean and a double beyond the Long range both fail without a box. The string "1" fails
    // too, but raises a box with this caption.
    EXPECT_EQ(conversion->Fix(Variant(true), &fixed), com::E_FAIL);
    EXPECT_EQ(boxes.count(), 0u) << "a Boolean fails without a message";
    EXPECT_EQ(conversion->Fix(Variant(3e10), &fixed), com::E_FAIL) << "beyond a Long";
    EXPECT_EQ(conversion->Fix(Variant("1"), &fixed), com::E_FAIL);
    EXPECT_EQ(boxes.last().caption, "VMAConversion Fix Error");
    com::BSTR text = nullptr;
    // A start of 0 or below is rejected as E_INVALIDARG directly. Through Invoke the same code
    // comes back via the RuntimeError's number.
    EXPECT_EQ(conversion->Mid(u"abc", 0, Variant(), &text), com::E_INVALIDARG);
    EXPECT_EQ(conversion->Mid(u"abc", -5, Variant(2), &text), com::E_INVALIDARG);
    com::HRESULT hr = com::S_OK;
    call(IVMAConversion::DISPID_Mid, {Variant("abc"), Variant(0)}, &hr);
    EXPECT_EQ(hr, com::E_INVALIDARG) << "also by name";
}

TEST_F(Conversion, MessageBoxAnswersTheButton) {
    // The queued OK answer makes MsgBox return 1 and records the text with the caption "MsgBox".
    boxes.queueAnswer(platform::AnswerOk);
    EXPECT_EQ(call(IVMAConversion::DISPID_MsgBox, {Variant("Hello")}).lVal, 1);
    EXPECT_EQ(boxes.last().text, "Hello");
    EXPECT_EQ(boxes.last().caption, "MsgBox");
}

TEST_F(Conversion, ObjectsAsNumbers) {
    auto calc = com::makeObject<Calculator>();
    // CDisp2Long gives a nonzero number. CLong2Disp maps that number back to the same pointer
    // while the object lives, and to null once it is released, or for 0.
    const int32_t number = call(IVMAConversion::DISPID_CDisp2Long, {Variant(calc.get())}).lVal;
    EXPECT_NE(number, 0);
    EXPECT_EQ(call(IVMAConversion::DISPID_CLong2Disp, {Variant(number)}).pdispVal, calc.get());
    calc.reset();
    EXPECT_EQ(call(IVMAConversion::DISPID_CLong2Disp, {Variant(number)}).pdispVal, nullptr) << "a dead object";
    EXPECT_EQ(call(IVMAConversion::DISPID_CLong2Disp, {Variant(0)}).pdispVal, nullptr);
    EXPECT_EQ(call(IVMAConversion::DISPID_Conversion, {}).pdispVal, static_cast<com::IDispatch*>(conversion.get()));
}

TEST_F(Conversion, InvokeMethodEx) {
    auto calc = com::makeObject<Calculator>();
    auto recorder = com::makeObject<Recorder>();
    com::HRESULT hr = com::E_FAIL;
    // Through Invoke the arguments are the object, the member's DISPID, the argument count and
    // then the arguments themselves, so Recorder's Record gets 42.
    call(IVMAConversion::DISPID_InvokeMethodEx, {Variant(recorder.get()), Variant(1), Variant(1), Variant(42)}, &hr);
    EXPECT_EQ(hr, com::S_OK);
    ASSERT_EQ(recorder->values.size(), 1u);
    EXPECT_EQ(recorder->values[0].lVal, 42);

    const com::VARIANT* args[9];
    // Only the first two of the nine slots hold values; the rest are empty Variants.
    Variant values[9] = {Variant(1), Variant(2)};
    for (int i = 0; i < 9; ++i) args[i] = &values[i];
    // Store with a count of 2 takes args[0] = 1 and args[1] = 2 as a and b: 1 * 10 + 2 = 12.
    EXPECT_EQ(conversion->InvokeMethodEx(calc.get(), 5, 2, args), com::S_OK);
    EXPECT_EQ(calc->value, 12) << "arg1 is the first argument";
    EXPECT_EQ(conversion->InvokeMethodEx(calc.get(), 4, 0, args), com::E_NOTIMPL) << "the callee's failure";
    // A count of 10 exceeds the nine argument slots.
    EXPECT_EQ(conversion->InvokeMethodEx(calc.get(), 2, 10, args), com::E_INVALIDARG);
}

TEST_F(Conversion, AdviseConnectsAScriptListener) {
    TestMachine m;
    auto recorder = com::makeObject<Recorder>();
    m.vm->put_Global(recorder.get());
    ClassAssembler events("Events");
    events.namedValue("Fired", 3);
    ClassAssembler listener("Listener");
    listener.eventBinding("src", "Events", 0);
    // The handler passes its event argument to method 1 of the global recorder, so each firing
    // shows up in recorder values.
    listener.method("src_Fired", 0).pushEmpty(1).copySlot(16, 48).pushGlobal().call(kMethod, 1, 1).pop(2).ret();
    ASSERT_EQ(m.load(events), com::S_OK);
    ASSERT_EQ(m.load(listener), com::S_OK);
    auto sink = m.create("Listener");
    auto source = com::makeObject<Source>();

    int32_t cookie = 0;
    ASSERT_EQ(conversion->ConnectionPoint_Advise(source.get(), sink.get(), &cookie), com::S_OK) << m.lastBox();
    // The interface counts as an event interface once Advise has used it.
    EXPECT_TRUE(isEventInterface(DIID_TestEvents));
    source->events.fire(3, Variant(77));
    ASSERT_EQ(recorder->values.size(), 1u);
    EXPECT_EQ(recorder->values[0].lVal, 77);
    ASSERT_EQ(conversion->ConnectionPoint_Unadvise(source.get(), cookie), com::S_OK);
    source->events.fire(3, Variant(78));
    EXPECT_EQ(recorder->values.size(), 1u);
    // Advising again and again keeps one entry of the interface.
    for (int i = 0; i < 150; ++i) {
        ASSERT_EQ(conversion->ConnectionPoint_Advise(source.get(), sink.get(), &cookie), com::S_OK);
        conversion->ConnectionPoint_Unadvise(source.get(), cookie);
    }
}

TEST_F(Conversion, AdviseOnAnObjectWithoutEvents) {
    auto calc = com::makeObject<Calculator>();
    int32_t cookie = 0;
    // Calculator forwards no interface queries, so it has no connection point: E_FAIL plus a box.
    // Unadvise fails the same way with its own prefix.
    EXPECT_EQ(conversion->ConnectionPoint_Advise(calc.get(), calc.get(), &cookie), com::E_FAIL);
    EXPECT_EQ(boxes.last().text, "[SA1] Layrix has no events.");
    EXPECT_EQ(boxes.last().caption, "ConnectionPoint_Advise Error");
    EXPECT_EQ(conversion->ConnectionPoint_Unadvise(calc.get(), 1), com::E_FAIL);
    EXPECT_EQ(boxes.last().text, "[SUA1] Layrix has no events.");
}
