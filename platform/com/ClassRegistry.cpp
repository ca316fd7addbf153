/*
 * Keeps the process-wide class registry and resolves classes for creation. Classes the program
 * registers itself come first, each with a factory the registry owns. Otherwise a class is looked
 * up in the per-user registry store, then by probing each lib*.so in the program folder through
 * PinnedLibrary, which keeps the library loaded for the one call. A component library, once
 * opened, stays listed with a reference of the registry's own until freeUnusedLibraries drops the
 * ones that report they can unload. writeClassEntries and removeClassEntries edit the store's
 * ProgID and CLSID keys under its change lock.
 */
#include "platform/com/ClassRegistry.h"

#include "platform/com/Bstr.h"
#include "platform/lang/RuntimeError.h"
#include "platform/process/ProcessWide.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace com {

namespace {

using GetClassObjectFn = HRESULT (*)(const CLSID&, const IID&, void**);
using CanUnloadNowFn = HRESULT (*)();
using RegisterFn = HRESULT (*)();
using ClassTableFn = const ClassInfo* (*)(size_t*);

// The ComObject base is made NotCounted, and the factory counts itself in the module only when
// counted_. That way, a factory the registry keeps does not keep its module counted as live.
class ClassFactory final : public ComObject<IClassFactory> {
public:
    ClassFactory(const ClassInfo& info, bool counted) : ComObject(NotCounted{}), info_(info), counted_(counted) {
        if (counted_) Module::objectCreated();
    }
    ~ClassFactory() override {
        if (counted_) Module::objectDestroyed();
    }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // Aggregation is refused: any non-null outer fails.
        if (outer) return CLASS_E_NOAGGREGATION;
        return info_.create(riid, object);
    }
    HRESULT LockServer(int32_t lock) override {
        // A nonzero lock takes a module lock; zero gives one back.
        lock ? Module::lock() : Module::unlock();
        return S_OK;
    }

private:
    // A copy of the ClassInfo; its string pointers still refer to the module's own text.
    const ClassInfo info_;
    const bool counted_;
};

// A class of the program itself, with the factory its module made for it.
struct LocalClass {
    ClassInfo info;
    // Given back through takeLocal and releaseAll when the class is unregistered or replaced.
    IClassFactory* factory; // a reference of the registry's own
};

struct Library {
    std::string path;
    // Taken with RTLD_NOLOAD in PinnedLibrary::open, so it adds a reference without running the
    // library's initialisers.
    void* handle; // the registry's own reference, until freeUnusedLibraries
    GetClassObjectFn getClassObject;
    CanUnloadNowFn canUnloadNow;
};

// What the registry holds, one per process. The lock guards these lists
// only: it is never held while a library loads or runs one of its entry
// points, since a library may create classes from there itself.
struct Registry {
    std::mutex mutex;
    std::vector<LocalClass> local;
    std::vector<Library> libraries;
};

// Shared by name through processWide, so the program and every library reach the same lists.
Registry& registry() { return platform::processWide<Registry>("com.ClassRegistry"); }

// A component library held loaded for one call into it.
class PinnedLibrary {
public:
    static std::optional<PinnedLibrary> open(const std::string& path);
    // The moved-from pin keeps a null handle, so only one of the two calls dlclose.
    PinnedLibrary(PinnedLibrary&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), entry_(other.entry_) {}
    PinnedLibrary& operator=(PinnedLibrary&&) = delete;
    // Drops only the pin's reference. A listed library stays loaded through the registry's own
    // reference.
    ~PinnedLibrary() {
        if (handle_) ::dlclose(handle_);
    }
    void* symbol(const char* name) const { return ::dlsym(handle_, name); }
    HRESULT getClassObject(const CLSID& clsid, REFIID riid, void** object) const {
        return entry_.getClassObject(clsid, riid, object);
    }

private:
    PinnedLibrary(void* handle, const Library& entry) : handle_(handle), entry_(entry) {}
    void* handle_;
    Library entry_;
};

