#include "platform/ui/QtApplication.h"

#include <QApplication>

namespace platform::ui {

QApplication& ensureApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    // Qt keeps references to argc and argv for the application's whole life,
    // so they must outlive it.
    static int argc = 1;
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    // Made anew whenever there is none: a host may have deleted the last one.
    return *new QApplication(argc, argv);
}

} // namespace platform::ui

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, under Qt's font database, keeps caches for the life of the
// process and never frees them; the leak checker of sanitizer builds is
// told so, and reports only our own leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
