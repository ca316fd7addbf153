/*
 * Tests beam groups. clsAccConnection takes one stem direction from its chords' notes, lays a main
 * beam line that no stem is shorter than, and draws the beams as one bitmap on the recording
 * canvas, optionally only the part inside a shown area; clsAccConnectionMultiBeam decides the
 * secondary beam of each level per chord. The helpers build loose chords at chosen x values, group
 * them, and read which rows of a bitmap column are white. The drawing tests run SetStick,
 * CalcMainBeam, SticksEndAtBeam, CalcMultiBeams and CreateBitmap in that order.
 */
#include "LayoutFixture.h"
#include "PictureParts.h"

#include "velmora/engraving/ChordGeometry.h"
#include "velmora/engraving/clsAccConnection.h"
#include "velmora/engraving/clsAccConnectionMultiBeam.h"

#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

using namespace vl;
using namespace vl::test;

namespace {

// A group of chords at the given x, each with the given notes and flags.
struct GroupSpec {
    // Note positions per chord; an empty inner vector gives a chord without notes.
    std::vector<std::vector<int32_t>> notes;
    // Missing entries fall back to 100 + 300 * i, so chords stand at 100, 400, 700 and so on.
    std::vector<int32_t> xs = {};
    // The flag count every chord of the group gets.
    int32_t flags = 1;
};

// Each chord starts from looseNotes with no notes and the spec's flag count, then gets its
// positions inserted one at a time.
std::vector<std::shared_ptr<clsAccoord>> chordsOf(const GroupSpec& spec) {
    std::vector<std::shared_ptr<clsAccoord>> chords;
    for (size_t i = 0; i < spec.notes.size(); ++i) {
        auto chord = looseNotes({}, kEighth, spec.flags);
        for (int32_t position : spec.notes[i]) chord->InsertNote(position, 0);
        chord->XunitsInMeasure(i < spec.xs.size() ? spec.xs[i] : int32_t(100 + 300 * i));
        chords.push_back(chord);
    }
    return chords;
}

// A null canvas is enough for tests that only compute directions and beam lines; the drawing tests
// pass sharedCanvas().
std::unique_ptr<clsAccConnection> groupOf(const std::vector<std::shared_ptr<clsAccoord>>& chords,
                                          std::shared_ptr<Canvas> canvas = nullptr) {
    auto group = std::make_unique<clsAccConnection>();
    group->Constructor(std::move(canvas));
    for (const auto& chord : chords) group->AddAccoord(chord);
    return group;
}

// The white rows of one column of a bitmap.
std::set<int32_t> whiteRows(const RecordingCanvas::Bitmap& bitmap, int32_t column) {
    std::set<int32_t> rows;
    for (int32_t row = 0; row < bitmap.height; ++row)
        if (bitmap.pixels[size_t(row * bitmap.width + column)] == 0xFFFFFF) rows.insert(row);
    return rows;
}

// Both ends are included, so rowRange(0, 34) holds 35 rows, the thickness of one beam at zoom 1.
std::set<int32_t> rowRange(int32_t first, int32_t last) {
    std::set<int32_t> rows;
    for (int32_t row = first; row <= last; ++row) rows.insert(row);
    return rows;
}

// Joins the row sets of several beam levels into the one set a column should show.
std::set<int32_t> unionOf(std::initializer_list<std::set<int32_t>> sets) {
    std::set<int32_t> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

} // namespace

// In these cases a mean of exactly 4.0 gives 1, and any mean above it gives -1. The third case has
// 99 notes at 4 and one at 5, a mean of 401 / 100 = 4.01. The fourth has 22 / 5 = 4.4. A group
// with no notes gives 1. Every chord's StickDirOverwritten is set to the group's direction.
TEST(Beams, TheGroupTakesOneStemDirectionFromTheUnroundedMean) {
    std::vector<int32_t> many(50, 4);
    std::vector<int32_t> manyAndOne(49, 4);
    manyAndOne.push_back(5);
    struct Case {
        const char* what;
        GroupSpec spec;
        int32_t dir;
    };
    const std::vector<Case> cases = {
        {"mean 7", {{{6}, {8}}}, -1},
        {"mean exactly 4.0", {{{3}, {5}}}, 1},
        {"mean 4.01", {{many, manyAndOne}}, -1},
        {"mean 4.4, which a single chord would round down", {{{4}, {4}, {5}, {4}, {5}}}, -1},
        {"no notes", {{{}, {}}}, 1},
    };
    for (const Case& c : cases) {
        const auto chords = chordsOf(c.spec);
        auto group = groupOf(chords);
        group->CalcStick();
        EXPECT_EQ(group->stickdir(), c.dir) << c.what;
        for (const auto& chord : chords) EXPECT_EQ(chord->StickDirOverwritten(), c.dir) << c.what;
    }
}

// Notes at 12 and 14 would give -1 by the mean, yet after SetStick(1) each chord's own
// CalcStickDir answers 1.
TEST(Beams, AForcedDirectionHoldsForEveryChord) {
    const auto chords = chordsOf({{{12}, {14}}});
    auto group = groupOf(chords);
    group->SetStick(1);
    for (const auto& chord : chords) EXPECT_EQ(ChordGeometry(*chord).CalcStickDir(), 1);
}

// In the sloped case the line drops 70 units over the 300 units between the chords (-14.5 to
// 55.5). A middle chord that reaches further than both ends flattens the line to its own level.
// After SticksEndAtBeam, each stem ends on lineAt its x, its flags are hidden, and its end lies at
// or beyond its natural end in the stem's direction.
TEST(Beams, TheMainBeamMovesUntilNoStemIsShorterThanItsNaturalLength) {
    struct Case {
        const char* what;
        GroupSpec spec;
        int32_t dir;
        double y1, y2;
    };
    const std::vector<Case> cases = {
        {"up, natural ends", {{{6}, {8}}, {100, 400}}, -1, -14.5, 55.5},
        {"up, the middle chord lifts the line", {{{8}, {2}, {8}}, {100, 400, 700}}, -1, -154.5, -154.5},
        {"down, the middle chord lowers the line", {{{0}, {6}, {0}}, {100, 400, 700}}, 1, 441.5, 441.5},
        {"one x for both ends", {{{6}, {8}}, {100, 100}}, -1, -14.5, 55.5},
    };
    for (const Case& c : cases) {
        const auto chords = chordsOf(c.spec);
        auto group = groupOf(chords);
        group->SetStick(c.dir);
        group->CalcMainBeam();
        EXPECT_DOUBLE_EQ(group->BeamY1(), c.y1) << c.what;
        EXPECT_DOUBLE_EQ(group->BeamY2(), c.y2) << c.what;
        group->SticksEndAtBeam();
        for (const auto& chord : chords) {
            EXPECT_DOUBLE_EQ(chord->EndOfStickY(), group->lineAt(chord->XunitsInMeasure())) << c.what;
            EXPECT_FALSE(chord->ShowFlags());
            const double natural = ChordGeometry(*chord).StickYEnd();
            // The stem ends on the line and is at least its natural length.
            EXPECT_GE((natural - chord->EndOfStickY()) * -c.dir, -1e-9) << c.what;
        }
    }
}

// Modes are read for levels 2 to 5. In these cases 2 joins a chord to the next one at that level,
// and 1 and -1 are partial beams, -1 being the one the comments call left. The last chord of a
// group is all zeros in every case.
TEST(SecondaryBeams, ModesByTheNeighboursFlags) {
    struct Case {
        std::vector<int32_t> flags;
        std::vector<std::vector<int32_t>> modes; // per chord, levels 2 to 5
    };
    const std::vector<Case> cases = {
        {{2, 2}, {{2, 0, 0, 0}, {0, 0, 0, 0}}},
        {{1, 2}, {{0, 0, 0, 0}, {-1, 0, 0, 0}}},
        {{2, 1}, {{1, 0, 0, 0}, {0, 0, 0, 0}}},
        {{2, 1, 2}, {{1, 0, 0, 0}, {0, 0, 0, 0}, {-1, 0, 0, 0}}},
        {{1, 2, 1}, {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}}}, // starts at 16, 16 mod 16 < 8
        {{1, 1, 2, 1}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}}},
        {{2, 2, 2, 2}, {{2, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}}},
        {{1, 3, 2}, {{0, 0, 0, 0}, {2, 1, 0, 0}, {0, 0, 0, 0}}},
        {{3, 2, 3, 2}, {{2, 1, 0, 0}, {2, 0, 0, 0}, {2, -1, 0, 0}, {0, 0, 0, 0}}}, // 12 mod 8 >= 4: left
        {{5, 5}, {{2, 2, 2, 2}, {0, 0, 0, 0}}},
        {{7, 7}, {{2, 2, 2, 2}, {0, 0, 0, 0}}}, // beyond five flags: the deepest level
        {{2}, {{0, 0, 0, 0}}},
    };
    // Flag counts above five give the same modes as five, and a single chord gets no secondary
    // beams.
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<clsAccoord>> chords;
        for (int32_t f : c.flags) {
            chords.push_back(looseNotes({4}, kEighth, f));
            // CalcMultiBeams has to overwrite this 9, or the first level reads back wrong.
            chords.back()->BeamMode(2, 9); // stale from an earlier run
        }
        auto group = groupOf(chords);
        group->CalcMultiBeams();
        for (size_t i = 0; i < chords.size(); ++i) {
            std::vector<int32_t> modes;
            for (int32_t level = 2; level <= 5; ++level) modes.push_back(chords[i]->BeamMode(level));
            EXPECT_EQ(modes, c.modes[i]) << "chord " << i + 1 << " of " << ::testing::PrintToString(c.flags);
        }
    }
}

