#pragma once
#include "velmora/editor/EditingContext.h"

#include <cstdint>
#include <string>

namespace vl {

// What the current tool would do where the pointer is, drawn into the
// window's hover group on every move and emptied when the pointer leaves:
// the note or rest in the voice's colour with the note's name, the red
// signs of the score tools, and the height of a dragged note, which also
// sets where the note would be dropped: a release drops it only where the
// last move showed it, and nowhere once nothing is shown.
class HoverPreview {
public:
    explicit HoverPreview(EditingContext& context) : c_(context) {}

    // A move at a point of the root layer's frame, in pixels.
    void move(int32_t Xpos, int32_t Ypos);
    void leave();

    // The colour of the preview for a voice (0 is all voices, black).
    static int32_t voiceColor(int32_t voice);
    // The name shown beside the last previewed note; empty when none.
    const std::string& tooltip() const { return tooltip_; }

private:
    void dropNowhere();
    void drawNote(const PointHit& hit, double x, double BarY, int32_t Xpos, int32_t Ypos);
    void drawRest(double x, double y);
    void drawScoreToolSign(const PointHit& hit);

    EditingContext& c_;
    std::string tooltip_;
};

} // namespace vl
