#include "platform/com/LibraryFrame.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace com::library {

HRESULT getClassObject(std::span<const ClassInfo> classes, const CLSID& clsid, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    for (const auto& c : classes) {
        // A new factory per request, counted while the caller holds it, so
        // that the library is not unloaded under it.
        if (c.clsid == clsid) return makeClassFactory(c, FactoryCounting::Counted)->QueryInterface(riid, object);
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
