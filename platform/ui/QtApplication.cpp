#include "platform/ui/QtApplication.h"

#include <QApplication>

namespace platform::ui {

QApplication& ensureApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    // Qt keeps references to argc and argv for the application's whole life,
    // so they must outlive it.
    static int argc = 1;
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

} // namespace platform::ui
