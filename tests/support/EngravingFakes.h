#pragma once
#include "velmora/engraving/KeySigMacros.h"
#include "velmora/engraving/PictureSource.h"
#include "velmora/engraving/ResizeService.h"

#include "ravelle/clsKeySigChange.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vl::test {

// Pictures made in memory instead of read from files: each file of the
// glyph table is a solid white rectangle of a known size with a black
// one-pixel frame, unless a test gives it other pixels. Files a test
// marks missing raise "File not found" as the real source does.
class SyntheticPictures : public PictureSource {
public:
    SyntheticPictures();

    com::ComPtr<com::IUnknown> LoadPicture(const std::string& folder, const std::string& file) override;

    // The size every glyph picture gets unless set otherwise.
    void setSize(const std::string& file, int32_t width, int32_t height);
    void setMissing(const std::string& file, bool missing = true);
    int loads() const { return loads_; }

    static constexpr int32_t kDefaultWidth = 40;
    static constexpr int32_t kDefaultHeight = 60;

private:
    std::map<std::string, std::pair<int32_t, int32_t>> sizes_;
    std::set<std::string> missing_;
    int loads_ = 0;
};

// A stand-in for the graphics library's resize: the right size, each target
// pixel the source pixel under its top-left corner. Structure tests only.
class NearestResize : public ResizeService {
public:
    int32_t ResizeBitmap(Canvas& canvas, int32_t bitmapId, bool vtiled, float zoom) override;
    int32_t ResizeBitmap2(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom) override;
    int32_t ResizeBitmap2Part(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom, int32_t left, int32_t top,
                              int32_t width, int32_t height) override;

    struct Call {
        int32_t bitmapId;
        bool vtiled;
        float horzoom, verzoom;
    };
    std::vector<Call> calls;

private:
    // The part from (left, top) of the whole copy, at most width x height.
    int32_t resize(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom, bool oneRow, int32_t left = 0,
                   int32_t top = 0, int32_t width = INT32_MAX, int32_t height = INT32_MAX);
};

// The extras library's own key-signature table, without the component
// runtime.
class TableKeySigMacros : public KeySigMacros {
public:
    std::string GetKeySigMacro(int32_t fromKeySig, int32_t toKeySig) override {
        ++questions;
        return table_.GetKeySigMacro(fromKeySig, toKeySig);
    }
    int questions = 0;

private:
    ravelle::clsKeySigChange table_;
};

} // namespace vl::test
