// The end-to-end runs' look at the X display: grab-screen <file.png> saves
// what it shows as a PNG file; grab-screen <wait> ... is one of the screen
// waits of ScreenWaits.h.
#include "ScreenWaits.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

int run(const std::vector<std::string>& args) {
    if (const std::optional<int> waited = vl::test::runScreenWait(args)) return *waited;
    if (args.size() != 1) {
        std::cerr << "usage: grab-screen <file.png> | " << vl::test::kScreenWaitUsage << "\n";
        return 2;
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
    return !picture.isNull() && picture.save(QString::fromStdString(args[0]), "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) { return vl::test::runProbe("grab-screen", argc, argv, run); }
