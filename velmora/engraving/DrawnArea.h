#pragma once
#include <cstdint>

namespace vl {

// The part of the page group that a drawing shows, in page units: the page
// in page view, the part of the line drawn in scroll view. Pictures whose
// size follows the document's content are made only for what lies in it.
struct DrawnArea {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The page a document starts with (8.5 by 11 inches), which bounds what a
// drawing that knows no area of its own makes.
inline constexpr DrawnArea kStartingPage{0, 0, 8152, 10556};

// The pixels of an area at a zoom, rounded outward so that every pixel the
// area touches counts; one past the last on the right and at the bottom.
// An area reaching to infinity, or far beyond any page, stops at values
// that stay whole numbers of 64 bits.
struct PixelWindow {
    int64_t left = 0, top = 0, right = 0, bottom = 0;

    static PixelWindow of(const DrawnArea& area, float zoom);
    // No pixels at all: what lies in the window of a whole picture from
    // (left, top) to (right, bottom) is then nothing.
    bool isEmpty() const { return right <= left || bottom <= top; }
    // The part of this window within the rectangle from (left, top) to
    // (right, bottom).
    PixelWindow within(int64_t left, int64_t top, int64_t right, int64_t bottom) const;
};

} // namespace vl
