#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vl {

// The width and duration of a chord that the alignment has placed.
struct AlignedChord {
    int64_t duration = 0;
    int64_t width = 0;
};

// The rule by which a bar's layout lines up the chords of its voice-measures
// by time (clsCalcMaatSync), on any kind of voice-measure: the layout runs
// it on the score, and the document reader on what it reads, so that what
// the reader takes is what the layout keeps within the document's limits.
//
// Each column of chords that start together moves right by the widest
// accidental column among them; the next column begins no earlier than the
// right edge of the chords that end where it starts. The bar starts
// kLeadIn page units before its first column. Every pass places at least
// one chord, so the alignment ends whatever the durations. Positions and
// times are summed in 64 bits.
//
// Voices gives the voice-measures, numbered from 0, and their chords, from 1:
//   size_t VoiceCount() const;
//   int32_t ChordCount(size_t voice) const;
//   int64_t AccidentalsWidth(size_t voice, int32_t chord) const;
//   AlignedChord Place(size_t voice, int32_t chord, int64_t x, int64_t time);
template <class Voices>
class ColumnAlignment {
public:
    static constexpr int64_t kLeadIn = 100;

    // Places every chord and answers the bar's width.
    int64_t Align(Voices& voices) {
        start(voices);
        int64_t x = kLeadIn;
        int64_t time = 0;
        bool open = earliestOpenTime(time);
        while (open) {
            x += widestAccidentals(voices, time);
            int64_t next = 0;
            open = placeColumn(voices, time, x, next);
            if (!open) break;
            for (const Slot& slot : slots_)
                if (slot.nextTime == next) x = std::max(x, slot.rightEdge);
            time = next;
        }
        for (const Slot& slot : slots_) x = std::max(x, slot.rightEdge);
        return x;
    }

private:
    struct Slot {
        int64_t nextTime = 0;
        int64_t rightEdge = 0;
        int32_t chordCount = 0;
        int32_t nextIndex = 1;
        bool done = false;
    };

    void start(const Voices& voices) {
        slots_.resize(voices.VoiceCount());
        for (size_t v = 0; v < slots_.size(); ++v) {
            const int32_t count = voices.ChordCount(v);
            slots_[v] = Slot{0, 0, count, 1, count == 0};
        }
    }

    // The smallest next time among the slots not done; false when all are done.
    bool earliestOpenTime(int64_t& time) const {
        bool found = false;
        for (const Slot& slot : slots_) {
            if (slot.done) continue;
            if (!found || slot.nextTime < time) time = slot.nextTime;
            found = true;
        }
        return found;
    }

    int64_t widestAccidentals(const Voices& voices, int64_t time) const {
        int64_t widest = 0;
        for (size_t v = 0; v < slots_.size(); ++v) {
            const Slot& slot = slots_[v];
            if (slot.done || slot.nextTime != time) continue;
            widest = std::max(widest, voices.AccidentalsWidth(v, slot.nextIndex));
        }
        return widest;
    }

    // Places the chords that start at time at x; answers whether chords
    // are left and, if so, the time the earliest of them starts.
    bool placeColumn(Voices& voices, int64_t time, int64_t x, int64_t& next) {
        bool open = false;
        for (size_t v = 0; v < slots_.size(); ++v) {
            Slot& slot = slots_[v];
            if (slot.done) continue;
            if (slot.nextTime == time) {
                const AlignedChord chord = voices.Place(v, slot.nextIndex, x, time);
                slot.nextIndex += 1;
                slot.done = slot.nextIndex > slot.chordCount;
                slot.nextTime = time + chord.duration;
                slot.rightEdge = x + chord.width;
                if (slot.done) continue;
            }
            if (!open || slot.nextTime < next) next = slot.nextTime;
            open = true;
        }
        return open;
    }

    std::vector<Slot> slots_;
};

} // namespace vl
