/*
 * Checks the Compositor's software rendering without a window. Each test builds a scene through
 * the compositor's setters, renders it into a byte buffer or a RecordingDevice, and compares
 * pixels or recorded draws. RenderFixture gives each test one compositor with a
 * RecordingMessageService alive beside it. The frame test builds every scene twice to show that a
 * reused back buffer leaves no trace. The deep-tree test runs on a thread with a one-megabyte
 * stack.
 */
#include "layrix/Compositor.h"
#include "layrix/LayrixConstants.h"

#include "RecordingDevice.h"

#include "platform/lang/MessageService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <pthread.h>
#include <vector>

using namespace layrix;

namespace {

struct RenderFixture : ::testing::Test {
    // Records the message boxes raised while the fixture lives.
    platform::RecordingMessageService messages;
    Compositor lx;

    // A layer showing a solid colour of the given size at (x, y).
    std::int32_t solid(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t color,
                       std::int32_t parent = 0) {
        // A group layer with no picture: LX_BLEND_FILL makes it paint its effect colour over its
        // size. Visibility is set last, so a test wanting another state sets it afterwards.
        std::int32_t layer = lx.AddLayerGroup();
        lx.SetLayerParent(layer, parent);
        lx.SetLayerRenderMode(layer, layrix::LX_BLEND_FILL);
        lx.SetLayerEffectColor(layer, color);
        lx.SetLayerSize(layer, w, h);
        lx.MoveLayer(layer, x, y);
        lx.SetLayerVisibility(layer, LX_VIS_SHOW);
        return layer;
    }

