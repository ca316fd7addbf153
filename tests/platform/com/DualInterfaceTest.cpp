/*
 * Checks that one member list, IGADGET_MEMBERS, yields both the IGadget vtable and the name and
 * DISPID table of Gadget, and that members taking arguments by reference write into the caller's
 * own variables. Gadget implements the listed members on the fields calls, label and level. The
 * tests read those fields straight after calling the object through the vtable, by name or by
 * DISPID. Borrower builds its table by hand with DispatchTableBuilder, from lambdas that take
 * references, a VARIANT or a SAFEARRAY pointer.
 */
#include "platform/com/CallByName.h"
#include "platform/com/DispatchObject.h"
#include "platform/lang/RuntimeError.h"

#include "tests/support/DualInterfaceChecks.h"
#include "tests/support/ErrorNumberOf.h"

#include <gtest/gtest.h>

using namespace com;

namespace {

constexpr IID IID_IGadget = {0x5A0C1002, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};

// One entry of every kind.
#define IGADGET_MEMBERS(X)                                                                                             \
    X(METHOD, 1, Scale, int32_t, (int32_t value, AutomationBool twice))                                                \
    X(PROPERTY, 2, Label, std::string)                                                                                 \
    X(GETTER, 3, Calls, int32_t)                                                                                       \
    X(HR_METHOD, 4, Describe, (int32_t code, BSTR * result))                                                           \
    X(HR_PROPERTY, 5, Level, int16_t)                                                                                  \
    X(HR_GETTER, 6, Ready, int32_t)                                                                                    \
    X(METHOD, 7, Adopt, int32_t, (IUnknown * thing))                                                                   \
    X(METHOD, -550, Refresh, void, ())

class IGadget : public IDispatch {
    VELMORA_DUAL_INTERFACE(IGADGET_MEMBERS)

protected:
    // A protected, non-virtual destructor keeps code from deleting an object through an IGadget
    // pointer.
    ~IGadget() = default;
};

} // namespace

VELMORA_DECLARE_IID(IGadget, IID_IGadget)

namespace {

class Gadget final : public DispatchObject<Gadget, IGadget> {
public:
    VELMORA_DUAL_OVERRIDES(IGADGET_MEMBERS)

    // Callers by name may pass any value to Adopt.
    int32_t dispatch_Adopt(const Variant& thing) { return thing.isObject() ? Adopt(thing.punkVal) : -1; }

    int32_t calls = 0;
    std::string label;
    int16_t level = 0;
};

// Each call adds one to calls, which Calls reads back; twice only decides whether the value
// doubles, so 4 gives 8 or 4.
int32_t Gadget::Scale(int32_t value, AutomationBool twice) {
    ++calls;
    return twice ? value * 2 : value;
}
std::string Gadget::get_Label() { return label; }
void Gadget::put_Label(std::string value) { label = std::move(value); }
int32_t Gadget::get_Calls() { return calls; }

// A negative code returns E_ACCESSDENIED and leaves result unwritten; the second test shows Invoke
// hands this code back unchanged.
HRESULT Gadget::Describe(int32_t code, BSTR* result) {
    if (code < 0) return E_ACCESSDENIED;
    *result = bstrFromUtf8("code " + std::to_string(code));
    return S_OK;
}
HRESULT Gadget::get_Level(int16_t* result) {
    *result = level;
    return S_OK;
}
HRESULT Gadget::put_Level(int16_t value) {
    // Values above 10 are refused before level changes, so a failed put keeps the old value: the
    // second test puts 3, then 11, and still reads 3.
    if (value > 10) return DISP_E_OVERFLOW;
    level = value;
    return S_OK;
}
// Ready always reports -1, which a default zero could not be mistaken for.
HRESULT Gadget::get_Ready(int32_t* result) {
    *result = -1;
    return S_OK;
}
int32_t Gadget::Adopt(IUnknown* thing) { return thing ? 1 : 0; }
void Gadget::Refresh() { ++calls; }

// Compile-time check that the numbers in the list become the DISPID_ constants, the negative one
// included.
static_assert(IGadget::DISPID_Scale == 1 && IGadget::DISPID_Refresh == -550);

} // namespace

TEST(DualInterface, OneListGivesTheVtableAndTheDispatchTable) {
    auto gadget = makeObject<Gadget>();
    IDispatch* object = static_cast<IGadget*>(gadget.get());
    // The helper goes through the members listed for IGadget and calls each on object.
    testsupport::expectEveryListedMemberAnswers<IGadget>(object);

    ComPtr<IGadget> vtable = gadget.as<IGadget>();
    EXPECT_EQ(vtable->Scale(4, true), 8);
    // The lowercase name still finds Scale, and -1 is automation True, so 4 doubles to 8.
    EXPECT_EQ(callByName(object, "scale", 4, -1).toLong(), 8);
    EXPECT_EQ(callByDispid(object, IGadget::DISPID_Scale, 4, 1).toLong(), 4); // 1 is no automation True
    // The low 16 bits of 0x1FFFF are 0xFFFF, which is -1 as a 16-bit value.
    EXPECT_EQ(callByName(object, "Scale", 4, 0x1FFFF).toLong(), 8); // its low word is
    EXPECT_EQ(callByName(object, "Scale", 4, true).toLong(), 8);
    putProperty(object, "Label", Variant("knob"));
    EXPECT_EQ(vtable->get_Label(), "knob");
    // Calls reads 5: one Scale call through the vtable and four through dispatch above, each
    // adding one.
    EXPECT_EQ(getProperty(object, "Calls").toLong(), 5);
    // Refresh adds one more, so calls reaches 6.
    callByName(object, "Refresh");
    EXPECT_EQ(gadget->calls, 6);
    EXPECT_EQ(callByName(object, "Adopt", 5).toLong(), -1); // the class's own binding for callers by name
    // An object argument passes isObject, so dispatch_Adopt forwards its punkVal to Adopt, which
    // returns 1 for a non-null pointer.
    EXPECT_EQ(callByName(object, "Adopt", object).toLong(), 1);
}

