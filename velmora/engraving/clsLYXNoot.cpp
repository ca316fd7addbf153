/*
 * Render builds a new GlyphSet at the requested zoom by running the head, staff strip, mask and
 * picture passes over it, then swaps it in and retires the previous one. Every drawing member
 * builds a DrawTarget from the current canvas, set, staff band end and drawn area and hands it to
 * a drawer made for that call. Members that measure or convert only read the set and need no
 * canvas. Drawing members raise object not set until a render has succeeded.
 */
#include "velmora/engraving/clsLYXNoot.h"

#include "velmora/engraving/Accidentals.h"
#include "velmora/engraving/ClefSign.h"
#include "velmora/engraving/FadeRectangle.h"
#include "velmora/engraving/GlyphPicturePass.h"
#include "velmora/engraving/GrabBlock.h"
#include "velmora/engraving/KeySignature.h"
#include "velmora/engraving/KeySignatureChange.h"
#include "velmora/engraving/MaskBitmapPass.h"
#include "velmora/engraving/MultiLineText.h"
#include "velmora/engraving/NoteHeadPass.h"
#include "velmora/engraving/ResizeService.h"
#include "velmora/engraving/SignPlacer.h"
#include "velmora/engraving/StaffLines.h"
#include "velmora/engraving/StaffStripPass.h"
#include "velmora/engraving/TimeSignature.h"
#include "velmora/engraving/Tooltip.h"
#include "velmora/engraving/UnitConversion.h"
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/clsLanguageChange.h"

#include "platform/lang/NumberText.h"
#include "platform/lang/RuntimeError.h"

#include <algorithm>

