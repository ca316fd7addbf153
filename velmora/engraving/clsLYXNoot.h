#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/DrawTarget.h"
#include "velmora/engraving/GlyphSet.h"
#include "velmora/engraving/RectanglePrimitives.h"

#include <optional>
#include <string>

namespace vl {

class KeySigMacros;
class PictureSource;
class ResizeService;
class SignPlacer;
class Accidentals;

// The services a drawing kit works with; each must outlive the kit.
struct KitServices {
    ResizeService& resize;
    PictureSource& pictures;
    KeySigMacros& keySigMacros;
};

// The drawing kit of one document window: the glyph set, rendered into the
// window's compositor at the view's zoom, and the members that place glyphs,
// lines, rectangles and texts as layers. Positions are page units unless a
// name says pixels; a colour of -1 stands for the kit's default green where
// a member says so.
//
// Render builds a complete new set beside the one in use and takes it only
// when it is complete, so a failed render (a missing picture, a refused
// zoom) leaves the previous set, zoom and canvas as they were. The set a
// render replaces is kept until the next render, so a kit holds at most two.
// The canvases of the last two renders must outlive the kit: the kit
// removes its bitmaps from them when it goes.
class clsLYXNoot final : public RectanglePrimitives {
public:
    explicit clsLYXNoot(KitServices services);
    ~clsLYXNoot();
    clsLYXNoot(const clsLYXNoot&) = delete;
    clsLYXNoot& operator=(const clsLYXNoot&) = delete;

    double NOTEBAR_LineThickness = 0; // fraction of a line spacing a staff line covers
    int32_t NOTEBAR_YEnd = 0; // last row of the five-line strip's staff band
    bool Rendered = false; // a render has completed

    // Zooms the glyph set can be made at; others are refused with invalid
    // call (5) and change nothing.
    static constexpr float kMinZoom = 0.01f;
    static constexpr float kMaxZoom = 10.0f;

    void Render(Canvas& layrix, float newzoomin);
    float GetZoomin() const { return set_.zoom; }
    int32_t GetNOTESHAPE_CircleCenterX() const;
    int32_t GetNOTEBAR_MeasureLineWunits() const { return set_.measureLineWUnits; }
    clsNotenbarFull& GetNotenbarFull() { return set_.lineRows; }
    // A copy of a bitmap scaled to about neww × newh pixels (targets below 1
    // count as 1); the caller owns it. kNoBitmap for a source of no pixels.
    int32_t KnacksResize2BID(int32_t imageBID, float neww, float newh);
    // The part of that copy inside the rectangle from (left, top) pixels of
    // it, cut to the copy; only the part is made.
    int32_t KnacksResize2BIDPart(int32_t imageBID, float neww, float newh, int32_t left, int32_t top, int32_t width,
                                 int32_t height);
    const char* ClassTypeName() const { return "clsLYXNoot"; }

    // The glyph set in use.
    const GlyphSet& glyphSet() const { return set_; }
    // The area of the page group the drawings from now on show; a text, a
    // beam or another picture whose size follows the document is made only
    // as far as it lies in it. Until set, pictures are made whole.
    void SetDrawnArea(const DrawnArea& area) { drawnArea_ = area; }
    const DrawnArea* drawnArea() const { return drawnArea_ ? &*drawnArea_ : nullptr; }

    // Drawing primitives: the rectangles and lines come from RectanglePrimitives.
    void DrawColorRectFade(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                           double Hunits);
    void DrawColorRectFade2(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                            double Hunits);
    int32_t DrawGrabBlock(int32_t parentLID, double Xunits, double Yunits, int32_t mode);
    // The text's bitmap, or kNoBitmap (and no layer) for an empty text.
    int32_t DrawCreatedText(int32_t parentLID, const std::string& txt, const std::string& font, int32_t Size,
                            double Xunits, double Yunits, int32_t mode, int32_t color);
    int32_t DrawBar(int32_t parentLID, double Xunits = 10, double Yunits = 150, double WUnits = 200);
    void DrawBarExtensionSimple(int32_t parentLID, double Xunits = 10, double Yunits = 150, double WUnits = 200,
                                int32_t noteID = -1);
    void DrawBarExtension(int32_t parentLID, double Xunits = 10, double Yunits = 150, double WUnits = 200,
                          int32_t startID = -1, int32_t endID = -1);
    float GetBarHeightUnits() const;
    int32_t DrawMeasureEnd(int32_t parentLID, double Xunits = 10, double Yunits = 150, double Hunits = 280,
                           int32_t color = 0xFF0000, bool LeftOfXunits = true);

