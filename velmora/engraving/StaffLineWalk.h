#pragma once
#include <cstdint>

namespace vl {

class clsLYXNoot;
class clsSyncMaat;
class clsSyncMaatGroep;

// Where the beginning of a staff line stands: the line joining its staves
// at the line's start (two or more staves), the clefs, the key signature in
// force at the first bar and that bar's own time signature.
struct StaffLineBeginning {
    bool joined = false;
    double clefX = 0;
    int32_t key = 0;
    double keyX = 0;
    bool timeSignature = false; // the first bar sets one; its glyphs stand at timeX
    double timeX = 0;
};

// One bar of a staff line with what stands after it up to the next bar, from
// left to right: its left repeat sign, its music, the clefs that change in
// the next bar, its closing sign, its bar line, then the key and time
// signatures the next bar changes to. Kinds are barline:: values, 0 for none.
struct StaffLineBar {
    int32_t nr = 0;
    double lineBefore = 0; // the previous bar's bar line; the line's start for the first bar
    double start = 0; // the left repeat sign, or the music when there is none
    int32_t opening = 0;
    double music = 0;
    double musicWidth = 0; // stretched
    bool clefChange = false; // some staff's clef changes in the next bar; they stand at clefX
    double clefX = 0;
    int32_t closing = 0;
    double closingX = 0;
    double end = 0; // the bar line, after the closing sign
    int32_t keyFrom = 0, keyTo = 0; // keyTo 0: the key does not change
    double keyX = 0;
    bool timeChange = false; // the next bar sets a time signature; its glyphs stand at timeX
    double timeX = 0;
};

// The walk along one staff line, the bars first to last across all staves,
// from its left end: where its beginning, each bar and each sign between
// the bars stand. The fixed part (joining line, clefs, signatures, repeat
// signs and bar lines) keeps its natural width and the bars' own widths
// are stretched by hstretch. Measuring a line and drawing it both walk it
// this way, so a line drawn at the scale its measure gives ends where the
// measure says. Changes that take effect in the bar after the line stand
// at its end. Reading a bar's width lays a changed bar out first.
class StaffLineWalk {
public:
    // MatenCount is the score's bar count, instrumenten its staff count;
    // the first bar must exist.
    StaffLineWalk(const clsSyncMaatGroep& score, clsLYXNoot& r, int32_t first, int32_t last, int32_t MatenCount,
                  int32_t instrumenten, double x1 = 0, double hstretch = 1);

    const StaffLineBeginning& beginning() const { return beginning_; }
    // Steps to the next bar of the line; false after the last.
    bool next();
    const StaffLineBar& bar() const { return bar_; }

    // Where the walk has come to: after the beginning, then after each bar
    // and the changes that follow it.
    double x() const { return x_; }
    // The page units walked so far, of the fixed part and of the bars at
    // their own widths.
    int32_t fixedWidth() const { return fixed_; }
    int32_t barsWidth() const { return bars_; }

    static constexpr int32_t kStaffJoin = 20, kClef = 230, kKeyChangeMargin = 20;
    // A time signature: its glyphs with a margin on either side.
    static constexpr int32_t kTimeMargin = 20, kTimeGlyphs = 100,
                             kTimeSignature = kTimeMargin + kTimeGlyphs + kTimeMargin;

private:
    void walkFixed(int32_t units);
    double walkTimeSignature();

    const clsSyncMaatGroep& score_;
    clsLYXNoot& r_;
    int32_t last_, matenCount_, instrumenten_;
    double hstretch_;
    int32_t m_;
    double x_;
    double lineBefore_;
    bool afterRightRepeat_ = false;
    int32_t fixed_ = 0, bars_ = 0;
    StaffLineBeginning beginning_;
    StaffLineBar bar_;
};

// Whether the bar sets a time signature: both its numbers are given.
bool setsTimeSignature(const clsSyncMaat& bar);

} // namespace vl
