#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// What the view and score commands make of the answers typed into their
// input boxes: one place that reads each answer the same way whatever the
// user's locale and keeps it within what a document and the view can hold.
namespace vl::answers {

enum class AnswerStatus {
    Ignored, // Cancel, an empty answer, or an answer the command ignores
    Accepted,
    Refused, // the command says why
};

struct WholeNumberAnswer {
    AnswerStatus status = AnswerStatus::Ignored;
    int32_t value = 0;
};

// A number read with "." as the decimal mark, blanks around it allowed;
// nothing for any other text.
std::optional<double> ReadNumber(std::string_view text);

// Tempo in quarter notes a minute, rounded half to even: 1 to 999 is taken,
// an empty answer ignored, anything else refused.
WholeNumberAnswer ReadTempo(std::string_view text);

// "Zoom choice": "." or "," as the decimal mark; a factor above 0 and up to
// 4 (and not too small for the glyph set), else nothing: the command then
// changes nothing.
std::optional<float> ReadZoomChoice(std::string_view text);
// The factors of the Zoom menu's entries 1 to 6; nothing for any other.
std::optional<float> ZoomMenuFactor(int32_t index);
inline constexpr float kMaxZoomChoice = 4.0f;
// The Zoom menu's last entry, "Zoom choice", which asks for the factor.
inline constexpr int32_t kZoomChoiceEntry = 7;
// The Zoom menu's entry of a factor: 1 to 6, or "Zoom choice" for any
// other.
int32_t ZoomMenuIndexOf(float factor);

// "Number of Measures": rounded; below 1 gives 1; more than a document holds
// is refused; what reads as no number is ignored.
WholeNumberAnswer ReadBarCount(std::string_view text);
// "Aantal Instrumenten": rounded, 1 to the staves a document holds, else
// refused; what reads as no number is ignored.
WholeNumberAnswer ReadStaffCount(std::string_view text);

bool IsMidiChannel(int32_t channel);

// The page of the page-size dialog's answer, given in inches as portrait
// values: in page units (8152 to 8.5 inches), width and height swapped for
// landscape.
struct PageSize {
    int32_t width = 0;
    int32_t height = 0;
};
PageSize PageSizeFromInches(double widthInches, double heightInches, bool isPortrait);
// Whether a page of that size fits what a document holds.
bool IsDocumentPageSize(const PageSize& page);

} // namespace vl::answers
