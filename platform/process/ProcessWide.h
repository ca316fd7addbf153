#pragma once

// Services that must be one per process: the message service, the class
// registry and the handle table. The program and every component library
// link the platform code privately, each with a copy of its own; what such a
// service holds lives in the small shared platform library instead, made by
// whichever module asks first and kept until the process ends, so that what
// the program installs reaches every library.
namespace platform {

// The instance called name, made by make() at the first request. Names are
// those of the services ("com.ClassRegistry"); make must not ask for another
// process-wide instance.
void* processWideInstance(const char* name, void* (*make)());

// The process's one T (default-constructed on first use, never destroyed:
// modules may go before the process does, so T must hold plain data).
template <typename T>
T& processWide(const char* name) {
    static T* const instance = static_cast<T*>(processWideInstance(name, []() -> void* { return new T(); }));
    return *instance;
}

} // namespace platform
