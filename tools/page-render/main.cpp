// velmora-pages: writes the pages of a document, or of a score built in
// code, as PNG pictures, drawn as the document window draws them.
//
//   velmora-pages [options] <file.vl2 | --new | --rich>
//     -o <folder>   where the pictures go (default: the current folder)
//     -z <zoom>     pixels per page unit (default 0.1; 1 is the printer's size)
//     -p <page>     one page, 0 for the scroll view (default: every page)
//     -v <voice>    0 as printed (default), 1 to 4 as the window shows
//                   the page while that voice is edited
//     -r <x,y,w,h>  only this part of each page, in page units (a page
//                   is 8152 × 10556 units by default)
//
// Each page becomes <name>-page<N>-<zoom>-<print|voiceV>.png.
#include "tools/page-render/DocumentPictures.h"
#include "tools/page-render/FixtureDocuments.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/clsVelmoraRFile.h"
#include "velmora/editor/DocumentFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace {

// Holds the parsed command line. An unset page means every page from 1, and an unset region means
// the whole page.
struct Options {
    std::string source; // a file, or "--new" / "--rich"
    std::string folder = ".";
    float zoom = 0.1f;
    std::optional<int32_t> page;
    int32_t voice = 0;
    std::optional<pagerender::PageRegion> region;
};

constexpr float kLargestZoom = 2.0f;

// Exits with status 2, which keeps a bad command line apart from a failed run, which main and run
// end with 1.
int usage(const char* message) {
    std::fprintf(stderr, "velmora-pages: %s\n", message);
    std::fprintf(
        stderr,
        "usage: velmora-pages [-o folder] [-z zoom] [-p page] [-v voice] [-r x,y,w,h] <file.vl2 | --new | --rich>\n");
    return 2;
}

// A whole number or a number with a fraction, all of the text.
template <class T>
std::optional<T> number(const std::string& text) {
    // strtod reads as much of a number as it can and leaves end just past it.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Both tests are needed. For "3x", end stops at 'x' and the text is refused. For an empty
    // text, strtod leaves end at the text's own zero byte, so only the emptiness test refuses it.
    if (text.empty() || *end != '\0') return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        // A whole number must convert back unchanged. For example, "2.5" becomes 2, 2.0 differs
        // from 2.5, and it is refused, while "3.0" is taken as 3.
        if (value != double(int64_t(value)) || value < -1e6 || value > 1e6) return std::nullopt;
    }
    return T(value);
}

// Reads exactly four comma-separated numbers. For example, "0,0,4000,5000" gives x 0, y 0, width
// 4000 and height 5000. For "1,2,3" the third search finds no comma and the text is refused.
std::optional<pagerender::PageRegion> region(const std::string& text) {
    double v[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth field runs to the end of the text. With "1,2,3,4,5" it is "4,5", which number
        // refuses, so a fifth field cannot slip through.
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return std::nullopt;
        const auto value = number<double>(text.substr(start, comma - start));
        if (!value || *value < -1e5 || *value > 1e5) return std::nullopt;
        v[i] = *value;
        start = comma + 1;
    }
    // Written as "not above 0" so that a NaN, which strtod reads from "nan", is refused along with
    // zero and negative sizes.
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return pagerender::PageRegion{v[0], v[1], v[2], v[3]};
}

// Walks the arguments once. An option that takes a value consumes the next argument as well.
// Repeating an option is allowed, and its last value wins.
std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advancing i here keeps the consumed value from being read as an argument of its own on
        // the next pass.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "-o" || arg == "-z" || arg == "-p" || arg == "-v" || arg == "-r") {
            const auto text = value();
            if (!text) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            if (arg == "-o") {
                options.folder = *text;
            } else if (arg == "-z") {
                const auto zoom = number<float>(*text);
                // The negated test also refuses a NaN zoom.
                if (!zoom || !(*zoom > 0) || *zoom > kLargestZoom) {
                    error = "the zoom must be above 0 and at most 2";
                    return std::nullopt;
                }
                options.zoom = *zoom;
            } else if (arg == "-r") {
                options.region = region(*text);
                if (!options.region) {
                    error = "the region is x,y,width,height in page units, with a width and height above 0";
                    return std::nullopt;
                }
            } else if (arg == "-p") {
                // Page 0 asks for the scroll view. Any positive number asks for that one page, and
                // run checks it against the page count later.
                options.page = number<int32_t>(*text);
                if (!options.page || *options.page < 0) {
                    error = "the page must be 0 (the scroll view) or a page number";
                    return std::nullopt;
                }
            } else {
                const auto voice = number<int32_t>(*text);
                if (!voice || *voice < 0 || *voice > 4) {
                    error = "the voice must be 0 to 4";
                    return std::nullopt;
                }
                options.voice = *voice;
            }
        } else if (options.source.empty() && (arg == "--new" || arg == "--rich" || !arg.starts_with("-"))) {
            options.source = arg;
        } else {
            error = "unknown or repeated argument " + arg;
            return std::nullopt;
        }
    }
    if (options.source.empty()) {
        error = "no document named";
        return std::nullopt;
    }
    return options;
}

