/*
 * Loads the built kivkit shared library both directly and through the class registry. The first
 * test opens it with dlopen and calls its four exported entry points. The second registers it and
 * creates each class by ProgID. It then loads a class assembled in the test into the machine,
 * calls that class by name, and checks the listed members of each dual interface and two further
 * interfaces. Both tests run against an isolated configuration folder.
 */
#include "TestMachine.h"

#include "common/BlockPool.h"
#include "kivkit/IFileSystemObject.h"
#include "kivkit/IKIVForm.h"
#include "kivkit/IOhMy.h"
#include "kivkit/IVM.h"
#include "kivkit/IVMAConversion.h"
#include "kivkit/KivkitGuids.h"
#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FakeWindowOperations.h"
#include "tests/support/DualInterfaceChecks.h"
#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace kivkit;

namespace {

using GetClassObjectFn = com::HRESULT (*)(const com::CLSID&, const com::IID&, void**);
using EntryFn = com::HRESULT (*)();

// The library is looked up in the test program's own folder.
std::string libraryPath() { return platform::joinPath(platform::programFolder(), "libKivkit.so"); }

} // namespace

TEST(KivkitLibrary, LoadsAndAnswersItsEntryPoints) {
    testsupport::useIsolatedConfigFolder();
    void* library = ::dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto getClassObject = reinterpret_cast<GetClassObjectFn>(::dlsym(library, "DllGetClassObject"));
    auto canUnloadNow = reinterpret_cast<EntryFn>(::dlsym(library, "DllCanUnloadNow"));
    auto registerServer = reinterpret_cast<EntryFn>(::dlsym(library, "DllRegisterServer"));
    auto unregisterServer = reinterpret_cast<EntryFn>(::dlsym(library, "DllUnregisterServer"));
    // All four exports must resolve before any of them is called.
    ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);

    void* factory = nullptr;
    // A library ID names no class the library makes, so the lookup fails and leaves the out
    // pointer null.
    EXPECT_EQ(getClassObject(LIBID_KIVKITLib, com::IID_IClassFactory, &factory), com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
    // Nothing of the library is in use at this point, so it may be unloaded.
    EXPECT_EQ(canUnloadNow(), com::S_OK);
    EXPECT_EQ(registerServer(), com::S_OK);
    EXPECT_EQ(unregisterServer(), com::S_OK);
    ::dlclose(library);
}

TEST(KivkitLibrary, ClassesMadeByProgIdAnswerAndTheMachineRunsALoadedClass) {
    testsupport::useIsolatedConfigFolder();
    // Registering makes the ProgIDs below creatable; the library is unregistered at the end.
    ASSERT_EQ(com::registerLibrary(libraryPath()), com::S_OK);
    {
        kivkittest::ClassAssembler cls("Answer");
        // The result is set before the pop, so popping the 42 balances the stack without losing
        // the result.
        cls.method("Answer", 1).pushLong(42).resultFromTop().pop(1).ret();
        // LoadFile reads the assembled class from this file.
        const std::string file = kivkittest::TestMachine::writeFile(cls.bytes(), "answer.bin");

        const com::ComPtr<com::IDispatch> vm = com::createInstance(kivkit::kVMVersionIndependentProgId);
        ASSERT_TRUE(vm);
        com::callByName(vm.get(), "LoadFile", file.c_str());
        const com::Variant object = com::callByName(vm.get(), "CreateObject", "Answer");
        ASSERT_EQ(object.vt, com::VT_DISPATCH);
        ASSERT_NE(object.pdispVal, nullptr);
        // The lowercase name "answer" reaches the method named Answer.
        EXPECT_EQ(com::callByName(object.pdispVal, "answer").toLong(), 42);

        // Each interface's listed members must answer when called by name on the created object.
        testsupport::expectEveryListedMemberAnswers<IVM>(vm.get());
        testsupport::expectEveryListedMemberAnswers<IVMAConversion>(
            com::createInstance(kivkit::kVMAConversionVersionIndependentProgId).get());
        testsupport::expectEveryListedMemberAnswers<IFileSystemObject>(
            com::createInstance(kivkit::kFileSystemObjectVersionIndependentProgId).get());
        const com::ComPtr<com::IDispatch> form = com::createInstance(kivkit::kKIVFormProgId);
        ASSERT_TRUE(form);
        testsupport::expectEveryListedMemberAnswers<IKIVForm>(form.get());
        com::ComPtr<IKIVFormExtra> extra;
        // The extra width set through the second interface shows up in the dispatch property
        // HasExtraWidth.
        ASSERT_EQ(form->QueryInterface(IID_IKIVFormExtra, reinterpret_cast<void**>(extra.put())), com::S_OK);
        int32_t width = -1;
        EXPECT_EQ(extra->SetExtraWidth(50), com::S_OK);
        EXPECT_EQ(extra->GetExtraWidth(&width), com::S_OK);
        EXPECT_EQ(width, 50);
        EXPECT_EQ(com::callByName(form.get(), "HasExtraWidth").toLong(), 1);
        {
            // The window operations a host installs reach the library's objects.
            platform::ui::FakeWindowOperations windows;
            const auto window = windows.addWindow({0, 0, 300, 200}, true);
            // Window operations installed here reach the form created by the library, which then
            // captions the fake window.
            com::putProperty(form.get(), "hWnd", com::Variant(int32_t(window)));
            com::putProperty(form.get(), "Caption", com::Variant("Score"));
            EXPECT_EQ(windows.text(window), "KIV - Score");
        }
        const com::ComPtr<com::IDispatch> signatures = com::createInstance(kivkit::kOhMyVersionIndependentProgId);
        com::ComPtr<IOhMyCrypt> crypt;
        ASSERT_EQ(signatures->QueryInterface(IID_IOhMyCrypt, reinterpret_cast<void**>(crypt.put())), com::S_OK);
        com::BSTR power = nullptr;
        ASSERT_EQ(crypt->PowerMod("2", "A", "1", "3E8", 0, &power), com::S_OK);
        // attach takes ownership of the returned BSTR, so it is freed after the compare.
        EXPECT_EQ(com::Bstr::attach(power).utf8(), "18");
    }
    // Unregistering after the block, once every object made from the library has been released.
    EXPECT_EQ(com::unregisterLibrary(libraryPath()), com::S_OK);
}

// Arena 0 of the library's block pool holds 2000 bytes.
TEST(KivkitLibrary, BlockPoolStartsWithTwoThousandBytes) { EXPECT_EQ(common::libraryBlockPool().arenaSize(0), 2000u); }
