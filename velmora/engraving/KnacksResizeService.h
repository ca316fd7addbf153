#pragma once
#include "velmora/engraving/ResizeService.h"

#include "platform/com/ComPtr.h"
#include "sorvex/IKnacks.h"

namespace vl {

// The graphics library's resize class, created through the component
// runtime on first use and kept for the service's life. It works on the
// compositor control behind the canvas; a canvas without one, or a resize
// that makes no bitmap, raises an error rather than handing back an
// identifier of some other bitmap.
class KnacksResizeService final : public ResizeService {
public:
    int32_t ResizeBitmap(Canvas& canvas, int32_t bitmapId, bool vtiled, float zoom) override;
    int32_t ResizeBitmap2(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom) override;
    int32_t ResizeBitmap2Part(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom, int32_t left, int32_t top,
                              int32_t width, int32_t height) override;

private:
    sorvex::IKnacks& knacks();
    static com::ComPtr<com::IDispatch> controlOf(Canvas& canvas);
    static int32_t made(int32_t bitmapId);

    com::ComPtr<sorvex::IKnacks> knacks_;
};

} // namespace vl
