// The reader of settings and key-store files, which a user may edit by hand.
// The input is taken as a whole file.
//
// Properties: whatever is read is written in a form that reads back the
// same (sections, keys and values, in order); any value stored under a
// valid name reads back exactly; the settings and key-store readers take any
// file without failing.
#include "FuzzInput.h"

#include "platform/sys/IniFile.h"
#include "platform/sys/RegistryStore.h"
#include "platform/sys/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool sameContent(const platform::IniFile& a, const platform::IniFile& b) {
    if (a.sections() != b.sections()) return false;
    for (const std::string& section : a.sections())
        if (*a.entries(section) != *b.entries(section)) return false;
    return true;
}

void checkFormatReadsBack(const platform::IniFile& file) {
    const std::string text = file.format();
    const platform::IniFile again = platform::IniFile::parse(text);
    VELMORA_FUZZ_CHECK(sameContent(file, again));
    VELMORA_FUZZ_CHECK(again.format() == text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Settings go to a folder of this run's own, never the user's.
    static std::string folder = (fuzzScratchFolder() / "velmora-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data())) setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::atexit([] { std::filesystem::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::IniFile file = platform::IniFile::parse(text);
    checkFormatReadsBack(file);

    // The input as a value: any text survives.
    file.set("Fuzz", "Value", text);
    VELMORA_FUZZ_CHECK(platform::IniFile::parse(file.format()).value("fuzz", "value") == text);
    checkFormatReadsBack(file);

    // The real readers, on the input as their file.
    writeFile(platform::settingsFilePath("Fuzz"), text);
    writeFile(platform::RegistryStore::filePath(), text);
    const platform::IniFile parsed = platform::IniFile::parse(text);
    platform::RegistryStore store = platform::RegistryStore::load();
    int lookups = 0;
    for (const std::string& section : parsed.sections()) {
        store.keyExists(section);
        store.subkeys(section);
        for (const auto& [key, value] : *parsed.entries(section)) {
            if (++lookups > 8) break;
            VELMORA_FUZZ_CHECK(platform::getSetting("Fuzz", section, key, "-") == parsed.value(section, key));
        }
    }
    if (!parsed.sections().empty()) store.deleteKey(parsed.sections().front());
    return 0;
}
