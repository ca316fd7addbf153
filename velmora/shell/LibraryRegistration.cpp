/*
 * Finds which shipped component libraries already appear in the key store and registers the rest.
 * It gathers every InprocServer32 value under the classes root's CLSID key. It then compares each
 * library's canonical path in the program folder against that set. Paths are answered only for
 * registrations that succeeded.
 */
#include "velmora/shell/LibraryRegistration.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/HResult.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"

#include <filesystem>
#include <set>

namespace vl {

namespace {

// Every library path that a class entry of the key store names.
std::set<std::string> registeredLibraryPaths() {
    std::set<std::string> paths;
    const auto store = platform::RegistryStore::load();
    const std::string classes = std::string(platform::kClassesRoot) + "\\CLSID";
    for (const std::string& clsid : store.subkeys(classes)) {
        // Class entries without an InprocServer32 value add nothing.
        if (auto path = store.value(classes + "\\" + clsid + "\\InprocServer32")) paths.insert(*path);
    }
    return paths;
}

} // namespace

const std::vector<std::string>& componentLibraryNames() {
    // Built once on first call and shared for the run.
    static const std::vector<std::string> names = {"libLayrix.so", "libSorvex.so", "libSonavox.so", "libRavelle.so",
                                                   "libKivkit.so"};
    return names;
}

std::vector<std::string> RegisterMissingLibraries() {
    std::vector<std::string> registered;
    std::set<std::string> known;
    try {
        known = registeredLibraryPaths();
    } catch (const std::exception&) {
        // An unreadable store names nothing; registering writes it anew.
    }
    for (const std::string& name : componentLibraryNames()) {
        std::error_code error;
        // A library that is not present sets `error` and is skipped on the next line.
        const std::string path = std::filesystem::canonical(platform::dataPath(name), error).string();
        // Stored values are compared as exact strings against the canonical path.
        if (error || known.count(path) != 0 || !std::filesystem::is_regular_file(path, error)) continue;
        // A failed registration is neither reported nor retried in this run.
        if (com::succeeded(com::registerLibrary(path))) registered.push_back(path);
    }
    return registered;
}

} // namespace vl
