#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace vl {

class clsAccoord;

// Where chord drawing records what it drew for the editor's hit tests: a
// record per chord with its left and right extent, and one per note head
// or rest glyph with its layer (a rest is recorded at NoteNr kRestNoteNr).
// The chords are handed over as weak references: a record never keeps a
// chord alive, and a chord that the editor deletes before the next redraw
// reads as gone instead of pointing at freed memory.
class ChordResults {
public:
    virtual ~ChordResults() = default;
    virtual void AddAccoord(const std::weak_ptr<clsAccoord>& Acc, double xL, double xR) = 0;
    virtual void AddNote(const std::weak_ptr<clsAccoord>& Acc, int32_t NoteNr, int32_t LID) = 0;

    static constexpr int32_t kRestNoteNr = -10000;
};

// Where texts such as lyrics are drawn and kept until the next redraw. mode
// places the text by its anchor as the kit's text drawing does (1 centres
// it on Xunits with its top at Yunits).
class TextResults {
public:
    virtual ~TextResults() = default;
    virtual void AddText(const std::string& txt, const std::string& font, int32_t Size, int32_t Xunits, int32_t Yunits,
                         int32_t mode, int32_t color) = 0;
};

} // namespace vl
