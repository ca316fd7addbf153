#include "CompositorFixture.h"

#include "sorvex/VectorKnack.h"

#include "tests/support/ErrorNumberOf.h"

#include <string>
#include <vector>

using namespace sorvex;

namespace {

class VectorKnackMask : public CompositorFixture {
protected:
    void SetUp() override {
        CompositorFixture::SetUp();
        knack_ = com::makeObject<VectorKnack>();
        knack_->Constructor(dispatch());
    }

    void addPoints(std::initializer_list<MaskPoint> points) {
        for (const MaskPoint& p : points) knack_->AddPoint(p.x, p.y);
    }

    // The mask as rows of characters: '#' white, '.' black, digits for the
    // grey of overlapping spans (1 for 254, 2 for 253).
    std::vector<std::string> maskRows() {
        const std::int32_t mask = knack_->GetBitmap();
        std::vector<std::string> rows;
        for (std::int32_t y = 0; y < compositor().GetBitmapHeight(mask); ++y) {
            std::string row;
            for (std::int32_t x = 0; x < compositor().GetBitmapWidth(mask); ++x) {
                const std::uint32_t grey = pixel(mask, x, y) & 0xFF;
                row += grey == 0 ? '.' : grey == 255 ? '#' : char('0' + 255 - grey);
            }
            rows.push_back(row);
        }
        return rows;
    }

    com::ComPtr<VectorKnack> knack_;
};

} // namespace

TEST_F(VectorKnackMask, TriangleFillsEachRowUpToItsSlope) {
    addPoints({{0, 0}, {10, 0}, {0, 10}});
    knack_->Render();
    EXPECT_EQ(knack_->BoundLeft(), 0);
    EXPECT_EQ(knack_->BoundTop(), 0);
    EXPECT_EQ(maskRows(),
              (std::vector<std::string>{
                  "##########.",
                  "#########..",
                  "########...",
                  "#######....",
                  "######.....",
                  "#####......",
                  "####.......",
                  "###........",
                  "##.........",
                  "#..........",
                  "...........",
              }));
    EXPECT_EQ(messages_.count(), 0u);
}

// Rows sample the polygon at their top edge: the first row of the mask lies
// above the square, and its left edge at 100.5 truncates to column 0.
TEST_F(VectorKnackMask, HalfPixelSquareLiesInTheMaskOfItsWholePixels) {
    addPoints({{100.5f, 200.5f}, {110.5f, 200.5f}, {110.5f, 210.5f}, {100.5f, 210.5f}});
    knack_->Render();
    EXPECT_EQ(knack_->BoundLeft(), 100);
    EXPECT_EQ(knack_->BoundTop(), 200);
    std::vector<std::string> expected(11, "##########.");
    expected[0] = "...........";
    EXPECT_EQ(maskRows(), expected);
}

// Crossings pair in edge order: the edges at x 0 and 6 make one span, those
// at 2 and 8 another, and where they overlap the counter 2 shows grey 254.
TEST_F(VectorKnackMask, OverlappingSpansShowGrey) {
    addPoints({{0, 0}, {0, 4}, {6, 4}, {6, 0}, {2, 0}, {2, 4}, {8, 4}, {8, 0}});
    knack_->Render();
    std::vector<std::string> expected(4, "##1111##.");
    expected.push_back(".........");
    EXPECT_EQ(maskRows(), expected);
}

TEST_F(VectorKnackMask, RenderingAgainReplacesTheMask) {
    addPoints({{-5.5f, -3.2f}, {4, -3.2f}, {4, 6}});
    knack_->Render();
    const std::int32_t first = knack_->GetBitmap();
    EXPECT_EQ(knack_->BoundLeft(), -5);
    EXPECT_EQ(knack_->BoundTop(), -3);
    knack_->AddPoint(-5.5f, 6);
    knack_->Render();
    EXPECT_NE(knack_->GetBitmap(), first);
    EXPECT_EQ(compositor().GetBitmapWidth(first), 0); // removed
    EXPECT_EQ(compositor().GetBitmapWidth(knack_->GetBitmap()), 10);
    EXPECT_EQ(compositor().GetBitmapHeight(knack_->GetBitmap()), 10);
}