// Loads a library (its initialisers run outside the registry's lock) and
// keeps it listed, loaded once, until freeUnusedLibraries; nothing when it
// is no component library.
std::optional<PinnedLibrary> PinnedLibrary::open(const std::string& path) {
    // Each open adds a reference of its own, separate from the registry's.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    Library entry{path, nullptr, reinterpret_cast<GetClassObjectFn>(::dlsym(handle, "DllGetClassObject")),
                  reinterpret_cast<CanUnloadNowFn>(::dlsym(handle, "DllCanUnloadNow"))};
    // A library lacking either entry point is no component library. It is closed again, and
    // nothing is returned.
    if (!entry.getClassObject || !entry.canUnloadNow) {
        ::dlclose(handle);
        return std::nullopt;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Paths are compared exactly, so a path already listed gets no second registry reference.
    const bool listed =
        std::any_of(r.libraries.begin(), r.libraries.end(), [&](const Library& lib) { return lib.path == path; });
    if (!listed) {
        // The registry's own reference; the library is loaded already, so
        // nothing of it runs here.
        entry.handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        // If the RTLD_NOLOAD open fails, nothing is listed, but the pin still serves this call.
        if (entry.handle) r.libraries.push_back(entry);
    }
    return PinnedLibrary(handle, entry);
}

// For example, classesKey("Kivkit.VM\\CLSID") gives kClassesRoot, a backslash, then
// "Kivkit.VM\CLSID".
std::string classesKey(std::string_view sub) { return std::string(platform::kClassesRoot) + "\\" + std::string(sub); }

// Either name may match, with ASCII letters compared without regard to case; a null name never
// matches.
bool namesClass(const ClassInfo& c, std::string_view progId) {
    return (c.progId && equalsIgnoringCase(std::string_view(c.progId), progId)) ||
        (c.versionIndependentProgId && equalsIgnoringCase(std::string_view(c.versionIndependentProgId), progId));
}

ComPtr<IClassFactory> localFactory(const CLSID& clsid) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& c : r.local) {
        // The first listed entry with the CLSID answers.
        if (c.info.clsid == clsid) return ComPtr<IClassFactory>(c.factory);
    }
    return {};
}

std::optional<CLSID> localClsidOf(std::string_view progId) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& c : r.local) {
        if (namesClass(c.info, progId)) return c.info.clsid;
    }
    return std::nullopt;
}

// Takes the classes of clsid out of the local list; their factories are
// released by the caller, outside the lock.
std::vector<IClassFactory*> takeLocal(const CLSID& clsid) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<IClassFactory*> taken;
    // erase hands back the next iterator, so every entry with the CLSID is removed in one pass.
    for (auto it = r.local.begin(); it != r.local.end();) {
        if (it->info.clsid == clsid) {
            taken.push_back(it->factory);
            it = r.local.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

void releaseAll(const std::vector<IClassFactory*>& factories) {
    for (IClassFactory* f : factories) f->Release();
}

std::vector<std::string> programFolderLibraries() {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(platform::programFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        // Only regular files named lib*.so count. The error_code overloads make an unreadable
        // folder or entry give a shorter list instead of throwing.
        if (entry.is_regular_file(ec) && name.starts_with("lib") && name.ends_with(".so"))
            paths.push_back(entry.path().string());
    }
    // Sorted, so libraries are always probed in the same order by path.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<CLSID> clsidFromRegistry(std::string_view progId) {
    const auto reg = platform::RegistryStore::load();
    std::string name(progId);
    // A CurVer value redirects the lookup. For example, "Kivkit.VM" with CurVer "Kivkit.VM.1"
    // reads "Kivkit.VM.1\CLSID".
    if (auto current = reg.value(classesKey(name + "\\CurVer"))) name = *current;
    if (auto text = reg.value(classesKey(name + "\\CLSID"))) return parseGuid(*text);
    return std::nullopt;
}

std::optional<CLSID> clsidFromProgramFolder(std::string_view progId) {
    for (const auto& path : programFolderLibraries()) {
        // Opening a library also lists it in the registry, even when its table holds no match.
        const auto lib = PinnedLibrary::open(path);
        if (!lib) continue;
        auto table = reinterpret_cast<ClassTableFn>(lib->symbol("VelmoraClassTable"));
        if (!table) continue;
        size_t count = 0;
        // The table is read while the pin still holds the library loaded; the first match in path
        // order wins.
        const ClassInfo* classes = table(&count);
        for (size_t i = 0; i < count; ++i) {
            if (namesClass(classes[i], progId)) return classes[i].clsid;
        }
    }
    return std::nullopt;
}

HRESULT askLibrary(const std::string& path, const CLSID& clsid, REFIID riid, void** object) {
    const auto lib = PinnedLibrary::open(path);
    // CO_E_DLLNOTFOUND covers both a library that will not load and one that is no component
    // library.
    if (!lib) return CO_E_DLLNOTFOUND;
    return lib->getClassObject(clsid, riid, object);
}

HRESULT runEntryPoint(const std::string& path, const char* name) {
    const auto lib = PinnedLibrary::open(path);
    if (!lib) return CO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<RegisterFn>(lib->symbol(name));
    // E_NOTIMPL when the library does not export the entry point.
    return fn ? fn() : E_NOTIMPL;
}

} // namespace

ComPtr<IClassFactory> makeClassFactory(const ClassInfo& info, FactoryCounting counting) {
    // attach takes over the reference the object is constructed with, without adding another.
    return ComPtr<IClassFactory>::attach(new ClassFactory(info, counting == FactoryCounting::Counted));
}

void registerClass(const ClassInfo& info) {
    // The new factory is made before the old ones are taken out. The old ones are released only
    // after the new one is listed, and outside the lock.
    IClassFactory* factory = makeClassFactory(info, FactoryCounting::NotCounted).detach();
    const auto replaced = takeLocal(info.clsid);
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        r.local.push_back({info, factory});
    }
    releaseAll(replaced);
}

