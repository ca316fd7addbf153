#pragma once

// The live-object and lock counts of the module (program or shared library)
// this code is linked into; a library may be unloaded when both are zero.
// Every shared library holds its own copy, as its static platform code is
// private to it.
namespace com {

class Module {
public:
    static void objectCreated();
    static void objectDestroyed();
    static void lock();
    static void unlock();
    static long objectCount();
    static long lockCount();
    static bool canUnload();
};

} // namespace com
