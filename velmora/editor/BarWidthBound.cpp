#include "velmora/editor/BarWidthBound.h"

#include "velmora/engraving/clsAccLayoutCrossesMoles.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include <algorithm>

namespace vl {

// The bar's chords as the alignment sees them; nothing is placed.
class BarWidthBound::Voices {
public:
    explicit Voices(const BarWidthBound& bar) : bar_(bar) {}
    size_t VoiceCount() const { return bar_.voices_.size(); }
    int32_t ChordCount(size_t voice) const {
        const Range& r = bar_.voices_[voice];
        return int32_t(r.end - r.begin);
    }
    int64_t AccidentalsWidth(size_t voice, int32_t chord) const {
        return clsAccLayoutCrossesMoles::MostUsedWUnits(at(voice, chord).noteCount);
    }
    AlignedChord Place(size_t voice, int32_t chord, int64_t, int64_t) const {
        const Chord& c = at(voice, chord);
        return {c.duration, c.width};
    }

private:
    const Chord& at(size_t voice, int32_t chord) const {
        return bar_.aligned_[bar_.voices_[voice].begin + size_t(chord - 1)];
    }
    const BarWidthBound& bar_;
};

void BarWidthBound::StartBar() {
    read_.clear();
    measures_.clear();
}

void BarWidthBound::StartMeasure() { measures_.push_back({read_.size(), read_.size()}); }

void BarWidthBound::AddChord(int32_t duration, int32_t width, int32_t noteCount, bool fake) {
    read_.push_back({duration, width, noteCount, fake});
    measures_.back().end = read_.size();
}

bool BarWidthBound::staffHasContent(size_t firstMeasure) const {
    const size_t last = std::min(firstMeasure + size_t(clsSyncMaat::kVoicesPerStaff), measures_.size());
    for (size_t m = firstMeasure; m < last; ++m)
        for (size_t c = measures_[m].begin; c < measures_[m].end; ++c)
            if (!read_[c].fake) return true;
    return false;
}

// Voice 1 of a staff loses its whole-bar rests when the staff has other
// chords, and gets one when it has none of either.
void BarWidthBound::alignedMeasure(size_t m, bool hasContent) {
    const bool voiceOne = m % size_t(clsSyncMaat::kVoicesPerStaff) == 0;
    const Range& r = measures_[m];
    const size_t begin = aligned_.size();
    bool hasFake = false;
    for (size_t c = r.begin; c < r.end; ++c) {
        hasFake = hasFake || read_[c].fake;
        if (!(voiceOne && hasContent && read_[c].fake)) aligned_.push_back(read_[c]);
    }
    if (voiceOne && !hasContent && !hasFake)
        aligned_.push_back({clsMaat::kFakeRestDuration, clsMaat::kFakeRestWidth, 0, true});
    voices_.push_back({begin, aligned_.size()});
}

int64_t BarWidthBound::Width() {
    aligned_.clear();
    voices_.clear();
    bool hasContent = false;
    for (size_t m = 0; m < measures_.size(); ++m) {
        if (m % size_t(clsSyncMaat::kVoicesPerStaff) == 0) hasContent = staffHasContent(m);
        alignedMeasure(m, hasContent);
    }
    Voices voices(*this);
    return alignment_.Align(voices);
}

} // namespace vl
