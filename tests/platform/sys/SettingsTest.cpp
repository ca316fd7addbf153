/*
 * Exercises the settings store, the INI parser, whole-file atomic writes, the key-tree store and
 * program-folder path joining, all against real files under configFolder(). Settings are saved per
 * app name, section and key into one file per app, read back with section and key matched without
 * regard to case, and deleted by key, by section or as a whole file. IniFile parses text into
 * sections of entries and formats it back, and escaped values must survive that round trip. Since
 * files persist between tests, each test first empties the file or folder it uses, or switches to
 * an isolated config folder.
 */
#include "platform/sys/Settings.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"

#include "tests/support/ErrorNumberOf.h"
#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace platform;

TEST(Settings, SaveGetDeleteRoundTrip) {
    // Clears any leftovers from an earlier run so the default check that follows is meaningful;
    // deleting an app that has no file is expected not to fail.
    deleteSetting("Velmora Test");
    EXPECT_EQ(getSetting("Velmora Test", "Options", "Zoom", "100"), "100");
    saveSetting("Velmora Test", "Options", "Zoom", "150");
    // The value holds a newline, " = " and a backslash, any of which would be misread on a plain
    // INI line; the read-back below expects all of them unchanged.
    saveSetting("Velmora Test", "Options", "Title", "two\nlines = \\ok");
    saveSetting("Velmora Test", "Recent", "File1", "/tmp/a.vlm");
    // Leading and trailing blanks, including a tab, are expected to survive, although a parser
    // that trims around '=' would drop them.
    saveSetting("Velmora Test", "Options", "Padded", " both ends\t ");
    // "options" and "ZOOM" find what was saved as "Options" and "Zoom".
    EXPECT_EQ(getSetting("Velmora Test", "options", "ZOOM"), "150");
    EXPECT_EQ(getSetting("Velmora Test", "Options", "Title"), "two\nlines = \\ok");
    EXPECT_EQ(getSetting("Velmora Test", "Options", "Padded"), " both ends\t ");
    deleteSetting("Velmora Test", "Options", "Zoom");
    EXPECT_EQ(getSetting("Velmora Test", "Options", "Zoom", "gone"), "gone");
    // Deleting a section removes all its keys, while other sections stay, as the Title read after
    // it shows.
    deleteSetting("Velmora Test", "Recent");
    EXPECT_EQ(getSetting("Velmora Test", "Recent", "File1"), "");
    EXPECT_EQ(getSetting("Velmora Test", "Options", "Title"), "two\nlines = \\ok");
    // With no section given, the file itself goes, not just its content.
    deleteSetting("Velmora Test");
    EXPECT_FALSE(std::filesystem::exists(settingsFilePath("Velmora Test")));
}

TEST(Settings, NamesCannotEscapeTheFolderOrBreakTheFile) {
    // Even with "../" segments, the name maps to a file directly inside configFolder().
    const std::string path = settingsFilePath("../../evil/x");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(configFolder()));
    // A ']' in a section name or an '=' in a key would change how the line parses back, and an
    // empty app name gives no file name; each is refused with ErrInvalidCall and nothing is
    // written.
    EXPECT_EQ(errorNumberOf([] { saveSetting("App", "Sec]tion", "Key", "v"); }), ErrInvalidCall);
    EXPECT_EQ(errorNumberOf([] { saveSetting("App", "Section", "a=b", "v"); }), ErrInvalidCall);
    EXPECT_EQ(errorNumberOf([] { saveSetting("", "Section", "Key", "v"); }), ErrInvalidCall);
}

