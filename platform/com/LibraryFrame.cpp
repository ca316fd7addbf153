#include "platform/com/LibraryFrame.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace com::library {

namespace {
std::mutex factoryMutex;
// Factories are made at the first request and kept for the module's life.
std::map<GUID, ComPtr<IClassFactory>>& factories() {
    static std::map<GUID, ComPtr<IClassFactory>> made;
    return made;
}
} // namespace

HRESULT getClassObject(std::span<const ClassInfo> classes, const CLSID& clsid, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    for (const auto& c : classes) {
        if (c.clsid != clsid) continue;
        std::lock_guard lock(factoryMutex);
        auto& factory = factories()[clsid];
        if (!factory) factory = makeClassFactory(c);
        return factory->QueryInterface(riid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT canUnloadNow(void (*beforeUnload)()) {
    if (!Module::canUnload()) return S_FALSE;
    if (beforeUnload) beforeUnload();
    return S_OK;
}

std::string modulePath(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    return ::realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

} // namespace com::library