TEST(DualInterface, ResultCodeMembersAnswerTheirOutValueOrTheirFailure) {
    auto gadget = makeObject<Gadget>();
    IDispatch* object = static_cast<IGadget*>(gadget.get());
    EXPECT_EQ(callByName(object, "Describe", 7).toString(), "code 7");
    // The put reaches put_Level, and its S_OK lets the get that follows read 3.
    putProperty(object, "Level", Variant(int16_t(3)));
    EXPECT_EQ(getProperty(object, "Level").toLong(), 3);
    EXPECT_EQ(getProperty(object, "Ready").toLong(), -1);

    // Invoke is called directly with one positional argument and no named ones (null
    // rgdispidNamedArgs, count 0), so the test sees the raw HRESULT of Describe.
    Variant args[] = {Variant(-1)};
    DISPPARAMS params{args, nullptr, 1, 0};
    Variant result;
    EXCEPINFO info{};
    EXPECT_EQ(object->Invoke(IGadget::DISPID_Describe, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &info, nullptr),
              E_ACCESSDENIED);
    // Through putProperty, the DISP_E_OVERFLOW from put_Level comes out as the runtime's Overflow
    // error number.
    EXPECT_EQ(errorNumberOf([&] { putProperty(object, "Level", Variant(int16_t(11))); }), platform::ErrOverflow);
    EXPECT_EQ(gadget->level, 3);
}

namespace {

// Members that take their arguments by reference.
class Borrower final : public DispatchObject<Borrower> {
public:
    static const DispatchTable& dispatchTable() {
        static const auto table =
            DispatchTableBuilder<Borrower>()
                .method(1, "AddTwice", [](Borrower&, int32_t& a, int32_t& b) { a += 1, b += 10; })
                .method(2, "SetThenFail",
                        [](Borrower&, double& x) {
                            x = 2.5;
                            platform::raiseError(platform::ErrInvalidCall);
                        })
                .method(3, "FillBytes",
                        [](Borrower&, const VARIANT& data) {
                            // The argument may arrive as a plain array or as a reference to one,
                            // and both cases resolve to the same SAFEARRAY before the write.
                            SAFEARRAY* array = (data.vt & VT_BYREF) ? *data.pparray : data.parray;
                            static_cast<uint8_t*>(array->pvData)[0] = 0xAB;
                        })
                .method(4, "FillArray",
                        [](Borrower&, SAFEARRAY* array) { static_cast<uint8_t*>(array->pvData)[1] = 0xCD; })
                .build();
        return table;
    }
};

} // namespace

TEST(DispatchByReference, AReferenceToTheParametersTypeIsTheCallersOwnVariable) {
    auto borrower = makeObject<Borrower>();
    int32_t n = 0;
    // Both references point at n, so it goes 0 + 1 + 10 = 11.
    callByName(borrower.get(), "AddTwice", Variant::byRef(&n), Variant::byRef(&n));
    EXPECT_EQ(n, 11); // both parameters are the one variable

    double x = 0;
    EXPECT_EQ(errorNumberOf([&] { callByName(borrower.get(), "SetThenFail", Variant::byRef(&x)); }),
              platform::ErrInvalidCall);
    EXPECT_EQ(x, 2.5); // written before the failure, as the member wrote it

    Variant slot(int32_t(5)); // a variable of variant type holding a Long
    // A reference to a variant holding a Long binds to int32_t&, so slot goes from 5 to 6 and n
    // from 11 to 21.
    callByName(borrower.get(), "AddTwice", Variant::byRef(static_cast<VARIANT*>(&slot)), Variant::byRef(&n));
    EXPECT_EQ(slot.lVal, 6);
    EXPECT_EQ(n, 21);
}

TEST(DispatchByReference, ArraysReachTheMemberAsTheCallersOwn) {
    auto borrower = makeObject<Borrower>();
    // A four-byte array that owner holds as a VT_UI1 array variant; bytes reads pvData afresh on
    // each call.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, 4);
    Variant owner = Variant::ofArray(array, VT_UI1);
    const auto bytes = [&] { return static_cast<uint8_t*>(array->pvData); };

    // The three calls pass the same array three ways: plain, as a reference to owner.parray, and
    // as a reference to owner itself. The byte is cleared between calls so each write is seen.
    callByName(borrower.get(), "FillBytes", owner);
    EXPECT_EQ(bytes()[0], 0xAB);
    bytes()[0] = 0;
    callByName(borrower.get(), "FillBytes", Variant::byRef(&owner.parray, VT_UI1));
    EXPECT_EQ(bytes()[0], 0xAB);
    bytes()[0] = 0;
    callByName(borrower.get(), "FillBytes", Variant::byRef(static_cast<VARIANT*>(&owner)));
    EXPECT_EQ(bytes()[0], 0xAB);

    callByName(borrower.get(), "FillArray", owner);
    EXPECT_EQ(bytes()[1], 0xCD);
    // A number is not an array, so binding it to the SAFEARRAY* parameter fails with
    // ErrTypeMismatch.
    EXPECT_EQ(errorNumberOf([&] { callByName(borrower.get(), "FillArray", 3); }), platform::ErrTypeMismatch);
}