TEST(Settings, ABrokenStoreIsReportedAndNotOverwritten) {
    testsupport::useIsolatedConfigFolder();
    // Missing file and missing key are no failure.
    EXPECT_EQ(getSettingChecked("Broken", "Options", "Key", "dflt"), "dflt");

    // A settings file that is a folder cannot be read, and is not replaced.
    std::filesystem::create_directories(settingsFilePath("Broken") + "/inside");
    // getSetting hides the read failure and returns the default, while getSettingChecked reports
    // it as ErrPermissionDenied.
    EXPECT_EQ(getSetting("Broken", "Options", "Key", "dflt"), "dflt");
    EXPECT_EQ(errorNumberOf([] { getSettingChecked("Broken", "Options", "Key"); }), ErrPermissionDenied);
    // The save fails rather than putting a fresh file where the folder is, and the check below
    // shows the folder and its content remain.
    EXPECT_EQ(errorNumberOf([] { saveSetting("Broken", "Options", "Key", "v"); }), ErrPermissionDenied);
    EXPECT_TRUE(std::filesystem::is_directory(settingsFilePath("Broken") + "/inside"));

    // A FIFO in its place fails at once instead of blocking the read.
    ASSERT_EQ(::mkfifo(settingsFilePath("Fifo").c_str(), 0600), 0);
    // Opening a FIFO for reading would wait for a writer, so the read is expected to fail at once.
    EXPECT_EQ(errorNumberOf([] { getSettingChecked("Fifo", "Options", "Key"); }), ErrPermissionDenied);
    EXPECT_EQ(getSetting("Fifo", "Options", "Key", "dflt"), "dflt");
}

// What a user writes by hand reads the same after the program saved it.
TEST(IniFile, HandEditedFilesReadBackTheSameAfterASave) {
    // Collects every section with its entries, in order, so that two parses can be compared as a
    // whole.
    auto contentOf = [](const IniFile& file) {
        std::vector<std::pair<std::string, IniFile::Entries>> content;
        for (const std::string& section : file.sections()) content.emplace_back(section, *file.entries(section));
        return content;
    };
    // Covers trailing blanks, an escaped backslash and "\n", a CRLF end, a padded section name, an
    // entry with an empty key, ';' and '#' comments, a line without '=', and headers left open.
    const char* const texts[] = {
        "[A]\nkey = value \t\nnext=\\\\ \\n x\r\n",
        "[ spaced ]\n=no key\n; note\n# note\nlost line\n",
        // A header left open is not an entry, even when what follows its
        // '=' would be saved as a line ending in ']'.
        "[A]\n[=KA]\\ \n[x=y]\\\t\nkept=1\n",
    };
    for (const char* text : texts) {
        const IniFile file = IniFile::parse(text);
        // The parsed content, not the text, has to be stable: parse, format and parse again must
        // equal the first parse.
        EXPECT_EQ(contentOf(IniFile::parse(file.format())), contentOf(file)) << text;
    }
    // Only "kept=1" is an entry of A, because the two lines that start with '[' but end in a
    // backslash and a blank count neither as headers nor as entries.
    EXPECT_EQ(*IniFile::parse(texts[2]).entries("A"), (IniFile::Entries{{"kept", "1"}}));
}

// Files written on other systems end their lines with CR alone or with CRLF.
TEST(IniFile, ReadsLfCrAndCrLfLineEndsAlike) {
    const IniFile::Entries expected{{"Zoom", "150"}, {"Title", "a\nb"}};
    // LF, CRLF, CR alone, and a mix ending with no line end must all give the same two entries,
    // with "a\\nb" read as a newline.
    for (const char* text : {"[Options]\nZoom=150\nTitle=a\\nb\n", "[Options]\r\nZoom=150\r\nTitle=a\\nb\r\n",
                             "[Options]\rZoom=150\rTitle=a\\nb\r", "[Options]\r\nZoom=150\rTitle=a\\nb"}) {
        const IniFile file = IniFile::parse(text);
        ASSERT_TRUE(file.hasSection("Options")) << text;
        EXPECT_EQ(*file.entries("Options"), expected) << text;
    }
}

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporaries) {
    const std::string folder = configFolder() + "/atomic";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/doc.bin";
    // The old content has a zero byte inside it, passed with an explicit length of 8, so neither
    // the write nor the replacement may stop at that byte.
    writeFileAtomically(path, std::string("old\0data", 8));
    writeFileAtomically(path, "new");
    EXPECT_EQ(readWholeFile(path), "new");
    // A single entry remains, which shows the temporary used for each replacement is gone
    // afterwards.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    // A missing parent folder fails with ErrPathNotFound, and nothing readable is created.
    EXPECT_EQ(errorNumberOf([&] { writeFileAtomically(folder + "/missing/doc.bin", "x"); }), ErrPathNotFound);
    EXPECT_FALSE(readWholeFile(folder + "/missing/doc.bin"));
}