void unregisterClass(const CLSID& clsid) { releaseAll(takeLocal(clsid)); }

std::optional<std::string> registeredLibraryOf(const CLSID& clsid) {
    try {
        // Reads the default value of CLSID\{...}\InprocServer32.
        return platform::RegistryStore::load().value(classesKey("CLSID\\" + formatGuid(clsid) + "\\InprocServer32"));
    } catch (const platform::RuntimeError&) {
        return std::nullopt; // an unreadable store names no library
    }
}

std::optional<CLSID> clsidFromProgId(std::string_view progId) {
    if (auto clsid = localClsidOf(progId)) return clsid;
    if (auto clsid = clsidFromRegistry(progId)) return clsid;
    return clsidFromProgramFolder(progId);
}

HRESULT getClassObject(const CLSID& clsid, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // A local class answers even when the store also names a library for it. QueryInterface adds
    // the caller's reference.
    if (const auto factory = localFactory(clsid)) return factory->QueryInterface(riid, object);
    if (const auto path = registeredLibraryOf(clsid)) {
        const HRESULT hr = askLibrary(*path, clsid, riid, object);
        // A registered library that fails, or will not load, falls through to probing the program
        // folder.
        if (succeeded(hr)) return hr;
    }
    for (const auto& path : programFolderLibraries()) {
        // The first library in path order that gives the object wins. The HRESULTs of the others
        // are dropped.
        if (succeeded(askLibrary(path, clsid, riid, object))) return S_OK;
    }
    return REGDB_E_CLASSNOTREG;
}

ComPtr<IUnknown> createObject(std::string_view progIdOrClsid) {
    // Text starting with a brace is parsed as a CLSID; anything else is looked up as a ProgID.
    auto clsid = progIdOrClsid.starts_with("{") ? parseGuid(progIdOrClsid) : clsidFromProgId(progIdOrClsid);
    auto cannotCreate = [&] {
        platform::raiseError(platform::ErrCannotCreateObject, "Cannot create object: " + std::string(progIdOrClsid));
    };
    if (!clsid) cannotCreate();
    ComPtr<IClassFactory> factory;
    // A failed HRESULT and a success that leaves a null pointer both raise 429.
    if (failed(getClassObject(*clsid, IID_IClassFactory, factory.putVoid())) || !factory) cannotCreate();
    ComPtr<IUnknown> object;
    if (failed(factory->CreateInstance(nullptr, IID_IUnknown, object.putVoid())) || !object) cannotCreate();
    return object;
}

