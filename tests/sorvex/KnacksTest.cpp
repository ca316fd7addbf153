// The compositor first: its headers use a name that Qt headers take as a keyword.
#include "CompositorFixture.h"

#include "tests/support/AnsweringPrintDialogs.h"

#include "platform/com/CallByName.h"
#include "platform/lang/RuntimeError.h"
#include "sorvex/DispatchRoutines.h"
#include "sorvex/Knacks.h"
#include "sorvex/PrintDialogs.h"
#include "tests/support/DualInterfaceChecks.h"

#include <QPrinter>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace sorvex;

namespace {

// Colours are 24-bit compositor pixels with one byte per channel. The resize tests average each
// byte on its own, so every byte of these constants is 0 or 255.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;

// Each test gets a new Knacks object working on the fixture's compositor.
class KnacksResize : public CompositorFixture {
protected:
    com::ComPtr<Knacks> knacks_ = com::makeObject<Knacks>();
};

// Width and height compared as one value; gtest finds PrintTo through argument lookup, so failures
// print "w x h".
struct Size {
    std::int32_t width;
    std::int32_t height;
    bool operator==(const Size&) const = default;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

} // namespace

// Each side is the source side times the zoom, truncated, and a negative zoom gives 0. For
// example, 10 × 0.25 = 2.5 becomes 2, and 10 × 0.3f becomes 3. A single-row result is 1 high even
// at zoom 0.
TEST_F(KnacksResize, SizesAreTheSourceSizeTimesTheZoomTruncated) {
    const std::int32_t source = filledBitmap(10, 10, kWhite);
    struct Case {
        float horzoom, verzoom;
        bool singleRow;
        Size expected;
    };
    const Case cases[] = {
        {0.5f, 0.5f, false, {5, 5}},   {0.25f, 0.25f, false, {2, 2}}, {2.0f, 2.0f, false, {20, 20}},
        {0.3f, 0.3f, true, {3, 1}},    {0.5f, 2.0f, false, {5, 20}},  {0.0f, 0.0f, false, {0, 0}},
        {-1.0f, -1.0f, false, {0, 0}}, {0.0f, 0.0f, true, {0, 1}},
    };
    for (const Case& c : cases) {
        // Equal zooms go through ResizeBitmap, the only entry with the single-row flag; unequal
        // ones go through ResizeBitmap2. That is why every single-row case uses equal zooms.
        const std::int32_t made = c.horzoom == c.verzoom
            ? knacks_->ResizeBitmap(dispatch(), source, c.singleRow, c.horzoom)
            : knacks_->ResizeBitmap2(dispatch(), source, c.horzoom, c.verzoom);
        // Each new bitmap must get a higher id than the source made before it.
        ASSERT_GT(made, source);
        EXPECT_EQ((Size{compositor().GetBitmapWidth(made), compositor().GetBitmapHeight(made)}), c.expected)
            << c.horzoom << " x " << c.verzoom;
    }
    // Even the empty and negative-zoom results raise no message box.
    EXPECT_EQ(messages_.count(), 0u);
}

// Shrinking averages the source pixels at the top-left and the centre of
// each target pixel's footprint, byte by byte.
TEST_F(KnacksResize, HalvingAveragesTheTwoByTwoPatternUnderEachPixel) {
    const std::int32_t source = filledBitmap(10, 10, kBlack);
    compositor().SetPixelBitmap(source, 0, 0, kRed);
    compositor().SetPixelBitmap(source, 1, 0, kGreen);
    compositor().SetPixelBitmap(source, 0, 1, kBlue);
    compositor().SetPixelBitmap(source, 1, 1, kWhite);
    compositor().SetPixelBitmap(source, 3, 3, kWhite); // under target pixel (1, 1) with three black samples

    // Target (0,0) samples source (0,0), (1,0), (0,1) and (1,1): per byte that is 255 + 0 + 0 +
    // 255 = 510, and 510 / 4 = 127. Target (1,1) samples (2..3, 2..3), where only (3,3) is white:
    // 255 / 4 = 63.
    const std::int32_t half = knacks_->ResizeBitmap(dispatch(), source, false, 0.5f);
    EXPECT_EQ(pixel(half, 0, 0), 0x7F7F7Fu); // (255 + 255) / 4 in every byte
    EXPECT_EQ(pixel(half, 1, 1), 0x3F3F3Fu); // white with three black: 63
    // Target (2,2) samples (4..5, 4..5), all black.
    EXPECT_EQ(pixel(half, 2, 2), kBlack); // nothing spills over from its neighbours
}

TEST_F(KnacksResize, DoublingRepeatsSourceColumns) {
    const std::int32_t source = filledBitmap(4, 1, kBlack);
    compositor().SetPixelBitmap(source, 0, 0, kRed);
    compositor().SetPixelBitmap(source, 1, 0, kGreen);

    // Zoom 2 on a 4 by 1 source gives 8 by 2. Target column x samples x / 2 and (x + 0.5) / 2, and
    // both truncate to the same source column.
    const std::int32_t twice = knacks_->ResizeBitmap(dispatch(), source, false, 2.0f);
    // Rows 0 and 1 both sample source row 0; columns 0 and 1 sample column
    // 0, columns 2 and 3 column 1.
    for (std::int32_t y : {0, 1}) {
        EXPECT_EQ(pixel(twice, 0, y), kRed);
        EXPECT_EQ(pixel(twice, 1, y), kRed);
        EXPECT_EQ(pixel(twice, 2, y), kGreen);
        EXPECT_EQ(pixel(twice, 3, y), kGreen);
        // Column 4 samples source column 2, which was left black.
        EXPECT_EQ(pixel(twice, 4, y), kBlack);
    }
}

// A soft edge where the ratio is not whole: zoom 1.5 makes target column 1
// sample source columns 0 and 1.
TEST_F(KnacksResize, UnevenZoomBlendsNeighbouringColumns) {
    const std::int32_t source = filledBitmap(4, 1, kBlack);
    compositor().SetPixelBitmap(source, 0, 0, kWhite);
    // Target column x samples x / 1.5 and (x + 0.5) / 1.5. Column 0 gets 0 and 0.33, both white.
    // Column 1 gets 0.67 and 1.0, one white and one black, so (255 + 255) / 4 = 127 per byte.
    // Column 2 gets 1.33 and 1.67, both black.
    const std::int32_t wider = knacks_->ResizeBitmap2(dispatch(), source, 1.5f, 1.0f);
    // 4 × 1.5 = 6.
    ASSERT_EQ(compositor().GetBitmapWidth(wider), 6);
    // The second sample row (0.5) truncates to row 0 as well.
    EXPECT_EQ(pixel(wider, 0, 0), kWhite);
    EXPECT_EQ(pixel(wider, 1, 0), 0x7F7F7Fu);
    EXPECT_EQ(pixel(wider, 2, 0), kBlack);
}

// One row high, sampled as if the whole height were there: source rows 0
// and 0.5 / zoom, truncated.
TEST_F(KnacksResize, SingleRowSamplesRowZeroAndHalfAStepDown) {
    const std::int32_t source = filledBitmap(10, 10, kRed);
    for (std::int32_t x = 0; x < 10; ++x) {
        compositor().SetPixelBitmap(source, x, 0, kBlack);
        compositor().SetPixelBitmap(source, x, 2, kWhite);
    }
    // At zoom 0.2 the sampled rows are 0 and 2.5, truncated to 2, and target column x samples 5x
    // and 5x + 2.5. Row 0 is black and row 2 white, so every target pixel averages two black and
    // two white samples: 510 / 4 = 127.
    const std::int32_t row = knacks_->ResizeBitmap(dispatch(), source, true, 0.2f);
    ASSERT_EQ(compositor().GetBitmapHeight(row), 1);
    // 10 × 0.2f truncates to 2.
    ASSERT_EQ(compositor().GetBitmapWidth(row), 2);
    EXPECT_EQ(pixel(row, 0, 0), 0x7F7F7Fu);
    EXPECT_EQ(pixel(row, 1, 0), 0x7F7F7Fu);
}

// A part of a stretched picture holds the whole's pixels inside the
// rectangle, cut to the whole, whatever the zoom makes of the edges.
TEST_F(KnacksResize, APartHoldsTheWholesPixelsInsideItsRectangle) {
    const std::int32_t source = filledBitmap(7, 5, kBlack);
    // A grey ramp whose neighbouring pixels differ, so a part taken from the wrong place would not
    // match the whole.
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x)
            compositor().SetPixelBitmap(source, x, y, (x * 37 + y * 91) % 256 * 0x010101);
    // 7 × 13.3 = 93.1 and 5 × 2.7 = 13.5, truncated to 93 by 13.
    const std::int32_t whole = knacks_->ResizeBitmap2(dispatch(), source, 13.3f, 2.7f);
    const Size wholeSize{compositor().GetBitmapWidth(whole), compositor().GetBitmapHeight(whole)};
    ASSERT_EQ(wholeSize, (Size{93, 13}));
    struct Case {
        std::int32_t left, top, width, height;
        Size expected;
    };
    // Rectangles are cut to the whole. (80, 10, 50, 50) keeps 93 − 80 = 13 by 13 − 10 = 3. (−10,
    // −2, 15, 4) starts at 0, 0 and keeps 5 by 2. (93, 0, 10, 13) starts at the right edge,
    // keeping no columns but every row.
    const Case cases[] = {
        {0, 0, 93, 13, {93, 13}}, {40, 3, 20, 5, {20, 5}},  {80, 10, 50, 50, {13, 3}},
        {-10, -2, 15, 4, {5, 2}}, {93, 0, 10, 13, {0, 13}},
    };
    for (const Case& c : cases) {
        const std::int32_t part =
            knacks_->ResizeBitmap2Part(dispatch(), source, 13.3f, 2.7f, c.left, c.top, c.width, c.height);
        ASSERT_GT(part, whole);
        const Size size{compositor().GetBitmapWidth(part), compositor().GetBitmapHeight(part)};
        ASSERT_EQ(size, c.expected) << c.left << "," << c.top;
        // A cut part's first pixel is the whole's pixel at the clipped corner, not at the corner
        // asked for.
        const std::int32_t left = std::max(c.left, 0), top = std::max(c.top, 0);
        int differing = 0;
        for (std::int32_t y = 0; y < size.height; ++y)
            for (std::int32_t x = 0; x < size.width; ++x)
                differing += pixel(part, x, y) != pixel(whole, left + x, top + y);
        EXPECT_EQ(differing, 0) << c.left << "," << c.top;
    }
    // A null compositor gives 0 here too.
    EXPECT_EQ(knacks_->ResizeBitmap2Part(nullptr, source, 2, 2, 0, 0, 1, 1), 0);
}

