/*
 * Probes the screen for end-to-end runs: each command grabs a rectangle of the primary screen and
 * polls it until a condition holds, or checks a PNG once. The conditions are dark ink, a colour
 * near the one named, a change from a reference screenshot, a return to it, or the screen keeping
 * still. The scrolled command grabs once and searches for the vertical or horizontal shift under
 * which the screen matches the reference. runScreenWait picks the command by its name and argument
 * count; runProbe wraps it in the QGuiApplication that the grabs need and turns thrown errors into
 * status 1. Status 0 means success, 1 a timeout or failure, and 2 a screenshot that could not be
 * saved.
 */
#include "ScreenWaits.h"

#include "platform/lang/RuntimeError.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QThread>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace vl::test {
namespace {

// The 30 s of patience the messages name, with a grab every 100 ms.
constexpr int kPatienceMs = 30000;
constexpr int kPollMs = 100;

// Both the screen grabs and the references are converted to Format_RGB32, so equality compares
// like with like and mismatchAt can read scanlines as QRgb.
QImage grab(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool holdsInk(const QImage& picture) {
    // All three channels must be below 64 of 255: (40, 40, 40) counts as ink, (70, 10, 10) does
    // not.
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
    // The first grab is checked at once, before any sleep.
    while (waited.elapsed() < kPatienceMs) {
        if (done(grab(area))) return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

int waitInk(const QRect& area) {
    if (pollScreen(area, holdsInk)) return 0;
    std::cerr << "probe: nothing was drawn in the rectangle for 30 s\n";
    return 1;
}

// Whether a pixel is near the colour, within a quarter of the range in
// each channel: anti-aliased edges count, the paper does not.
bool holdsColour(const QImage& picture, QRgb colour) {
    // The difference must be strictly below 64: a red channel of 255 matches 200 (55 apart) but
    // not 191 (64 apart).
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
    // Read as base 16, so "ff0000" gives 0xFF0000; the alpha byte is ignored, since only the three
    // channels are compared.
    const QRgb colour = QRgb(std::stoul(hex, nullptr, 16));
    if (pollScreen(area, [&](const QImage& seen) { return holdsColour(seen, colour); })) return 0;
    std::cerr << "probe: nothing of colour " << hex << " was drawn in the rectangle for 30 s\n";
    return 1;
}

// The rectangle of a screenshot; a file that cannot be read ends the probe.
QImage referenceArea(const std::string& path, const QRect& area) {
    QImage reference;
    // Thrown on purpose; runProbe catches it, prints it and returns status 1.
    if (!reference.load(QString::fromStdString(path))) throw std::runtime_error("cannot read " + path);
    // The rectangle is cut from the file at the same coordinates as on screen, so the reference
    // must be laid out as the whole screen, like the screenshot wait-still writes.
    return reference.copy(area).convertToFormat(QImage::Format_RGB32);
}

int waitChange(const std::string& referencePath, const QRect& area) {
    const QImage reference = referenceArea(referencePath, area);
    // A single differing pixel counts as a change.
    if (pollScreen(area, [&](const QImage& seen) { return seen != reference; })) return 0;
    std::cerr << "probe: the screen stayed as in " << referencePath << " for 30 s\n";
    return 1;
}

int waitSame(const std::string& referencePath, const QRect& area) {
    const QImage reference = referenceArea(referencePath, area);
    if (pollScreen(area, [&](const QImage& seen) { return seen == reference; })) return 0;
    std::cerr << "probe: the screen did not come back to " << referencePath << " in 30 s\n";
    return 1;
}

// Neither polls nor grabs: the saved picture is checked once, in whatever format it loads.
int ink(const std::string& path) {
    QImage picture;
    if (!picture.load(QString::fromStdString(path))) throw std::runtime_error("cannot read " + path);
    if (holdsInk(picture)) return 0;
    std::cerr << "probe: " << path << " is blank\n";
    return 1;
}

// The still-timer restarts whenever a grab differs from the one before, so with 500 ms the wait
// ends on the first grab that has matched for at least 500 ms; a stillMs of 30000 or more cannot
// settle before the patience runs out.
int waitStill(int stillMs, const QRect& area, const std::string& screenshot) {
    QImage last = grab(area);
    QElapsedTimer still;
    still.start();
    const bool settled = pollScreen(area, [&](const QImage& seen) {
        if (seen == last) return still.elapsed() >= stillMs;
        last = seen;
        still.restart();
        return false;
    });
    if (!settled) {
        std::cerr << "probe: the screen kept changing for 30 s\n";
        return 1;
    }
    if (screenshot.empty()) return 0;
    // The screenshot covers the whole primary screen, not the rectangle, so it can serve later as
    // a reference for any rectangle.
    const QImage screen = grab(QGuiApplication::primaryScreen()->geometry());
    return screen.save(QString::fromStdString(screenshot), "PNG") ? 0 : 2;
}

// The share of the pixels where the screen, its content shifted back by
// (dx, dy), differs from the reference; only where both show the same
// part of what is drawn.
double mismatchAt(const QImage& reference, const QImage& seen, int dx, int dy) {
    // Only the overlap is compared: a 200-pixel-wide area with dx = 30 compares 170 columns.
    const int width = reference.width() - std::abs(dx), height = reference.height() - std::abs(dy);
    // No overlap counts as a complete mismatch.
    if (width <= 0 || height <= 0) return 1;
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        // With dx = 30 the reference is read from column 30 and the screen from column 0, so
        // reference pixel x + 30 is set against screen pixel x; a negative shift swaps the roles.
        const int ry = y + std::max(dy, 0), rx = std::max(dx, 0);
        const auto* fromReference = reinterpret_cast<const QRgb*>(reference.constScanLine(ry)) + rx;
        const auto* fromScreen = reinterpret_cast<const QRgb*>(seen.constScanLine(ry - dy)) + (rx - dx);
        for (int x = 0; x < width; ++x)
            if (fromReference[x] != fromScreen[x]) ++differing;
    }
    return double(differing) / (double(width) * double(height));
}

// How far the view in the rectangle has scrolled since the reference
// screenshot, across and down, in screen pixels: the shift along one of
// the two directions, up to the rectangle's size, under which the screen
// agrees with the reference. Printed as "<across> <down>".
int scrolled(const std::string& referencePath, const QRect& area) {
    const QImage reference = referenceArea(referencePath, area);
    const QImage seen = grab(area);
    // At most 2 of every 1000 compared pixels may differ.
    constexpr double kAgreeing = 0.002;
    double best = 1;
    QPoint shift;
    auto tryShift = [&](int dx, int dy) {
        const double mismatch = mismatchAt(reference, seen, dx, dy);
        // Only a strictly lower mismatch replaces the best, so a tie keeps the earlier shift; on a
        // uniform area every shift agrees, and dy = -height/2, the first one tried, is printed.
        if (mismatch < best) best = mismatch, shift = QPoint(dx, dy);
    };
    // Shifts are pure vertical or pure horizontal, never diagonal, and reach half the rectangle's
    // size each way; (0, 0) is tried in both loops.
    for (int dy = -area.height() / 2; dy <= area.height() / 2; ++dy) tryShift(0, dy);
    for (int dx = -area.width() / 2; dx <= area.width() / 2; ++dx) tryShift(dx, 0);
    if (best > kAgreeing) {
        std::cerr << "probe: no shift of " << referencePath << " along one direction agrees with the screen\n";
        return 1;
    }
    std::cout << shift.x() << " " << shift.y() << "\n";
    return 0;
}

QRect rectangle(const std::vector<std::string>& args, size_t first) {
    // The arguments are x, y, width, height; std::stoi throws on text that is not a number, which
    // runProbe reports as status 1.
    return {std::stoi(args[first]), std::stoi(args[first + 1]), std::stoi(args[first + 2]), std::stoi(args[first + 3])};
}

} // namespace

// The count must match exactly, so a known name with the wrong number of arguments gives nullopt
// just like an unknown name.
std::optional<int> runScreenWait(const std::vector<std::string>& args) {
    if (args.size() == 6 && args[0] == "wait-change") return waitChange(args[1], rectangle(args, 2));
    if (args.size() == 6 && args[0] == "wait-same") return waitSame(args[1], rectangle(args, 2));
    if (args.size() == 2 && args[0] == "ink") return ink(args[1]);
    if (args.size() == 6 && args[0] == "scrolled") return scrolled(args[1], rectangle(args, 2));
    if (args.size() == 5 && args[0] == "wait-ink") return waitInk(rectangle(args, 1));
    if (args.size() == 6 && args[0] == "wait-colour") return waitColour(args[1], rectangle(args, 2));
    // The seventh argument is the screenshot path; without it the empty path means none is
    // written.
    if ((args.size() == 6 || args.size() == 7) && args[0] == "wait-still")
        return waitStill(std::stoi(args[1]), rectangle(args, 2), args.size() == 7 ? args[6] : "");
    return std::nullopt;
}

int runProbe(const char* name, int argc, char** argv, int (*run)(const std::vector<std::string>&)) {
    // Created before run because the grabs need the primary screen; argv[0] is left out of the
    // arguments.
    QGuiApplication application(argc, argv);
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const platform::RuntimeError& e) {
        std::cerr << name << ": " << e.description() << "\n";
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
    }
    // Reached only after an error, which gives the same status 1 as a timeout.
    return 1;
}

} // namespace vl::test