// Each extra flag halves the flag time, from 16 for one flag down to 1 for five, and six flags
// give 0. At level 2, time 8 points -1 and time 16 points 1; level 0 divides by zero and raises
// ErrDivisionByZero.
TEST(SecondaryBeams, FlagTimes) {
    EXPECT_EQ(clsAccConnectionMultiBeam::Flag2Time(1), 16);
    EXPECT_EQ(clsAccConnectionMultiBeam::Flag2Time(5), 1);
    EXPECT_EQ(clsAccConnectionMultiBeam::Flag2Time(6), 0);
    EXPECT_EQ(clsAccConnectionMultiBeam::FlagTime2Direction(2, 8), -1);
    EXPECT_EQ(clsAccConnectionMultiBeam::FlagTime2Direction(2, 16), 1);
    EXPECT_EQ(errorNumberOf([] { clsAccConnectionMultiBeam::FlagTime2Direction(0, 8); }), platform::ErrDivisionByZero);
}

// drawn takes the canvas mark just before CreateBitmap, so drawnSince(mark) lists only the beam
// layer. The chords live in the fixture so they outlast a group that a test resets.
class BeamBitmaps : public LayoutFixture {
protected:
    // A group as the beam grouping leaves it, drawn at bar x 1000 on the
    // staff at 2000.
    std::unique_ptr<clsAccConnection> drawn(const GroupSpec& spec, int32_t dir) {
        chords = chordsOf(spec);
        auto group = groupOf(chords, sharedCanvas());
        group->SetStick(dir);
        group->CalcMainBeam();
        group->SticksEndAtBeam();
        group->CalcMultiBeams();
        mark = canvas.mark();
        group->CreateBitmap(kParent, kit().GetZoomin(), 1000, 2000, 1);
        return group;
    }
    // Looks the bitmap up by the id the group holds; it fails the test's intent if the group made
    // no bitmap.
    const RecordingCanvas::Bitmap& beams(const clsAccConnection& group) { return canvas.bitmap(group.beamBitmap()); }

