#include "ScreenWaits.h"

#include "platform/lang/RuntimeError.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace vl::test {
namespace {

constexpr int kPollMs = 100;
// A screen that stays the same over this many looks in a row has settled,
// however long a busy machine keeps the program from drawing between them.
constexpr int kStillLooks = 3;

// How long a wait looks before it gives up: XS_PATIENCE seconds when the
// run sets it, else two minutes, so that a machine many times slower than
// usual gets there and a broken program still ends the run.
int patienceMs() {
    const char* seconds = std::getenv("XS_PATIENCE");
    const int fromRun = seconds ? std::atoi(seconds) : 0;
    return (fromRun > 0 ? fromRun : 120) * 1000;
}

std::string patienceText() { return std::to_string(patienceMs() / 1000) + " s"; }

QImage grab(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool holdsInk(const QImage& picture) {
    constexpr int kDark = 64;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qRed(pixel) < kDark && qGreen(pixel) < kDark && qBlue(pixel) < kDark) return true;
        }
    return false;
}

// Polls the screen in the rectangle until `done` holds; false after the
// patience has run out.
template <class Done>
bool pollScreen(const QRect& area, Done&& done) {
    QElapsedTimer waited;
    waited.start();
    const int patience = patienceMs();
    while (waited.elapsed() < patience) {
        if (done(grab(area))) return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

int waitInk(const QRect& area) {
    if (pollScreen(area, holdsInk)) return 0;
    std::cerr << "probe: nothing was drawn in the rectangle for " << patienceText() << "\n";
    return 1;
}

// Whether a pixel is near the colour, within a quarter of the range in
// each channel: anti-aliased edges count, the paper does not.
bool holdsColour(const QImage& picture, QRgb colour) {
    constexpr int kNear = 64;
    const auto near = [&](int a, int b) { return std::abs(a - b) < kNear; };
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (near(qRed(pixel), qRed(colour)) && near(qGreen(pixel), qGreen(colour)) &&
                near(qBlue(pixel), qBlue(colour)))
                return true;
        }
    return false;
}

int waitColour(const std::string& hex, const QRect& area) {
    const QRgb colour = QRgb(std::stoul(hex, nullptr, 16));
    if (pollScreen(area, [&](const QImage& seen) { return holdsColour(seen, colour); })) return 0;
    std::cerr << "probe: nothing of colour " << hex << " was drawn in the rectangle for " << patienceText() << "\n";
    return 1;
}

// The rectangle of a screenshot; a file that cannot be read ends the probe.
QImage referenceArea(const std::string& path, const QRect& area) {
    QImage reference;
    if (!reference.load(QString::fromStdString(path))) throw std::runtime_error("cannot read " + path);
    return reference.copy(area).convertToFormat(QImage::Format_RGB32);
}

int waitChange(const std::string& referencePath, const QRect& area) {
    const QImage reference = referenceArea(referencePath, area);
    if (pollScreen(area, [&](const QImage& seen) { return seen != reference; })) return 0;
    std::cerr << "probe: the screen stayed as in " << referencePath << " for " << patienceText() << "\n";
    return 1;
}

int waitSame(const std::string& referencePath, const QRect& area) {
    const QImage reference = referenceArea(referencePath, area);
    if (pollScreen(area, [&](const QImage& seen) { return seen == reference; })) return 0;
    std::cerr << "probe: the screen did not come back to " << referencePath << " in " << patienceText() << "\n";
    return 1;
}

int ink(const std::string& path) {
    QImage picture;
    if (!picture.load(QString::fromStdString(path))) throw std::runtime_error("cannot read " + path);
    if (holdsInk(picture)) return 0;
    std::cerr << "probe: " << path << " is blank\n";
    return 1;
}

// How many pixels differ where the screen, its content shifted back by
// (dx, dy), and the reference show the same part of what is drawn; the
// count stops once it passes `cap`.
long long mismatchAt(const QImage& reference, const QImage& seen, int dx, int dy, long long cap) {
    const int width = reference.width() - std::abs(dx), height = reference.height() - std::abs(dy);
    long long differing = 0;
    for (int y = 0; y < height && differing <= cap; ++y) {
        const int ry = y + std::max(dy, 0), rx = std::max(dx, 0);
        const auto* fromReference = reinterpret_cast<const QRgb*>(reference.constScanLine(ry)) + rx;
        const auto* fromScreen = reinterpret_cast<const QRgb*>(seen.constScanLine(ry - dy)) + (rx - dx);
        for (int x = 0; x < width; ++x)
            if (fromReference[x] != fromScreen[x]) ++differing;
    }
    return differing;
}

// Waits until the rectangle has shown the same for the milliseconds given
// and over kStillLooks looks in a row; looks that differ in no more than
// `tolerated` pixels count as the same.
bool settles(int stillMs, const QRect& area, long long tolerated = 0) {
    QImage last = grab(area);
    QElapsedTimer still;
    still.start();
    int looks = 0;
    return pollScreen(area, [&](const QImage& seen) {
        if (seen == last || (tolerated > 0 && mismatchAt(last, seen, 0, 0, tolerated) <= tolerated))
            return ++looks >= kStillLooks && still.elapsed() >= stillMs;
        last = seen;
        looks = 0;
        still.restart();
        return false;
    });
}

bool saveScreen(const std::string& screenshot) {
    const QImage screen = grab(QGuiApplication::primaryScreen()->geometry());
    return screen.save(QString::fromStdString(screenshot), "PNG");
}

int waitStill(int stillMs, const QRect& area, const std::string& screenshot) {
    if (!settles(stillMs, area)) {
        std::cerr << "probe: the screen kept changing for " << patienceText() << "\n";
        return 1;
    }
    return screenshot.empty() || saveScreen(screenshot) ? 0 : 2;
}

// The whole screen once it has settled, a text cursor blinking in a box
// being no drawing.
int settledShot(const std::string& screenshot) {
    constexpr int kStillMs = 300;
    constexpr long long kCursorPixels = 100;
    if (!settles(kStillMs, QGuiApplication::primaryScreen()->geometry(), kCursorPixels)) {
        std::cerr << "probe: the screen kept changing for " << patienceText() << "\n";
        return 1;
    }
    return saveScreen(screenshot) ? 0 : 2;
}

// The shift along one of the two directions, up to half the rectangle's
// size and not none, under which the screen agrees best with the
// reference, if it agrees at all: at most one in 500 of the pixels both
// show differing.
std::optional<QPoint> shiftFrom(const QImage& reference, const QImage& seen) {
    std::optional<QPoint> best;
    double fewest = 1;
    auto tryShift = [&](int dx, int dy) {
        const long long shared = (long long)(reference.width() - std::abs(dx)) * (reference.height() - std::abs(dy));
        const long long cap = std::min<long long>(shared / 500, (long long)(fewest * double(shared)));
        const long long differing = mismatchAt(reference, seen, dx, dy, cap);
        const double share = double(differing) / double(shared);
        if (differing > cap || (best && share >= fewest)) return;
        fewest = share;
        best = QPoint(dx, dy);
    };
    for (int dy = 1; dy <= reference.height() / 2; ++dy) tryShift(0, dy), tryShift(0, -dy);
    for (int dx = 1; dx <= reference.width() / 2; ++dx) tryShift(dx, 0), tryShift(-dx, 0);
    return best;
}

// Waits until the view in the rectangle has scrolled from the reference
// screenshot and come to rest, then prints how far, across and down in
// screen pixels, the content having moved the other way: "<across> <down>".
int scrolled(const std::string& referencePath, const QRect& area) {
    const QImage reference = referenceArea(referencePath, area);
    QImage last = grab(area);
    std::optional<QPoint> shift;
    const bool done = pollScreen(area, [&](const QImage& seen) {
        const bool still = seen == last;
        last = seen;
        if (!still || seen == reference) return false;
        shift = shiftFrom(reference, seen);
        return shift.has_value();
    });
    if (!done) {
        std::cerr << "probe: the screen came to no shift of " << referencePath << " along one direction in "
                  << patienceText() << "\n";
        return 1;
    }
    std::cout << shift->x() << " " << shift->y() << "\n";
    return 0;
}

// Whether a client of the display holds the pointer: whether a grab of our
// own is refused.
bool pointerHeldElsewhere(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_grab_pointer_cookie_t asked = xcb_grab_pointer(connection, 0, root, 0, XCB_GRAB_MODE_ASYNC,
                                                             XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    const std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&std::free)> reply(
        xcb_grab_pointer_reply(connection, asked, nullptr), &std::free);
    if (!reply) throw std::runtime_error("the display answered no pointer grab");
    if (reply->status != XCB_GRAB_STATUS_SUCCESS) return true;
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return false;
}

// A display connection of our own, and its root window.
struct Display {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection{xcb_connect(nullptr, nullptr),
                                                                            &xcb_disconnect};
    xcb_window_t root = 0;
    Display() {
        if (xcb_connection_has_error(connection.get())) throw std::runtime_error("cannot open the display");
        root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    }
};

bool pointerHeld() {
    const Display display;
    return pointerHeldElsewhere(display.connection.get(), display.root);
}

// A control that captured the pointer at a press, or an open menu, keeps
// every pointer event until it lets go; the run's next move must come
// after that.
int waitPointerFree() {
    const Display display;
    QElapsedTimer waited;
    waited.start();
    const int patience = patienceMs();
    while (pointerHeldElsewhere(display.connection.get(), display.root)) {
        if (waited.elapsed() >= patience) {
            std::cerr << "probe: a window held the pointer for " << patienceText() << "\n";
            return 1;
        }
        QThread::msleep(kPollMs / 4);
    }
    return 0;
}

// Waits until the X selection holds the text: a box of the program that
// selects its whole text makes it the selection once it has taken every
// key typed before.
int waitSelection(const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QElapsedTimer waited;
    waited.start();
    const int patience = patienceMs();
    while (clipboard->text(QClipboard::Selection) != wanted) {
        if (waited.elapsed() >= patience) {
            std::cerr << "probe: the selection was not \"" << text << "\" in " << patienceText() << "\n";
            return 1;
        }
        QThread::msleep(kPollMs);
    }
    return 0;
}

QRect rectangle(const std::vector<std::string>& args, size_t first) {
    return {std::stoi(args[first]), std::stoi(args[first + 1]), std::stoi(args[first + 2]), std::stoi(args[first + 3])};
}

} // namespace

