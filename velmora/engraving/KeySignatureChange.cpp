/*
 * Draws a change of key signature from the macro that KeySigMacros returns. The text is split at
 * commas and each token is trimmed. A token's first letter picks a sharp, flat or natural, and the
 * number after it is the G-clef staff position, shifted by the clef offset. The signs go into a
 * new layer group under the given parent, 80 units apart. The width is 80 units for every token,
 * whatever its letter.
 */
#include "velmora/engraving/KeySignatureChange.h"

#include "velmora/engraving/KeySigMacros.h"
#include "velmora/engraving/KeySignature.h"
#include "velmora/engraving/SplitText.h"

#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"

#include <charconv>

namespace vl {

namespace {

// Only spaces are trimmed, and an all-blank text gives the empty string.
std::string withoutBlanksAround(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The staff position after a token's letter: a whole number between
// blanks, else type mismatch.
int32_t positionOf(const std::string& token) {
    // Example: "c 3" gives " 3", which is trimmed to "3" and read as 3. A token of one letter, or
    // an empty token, leaves no number and raises type mismatch.
    const std::string number = withoutBlanksAround(token.size() > 1 ? token.substr(1) : std::string());
    const char* begin = number.data();
    const char* end = begin + number.size();
    // from_chars does not accept a leading '+', so it is skipped here. A '-' is read as part of
    // the number.
    if (begin != end && *begin == '+') ++begin;
    int32_t position = 0;
    const auto [stop, error] = std::from_chars(begin, end, position);
    // A number followed by other text, such as "3x", also raises, because the parse must reach the
    // end.
    if (begin == end || error != std::errc() || stop != end) platform::raiseError(platform::ErrTypeMismatch);
    return position;
}

} // namespace

std::vector<std::string> keySigMacroTokens(const std::string& macro) { return splitText(macro, ','); }

void KeySignatureChange::DrawKeySignature2(int32_t groupLID, int32_t FromSignatureNr, int32_t ToSignatureNr,
                                           int32_t ClefType, double Xunits, double Yunits, int32_t color) {
    const int32_t group = canvas_.AddLayerGroup();
    canvas_.SetLayerParent(group, groupLID);
    const int32_t offset = KeySignature::clefOffset(ClefType);
    // x starts at the rounded Xunits, so each sign sits on a whole unit, while Yunits is passed on
    // unchanged.
    int32_t x = roundedLong(Xunits);
    for (const std::string& raw : keySigMacroTokens(macros_.GetKeySigMacro(FromSignatureNr, ToSignatureNr))) {
        const std::string token = withoutBlanksAround(raw);
        // The position is read before the letter is checked, so even a token whose letter matches
        // no sign must still carry a valid number.
        const double position = positionOf(token) + offset;
        const char letter = token.empty() ? '\0' : token[0];
        if (letter == 'c')
            accidentals_.DrawCross(group, x, Yunits, position, color);
        else if (letter == 'm')
            accidentals_.DrawMole(group, x, Yunits, position, color);
        else if (letter == 'h')
            accidentals_.DrawHerstel(group, x, Yunits, position, color);
        // x advances for every token, including one with an unknown letter, so the drawn width
        // matches GetKeySignature2Width.
        x = platform::addChecked(x, KeySignature::kAdvanceUnits);
    }
}

int32_t KeySignatureChange::GetKeySignature2Width(KeySigMacros& macros, int32_t FromSignatureNr,
                                                  int32_t ToSignatureNr) {
    // The macro is asked for again here. An empty macro gives no tokens and a width of 0.
    const auto tokens = keySigMacroTokens(macros.GetKeySigMacro(FromSignatureNr, ToSignatureNr));
    return KeySignature::kAdvanceUnits * int32_t(tokens.size());
}

} // namespace vl
