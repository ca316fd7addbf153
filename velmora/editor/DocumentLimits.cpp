/*
 * Turns a failed document check into the invalid-file-format run-time error with a description for
 * the user: every check ends in refuse, and refuseOutOfRange words the failure from the value and
 * its bounds.
 */
#include "velmora/editor/DocumentLimits.h"

#include "platform/lang/RuntimeError.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/model/ScoreValues.h"

namespace vl::doclimits {

void refuse(const std::string& text) { platform::raiseError(kErrInvalidFileFormat, text); }

void refuseOutOfRange(const char* what, int32_t value, int32_t min, int32_t max) {
    // For example, refuseOutOfRange("Tempo", 1200, 1, 999) raises the error with "Tempo 1200 is
    // outside 1 to 999".
    refuse(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(min) + " to " +
           std::to_string(max));
}

void checkSignNr(int32_t signNr) {
    if (signNr != kSignNote && !sign::isSignNr(signNr))
        refuse("Sign number " + std::to_string(signNr) + " is neither -1 nor a sign from 0 to " +
               std::to_string(sign::kCount - 1));
}

} // namespace vl::doclimits
