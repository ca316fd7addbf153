#pragma once
#include "tests/support/EngravingFakes.h"
#include "tests/support/RecordingCanvas.h"

#include "velmora/engraving/clsLYXNoot.h"

#include "platform/lang/MessageService.h"
#include "velmora/services/ErrorWindow.h"
#include "velmora/services/StatusText.h"

#include <gtest/gtest.h>
#include <memory>

namespace vl::test {

// A drawing kit on the recording canvas with synthetic pictures, a nearest
// resize; status texts, error windows and message boxes are recorded. The kit is
// made on demand so a test can adjust the fakes first.
class KitFixture : public ::testing::Test {
protected:
    clsLYXNoot& kit() {
        if (!kit_) kit_ = std::make_unique<clsLYXNoot>(KitServices{resize, pictures, macros});
        return *kit_;
    }

    // Renders and names every sign bitmap "sign N" for dumps; forgets the
    // calls and layers of the render.
    clsLYXNoot& renderedAt(float zoom) {
        kit().Render(canvas, zoom);
        labelSigns(kit());
        canvas.clearCalls();
        statusMark_ = status.texts().size();
        return kit();
    }

    void labelSigns(const clsLYXNoot& noot) {
        const GlyphSet& set = noot.glyphSet();
        for (int32_t nr = 0; nr < sign::kCount; ++nr)
            if (set.sign(nr) != kNoBitmap) canvas.label(set.sign(nr), "sign " + std::to_string(nr));
        canvas.label(set.coloredMeasureBitmap, "measure tint");
        for (size_t level = 0; level < set.opacityBitmaps.size(); ++level)
            canvas.label(set.opacityBitmaps[level], "opacity " + std::to_string(level));
        canvas.label(set.tooltipBackgroundBitmap, "tooltip background");
    }

    // The document window's first bitmaps, which some primitives name by
    // number: 0 the paper (grab handles), 1 the delete sign (solid
    // rectangles). Made before the kit's, as the window makes them.
    void addDocumentBitmaps() {
        canvas.label(canvas.CreateBitmap(512, 256), "bitmap 0");
        canvas.label(canvas.CreateBitmap(11, 10), "bitmap 1");
    }

    void destroyKit() { kit_.reset(); }

    // The status texts since the last render made by renderedAt.
    std::vector<std::string> statuses() const {
        return {status.texts().begin() + std::ptrdiff_t(statusMark_), status.texts().end()};
    }
    void forgetStatuses() { statusMark_ = status.texts().size(); }

    RecordingCanvas canvas;
    SyntheticPictures pictures;
    NearestResize resize;
    RecordingStatusText status;
    RecordingErrorWindow errorWindow;
    TableKeySigMacros macros;
    platform::RecordingMessageService messages;

private:
    size_t statusMark_ = 0;
    std::unique_ptr<clsLYXNoot> kit_;
};

} // namespace vl::test
