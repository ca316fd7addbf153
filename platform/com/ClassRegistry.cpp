#include "platform/com/ClassRegistry.h"

#include "platform/com/Bstr.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <vector>

namespace com {

namespace {

using GetClassObjectFn = HRESULT (*)(const CLSID&, const IID&, void**);
using CanUnloadNowFn = HRESULT (*)();
using RegisterFn = HRESULT (*)();
using ClassTableFn = const ClassInfo* (*)(size_t*);

class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(const ClassInfo& info) : ComObject(NotCounted{}), info_(info) {}
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return info_.create(riid, object);
    }
    HRESULT LockServer(int32_t lock) override {
        lock ? Module::lock() : Module::unlock();
        return S_OK;
    }

private:
    const ClassInfo info_;
};

struct Library {
    std::string path;
    void* handle;
    GetClassObjectFn getClassObject;
    CanUnloadNowFn canUnloadNow;
};

std::mutex registryMutex;

std::vector<ClassInfo>& localClasses() {
    static std::vector<ClassInfo> classes;
    return classes;
}

std::vector<Library>& loadedLibraries() {
    static std::vector<Library> libraries;
    return libraries;
}

std::string classesKey(std::string_view sub) { return std::string(platform::kClassesRoot) + "\\" + std::string(sub); }

const ClassInfo* findLocal(const CLSID& clsid) {
    for (const auto& c : localClasses()) {
        if (c.clsid == clsid) return &c;
    }
    return nullptr;
}

bool namesClass(const ClassInfo& c, std::string_view progId) {
    return (c.progId && equalsIgnoringCase(std::string_view(c.progId), progId)) ||
        (c.versionIndependentProgId && equalsIgnoringCase(std::string_view(c.versionIndependentProgId), progId));
}