    // Renders a fresh w x h frame with rows packed at w * 3 bytes. RenderTo writes a colour's high
    // byte first, so packing first byte high reads back the colour a layer was given: 0x000002
    // reads as 2.
    std::uint32_t pixelAt(std::int32_t x, std::int32_t y, std::int32_t w = 10, std::int32_t h = 10) {
        std::vector<std::uint8_t> buffer(std::size_t(w) * std::size_t(h) * 3);
        EXPECT_TRUE(lx.RenderTo(buffer, w, h, w * 3, 24));
        const std::uint8_t* p = &buffer[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
};

} // namespace

// The cases show the rules. LX_VIS_SHOW draws even under a hidden parent, and LX_VIS_INHERIT takes
// the parent's effective state. LX_VIS_HIDEALL hides the whole subtree, shown layers included, and
// an unknown value such as 7 acts as hidden.
TEST_F(RenderFixture, VisibilityIsInheritedUnlessHiddenAll) {
    struct Case {
        const char* name;
        std::int32_t parent, child, grandchild;
        bool childDrawn, grandchildDrawn;
    };
    const Case cases[] = {
        {"shown child under hidden parent", LX_VIS_HIDE, LX_VIS_SHOW, LX_VIS_INHERIT, true, true},
        {"inheriting child under hidden parent", LX_VIS_HIDE, LX_VIS_INHERIT, LX_VIS_SHOW, false, true},
        {"hide all hides the subtree", LX_VIS_HIDEALL, LX_VIS_SHOW, LX_VIS_SHOW, false, false},
        {"other values act as hidden", 7, LX_VIS_INHERIT, LX_VIS_INHERIT, false, false},
        {"inheriting from a shown parent", LX_VIS_SHOW, LX_VIS_INHERIT, LX_VIS_INHERIT, true, true},
    };
    for (const Case& c : cases) {
        lx.ClearLayers();
        std::int32_t parent = solid(0, 0, 10, 10, 0x000001);
        std::int32_t child = solid(0, 0, 5, 5, 0x000002, parent);
        // Placed relative to the child at (0, 0), so it covers (5, 5) to (9, 9), outside the
        // child's square.
        std::int32_t grandchild = solid(5, 5, 5, 5, 0x000003, child);
        lx.SetLayerVisibility(parent, c.parent);
        lx.SetLayerVisibility(child, c.child);
        lx.SetLayerVisibility(grandchild, c.grandchild);
        EXPECT_EQ(pixelAt(1, 1) == 2, c.childDrawn) << c.name;
        EXPECT_EQ(pixelAt(6, 6) == 3, c.grandchildDrawn) << c.name;
    }
}

// The clipper lies wholly left of the frame, while its child lands at (2, 2) to (4, 4). Unclipped,
// the child draws where it lands; clipped, it is cut to an area with no pixel in the frame.
TEST_F(RenderFixture, ClippingLayerOffTargetHidesItsChildren) {
    std::int32_t clipper = solid(-100, 0, 10, 10, 0x000001);
    std::int32_t child = solid(102, 2, 3, 3, 0x000009, clipper);
    EXPECT_EQ(pixelAt(3, 3), 9u); // not clipping: the child shows
    lx.SetLayerClipping(clipper, true);
    EXPECT_EQ(pixelAt(3, 3), 0u);
    (void)child;
}

// The child covers the frame from (0, 0), so clipping leaves colour 5 exactly on (2, 2) to (5, 5).
TEST_F(RenderFixture, ClippingCutsChildrenToTheLayer) {
    std::int32_t frame = solid(2, 2, 4, 4, 0x000001);
    lx.SetLayerClipping(frame, true);
    solid(-2, -2, 20, 20, 0x000005, frame);
    EXPECT_EQ(pixelAt(1, 1), 0u);
    EXPECT_EQ(pixelAt(2, 2), 5u);
    EXPECT_EQ(pixelAt(5, 5), 5u);
    EXPECT_EQ(pixelAt(6, 5), 0u);
}

// The origin is subtracted from positions: x 100 to 102 becomes 1 to 3 at origin 99.
TEST_F(RenderFixture, ViewportOriginScrollsTheScene) {
    solid(100, 0, 3, 3, 0x000007);
    EXPECT_EQ(pixelAt(0, 0), 0u);
    lx.SetViewportOrigin(99, 0);
    EXPECT_EQ(pixelAt(0, 0), 0u);
    EXPECT_EQ(pixelAt(1, 0), 7u);
    EXPECT_EQ(pixelAt(3, 0), 7u);
    EXPECT_EQ(pixelAt(4, 0), 0u);
}

// Children draw into the group's own picture and alpha, which the group then blends onto the
// frame.
TEST_F(RenderFixture, OffscreenGroupComposesItsChildrenThroughItsAlpha) {
    std::int32_t picture = lx.CreateBitmap(1, 1);
    std::int32_t alpha = lx.CreateBitmap(1, 1);
    std::int32_t group = lx.AddLayerBitmapAndAlpha(picture, alpha);
    lx.SetLayerRenderMode(group, layrix::LX_RENDER_OFFSCREEN_GROUP | layrix::LX_BLEND_COPY);
    lx.SetLayerSize(group, 6, 6);
    lx.MoveLayer(group, 2, 2);
    lx.SetLayerVisibility(group, LX_VIS_HIDE); // reaches only inheriting children
    std::int32_t inside = solid(1, 1, 2, 2, 0x0000C8, group);
    std::int32_t hidden = solid(4, 4, 1, 1, 0x0000C8, group);
    lx.SetLayerVisibility(hidden, LX_VIS_INHERIT);
    solid(0, 0, 10, 10, 0x000064); // background drawn first? no: later children draw over
    // Moves the group after the background among the root's children, so it draws over the 100
    // background.
    lx.SetLayerPriorityWithinParent(group, 1);

    // Child pixel: alpha 255 from mode 5 -> (255 * 200 + 1 * 100) / 256 = 199.
    EXPECT_EQ(pixelAt(3, 3), 199u);
    // Group pixel without a child: alpha 0 keeps the background.
    EXPECT_EQ(pixelAt(2, 2), 100u);
    // Where the hidden inheriting child lies: it leaves alpha 0.
    EXPECT_EQ(pixelAt(6, 6), 100u);
    EXPECT_EQ(lx.GetBitmapWidth(picture), 6); // the group's pictures take its size
    (void)inside;
}

// Per the expected values, the child's 0xFF pixel becomes 255 * 21845 >> 16 = 84 in colour and
// alpha, and over black gives 84 * 84 >> 8 = 27 at (4, 4), (5, 4) and (4, 5), while (3, 4) stays
// black.
TEST_F(RenderFixture, GroupEffectBlursWhatItsChildrenDrew) {
    std::int32_t picture = lx.CreateBitmap(1, 1);
    std::int32_t alpha = lx.CreateBitmap(1, 1);
    std::int32_t group = lx.AddLayerBitmapAndAlpha(picture, alpha);
    lx.SetLayerRenderMode(group, layrix::LX_RENDER_OFFSCREEN_GROUP);
    lx.SetLayerSize(group, 10, 10);
    std::int32_t blur = lx.CreateBitmapEffect(1);
    lx.SetBitmapEffectParameter(blur, 1, 1);
    lx.SetLayerBitmapEffect(group, blur);
    solid(4, 4, 1, 1, 0x0000FF, group);
    std::uint32_t third = (255u * (65536 / 3)) >> 16; // 84
    std::uint32_t expected = (third * third + (256 - third) * 0) >> 8; // through the blurred alpha
    EXPECT_EQ(pixelAt(4, 4), expected);
    EXPECT_EQ(pixelAt(5, 4), expected);
    EXPECT_EQ(pixelAt(4, 5), expected);
    EXPECT_EQ(pixelAt(3, 4), 0u);
}

// The second pixel sits at bytes 2 and 3, low byte first. The colour's low byte fills the top five
// bits, its middle byte the middle six and its high byte the low five. Stride 8 leaves bytes 4 to
// 7 untouched.
TEST_F(RenderFixture, RenderToWritesSixteenBitPixels) {
    struct Case {
        std::uint32_t color;
        std::uint16_t expected;
    };
    for (Case c : {Case{0xFFFFFF, 0xFFFF}, Case{0x0000FF, 0xF800}, Case{0x00FF00, 0x07E0}, Case{0xFF0000, 0x001F}}) {
        lx.ClearLayers();
        solid(0, 0, 2, 1, c.color);
        std::vector<std::uint8_t> buffer(2 * 4, 0xEE);
        ASSERT_TRUE(lx.RenderTo(buffer, 2, 1, 8, 16));
        EXPECT_EQ(buffer[2] | buffer[3] << 8, c.expected);
        EXPECT_EQ(buffer[4], 0xEE); // beyond the row's pixels
    }
}

// 47 bytes is one short of four 12-byte rows. A negative stride, and 8-byte 32-bit rows in a
// 6-byte stride, are refused as well, with nothing written. Three rows need 36 bytes.
TEST_F(RenderFixture, RenderToRefusesBuffersTooSmallForItsRows) {
    solid(0, 0, 4, 4, 0x010203);
    std::vector<std::uint8_t> buffer(4 * 12 - 1, 0xEE);
    EXPECT_FALSE(lx.RenderTo(buffer, 4, 4, 12, 24));
    EXPECT_FALSE(lx.RenderTo(buffer, 4, 4, -12, 24));
    EXPECT_FALSE(lx.RenderTo(buffer, 2, 2, 6, 32));
    for (std::uint8_t b : buffer) ASSERT_EQ(b, 0xEE);
    EXPECT_TRUE(lx.RenderTo(buffer, 4, 3, 12, 24));
    EXPECT_EQ(buffer[0], 0x01); // blue first
}

// Bands of 500 rows at this width, the last holding the 200 left over.
TEST_F(RenderFixture, PrintingRendersInBands) {
    solid(0, 0, 2000, 1200, 0x808080);
    RecordingDevice device;
    lx.RenderToHDC(device, 2000, 1200, false);
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(device.draws[0].y, 0);
    EXPECT_EQ(device.draws[0].height, 500);
    EXPECT_EQ(device.draws[1].y, 500);
    EXPECT_EQ(device.draws[2].y, 1000);
    EXPECT_EQ(device.draws[2].height, 200);
}

// Zero or negative widths draw nothing. A huge width still advances, one row per band.
TEST_F(RenderFixture, PrintingEdgeWidthsEnd) {
    RecordingDevice device;
    lx.RenderToHDC(device, 0, 100, false);
    lx.RenderToHDC(device, -5, 100, false);
    EXPECT_TRUE(device.draws.empty());
    lx.RenderToHDC(device, 2'000'000, 2, false); // one row per band
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].y, 1);
}

