#include "velmora/engraving/clsRenderTextResults.h"

#include "velmora/engraving/clsLYXNoot.h"

#include "platform/lang/RuntimeError.h"

namespace vl {

void clsRenderTextResults::Clear(std::shared_ptr<Canvas> nLyx, clsLYXNoot& nR, int32_t nGroupLID) {
    if (canvas_)
        for (int32_t bitmap : bitmaps_) canvas_->RemoveBitmap(bitmap);
    bitmaps_.clear();
    canvas_ = std::move(nLyx);
    kit_ = &nR;
    groupLID_ = nGroupLID;
}

void clsRenderTextResults::AddText(const std::string& txt, const std::string& font, int32_t Size, int32_t Xunits,
                                   int32_t Yunits, int32_t mode, int32_t color) {
    if (!kit_) platform::raiseError(platform::ErrObjectNotSet);
    const int32_t bitmap = kit_->DrawCreatedText(groupLID_, txt, font, Size, Xunits, Yunits, mode, color);
    // An empty text makes no bitmap; recording "none" would later delete
    // whatever bitmap the compositor answers to it.
    if (bitmap != kNoBitmap) bitmaps_.push_back(bitmap);
}

} // namespace vl
