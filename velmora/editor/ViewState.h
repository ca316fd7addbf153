#pragma once
#include "velmora/engraving/EngravingConstants.h"

#include <cstdint>

namespace vl {

// What a document window shows of its document: the page (0 is the scroll
// view, all bars in one unbroken line), the voice being edited (0 is all
// voices in black and white, as printed) and the layer of the playback
// cursor (0 while there is none). The window owns it; its print and
// playback helpers change it only through the named changes below.
class ViewState {
public:
    static constexpr int32_t kScrollView = kScrollViewPage;
    static constexpr int32_t kAllVoices = 0;
    static constexpr int32_t kNoCursor = 0;

    int32_t CurrentPage() const { return currentPage_; }
    int32_t CurrentVoice() const { return currentVoice_; }
    int32_t PlaybackCursorLayerID() const { return playbackCursorLayerID_; }
    bool IsScrollView() const { return currentPage_ == kScrollView; }
    bool HasPlaybackCursor() const { return playbackCursorLayerID_ != kNoCursor; }

    // Shows another page, or with kScrollView the scroll view. True when
    // that passes between the scroll view and page view, whose drawings
    // share no place.
    bool ShowPage(int32_t page);
    void ChooseVoice(int32_t voice) { currentVoice_ = voice; }
    void PlaybackCursorDrawn(int32_t layer) { playbackCursorLayerID_ = layer; }
    void PlaybackCursorRemoved() { playbackCursorLayerID_ = kNoCursor; }

private:
    int32_t currentPage_ = 1;
    int32_t currentVoice_ = 1;
    int32_t playbackCursorLayerID_ = kNoCursor;
};

} // namespace vl
