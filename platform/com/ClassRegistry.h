#pragma once
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Classes by CLSID, ProgID ("Kivkit.VM.1") and version-independent ProgID
// ("Kivkit.VM"), their factories, and creation by name through the
// per-user registry store.
namespace com {

struct ClassInfo {
    CLSID clsid;
    const char* progId;
    const char* versionIndependentProgId;
    const char* description; // the help string, e.g. "VM Class"
    HRESULT (*create)(REFIID riid, void** object); // one new object per call
};

// The creator of a class for ClassInfo::create.
template <typename T>
HRESULT createObjectOf(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    try {
        auto instance = makeObject<T>();
        return instance->QueryInterface(riid, object);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// Whether a factory counts as a live object of the module that made it. A
// factory handed to a caller does, so that its library stays loaded while
// the caller holds it; one the module keeps for itself does not. LockServer
// counts as a lock either way.
enum class FactoryCounting { Counted, NotCounted };

// A factory of one class, made by the module that calls this.
ComPtr<IClassFactory> makeClassFactory(const ClassInfo& info, FactoryCounting counting);

// The registry is one per process: classes registered here, the libraries
// loaded and the ProgIDs they answer are the same for the program and for
// every component library. None of it is locked while a library loads or
// runs an entry point, so a library may create classes from there.

// Classes of the calling module, created without any library, by the
// program and every library alike; the factory is made here, by the caller.
void registerClass(const ClassInfo& info);
void unregisterClass(const CLSID& clsid);

// The library the registry store names for a class; nothing when it names
// none or cannot be read. Never looks into the program folder.
std::optional<std::string> registeredLibraryOf(const CLSID& clsid);

// CLSID of a ProgID or version-independent ProgID (classes of this program
// first, then the registry store, then the libraries in the program folder).
std::optional<CLSID> clsidFromProgId(std::string_view progId);

// The factory of a class: this program's classes, else the library named by
// the registry store, else each lib*.so in the program folder. A library is
// loaded once and stays loaded until freeUnusedLibraries.
HRESULT getClassObject(const CLSID& clsid, REFIID riid, void** object);

// Creates an object from a ProgID or a braced CLSID text. Raises 429
// (cannot create object) when the class is unknown or its library fails,
// 430 when it has no IDispatch.
ComPtr<IUnknown> createObject(std::string_view progIdOrClsid);
ComPtr<IDispatch> createInstance(std::string_view progIdOrClsid);

// Asks every loaded library DllCanUnloadNow and unloads those that answer
// S_OK; answers how many were unloaded.
size_t freeUnusedLibraries();

// Loads a library and runs its DllRegisterServer or DllUnregisterServer.
HRESULT registerLibrary(const std::string& path);
HRESULT unregisterLibrary(const std::string& path);

// Registry entries of classes, as DllRegisterServer writes them.
HRESULT writeClassEntries(std::span<const ClassInfo> classes, const std::string& libraryPath);
HRESULT removeClassEntries(std::span<const ClassInfo> classes);

} // namespace com
