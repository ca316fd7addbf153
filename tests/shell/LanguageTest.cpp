/*
 * Tests clsLanguageChange: translation by exact English key through the Dutch table, and reading
 * the stored language code, where only "NL" or "ENG" take effect. It also checks that Change
 * raises OnChange before it stores the code, and that a failing settings store is reported in a
 * message box while the language keeps working. Most tests start from an isolated config folder,
 * so nothing is stored at first.
 */
#include "velmora/services/SettingKeys.h"
#include "velmora/services/TranslationTable.h"
#include "velmora/services/clsLanguageChange.h"

#include "ShellTestSupport.h"
#include "platform/lang/MessageService.h"
#include "platform/sys/Settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using vl::clsLanguageChange;
using vl::kLanguageSetting;

namespace {

std::string storedLanguage() {
    return platform::getSetting(kLanguageSetting.app, kLanguageSetting.section, kLanguageSetting.key, "<none>");
}

void storeLanguage(const std::string& code) {
    platform::saveSetting(kLanguageSetting.app, kLanguageSetting.section, kLanguageSetting.key, code);
}

} // namespace

TEST(Language, TranslateGivesDutchByExactEnglishKeyAndEnglishOtherwise) {
    const clsLanguageChange english("ENG");
    const clsLanguageChange dutch("NL");
    const struct {
        const char* text;
        const char* inDutch;
    } cases[] = {
        {"Error", "Fout"},
        {"Rendering Done", "Klaar met renderen"},
        {"Doing sync for measure mnr", "Synchroniseren van maat mnr"},
        {"Are you sure you want to overwrite fname?", "Weet u zeker dat u fname wilt overschrijven?"},
        {"Velmora", "Velmora"},
        {"[Copyright]", "[Copyright]"},
        // Not in the table (case differs, or not there at all): stays English.
        {"error", "error"},
        {"Error ", "Error "},
        {"No such message", "No such message"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The English object returns every text unchanged, including texts that are in the table.
        EXPECT_EQ(english.Translate(c.text), c.text);
        EXPECT_EQ(dutch.Translate(c.text), c.inDutch);
    }

    // Every key is there once, with a Dutch text.
    std::set<std::string_view> keys;
    for (const vl::TranslationRow& row : vl::DutchTranslationTable()) {
        EXPECT_TRUE(keys.insert(row.english).second) << row.english;
        EXPECT_FALSE(row.dutch.empty()) << row.english;
    }
    // There are 76 distinct keys, so adding or removing a table row must change this count.
    EXPECT_EQ(keys.size(), 76u);
}

TEST(Language, TheStoredCodeIsReadAndOnlyEnglishOrDutchIsEverInForce) {
    testsupport::useIsolatedConfigFolder();
    // The default constructor reads the stored code, and with no setting it puts English in force.
    EXPECT_EQ(clsLanguageChange().GetLanguage(), "ENG"); // nothing stored yet
    const struct {
        const char* stored;
        const char* inForce;
    } cases[] = {
        {"NL", "NL"}, {"ENG", "ENG"}, {"", "ENG"}, {"nl", "ENG"}, {"FR", "ENG"}, {"../../etc/NL", "ENG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        storeLanguage(c.stored);
        const clsLanguageChange language;
        EXPECT_EQ(language.GetLanguage(), c.inForce);
        EXPECT_EQ(language.Translate("Error"), std::string(c.inForce) == "NL" ? "Fout" : "Error");
    }

    clsLanguageChange language("NL");
    // An unsupported code puts English in force, and ENG, not "DE", is what gets stored.
    language.Change("DE");
    EXPECT_EQ(language.GetLanguage(), "ENG");
    EXPECT_EQ(storedLanguage(), "ENG");
}

TEST(Language, ChangeRaisesTheEventThenStoresOnEveryCall) {
    testsupport::useIsolatedConfigFolder();
    clsLanguageChange language("ENG");
    std::vector<std::string> events;
    auto connection = language.OnChange().Connect([&](const std::string& code) {
        // Listeners re-caption while the event runs; the store comes after.
        events.push_back(code + " stored " + storedLanguage());
        EXPECT_EQ(language.GetLanguage(), code);
    });

    language.Change("NL");
    EXPECT_EQ(storedLanguage(), "NL");
    // Clearing the stored keys shows that a second Change to the same code still raises the event
    // and writes again.
    platform::deleteSetting(kLanguageSetting.app);
    language.Change("NL"); // the same code again: raised and stored all the same
    EXPECT_EQ(storedLanguage(), "NL");
    language.Change("ENG");
    EXPECT_EQ(storedLanguage(), "ENG");

    // The third event still sees "NL" stored, because the store of "ENG" happens after the
    // listeners run.
    EXPECT_EQ(events, (std::vector<std::string>{"NL stored <none>", "NL stored <none>", "ENG stored NL"}));
    EXPECT_EQ(clsLanguageChange().GetLanguage(), "ENG");
}

TEST(Language, ABrokenSettingsStoreIsReportedAndTheLanguageStillWorks) {
    testsupport::useIsolatedConfigFolder();
    clsLanguageChange& language = vl::gclsLanguageChange();
    // English is set first so that the read failure below is reported in English.
    language.Change("ENG");
    platform::RecordingMessageService boxes;
    // From here on, reads and writes for the language app fail.
    shelltest::breakSettingsStore(kLanguageSetting.app);

    // Constructing the object reads the store: one English box is shown and English stays in
    // force.
    const clsLanguageChange unreadable;
    EXPECT_EQ(unreadable.GetLanguage(), "ENG");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Can't read from registry.");
    EXPECT_EQ(boxes.last().caption, "Error");

    int events = 0;
    auto connection = language.OnChange().Connect([&](const std::string&) { ++events; });
    // The write fails, but the event is still raised and Dutch stays in force for the run. The box
    // is in Dutch because the language changes before the store is tried.
    language.Change("NL");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(language.GetLanguage(), "NL"); // in force for the run
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, "Kan niet schrijven naar het register.");
    EXPECT_EQ(boxes.last().caption, "Fout");

    // Repair the store and reset the shared object so later tests see a working store in English.
    shelltest::repairSettingsStore(kLanguageSetting.app);
    language.Change("ENG");
}

TEST(Language, TheProgramsLanguageObjectTranslatesEveryMessage) {
    testsupport::useIsolatedConfigFolder();
    clsLanguageChange& language = vl::gclsLanguageChange();
    EXPECT_EQ(&language, &vl::gclsLanguageChange());
    language.Change("NL");
    // vl::Translate goes through the program-wide object, so it follows Change on that object.
    EXPECT_EQ(vl::Translate("Rendering Done"), "Klaar met renderen");
    language.Change("ENG");
    EXPECT_EQ(vl::Translate("Rendering Done"), "Rendering Done");
}

TEST(LanguageDeathTest, TheProgramsLanguageObjectReportsAnUnreadableStoreInEnglish) {
    // A fresh process, so that the program's language object is created here,
    // reading a store that fails.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports its checks only through its exit code, so any failed condition exits with
    // 1.
    EXPECT_EXIT(
        {
            testsupport::useIsolatedConfigFolder();
            shelltest::breakSettingsStore(kLanguageSetting.app);
            platform::RecordingMessageService boxes;
            const bool ok = vl::gclsLanguageChange().GetLanguage() == "ENG" && boxes.count() == 1 &&
                boxes.last().text == "Can't read from registry." && boxes.last().caption == "Error";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