ComPtr<IDispatch> createInstance(std::string_view progIdOrClsid) {
    auto dispatch = createObject(progIdOrClsid).as<IDispatch>();
    // An object with no IDispatch raises 430.
    if (!dispatch) platform::raiseError(platform::ErrNoAutomation);
    return dispatch;
}

size_t freeUnusedLibraries() {
    Registry& r = registry();
    std::vector<Library> candidates;
    {
        std::lock_guard lock(r.mutex);
        // A snapshot of the list, so that DllCanUnloadNow runs without the lock held.
        candidates = r.libraries;
    }
    size_t unloaded = 0;
    for (const Library& lib : candidates) {
        if (lib.canUnloadNow() != S_OK) continue;
        bool taken = false;
        {
            std::lock_guard lock(r.mutex);
            // The entry is matched again by handle and path under the lock. A library that left
            // the list meanwhile is not closed a second time.
            auto it = std::find_if(r.libraries.begin(), r.libraries.end(),
                                   [&](const Library& l) { return l.handle == lib.handle && l.path == lib.path; });
            if (it != r.libraries.end()) {
                r.libraries.erase(it);
                taken = true;
            }
        }
        if (taken) {
            ::dlclose(lib.handle);
            ++unloaded;
        }
    }
    return unloaded;
}

HRESULT registerLibrary(const std::string& path) { return runEntryPoint(path, "DllRegisterServer"); }
HRESULT unregisterLibrary(const std::string& path) { return runEntryPoint(path, "DllUnregisterServer"); }

HRESULT writeClassEntries(std::span<const ClassInfo> classes, const std::string& libraryPath) {
    try {
        // A RuntimeError from the lock, load, edits or save answers E_ACCESSDENIED. If it comes
        // before save, none of this call's edits reach the store.
        const auto lock = platform::RegistryStore::lockForChange();
        auto reg = platform::RegistryStore::load();
        for (const auto& c : classes) {
            const std::string clsid = formatGuid(c.clsid);
            const std::string clsidKey = classesKey("CLSID\\" + clsid);
            // progId and versionIndependentProgId must be non-null here, though namesClass accepts
            // null names.
            reg.setValue(classesKey(c.progId), "", c.description);
            reg.setValue(classesKey(std::string(c.progId) + "\\CLSID"), "", clsid);
            reg.setValue(classesKey(c.versionIndependentProgId), "", c.description);
            reg.setValue(classesKey(std::string(c.versionIndependentProgId) + "\\CurVer"), "", c.progId);
            reg.deleteKey(clsidKey); // written anew at each registration
            reg.setValue(clsidKey, "", c.description);
            reg.setValue(clsidKey + "\\ProgID", "", c.progId);
            reg.setValue(clsidKey + "\\VersionIndependentProgID", "", c.versionIndependentProgId);
            reg.createKey(clsidKey + "\\Programmable");
            reg.setValue(clsidKey + "\\InprocServer32", "", libraryPath);
            // Every class is written with ThreadingModel "Apartment".
            reg.setValue(clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment");
        }
        reg.save();
        return S_OK;
    } catch (const platform::RuntimeError&) {
        return E_ACCESSDENIED;
    }
}

HRESULT removeClassEntries(std::span<const ClassInfo> classes) {
    try {
        const auto lock = platform::RegistryStore::lockForChange();
        auto reg = platform::RegistryStore::load();
        for (const auto& c : classes) {
            // Deletes the ProgID, version-independent ProgID and CLSID keys of each class, with
            // everything beneath them.
            reg.deleteKey(classesKey(c.progId));
            reg.deleteKey(classesKey(c.versionIndependentProgId));
            reg.deleteKey(classesKey("CLSID\\" + formatGuid(c.clsid)));
        }
        reg.save();
        return S_OK;
    } catch (const platform::RuntimeError&) {
        return E_ACCESSDENIED; // unlike a silent success, the caller learns it failed
    }
}

} // namespace com
