#include "sorvex/Knacks.h"

#include "platform/lang/MessageService.h"
#include "platform/ui/QtApplication.h"
#include "sorvex/BitmapResize.h"
#include "sorvex/PrintDialogs.h"

#include <QPrinter>

#include <filesystem>

namespace sorvex {

std::int32_t Knacks::ResizeBitmap(com::IDispatch* Layrix, std::int32_t BitmapNr, bool vtiled, float zoomin) {
    return resizeBitmap(Layrix, BitmapNr, zoomin, zoomin, vtiled);
}

std::int32_t Knacks::ResizeBitmap2(com::IDispatch* Layrix, std::int32_t BitmapNr, float horzoom, float verzoom) {
    return resizeBitmap(Layrix, BitmapNr, horzoom, verzoom, false);
}

std::int32_t Knacks::ResizeBitmap2Part(com::IDispatch* Layrix, std::int32_t BitmapNr, float horzoom, float verzoom,
                                       std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return resizeBitmapPart(Layrix, BitmapNr, horzoom, verzoom, {left, top, width, height});
}

void Knacks::Test1() {
    platform::ui::ensureApplication();
    QPrinter printer;
    printDialogs().pageSetup(printer);
}

void Knacks::Test2() {
    platform::ui::ensureApplication();
    QPrinter printer;
    PrintPages pages; // pages 1 to 1 of at most 10, one copy
    if (!printDialogs().print(printer, pages, nullptr).accepted) return;
    platform::msgBox(printer.printerName().toStdString(), platform::MbOk, "Test2");
}

void Knacks::Test3() {}

std::string Knacks::GetFullPathName32(const std::string& filename) {
    // A name that ends in a separator names a folder: the path has no
    // file-name part.
    if (filename.empty() || filename.back() == '/') return {};
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(filename, error).lexically_normal();
    if (error) return {};
    // "dir/.." normalises to "parent/", whose last part is still "parent".
    if (!full.has_filename()) full = full.parent_path();
    return full.filename().string();
}

} // namespace sorvex
