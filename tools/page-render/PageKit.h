#pragma once
#include "layrix/CLayrixCtrl.h"
#include "velmora/engraving/KeySigMacros.h"
#include "velmora/engraving/KnacksResizeService.h"
#include "velmora/engraving/LayrixCanvas.h"
#include "velmora/engraving/PictureSource.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace pagerender {

// The glyph pictures beside the program, read as the program reads them.
std::unique_ptr<vl::PictureSource> programPictures();

// A drawing kit as a document window has it: a real compositor control,
// the graphics library's resize and the extras library's key-signature
// table through the component runtime, and the given glyph pictures.
class PageKit {
public:
    explicit PageKit(std::unique_ptr<vl::PictureSource> source);
    PageKit(const PageKit&) = delete;
    PageKit& operator=(const PageKit&) = delete;

    // The window's own pictures, added first as the window adds them: the
    // paper (bitmap 0), the delete sign (1), the slurs and hairpins (2 to
    // 5) and the playback cursor (6).
    void addWindowPictures();
    static constexpr int32_t kPaperBitmap = 0;

    // The composed picture of the control's layers, width × height pixels,
    // 24-bit blue-green-red rows of 4-byte multiples, top row first.
    std::vector<uint8_t> renderTo(int32_t width, int32_t height);
    QImage image(int32_t width, int32_t height);

    com::ComPtr<layrix::CLayrixCtrl> control;
    vl::LayrixCanvas canvas;
    std::unique_ptr<vl::PictureSource> pictures;
    vl::KnacksResizeService resize;
    vl::RavelleKeySigMacros macros;
    vl::clsLYXNoot kit;
};

} // namespace pagerender