// Grey turns the fill into 0x55 per channel. Render mode 1 suppresses RenderToHDC and Paint.
// Paint's arguments act as left, top, right, bottom: (1, 1, 3, 4) draws 2 x 3 at x 1.
TEST_F(RenderFixture, GreyPrintingAndRenderMode) {
    solid(0, 0, 4, 4, 0x0000FF);
    RecordingDevice device;
    lx.RenderToHDC(device, 4, 4, true);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].pixel(1, 1), 0x555555u);

    lx.SetRenderMode(1);
    lx.RenderToHDC(device, 4, 4, false);
    lx.Paint(device, 0, 0, 4, 4);
    EXPECT_EQ(device.draws.size(), 1u);
    lx.SetRenderMode(0);
    lx.Paint(device, 1, 1, 3, 4);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].x, 1);
    EXPECT_EQ(device.draws[1].width, 2);
    EXPECT_EQ(device.draws[1].height, 3);
    EXPECT_EQ(device.draws[1].pixel(0, 0), 0x0000FFu);
}

// Root plus three layers are processed. Only the first is drawn: one lies outside the frame and
// one is hidden.
TEST_F(RenderFixture, StatisticsCountProcessedAndDrawnLayers) {
    solid(0, 0, 4, 4, 1);
    std::int32_t off = solid(50, 0, 4, 4, 1);
    lx.SetLayerVisibility(solid(1, 1, 1, 1, 1), LX_VIS_HIDE);
    pixelAt(0, 0);
    EXPECT_EQ(lx.StatisticsGetLayersProcessed(), 4); // the root too
    EXPECT_EQ(lx.StatisticsGetLayersDrawn(), 1);
    lx.StatisticsResetLayersProcessed();
    EXPECT_EQ(lx.StatisticsGetLayersProcessed(), 0);
    (void)off;
}

