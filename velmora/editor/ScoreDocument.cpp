/*
 * Builds and keeps track of the document of one window. The constructor fills the score with the
 * default bars and staves, with their clefs, time and key, and adds one staff-table entry for each
 * staff. Constructor3 applies the new-document wizard's answers: it checks every text first, and
 * only then sets the page and adds the text shapes. The counts of bars and staves come from the
 * score itself, and WantCounts resizes the score. IsChanged, ClearChanged and Mark combine the
 * change tracking of the score, the staff table and the shapes with the values that raise no flag.
 */
#include "velmora/editor/ScoreDocument.h"

#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"
#include "velmora/editor/DocumentTexts.h"
#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/engraving/clsShapeText.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/services/clsLanguageChange.h"

#include <initializer_list>

namespace vl {

namespace {

constexpr int32_t kNewBars = 10;
constexpr int32_t kNewStaves = 2;

} // namespace

ScoreDocument::ScoreDocument(const ShapeContext& shapeContext) : shapeContext_(shapeContext) {
    // The score gets its calculator before WantCounts adds any bars.
    Score.Constructor(std::make_shared<clsCalcMaatSync>());
    WantCounts(kNewBars, kNewStaves);
    // One staff-table entry for each of the two staves that kNewStaves creates.
    Instruments.Add("Piano", "Pno.", 1, 1, 1, 0);
    Instruments.Add("Piano", "Pno.", -1, 1, 1, 0);
    clsSyncMaat& first = *Score.GetSyncMaatItem(1);
    // The clefs go on voice 1 of staves 1 and 2, the measure that carries a staff's clef.
    first.GetMaatGroupItemEx(1, 1)->clef(ClefG);
    first.GetMaatGroupItemEx(2, 1)->clef(ClefF);
    first.SetTimeSignatureEx(4, 4, true);
    first.KeySignatureNr(KeyNone);
}

namespace {

constexpr int32_t kLastNumberedPage = 50;
constexpr const char* kTitleFace = "Times New Roman";

struct WizardText {
    const char* name;
    const std::string& text;
};

// Each text becomes a text shape, which holds a line of limited length; the
// message names the answer, so that the user knows which to shorten.
void refuseTextsLongerThanAShapeHolds(std::initializer_list<WizardText> texts) {
    // Texts are checked in the order given, so the first one that is too long raises the error and
    // the later ones go unchecked.
    for (const WizardText& answer : texts) {
        const int64_t count = shaperecord::characterCount(answer.text);
        if (count <= shaperecord::kLongestText) continue;
        platform::raiseError(platform::ErrInvalidCall,
                             Translate(answer.name) + " " + Translate("is longer than a document can hold:") + " " +
                                 std::to_string(count) + " " + Translate("characters, at most") + " " +
                                 std::to_string(shaperecord::kLongestText) + ".");
    }
}

} // namespace

void ScoreDocument::Constructor3(const std::string& title, const std::string& composer, const std::string& copyright,
                                 double width, double height, const std::string& pageName, bool isPortrait) {
    // Both checks raise before any member is written, so a refused text leaves the document as it
    // was.
    refuseTextsLongerThanAShapeHolds({{"The title", title}, {"The composer", composer}, {"The copyright", copyright}});
    RefuseTextsOutsideCodePage({&title, &composer, &copyright, &pageName});
    const int32_t roundedWidth = platform::toLong(width);
    const int32_t roundedHeight = platform::toLong(height);
    PageWidth = roundedWidth;
    PageHeight = roundedHeight;
    PageName = pageName;
    IsPortrait = isPortrait;
    const double middle = PageWidth / 2.0;
    const double foot = PageHeight - 421;
    auto addText = [&](int32_t page, double x, double y, const std::string& text, int32_t size, int32_t mode) {
        Shapes.AddShape(std::make_shared<clsShapeText>(shapeContext_, page, x, y, text, kTitleFace, size, mode));
    };
    // Title centred at size 500 near the top of page 1. The composer is right-aligned 500 units
    // from the right edge.
    addText(1, middle, 100, title, 500, clsShapeText::kCentred);
    addText(1, PageWidth - 500, 1100, composer, 100, clsShapeText::kRightAligned);
    addText(1, middle, foot, copyright, 100, clsShapeText::kCentred);
    // For example, page 7 gets "- 7 -" centred at the foot. Every page from 2 to 50 gets one,
    // however many pages the score fills.
    for (int32_t page = 2; page <= kLastNumberedPage; ++page)
        addText(page, middle, foot, "- " + std::to_string(page) + " -", 100, clsShapeText::kCentred);
}

// Every bar has as many voice-measures as the first; a score without bars
// has no staves either.
int32_t ScoreDocument::GroepCount() const {
    // This guard keeps GetSyncMaatItem(1) from being called on a score with no bars.
    if (Score.GetSyncMaatCount() == 0) return 0;
    return Score.GetSyncMaatItem(1)->GetMaatGroupCount();
}

void ScoreDocument::WantCounts(int32_t bars, int32_t staves) {
    Score.WantSyncMaatCount(bars);
    // For example, 2 staves give every bar 8 voice-measures.
    Score.EverySyncMaatMustHaveMatenCount(staves * clsSyncMaat::kVoicesPerStaff);
}

bool ScoreDocument::IsChanged() const { return Score.IsChanged() || Instruments.IsChanged() || Shapes.IsChanged(); }

ScoreDocument::ChangeMark ScoreDocument::Mark() const {
    // The counters come from TimesChanged, which ClearChanged leaves as it is. So a mark taken
    // before an edit still differs after the flags are cleared.
    return {Score.TimesChanged(),
            Instruments.TimesChanged(),
            Shapes.TimesChanged(),
            SyncMaatCount(),
            GroepCount(),
            Tempo,
            PageWidth,
            PageHeight,
            PageName,
            IsPortrait};
}

// Clears only the flags that IsChanged reads, not the counters that Mark reads.
void ScoreDocument::ClearChanged() {
    Score.ClearChanged();
    Instruments.ClearChanged();
    Shapes.ClearChanged();
}

} // namespace vl
