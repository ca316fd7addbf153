/*
 * Keeps the points, the compositor and the number of the mask bitmap in it, with -1 for none.
 * Render finds the bounds, checks the limits before touching the old mask, asks the compositor for
 * a bitmap by name, and paints each pixel through SetPixelBitmap with maskColourOf applied to
 * maskCoverage's counter. removeMask is the only place a mask is handed back, and it needs
 * compositor_. That is why Constructor and the destructor call it before the compositor changes or
 * is released.
 */
#include "sorvex/VectorKnack.h"

#include "platform/lang/RuntimeError.h"
#include "sorvex/DispatchRoutines.h"

#include <string>

namespace sorvex {

VectorKnack::~VectorKnack() { removeMask(); }

void VectorKnack::Constructor(com::IDispatch* Layrix) {
    // The mask's number means nothing in another compositor, where removing
    // it later would take someone else's bitmap.
    if (!com::sameObject(compositor_.get(), Layrix)) removeMask();
    compositor_ = Layrix;
}

void VectorKnack::AddPoint(float x, float y) {
    if (points_.size() >= kMaxPoints)
        platform::raiseError(platform::ErrSubscriptOutOfRange,
                             "A polygon holds at most " + std::to_string(kMaxPoints) + " points.");
    points_.push_back({x, y});
}

void VectorKnack::Render() {
    const std::optional<MaskBounds> bounds = maskBoundsOf(points_);
    if (!bounds) return;
    // This is checked after the bounds, so a knack with no points returns quietly even without a
    // compositor.
    if (!compositor_) platform::raiseError(platform::ErrObjectNotSet);
    // A 5000 x 4000 box passes the side limit, but its 20,000,000 pixels exceed 16,777,216 and
    // raise before bounds_ or the mask change.
    if (bounds->width() > kMaxMaskSide || bounds->height() > kMaxMaskSide ||
        bounds->width() * bounds->height() > kMaxMaskPixels)
        platform::raiseError(platform::ErrInvalidCall, "The polygon is too large for a mask.");

    bounds_ = *bounds;
    removeMask();
    const std::int32_t size[] = {std::int32_t(bounds_.width()), std::int32_t(bounds_.height())};
    // A failed call answers 0, a bitmap of someone else's: no mask then.
    const std::optional<std::int32_t> created =
        lateBoundCall(compositor_.get(), "CreateBitmap", size, "DispMethod_Long_Long_RetLong");
    if (!created || *created < 0) return;
    mask_ = *created;
    paintMask(maskCoverage(points_, bounds_));
}

void VectorKnack::paintMask(const std::vector<std::uint8_t>& counters) {
    const std::optional<com::DISPID> setPixel = DispGetID(compositor_.get(), "SetPixelBitmap");
    if (!setPixel) return;
    const std::int64_t width = bounds_.width();
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // Counters run row by row: with width 10, i = 23 is x 3, y 2.
        const std::int32_t arguments[] = {mask_, std::int32_t(std::int64_t(i) % width),
                                          std::int32_t(std::int64_t(i) / width), maskColourOf(counters[i])};
        // One failure box, not one per pixel.
        if (!lateBoundCall(compositor_.get(), *setPixel, arguments, "DispMethod_Long_Long_Long_Long")) return;
    }
}

std::int32_t VectorKnack::GetBitmap() { return mask_; }

std::int32_t VectorKnack::BoundTop() { return std::int32_t(bounds_.top); }

std::int32_t VectorKnack::BoundLeft() { return std::int32_t(bounds_.left); }

void VectorKnack::removeMask() {
    if (mask_ >= 0 && compositor_) DispMethod_Long(compositor_.get(), "RemoveBitmap", mask_);
    mask_ = -1;
}

} // namespace sorvex
