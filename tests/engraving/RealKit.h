#pragma once
#include "layrix/CLayrixCtrl.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/PictureObject.h"
#include "platform/ui/QtApplication.h"
#include "velmora/engraving/KeySigMacros.h"
#include "velmora/engraving/KnacksResizeService.h"
#include "velmora/engraving/LayrixCanvas.h"
#include "velmora/engraving/PictureSource.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <QImage>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vl::test {

// The pictures beside the program, read as the program reads them.
inline std::unique_ptr<PictureSource> programPictures() {
    return std::make_unique<FolderPictureSource>(platform::programFolder(), [](const std::string& path) {
        return com::ComPtr<com::IUnknown>(platform::ui::LoadPicture(path).get());
    });
}

// A drawing kit as the document window has it: a real compositor control
// holding the window's first two bitmaps (the paper and a small picture),
// the graphics library's resize and the extras library's key-signature
// table through the component runtime, and the given pictures.
struct RealKit {
    explicit RealKit(std::unique_ptr<PictureSource> source)
        : control((platform::ui::ensureApplication(), com::makeObject<layrix::CLayrixCtrl>())),
          canvas(static_cast<layrix::ILayrix*>(control.get())), pictures(std::move(source)),
          kit({resize, *pictures, macros}) {
        const int32_t paper = canvas.CreateBitmap(512, 256);
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 512; ++x) canvas.SetPixelBitmap(paper, x, y, 0xF0F8FF);
        canvas.CreateBitmap(11, 10);
    }

    // The composed picture of the control's layers, w × h pixels, 24-bit
    // blue-green-red rows of 4-byte multiples, top row first.
    std::vector<uint8_t> renderTo(int32_t width, int32_t height) {
        const int32_t stride = (width * 3 + 3) & ~3;
        com::SAFEARRAY* array = com::SafeArrayCreateVector(com::VT_UI1, 0, uint32_t(stride * height));
        com::VARIANT pixels;
        com::VariantInit(&pixels);
        pixels.vt = com::VT_ARRAY | com::VT_UI1;
        pixels.parray = array;
        control->RenderTo(pixels, width, height, stride, 24);
        const auto* bytes = static_cast<const uint8_t*>(array->pvData);
        std::vector<uint8_t> copy(bytes, bytes + size_t(stride) * size_t(height));
        com::VariantClear(&pixels);
        return copy;
    }

    QImage image(int32_t width, int32_t height) {
        const std::vector<uint8_t> bytes = renderTo(width, height);
        return QImage(bytes.data(), width, height, (width * 3 + 3) & ~3, QImage::Format_BGR888).copy();
    }

    com::ComPtr<layrix::CLayrixCtrl> control;
    LayrixCanvas canvas;
    std::unique_ptr<PictureSource> pictures;
    KnacksResizeService resize;
    RavelleKeySigMacros macros;
    clsLYXNoot kit;
};

} // namespace vl::test
