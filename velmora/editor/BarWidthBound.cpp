/*
 * Bounds a bar's width from its stored chords alone. StartBar empties the bar. Each StartMeasure
 * opens a range at the end of one shared chord list, and AddChord extends the last open range.
 * Width applies the whole-bar-rest rule to the first voice-measure of each staff and keeps only
 * the ranges that hold chords. It then hands them to ColumnAlignment through Voices, which gives
 * every chord its duration, its width and the widest accidentals its note count allows.
 */
#include "velmora/editor/BarWidthBound.h"

#include "velmora/engraving/clsAccLayoutCrossesMoles.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include <algorithm>

namespace vl {

// The bar's chords as the alignment sees them; nothing is placed.
class BarWidthBound::Voices {
public:
    explicit Voices(const BarWidthBound& bar) : bar_(bar) {}
    size_t VoiceCount() const { return bar_.voices_.size(); }
    int32_t ChordCount(size_t voice) const { return bar_.voices_[voice].count; }
    int64_t AccidentalsWidth(size_t voice, int32_t chord) const {
        return clsAccLayoutCrossesMoles::MostUsedWUnits(at(voice, chord).noteCount);
    }
    // Positions are ignored: each chord keeps its stored duration and width wherever the alignment
    // puts it.
    AlignedChord Place(size_t voice, int32_t chord, int64_t, int64_t) const {
        const Chord& c = at(voice, chord);
        return {c.duration, c.width};
    }

private:
    // Chord numbers from the alignment start at 1, hence chord - 1.
    const Chord& at(size_t voice, int32_t chord) const { return bar_.voices_[voice].first[chord - 1]; }
    const BarWidthBound& bar_;
};

namespace {

constexpr size_t kVoicesPerStaff = size_t(clsSyncMaat::kVoicesPerStaff);

} // namespace

void BarWidthBound::StartBar() {
    read_.clear();
    measures_.clear();
}

void BarWidthBound::StartMeasure() { measures_.push_back({read_.size(), read_.size()}); }

// Needs a StartMeasure earlier in the bar, since measures_.back() must exist.
void BarWidthBound::AddChord(int32_t duration, int32_t width, int32_t noteCount, bool fake) {
    read_.push_back({duration, width, noteCount, fake});
    measures_.back().end = read_.size();
}

bool BarWidthBound::staffHasContent(size_t firstMeasure) const {
    // min keeps a last staff that has fewer voice-measures inside measures_. Only a chord that is
    // not fake counts as content.
    const size_t last = std::min(firstMeasure + kVoicesPerStaff, measures_.size());
    for (size_t m = firstMeasure; m < last; ++m)
        for (size_t c = measures_[m].begin; c < measures_[m].end; ++c)
            if (!read_[c].fake) return true;
    return false;
}

bool BarWidthBound::hasFake(const Range& measure) const {
    return std::any_of(read_.begin() + std::ptrdiff_t(measure.begin), read_.begin() + std::ptrdiff_t(measure.end),
                       [](const Chord& c) { return c.fake; });
}

BarWidthBound::Span BarWidthBound::withoutFakes(const Range& measure) {
    const size_t begin = filtered_.size();
    for (size_t c = measure.begin; c < measure.end; ++c)
        if (!read_[c].fake) filtered_.push_back(read_[c]);
    return {filtered_.data() + begin, int32_t(filtered_.size() - begin)};
}

int64_t BarWidthBound::LooseLeadIn() { return ColumnAlignment<Voices>::kLeadIn; }

int64_t BarWidthBound::LooseWholeBarRest() {
    // A whole-bar rest has no notes, so 0 notes' widest accidentals plus the fake rest's width.
    return clsAccLayoutCrossesMoles::MostUsedWUnits(0) + clsMaat::kFakeRestWidth;
}

// Voice 1 of a staff loses its whole-bar rests when the staff has other
// chords, and gets one when it has none of either; a voice-measure without
// chords takes no part.
int64_t BarWidthBound::Width() {
    static constexpr Chord kWholeBarRest{clsMaat::kFakeRestDuration, clsMaat::kFakeRestWidth, 0, true};
    filtered_.clear();
    // withoutFakes appends at most read_.size() chords in one Width call, so this reservation
    // keeps every append from moving spans already stored in voices_.
    filtered_.reserve(read_.size());
    voices_.clear();
    for (size_t m = 0; m < measures_.size(); ++m) {
        const Range& measure = measures_[m];
        Span span{read_.data() + measure.begin, int32_t(measure.end - measure.begin)};
        // With four voice-measures a staff, this is measures 0, 4, 8 and so on.
        if (m % kVoicesPerStaff == 0) {
            const bool content = staffHasContent(m), fake = hasFake(measure);
            // Only two of the four cases change the span. Content with fakes drops the fakes, and
            // neither gives one shared rest. Content without fakes, or fakes without content,
            // stays as read.
            if (content && fake) span = withoutFakes(measure);
            if (!content && !fake) span = {&kWholeBarRest, 1};
        }
        // A voice 1 made only of fakes on a staff with content elsewhere filters down to 0 chords
        // and is left out here.
        if (span.count > 0) voices_.push_back(span);
    }
    Voices voices(*this);
    return alignment_.Align(voices);
}

} // namespace vl