namespace {

std::vector<std::uint8_t> frameOf(Compositor& lx) {
    std::vector<std::uint8_t> pixels(10 * 10 * 3);
    EXPECT_TRUE(lx.RenderTo(pixels, 10, 10, 30, 24));
    return pixels;
}

// A 10 x 10 picture of distinct pixels, or of the given size.
std::int32_t picture(Compositor& lx, std::int32_t w = 10, std::int32_t h = 10) {
    // Each byte holds 1 + x + 10 * y, so (3, 2) gives 0x181818. Pixels are distinct only while w
    // is at most 10.
    std::int32_t bitmap = lx.CreateBitmap(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            lx.SetPixelBitmap(bitmap, x, y, std::uint32_t(0x010101 * (1 + x + 10 * y)));
    return bitmap;
}

std::int32_t shownLayer(Compositor& lx, std::int32_t bitmap) {
    std::int32_t layer = lx.AddLayer(bitmap);
    lx.SetLayerVisibility(layer, LX_VIS_SHOW);
    return layer;
}

} // namespace

// A frame after another frame shows exactly what a fresh compositor shows for
// the same scene: whether the back buffer is cleared first or left to a layer
// that covers it, nothing of the earlier frame may remain.
TEST(RendererFrames, NothingOfTheLastFrameShowsThroughWhatSeemsToCoverIt) {
    struct Case {
        const char* name;
        std::function<void(Compositor&)> build;
        // Made after the earlier frame, if anything.
        std::function<void(Compositor&)> change = [](Compositor&) {};
    };
    const std::vector<Case> cases = {
        {"picture covering the frame", [](Compositor& lx) { shownLayer(lx, picture(lx)); }},
        {"picture a column short", [](Compositor& lx) { lx.MoveLayer(shownLayer(lx, picture(lx)), 1, 0); }},
        {"picture a row short", [](Compositor& lx) { lx.MoveLayer(shownLayer(lx, picture(lx)), 0, -1); }},
        {"small picture tiled", [](Compositor& lx) { lx.SetLayerSize(shownLayer(lx, picture(lx, 3, 4)), 10, 10); }},
        {"small picture untiled",
         [](Compositor& lx) {
             std::int32_t layer = shownLayer(lx, picture(lx, 8, 10));
             lx.SetLayerSize(layer, 10, 10);
             lx.SetLayerTiling(layer, false, false, false, false);
         }},
        {"picture offset, untiled",
         [](Compositor& lx) {
             std::int32_t layer = shownLayer(lx, picture(lx, 12, 12));
             lx.SetLayerSize(layer, 10, 10);
             lx.SetLayerTiling(layer, false, false, false, false);
             lx.SetLayerBitmapOffset(layer, 0, 3);
         }},
        {"picture with an opacity picture",
         [](Compositor& lx) { lx.SetLayerBitmapAlpha(shownLayer(lx, picture(lx)), picture(lx)); }},
        {"picture as a stencil",
         [](Compositor& lx) { lx.SetLayerRenderMode(shownLayer(lx, picture(lx)), layrix::LX_BLEND_STENCIL); }},
        {"picture hidden", [](Compositor& lx) { lx.SetLayerVisibility(shownLayer(lx, picture(lx)), LX_VIS_HIDE); }},
        {"colour fill",
         [](Compositor& lx) {
             std::int32_t layer = lx.AddLayerGroup();
             lx.SetLayerRenderMode(layer, layrix::LX_BLEND_FILL);
             lx.SetLayerEffectColor(layer, 0x203040);
             lx.SetLayerSize(layer, 12, 12);
             lx.MoveLayer(layer, -1, -2);
             lx.SetLayerVisibility(layer, LX_VIS_SHOW);
         }},
        {"colour fill untiled, without a picture",
         [](Compositor& lx) {
             std::int32_t layer = lx.AddLayerGroup();
             lx.SetLayerRenderMode(layer, layrix::LX_BLEND_FILL);
             lx.SetLayerSize(layer, 10, 10);
             lx.SetLayerTiling(layer, false, false, false, false);
             lx.SetLayerVisibility(layer, LX_VIS_SHOW);
         }},
        {"root cutting its children",
         [](Compositor& lx) {
             // The change turns clipping on after the first frame, so the marker outside this 6 x
             // 6 must be cleared.
             lx.SetLayerSize(0, 6, 6);
             shownLayer(lx, picture(lx));
         },
         [](Compositor& lx) { lx.SetLayerClipping(0, true); }},
        {"scrolled scene",
         [](Compositor& lx) {
             lx.SetViewportOrigin(3, 2);
             lx.MoveLayer(shownLayer(lx, picture(lx, 20, 20)), 0, 0);
         }},
    };
    // The reused compositor first renders a 0xA5A5A5 marker over the whole frame, hides it,
    // applies the change and renders again. Any byte not redrawn keeps the marker and differs from
    // the fresh frame.
    for (const Case& c : cases) {
        Compositor fresh;
        c.build(fresh);
        c.change(fresh);
        Compositor reused;
        c.build(reused);
        std::int32_t marker = reused.AddLayerGroup();
        reused.SetLayerRenderMode(marker, layrix::LX_BLEND_FILL);
        reused.SetLayerEffectColor(marker, 0xA5A5A5);
        reused.SetLayerSize(marker, 10, 10);
        // A negative root position, as the scrolled case's origin (3, 2) gives, is offset so the
        // marker still covers the frame.
        reused.MoveLayer(marker, reused.GetLayerXpos(0) < 0 ? 3 : 0, reused.GetLayerYpos(0) < 0 ? 2 : 0);
        reused.SetLayerVisibility(marker, LX_VIS_SHOW);
        frameOf(reused);
        reused.SetLayerVisibility(marker, LX_VIS_HIDE);
        c.change(reused);
        EXPECT_EQ(frameOf(reused), frameOf(fresh)) << c.name;
    }
}

namespace {

// Runs work on a thread of its own with a stack of the given size, as a
// worker thread or a host with a small stack would.
void runOnStackOf(std::size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    // A captureless lambda converts to the function pointer pthread_create takes and calls the
    // std::function passed as its argument.
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    // Joining at once keeps work alive for the thread's whole run.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

} // namespace

// A chain of layers each inside the one before, as deep as a caller may
// build it: drawing it, clearing it and destroying a compositor that still
// holds it must not run out of stack, even a stack of a megabyte.
TEST(DeepLayerTree, FiftyThousandNestedLayersAreDrawnClearedAndDestroyed) {
    platform::RecordingMessageService messages;
    constexpr std::int32_t kDepth = 50'000;
    // Each layer is parented to the one before. The first layer has ID 1, so MoveLayer(1, 2, 1)
    // shifts the whole chain and lands the innermost white pixel at (2, 1).
    auto buildChain = [](Compositor& lx) {
        std::int32_t parent = 0;
        for (std::int32_t i = 0; i < kDepth; ++i) {
            const std::int32_t layer = lx.AddLayerGroup();
            lx.SetLayerParent(layer, parent);
            parent = layer;
        }
        // The innermost layer paints one pixel; the ones around it offset it.
        lx.SetLayerRenderMode(parent, layrix::LX_BLEND_FILL);
        lx.SetLayerEffectColor(parent, 0xFFFFFF);
        lx.SetLayerSize(parent, 1, 1);
        lx.SetLayerVisibility(parent, LX_VIS_SHOW);
        lx.MoveLayer(1, 2, 1);
    };
    runOnStackOf(1 << 20, [&] {
        Compositor lx;
        buildChain(lx);
        std::vector<std::uint8_t> pixels(4 * 4 * 3);
        ASSERT_TRUE(lx.RenderTo(pixels, 4, 4, 12, 24));
        // Pixel (2, 1) starts at byte (1 * 4 + 2) * 3 = 18; its three bytes are the only 0xFF
        // bytes.
        EXPECT_EQ(pixels[(1 * 4 + 2) * 3], 0xFF);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF), 3);
        EXPECT_EQ(lx.StatisticsGetLayersProcessed(), kDepth + 1);
        lx.ClearLayers();
        EXPECT_EQ(lx.StatisticsGetLayerCount(), 1);
        buildChain(lx); // and left for the destructor
    });
    // No box was raised while building, drawing, clearing or destroying.
    EXPECT_TRUE(messages.boxes().empty());
}
