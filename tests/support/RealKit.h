#pragma once
#include "tools/page-render/PageKit.h"

#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/PictureObject.h"
#include "platform/ui/QtApplication.h"

#include <cstdint>
#include <memory>

namespace vl::test {

using pagerender::programPictures;

// A drawing kit on the real compositor control that holds the window's
// first two bitmaps as plain stand-ins: a pale paper and a small picture.
struct RealKit : pagerender::PageKit {
    explicit RealKit(std::unique_ptr<PictureSource> source) : PageKit(std::move(source)) {
        const int32_t paper = canvas.CreateBitmap(512, 256);
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 512; ++x) canvas.SetPixelBitmap(paper, x, y, 0xF0F8FF);
        canvas.CreateBitmap(11, 10);
    }
};

} // namespace vl::test
