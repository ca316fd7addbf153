/*
 * Exercises component libraries end to end. Registering libVelmoraTest.so writes registry entries,
 * and createInstance then finds the library by ProgID or CLSID text through those entries or
 * through the program folder. freeUnusedLibraries unloads the library once no object, factory or
 * lock of it is left. isLoaded asks the dynamic loader whether the library is loaded without
 * loading it. Each test works in its own config folder and clears the program folder override on
 * teardown, so neither registry entries nor overrides carry over between tests.
 */
#include "TestLibrary.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"

#include "tests/support/ErrorNumberOf.h"

#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

using namespace com;

namespace {

const std::string kProgId = "VelmoraTest.Greeter.1";

const std::string& libraryPath() {
    // Resolved on first use and kept for the whole run.
    static const std::string path = platform::dataPath("libVelmoraTest.so");
    return path;
}

bool isLoaded() {
    // With RTLD_NOLOAD a handle comes back only if the library is already loaded, and nothing is
    // loaded; the dlclose drops the reference that call added.
    void* handle = ::dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}

class LibraryFrameTest : public ::testing::Test {
protected:
    // Each test gets a registry of its own: CTest may run them side by side.
    void SetUp() override {
        // Fills the static path before any test changes the program folder override.
        libraryPath();
        testsupport::useIsolatedConfigFolder();
    }
    void TearDown() override {
        // Unloads whatever the test left idle, then puts the program folder back to its default.
        freeUnusedLibraries();
        platform::setProgramFolderOverride("");
    }
};

} // namespace

TEST_F(LibraryFrameTest, RegisteredLibraryIsCreatedCalledFiresAndUnloads) {
    ASSERT_EQ(registerLibrary(libraryPath()), S_OK);
    const auto reg = platform::RegistryStore::load();
    const std::string clsidKey = "HKEY_CLASSES_ROOT\\CLSID\\" + formatGuid(testlib::CLSID_Greeter);
    EXPECT_EQ(reg.value(clsidKey + "\\InprocServer32"), std::filesystem::canonical(libraryPath()).string());
    EXPECT_EQ(reg.value(clsidKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    // The ProgID without a version points through CurVer to the versioned one.
    EXPECT_EQ(reg.value("HKEY_CLASSES_ROOT\\VelmoraTest.Greeter\\CurVer"), kProgId);
    EXPECT_EQ(reg.value("HKEY_CLASSES_ROOT\\" + kProgId), "Greeter Class");
    EXPECT_EQ(freeUnusedLibraries(), 1u); // nothing of it is alive yet
    // From here the library is out of the process, so the creation below has to load it again.
    ASSERT_FALSE(isLoaded());

    // A program folder without the library proves that the registry leads to it.
    platform::setProgramFolderOverride("/nonexistent");
    std::vector<std::string> heard;
    {
        // A lowercase ProgID without a version is resolved through the registry entries checked
        // above.
        ComPtr<IDispatch> greeter = createInstance("velmoratest.greeter");
        ASSERT_TRUE(greeter);
        EXPECT_TRUE(isLoaded());
        auto sink = EventSink::create(testlib::DIID_GreeterEvents);
        // The handler turns the event's two arguments, name and count, into "name#count".
        sink->on(testlib::kGreeted, [&](std::span<VARIANT* const> args) {
            heard.push_back(Variant(*args[0]).toString() + "#" + Variant(*args[1]).toString());
        });
        // Advising before Greet lets the event that Greet fires reach the sink; the cookie is kept
        // for unadvise.
        const DWORD cookie = advise(greeter.get(), testlib::DIID_GreeterEvents, sink.get());
        // The member name is matched without regard to case.
        EXPECT_EQ(callByName(greeter.get(), "GREET", "Ada").toString(), "Hello, Ada");
        EXPECT_EQ(callByName(greeter.get(), "Count").toLong(), 1);
        EXPECT_EQ(errorNumberOf([&] { callByName(greeter.get(), "Wave"); }), platform::ErrMemberNotSupported);
        auto classInfo = greeter.as<IProvideClassInfo2>();
        GUID source{};
        ASSERT_TRUE(classInfo);
        classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source);
        EXPECT_EQ(source, testlib::DIID_GreeterEvents);

        EXPECT_EQ(freeUnusedLibraries(), 0u); // the object keeps its library
        EXPECT_TRUE(isLoaded());
        // The sink is unadvised while greeter is still alive, inside the scope.
        unadvise(greeter.get(), testlib::DIID_GreeterEvents, cookie);
    }
    platform::setProgramFolderOverride("");
    EXPECT_EQ(heard, std::vector<std::string>{"Ada#1"});
    // Leaving the scope released greeter and sink, so nothing holds the library any more.
    EXPECT_EQ(freeUnusedLibraries(), 1u);
    EXPECT_FALSE(isLoaded());

    // Created again by its CLSID text after the unload.
    EXPECT_EQ(callByName(createInstance(formatGuid(testlib::CLSID_Greeter)).get(), "Greet", "Bo").toString(),
              "Hello, Bo");

    // After unregistering, the CLSID key is gone, and with the program folder at /nonexistent
    // neither the registry nor the folder leads to the library.
    ASSERT_EQ(unregisterLibrary(libraryPath()), S_OK);
    EXPECT_FALSE(platform::RegistryStore::load().keyExists(clsidKey));
    freeUnusedLibraries();
    platform::setProgramFolderOverride("/nonexistent");
    EXPECT_EQ(errorNumberOf([] { createInstance("VelmoraTest.Greeter"); }), platform::ErrCannotCreateObject);
}

TEST_F(LibraryFrameTest, UnregisteredLibraryIsFoundInTheProgramFolder) {
    // This test's config folder has no registration, so the library has to come from the program
    // folder.
    ComPtr<IDispatch> greeter = createInstance(kProgId);
    EXPECT_EQ(callByName(greeter.get(), "Greet", "Cy").toString(), "Hello, Cy");
}

TEST_F(LibraryFrameTest, AHeldFactoryOrALockKeepsTheLibraryAndUnknownClassesFail) {
    ComPtr<IClassFactory> factory;
    // A factory taken straight from getClassObject, with no object created yet.
    ASSERT_EQ(getClassObject(testlib::CLSID_Greeter, IID_IClassFactory, factory.putVoid()), S_OK);
    // The program folder holds the other component libraries too, and the
    // search may load them: watch this library, not the number unloaded.
    freeUnusedLibraries();
    ASSERT_TRUE(isLoaded()); // the factory's code is still there to call
    ComPtr<IDispatch> greeter;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, greeter.putVoid()), S_OK);
    EXPECT_EQ(callByName(greeter.get(), "Greet", "Di").toString(), "Hello, Di");
    greeter.reset();

    // A lock keeps the library loaded with no object alive; LockServer(0) gives the lock back.
    factory->LockServer(1);
    freeUnusedLibraries();
    EXPECT_TRUE(isLoaded());
    factory->LockServer(0);
    IUnknown* aggregate = nullptr;
    void* out = nullptr;
    // A non-null outer object asks for aggregation, and the factory refuses it with
    // CLASS_E_NOAGGREGATION.
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(&aggregate), IID_IUnknown, &out),
              CLASS_E_NOAGGREGATION);
    factory.reset();
    freeUnusedLibraries();
    // Only once the factory is released does the library unload.
    EXPECT_FALSE(isLoaded());

    const CLSID unknown = {0x5A0C10FF, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    // An unregistered CLSID gives REGDB_E_CLASSNOTREG, and every name below, malformed CLSID text
    // included, fails with ErrCannotCreateObject.
    EXPECT_EQ(getClassObject(unknown, IID_IClassFactory, &out), REGDB_E_CLASSNOTREG);
    for (const char* name : {"No.Such.Class", "{5A0C10FF-0000-0000-0000-000000000000}", "{bad guid}"})
        EXPECT_EQ(errorNumberOf([&] { createInstance(name); }), platform::ErrCannotCreateObject) << name;
}