TEST_F(VectorKnackMask, MaskGoesWithTheObject) {
    addPoints({{0, 0}, {4, 0}, {4, 4}});
    knack_->Render();
    const std::int32_t mask = knack_->GetBitmap();
    ASSERT_EQ(compositor().GetBitmapWidth(mask), 5);
    knack_.reset();
    EXPECT_EQ(compositor().GetBitmapWidth(mask), 0);
}

// A mask number names a bitmap of the compositor that made it: moving to
// another compositor removes it there, and never a bitmap of the new one.
TEST_F(VectorKnackMask, MovingToAnotherCompositorTakesTheMaskAlong) {
    addPoints({{0, 0}, {4, 0}, {4, 4}});
    knack_->Render();
    const std::int32_t mask = knack_->GetBitmap();

    auto other = com::makeObject<layrix::CLayrixCtrl>();
    const std::int32_t othersBitmap = other->CreateBitmap(3, 3);
    ASSERT_EQ(othersBitmap, mask);
    knack_->Constructor(static_cast<layrix::ILayrix*>(other.get()));
    EXPECT_EQ(compositor().GetBitmapWidth(mask), 0);
    EXPECT_EQ(knack_->GetBitmap(), -1);
    knack_->Render();
    EXPECT_EQ(other->GetBitmapWidth(othersBitmap), 3);

    // The same compositor again keeps the mask.
    const std::int32_t inOther = knack_->GetBitmap();
    knack_->Constructor(static_cast<layrix::ILayrix*>(other.get()));
    EXPECT_EQ(knack_->GetBitmap(), inOther);
}

TEST_F(VectorKnackMask, BoundsOfWhatCanBeRendered) {
    // No points: nothing to bound, nothing made.
    knack_->Render();
    EXPECT_EQ(knack_->GetBitmap(), -1);

    // 998 points fit; the 999th is refused.
    for (int i = 0; i < 998; ++i) knack_->AddPoint(float(i % 20), float(i / 20));
    EXPECT_EQ(errorNumberOf([&] { knack_->AddPoint(0, 0); }), platform::ErrSubscriptOutOfRange);
    knack_->Render();
    const std::int32_t mask = knack_->GetBitmap();
    EXPECT_EQ(compositor().GetBitmapWidth(mask), 20);
    EXPECT_EQ(compositor().GetBitmapHeight(mask), 50);

    // A mask too large to make keeps the one there is.
    auto wideObject = com::makeObject<VectorKnack>();
    VectorKnack& wide = *wideObject;
    wide.Constructor(dispatch());
    wide.AddPoint(0, 0);
    wide.AddPoint(40000, 0);
    wide.AddPoint(0, 10);
    EXPECT_EQ(errorNumberOf([&] { wide.Render(); }), platform::ErrInvalidCall);
    EXPECT_EQ(wide.GetBitmap(), -1);
    auto hugeObject = com::makeObject<VectorKnack>();
    VectorKnack& huge = *hugeObject;
    huge.Constructor(dispatch());
    huge.AddPoint(0, 0);
    huge.AddPoint(1e30f, 1e30f);
    EXPECT_EQ(errorNumberOf([&] { huge.Render(); }), platform::ErrInvalidCall);

    // Without a compositor there is nowhere to make it.
    auto aloneObject = com::makeObject<VectorKnack>();
    VectorKnack& alone = *aloneObject;
    alone.AddPoint(1, 1);
    EXPECT_EQ(errorNumberOf([&] { alone.Render(); }), platform::ErrObjectNotSet);
    EXPECT_EQ(messages_.count(), 0u);
}
