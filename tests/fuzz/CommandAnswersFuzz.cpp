// Answers typed into the editor's input boxes, and the MIDI output device as
// the settings hold it. The input is taken as one text.
//
// Properties: every answer a command takes lies within what a document and
// the view can hold; what it does not take is ignored or refused, never half
// taken; the output device is a whole number.
#include "FuzzInput.h"

#include "velmora/editor/CommandAnswers.h"
#include "velmora/editor/ScorePlayback.h"

#include <string>

namespace {

using namespace vl::answers;

void checkWithin(const WholeNumberAnswer& answer, int32_t min, int32_t max) {
    if (answer.status == AnswerStatus::Accepted) VELMORA_FUZZ_CHECK(answer.value >= min && answer.value <= max);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkWithin(ReadTempo(text), 1, 999);
    checkWithin(ReadBarCount(text), 1, 9999);
    checkWithin(ReadStaffCount(text), 1, 100);
    VELMORA_FUZZ_CHECK(ReadTempo(text).status != AnswerStatus::Ignored || text.empty());
    if (const std::optional<float> zoom = ReadZoomChoice(text))
        VELMORA_FUZZ_CHECK(*zoom > 0 && *zoom <= kMaxZoomChoice);
    const int32_t device = vl::OutSelectedFromSetting(text);
    if (device != 1) VELMORA_FUZZ_CHECK(!text.empty() && text.find_first_not_of("-0123456789") == std::string::npos);
    return 0;
}