TEST_F(KnacksResize, NoCompositorAnswersZeroAndNoLayrixAnswersNoBitmap) {
    EXPECT_EQ(knacks_->ResizeBitmap(nullptr, 0, false, 0.5f), 0);
    // A plain automation object: nothing is created in it.
    com::ComPtr<Knacks> notACompositor = com::makeObject<Knacks>();
    // A Knacks object answers to IDispatch but is no compositor, so kNoBitmap comes back.
    EXPECT_EQ(knacks_->ResizeBitmap2(notACompositor.get(), 0, 0.5f, 0.5f), kNoBitmap);
    EXPECT_EQ(messages_.count(), 0u);
}

// A size the compositor cannot hold gives no bitmap rather than an empty one
// that would pass for the glyph.
TEST_F(KnacksResize, ResultTooLargeForTheCompositorIsNoBitmap) {
    const std::int32_t source = filledBitmap(10, 10, kWhite);
    // 10 × 1e6 is ten million pixels a side; an infinite zoom is refused the same way.
    EXPECT_EQ(knacks_->ResizeBitmap(dispatch(), source, false, 1e6f), kNoBitmap);
    EXPECT_EQ(knacks_->ResizeBitmap(dispatch(), source, false, std::numeric_limits<float>::infinity()), kNoBitmap);
    // For a NaN zoom only the width of whatever comes back is checked, and it must be 0.
    const std::int32_t nothing = knacks_->ResizeBitmap(dispatch(), source, false, std::nanf(""));
    EXPECT_EQ(compositor().GetBitmapWidth(nothing), 0);
}

