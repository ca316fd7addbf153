#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/RenderResultSinks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl {

class clsLYXNoot;

// The texts of one redraw (names, bar numbers, volta texts, lyrics): each
// is drawn into the layer group given to the last Clear and its bitmap is
// kept until the next Clear deletes it. The layers showing the texts go
// with the group's sub-layers, which the redraw removes itself.
class clsRenderTextResults : public TextResults {
public:
    // Deletes the bitmaps of the texts added since the last Clear (on the
    // canvas of that Clear) and keeps the canvas, kit and group for the
    // texts to come.
    void Clear(std::shared_ptr<Canvas> nLyx, clsLYXNoot& nR, int32_t nGroupLID);
    // Raises object not set (91) before the first Clear. An empty text
    // draws nothing and leaves nothing to delete.
    void AddText(const std::string& txt, const std::string& font, int32_t Size, int32_t Xunits, int32_t Yunits,
                 int32_t mode, int32_t color) override;

    const std::vector<int32_t>& bitmaps() const { return bitmaps_; }

private:
    std::vector<int32_t> bitmaps_;
    std::shared_ptr<Canvas> canvas_;
    clsLYXNoot* kit_ = nullptr;
    int32_t groupLID_ = 0;
};

} // namespace vl
