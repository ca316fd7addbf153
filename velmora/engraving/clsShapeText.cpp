#include "velmora/engraving/clsShapeText.h"

#include "layrix/LayrixConstants.h"

#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsLYXNoot.h"

#include "platform/lang/Numeric.h"
#include "ravelle/ChunkStream.h"

#include <algorithm>
#include <limits>

namespace vl {

namespace {

bool isAlignment(int32_t mode) { return mode >= clsShapeText::kLeftAligned && mode <= clsShapeText::kRightAligned; }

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
    if (needsRendering(zoom)) render(zoom);
    if (page_ != PageNr) return;
    if (HasGrab && isAlignment(mode_)) grab_ = where_.kit.DrawGrabBlock(where_.parentLID, x_, y_, mode_);
    // A text the compositor could not render shows its handle only.
    if (textBitmap_ == kNoBitmap) return;
    Canvas& canvas = where_.canvas;
    main_ = canvas.AddLayer(textBitmap_);
    canvas.SetLayerParent(main_, where_.parentLID);
    canvas.SetLayerRenderMode(main_, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(main_, colorFor(HasGrab));
    place(zoom);
}

bool clsShapeText::needsRendering(float zoom) const {
    return textBitmap_ == kNoBitmap || renderZoom_ != zoom || textChanged_;
}

void clsShapeText::render(float zoom) {
    removeBitmap(textBitmap_);
    const int32_t points = roundedLong(scaled(size_, zoom));
    textBitmap_ = where_.canvas.AddBitmapText(text_, face_, points, false, false, false);
    if (textBitmap_ < 0) textBitmap_ = kNoBitmap;
    renderZoom_ = zoom;
    textChanged_ = false;
}

// The anchor's y is the top of the text in every mode; a mode that is no
// alignment leaves the text at the parent layer's origin.
void clsShapeText::place(float zoom) {
    Canvas& canvas = where_.canvas;
    const int32_t px = truncatedLong(scaled(x_, zoom));
    const int32_t py = truncatedLong(scaled(y_, zoom));
    const int32_t width = canvas.GetBitmapWidth(textBitmap_);
    switch (mode_) {
    case kLeftAligned: canvas.MoveLayer(main_, px, py); break;
    case kCentred: canvas.MoveLayer(main_, platform::subChecked(px, width / 2), py); break;
    case kRightAligned: canvas.MoveLayer(main_, platform::subChecked(px, width), py); break;
    default: break;
    }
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
