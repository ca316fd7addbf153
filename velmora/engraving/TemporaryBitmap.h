#pragma once
#include "velmora/engraving/Canvas.h"

namespace vl {

// A bitmap that serves one step only and goes when the step ends, also when
// the step fails.
class TemporaryBitmap {
public:
    TemporaryBitmap(Canvas& canvas, int32_t bitmapId) : canvas_(canvas), id_(bitmapId) {}
    ~TemporaryBitmap() {
        if (id_ != kNoBitmap) canvas_.RemoveBitmap(id_);
    }
    TemporaryBitmap(const TemporaryBitmap&) = delete;
    TemporaryBitmap& operator=(const TemporaryBitmap&) = delete;

    int32_t id() const { return id_; }

private:
    Canvas& canvas_;
    int32_t id_;
};

} // namespace vl
