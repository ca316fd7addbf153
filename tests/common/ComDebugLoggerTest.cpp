/*
 * Checks that the debug log reaches an outside logger component only when that component's class
 * is both registered in the process and written to the class entries. It also checks that each log
 * call lands in the right numbered slot of the component's interface. A fake component appends one
 * line per call to a shared list, which SetUp empties before each test. TearDown releases the
 * logger, clears the creator and removes the class again, so no test sees another's logger.
 */
#include "common/ComDebugLogger.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComObject.h"
#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace common;

namespace {

// Filled by FakeLogger in call order and cleared in SetUp, so each test's expectations see only
// its own calls.
std::vector<std::string> g_calls;

// Stands in for the outside logger component.
class FakeLogger : public com::ComObject<ILoggerComponent> {
public:
    com::HRESULT OpenLog(const char* fileName) override { return note("open " + std::string(fileName)); }
    com::HRESULT Unused2() override { return note("slot 2"); }
    // The object pointer is read as a C string, so callers in these tests pass text in that place.
    com::HRESULT TextRecord(const void* object, const char* className, const char* text) override {
        return note("text " + std::string(static_cast<const char*>(object)) + " " + className + " " + text);
    }
    com::HRESULT Unused4() override { return note("slot 4"); }
    com::HRESULT ValueRecord(std::int32_t value, const char* separator, const char* tag) override {
        return note("value " + std::to_string(value) + separator + tag);
    }

private:
    static com::HRESULT note(std::string call) {
        g_calls.push_back(std::move(call));
        return com::S_OK;
    }
};

// The class is described under kLoggerClsid, the identity the debug log looks for when it opens
// the installed logger.
const com::ClassInfo kFakeLoggerClass = {kLoggerClsid, "Test.Logger.1", "Test.Logger", "Logger",
                                         &com::createObjectOf<FakeLogger>};

struct InstalledLoggerTest : ::testing::Test {
    void SetUp() override {
        testsupport::useIsolatedConfigFolder();
        g_calls.clear();
    }
    void TearDown() override {
        DebugLogRelease();
        DebugLogSetCreator({});
        com::unregisterClass(kLoggerClsid);
        com::removeClassEntries({&kFakeLoggerClass, 1});
    }
};

} // namespace

TEST_F(InstalledLoggerTest, NotInstalledMeansSilent) {
    com::registerClass(kFakeLoggerClass); // known to the program, but not installed
    DebugLogOpenInstalled();
    DebugLogValue(7, "-", "MOV");
    EXPECT_FALSE(DebugLogActive());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(InstalledLoggerTest, InstalledLoggerGetsOpenAndRecordsInItsSlots) {
    com::registerClass(kFakeLoggerClass);
    // The written entries name a library path that does not exist, yet the logger still opens, so
    // the object comes from the class registered in this process.
    ASSERT_EQ(com::writeClassEntries({&kFakeLoggerClass, 1}, "/nonexistent/liblogger.so"), com::S_OK);
    DebugLogOpenInstalled();
    ASSERT_TRUE(DebugLogActive());
    DebugLogValue(12, "-", "CL");
    DebugLogWrite("Layrix#1", "CLayrixCtrl", "ClearLayers");
    // After release the value 13 is dropped, and neither unused slot appears in the expected list.
    DebugLogRelease();
    DebugLogValue(13, "-", "dropped");

    std::vector<std::string> expected = {"open Lustrevin.log", "value 12-CL", "text Layrix#1 CLayrixCtrl ClearLayers"};
    EXPECT_EQ(g_calls, expected);
}
