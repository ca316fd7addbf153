// Saves what the X display shows as a PNG file: grab-screen <file.png>
// [window id]. The end-to-end tests take their screenshots with it.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: grab-screen <file.png> [window id]\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const WId window = argc > 2 ? WId(std::strtoull(argv[2], nullptr, 0)) : 0;
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    return !picture.isNull() && picture.save(argv[1], "PNG") ? 0 : 1;
}
