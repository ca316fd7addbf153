/*
 * Draws one staff line of the score into a canvas layer group and records the lines the editor's
 * hit tests use. RedrawEx first measures the line with PaginaNotenbalkWidths2 to get its natural
 * width and, when stretching, the bar scale. It then draws the staves, lets a StaffLineWalk
 * compute every position, and draws the beginning and then each bar the walk yields. drawLine
 * wraps RedrawEx, setting the shown range and bar-start list only for that one call. MaatDraw
 * draws bar-line kinds and passes line beginnings on to drawNames.
 */
#include "velmora/engraving/StaffLineDrawing.h"

#include "velmora/engraving/BarDrawing.h"
#include "velmora/engraving/BarLineKind.h"
#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/PaginaNotenbalkWidths2.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/engraving/StaffLineWalk.h"
#include "velmora/engraving/StaffLines.h"
#include "velmora/engraving/clsBlueFadeCol.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/engraving/clsRenderResults.h"
#include "velmora/engraving/clsRenderTextResults.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsDuration.h"
#include "velmora/model/clsInstrumentsDBase.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include "platform/lang/Numeric.h"

namespace vl {

namespace {

constexpr int32_t kFadeStep = 50;
constexpr double kVoltaRise = 220, kVoltaThickness = 8;
constexpr int32_t kNameSize = 100, kNumberSize = 75;
const char* const kFont = "Arial";

// The joined length of a bar line or repeat sign of a group of glue + 1
// staves.
double groupHeight(int32_t glue) { return clsAllePaginas::SystemHeight(glue + 1); }

} // namespace

int32_t StaffLineDrawing::MaatDrawWUnits(int32_t mode) { return PaginaNotenbalkWidths2::MaatDrawWUnits(mode); }

int32_t StaffLineDrawing::drawLine(const StaffLineRequest& line) {
    // These are set before RedrawEx because drawBar reads them. They are restored afterwards, so
    // direct RedrawEx calls draw every bar and record no starts.
    shownLeft_ = line.shownLeft;
    shownRight_ = line.shownRight;
    barStarts_ = line.barStarts;
    // Cleared so that the list holds only the starts of this line.
    if (barStarts_) barStarts_->clear();
    const int32_t natural =
        RedrawEx(line.StartMaatNr, line.EndMaatNr, line.MatenCount, line.x1, line.x2, line.y, line.stretch);
    shownLeft_ = -std::numeric_limits<double>::infinity();
    shownRight_ = std::numeric_limits<double>::infinity();
    barStarts_ = nullptr;
    return natural;
}

StaffLineDrawing::Colors StaffLineDrawing::colors() const {
    // Mode 0 draws everything in black, as printed. Any other mode colours keys, signs and names
    // apart.
    if (t_.mode == 0) return {kBlack, kBlack, kBlack};
    return {kKeyColor, kSignColor, kNameColor};
}

double StaffLineDrawing::staffTop(double y, int32_t staff) const {
    // Staff 1 starts at y, and each later staff lies one kSystemPitch lower.
    return y + (staff - 1) * double(clsAllePaginas::kSystemPitch);
}

int32_t StaffLineDrawing::RedrawEx(int32_t StartMaatNr, int32_t EndMaatNr, int32_t MatenCount, double x1, double x2,
                                   double y, bool maystretch) {
    // Set to x1 first, so a line that draws nothing reports its own start as its end.
    lastEnd_ = x1;
    // A start bar outside 1 to MatenCount returns 0 and draws nothing, not even the staves.
    if (StartMaatNr < 1 || StartMaatNr > MatenCount) return 0;
    const Colors c = colors();
    const clsSyncMaatGroep& score = t_.MatenSyncGroep;

    PaginaNotenbalkWidths2 widths;
    widths.RedrawEx(score, t_.r, StartMaatNr, EndMaatNr, MatenCount, t_.instrumenten);
    // The scale comes from the available width x2 - x1, rounded to whole units. Without stretching
    // it is 1, so every bar keeps its own width.
    const double hstretch = maystretch ? widths.GetMeasuresScale(platform::toLong(x2 - x1)) : 1;
    const int32_t natural = platform::addChecked(widths.GetConstWidth(), widths.GetMeasuresWidth());

    for (int32_t i = 1; i <= t_.instrumenten; ++i)
        t_.r.DrawBar(t_.groupLID, x1, staffTop(y, i), maystretch ? x2 - x1 : double(natural));

    // The walk gets the same hstretch so that its positions agree with the measured scale.
    StaffLineWalk walk(score, t_.r, StartMaatNr, EndMaatNr, MatenCount, t_.instrumenten, x1, hstretch);
    drawBeginning(StartMaatNr, walk.beginning(), x1, y, c);
    while (walk.next()) drawBar(walk.bar(), hstretch, y, c);
    // The walk's final x lies after the last bar's closing sign and any key or time change that
    // follows it.
    lastEnd_ = walk.x();
    return natural;
}

void StaffLineDrawing::drawBeginning(int32_t first, const StaffLineBeginning& at, double x1, double y,
                                     const Colors& c) {
    const clsSyncMaatGroep& score = t_.MatenSyncGroep;
    // The first line of the score gets full instrument names. Later lines get short names plus the
    // number of their first bar.
    if (first == 1)
        MaatDraw(barline::kFirstLineNames, x1, y, c.name, 0);
    else
        MaatDraw(barline::kLaterLineNames, x1, y, c.name, first);

    // The joining line spans every staff: instrumenten - 1 staves are glued below the top one.
    if (at.joined) t_.r.DrawMeasureEnd(t_.groupLID, x1, y, groupHeight(t_.instrumenten - 1), kBlack, true);
    for (int32_t i = 1; i <= t_.instrumenten; ++i)
        t_.r.DrawClef(t_.groupLID, score.GetClefRecursive(first, i), at.clefX, staffTop(y, i), kBlack);
    for (int32_t i = 1; i <= t_.instrumenten; ++i)
        t_.r.DrawKeySignature(t_.groupLID, at.key, score.GetClefRecursive(first, i), at.keyX, staffTop(y, i), c.key);
    if (at.timeSignature) drawTimeSignature(first, at.timeX, y);
}

void StaffLineDrawing::drawBar(const StaffLineBar& at, double hstretch, double y, const Colors& c) {
    const clsSyncMaatGroep& score = t_.MatenSyncGroep;
    const int32_t b = at.nr;
    clsSyncMaat& bar = *score.GetSyncMaatItem(b);
    // The start is recorded before the visibility test, so the list holds every bar of the line,
    // drawn or not.
    if (barStarts_) barStarts_->push_back(at.start);
    // A bar outside the part asked for keeps its place and draws nothing.
    if (at.start > shownRight_ || at.music + at.musicWidth < shownLeft_) return;

    if (at.opening != 0) MaatDraw(at.opening, at.start, y, c.sign, 0);
    // The bar length comes from the time signature in force at this bar and is passed to each
    // staff's rendering.
    const int32_t length = clsDuration::GetDurationFromTimeSignature(score.GetTimeSignatureAboveRecursive(b),
                                                                     score.GetTimeSignatureBelowRecursive(b));
    for (int32_t i = 1; i <= t_.instrumenten; ++i) {
        t_.results.AddSelectMeasureAndGroupNr(b, i);
        // The fade colour is keyed by the bar number times 50.
        BarDrawing(bar).RenderTo(t_.Layrix1, t_.r, &t_.results, &t_.texts, t_.groupLID, i, at.music, staffTop(y, i),
                                 hstretch, t_.mode, at.musicWidth, length, clsBlueFadeCol::BlueFadeCol(b * kFadeStep),
                                 kQuarterNoteTicks);
    }
    // Clef changes belong to the next bar (b + 1) but are drawn at clefX, right after this bar's
    // music.
    if (at.clefChange) drawClefChanges(b + 1, at.clefX, y);
    if (at.closing != 0) MaatDraw(at.closing, at.closingX, y, c.sign, 0);

    drawVolta(b, at.start, at.end, y, c.sign);
    // The ordinary bar line is always drawn at the bar's end, which lies after any closing sign.
    MaatDraw(barline::kOrdinary, at.end, y, c.sign, 0);
    for (int32_t i = 1; i <= t_.instrumenten; ++i)
        t_.results.AddLine(at.lineBefore, staffTop(y, i) + StaffLines::kMiddleLineUnits, at.end - at.lineBefore, b, i);

    // A keyTo of 0 means the next bar keeps its key.
    if (at.keyTo != 0)
        for (int32_t i = 1; i <= t_.instrumenten; ++i)
            t_.r.DrawKeySignature2(t_.groupLID, at.keyFrom, at.keyTo, score.GetClefRecursive(b + 1, i), at.keyX,
                                   staffTop(y, i), c.key);
    if (at.timeChange) drawTimeSignature(b + 1, at.timeX, y);
}

void StaffLineDrawing::drawTimeSignature(int32_t barNr, double x, double y) {
    const clsSyncMaat& bar = *t_.MatenSyncGroep.GetSyncMaatItem(barNr);
    for (int32_t i = 1; i <= t_.instrumenten; ++i)
        t_.r.DrawTimeSignature(t_.groupLID, bar.TimeSignatureAbove(), bar.TimeSignatureBelow(),
                               bar.TimeSignatureGraphical(), x, staffTop(y, i), kBlack);
}

void StaffLineDrawing::drawClefChanges(int32_t next, double x, double y) {
    const clsSyncMaat& bar = *t_.MatenSyncGroep.GetSyncMaatItem(next);
    for (int32_t i = 1; i <= t_.instrumenten; ++i) {
        const int32_t clef = bar.GetMaatGroupItem(i)->clef();
        if (clef != 0) t_.r.DrawClef(t_.groupLID, clef, x, staffTop(y, i), kBlack);
    }
}

void StaffLineDrawing::drawVolta(int32_t barNr, double start, double end, double y, int32_t color) {
    const clsSyncMaat& bar = *t_.MatenSyncGroep.GetSyncMaatItem(barNr);
    const int32_t type = bar.RepeatLineType();
    const double top = y - kVoltaRise;
    // Any type above 0 draws the top bar, 220 units above the top line. Type 1 or 3 adds the left
    // hook and type 2 or 3 adds the right hook, so type 3 closes both ends.
    if (type > 0) t_.r.DrawColorRect3(t_.groupLID, color, start, top, end - start, kVoltaThickness);
    if (type == 1 || type == 3) t_.r.DrawColorRect3(t_.groupLID, color, start, top, kVoltaThickness, kVoltaRise);
    if (type == 2 || type == 3)
        t_.r.DrawColorRect3(t_.groupLID, color, end - kVoltaThickness, top, kVoltaThickness, kVoltaRise);
    if (!bar.RepeatText().empty())
        t_.texts.AddText(bar.RepeatText(), kFont, kNumberSize, platform::toLong(start + 100), platform::toLong(y - 170),
                         0, color);
}

void StaffLineDrawing::MaatDraw(int32_t mode, double barx, double y, int32_t color, int32_t tag1) {
    if (mode == barline::kFirstLineNames || mode == barline::kLaterLineNames) {
        drawNames(mode, barx, y, color, tag1);
        return;
    }
    const clsInstrumentsDBase& table = t_.InstrumentDB;
    // Staff tops are rounded to whole units before any sign is placed.
    auto top = [&](int32_t i) { return double(platform::toLong(staffTop(y, i))); };
    int32_t groupSign = -1, staffSign = -1;
    // groupSign is tiled down each glued group and staffSign is drawn on every staff. Ordinary and
    // double bar lines draw plain group lines, the closing kind draws only its group sign, and an
    // unknown mode draws nothing.
    switch (mode) {
    case barline::kLeftRepeat: groupSign = sign::kRepeatLeftLines, staffSign = sign::kRepeatLeft; break;
    case barline::kLeftRepeatAfterRightRepeat:
        groupSign = sign::kRepeatShortLeftLines, staffSign = sign::kRepeatShortLeft;
        break;
    case barline::kRightRepeat: groupSign = sign::kRepeatRightLines, staffSign = sign::kRepeatRight; break;
    case barline::kClosing: groupSign = sign::kRepeatRightLines; break;
    case barline::kOrdinary:
    case barline::kDouble: break;
    default: return;
    }
    for (int32_t i = 1; i <= table.ItemCount(); ++i) {
        const int32_t glue = table.GetGlue(i);
        // Instruments with negative glue get no group line of their own.
        if (glue < 0) continue;
        if (groupSign >= 0)
            t_.r.DrawSignVTiled(t_.groupLID, groupSign, barx, top(i), groupHeight(glue), color);
        else
            t_.r.DrawMeasureEnd(t_.groupLID, barx, top(i), groupHeight(glue), color, true);
    }
    if (staffSign < 0) return;
    // Staff signs go on each of the first instrumenten staves, not on each row of the instrument
    // table.
    for (int32_t i = 1; i <= t_.instrumenten; ++i) t_.r.DrawSign(t_.groupLID, staffSign, barx, top(i), color);
}

void StaffLineDrawing::drawNames(int32_t mode, double barx, double y, int32_t color, int32_t tag1) {
    const clsInstrumentsDBase& table = t_.InstrumentDB;
    // Names start 200 units left of the bar position.
    const int32_t nameX = platform::toLong(barx - 200);
    for (int32_t i = 1; i <= table.ItemCount(); ++i) {
        const double top = platform::toLong(staffTop(y, i));
        const std::string name = mode == barline::kFirstLineNames ? table.GetName(i) : table.GetShortName(i);
        const int32_t glue = table.GetGlue(i), glueType = table.GetGlueType(i);
        // A row with glue 1 and glue type 1 gets a brace 175 units left and its name 595 units
        // below its top. Rows with any other glue type get the name at the middle line. Glue type
        // 1 with other glue gets no name.
        if (glue == 1 && glueType == 1) {
            t_.r.DrawSign(t_.groupLID, sign::kBrace, barx - 175, top, color);
            t_.texts.AddText(name, kFont, kNameSize, nameX, platform::toLong(top + 595), 5, color);
        } else if (glueType != 1) {
            t_.texts.AddText(name, kFont, kNameSize, nameX, platform::toLong(top + StaffLines::kMiddleLineUnits), 5,
                             color);
        }
        // Only later lines show the bar number, 50 units right and 210 units above the top, on
        // each row whose glue is not negative.
        if (mode == barline::kLaterLineNames && glue >= 0)
            t_.texts.AddText(std::to_string(tag1), kFont, kNumberSize, platform::toLong(barx + 50),
                             platform::toLong(top - 210), 0, color);
    }
}

} // namespace vl
