#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace vl {

// The notes of one chord: staff position, entered and shown accidental of
// each, by note number 1..count. Most chords hold a few notes, which live in
// the chord itself; the room for all kMaxNotes is allocated once, the first
// time the chord grows past them, and kept: from then on adding, inserting
// and removing notes allocate nothing. Note numbers are the caller's to check.
class NoteStore {
public:
    static constexpr int32_t kMaxNotes = 100;
    static constexpr int32_t kInlineNotes = 4;

    struct Note {
        int32_t position = 0;
        int32_t entered = 0;
        int32_t shown = 0;
    };

    NoteStore() = default;
    NoteStore(const NoteStore&) = delete;
    NoteStore& operator=(const NoteStore&) = delete;

    int32_t count() const { return count_; }
    bool full() const { return count_ >= kMaxNotes; }
    const Note& at(int32_t i) const { return notes()[i - 1]; }
    Note& at(int32_t i) { return notes()[i - 1]; }

    void clear() { count_ = 0; }
    // Puts note at number i (1..count + 1), the notes from i on moving up;
    // the store must not be full.
    void insert(int32_t i, const Note& note);
    void remove(int32_t i);
    // The number of the last note at position, 0 when there is none.
    int32_t lastAt(int32_t position) const;

private:
    Note* notes() { return table_ ? table_.get() : inline_.data(); }
    const Note* notes() const { return table_ ? table_.get() : inline_.data(); }

    std::array<Note, kInlineNotes> inline_{};
    std::unique_ptr<Note[]> table_;
    int32_t count_ = 0;
};

} // namespace vl