    std::vector<std::shared_ptr<clsAccoord>> chords;
    int32_t mark = 0;
};

// Width 301 runs from x 100 to x 400 inclusive. Five levels, each 35 rows thick, start 52 rows
// apart, and the fifth ends at row 242; the height is those 243 rows plus 2. The layer is added
// under kParent in mode 2.
TEST_F(BeamBitmaps, StemsUpHangTheBeamsBelowTheLine) {
    auto group = drawn({{{8}, {8}}, {100, 400}, 5}, -1);
    const RecordingCanvas::Bitmap& bitmap = beams(*group);
    EXPECT_EQ(bitmap.width, 301);
    EXPECT_EQ(bitmap.height, 245);
    EXPECT_EQ(drawnSince(mark), std::vector<std::string>{"bitmap 301x245 at 1188,2055 size 301x245 colour 0x000000"})
        << "from the first stem's left edge at the line";
    EXPECT_EQ(canvas.layer(canvas.layerCount() - 1).parent, kParent);
    EXPECT_EQ(canvas.layer(canvas.layerCount() - 1).mode, 2);
    const std::set<int32_t> fiveLevels =
        unionOf({rowRange(0, 34), rowRange(52, 86), rowRange(104, 138), rowRange(156, 190), rowRange(208, 242)});
    for (int32_t column : {0, 150, 300}) EXPECT_EQ(whiteRows(bitmap, column), fiveLevels) << "column " << column;
}

