#pragma once
#include <cstdint>

namespace platform::ui {

// A rectangle of pixels, in the coordinates of whoever hands it over (a
// window's own for painting, the screen's for placing top-level windows);
// right and bottom are exclusive.
struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const WindowRect&) const = default;
};

} // namespace platform::ui