// Loads a library once; null when it is no component library.
const Library* loadLibrary(const std::string& path) {
    for (const auto& lib : loadedLibraries()) {
        if (lib.path == path) return &lib;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    auto get = reinterpret_cast<GetClassObjectFn>(::dlsym(handle, "DllGetClassObject"));
    auto canUnload = reinterpret_cast<CanUnloadNowFn>(::dlsym(handle, "DllCanUnloadNow"));
    if (!get || !canUnload) {
        ::dlclose(handle);
        return nullptr;
    }
    loadedLibraries().push_back({path, handle, get, canUnload});
    return &loadedLibraries().back();
}

std::vector<std::string> programFolderLibraries() {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(platform::programFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.starts_with("lib") && name.ends_with(".so"))
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<CLSID> clsidFromRegistry(std::string_view progId) {
    const auto reg = platform::RegistryStore::load();
    std::string name(progId);
    if (auto current = reg.value(classesKey(name + "\\CurVer"))) name = *current;
    if (auto text = reg.value(classesKey(name + "\\CLSID"))) return parseGuid(*text);
    return std::nullopt;
}

std::optional<CLSID> clsidFromProgramFolder(std::string_view progId) {
    for (const auto& path : programFolderLibraries()) {
        const Library* lib = loadLibrary(path);
        if (!lib) continue;
        auto table = reinterpret_cast<ClassTableFn>(::dlsym(lib->handle, "VelmoraClassTable"));
        if (!table) continue;
        size_t count = 0;
        const ClassInfo* classes = table(&count);
        for (size_t i = 0; i < count; ++i) {
            if (namesClass(classes[i], progId)) return classes[i].clsid;
        }
    }
    return std::nullopt;
}

HRESULT askLibrary(const Library* lib, const CLSID& clsid, REFIID riid, void** object) {
    if (!lib) return CO_E_DLLNOTFOUND;
    return lib->getClassObject(clsid, riid, object);
}

HRESULT runEntryPoint(const std::string& path, const char* name) {
    std::lock_guard lock(registryMutex);
    const Library* lib = loadLibrary(path);
    if (!lib) return CO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<RegisterFn>(::dlsym(lib->handle, name));
    return fn ? fn() : E_NOTIMPL;
}

} // namespace

ComPtr<IClassFactory> makeClassFactory(const ClassInfo& info) {
    return ComPtr<IClassFactory>::attach(new ClassFactory(info));
}

void registerClass(const ClassInfo& info) {
    std::lock_guard lock(registryMutex);
    auto& classes = localClasses();
    classes.erase(
        std::remove_if(classes.begin(), classes.end(), [&](const ClassInfo& c) { return c.clsid == info.clsid; }),
        classes.end());
    classes.push_back(info);
}

void unregisterClass(const CLSID& clsid) {
    std::lock_guard lock(registryMutex);
    auto& classes = localClasses();
    classes.erase(std::remove_if(classes.begin(), classes.end(), [&](const ClassInfo& c) { return c.clsid == clsid; }),
                  classes.end());
}

std::optional<CLSID> clsidFromProgId(std::string_view progId) {
    std::lock_guard lock(registryMutex);
    for (const auto& c : localClasses()) {
        if (namesClass(c, progId)) return c.clsid;
    }
    if (auto clsid = clsidFromRegistry(progId)) return clsid;
    return clsidFromProgramFolder(progId);
}

HRESULT getClassObject(const CLSID& clsid, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    std::lock_guard lock(registryMutex);
    if (const ClassInfo* local = findLocal(clsid)) return makeClassFactory(*local)->QueryInterface(riid, object);
    const auto reg = platform::RegistryStore::load();
    if (auto path = reg.value(classesKey("CLSID\\" + formatGuid(clsid) + "\\InprocServer32"))) {
        const HRESULT hr = askLibrary(loadLibrary(*path), clsid, riid, object);
        if (succeeded(hr)) return hr;
    }
    for (const auto& path : programFolderLibraries()) {
        if (succeeded(askLibrary(loadLibrary(path), clsid, riid, object))) return S_OK;
    }
    return REGDB_E_CLASSNOTREG;
}

ComPtr<IUnknown> createObject(std::string_view progIdOrClsid) {
    auto clsid = progIdOrClsid.starts_with("{") ? parseGuid(progIdOrClsid) : clsidFromProgId(progIdOrClsid);
    auto cannotCreate = [&] {
        platform::raiseError(platform::ErrCannotCreateObject, "Cannot create object: " + std::string(progIdOrClsid));
    };
    if (!clsid) cannotCreate();
    ComPtr<IClassFactory> factory;
    if (failed(getClassObject(*clsid, IID_IClassFactory, factory.putVoid())) || !factory) cannotCreate();
    ComPtr<IUnknown> object;
    if (failed(factory->CreateInstance(nullptr, IID_IUnknown, object.putVoid())) || !object) cannotCreate();
    return object;
}

ComPtr<IDispatch> createInstance(std::string_view progIdOrClsid) {
    auto dispatch = createObject(progIdOrClsid).as<IDispatch>();
    if (!dispatch) platform::raiseError(platform::ErrNoAutomation);
    return dispatch;
}

size_t freeUnusedLibraries() {
    std::lock_guard lock(registryMutex);
    auto& libs = loadedLibraries();
    size_t unloaded = 0;
    for (auto it = libs.begin(); it != libs.end();) {
        if (it->canUnloadNow() == S_OK) {
            ::dlclose(it->handle);
            it = libs.erase(it);
            ++unloaded;
        } else {
            ++it;
        }
    }
    return unloaded;
}

HRESULT registerLibrary(const std::string& path) { return runEntryPoint(path, "DllRegisterServer"); }
HRESULT unregisterLibrary(const std::string& path) { return runEntryPoint(path, "DllUnregisterServer"); }

HRESULT writeClassEntries(std::span<const ClassInfo> classes, const std::string& libraryPath) {
    try {
        const auto lock = platform::RegistryStore::lockForChange();
        auto reg = platform::RegistryStore::load();
        for (const auto& c : classes) {
            const std::string clsid = formatGuid(c.clsid);
            const std::string clsidKey = classesKey("CLSID\\" + clsid);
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