    // Signs.
    void DrawPreNote(int32_t parentLID, int32_t preType, double Xunits = 10, double Yunits = 150, double NoteNr = 0,
                     int32_t color = -1);
    void DrawCross(int32_t parentLID, double Xunits = 10, double Yunits = 150, double NoteNr = 0, int32_t color = -1);
    void DrawHerstel(int32_t parentLID, double Xunits = 10, double Yunits = 150, double NoteNr = 0, int32_t color = -1);
    void DrawMole(int32_t parentLID, double Xunits = 10, double Yunits = 150, double NoteNr = 0, int32_t color = -1);
    void DrawDoubleCross(int32_t parentLID, double Xunits = 10, double Yunits = 150, double NoteNr = 0,
                         int32_t color = -1);
    void DrawDoubleMole(int32_t parentLID, double Xunits = 10, double Yunits = 150, double NoteNr = 0,
                        int32_t color = -1);
    void DrawClef(int32_t groupLID, int32_t SignNr, double Xunits, double Yunits, int32_t color = -1);
    void DrawTimeSignature(int32_t groupLID, int32_t Above, int32_t Below, bool graphical, double Xunits, double Yunits,
                           int32_t color = -1);
    void DrawKeySignature(int32_t groupLID, int32_t SignatureNr, int32_t ClefType, double Xunits, double Yunits,
                          int32_t color = -1);
    int32_t GetKeySignatureWidth(int32_t SignatureNr) const;
    void DrawKeySignature2(int32_t groupLID, int32_t FromSignatureNr, int32_t ToSignatureNr, int32_t ClefType,
                           double Xunits, double Yunits, int32_t color = -1);
    int32_t GetKeySignature2Width(int32_t FromSignatureNr, int32_t ToSignatureNr);
    void DrawTooltip(int32_t parentLID, int32_t x, int32_t y, const std::string& txt);
    void DrawSignVTiled(int32_t parentLID, int32_t SignNr, double Xunits, double Yunits, double Hunits,
                        int32_t color = -1);
    // The layer, or kNoLayer when the set holds no such sign.
    int32_t DrawSign(int32_t parentLID, int32_t SignNr, double Xunits, double Yunits, int32_t color = -1);
    int32_t GetSignWUnits(int32_t SignNr) const;
    int32_t GetNoteNr(double Yunits, double y) const;
    float GetXUnits(double XPix) const;
    float GetYUnits(double YPix) const;

private:
    // What the drawing members draw with; raises object not set (91)
    // before the first render.
    DrawTarget target();
    DrawTarget rectangleTarget() override { return target(); }
    SignPlacer signs();
    Accidentals accidentals();
    void refuseZoomOutsideRange(float zoom) const;

    // How a picture is scaled to about neww × newh pixels; nothing for a
    // source of no pixels.
    struct Stretch {
        float across, down;
    };
    std::optional<Stretch> stretchOf(int32_t imageBID, float neww, float newh);
    // Removes the set a render replaced, once a later render comes.
    void releaseRetired();

    KitServices services_;
    Canvas* canvas_ = nullptr;
    GlyphSet set_;
    // The set the last render replaced and its canvas: layers drawn from it
    // show it until the caller redraws, which it does before rendering again.
    std::optional<GlyphSet> retired_;
    Canvas* retiredCanvas_ = nullptr;
    int32_t tooltipTextBitmap_ = kNoBitmap;
    std::optional<DrawnArea> drawnArea_;
};

} // namespace vl
