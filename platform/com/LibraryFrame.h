#pragma once
#include "platform/com/ClassRegistry.h"
#include "platform/com/Module.h"

#include <span>
#include <string>

// The frame of a component library: the library lists its classes once and
//     VELMORA_DEFINE_LIBRARY(kClasses)
// (kClasses: a static array of ClassInfo) emits the exported entry points
//   DllGetClassObject   a factory of a listed class, which keeps the library
//                       loaded while it is held; else CLASS_E_CLASSNOTAVAILABLE
//   DllCanUnloadNow     S_OK when no object and no lock of the library lives
//   DllRegisterServer   writes the classes into the per-user registry store
//   DllUnregisterServer removes them again
// and VelmoraClassTable, through which the runtime finds a ProgID in a
// library that is not registered. VELMORA_DEFINE_LIBRARY_WITH_UNLOAD adds a
// function run when DllCanUnloadNow answers S_OK (to release what the
// library holds for its lifetime).
//
// Build the library with velmora_com_library(<target>) so that its copy of
// the platform code, and thereby its module counts, stay its own; the
// process-wide services (ProcessWide.h) are shared all the same.
namespace com::library {

HRESULT getClassObject(std::span<const ClassInfo> classes, const CLSID& clsid, REFIID riid, void** object);
HRESULT canUnloadNow(void (*beforeUnload)());
// The full path of the shared object that holds address.
std::string modulePath(const void* address);

} // namespace com::library

#define VELMORA_LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))

#define VELMORA_DEFINE_LIBRARY_WITH_UNLOAD(classes, beforeUnload)                                                      \
    VELMORA_LIBRARY_EXPORT com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& riid,               \
                                                          void** object) {                                             \
        return com::library::getClassObject(classes, clsid, riid, object);                                             \
    }                                                                                                                  \
    VELMORA_LIBRARY_EXPORT com::HRESULT DllCanUnloadNow() { return com::library::canUnloadNow(beforeUnload); }         \
    VELMORA_LIBRARY_EXPORT com::HRESULT DllRegisterServer() {                                                          \
        return com::writeClassEntries(classes,                                                                         \
                                      com::library::modulePath(reinterpret_cast<const void*>(&DllRegisterServer)));    \
    }                                                                                                                  \
    VELMORA_LIBRARY_EXPORT com::HRESULT DllUnregisterServer() { return com::removeClassEntries(classes); }             \
    VELMORA_LIBRARY_EXPORT const com::ClassInfo* VelmoraClassTable(size_t* count) {                                    \
        *count = std::size(classes);                                                                                   \
        return std::data(classes);                                                                                     \
    }

#define VELMORA_DEFINE_LIBRARY(classes) VELMORA_DEFINE_LIBRARY_WITH_UNLOAD(classes, nullptr)