TEST_F(BeamBitmaps, StemsDownLayTheBeamsAboveTheLine) {
    auto group = drawn({{{0}, {0}}, {100, 400}, 1}, 1);
    const RecordingCanvas::Bitmap& bitmap = beams(*group);
    // The line is at 2000 + 231.5; the layer stands 244 pixels above it.
    EXPECT_EQ(drawnSince(mark), std::vector<std::string>{"bitmap 301x245 at 1105,1987 size 301x245 colour 0x000000"});
    // One flag still gets the 245-row bitmap, with the single beam in its last rows (209 to 243),
    // nearest the line.
    EXPECT_EQ(whiteRows(bitmap, 0), rowRange(209, 243));
}

TEST_F(BeamBitmaps, ASlopedBeamFollowsItsLine) {
    auto group = drawn({{{6}, {8}}, {100, 400}, 1}, -1);
    const RecordingCanvas::Bitmap& bitmap = beams(*group);
    // The height grows by the 70-unit slope. Columns 0, 150 and 300 show the beam starting at rows
    // 0, 35 and 70, following the line.
    EXPECT_EQ(bitmap.height, 243 + 70 + 2);
    EXPECT_EQ(whiteRows(bitmap, 0), rowRange(0, 34));
    EXPECT_EQ(whiteRows(bitmap, 150), rowRange(35, 69));
    EXPECT_EQ(whiteRows(bitmap, 300), rowRange(70, 104));
}

// At zoom 1 the sixteenth's extra beam starts at column 250, 50 columns before its chord at column
// 300; column 249 shows only the main beam.
TEST_F(BeamBitmaps, APartialBeamReachesFiftyUnitsTowardItsChord) {
    GroupSpec spec{{{8}, {8}}, {100, 400}, 1};
    chords = chordsOf(spec);
    chords[1]->FlagCount(2); // an eighth and a sixteenth
    auto group = groupOf(chords, sharedCanvas());
    group->SetStick(-1);
    group->CalcMainBeam();
    group->SticksEndAtBeam();
    group->CalcMultiBeams();
    group->CreateBitmap(kParent, 1, 1000, 2000, 1);
    const RecordingCanvas::Bitmap& bitmap = beams(*group);
    EXPECT_EQ(whiteRows(bitmap, 249), rowRange(0, 34));
    EXPECT_EQ(whiteRows(bitmap, 250), unionOf({rowRange(0, 34), rowRange(52, 86)}));
    EXPECT_EQ(whiteRows(bitmap, 300), unionOf({rowRange(0, 34), rowRange(52, 86)}));
}

