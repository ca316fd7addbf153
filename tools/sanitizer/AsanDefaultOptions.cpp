// The address sanitizer runtime's options that every executable of the
// sanitizer and fuzz builds needs, built into each of them (the top
// CMakeLists.txt links this into every executable there), so that a run by
// hand, under CTest, by the build or by scripts/fuzz behaves alike without
// any ASAN_OPTIONS. What ASAN_OPTIONS of the environment says comes after
// these and wins.
//
// intercept_tls_get_addr=0: GCC 12's runtime on glibc 2.36 misreads the
// allocator's header of a thread's dynamic TLS block that starts 16 bytes
// past a page boundary and records a made-up range, which the leak checker
// then faults scanning at exit; without the interception of
// __tls_get_addr it records none. clang's runtime has the same fault.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
