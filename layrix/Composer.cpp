/*
 * Composes one layer into a 24-bit target picture in which each pixel is three bytes. composeLayer
 * first calls composePixels, which uses cutSpan to find the columns the layer may write and the
 * clip, target and layer height to find the rows. For each row, sourceRow picks the source and
 * opacity rows, wrapping them when the layer tiles, and the filled RowJob goes to one of the blend
 * routines, chosen by the blend mode and by whether an opacity picture is present. composeLayer
 * then draws the border. coversTarget repeats the same cuts to tell whether one layer overwrites
 * the whole target.
 */
#include "layrix/Composer.h"

#include <algorithm>
#include <cstring>

namespace layrix {

namespace {

// Unlike %, the result is never negative as long as modulus is positive. For example, wrap(-3, 10)
// gives -3 % 10 = -3, then -3 + 10 = 7.
std::int64_t wrap(std::int64_t value, std::int64_t modulus) {
    std::int64_t r = value % modulus;
    return r < 0 ? r + modulus : r;
}

// A picture without pixels draws as no picture, so that tiling never divides
// by a zero size.
const Bitmap24* usable(const Bitmap24* bitmap) { return bitmap && !bitmap->isEmpty() ? bitmap : nullptr; }

// channelsOf takes channel[0] from bits 16–23 and channel[2] from the low byte, so channel c lines
// up with byte c of a target pixel. For example, 0x0000FF gives {0, 0, 255}.
struct Colour {
    std::uint32_t channel[3]; // blue, green, red
};

Colour channelsOf(std::uint32_t color) { return {{(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF}}; }

// The span of one row: target column, first source column, pixel count.
struct Span {
    std::int64_t targetX;
    std::int64_t sourceX;
    std::int64_t count;
};

// The span starts at layer column x and source column bitmapOffsetX and holds width pixels. It is
// then cut in turn by the target's left edge, the clip's left edge, a negative source column when
// untiled, the clip's right edge or target width, and the picture's width when untiled. For
// example, with x = -5, width 20, offset 0, a 50-wide target, a 0..100 clip and an untiled 30-wide
// picture, the span becomes target 0, source 5, count 15. With no picture and no horizontal tiling
// the count ends at 0 or less, so nothing is drawn. The count may come out negative.
Span cutSpan(const LayerRecord& layer, const Bitmap24* bitmap, std::int64_t x, std::int64_t width, const ClipRect& clip,
             const Bitmap24& target) {
    Span s{x, layer.bitmapOffsetX, width};
    if (s.targetX < 0) {
        s.count -= -s.targetX;
        s.sourceX += -s.targetX;
        s.targetX = 0;
    }
    std::int64_t left = std::max<std::int64_t>(clip.left, 0);
    if (s.targetX < left) {
        s.count -= left - s.targetX;
        s.sourceX += left - s.targetX;
        s.targetX = left;
    }
    bool tiled = layer.tileBitmapHorizontal != 0;
    if (!tiled && s.sourceX < 0) {
        s.count -= -s.sourceX;
        s.targetX += -s.sourceX;
        s.sourceX = 0;
    }
    s.count = std::min(s.count, std::min<std::int64_t>(clip.right, target.width()) - s.targetX);
    if (!tiled) s.count = std::min(s.count, (bitmap ? bitmap->width() : 0) - s.sourceX);
    return s;
}

// The source row for layer row j, or -1 when the row is skipped.
std::int64_t sourceRow(const Bitmap24& picture, bool tiled, std::int64_t offsetY, std::int64_t j) {
    // For a tiled layer, usable has already kept out zero heights, so the wrap never divides by
    // zero. For example, offset -2 and row 0 of a 10-row picture give row 8.
    std::int64_t row = offsetY + j;
    if (tiled) return wrap(row, picture.height());
    return row >= 0 && row < picture.height() ? row : -1;
}

// Everything one row of a composition reads and writes.
struct RowJob {
    std::uint8_t* target; // first target pixel
    std::uint8_t* targetAlpha; // first target alpha pixel, or null
    const std::uint8_t* source; // source row, or null
    const std::uint8_t* alpha; // alpha row, or null
    // The source and opacity columns wrap at their widths, so a tiled row repeats its picture.
    std::int64_t sourceColumn;
    std::int64_t sourceWidth;
    std::int64_t alphaColumn;
    std::int64_t alphaWidth;
    std::int64_t count;
};

template <class PixelOp>
void forEachPixel(const RowJob& job, PixelOp op) {
    // The callback receives the target pixel, the source and opacity pixels (null when their rows
    // are null) and the target opacity pixel. For an untiled span, cutSpan keeps the columns
    // inside the picture, so the wrap only matters when the layer tiles.
    std::int64_t sc = job.sourceColumn;
    std::int64_t ac = job.alphaColumn;
    std::uint8_t* d = job.target;
    std::uint8_t* da = job.targetAlpha;
    for (std::int64_t i = 0; i < job.count; ++i, d += 3) {
        const std::uint8_t* s = job.source ? job.source + sc * 3 : nullptr;
        const std::uint8_t* a = job.alpha ? job.alpha + ac * 3 : nullptr;
        op(d, s, a, da);
        if (da) da += 3;
        if (job.source && ++sc == job.sourceWidth) sc = 0;
        if (job.alpha && ++ac == job.alphaWidth) ac = 0;
    }
}

// Sets each of the three bytes of count pixels to 255, marking them fully opaque.
void fillAlpha(std::uint8_t* targetAlpha, std::int64_t count) {
    if (targetAlpha) std::memset(targetAlpha, 255, std::size_t(count) * 3);
}

// Copies in runs that stop at the end of the source row and then restart at column 0. For example,
// width 4, column 3 and count 6 give runs of 1, 4 and 1.
void copyRow(const RowJob& job) {
    std::uint8_t* d = job.target;
    std::int64_t column = job.sourceColumn;
    for (std::int64_t left = job.count; left > 0;) {
        std::int64_t run = std::min(left, job.sourceWidth - column);
        std::memmove(d, job.source + column * 3, std::size_t(run) * 3);
        d += run * 3;
        left -= run;
        column = 0;
    }
    fillAlpha(job.targetAlpha, job.count);
}

// Opacity comes from the first byte of each opacity pixel and weights the source against the
// target out of 256. For example, o = 128, s = 200 and d = 0 give (128 * 200) >> 8 = 100. The
// target opacity moves toward 255 by the same weight. Any other mode writes nothing here.
void blendRowWithAlpha(const RowJob& job, std::int32_t mode) {
    if (mode == LX_BLEND_COPY) {
        forEachPixel(job, [](std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, std::uint8_t* da) {
            std::uint32_t o = a[0];
            for (int c = 0; c < 3; ++c) {
                d[c] = std::uint8_t((o * s[c] + (256 - o) * d[c]) >> 8);
                if (da) da[c] = std::uint8_t((o * 255 + (256 - o) * da[c]) >> 8);
            }
        });
    } else if (mode == LX_BLEND_PREMULTIPLIED) {
        // The source is taken as already weighted by its opacity; the sum
        // wraps rather than saturates.
        forEachPixel(job, [](std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, std::uint8_t* da) {
            std::uint32_t o = a[0];
            for (int c = 0; c < 3; ++c) {
                d[c] = std::uint8_t((s[c] + (((256 - o) * d[c]) >> 8)) & 0xFF);
                if (da) da[c] = std::uint8_t((o * 255 + (256 - o) * da[c]) >> 8);
            }
        });
    }
}

// Modes outside the cases listed leave the row untouched. Add saturates at 255 and is the one
// drawing mode that leaves the target opacity as it was.
void blendRowPlain(const RowJob& job, std::int32_t mode, const Colour& k) {
    switch (mode) {
    case LX_BLEND_COPY: copyRow(job); break;
    case LX_BLEND_AVERAGE:
        forEachPixel(job, [](std::uint8_t* d, const std::uint8_t* s, const std::uint8_t*, std::uint8_t* da) {
            for (int c = 0; c < 3; ++c) {
                d[c] = std::uint8_t((s[c] + d[c]) / 2);
                if (da) da[c] = std::uint8_t((da[c] + 255) / 2);
            }
        });
        break;
    case LX_BLEND_STENCIL:
        // The source's blue byte is a stencil for the effect colour.
        forEachPixel(job, [&k](std::uint8_t* d, const std::uint8_t* s, const std::uint8_t*, std::uint8_t* da) {
            std::uint32_t o = s[0];
            if (o == 0) return; // (256 * d) / 256 is d: a clear stencil leaves all as it is
            for (int c = 0; c < 3; ++c) {
                d[c] = std::uint8_t((o * k.channel[c] + (256 - o) * d[c]) >> 8);
                if (da) da[c] = std::uint8_t((o * 255 + (256 - o) * da[c]) >> 8);
            }
        });
        break;
    case LX_BLEND_ADD:
        forEachPixel(job, [](std::uint8_t* d, const std::uint8_t* s, const std::uint8_t*, std::uint8_t*) {
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(std::min(s[c] + d[c], 255));
        });
        break;
    case LX_BLEND_FILL: {
        std::uint8_t fill[3] = {std::uint8_t(k.channel[0]), std::uint8_t(k.channel[1]), std::uint8_t(k.channel[2])};
        for (std::int64_t i = 0; i < job.count; ++i) std::memcpy(job.target + i * 3, fill, 3);
        fillAlpha(job.targetAlpha, job.count);
        break;
    }
    default: break;
    }
}

// With an opacity picture, only copy and premultiplied draw. Without one, fill draws even with no
// picture, and every other mode needs a picture and a mode in the range from copy to add.
bool drawsPixels(std::int32_t mode, bool withAlpha, bool hasBitmap) {
    if (withAlpha) return mode == LX_BLEND_COPY || mode == LX_BLEND_PREMULTIPLIED;
    if (mode == LX_BLEND_FILL) return true;
    return hasBitmap && mode >= LX_BLEND_COPY && mode <= LX_BLEND_ADD;
}

void composePixels(const LayerRecord& layer, const LayerSources& sources, std::int64_t x, std::int64_t y,
                   const ClipRect& clip, Bitmap24& target, Bitmap24* targetAlpha) {
    const Bitmap24* bitmap = usable(sources.bitmap);
    const Bitmap24* alpha = usable(sources.alpha);
    // An opacity target smaller than the target would be written out of bounds by the row pointers
    // below, so it is dropped.
    if (targetAlpha && (targetAlpha->width() < target.width() || targetAlpha->height() < target.height()))
        targetAlpha = nullptr;
    // An opacity picture without a bitmap is not blended, but its rows still decide which rows are
    // skipped further down.
    const bool withAlpha = bitmap && alpha;
    if (!drawsPixels(layer.blendMode, withAlpha, bitmap != nullptr)) return;

    const Span span = cutSpan(layer, bitmap, x, sources.width, clip, target);
    if (span.count <= 0) return;
    // Rows run from the lowest row allowed by the clip, the layer and the target to the highest
    // row allowed by the same three. Both opacity and source columns start from the span's source
    // column, wrapped into each picture's own width.
    const std::int64_t top = std::max({clip.top, y, std::int64_t{0}});
    const std::int64_t bottom = std::min({clip.bottom, std::int64_t(target.height()), y + sources.height});
    const Colour k = channelsOf(layer.effectColor);

    RowJob job{};
    job.count = span.count;
    if (bitmap) {
        job.sourceWidth = bitmap->width();
        job.sourceColumn = wrap(span.sourceX, job.sourceWidth);
    }
    if (alpha) {
        job.alphaWidth = alpha->width();
        job.alphaColumn = wrap(span.sourceX, job.alphaWidth);
    }
    for (std::int64_t ty = top; ty < bottom; ++ty) {
        const std::int64_t j = ty - y;
        job.source = nullptr;
        job.alpha = nullptr;
        if (bitmap) {
            std::int64_t row = sourceRow(*bitmap, layer.tileBitmapVertical, layer.bitmapOffsetY, j);
            if (row < 0) continue;
            job.source = bitmap->row(std::int32_t(row));
        }
        if (alpha) {
            std::int64_t row = sourceRow(*alpha, layer.tileAlphaVertical, layer.bitmapOffsetY, j);
            if (row < 0) continue;
            if (withAlpha) job.alpha = alpha->row(std::int32_t(row));
        }
        job.target = target.row(std::int32_t(ty)) + span.targetX * 3;
        job.targetAlpha = targetAlpha ? targetAlpha->row(std::int32_t(ty)) + span.targetX * 3 : nullptr;
        if (withAlpha)
            blendRowWithAlpha(job, layer.blendMode);
        else
            blendRowPlain(job, layer.blendMode, k);
    }
}

// Indexes along one side that are drawn: all, or eight on and eight off.
bool borderDrawn(const LayerRecord& layer, std::int64_t i) {
    // The index counts from the layer's own left or top edge, so the dashes keep their place on
    // the layer when part of it lies off the target.
    return layer.borderMode == LX_BORDER_SOLID || (i & LX_BORDER_DASH_BIT) == 0;
}

struct Range {
    std::int64_t first;
    std::int64_t last; // exclusive
};

// The result may be empty or inverted, for example {5, 3}. Loops over it then do not run.
Range intersect(Range a, Range b) { return {std::max(a.first, b.first), std::min(a.last, b.last)}; }

// The border lies inside the layer's rectangle, is cut only by the target
// (not by the clip rectangle) and is drawn even where rows were skipped.
void drawBorder(const LayerRecord& layer, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                Bitmap24& target) {
    // A negative size draws nothing, and the thickness is capped by the layer size. For example,
    // size 3 on a layer 2 rows high gives a top band and a bottom band that cover the same two
    // rows. Corner pixels are set by both passes.
    const std::int64_t size = std::max<std::int64_t>(layer.borderSize, 0);
    const Range columns{0, target.width()};
    const Range rows{0, target.height()};
    const std::int64_t thickV = std::min(size, height);
    const std::int64_t thickH = std::min(size, width);
    const Range bands[2][2] = {
        {intersect({y, y + thickV}, rows), intersect({y + height - thickV, y + height}, rows)},
        {intersect({x, x + thickH}, columns), intersect({x + width - thickH, x + width}, columns)},
    };
    auto set = [&](std::int64_t px, std::int64_t py) {
        target.setPixel(std::int32_t(px), std::int32_t(py), layer.borderColor);
    };
    Range alongX = intersect({x, x + width}, columns);
    for (std::int64_t px = alongX.first; px < alongX.last; ++px) {
        if (!borderDrawn(layer, px - x)) continue;
        for (const Range& band : bands[0])
            for (std::int64_t py = band.first; py < band.last; ++py) set(px, py);
    }
    Range alongY = intersect({y, y + height}, rows);
    for (std::int64_t py = alongY.first; py < alongY.last; ++py) {
        if (!borderDrawn(layer, py - y)) continue;
        for (const Range& band : bands[1])
            for (std::int64_t px = band.first; px < band.last; ++px) set(px, py);
    }
}

// Whether the layer's rows or columns from first, count of them, all come
// from its picture (always so when it tiles that way).
bool sourceReaches(bool tiled, std::int64_t pictureSize, std::int64_t first, std::int64_t count) {
    // When the layer does not tile, the range must begin at or after 0 and end within the
    // picture's size.
    return tiled || (first >= 0 && first + count <= pictureSize);
}

} // namespace

bool coversTarget(const LayerRecord& layer, const LayerSources& sources, std::int64_t x, std::int64_t y,
                  const Bitmap24& target) {
    const Bitmap24* bitmap = usable(sources.bitmap);
    // Any opacity picture makes the result depend on what the target held, and an empty target has
    // nothing to cover.
    if (usable(sources.alpha) || target.isEmpty()) return false;
    const bool opaque = (layer.blendMode == LX_BLEND_COPY && bitmap) || layer.blendMode == LX_BLEND_FILL;
    if (!opaque) return false;
    const std::int64_t width = target.width();
    const std::int64_t height = target.height();
    // The layer must start at or left of and above (0, 0) and reach the right and bottom edges.
    if (x > 0 || y > 0 || x + sources.width < width || y + sources.height < height) return false;
    // Mirrors the cuts of cutSpan and sourceRow for a span from column 0 and
    // the rows from 0: columns need a picture even to fill, rows only to copy.
    const std::int64_t pictureWidth = bitmap ? bitmap->width() : 0;
    // A span from target column 0 starts at source column bitmapOffsetX - x. For example, x = -10
    // and offset 5 need the picture columns 15 up to 15 + width.
    if (!sourceReaches(layer.tileBitmapHorizontal != 0, pictureWidth, layer.bitmapOffsetX - x, width)) return false;
    return !bitmap || sourceReaches(layer.tileBitmapVertical != 0, bitmap->height(), layer.bitmapOffsetY - y, height);
}

void composeLayer(const LayerRecord& layer, const LayerSources& sources, std::int64_t x, std::int64_t y,
                  const ClipRect& clip, Bitmap24& target, Bitmap24* targetAlpha) {
    // An empty target skips the border as well as the pixels.
    if (target.isEmpty()) return;
    composePixels(layer, sources, x, y, clip, target, targetAlpha);
    if (layer.borderVisible) drawBorder(layer, x, y, sources.width, sources.height, target);
}

} // namespace layrix