namespace {

class HostProbe final : public DispatchObject<HostProbe> {
public:
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTableBuilder<HostProbe>()
                                      .method(1, "Answer", [](HostProbe&) { return std::string("from the host"); })
                                      .build();
        return table;
    }
};

// Ties CLSID_HostProbe to its two ProgIDs, its name and the creator of HostProbe objects.
const ClassInfo kHostProbe = {testlib::CLSID_HostProbe, "VelmoraTest.HostProbe.1", "VelmoraTest.HostProbe", "Probe",
                              &createObjectOf<HostProbe>};

} // namespace

// The class registry is the process's: a library sees the classes its host
// registered, and may create them while it loads, as the libraries that open
// their logger at load do, without the registry being held by the loading.
TEST_F(LibraryFrameTest, ALibraryCreatesTheHostsClassesWhileItLoads) {
    // The entries name a library file that does not exist; they let the library's load-time check
    // find the class, while registerClass supplies its factory in this process.
    ASSERT_EQ(writeClassEntries({&kHostProbe, 1}, "/nonexistent/libprobe.so"), S_OK);
    registerClass(kHostProbe);
    ComPtr<IDispatch> greeter = createInstance(kProgId);
    // AskHost answers from the HostProbe that the library created as it loaded.
    EXPECT_EQ(callByName(greeter.get(), "AskHost").toString(), "from the host");
    greeter.reset();
    freeUnusedLibraries();
    // With greeter released, the library unloads.
    EXPECT_FALSE(isLoaded());
    // Removes the host class so later tests do not see it.
    unregisterClass(testlib::CLSID_HostProbe);
}