// The columns of a beam bitmap that show more than the main beam.
std::vector<int32_t> columnsWithASecondBeam(const RecordingCanvas::Bitmap& bitmap, double zoom) {
    const size_t mainBeamRows = size_t(std::ceil(zoom * 35));
    std::vector<int32_t> columns;
    for (int32_t column = 0; column < bitmap.width; ++column)
        if (whiteRows(bitmap, column).size() > mainBeamRows + 2) columns.push_back(column);
    return columns;
}

// An eighth and a sixteenth: the sixteenth's partial beam covers one run of
// columns, with none left out, wherever the bar stands and however the stems
// go. Bars whose x makes the beam's first column fall on a half pixel are
// the ones that could lose every other column.
TEST_F(BeamBitmaps, APartialBeamIsSolidAtSmallZooms) {
    // Expected columns: round(zoom * 400) - round(zoom * 350) + 1, 350 being 50 units before the
    // sixteenth at 400. At zoom 0.5 that is 200 - 175 + 1 = 26. At zoom 0.25, nearbyint rounds
    // 87.5 to 88 under the default rounding mode, giving 100 - 88 + 1 = 13.
    struct Case {
        float zoom;
        int32_t dir;
        double barX;
    };
    for (const Case c : {Case{0.5f, 1, 1000}, Case{0.5f, -1, 1001}, Case{0.25f, 1, 1001}, Case{0.25f, -1, 1002},
                         Case{0.5f, 1, 1001}, Case{0.25f, -1, 1000}}) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " stems " + (c.dir < 0 ? "up" : "down") + " bar x " +
                     std::to_string(c.barX));
        // Position 8 with stems up and 0 with stems down, as in the other bitmap tests.
        const int32_t position = c.dir < 0 ? 8 : 0;
        chords = chordsOf({{{position}, {position}}, {100, 400}, 1});
        chords[1]->FlagCount(2);
        auto group = groupOf(chords, sharedCanvas());
        group->SetStick(c.dir);
        group->CalcMainBeam();
        group->SticksEndAtBeam();
        group->CalcMultiBeams();
        group->CreateBitmap(kParent, c.zoom, c.barX, 2000, 1);

        const std::vector<int32_t> columns = columnsWithASecondBeam(beams(*group), c.zoom);
        const auto expected = size_t(std::nearbyint(c.zoom * 400.0) - std::nearbyint(c.zoom * 350.0) + 1);
        // An ASSERT because front and back below would be read from an empty vector.
        ASSERT_EQ(columns.size(), expected);
        EXPECT_EQ(columns.back() - columns.front() + 1, int32_t(expected)) << "no column left out";
        EXPECT_EQ(columns.back(), beams(*group).width - 1) << "the partial beam ends at the sixteenth's stem";
    }
}

// A second CreateBitmap removes the first bitmap. Destroying the group removes the second bitmap
// and gives the chords back the flags that SticksEndAtBeam hid.
TEST_F(BeamBitmaps, ABitmapLivesUntilTheNextOneOrTheGroupGoes) {
    auto group = drawn({{{8}, {8}}, {100, 400}, 1}, -1);
    const int32_t first = group->beamBitmap();
    group->CreateBitmap(kParent, 1, 1000, 2000, 1);
    EXPECT_TRUE(canvas.bitmap(first).removed) << "a second drawing replaces the first bitmap";
    const int32_t second = group->beamBitmap();
    EXPECT_FALSE(canvas.bitmap(second).removed);
    group.reset();
    EXPECT_TRUE(canvas.bitmap(second).removed);
    for (const auto& chord : chords) EXPECT_TRUE(chord->ShowFlags()) << "the chords show their flags again";
}

