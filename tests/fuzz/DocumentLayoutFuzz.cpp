// A document file from outside, opened and shown as a window shows it.
// Input: the file's bytes.
//
// Properties: a document the reader takes is laid out and drawn without an
// error, at the smallest zoom of the Zoom menu and at the largest a zoom
// choice takes: its first page and its last page (as edited, and in black
// as printed), and the scroll view's line at its start and at its end;
// and, drawn, it is written, read back and written again to the same
// bytes. A refusal is the invalid-file-format error and nothing else.
#include "DocumentBytes.h"
#include "FuzzInput.h"
#include "FuzzScene.h"

#include "platform/lang/RuntimeError.h"
#include "velmora/editor/CommandAnswers.h"
#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/ScorePageDrawing.h"
#include "velmora/engraving/clsAllePaginas.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using fuzzdocument::Bytes;
using fuzzdocument::read;
using fuzzdocument::written;

// The window's drawing of its document on a scene: the score's redraw,
// then the shapes of the page shown.
class View {
public:
    explicit View(fuzzscene::TreeScene& scene) : scene_(scene) {}

    void draw(vl::ScoreDocument& document, std::int32_t page, std::int32_t voice) {
        const std::shared_ptr<vl::Canvas> canvas(std::shared_ptr<vl::Canvas>{}, &scene_.canvas);
        document.Shapes.Cleared(); // the redraw empties the page group
        vl::ScorePageDrawing::Redraw(
            pages_, {canvas, scene_.kit, scene_.pageGroup, kPaperBitmap},
            {document.Score, document.Instruments, document.SyncMaatCount(), document.GroepCount()},
            {document.PageWidth, document.PageHeight, voice, page});
        document.Shapes.Draw(page, voice >= 1);
    }

    // The scroll view as the window draws it: the part of the line around
    // what is shown, from a view's width before it to one after. The view
    // is a window as wide at every zoom, so it shows fewer units the
    // larger the zoom.
    void drawScrollView(vl::ScoreDocument& document, double shownLeft) {
        const double shownWidth = scene_.kit.GetXUnits(kViewPixels);
        pages_.SetScrollViewPart(shownLeft - shownWidth, shownLeft + 2 * shownWidth);
        draw(document, 0, 1);
    }

    vl::clsAllePaginas& pages() { return pages_; }

private:
    static constexpr std::int32_t kPaperBitmap = 1;
    static constexpr double kViewPixels = 500;
    fuzzscene::TreeScene& scene_;
    vl::clsAllePaginas pages_;
};

void show(vl::ScoreDocument& document, fuzzscene::TreeScene& scene) {
    View view(scene);
    view.draw(document, 1, 1);
    const std::int32_t lastPage = view.pages().GetMaxPageNr();
    view.draw(document, lastPage, 0);
    view.drawScrollView(document, -vl::clsAllePaginas::kScrollRoomLeft);
    view.drawScrollView(document, view.pages().GetMaxX());
    view.draw(document, lastPage, 1);
}

// A document the reader takes is shown and goes through writing and
// reading unchanged; false when the reader refuses it.
bool showAndCheck(fuzzscene::TreeScene& scene, const std::string& bytes) {
    vl::ScoreDocument document({scene.canvas, scene.kit, scene.pageGroup});
    if (!read(document, bytes)) return false;
    show(document, scene);

    const Bytes first = written(document);
    vl::ScoreDocument copy({scene.canvas, scene.kit, scene.pageGroup});
    VELMORA_FUZZ_CHECK(read(copy, first));
    VELMORA_FUZZ_CHECK(written(copy) == first);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The Zoom menu's smallest factor and the largest a zoom choice takes.
    static fuzzscene::TreeScene smallest(*vl::answers::ZoomMenuFactor(1)), largest(vl::answers::kMaxZoomChoice);
    FuzzInput input(data, size);
    const std::string bytes = input.rest();

    if (showAndCheck(smallest, bytes)) showAndCheck(largest, bytes);
    smallest.Restart();
    largest.Restart();
    return 0;
}
