/*
 * Checks the debug log front end against a logger supplied through a creator function. With no
 * creator, or one that returns null, opening leaves the log inactive and every record is dropped.
 * With a creator, the logger is opened on a fixed file name and receives each record until
 * released. JournalLogger writes each call as one text line into a Journal the fixture owns.
 */
#include "common/DebugLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace common;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

class JournalLogger : public DebugLogger {
public:
    explicit JournalLogger(Journal& journal) : journal_(journal) {}
    void open(std::string_view fileName) override { journal_.lines.push_back("open " + std::string(fileName)); }
    void text(std::string_view tag, std::string_view className, std::string_view text) override {
        journal_.lines.push_back(std::string(tag) + "|" + std::string(className) + "|" + std::string(text));
    }
    void value(std::int32_t value, std::string_view separator, std::string_view tag) override {
        journal_.lines.push_back(std::to_string(value) + std::string(separator) + std::string(tag));
    }

private:
    Journal& journal_;
};

struct DebugLogFixture : ::testing::Test {
    // The log and its creator are global, so each test releases and clears them here and leaves
    // none behind for the next.
    ~DebugLogFixture() override {
        DebugLogRelease();
        DebugLogSetCreator({});
    }
    Journal journal;
};

} // namespace

TEST_F(DebugLogFixture, WithoutLoggerEverythingIsSilent) {
    DebugLogOpen();
    EXPECT_FALSE(DebugLogActive());
    DebugLogWrite("Layrix", "CLayrixCtrl", "ClearLayers");
    DebugLogValue(5, "-", "MOV");

    DebugLogSetCreator([] { return std::unique_ptr<DebugLogger>(); }); // creation refused
    DebugLogOpen();
    EXPECT_FALSE(DebugLogActive());
}

TEST_F(DebugLogFixture, RecordsReachTheLoggerUntilReleased) {
    DebugLogSetCreator([this] { return std::make_unique<JournalLogger>(journal); });
    DebugLogOpen();
    DebugLogValue(7, "-", "CL");
    DebugLogWrite("Layrix", "CLayrixCtrl", "ClearLayers");
    DebugLogRelease();
    DebugLogValue(8, "-", "CL");

    std::vector<std::string> expected{"open Lustrevin.log", "7-CL", "Layrix|CLayrixCtrl|ClearLayers"};
    EXPECT_EQ(journal.lines, expected);
    EXPECT_FALSE(DebugLogActive());
}