// The two fixture names build a score in code. A file is read into a document that newDocument
// made first. Nothing here catches errors from opening or reading, so they reach main's handlers.
std::unique_ptr<vl::ScoreDocument> load(const Options& options, const vl::ShapeContext& shapes) {
    if (options.source == "--new") return pagerender::newDocument(shapes);
    if (options.source == "--rich") return pagerender::richDocument(shapes);
    auto document = pagerender::newDocument(shapes);
    ravelle::clsVelmoraRFile file;
    file.OpenFile(options.source);
    vl::DocumentFile::ReadFrom(*document, file);
    return document;
}

// For example, "--rich" gives "rich", and "scores/a.b.vl2" gives "a.b", because completeBaseName
// drops only the last suffix.
std::string baseName(const Options& options) {
    if (options.source.starts_with("--")) return options.source.substr(2);
    return QFileInfo(QString::fromStdString(options.source)).completeBaseName().toStdString();
}

std::string fileName(const Options& options, int32_t page) {
    char zoom[32];
    // %g keeps 6 significant digits, so the float 0.1f, which is 0.10000000149 as a double, prints
    // as "0.1", and 2 prints as "2".
    std::snprintf(zoom, sizeof zoom, "%g", double(options.zoom));
    const std::string look = options.voice == 0 ? "print" : "voice" + std::to_string(options.voice);
    // For example, song.vl2 at page 3, zoom 0.1 and voice 2 gives "song-page3-0.1-voice2.png".
    return baseName(options) + "-page" + std::to_string(page) + "-" + zoom + "-" + look + ".png";
}

int run(const Options& options) {
    pagerender::PageKit kit(pagerender::programPictures());
    pagerender::DocumentPictures pictures(kit);
    pictures.setZoom(options.zoom);
    // The document is built with the shape context of pictures only after the zoom is set on them.
    const std::unique_ptr<vl::ScoreDocument> document = load(options, pictures.shapeContext());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QString::fromStdString(options.folder))) {
        std::fprintf(stderr, "velmora-pages: cannot make the folder %s\n", options.folder.c_str());
        return 1;
    }

    // Without -p the run starts at page 1. With -p 0 it draws only the scroll view, and since 0
    // never exceeds the count, the check below cannot refuse it.
    const int32_t first = options.page.value_or(1);
    vl::PageView view{document->PageWidth, document->PageHeight, options.voice, first};
    // The first page is drawn before the loop because the page count is read from pictures.Pages
    // only after a draw.
    pictures.draw(*document, view);
    const int32_t count = pictures.Pages.GetMaxPageNr();
    // Only a positive -p can fail here, for example -p 9 for a 4-page document.
    if (first > count) {
        std::fprintf(stderr, "velmora-pages: the document has %d pages\n", count);
        return 1;
    }
    const int32_t last = options.page ? first : count;
    for (int32_t page = first; page <= last; ++page) {
        view.CurrentPage = page;
        // The first page was already drawn to learn the count, so it is not drawn again.
        if (page != first) pictures.draw(*document, view);
        const std::string path = options.folder + "/" + fileName(options, page);
        // With -r, only that part of the page just drawn is pictured. Otherwise the whole page is
        // pictured.
        const QImage image = options.region ? pictures.picture(*options.region) : pictures.picture(*document, view);
        if (!image.save(QString::fromStdString(path))) {
            std::fprintf(stderr, "velmora-pages: cannot write %s\n", path.c_str());
            return 1;
        }
        // Each written path goes to standard output, one per line, in page order.
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

} // namespace

// The last argument to setenv, 0, leaves a platform already named in the environment in place.
int main(int argc, char** argv) {
    // Pictures need no screen.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string error;
    const std::optional<Options> options = parse(argc, argv, error);
    // A bad command line never reaches run, so no kit or document is made for it.
    if (!options) return usage(error.c_str());
    try {
        return run(*options);
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "velmora-pages: %s: %s\n", options->source.c_str(), e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-pages: %s: %s\n", options->source.c_str(), e.what());
    }
    return 1;
}