namespace {

// A compositor whose members by name fail as the test wants, while its
// pixels are those of a real control (reached through ILayrix).
template <bool HasCreateBitmap>
class FailingCompositor final : public com::DispatchObject<FailingCompositor<HasCreateBitmap>> {
public:
    // The ComPtr holds the real control for as long as the fake lives.
    explicit FailingCompositor(layrix::ILayrix* real) : real_(real) {}

    // One table per instantiation, built on first use. Ids 11 and 12 forward the size getters to
    // the real control. Id 7 is a CreateBitmap that raises out-of-memory, present only when
    // HasCreateBitmap is true.
    static const com::DispatchTable& dispatchTable() {
        using F = FailingCompositor;
        static const auto table = [] {
            com::DispatchTableBuilder<F> builder;
            builder.method(11, "GetBitmapWidth", [](F& f, std::int32_t id) { return f.real_->GetBitmapWidth(id); })
                .method(12, "GetBitmapHeight", [](F& f, std::int32_t id) { return f.real_->GetBitmapHeight(id); });
            if (HasCreateBitmap)
                builder.method(7, "CreateBitmap", [](F&, std::int32_t, std::int32_t) -> std::int32_t {
                    platform::raiseError(platform::ErrOutOfMemory);
                });
            return builder.build();
        }();
        return table;
    }

