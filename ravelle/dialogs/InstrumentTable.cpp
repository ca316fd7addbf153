/*
 * Holds a form's instrument rows with one-based numbers, limited to kMaxRows, together with a
 * program number per channel. The file also provides the lookups a dialog needs when it adds rows:
 * a name no row uses yet, the first free MIDI channel and an unused group ID. RecalculateGlue
 * derives every row's glue value from gluetype and from the rows next to it.
 */
#include "ravelle/dialogs/InstrumentTable.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <utility>

namespace ravelle::dialogs {
namespace {

constexpr int32_t kPercussionChannel = 10;

[[noreturn]] void outOfRange() { platform::raiseError(platform::ErrSubscriptOutOfRange); }

} // namespace

void InstrumentTable::append(const InstrumentBarRow& row) {
    if (!hasRoomFor(1)) outOfRange();
    rows_.push_back(row);
}

const InstrumentBarRow& InstrumentTable::row(int32_t nr) const {
    static const InstrumentBarRow kEmpty;
    if (nr < 0 || nr > kMaxRows) outOfRange();
    // Numbers from 0 to kMaxRows are accepted; 0 or a number past count() returns a shared default
    // row instead of raising.
    return nr >= 1 && nr <= count() ? rows_[static_cast<size_t>(nr - 1)] : kEmpty;
}

InstrumentBarRow& InstrumentTable::at(int32_t nr) {
    if (nr < 1 || nr > count()) outOfRange();
    return rows_[static_cast<size_t>(nr - 1)];
}

void InstrumentTable::remove(int32_t nr) {
    // at() is called only for its range check; the erase moves every later row down by one number.
    at(nr);
    rows_.erase(rows_.begin() + (nr - 1));
}

// Both numbers are checked before anything moves, and equal numbers leave the row in place.
void InstrumentTable::swap(int32_t nr, int32_t other) { std::swap(at(nr), at(other)); }

void InstrumentTable::checkChannel(int32_t channel) {
    // Channel 0 is accepted as well as 1 to kChannels.
    if (channel < 0 || channel > kChannels) outOfRange();
}

int32_t InstrumentTable::patch(int32_t channel) const {
    checkChannel(channel);
    return patches_[static_cast<size_t>(channel)];
}

void InstrumentTable::setPatch(int32_t channel, int32_t program) {
    checkChannel(channel);
    patches_[static_cast<size_t>(channel)] = program;
}

std::string InstrumentTable::MakeUniqueName(const std::string& name) const {
    const auto taken = [this](const std::string& candidate) {
        return std::any_of(rows_.begin(), rows_.end(), [&](const InstrumentBarRow& r) { return r.name == candidate; });
    };
    std::string candidate = name;
    // Each suffix is appended to the original name: if "Piano" and "Piano2" are taken, the result
    // is "Piano3".
    for (int suffix = 2; taken(candidate); ++suffix) candidate = name + std::to_string(suffix);
    return candidate;
}

int32_t InstrumentTable::GetFreeMIDIChannel() const {
    for (int32_t channel = 1; channel <= kChannels; ++channel) {
        // Channel 10 is skipped as the percussion channel; 0 means channels 1 to kChannels are all
        // in use.
        if (channel == kPercussionChannel) continue;
        const bool used = std::any_of(rows_.begin(), rows_.end(),
                                      [&](const InstrumentBarRow& r) { return r.MIDIChannel == channel; });
        if (!used) return channel;
    }
    return 0;
}

int32_t InstrumentTable::GetNewGroupID() const {
    // Returns the lowest group ID from 0 upwards that no row uses; this ends at the latest after
    // rows_.size() steps.
    for (int32_t group = 0;; ++group) {
        const bool used =
            std::any_of(rows_.begin(), rows_.end(), [&](const InstrumentBarRow& r) { return r.groupID == group; });
        if (!used) return group;
    }
}

void InstrumentTable::RecalculateGlue() {
    for (InstrumentBarRow& r : rows_) r.glue = 0;
    // Same-named neighbours with gluetype 1 are paired. Three such rows end as 1, 1, -1, because
    // the second pair overwrites the middle row.
    for (size_t i = 0; i + 1 < rows_.size(); ++i) {
        InstrumentBarRow& upper = rows_[i];
        InstrumentBarRow& lower = rows_[i + 1];
        if (upper.name == lower.name && upper.gluetype == 1 && lower.gluetype == 1) {
            upper.glue = 1;
            lower.glue = -1;
        }
    }
    for (size_t first = 0; first < rows_.size();) {
        if (rows_[first].gluetype != 2) {
            ++first;
            continue;
        }
        size_t end = first + 1;
        while (end < rows_.size() && rows_[end].gluetype == 2) ++end;
        // A run of rows with gluetype 2 gives its first row the number of rows that follow it in
        // the run, and those rows -1: three rows become 2, -1, -1, and a lone row gets 0.
        rows_[first].glue = static_cast<int32_t>(end - first - 1);
        for (size_t i = first + 1; i < end; ++i) rows_[i].glue = -1;
        first = end;
    }
}

} // namespace ravelle::dialogs
