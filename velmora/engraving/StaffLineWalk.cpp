/*
 * Computes where each sign of one staff line goes, left to right, without drawing anything. The
 * constructor lays out the beginning: a joining line for more than one staff, then the clef, the
 * key and an optional time signature. Each next() then lays out one bar and its closing and
 * changes into bar(). fixed_ and bars_ add up fixed units and bar units with checked addition,
 * while x_ moves by bar widths scaled by hstretch. afterRightRepeat_ carries from one bar to the
 * next to choose the short left-repeat sign.
 */
#include "velmora/engraving/StaffLineWalk.h"

#include "velmora/engraving/BarLineKind.h"
#include "velmora/engraving/PaginaNotenbalkWidths2.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include "platform/lang/Numeric.h"

namespace vl {

bool setsTimeSignature(const clsSyncMaat& bar) {
    // A bar sets a time signature only when both its numbers are nonzero.
    return bar.TimeSignatureAbove() != 0 && bar.TimeSignatureBelow() != 0;
}

namespace {

bool changesClef(const clsSyncMaat& bar, int32_t instrumenten) {
    for (int32_t groepNr = 1; groepNr <= instrumenten; ++groepNr)
        if (bar.GetMaatGroupItem(groepNr)->clef() != 0) return true;
    return false;
}

// The sign that ends a bar: a right repeat, the closing bar line after the
// score's last bar, or a double bar line.
int32_t closingOf(const clsSyncMaat& bar, bool lastOfScore) {
    // A right repeat wins even on the score's last bar. Otherwise RepeatRight 0 on the last bar
    // gives the closing line, and 2 gives a double line on any bar.
    if (bar.RepeatRight() == 1) return barline::kRightRepeat;
    if (bar.RepeatRight() == 0 && lastOfScore) return barline::kClosing;
    if (bar.RepeatRight() == 2) return barline::kDouble;
    return 0;
}

} // namespace

StaffLineWalk::StaffLineWalk(const clsSyncMaatGroep& score, clsLYXNoot& r, int32_t first, int32_t last,
                             int32_t MatenCount, int32_t instrumenten, double x1, double hstretch)
    : score_(score), r_(r), last_(last), matenCount_(MatenCount), instrumenten_(instrumenten), hstretch_(hstretch),
      m_(first), x_(x1), lineBefore_(x1) {
    // The joining line is walked only with two or more staves.
    beginning_.joined = instrumenten > 1;
    if (beginning_.joined) walkFixed(kStaffJoin);
    beginning_.clefX = x_;
    walkFixed(kClef);
    beginning_.key = score.GetKeySignatureRecursive(first);
    beginning_.keyX = x_;
    walkFixed(r.GetKeySignatureWidth(beginning_.key));
    beginning_.timeSignature = setsTimeSignature(*score.GetSyncMaatItem(first));
    if (beginning_.timeSignature) beginning_.timeX = walkTimeSignature();
}

void StaffLineWalk::walkFixed(int32_t units) {
    fixed_ = platform::addChecked(fixed_, units);
    x_ += units;
}

double StaffLineWalk::walkTimeSignature() {
    // fixed_ grows by kTimeSignature, while x_ moves by a margin, the glyphs and a second margin.
    // The glyph position between the two margins is returned.
    fixed_ = platform::addChecked(fixed_, kTimeSignature);
    x_ += kTimeMargin;
    const double glyphs = x_;
    x_ += kTimeGlyphs + kTimeMargin;
    return glyphs;
}

bool StaffLineWalk::next() {
    // Returns false once past the last bar. m_ advances before the bar is laid out.
    if (m_ > last_) return false;
    const int32_t m = m_++;
    clsSyncMaat& bar = *score_.GetSyncMaatItem(m);
    // next is null for the score's last bar, so no clef, key or time change follows that bar.
    const clsSyncMaat* next = m + 1 <= matenCount_ ? score_.GetSyncMaatItem(m + 1).get() : nullptr;
    StaffLineBar b;
    b.nr = m;
    b.lineBefore = lineBefore_;
    b.start = x_;

    if (bar.RepeatLeft() != 0) {
        // A left repeat right after a right-repeat closing uses the short form.
        b.opening = afterRightRepeat_ ? barline::kLeftRepeatAfterRightRepeat : barline::kLeftRepeat;
        walkFixed(PaginaNotenbalkWidths2::MaatDrawWUnits(b.opening));
    }

    b.music = x_;
    const int32_t units = bar.WUnits();
    bars_ = platform::addChecked(bars_, units);
    // Only the bar's music is scaled. Repeat signs, clefs and changes keep their fixed widths.
    b.musicWidth = units * hstretch_;
    x_ += b.musicWidth;

    b.clefChange = next && changesClef(*next, instrumenten_);
    b.clefX = x_;
    if (b.clefChange) walkFixed(kClef);

    b.closing = closingOf(bar, m == matenCount_);
    // This is cleared again below when a key or time change comes between the two bars.
    afterRightRepeat_ = b.closing == barline::kRightRepeat;
    b.closingX = x_;
    if (b.closing != 0) walkFixed(PaginaNotenbalkWidths2::MaatDrawWUnits(b.closing));
    b.end = x_;
    // The next bar's hit line starts here, before any key or time change.
    lineBefore_ = x_;

    if (next && next->KeySignatureNr() != 0) {
        b.keyFrom = score_.GetKeySignatureRecursive(m);
        b.keyTo = next->KeySignatureNr();
        const int32_t change = r_.GetKeySignature2Width(b.keyFrom, b.keyTo);
        // fixed_ grows by the change width plus both margins. x_ moves one margin to keyX, then by
        // the change width and the second margin.
        fixed_ = platform::addChecked(fixed_, platform::addChecked(change, 2 * kKeyChangeMargin));
        x_ += kKeyChangeMargin;
        b.keyX = x_;
        x_ += platform::addChecked(change, kKeyChangeMargin);
        afterRightRepeat_ = false;
    }
    b.timeChange = next && setsTimeSignature(*next);
    if (b.timeChange) {
        b.timeX = walkTimeSignature();
        afterRightRepeat_ = false;
    }
    bar_ = b;
    return true;
}

} // namespace vl