    // Asking for ILayrix hands out the real control, so pixel access that way sees real bitmaps;
    // every other interface comes from the failing table.
    com::HRESULT QueryInterface(const com::IID& riid, void** object) override {
        if (riid == layrix::IID_ILayrix) return real_->QueryInterface(riid, object);
        return com::DispatchObject<FailingCompositor>::QueryInterface(riid, object);
    }

private:
    com::ComPtr<layrix::ILayrix> real_;
};

} // namespace

// A failed CreateBitmap answers 0 like bitmap 0 itself: the resize stops and
// bitmap 0 (the document's paper) keeps its pixels.
TEST_F(KnacksResize, FailedCreateBitmapLeavesBitmapZeroAlone) {
    // In a fresh compositor the first bitmap made is id 0, the paper the failed resize must leave
    // alone.
    const std::int32_t paper = filledBitmap(10, 10, kRed);
    ASSERT_EQ(paper, 0);
    struct Case {
        com::ComPtr<com::IDispatch> compositor;
        const char* text;
        const char* caption;
    };
    // Both fakes must end in no bitmap and exactly one stop-icon box. They differ only in whether
    // CreateBitmap exists, which changes the routine and caption that box names.
    const Case cases[] = {
        {com::ComPtr<com::IDispatch>(com::makeObject<FailingCompositor<true>>(&compositor()).get()),
         "[DispMethod_Long_Long_RetLong2]", "Sorvex Invoke GetBitmapWidth(..) Error"},
        {com::ComPtr<com::IDispatch>(com::makeObject<FailingCompositor<false>>(&compositor()).get()),
         "[DispMethod_Long_Long_RetLong1]", "Sorvex Invoke GetBitmapWidth Error"},
    };
    for (const Case& c : cases) {
        // Cleared per case so each count covers a single resize.
        messages_.clear();
        EXPECT_EQ(knacks_->ResizeBitmap(c.compositor.get(), paper, false, 0.5f), kNoBitmap);
        ASSERT_EQ(messages_.count(), 1u);
        EXPECT_EQ(messages_.last().text, c.text);
        EXPECT_EQ(messages_.last().caption, c.caption);
        EXPECT_EQ(messages_.last().style, platform::MbOk | platform::MbIconStop);
        // Corner and middle still red: nothing was drawn into bitmap 0.
        EXPECT_EQ(pixel(paper, 0, 0), kRed);
        EXPECT_EQ(pixel(paper, 4, 4), kRed);
    }
}

TEST_F(KnacksResize, CalledByNameAsScriptsAndFormsCallIt) {
    const std::int32_t source = filledBitmap(10, 10, kWhite);
    com::IDispatch* knacks = knacks_.get();
    testsupport::expectEveryListedMemberAnswers<IKnacks>(knacks);
    // By name, with the single-row flag and zoom 0.5: 10 × 0.5 = 5 wide and one row high.
    const std::int32_t made = com::callByName(knacks, "ResizeBitmap", dispatch(), source, true, 0.5f).toLong();
    EXPECT_EQ(compositor().GetBitmapWidth(made), 5);
    EXPECT_EQ(compositor().GetBitmapHeight(made), 1);
    const std::int32_t made2 =
        com::callByDispid(knacks, IKnacks::DISPID_ResizeBitmap2, dispatch(), source, 2.0, 0.5).toLong();
    EXPECT_EQ(compositor().GetBitmapWidth(made2), 20);
    EXPECT_EQ(compositor().GetBitmapHeight(made2), 5);
}

