#include "velmora/engraving/clsShapeText.h"

#include "layrix/LayrixConstants.h"

#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsLYXNoot.h"

#include "ravelle/ChunkStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vl {

namespace {

bool isAlignment(int32_t mode) { return mode >= clsShapeText::kLeftAligned && mode <= clsShapeText::kRightAligned; }

// The pixels of page units at a zoom, rounded outward; far beyond any page
// the values stop growing, so that they stay whole numbers of 64 bits.
constexpr double kFarPixels = 1e15;
int64_t pixelFloor(double units, float zoom) {
    return int64_t(std::clamp(std::floor(scaled(units, zoom)), -kFarPixels, kFarPixels));
}
int64_t pixelCeiling(double units, float zoom) {
    return int64_t(std::clamp(std::ceil(scaled(units, zoom)), -kFarPixels, kFarPixels));
}

// Layer positions are longs. A part lies in the drawn area and a whole text
// beside its anchor, whose pixels are longs, so this only narrows a sum
// made in 64 bits.
int32_t layerPosition(int64_t pixels) {
    return int32_t(
        std::clamp<int64_t>(pixels, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

clsShapeText::clsShapeText(const ShapeContext& context, int32_t nPageNr, double nXunits, double nYunits,
                           std::string nTextString, std::string nTextFontFace, int32_t nTextSize, int32_t nTextMode)
    : AnchorShape(context, nPageNr, nXunits, nYunits), text_(std::move(nTextString)), face_(std::move(nTextFontFace)),
      size_(nTextSize), mode_(nTextMode), renderZoom_(context.kit.GetZoomin()) {}

clsShapeText::~clsShapeText() { removeBitmap(textBitmap_); }

template <class T>
void clsShapeText::store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    textChanged_ = true;
}

void clsShapeText::TextString(const std::string& value) { store(text_, value); }
void clsShapeText::TextSize(int32_t value) { store(size_, value); }
void clsShapeText::TextMode(int32_t value) { store(mode_, value); }
void clsShapeText::TextFontFace(const std::string& value) { store(face_, value); }

void clsShapeText::Draw(int32_t PageNr, bool HasGrab) {
    removeLayers();
    const float zoom = where_.kit.GetZoomin();
    // Also for a text on another page, so that every text is ready at the
    // zoom in use.
    const std::optional<Part> part = partShown(zoom);
    if (needsRendering(zoom, part)) render(zoom, part);
    if (page_ != PageNr) return;
    if (HasGrab && isAlignment(mode_)) grab_ = where_.kit.DrawGrabBlock(where_.parentLID, x_, y_, mode_);
    // A text the compositor could not render, or that lies wholly outside
    // the drawn area, shows its handle only.
    if (textBitmap_ == kNoBitmap) return;
    Canvas& canvas = where_.canvas;
    main_ = canvas.AddLayer(textBitmap_);
    canvas.SetLayerParent(main_, where_.parentLID);
    canvas.SetLayerRenderMode(main_, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(main_, colorFor(HasGrab));
    place(zoom);
}

int32_t clsShapeText::points(float zoom) const { return roundedLong(scaled(size_, zoom)); }

std::optional<clsShapeText::Part> clsShapeText::partShown(float zoom) {
    const DrawnArea* area = &areaShown();
    if (!wholeText_ || renderZoom_ != zoom || textChanged_) {
        Canvas& canvas = where_.canvas;
        const int32_t size = points(zoom);
        wholeText_ = Part{0, 0, canvas.GetBitmapTextWidth(text_, face_, size, false, false, false),
                          canvas.GetBitmapTextHeight(text_, face_, size, false, false, false)};
    }
    // A text without pixels is made whole, as it always was.
    if (wholeText_->isEmpty()) return wholeText_;
    const Origin origin = originOf(zoom, wholeText_->width);
    // Every pixel that the area touches counts as shown.
    const int64_t left = std::max<int64_t>(pixelFloor(area->left, zoom) - origin.x, 0);
    const int64_t top = std::max<int64_t>(pixelFloor(area->top, zoom) - origin.y, 0);
    const int64_t right = std::min<int64_t>(pixelCeiling(area->right, zoom) - origin.x, wholeText_->width);
    const int64_t bottom = std::min<int64_t>(pixelCeiling(area->bottom, zoom) - origin.y, wholeText_->height);
    if (right <= left || bottom <= top) return Part{};
    return Part{int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)};
}

// The anchor's y is the top of the text in every mode; a mode that is no
// alignment leaves the text at the parent layer's origin.
clsShapeText::Origin clsShapeText::originOf(float zoom, int32_t width) const {
    const int64_t px = truncatedLong(scaled(x_, zoom));
    const int64_t py = truncatedLong(scaled(y_, zoom));
    switch (mode_) {
    case kLeftAligned: return {px, py};
    case kCentred: return {px - width / 2, py};
    case kRightAligned: return {px - width, py};
    default: return {0, 0};
    }
}

bool clsShapeText::needsRendering(float zoom, const std::optional<Part>& part) const {
    if (renderZoom_ != zoom || textChanged_ || part != renderedPart_) return true;
    // A text the compositor could not render is tried again at every
    // drawing; a part outside the area has nothing to render.
    return textBitmap_ == kNoBitmap && !(part && part->isEmpty());
}

// A text that lies wholly in the area is made as a whole text is.
void clsShapeText::render(float zoom, const std::optional<Part>& part) {
    removeBitmap(textBitmap_);
    Canvas& canvas = where_.canvas;
    const int32_t size = points(zoom);
    if (!part || *part == *wholeText_)
        textBitmap_ = canvas.AddBitmapText(text_, face_, size, false, false, false);
    else if (!part->isEmpty())
        textBitmap_ = canvas.AddBitmapTextPart(text_, face_, size, false, false, false, part->left, part->top,
                                               part->width, part->height);
    if (textBitmap_ < 0) textBitmap_ = kNoBitmap;
    renderZoom_ = zoom;
    textChanged_ = false;
    renderedPart_ = part;
}

// The bitmap of a part lies where that part of the whole text lies.
void clsShapeText::place(float zoom) {
    Canvas& canvas = where_.canvas;
    const int32_t width = renderedPart_ ? wholeText_->width : canvas.GetBitmapWidth(textBitmap_);
    const Origin origin = originOf(zoom, width);
    const Part offset = renderedPart_.value_or(Part{});
    if (!isAlignment(mode_) && offset.left == 0 && offset.top == 0) return;
    canvas.MoveLayer(main_, layerPosition(origin.x + offset.left), layerPosition(origin.y + offset.top));
}

void clsShapeText::WriteTo(ravelle::ChunkWriter& x) const {
    writeAnchor(x);
    // A zoom read as one of the largest longs is held as a float one above
    // the long range; it goes back as the largest long, so that a document
    // read can always be saved.
    x.writeLong(roundedLong(std::min<double>(renderZoom_, std::numeric_limits<int32_t>::max())));
    x.writeString(text_);
    x.writeLong(size_);
    x.writeLong(mode_);
    x.writeString(face_);
}

void clsShapeText::ReadFrom(ravelle::ChunkReader& x) {
    const Anchor anchor = readAnchor(x);
    const int32_t zoom = x.readLong();
    std::string text = x.readString();
    shaperecord::checkTextLength(text);
    const int32_t size = x.readLong();
    shaperecord::checkTextSize(size);
    const int32_t mode = x.readLong();
    std::string face = x.readString();
    takeAnchor(anchor);
    renderZoom_ = float(zoom);
    text_ = std::move(text);
    size_ = size;
    mode_ = mode;
    face_ = std::move(face);
    // What was read is shown afresh, also by a shape that was drawn before.
    textChanged_ = true;
}

} // namespace vl
