/*
 * Turns the text typed into the view and score commands' input boxes into checked values, and maps
 * Zoom menu entries to factors and page inches to page units. Every numeric answer goes through
 * ReadNumber. Whole-number answers are rounded half to even by roundedWithin and held to the
 * DocumentLimits bounds before any int32_t conversion. The readers treat bad text differently:
 * tempo refuses it, bar and staff counts ignore it, and a zoom choice gives nothing.
 */
#include "velmora/editor/CommandAnswers.h"

#include "platform/lang/NumberText.h"
#include "platform/lang/Numeric.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <array>
#include <cmath>
#include <string>

namespace vl::answers {

namespace {

// 8152 page units to 8.5 inches is about 959.06 a inch, so 11 inches gives 10549.6, which rounds
// to 10550.
constexpr double kPageUnitsPerInch = 8152 / 8.5;

// Rounded half to even, or nothing when the number lies outside min..max
// once rounded (so that no conversion can overflow).
std::optional<int32_t> roundedWithin(double value, int32_t min, int32_t max) {
    const double rounded = platform::roundHalfEven(value);
    // The test is negated so that a NaN, which fails both comparisons, is refused as well.
    if (!(rounded >= min && rounded <= max)) return std::nullopt;
    return int32_t(rounded);
}

} // namespace

std::optional<double> ReadNumber(std::string_view text) {
    double value = 0;
    if (platform::parseNumberText(text, value) != platform::NumberTextStatus::Number) return std::nullopt;
    return value;
}

WholeNumberAnswer ReadTempo(std::string_view text) {
    // Only an empty answer is ignored; text that does not read as a number falls through to
    // Refused.
    if (text.empty()) return {};
    const std::optional<double> number = ReadNumber(text);
    const std::optional<int32_t> tempo =
        number ? roundedWithin(*number, doclimits::kMinTempo, doclimits::kMaxTempo) : std::nullopt;
    if (!tempo) return {AnswerStatus::Refused, 0};
    return {AnswerStatus::Accepted, *tempo};
}

std::optional<float> ReadZoomChoice(std::string_view text) {
    std::string pointed(text);
    for (char& c : pointed)
        if (c == ',') c = '.';
    const std::optional<double> number = ReadNumber(pointed);
    // !(*number > 0) also rejects NaN along with zero and negatives.
    if (!number || !(*number > 0) || *number > kMaxZoomChoice) return std::nullopt;
    const float factor = float(*number);
    if (factor < clsLYXNoot::kMinZoom) return std::nullopt; // too small to draw at
    return factor;
}

std::optional<float> ZoomMenuFactor(int32_t index) {
    static constexpr std::array<float, 6> kFactors = {0.05f, 0.1f, 0.25f, 0.33f, 0.5f, 1.0f};
    if (index < 1 || index > int32_t(kFactors.size())) return std::nullopt;
    // Entries count from 1: entry 3 gives kFactors[2], which is 0.25.
    return kFactors[size_t(index - 1)];
}

int32_t ZoomMenuIndexOf(float factor) {
    // The factor is compared exactly as a float, so only one equal to a table entry finds it; 0.75
    // gives kZoomChoiceEntry, 7.
    for (int32_t index = 1; index < kZoomChoiceEntry; ++index)
        if (ZoomMenuFactor(index) == factor) return index;
    return kZoomChoiceEntry;
}

WholeNumberAnswer ReadBarCount(std::string_view text) {
    const std::optional<double> number = ReadNumber(text);
    if (!number) return {};
    // Any rounded value below kMinBars, negative ones included, is raised to kMinBars rather than
    // refused; only a count above kMaxBars is refused.
    if (platform::roundHalfEven(*number) < doclimits::kMinBars) return {AnswerStatus::Accepted, doclimits::kMinBars};
    const std::optional<int32_t> bars = roundedWithin(*number, doclimits::kMinBars, doclimits::kMaxBars);
    if (!bars) return {AnswerStatus::Refused, 0};
    return {AnswerStatus::Accepted, *bars};
}

WholeNumberAnswer ReadStaffCount(std::string_view text) {
    const std::optional<double> number = ReadNumber(text);
    if (!number) return {};
    const std::optional<int32_t> staves = roundedWithin(*number, doclimits::kMinStaves, doclimits::kMaxStaves);
    if (!staves) return {AnswerStatus::Refused, 0};
    return {AnswerStatus::Accepted, *staves};
}

bool IsMidiChannel(int32_t channel) {
    return channel >= doclimits::kMinMidiChannel && channel <= doclimits::kMaxMidiChannel;
}

PageSize PageSizeFromInches(double widthInches, double heightInches, bool isPortrait) {
    const auto units = [](double inches) {
        const double value = platform::roundHalfEven(inches * kPageUnitsPerInch);
        // A product outside 0 to kMaxPageSize becomes 0 instead of overflowing the int32_t
        // conversion, and IsDocumentPageSize then judges it.
        return value >= 0 && value <= doclimits::kMaxPageSize ? int32_t(value) : 0;
    };
    PageSize page{units(widthInches), units(heightInches)};
    // The inputs are portrait values, so landscape swaps them: 8.5 by 11 inches becomes width
    // 10550, height 8152.
    if (!isPortrait) std::swap(page.width, page.height);
    return page;
}

bool IsDocumentPageSize(const PageSize& page) {
    const auto within = [](int32_t v) { return v >= doclimits::kMinPageSize && v <= doclimits::kMaxPageSize; };
    return within(page.width) && within(page.height);
}

} // namespace vl::answers