std::optional<int> runScreenWait(const std::vector<std::string>& args) {
    if (args.size() == 6 && args[0] == "wait-change") return waitChange(args[1], rectangle(args, 2));
    if (args.size() == 6 && args[0] == "wait-same") return waitSame(args[1], rectangle(args, 2));
    if (args.size() == 2 && args[0] == "ink") return ink(args[1]);
    if (args.size() == 6 && args[0] == "scrolled") return scrolled(args[1], rectangle(args, 2));
    if (args.size() == 5 && args[0] == "wait-ink") return waitInk(rectangle(args, 1));
    if (args.size() == 1 && args[0] == "wait-pointer-free") return waitPointerFree();
    if (args.size() == 1 && args[0] == "pointer-held") return pointerHeld() ? 0 : 1;
    if (args.size() == 2 && args[0] == "shot") return settledShot(args[1]);
    if (args.size() == 2 && args[0] == "wait-selection") return waitSelection(args[1]);
    if (args.size() == 6 && args[0] == "wait-colour") return waitColour(args[1], rectangle(args, 2));
    if ((args.size() == 6 || args.size() == 7) && args[0] == "wait-still")
        return waitStill(std::stoi(args[1]), rectangle(args, 2), args.size() == 7 ? args[6] : "");
    return std::nullopt;
}

int runProbe(const char* name, int argc, char** argv, int (*run)(const std::vector<std::string>&)) {
    QGuiApplication application(argc, argv);
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const platform::RuntimeError& e) {
        std::cerr << name << ": " << e.description() << "\n";
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
    }
    return 1;
}

} // namespace vl::test