// With direction 0, CreateBitmap removes the old bitmap and makes none. A one-chord group also
// makes none. bitmapCount does not drop when a bitmap is removed, so an unchanged count means
// nothing new was made.
TEST_F(BeamBitmaps, NothingIsDrawnWithoutADirectionOrASecondChord) {
    auto group = drawn({{{8}, {8}}, {100, 400}, 1}, -1);
    const int32_t old = group->beamBitmap();
    group->SetStick(0);
    const int32_t bitmaps = canvas.bitmapCount();
    group->CreateBitmap(kParent, 1, 1000, 2000, 1);
    EXPECT_TRUE(canvas.bitmap(old).removed);
    EXPECT_EQ(group->beamBitmap(), kNoBitmap);
    EXPECT_EQ(canvas.bitmapCount(), bitmaps);

    auto single = drawn({{{8}}, {100}, 1}, -1);
    EXPECT_EQ(single->beamBitmap(), kNoBitmap);
    EXPECT_EQ(canvas.bitmapCount(), bitmaps);
}

// A sloped group of five beam levels at zoom 0.5, drawn whole and then for
// areas that take in part of it: each part holds the whole bitmap's pixels
// that lie in the area, and stands where they stood; an area beside the
// group makes nothing.
TEST_F(BeamBitmaps, OnlyThePartOfTheBeamsInTheAreaShownIsMade) {
    // Four chords from x 100 to 6100, each with five flags. draw rebuilds the group for every area
    // and answers nullopt when no bitmap is made. At zoom 0.5 the whole bitmap is (6100 - 100) *
    // 0.5 + 1 = 3001 columns wide.
    const GroupSpec spec{{{6}, {8}, {7}, {9}}, {100, 2000, 4000, 6100}, 5};
    const auto draw = [&](const DrawnArea* shown) -> std::optional<PlacedBitmap> {
        chords = chordsOf(spec);
        auto group = groupOf(chords, sharedCanvas());
        group->SetStick(-1);
        group->CalcMainBeam();
        group->SticksEndAtBeam();
        group->CalcMultiBeams();
        group->CreateBitmap(kParent, 0.5f, 1000, 2000, 1, shown);
        if (group->beamBitmap() == kNoBitmap) return std::nullopt;
        const RecordingCanvas::Layer& layer = canvas.layer(canvas.layerCount() - 1);
        return PlacedBitmap{canvas.bitmap(group->beamBitmap()), layer.x, layer.y};
    };
    const std::optional<PlacedBitmap> whole = draw(nullptr);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->bitmap.width, 3001);

    struct Case {
        DrawnArea area;
        PartOfWhole part; // what is made, in the whole bitmap's pixels
    };
    const int32_t wholeHeight = whole->bitmap.height;
    // Areas are in units that zoom 0.5 halves into page pixels, and whole->x and whole->y turn
    // those into the whole bitmap's columns and rows. Area 3000 to 5000.5 covers pixels 1500 to
    // 2500.25, which takes in pixel 2500, so 1001 columns. Area 2100 to 2200 gives rows starting
    // at 1050, 50 of them.
    const Case cases[] = {
        {{0, 0, 8152, 10556}, {0, 0, 3001, wholeHeight}}, // all of it on the page
        {{3000, -1e300, 5000.5, 1e300}, {1500 - whole->x, 0, 1001, wholeHeight}}, // a half unit takes in its pixel
        {{-1e300, 0, 2500, 10556}, {0, 0, 1250 - whole->x, wholeHeight}},
        {{5000, 2100, 1e300, 2200}, {2500 - whole->x, 1050 - whole->y, 3001 - (2500 - whole->x), 50}},
        {{9000, 0, 12000, 10556}, {0, 0, 0, 0}}, // right of the group
        {{0, 3000, 8152, 10556}, {0, 0, 0, 0}}, // below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area.left) + ".." + std::to_string(c.area.right) + " x " +
                     std::to_string(c.area.top) + ".." + std::to_string(c.area.bottom));
        const std::optional<PlacedBitmap> part = draw(&c.area);
        // A part of zero size in a case means no bitmap may be made for that area.
        expectPartOfWhole(part, *whole, c.part);
    }
}
