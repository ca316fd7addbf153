/*
 * Stores a chord's notes 1-based, first in the inline array and, from the fifth note on, in a
 * kMaxNotes table; notes() picks whichever one is live.
 */
#include "velmora/model/NoteStore.h"

#include <algorithm>

namespace vl {

void NoteStore::insert(int32_t i, const Note& note) {
    if (!table_ && count_ == kInlineNotes) {
        table_ = std::make_unique<Note[]>(kMaxNotes);
        std::copy(inline_.begin(), inline_.end(), table_.get());
    }
    Note* all = notes();
    // Moves notes i..count up one slot, working from the end, so no note is overwritten before it
    // has moved.
    std::copy_backward(all + (i - 1), all + count_, all + count_ + 1);
    all[i - 1] = note;
    ++count_;
}

void NoteStore::remove(int32_t i) {
    Note* all = notes();
    std::copy(all + i, all + count_, all + (i - 1));
    --count_;
}

int32_t NoteStore::lastAt(int32_t position) const {
    const Note* all = notes();
    for (int32_t i = count_; i >= 1; --i)
        if (all[i - 1].position == position) return i;
    return 0;
}

} // namespace vl
