/*
 * Forwards the three resize calls to the graphics library's IKnacks object, passing the canvas's
 * compositor control as IDispatch, and checks that a bitmap came back. The object is created the
 * first time any call needs it and reused after that.
 */
#include "velmora/engraving/KnacksResizeService.h"

#include "velmora/engraving/Canvas.h"

#include "platform/com/ClassRegistry.h"
#include "platform/lang/RuntimeError.h"

namespace vl {

sorvex::IKnacks& KnacksResizeService::knacks() {
    // If creation fails, knacks_ stays null, so the next call tries to create it again.
    if (!knacks_) {
        knacks_ = com::createObject(sorvex::kKnacksProgId).as<sorvex::IKnacks>();
        if (!knacks_) platform::raiseError(platform::ErrNoAutomation);
    }
    return *knacks_;
}

com::ComPtr<com::IDispatch> KnacksResizeService::controlOf(Canvas& canvas) {
    // The control is queried for IDispatch on every call. A canvas whose controlObject yields none
    // raises object-not-set, and no resize takes place.
    auto control = com::queryInterface<com::IDispatch>(canvas.controlObject());
    if (!control) platform::raiseError(platform::ErrObjectNotSet);
    return control;
}

int32_t KnacksResizeService::made(int32_t bitmapId) {
    // sorvex::kNoBitmap coming back from any resize is raised as out of memory.
    if (bitmapId == sorvex::kNoBitmap) platform::raiseError(platform::ErrOutOfMemory);
    return bitmapId;
}

int32_t KnacksResizeService::ResizeBitmap(Canvas& canvas, int32_t bitmapId, bool vtiled, float zoom) {
    return made(knacks().ResizeBitmap(controlOf(canvas).get(), bitmapId, vtiled, zoom));
}

int32_t KnacksResizeService::ResizeBitmap2(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom) {
    return made(knacks().ResizeBitmap2(controlOf(canvas).get(), bitmapId, horzoom, verzoom));
}

int32_t KnacksResizeService::ResizeBitmap2Part(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom,
                                               int32_t left, int32_t top, int32_t width, int32_t height) {
    return made(
        knacks().ResizeBitmap2Part(controlOf(canvas).get(), bitmapId, horzoom, verzoom, left, top, width, height));
}

} // namespace vl
