#pragma once

namespace artwork {

// The page geometry the engraving lays glyphs out on, in page units: one
// glyph-picture pixel is one page unit.
namespace staff {
constexpr double lineSpacing = 70; // between neighbouring staff lines
constexpr double lineThickness = 7; // a line covers 7 units below its y
constexpr double height = 280; // top line to bottom line
constexpr double systemSpacing = 910; // top lines of adjacent staves
constexpr double step = 35; // one staff position
constexpr double barLineWidth = 8;

// The visual centre of staff position n (0 the top line, counting down).
constexpr double positionCentre(int n) { return step * n + lineThickness / 2; }
constexpr double lineCentre(int line) { return positionCentre(2 * line); }
// Rows a picture needs to show the whole staff, bottom line included.
constexpr int pictureHeight = int(height + lineThickness + 1);
} // namespace staff

} // namespace artwork