// longFromResult truncates numbers toward zero (2.99 to 2, −2.99 to −2), clamps 1e12 to the
// largest int32 and reads NaN as 0. It follows one by-reference level, to a number or to a variant
// holding one. Two levels, strings, booleans and empty all give 0.
TEST(KnacksResults, LateBoundResultsReadAsLongs) {
    double referencedDouble = -7.9;
    std::int16_t referencedShort = -12;
    com::Variant inner(2.5f);
    // Points at the variant holding 2.5, read as 2; twoLevels points at this one in turn.
    com::Variant referencedReference = com::Variant::byRef(static_cast<com::VARIANT*>(&inner));
    com::Variant twoLevels = com::Variant::byRef(static_cast<com::VARIANT*>(&referencedReference));
    struct Case {
        com::Variant value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {com::Variant(std::int32_t{-40000}), -40000},
        {com::Variant(std::int16_t{-3}), -3},
        {com::Variant(std::uint8_t{200}), 200},
        {com::Variant(2.99f), 2},
        {com::Variant(-2.99), -2},
        {com::Variant(1e12), std::numeric_limits<std::int32_t>::max()},
        {com::Variant(std::nan("")), 0},
        {com::Variant::byRef(&referencedDouble), -7},
        {com::Variant::byRef(&referencedShort), -12},
        {referencedReference, 2},
        {twoLevels, 0},
        {com::Variant("12"), 0},
        {com::Variant(true), 0},
        {com::Variant(), 0},
    };
    // The variant type goes into the failure message to tell the cases apart.
    for (const Case& c : cases) EXPECT_EQ(longFromResult(c.value), c.expected) << "type " << c.value.vt;
}

TEST(KnacksPaths, FileNamePartOfTheFullPath) {
    com::ComPtr<Knacks> knacks = com::makeObject<Knacks>();
    const std::pair<std::string, std::string> cases[] = {
        {"score.vl2", "score.vl2"},
        {"/home/user/music/score.vl2", "score.vl2"},
        {"/tmp/a/../b/./song.vl2", "song.vl2"},
        {"/tmp/folder/", ""},
        {"/tmp/folder/..", "tmp"},
        {"/", ""},
        {"", ""},
    };
    // Dots and double dots are resolved before the last name is taken. A trailing slash or the
    // root gives an empty name, and "/tmp/folder/.." becomes /tmp, giving tmp.
    for (const auto& [path, expected] : cases) EXPECT_EQ(knacks->GetFullPathName32(path), expected) << path;
}

TEST(KnacksTests, TestMembersShowTheDialogs) {
    platform::RecordingMessageService messages;
    // Made before the Knacks object and destroyed after it, so the answering dialogs are installed
    // for every call below.
    AnsweringPrintDialogs dialogs;
    com::ComPtr<Knacks> knacks = com::makeObject<Knacks>();

    // Test1 opens page setup once. Test2 offers pages 1 to 1 of 10 with one copy and, once
    // accepted, shows one box captioned Test2.
    knacks->Test1();
    EXPECT_EQ(dialogs.pageSetups, 1);

    knacks->Test2();
    ASSERT_EQ(dialogs.offered.size(), 1u);
    const PrintPages& offered = dialogs.offered.front();
    EXPECT_EQ(offered.fromPage, 1);
    EXPECT_EQ(offered.toPage, 1);
    EXPECT_EQ(offered.maxPage, 10);
    EXPECT_EQ(offered.copies, 1);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().caption, "Test2");

    // With the dialog declined, neither Test2 nor Test3 adds a box.
    dialogs.accept = false;
    knacks->Test2();
    knacks->Test3();
    EXPECT_EQ(messages.count(), 1u);
}
