#pragma once
#include "KitFixture.h"

#include "velmora/engraving/RenderResultSinks.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include "tests/support/ModelTestHelpers.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vl::test {

// Durations in ticks and the chord widths the editor gives them.
inline constexpr int32_t kWhole = kWholeNoteTicks, kHalf = kWhole / 2, kQuarter = kQuarterNoteTicks,
                         kEighth = kWhole / 8, kSixteenth = kWhole / 16;
inline constexpr int32_t kTripletEighth = kQuarter / 3, kTripletQuarter = kHalf / 3;

// A score of empty bars (100 units wide each) of the given staff count.
inline std::unique_ptr<clsSyncMaatGroep> emptyBars(int32_t bars, int32_t staves) {
    auto score = std::make_unique<clsSyncMaatGroep>();
    score->Constructor(std::make_shared<clsCalcMaatSync>());
    score->WantSyncMaatCount(bars);
    score->EverySyncMaatMustHaveMatenCount(staves * clsSyncMaat::kVoicesPerStaff);
    return score;
}

// A chord of notes at the given staff positions (ascending), appended to
// the measure.
inline std::shared_ptr<clsAccoord> addNotes(clsMaat& maat, std::initializer_list<int32_t> positions,
                                            int32_t duration = kQuarter, int32_t flags = 0, int32_t width = 400) {
    auto chord = std::make_shared<clsAccoord>();
    maat.AddAccoord(chord);
    for (int32_t position : positions) chord->InsertNote(position, 0);
    chord->Duration(duration);
    chord->FlagCount(flags);
    chord->WunitsInMeasure(width);
    return chord;
}

// A chord of notes standing alone, bound to a flag of its own.
inline std::shared_ptr<clsAccoord> looseNotes(std::initializer_list<int32_t> positions, int32_t duration = kQuarter,
                                              int32_t flags = 0) {
    return addNotes(*boundMeasure(), positions, duration, flags);
}

inline std::shared_ptr<clsAccoord> addRest(clsMaat& maat, int32_t signNr, int32_t duration, int32_t width = 400) {
    auto rest = std::make_shared<clsAccoord>();
    maat.AddAccoord(rest);
    rest->SignNr(signNr);
    rest->Duration(duration);
    rest->WunitsInMeasure(width);
    return rest;
}

// Records and lyrics as the drawing hands them over.
class RecordingResults : public ChordResults, public TextResults {
public:
    struct ChordRecord {
        std::weak_ptr<clsAccoord> chord;
        double xL, xR;
    };
    struct NoteRecord {
        std::weak_ptr<clsAccoord> chord;
        int32_t noteNr, layer;
    };
    struct TextRecord {
        std::string txt, font;
        int32_t size, x, y, mode, color;
    };

    void AddAccoord(const std::weak_ptr<clsAccoord>& Acc, double xL, double xR) override {
        chords.push_back({Acc, xL, xR});
    }
    void AddNote(const std::weak_ptr<clsAccoord>& Acc, int32_t NoteNr, int32_t LID) override {
        notes.push_back({Acc, NoteNr, LID});
    }
    void AddText(const std::string& txt, const std::string& font, int32_t Size, int32_t Xunits, int32_t Yunits,
                 int32_t mode, int32_t color) override {
        texts.push_back({txt, font, Size, Xunits, Yunits, mode, color});
    }

    std::vector<ChordRecord> chords;
    std::vector<NoteRecord> notes;
    std::vector<TextRecord> texts;
};

// A kit at zoom 1 on the recording canvas, where page units are pixels,
// with the document window's first bitmaps, and the canvas shared as the
// beam groups take it.
class LayoutFixture : public KitFixture {
protected:
    void SetUp() override {
        addDocumentBitmaps();
        renderedAt(1);
    }

    // The canvas as a shared reference that owns nothing: the fixture
    // outlives every beam group of a test.
    std::shared_ptr<Canvas> sharedCanvas() { return std::shared_ptr<Canvas>(std::shared_ptr<Canvas>{}, &canvas); }

    // The layers made since a mark, one a line without their identifiers:
    // "<bitmap> at x,y size wxh colour c".
    std::vector<std::string> drawnSince(int32_t mark) const {
        std::vector<std::string> drawn;
        const std::string dump = canvas.dump(mark);
        size_t start = 0;
        while (start < dump.size()) {
            const size_t end = dump.find('\n', start);
            std::string line = dump.substr(start, end - start);
            line = line.substr(line.find(' ', line.find("<- ") + 3) + 1); // drop "L<id> <- L<parent> "
            const size_t mode = line.find(" mode ");
            drawn.push_back(line.substr(0, mode) + line.substr(line.find(" colour", mode)));
            start = end + 1;
        }
        return drawn;
    }

    static constexpr int32_t kParent = 7;
};

} // namespace vl::test
