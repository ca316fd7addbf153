#pragma once
#include <cstdint>
#include <string>

namespace com {
class IUnknown;
}

// The compositor as the engraving code sees it: the members of the
// compositor control that drawing uses, and nothing else. The program hands
// in the real control (LayrixCanvas); tests hand in a recording double.
// Like the control, a canvas never fails a call: identifiers it does not
// hold are ignored and getters then answer 0. Colours are 0x00BBGGRR.
namespace vl {

// What the compositor answers for "no bitmap" and "no layer" in this code:
// never 0, which names the document window's first bitmap and the root
// layer.
inline constexpr int32_t kNoBitmap = -1;
inline constexpr int32_t kNoLayer = -1;

class Canvas {
public:
    virtual ~Canvas() = default;

    // Bitmaps: identifiers count from 0 and are never handed out again; a
    // new bitmap is black.
    virtual int32_t CreateBitmap(int32_t width, int32_t height) = 0;
    // A picture object (as the picture source loads it); negative when it
    // holds no bitmap.
    virtual int32_t AddBitmap(com::IUnknown* picture) = 0;
    // One line of white text on black in the given style.
    virtual int32_t AddBitmapText(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                                  bool italic, bool underline) = 0;
    // The width and the height of the bitmap AddBitmapText makes of the
    // same arguments, found without drawing the text.
    virtual int32_t GetBitmapTextWidth(const std::string& text, const std::string& fontFace, int32_t fontSize,
                                       bool bold, bool italic, bool underline) = 0;
    virtual int32_t GetBitmapTextHeight(const std::string& text, const std::string& fontFace, int32_t fontSize,
                                        bool bold, bool italic, bool underline) = 0;
    // The part of that bitmap inside the rectangle, cut to the bitmap, as a
    // bitmap of its own; only the part is drawn.
    virtual int32_t AddBitmapTextPart(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                                      bool italic, bool underline, int32_t left, int32_t top, int32_t width,
                                      int32_t height) = 0;
    virtual void RemoveBitmap(int32_t bitmapId) = 0;
    virtual int32_t GetBitmapWidth(int32_t bitmapId) = 0;
    virtual int32_t GetBitmapHeight(int32_t bitmapId) = 0;
    virtual void SetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t color) = 0;
    // 0 outside the bitmap.
    virtual int32_t GetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y) = 0;
    // The rows from top to bottom - 1 of column x set to the colour, and a
    // whole bitmap copied into another with its top left pixel at (0, top):
    // pixel by pixel, unless a canvas that keeps no pixels (a test's) has
    // nothing to do for them.
    virtual void SetPixelColumnBitmap(int32_t bitmapId, int32_t x, int32_t top, int32_t bottom, int32_t color) {
        for (int32_t y = top; y < bottom; ++y) SetPixelBitmap(bitmapId, x, y, color);
    }
    virtual void CopyBitmapPixels(int32_t sourceId, int32_t targetId, int32_t top) {
        const int32_t width = GetBitmapWidth(sourceId), height = GetBitmapHeight(sourceId);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) SetPixelBitmap(targetId, x, top + y, GetPixelBitmap(sourceId, x, y));
    }

    // Layers: a new layer hangs under the root until it is given a parent.
    virtual int32_t AddLayer(int32_t bitmapId) = 0;
    virtual int32_t AddLayerGroup() = 0;
    virtual void RemoveLayer(int32_t layerId) = 0;
    virtual void RemoveAllSubLayers(int32_t layerId) = 0;
    virtual void SetLayerParent(int32_t layerId, int32_t parentLayerId) = 0;
    virtual void MoveLayer(int32_t layerId, int32_t x, int32_t y) = 0;
    virtual void SetLayerSize(int32_t layerId, int32_t width, int32_t height) = 0;
    virtual void SetLayerBitmapOffset(int32_t layerId, int32_t xOffset, int32_t yOffset) = 0;
    virtual void SetLayerRenderMode(int32_t layerId, int32_t mode) = 0;
    virtual void SetLayerEffectColor(int32_t layerId, int32_t color) = 0;
    virtual void SetLayerBorder(int32_t layerId, bool visible, int32_t size, int32_t mode, int32_t color) = 0;
    virtual void RefreshLayer(int32_t layerId) = 0;
    virtual bool MouseIsOnLayer(int32_t layerId) = 0;

    // The compositor control object itself, for services that work on it
    // by its own interface (the resize service); null for a canvas that is
    // no control.
    virtual com::IUnknown* controlObject() = 0;
};

} // namespace vl
