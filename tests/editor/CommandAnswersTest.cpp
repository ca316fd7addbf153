/*
 * Tests the readers that turn typed answers into values. Each whole-number reader returns Accepted
 * with a value, Ignored or Refused; the zoom reader returns an optional factor, and the page-size
 * reader returns units that a separate check accepts or rejects. The tables show the range and
 * rounding each reader keeps.
 */
#include "velmora/editor/CommandAnswers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vl::answers {
namespace {

struct WholeCase {
    const char* text;
    AnswerStatus status;
    int32_t value;
};

// The value is compared only when a case expects Accepted; the label and the text go with each
// failure.
void expectWhole(const std::vector<WholeCase>& cases, WholeNumberAnswer (*read)(std::string_view), const char* what) {
    for (const WholeCase& c : cases) {
        const WholeNumberAnswer answer = read(c.text);
        EXPECT_EQ(answer.status, c.status) << what << " '" << c.text << "'";
        if (c.status == AnswerStatus::Accepted) {
            EXPECT_EQ(answer.value, c.value) << what << " '" << c.text << "'";
        }
    }
}

constexpr auto Ignored = AnswerStatus::Ignored;
constexpr auto Accepted = AnswerStatus::Accepted;
constexpr auto Refused = AnswerStatus::Refused;

TEST(CommandAnswers, TempoIsAWholeNumberFrom1To999) {
    // Halves round to the even neighbour, so 90.5 gives 90 and 91.5 gives 92. 0.4 rounds to 0 and
    // is refused; an empty text is Ignored, while any other non-number is Refused.
    expectWhole({{"90", Accepted, 90},
                 {" 120 ", Accepted, 120},
                 {"90.5", Accepted, 90},
                 {"91.5", Accepted, 92},
                 {"1", Accepted, 1},
                 {"999", Accepted, 999},
                 {"", Ignored, 0},
                 {"abc", Refused, 0},
                 {"0", Refused, 0},
                 {"0.4", Refused, 0},
                 {"-90", Refused, 0},
                 {"1000", Refused, 0},
                 {"1e30", Refused, 0},
                 {"90,5", Refused, 0}},
                ReadTempo, "tempo");
}

TEST(CommandAnswers, BarAndStaffCountsStayWithinWhatADocumentHolds) {
    // Unlike tempo, bar counts clamp low values up to 1, so 0, -5 and even -1e30 all give 1.
    // Anything above 9999 is refused, and a non-number is Ignored rather than Refused.
    expectWhole({{"12", Accepted, 12},
                 {"12.5", Accepted, 12},
                 {"0", Accepted, 1},
                 {"-5", Accepted, 1},
                 {"-1e30", Accepted, 1},
                 {"9999", Accepted, 9999},
                 {"10000", Refused, 0},
                 {"1e9", Refused, 0},
                 {"abc", Ignored, 0},
                 {"", Ignored, 0}},
                ReadBarCount, "bars");
    // Staff counts clamp nothing: only 1 to 100 is accepted, and 0 or 101 is refused.
    expectWhole({{"3", Accepted, 3},
                 {"1", Accepted, 1},
                 {"100", Accepted, 100},
                 {"0", Refused, 0},
                 {"-2", Refused, 0},
                 {"101", Refused, 0},
                 {"abc", Ignored, 0},
                 {"", Ignored, 0}},
                ReadStaffCount, "staves");
    for (int32_t channel : {1, 16}) EXPECT_TRUE(IsMidiChannel(channel));
    for (int32_t channel : {0, 17, -1}) EXPECT_FALSE(IsMidiChannel(channel));
}

// "." and "," are both the decimal mark, whatever the locale; what is no
// factor to draw at is ignored like a text that is no number.
TEST(CommandAnswers, ZoomChoiceReadsEitherDecimalMark) {
    struct Case {
        const char* text;
        std::optional<float> factor;
    };
    // The accepted range runs from 0.01 to 4: 4.01 and 0.001 fall outside, and a second decimal
    // mark makes the text no number.
    const std::vector<Case> cases = {
        {"0.75", 0.75f},
        {"0,75", 0.75f},
        {"1,5", 1.5f},
        {"4", 4.0f},
        {"0.01", 0.01f},
        {"abc", {}},
        {"", {}},
        {"0", {}},
        {"-0.5", {}},
        {"4.01", {}},
        {"0.001", {}},
        {"1e40", {}},
        {"0.5.1", std::nullopt},
        {"0,5,1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadZoomChoice(c.text), c.factor) << "'" << c.text << "'";

    // Menu indexes 0 and 7 carry no factor; indexes 1 to 6 map to fixed factors.
    const std::vector<std::optional<float>> menu = {std::nullopt, 0.05f, 0.1f, 0.25f, 0.33f, 0.5f, 1.0f, std::nullopt};
    for (int32_t index = 0; index <= 7; ++index) EXPECT_EQ(ZoomMenuFactor(index), menu[size_t(index)]) << index;
}

TEST(CommandAnswers, PageSizeInPageUnitsTurnsForLandscape) {
    struct Case {
        double width, height;
        bool portrait;
        int32_t units[2];
        bool fits;
    };
    // Landscape swaps the two unit values of the same size. A width of 200 or 0 inches yields a
    // width of 0 units, which IsDocumentPageSize rejects.
    const std::vector<Case> cases = {
        {8.5, 11, true, {8152, 10550}, true}, {8.5, 11, false, {10550, 8152}, true},
        {8.5, 14, true, {8152, 13427}, true}, {8.27, 11.69, false, {11211, 7931}, true},
        {200, 11, true, {0, 10550}, false},   {0, 11, true, {0, 10550}, false},
    };
    for (const Case& c : cases) {
        const PageSize page = PageSizeFromInches(c.width, c.height, c.portrait);
        EXPECT_EQ(page.width, c.units[0]) << c.width << " x " << c.height;
        EXPECT_EQ(page.height, c.units[1]) << c.width << " x " << c.height;
        EXPECT_EQ(IsDocumentPageSize(page), c.fits) << c.width << " x " << c.height;
    }
}

} // namespace
} // namespace vl::answers
