/*
 * Converts page units to pixels and rounds whole numbers, each through the platform's checked
 * 32-bit conversions.
 */
#include "velmora/engraving/PixelMath.h"

#include "platform/lang/Numeric.h"

namespace vl {

int32_t pixelOf(double units, float zoom) { return platform::intToLong(scaled(units, zoom)); }

int32_t PixelSpan::length() const { return platform::subChecked(end, first); }

PixelSpan pixelSpan(double units, double extentUnits, float zoom) {
    // The end floors the sum of the start and the extent, each scaled separately. For example, at
    // zoom 2, units 3.25 and extent 1 give first 6, end floor(6.5+2)=8 and length 2.
    return {pixelOf(units, zoom), platform::intToLong(scaled(units, zoom) + scaled(extentUnits, zoom))};
}

int32_t roundedLong(double value) { return platform::toLong(value); }
int32_t flooredLong(double value) { return platform::intToLong(value); }
int32_t truncatedLong(double value) { return platform::fixToLong(value); }

} // namespace vl
