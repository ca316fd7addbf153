#pragma once
#include "velmora/engraving/Shape.h"
#include "velmora/engraving/clsShapeGroep.h"
#include "velmora/model/clsInstrumentsDBase.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include <cstdint>
#include <string>

namespace vl {

// The document of one document window: the score, the staff table, the free
// shapes, the tempo and the page. A new one
// is the default document of a new window: ten empty bars on two piano
// staves with G and F clefs, 4/4, no key signature, a portrait "Legal" page,
// tempo 120. Its shapes draw with the window's compositor and kit.
class ScoreDocument {
public:
    explicit ScoreDocument(const ShapeContext& shapeContext);
    ScoreDocument(const ScoreDocument&) = delete;
    ScoreDocument& operator=(const ScoreDocument&) = delete;

    clsSyncMaatGroep Score;
    clsInstrumentsDBase Instruments;
    clsShapeGroep Shapes;
    int32_t Tempo = 120;
    int32_t PageWidth = 8152;
    int32_t PageHeight = 10556;
    std::string PageName = "Legal";
    bool IsPortrait = true;

    // A new document from the new-document wizard's answers: the page, with
    // width and height rounded to whole page units, the title, composer and
    // copyright texts on page 1 and a page number on each of pages 2 to 50.
    // A text that a document cannot store (longer than a text shape holds,
    // or a character outside the code page) is refused with the
    // invalid-call error before anything changes, so that no later save or
    // undo snapshot can fail on it.
    void Constructor3(const std::string& title, const std::string& composer, const std::string& copyright, double width,
                      double height, const std::string& pageName, bool isPortrait);

    // The counts of bars and staves are the score's own, so that no edit
    // can leave a count beside the score that differs from it: every bar
    // holds four voice-measures for each staff.
    int32_t SyncMaatCount() const { return Score.GetSyncMaatCount(); }
    int32_t GroepCount() const;
    // Makes the score hold that many bars, each with that many staves:
    // bars and voice-measures are added or removed at the ends, and those
    // that stay keep their content. The staff table is the caller's.
    void WantCounts(int32_t bars, int32_t staves);

    const ShapeContext& shapeContext() const { return shapeContext_; }

    // Whether the score, the staff table or the shapes changed since the
    // last ClearChanged.
    bool IsChanged() const;
    void ClearChanged();

    // What tells, without looking at the score, whether the document may
    // have changed between two moments: how often its changed flags were
    // raised, which clearing them leaves, and the values that raise no
    // flag. Equal marks: nothing was changed in between.
    struct ChangeMark {
        uint64_t score = 0, staffTable = 0, shapes = 0;
        int32_t bars = 0, staves = 0, tempo = 0, pageWidth = 0, pageHeight = 0;
        std::string pageName;
        bool portrait = false;
        bool operator==(const ChangeMark&) const = default;
    };
    ChangeMark Mark() const;

private:
    ShapeContext shapeContext_;
};

} // namespace vl