TEST(RegistryStore, KeysValuesAndSubtreesPersist) {
    // Starts from an empty tree, and the inner block saves before the store below loads from disk.
    std::filesystem::remove(RegistryStore::filePath());
    {
        RegistryStore reg = RegistryStore::load();
        reg.setValue("HKEY_CLASSES_ROOT\\Test.Thing.1", "", "Thing Class");
        reg.setValue("HKEY_CLASSES_ROOT\\Test.Thing.1\\CLSID", "", "{5A0C1001-0001-4000-8000-000000000001}");
        reg.setValue("HKEY_CLASSES_ROOT\\CLSID\\{X}\\InprocServer32", "ThreadingModel", "Apartment");
        reg.createKey("HKEY_CLASSES_ROOT\\CLSID\\{X}\\Programmable");
        reg.save();
    }
    RegistryStore reg = RegistryStore::load();
    // Key paths match without regard to case, and they accept '/' as a separator as well as a
    // trailing separator.
    EXPECT_EQ(reg.value("hkey_classes_root\\test.thing.1"), "Thing Class");
    EXPECT_EQ(reg.value("HKEY_CLASSES_ROOT/Test.Thing.1/CLSID/"), "{5A0C1001-0001-4000-8000-000000000001}");
    EXPECT_EQ(reg.value("HKEY_CLASSES_ROOT\\CLSID\\{X}\\InprocServer32", "threadingmodel"), "Apartment");
    EXPECT_TRUE(reg.keyExists("HKEY_CLASSES_ROOT\\CLSID"));
    // A key made by createKey exists but has no default value.
    EXPECT_FALSE(reg.value("HKEY_CLASSES_ROOT\\CLSID\\{X}\\Programmable"));
    auto subkeys = reg.subkeys("HKEY_CLASSES_ROOT\\CLSID\\{X}");
    EXPECT_EQ(subkeys, (std::vector<std::string>{"InprocServer32", "Programmable"}));

    // A case-insensitive match deletes the key with everything below it, while its parent and its
    // siblings stay.
    EXPECT_TRUE(reg.deleteKey("HKEY_CLASSES_ROOT\\CLSID\\{x}"));
    EXPECT_FALSE(reg.keyExists("HKEY_CLASSES_ROOT\\CLSID\\{X}\\InprocServer32"));
    EXPECT_TRUE(reg.keyExists("HKEY_CLASSES_ROOT\\CLSID"));
    EXPECT_TRUE(reg.keyExists("HKEY_CLASSES_ROOT\\Test.Thing.1"));
    EXPECT_EQ(errorNumberOf([&] { reg.setValue("Bad[Key]", "", "v"); }), ErrInvalidCall);
}

TEST(ProgramFolder, DataPathsJoinStoredPathsUnderTheProgramFolder) {
    // The program folder is expected to be the folder that holds this test binary.
    EXPECT_TRUE(std::filesystem::exists(programFolder() + "/test_platform_sys"));
    setProgramFolderOverride("/opt/velmora/");
    // Backslashes become '/', and only one separator is kept where the override's trailing '/'
    // meets the stored path's leading one.
    EXPECT_EQ(dataPath("\\images1\\X.bmp"), "/opt/velmora/images1/X.bmp");
    EXPECT_EQ(dataPath("images2", "Noot vlag up.bmp"), "/opt/velmora/images2/Noot vlag up.bmp");
    // An empty override returns to the real program folder.
    setProgramFolderOverride("");
    EXPECT_NE(programFolder(), "/opt/velmora/");
    // "a\\b" joined with "/c" gives "a/b/c": backslashes are converted and a single '/' joins the
    // parts.
    EXPECT_EQ(joinPath("a\\b", "/c"), "a/b/c");
}