namespace vl {

namespace {

// Render writes this value into NOTEBAR_LineThickness before the strip pass, so a value set from
// outside lasts only until the next render.
constexpr double kLineThickness = 0.1;
constexpr int32_t kMeasureLineWUnits = 8;

// The metrics of a new set at its zoom, each product in single precision.
GlyphSet emptySetAt(float zoom) {
    GlyphSet set;
    set.zoom = zoom;
    // The head centre is 50 units times the zoom: 25 pixels at zoom 0.5.
    set.headCentre = singleProduct(50, zoom);
    set.lineSpacingPix = singleProduct(70, zoom);
    set.measureLineWUnits = kMeasureLineWUnits;
    // At zoom 0.1, 8 × 0.1 gives 0.8 pixels, which is raised to 1 pixel.
    set.measureLinePix = std::max(singleProduct(kMeasureLineWUnits, zoom), 1.0f);
    set.stripOriginRow = StaffStripPass::originRow(zoom);
    return set;
}

} // namespace

clsLYXNoot::clsLYXNoot(KitServices services) : services_(services) {}

// The retired set is removed from its own canvas first. The current set and the tooltip bitmap
// exist only after a completed render, so before one there is nothing more to remove.
clsLYXNoot::~clsLYXNoot() {
    releaseRetired();
    if (!Rendered || !canvas_) return;
    set_.removeBitmaps(*canvas_);
    if (tooltipTextBitmap_ != kNoBitmap) canvas_->RemoveBitmap(tooltipTextBitmap_);
}

void clsLYXNoot::refuseZoomOutsideRange(float zoom) const {
    // The test is negated so that a NaN zoom, which fails both comparisons, is refused too.
    if (!(zoom >= kMinZoom && zoom <= kMaxZoom))
        platform::raiseError(platform::ErrInvalidCall,
                             "The zoom " + platform::singleToText(zoom) + " lies outside " +
                                 platform::singleToText(kMinZoom) + " to " + platform::singleToText(kMaxZoom));
}

void clsLYXNoot::Render(Canvas& layrix, float newzoomin) {
    refuseZoomOutsideRange(newzoomin);
    NOTEBAR_LineThickness = kLineThickness;
    GlyphSet fresh = emptySetAt(newzoomin);
    SetStatusText("Note Rendering " + platform::singleToText(singleProduct(100, newzoomin)) + "%");
    // If any pass throws, the bitmaps made so far for the fresh set are removed and the error
    // passes on, leaving set_, canvas_ and Rendered as they were.
    try {
        NoteHeadPass(layrix).run(fresh);
        StaffStripPass(layrix).run(fresh, NOTEBAR_LineThickness);
        MaskBitmapPass(layrix).run(fresh);
        GlyphPicturePass(layrix, services_.pictures, services_.resize).run(fresh);
    } catch (...) {
        fresh.removeBitmaps(layrix);
        throw;
    }
    SetStatusText(Translate("Rendering Done"));
    // The set being replaced stays in the canvas until the next render:
    // layers made from it go on showing it until the caller redraws from
    // the new one. The one replaced before it is used by nothing now.
    releaseRetired();
    // Nothing is retired on the first render, because the default set has no bitmaps in any
    // canvas.
    if (Rendered && canvas_) {
        retired_ = std::move(set_);
        // The retired set keeps its own canvas, because this render may target a different one.
        retiredCanvas_ = canvas_;
    }
    canvas_ = &layrix;
    set_ = std::move(fresh);
    // Targets made from now on use the new set's staff band end.
    NOTEBAR_YEnd = set_.staffBandEnd;
    Rendered = true;
}

void clsLYXNoot::releaseRetired() {
    if (retired_ && retiredCanvas_) retired_->removeBitmaps(*retiredCanvas_);
    retired_.reset();
    retiredCanvas_ = nullptr;
}

int32_t clsLYXNoot::GetNOTESHAPE_CircleCenterX() const { return roundedLong(set_.headCentre); }

// Each factor is the target size over the source size, with targets below 1 raised to 1. For
// example, a 40 × 20 bitmap with targets 80 and 0.5 gives 2 across and 0.05 down. Because it goes
// through target(), this also raises object not set before a render.
std::optional<clsLYXNoot::Stretch> clsLYXNoot::stretchOf(int32_t imageBID, float neww, float newh) {
    Canvas& canvas = target().canvas;
    const int32_t width = canvas.GetBitmapWidth(imageBID);
    const int32_t height = canvas.GetBitmapHeight(imageBID);
    // A source of zero or negative size would give infinite or negative factors, so it answers
    // nothing instead.
    if (width <= 0 || height <= 0) return std::nullopt;
    return Stretch{std::max(neww, 1.0f) / float(width), std::max(newh, 1.0f) / float(height)};
}

int32_t clsLYXNoot::KnacksResize2BID(int32_t imageBID, float neww, float newh) {
    const std::optional<Stretch> stretch = stretchOf(imageBID, neww, newh);
    if (!stretch) return kNoBitmap;
    // canvas_ can be used directly here because stretchOf already went through target().
    return services_.resize.ResizeBitmap2(*canvas_, imageBID, stretch->across, stretch->down);
}

int32_t clsLYXNoot::KnacksResize2BIDPart(int32_t imageBID, float neww, float newh, int32_t left, int32_t top,
                                         int32_t width, int32_t height) {
    const std::optional<Stretch> stretch = stretchOf(imageBID, neww, newh);
    if (!stretch) return kNoBitmap;
    return services_.resize.ResizeBitmap2Part(*canvas_, imageBID, stretch->across, stretch->down, left, top, width,
                                              height);
}

// A target is built fresh on each call, so it carries the current set, band end and drawn area;
// the area is null until SetDrawnArea is called.
DrawTarget clsLYXNoot::target() {
    if (!canvas_) platform::raiseError(platform::ErrObjectNotSet);
    return {*canvas_, set_, NOTEBAR_YEnd, drawnArea()};
}

SignPlacer clsLYXNoot::signs() { return SignPlacer(target()); }

Accidentals clsLYXNoot::accidentals() { return Accidentals(signs()); }

// Each drawing member below makes a fresh target and a drawer that lives only for that single
// call.
void clsLYXNoot::DrawColorRectFade(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                                   double Hunits) {
    FadeRectangle(target()).DrawColorRectFade(parentLID, color, Xunits, Yunits, WUnits, Hunits);
}

void clsLYXNoot::DrawColorRectFade2(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                                    double Hunits) {
    FadeRectangle(target()).DrawColorRectFade2(parentLID, color, Xunits, Yunits, WUnits, Hunits);
}

int32_t clsLYXNoot::DrawGrabBlock(int32_t parentLID, double Xunits, double Yunits, int32_t mode) {
    return GrabBlock(target()).DrawGrabBlock(parentLID, Xunits, Yunits, mode);
}

int32_t clsLYXNoot::DrawCreatedText(int32_t parentLID, const std::string& txt, const std::string& font, int32_t Size,
                                    double Xunits, double Yunits, int32_t mode, int32_t color) {
    return CreatedText(target()).DrawCreatedText(parentLID, txt, font, Size, Xunits, Yunits, mode, color);
}

int32_t clsLYXNoot::DrawBar(int32_t parentLID, double Xunits, double Yunits, double WUnits) {
    return StaffLines(target()).DrawBar(parentLID, Xunits, Yunits, WUnits);
}

void clsLYXNoot::DrawBarExtensionSimple(int32_t parentLID, double Xunits, double Yunits, double WUnits,
                                        int32_t noteID) {
    StaffLines(target()).DrawBarExtensionSimple(parentLID, Xunits, Yunits, WUnits, noteID);
}

void clsLYXNoot::DrawBarExtension(int32_t parentLID, double Xunits, double Yunits, double WUnits, int32_t startID,
                                  int32_t endID) {
    StaffLines(target()).DrawBarExtension(parentLID, Xunits, Yunits, WUnits, startID, endID);
}

// A StaffLines constant, the same at every zoom.
float clsLYXNoot::GetBarHeightUnits() const { return StaffLines::kBarHeightUnits; }

int32_t clsLYXNoot::DrawMeasureEnd(int32_t parentLID, double Xunits, double Yunits, double Hunits, int32_t color,
                                   bool LeftOfXunits) {
    return StaffLines(target()).DrawMeasureEnd(parentLID, Xunits, Yunits, Hunits, color, LeftOfXunits);
}

void clsLYXNoot::DrawPreNote(int32_t parentLID, int32_t preType, double Xunits, double Yunits, double NoteNr,
                             int32_t color) {
    accidentals().DrawPreNote(parentLID, preType, Xunits, Yunits, NoteNr, color);
}

void clsLYXNoot::DrawCross(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    accidentals().DrawCross(parentLID, Xunits, Yunits, NoteNr, color);
}

void clsLYXNoot::DrawHerstel(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    accidentals().DrawHerstel(parentLID, Xunits, Yunits, NoteNr, color);
}

void clsLYXNoot::DrawMole(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    accidentals().DrawMole(parentLID, Xunits, Yunits, NoteNr, color);
}

void clsLYXNoot::DrawDoubleCross(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    accidentals().DrawDoubleCross(parentLID, Xunits, Yunits, NoteNr, color);
}

void clsLYXNoot::DrawDoubleMole(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    accidentals().DrawDoubleMole(parentLID, Xunits, Yunits, NoteNr, color);
}

void clsLYXNoot::DrawClef(int32_t groupLID, int32_t SignNr, double Xunits, double Yunits, int32_t color) {
    ClefSign(signs()).DrawClef(groupLID, SignNr, Xunits, Yunits, color);
}

void clsLYXNoot::DrawTimeSignature(int32_t groupLID, int32_t Above, int32_t Below, bool graphical, double Xunits,
                                   double Yunits, int32_t color) {
    TimeSignature(signs()).DrawTimeSignature(groupLID, Above, Below, graphical, Xunits, Yunits, color);
}

void clsLYXNoot::DrawKeySignature(int32_t groupLID, int32_t SignatureNr, int32_t ClefType, double Xunits, double Yunits,
                                  int32_t color) {
    // Key signatures are drawn through the accidental drawer.
    KeySignature(accidentals()).DrawKeySignature(groupLID, SignatureNr, ClefType, Xunits, Yunits, color);
}

int32_t clsLYXNoot::GetKeySignatureWidth(int32_t SignatureNr) const {
    return KeySignature::GetKeySignatureWidth(SignatureNr);
}

void clsLYXNoot::DrawKeySignature2(int32_t groupLID, int32_t FromSignatureNr, int32_t ToSignatureNr, int32_t ClefType,
                                   double Xunits, double Yunits, int32_t color) {
    // A key change needs the canvas and the key macros besides the accidental drawer; the canvas
    // comes from target(), so it also needs a render first.
    KeySignatureChange(accidentals(), target().canvas, services_.keySigMacros)
        .DrawKeySignature2(groupLID, FromSignatureNr, ToSignatureNr, ClefType, Xunits, Yunits, color);
}

int32_t clsLYXNoot::GetKeySignature2Width(int32_t FromSignatureNr, int32_t ToSignatureNr) {
    // The width comes from the macros alone, so no render is needed.
    return KeySignatureChange::GetKeySignature2Width(services_.keySigMacros, FromSignatureNr, ToSignatureNr);
}

void clsLYXNoot::DrawTooltip(int32_t parentLID, int32_t x, int32_t y, const std::string& txt) {
    // tooltipTextBitmap_ is handed to the tooltip drawer on each call; the destructor removes
    // whatever bitmap it holds at that time.
    Tooltip(target(), tooltipTextBitmap_).DrawTooltip(parentLID, x, y, txt);
}

void clsLYXNoot::DrawSignVTiled(int32_t parentLID, int32_t SignNr, double Xunits, double Yunits, double Hunits,
                                int32_t color) {
    signs().DrawSignVTiled(parentLID, SignNr, Xunits, Yunits, Hunits, color);
}

int32_t clsLYXNoot::DrawSign(int32_t parentLID, int32_t SignNr, double Xunits, double Yunits, int32_t color) {
    return signs().DrawSign(parentLID, SignNr, Xunits, Yunits, color);
}

// This does not go through target(), so it reads the current set even before the first render.
int32_t clsLYXNoot::GetSignWUnits(int32_t SignNr) const { return signWidthUnits(set_, SignNr); }

// The conversions use the set's metrics, so their results follow the zoom of the last render.
int32_t clsLYXNoot::GetNoteNr(double Yunits, double y) const { return UnitConversion(set_).GetNoteNr(Yunits, y); }

float clsLYXNoot::GetXUnits(double XPix) const { return UnitConversion(set_).GetXUnits(XPix); }

float clsLYXNoot::GetYUnits(double YPix) const { return UnitConversion(set_).GetYUnits(YPix); }

} // namespace vl
