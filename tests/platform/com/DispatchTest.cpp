/*
 * Tests the COM automation layer. DispatchObject, with a table from DispatchTableBuilder, maps
 * DISPIDs and names matched without regard to case to typed C++ callables. callByName and the
 * property helpers coerce Variant arguments to the parameter types. Failures reach C++ callers as
 * runtime error numbers and reach Invoke's callers as HRESULTs. Counter is the sample object: its
 * Add fires a change event through its EventSource. The fixture checks that the module's object
 * count returns to its starting value once the counter is released. HandleTable's weak numbers are
 * tested last.
 */
#include "platform/com/CallByName.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/com/ObjectHandle.h"
#include "platform/lang/RuntimeError.h"
#include "platform/process/HandleTable.h"

#include "tests/support/ErrorNumberOf.h"

#include <gtest/gtest.h>

using namespace com;

namespace {

// The counter's interface ID and the event interface it fires on and reports as its default
// source.
constexpr IID IID_ICounter = {0x5A0C1001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
constexpr IID DIID_CounterEvents = {0x5A0C1001, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
constexpr DISPID kChanged = 1;

// The protected destructor means the object is released through its reference count, not deleted
// through this interface.
class ICounter : public IDispatch {
public:
    virtual int32_t Add(int32_t amount) = 0;

protected:
    ~ICounter() = default;
};

} // namespace

VELMORA_DECLARE_IID(ICounter, IID_ICounter)

namespace {

class Counter final : public DispatchObject<Counter, ICounter> {
public:
    // The event source gets the object's identity and the one event interface it serves; a
    // connection point for any other interface is refused.
    Counter() : events(unknown(), {DIID_CounterEvents}) {}

    static const DispatchTable& dispatchTable() {
        // Built once on first use. Property 2 serves both get and put. Describe's width is
        // optional and falls back to the total. Fail and OpenFile raise runtime errors. Twice
        // takes a 16-bit value, so its argument must fit.
        static const auto table =
            DispatchTableBuilder<Counter>()
                .method(1, "Add", &Counter::Add)
                .property(2, "Total", &Counter::total, &Counter::setTotal)
                .method(3, "Describe",
                        [](Counter& c, const std::string& prefix, std::optional<int32_t> width) {
                            return prefix + std::to_string(width.value_or(c.total_));
                        })
                .method(5, "Fail",
                        [](Counter&) { platform::raiseError(platform::ErrSubscriptOutOfRange, "No such bar"); })
                .method(6, "Twice", [](Counter&, int16_t value) { return int16_t(value * 2); })
                .method(7, "Echo", [](Counter&, const Variant& v) { return v; })
                .method(8, "OpenFile",
                        [](Counter&) {
                            // A file name in another encoding than UTF-8.
                            platform::raiseError(platform::ErrFileNotFound, "Cannot open caf\xE9.vl2");
                        })
                .build();
        return table;
    }

    // The event fires after the total changes, so a sink that reads Total back sees the new value.
    int32_t Add(int32_t amount) override {
        total_ += amount;
        events.fire(kChanged, total_);
        return total_;
    }
    int32_t total() const { return total_; }
    void setTotal(int32_t value) { total_ = value; }

    EventSource events;

protected:
    // Hands the interface request on to the event source.
    void* queryExtraInterface(REFIID riid) override { return events.queryInterface(riid); }

private:
    int32_t total_ = 0;
};

class DispatchTest : public ::testing::Test {
protected:
    void TearDown() override {
        counter.reset();
        EXPECT_EQ(Module::objectCount(), baseObjects);
    }
    // Declared before counter, so it is read before the counter exists; member order decides
    // initialisation order.
    long baseObjects = Module::objectCount(); // before the counter below
    ComPtr<Counter> counter = makeObject<Counter>();
    // The cast picks the IDispatch base that comes through ICounter.
    IDispatch* object() { return static_cast<ICounter*>(counter.get()); }
};

} // namespace

TEST_F(DispatchTest, CallsByNameWithoutRegardToCaseAndCoercesArguments) {
    EXPECT_EQ(callByName(object(), "add", 5).toLong(), 5);
    EXPECT_EQ(callByName(object(), "ADD", "2.5").toLong(), 7); // "2.5" rounds half to even
    EXPECT_EQ(counter->total(), 7);
    // Describe with no width takes the total, 7. A missing width takes it as well, and 3.0 is
    // coerced to width 3.
    EXPECT_EQ(callByName(object(), "Describe", "n=").toString(), "n=7");
    EXPECT_EQ(callByName(object(), "Describe", "w=", Variant::missing()).toString(), "w=7");
    EXPECT_EQ(callByName(object(), "Describe", "w=", 3.0).toString(), "w=3");
    // A null Variant passes through a Variant parameter unchanged.
    EXPECT_EQ(callByName(object(), "Echo", Variant::null()).type(), VT_NULL);
}

// The names total, Total and TOTAL all reach DISPID 2.
TEST_F(DispatchTest, PropertyGetAndPutShareOneDispid) {
    putProperty(object(), "total", Variant(41));
    EXPECT_EQ(getProperty(object(), "Total").toLong(), 41);
    EXPECT_EQ(dispidOfName(object(), "TOTAL"), 2);
    EXPECT_EQ(callByDispid(object(), 2).toLong(), 41); // a method call reaches the get
}

TEST_F(DispatchTest, FailuresGiveTheClassicErrors) {
    EXPECT_EQ(errorNumberOf([&] { callByName(object(), "Subtract", 1); }), platform::ErrMemberNotSupported);
    EXPECT_EQ(errorNumberOf([&] { callByDispid(object(), 99); }), platform::ErrMemberNotSupported);
    EXPECT_EQ(errorNumberOf([&] { callByName(object(), "Add", "seven"); }), platform::ErrTypeMismatch);
    // Too few and too many arguments both count as the wrong number, while a missing value for a
    // required parameter has its own error.
    EXPECT_EQ(errorNumberOf([&] { callByName(object(), "Add"); }), platform::ErrWrongArgumentCount);
    EXPECT_EQ(errorNumberOf([&] { callByName(object(), "Add", 1, 2); }), platform::ErrWrongArgumentCount);
    EXPECT_EQ(errorNumberOf([&] { callByName(object(), "Add", Variant::missing()); }),
              platform::ErrArgumentNotOptional);
    // 40000 does not fit Twice's 16-bit parameter, so converting the argument overflows.
    EXPECT_EQ(errorNumberOf([&] { callByName(object(), "Twice", 40000); }), platform::ErrOverflow);
    EXPECT_EQ(errorNumberOf([&] { callByName(nullptr, "Add", 1); }), platform::ErrObjectNotSet);
    // A callable's own raised error reaches the caller with its number and description unchanged.
    try {
        callByName(object(), "Fail");
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::ErrSubscriptOutOfRange);
        EXPECT_EQ(e.description(), "No such bar");
    }
}

TEST_F(DispatchTest, InvokeReportsCodesAndTheBadArgument) {
    Variant args[2] = {Variant("x"), Variant(1)}; // reversed: "x" is the last argument
    DISPPARAMS params{args, nullptr, 2, 0};
    UINT argErr = 99;
    Variant result;
    // The 1 becomes Describe's text, "1", but "x" cannot become the width, and argErr gives its
    // index, 0, in rgvarg.
    EXPECT_EQ(object()->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, &argErr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 0u); // the position in the caller's reversed array
    // Fail's ErrSubscriptOutOfRange comes out of Invoke as DISP_E_BADINDEX, and a put-by-reference
    // with no arguments comes out as DISP_E_BADPARAMCOUNT.
    EXPECT_EQ(object()->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, nullptr, nullptr), DISP_E_BADINDEX);
    EXPECT_EQ(object()->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYPUTREF, nullptr, nullptr, nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    std::u16string name = u"nothing";
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    // An unknown name also sets its DISPID slot to DISPID_UNKNOWN.
    EXPECT_EQ(object()->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

// Callers from outside may pass counts that contradict each other, and an
// error text may hold bytes that are no UTF-8: Invoke answers a result code
// for each and throws nothing.
TEST_F(DispatchTest, InvokeAnswersMalformedCallsAndUnreadableErrorTexts) {
    Variant args[1] = {Variant(5)};
    DISPID named[1] = {DISPID_PROPERTYPUT};
    struct Case {
        const char* what;
        DISPPARAMS params;
    };
    // Each case breaks DISPPARAMS a different way: three named arguments for one argument, a named
    // count without rgdispidNamedArgs, or an argument count without rgvarg.
    const Case cases[] = {
        {"more names than arguments", {args, named, 1, 3}},
        {"names without their array", {args, nullptr, 1, 1}},
        {"arguments without their array", {nullptr, nullptr, 2, 0}},
    };
    for (const Case& c : cases) {
        DISPPARAMS params = c.params;
        EXPECT_EQ(object()->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr),
                  E_INVALIDARG)
            << c.what;
    }
    // A total still at 0 shows that none of the malformed puts reached setTotal.
    EXPECT_EQ(counter->total(), 0);

    EXCEPINFO info{};
    Variant result;
    // OpenFile's error comes out as DISP_E_EXCEPTION with its text in EXCEPINFO; the byte that is
    // no UTF-8 becomes the replacement character, and Bstr::attach takes over the string so it is
    // freed.
    ASSERT_EQ(object()->Invoke(8, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, &info, nullptr), DISP_E_EXCEPTION);
    EXPECT_EQ(Bstr::attach(info.bstrDescription).utf8(), "Cannot open caf\uFFFD.vl2"); // the rest kept whole
    // Called by name, the same failure keeps its error number.
    EXPECT_EQ(errorNumberOf([&] { callByName(object(), "OpenFile"); }), platform::ErrFileNotFound);
}

TEST_F(DispatchTest, AnswersItsInterfacesOnOneIdentity) {
    EXPECT_TRUE(counter.as<ICounter>());
    EXPECT_TRUE(counter.as<IDispatch>());
    auto container = counter.as<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    // The container reached through the counter is the same identity as its IDispatch.
    EXPECT_TRUE(sameObject(container.get(), object()));
    auto info = counter.as<IProvideClassInfo2>();
    ASSERT_TRUE(info);
    GUID source{};
    // The class information names the counter's event interface as its default source.
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(source, DIID_CounterEvents);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.put()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(counter.as<IClassFactory>());
}

// Swapper takes all three arguments by reference; arguments passed with Variant::byRef point at
// the caller's own storage and receive the new values.
TEST(DispatchByReference, ArgumentsAreWrittenBack) {
    struct Swapper final : DispatchObject<Swapper> {
        static const DispatchTable& dispatchTable() {
            static const auto table = DispatchTableBuilder<Swapper>()
                                          .method(1, "Grow",
                                                  [](Swapper&, int32_t& n, std::string& s, Variant& v) {
                                                      n *= 2;
                                                      s += "!";
                                                      v = Variant(1.5);
                                                  })
                                          .build();
            return table;
        }
    };
    auto swapper = makeObject<Swapper>();
    int32_t number = 21;
    Bstr text("hey");
    Variant slot("old");
    // The BSTR is detached so the call can replace it through the pointer; attaching afterwards
    // takes ownership of whatever the call left, here "hey!".
    BSTR raw = text.detach();
    callByName(swapper.get(), "Grow", Variant::byRef(&number), Variant::byRef(&raw),
               Variant::byRef(static_cast<VARIANT*>(&slot)));
    text = Bstr::attach(raw);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(text.utf8(), "hey!");
    // v was given 1.5, so the slot now holds a Double.
    EXPECT_EQ(slot.type(), VT_R8);

    int16_t small = 3; // converted in and back to the caller's own type
    double real = 2.5;
    // "2.5!" is no number: writing it back to a Double fails the call.
    EXPECT_EQ(
        errorNumberOf([&] { callByName(swapper.get(), "Grow", Variant::byRef(&small), Variant::byRef(&real), 0); }),
        platform::ErrTypeMismatch);
    // The int16 went in as a 32-bit value and came back as 6 even though the call failed on the
    // second argument, and real keeps 2.5.
    EXPECT_EQ(small, 6);
    EXPECT_EQ(real, 2.5);
    // Values passed by value are not written anywhere.
    EXPECT_EQ(callByName(swapper.get(), "Grow", 1, "a", 2).type(), VT_EMPTY);
}

// Sinks hear an event in the order they were advised. The first handler, on the first event,
// unadvises second and advises late. A sink unadvised during a fire no longer hears that event,
// and a sink advised during one first hears the next.
TEST_F(DispatchTest, EventsReachSinksInAdviseOrderOverASnapshot) {
    std::vector<std::string> heard;
    auto first = EventSink::create(DIID_CounterEvents);
    auto second = EventSink::create(DIID_CounterEvents);
    auto late = EventSink::create(DIID_CounterEvents);
    DWORD secondCookie = 0;
    first->on(kChanged, [&](std::span<VARIANT* const> args) {
        heard.push_back("first " + Variant(*args[0]).toString());
        if (heard.size() == 1) {
            unadvise(object(), DIID_CounterEvents, secondCookie); // second must not hear this event
            advise(object(), DIID_CounterEvents, late.get()); // late hears only the next one
        }
    });
    second->on(kChanged, [&](std::span<VARIANT* const>) { heard.push_back("second"); });
    late->on(kChanged, [&](std::span<VARIANT* const> args) {
        heard.push_back("late " + Variant(*args[0]).toString());
        EXPECT_EQ(callByName(object(), "Total").toLong(), 5); // re-entering the source is fine
    });
    const DWORD firstCookie = advise(object(), DIID_CounterEvents, first.get());
    secondCookie = advise(object(), DIID_CounterEvents, second.get());
    EXPECT_NE(firstCookie, secondCookie);

    callByName(object(), "Add", 2);
    callByName(object(), "Add", 3);
    // Add 2 and then Add 3 give totals 2 and 5; second hears neither, and late hears only the
    // second.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "first 5", "late 5"}));
    // An unknown cookie raises ErrAutomation, and a sink built for another interface is refused on
    // advise with some error.
    EXPECT_EQ(errorNumberOf([&] { unadvise(object(), DIID_CounterEvents, 777); }), platform::ErrAutomation);
    auto refuses = ComPtr<IUnknown>(EventSink::create(IID_IClassFactory).get());
    EXPECT_NE(errorNumberOf([&] { advise(object(), DIID_CounterEvents, refuses.get()); }), 0);
}

// Numbers are nonzero, stay the same for the same pointer and resolve only for the kind they were
// added with; after remove, or for an unknown number, find gives nullptr.
TEST(HandleTable, NumbersAreWeakAndKindChecked) {
    auto& table = platform::HandleTable::global();
    int window = 0;
    const uint32_t n = table.add(&window, platform::HandleKind::Window);
    EXPECT_NE(n, 0u);
    EXPECT_EQ(table.add(&window, platform::HandleKind::Window), n);
    EXPECT_EQ(table.find(n, platform::HandleKind::Window), &window);
    EXPECT_EQ(table.find(n, platform::HandleKind::DeviceContext), nullptr);
    EXPECT_EQ(table.find(12345, platform::HandleKind::Window), nullptr);
    table.remove(n);
    EXPECT_EQ(table.find(n, platform::HandleKind::Window), nullptr);

    auto counter = makeObject<Counter>();
    // A COM object's number resolves to its identity, unknown(), and holds no reference: the count
    // stays 1, and the lookup fails once the object is released. objectHandle of nullptr is 0.
    const uint32_t number = objectHandle(static_cast<ICounter*>(counter.get()));
    EXPECT_EQ(objectFromHandle(number).get(), counter->unknown());
    EXPECT_EQ(counter->referenceCount(), 1u); // the number holds no reference
    counter.reset();
    EXPECT_FALSE(objectFromHandle(number));
    EXPECT_EQ(objectHandle(nullptr), 0u);
}

namespace {
// Looks itself up by number while it is being destroyed, as a control's
// teardown may do through the code it calls.
class SelfSeeker final : public ComObject<IUnknown> {
public:
    explicit SelfSeeker(bool& foundWhileDying) : foundWhileDying_(foundWhileDying) {}
    // Records whether the global table still resolves this object's number while its destructor
    // runs.
    ~SelfSeeker() override {
        foundWhileDying_ = platform::HandleTable::global().find(number, platform::HandleKind::Object) != nullptr;
    }
    uint32_t number = 0;

private:
    bool& foundWhileDying_;
};
} // namespace

TEST(HandleTable, ADyingObjectCannotBeFoundByItsNumber) {
    // Starts true, so only a destructor that ran and found nothing can make it false; the number
    // must stop resolving before the destructor body runs.
    bool foundWhileDying = true;
    auto seeker = makeObject<SelfSeeker>(foundWhileDying);
    seeker->number = objectHandle(seeker.get());
    seeker.reset();
    EXPECT_FALSE(foundWhileDying);
}
