/*
 * Tests the disc blur and the BitmapEffect that wraps it. Direct discBlur calls on square bitmaps
 * filled by uniform check the blurred values at a single pixel, inside an area and at its borders.
 * Effect objects check how the radius is set through setParameter and how apply treats the picture
 * and its alpha. The last test goes through the Compositor, whose SetBitmapEffectParameter takes
 * script-style variants and must refuse anything that is not a whole number.
 */
#include "layrix/BitmapEffect.h"

#include "layrix/Bitmap24.h"
#include "layrix/Compositor.h"

#include "platform/com/Variant.h"
#include "platform/lang/MessageService.h"

#include <gtest/gtest.h>

using layrix::Bitmap24;
using layrix::BitmapEffect;

namespace {

// Only the width * 3 colour bytes of each row are filled, so any row padding keeps the value the
// constructor gave it.
Bitmap24 uniform(std::int32_t size, std::uint8_t value) {
    Bitmap24 bitmap(size, size);
    for (std::int32_t y = 0; y < size; ++y)
        for (std::int32_t x = 0; x < size * 3; ++x) bitmap.row(y)[x] = value;
    return bitmap;
}

} // namespace

TEST(DiscBlur, UniformAreasLoseOnlyTheTruncation) {
    struct Case {
        std::int32_t radius;
        std::uint8_t value, inside;
    };
    // Each case expects the inside of a flat area to come out one below its fill value. The first
    // pixel sits on a corner, where the test expects a darker value than inside.
    for (Case c : {Case{1, 90, 89}, Case{1, 255, 254}, Case{3, 100, 99}}) {
        Bitmap24 bitmap = uniform(12, c.value);
        layrix::discBlur(bitmap, c.radius);
        EXPECT_EQ(bitmap.row(6)[6 * 3 + 1], c.inside) << c.radius;
        EXPECT_LT(bitmap.row(0)[0], c.inside) << c.radius; // borders darken
    }
}

// Cells above and to the left of a pixel feed into it, so its brightness moves right and down,
// never up or left.
TEST(DiscBlur, RadiusOneUsesThreeCells) {
    // Offsets (-1, 0), (0, -1) and (0, 0): a single bright pixel spreads right and down.
    Bitmap24 bitmap(4, 4);
    bitmap.row(1)[1 * 3] = 255;
    layrix::discBlur(bitmap, 1);
    // 65536 / 3 = 21845 and 255 × 21845 = 5570475, which shifted right by 16 gives 84, so each of
    // the three reached pixels expects 84.
    const std::uint8_t third = std::uint8_t((255 * (65536 / 3)) >> 16);
    EXPECT_EQ(bitmap.row(1)[1 * 3], third);
    EXPECT_EQ(bitmap.row(1)[2 * 3], third);
    EXPECT_EQ(bitmap.row(2)[1 * 3], third);
    // The pixel above and the pixel to the left stay black, which shows the spread is one-sided.
    EXPECT_EQ(bitmap.row(0)[1 * 3], 0);
    EXPECT_EQ(bitmap.row(1)[0], 0);
}

// A radius of 0, set through parameter 1, turns every pixel of both the picture and its alpha to
// 0.
TEST(DiscBlur, NoRadiusBlackensBothPictures) {
    Bitmap24 bitmap = uniform(4, 200);
    Bitmap24 alpha = uniform(4, 100);
    BitmapEffect effect(0, BitmapEffect::kDiscBlur);
    ASSERT_TRUE(effect.setParameter(1, 0));
    effect.apply(&bitmap, &alpha);
    EXPECT_EQ(bitmap.getPixel(2, 2), 0u);
    EXPECT_EQ(alpha.getPixel(1, 1), 0u);
}

// A new blur starts at radius 3. Only parameter 1 changes it, and a refused parameter leaves the
// radius alone. A very large value is accepted and held at kMaxRadius.
TEST(BitmapEffect, ParametersOtherThanTheBlurRadiusAreRefused) {
    BitmapEffect blur(0, BitmapEffect::kDiscBlur);
    EXPECT_EQ(blur.radius(), 3);
    EXPECT_FALSE(blur.setParameter(2, 5));
    EXPECT_EQ(blur.radius(), 3);
    EXPECT_TRUE(blur.setParameter(1, 5));
    EXPECT_EQ(blur.radius(), 5);
    EXPECT_TRUE(blur.setParameter(1, 2'000'000'000)); // held to a workable radius
    EXPECT_EQ(blur.radius(), BitmapEffect::kMaxRadius);

    // An effect of kind 2 refuses parameter 1. Applying it with no alpha bitmap leaves the test
    // pixel at 77.
    BitmapEffect other(1, 2);
    EXPECT_FALSE(other.setParameter(1, 5));
    Bitmap24 bitmap = uniform(3, 77);
    other.apply(&bitmap, nullptr);
    EXPECT_EQ(bitmap.row(1)[3], 77);
}

// The accepted inputs are a parameter of 1 and a value that is a 4-, 2- or 1-byte integer, held
// directly or by reference. A double, a string, parameter 2 or a null reference pointer is
// refused.
TEST(BitmapEffect, VariantParametersMustBeWholeNumbers) {
    platform::RecordingMessageService messages;
    layrix::Compositor lx;
    std::int32_t blur = lx.CreateBitmapEffect(1);
    // Scripts pass their variables by reference.
    std::int16_t parameterVariable = 1;
    std::int32_t valueVariable = 8;
    com::Variant parameterByRef;
    parameterByRef.vt = com::VT_BYREF | com::VT_I2;
    parameterByRef.piVal = &parameterVariable;
    com::Variant valueByRef;
    valueByRef.vt = com::VT_BYREF | com::VT_I4;
    valueByRef.plVal = &valueVariable;
    com::Variant nullByRef;
    nullByRef.vt = com::VT_BYREF | com::VT_I4;
    // A by-reference integer with a null pointer has to be refused rather than read through.
    nullByRef.plVal = nullptr;
    struct Case {
        com::Variant parameter, value;
        bool accepted;
    };
    const Case cases[] = {
        {com::Variant(std::int32_t(1)), com::Variant(std::int32_t(4)), true},
        {com::Variant(std::int16_t(1)), com::Variant(std::uint8_t(5)), true},
        {com::Variant(std::uint8_t(1)), com::Variant(std::int16_t(6)), true},
        {com::Variant(std::int32_t(1)), com::Variant(2.0), false},
        {com::Variant(std::int32_t(1)), com::Variant("7"), false},
        {com::Variant(1.0), com::Variant(std::int32_t(7)), false},
        {com::Variant(std::int32_t(2)), com::Variant(std::int32_t(7)), false},
        {parameterByRef, valueByRef, true},
        {nullByRef, com::Variant(std::int32_t(3)), false},
        {com::Variant(std::int32_t(1)), nullByRef, false},
    };
    for (const Case& c : cases) EXPECT_EQ(lx.SetBitmapEffectParameter(blur, c.parameter, c.value), c.accepted);
    // Only accepted cases change the radius. The last accepted one is the by-reference value 8,
    // and the refused cases after it leave it unchanged.
    EXPECT_EQ(lx.resources().effect(blur)->radius(), 8);
    // Refusals show only in the return value; the recording service sees no messages.
    EXPECT_EQ(messages.count(), 0u);
}
