#pragma once
#include <cstdint>

// The compositor's named values, as callers pass them to ILayrix.
namespace layrix {

// Layer visibility (SetLayerVisibility). Any other value hides the layer as
// LX_VIS_HIDE does.
enum LX_VISIBILITY : std::int32_t {
    LX_VIS_SHOW = 0,
    LX_VIS_HIDE = 1,
    LX_VIS_INHERIT = 2, // as the parent
    LX_VIS_HIDEALL = 3, // the layer and its whole subtree
};

// Blend modes: a layer's render mode without LX_RENDER_OFFSCREEN_GROUP.
// With an alpha bitmap only LX_BLEND_COPY and LX_BLEND_PREMULTIPLIED draw.
enum LX_BLENDMODE : std::int32_t {
    LX_BLEND_COPY = 0, // the bitmap, weighted by the alpha bitmap when there is one
    LX_BLEND_AVERAGE = 1, // (bitmap + target) / 2
    LX_BLEND_STENCIL = 2, // the bitmap's blue byte lays the effect colour over the target
    LX_BLEND_ADD = 3, // bitmap + target, at most 255
    LX_BLEND_PREMULTIPLIED = 4, // bitmap already weighted by its alpha; the sum wraps
    LX_BLEND_FILL = 5, // the effect colour, no bitmap needed
};

// The render-mode bit that makes a layer an offscreen group: its children
// are drawn into its own bitmaps, its effect applied, then the result is
// composed with the remaining bits as blend mode.
inline constexpr std::int32_t LX_RENDER_OFFSCREEN_GROUP = 8;

// Border modes (SetLayerBorder): solid, or any other value dashed, eight
// pixels drawn and eight left out.
inline constexpr std::int32_t LX_BORDER_SOLID = 0;
inline constexpr std::int32_t LX_BORDER_DASHED = 1;
inline constexpr std::int32_t LX_BORDER_DASH_BIT = 8; // a pixel i is left out when i & 8

} // namespace layrix
