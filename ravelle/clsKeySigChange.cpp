/*
 * Builds a 16 by 16 table of key-signature macros once, at construction, by parsing each constant
 * row of text, so that lookups only index it. The constructor hands every row to storeRow.
 * storeRow trims the row's blanks, splits it at the first comma, reads the two key numbers before
 * the comma and stores the rest through entry. Both storing and GetKeySigMacro go through entry,
 * so a bad key in a row and a bad key in a lookup raise the same error. Rows without a comma are
 * skipped, so their cells, and every cell with key 0, keep the empty string.
 */
#include "ravelle/clsKeySigChange.h"

#include "platform/lang/RuntimeError.h"

#include <array>
#include <charconv>
#include <string_view>

namespace ravelle {
namespace {

// One row per ordered pair of keys: " p q,macro". Rows for an unchanged key
// carry no comma and leave their entry empty. Sharps stand at 0 3 -1 2 5 1 4,
// flats at 4 1 5 2 6 3 7 (staff positions under a G clef).
constexpr std::array<std::string_view, 225> kMacroRows = {
    " 1 1",
    " 1 2,c 0",
    " 1 3,c 0,c 3",
    " 1 4,c 0,c 3,c -1",
    " 1 5,c 0,c 3,c -1,c 2",
    " 1 6,c 0,c 3,c -1,c 2,c 5",
    " 1 7,c 0,c 3,c -1,c 2,c 5,c 1",
    " 1 8,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 1 9,m 4",
    " 1 10,m 4,m 1",
    " 1 11,m 4,m 1,m 5",
    " 1 12,m 4,m 1,m 5,m 2",
    " 1 13,m 4,m 1,m 5,m 2,m 6",
    " 1 14,m 4,m 1,m 5,m 2,m 6,m 3",
    " 1 15,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 2 1,h 0",
    " 2 2",
    " 2 3,c 0,c 3",
    " 2 4,c 0,c 3,c -1",
    " 2 5,c 0,c 3,c -1,c 2",
    " 2 6,c 0,c 3,c -1,c 2,c 5",
    " 2 7,c 0,c 3,c -1,c 2,c 5,c 1",
    " 2 8,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 2 9,h 0,m 4",
    " 2 10,h 0,m 4,m 1",
    " 2 11,h 0,m 4,m 1,m 5",
    " 2 12,h 0,m 4,m 1,m 5,m 2",
    " 2 13,h 0,m 4,m 1,m 5,m 2,m 6",
    " 2 14,h 0,m 4,m 1,m 5,m 2,m 6,m 3",
    " 2 15,h 0,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 3 1,h 0,h 3",
    " 3 2,h 3,c 0",
    " 3 3",
    " 3 4,c 0,c 3,c -1",
    " 3 5,c 0,c 3,c -1,c 2",
    " 3 6,c 0,c 3,c -1,c 2,c 5",
    " 3 7,c 0,c 3,c -1,c 2,c 5,c 1",
    " 3 8,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 3 9,h 0,h 3,m 4",
    " 3 10,h 0,h 3,m 4,m 1",
    " 3 11,h 0,h 3,m 4,m 1,m 5",
    " 3 12,h 0,h 3,m 4,m 1,m 5,m 2",
    " 3 13,h 0,h 3,m 4,m 1,m 5,m 2,m 6",
    " 3 14,h 0,h 3,m 4,m 1,m 5,m 2,m 6,m 3",
    " 3 15,h 0,h 3,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 4 1,h 0,h 3,h -1",
    " 4 2,h 3,h -1,c 0",
    " 4 3,h -1,c 0,c 3",
    " 4 4",
    " 4 5,c 0,c 3,c -1,c 2",
    " 4 6,c 0,c 3,c -1,c 2,c 5",
    " 4 7,c 0,c 3,c -1,c 2,c 5,c 1",
    " 4 8,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 4 9,h 0,h 3,h -1,m 4",
    " 4 10,h 0,h 3,h -1,m 4,m 1",
    " 4 11,h 0,h 3,h -1,m 4,m 1,m 5",
    " 4 12,h 0,h 3,h -1,m 4,m 1,m 5,m 2",
    " 4 13,h 0,h 3,h -1,m 4,m 1,m 5,m 2,m 6",
    " 4 14,h 0,h 3,h -1,m 4,m 1,m 5,m 2,m 6,m 3",
    " 4 15,h 0,h 3,h -1,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 5 1,h 0,h 3,h -1,h 2",
    " 5 2,h 3,h -1,h 2,c 0",
    " 5 3,h -1,h 2,c 0,c 3",
    " 5 4,h 2,c 0,c 3,c -1",
    " 5 5",
    " 5 6,c 0,c 3,c -1,c 2,c 5",
    " 5 7,c 0,c 3,c -1,c 2,c 5,c 1",
    " 5 8,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 5 9,h 0,h 3,h -1,h 2,m 4",
    " 5 10,h 0,h 3,h -1,h 2,m 4,m 1",
    " 5 11,h 0,h 3,h -1,h 2,m 4,m 1,m 5",
    " 5 12,h 0,h 3,h -1,h 2,m 4,m 1,m 5,m 2",
    " 5 13,h 0,h 3,h -1,h 2,m 4,m 1,m 5,m 2,m 6",
    " 5 14,h 0,h 3,h -1,h 2,m 4,m 1,m 5,m 2,m 6,m 3",
    " 5 15,h 0,h 3,h -1,h 2,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 6 1,h 0,h 3,h -1,h 2,h 5",
    " 6 2,h 3,h -1,h 2,h 5,c 0",
    " 6 3,h -1,h 2,h 5,c 0,c 3",
    " 6 4,h 2,h 5,c 0,c 3,c -1",
    " 6 5,h 5,c 0,c 3,c -1,c 2",
    " 6 6",
    " 6 7,c 0,c 3,c -1,c 2,c 5,c 1",
    " 6 8,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 6 9,h 0,h 3,h -1,h 2,h 5,m 4",
    " 6 10,h 0,h 3,h -1,h 2,h 5,m 4,m 1",
    " 6 11,h 0,h 3,h -1,h 2,h 5,m 4,m 1,m 5",
    " 6 12,h 0,h 3,h -1,h 2,h 5,m 4,m 1,m 5,m 2",
    " 6 13,h 0,h 3,h -1,h 2,h 5,m 4,m 1,m 5,m 2,m 6",
    " 6 14,h 0,h 3,h -1,h 2,h 5,m 4,m 1,m 5,m 2,m 6,m 3",
    " 6 15,h 0,h 3,h -1,h 2,h 5,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 7 1,h 0,h 3,h -1,h 2,h 5,h 1",
    " 7 2,h 3,h -1,h 2,h 5,h 1,c 0",
    " 7 3,h -1,h 2,h 5,h 1,c 0,c 3",
    " 7 4,h 2,h 5,h 1,c 0,c 3,c -1",
    " 7 5,h 5,h 1,c 0,c 3,c -1,c 2",
    " 7 6,h 1,c 0,c 3,c -1,c 2,c 5",
    " 7 7",
    " 7 8,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 7 9,h 0,h 3,h -1,h 2,h 5,h 1,m 4",
    " 7 10,h 0,h 3,h -1,h 2,h 5,h 1,m 4,m 1",
    " 7 11,h 0,h 3,h -1,h 2,h 5,h 1,m 4,m 1,m 5",
    " 7 12,h 0,h 3,h -1,h 2,h 5,h 1,m 4,m 1,m 5,m 2",
    " 7 13,h 0,h 3,h -1,h 2,h 5,h 1,m 4,m 1,m 5,m 2,m 6",
    " 7 14,h 0,h 3,h -1,h 2,h 5,h 1,m 4,m 1,m 5,m 2,m 6,m 3",
    " 7 15,h 0,h 3,h -1,h 2,h 5,h 1,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 8 1,h 0,h 3,h -1,h 2,h 5,h 1,h 4",
    " 8 2,h 3,h -1,h 2,h 5,h 1,h 4,c 0",
    " 8 3,h -1,h 2,h 5,h 1,h 4,c 0,c 3",
    " 8 4,h 2,h 5,h 1,h 4,c 0,c 3,c -1",
    " 8 5,h 5,h 1,h 4,c 0,c 3,c -1,c 2",
    " 8 6,h 1,h 4,c 0,c 3,c -1,c 2,c 5",
    " 8 7,h 4,c 0,c 3,c -1,c 2,c 5,c 1",
    " 8 8",
    " 8 9,h 0,h 3,h -1,h 2,h 5,h 1,h 4,m 4",
    " 8 10,h 0,h 3,h -1,h 2,h 5,h 1,h 4,m 4,m 1",
    " 8 11,h 0,h 3,h -1,h 2,h 5,h 1,h 4,m 4,m 1,m 5",
    " 8 12,h 0,h 3,h -1,h 2,h 5,h 1,h 4,m 4,m 1,m 5,m 2",
    " 8 13,h 0,h 3,h -1,h 2,h 5,h 1,h 4,m 4,m 1,m 5,m 2,m 6",
    " 8 14,h 0,h 3,h -1,h 2,h 5,h 1,h 4,m 4,m 1,m 5,m 2,m 6,m 3",
    " 8 15,h 0,h 3,h -1,h 2,h 5,h 1,h 4,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 9 1,h 4",
    " 9 2,h 4,c 0",
    " 9 3,h 4,c 0,c 3",
    " 9 4,h 4,c 0,c 3,c -1",
    " 9 5,h 4,c 0,c 3,c -1,c 2",
    " 9 6,h 4,c 0,c 3,c -1,c 2,c 5",
    " 9 7,h 4,c 0,c 3,c -1,c 2,c 5,c 1",
    " 9 8,h 4,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 9 9",
    " 9 10,m 4,m 1",
    " 9 11,m 4,m 1,m 5",
    " 9 12,m 4,m 1,m 5,m 2",
    " 9 13,m 4,m 1,m 5,m 2,m 6",
    " 9 14,m 4,m 1,m 5,m 2,m 6,m 3",
    " 9 15,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 10 1,h 4,h 1",
    " 10 2,h 4,h 1,c 0",
    " 10 3,h 4,h 1,c 0,c 3",
    " 10 4,h 4,h 1,c 0,c 3,c -1",
    " 10 5,h 4,h 1,c 0,c 3,c -1,c 2",
    " 10 6,h 4,h 1,c 0,c 3,c -1,c 2,c 5",
    " 10 7,h 4,h 1,c 0,c 3,c -1,c 2,c 5,c 1",
    " 10 8,h 4,h 1,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 10 9,h 1,m 4",
    " 10 10",
    " 10 11,m 4,m 1,m 5",
    " 10 12,m 4,m 1,m 5,m 2",
    " 10 13,m 4,m 1,m 5,m 2,m 6",
    " 10 14,m 4,m 1,m 5,m 2,m 6,m 3",
    " 10 15,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 11 1,h 4,h 1,h 5",
    " 11 2,h 4,h 1,h 5,c 0",
    " 11 3,h 4,h 1,h 5,c 0,c 3",
    " 11 4,h 4,h 1,h 5,c 0,c 3,c -1",
    " 11 5,h 4,h 1,h 5,c 0,c 3,c -1,c 2",
    " 11 6,h 4,h 1,h 5,c 0,c 3,c -1,c 2,c 5",
    " 11 7,h 4,h 1,h 5,c 0,c 3,c -1,c 2,c 5,c 1",
    " 11 8,h 4,h 1,h 5,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 11 9,h 1,h 5,m 4",
    " 11 10,h 1,h 5,m 4,m 1",
    " 11 11",
    " 11 12,m 4,m 1,m 5,m 2",
    " 11 13,m 4,m 1,m 5,m 2,m 6",
    " 11 14,m 4,m 1,m 5,m 2,m 6,m 3",
    " 11 15,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 12 1,h 4,h 1,h 5,h 2",
    " 12 2,h 4,h 1,h 5,h 2,c 0",
    " 12 3,h 4,h 1,h 5,h 2,c 0,c 3",
    " 12 4,h 4,h 1,h 5,h 2,c 0,c 3,c -1",
    " 12 5,h 4,h 1,h 5,h 2,c 0,c 3,c -1,c 2",
    " 12 6,h 4,h 1,h 5,h 2,c 0,c 3,c -1,c 2,c 5",
    " 12 7,h 4,h 1,h 5,h 2,c 0,c 3,c -1,c 2,c 5,c 1",
    " 12 8,h 4,h 1,h 5,h 2,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 12 9,h 1,h 5,h 2,m 4",
    " 12 10,h 1,h 5,h 2,m 4,m 1",
    " 12 11,h 1,h 5,h 2,m 4,m 1,m 5",
    " 12 12",
    " 12 13,m 4,m 1,m 5,m 2,m 6",
    " 12 14,m 4,m 1,m 5,m 2,m 6,m 3",
    " 12 15,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 13 1,h 4,h 1,h 5,h 2,h 6",
    " 13 2,h 4,h 1,h 5,h 2,h 6,c 0",
    " 13 3,h 4,h 1,h 5,h 2,h 6,c 0,c 3",
    " 13 4,h 4,h 1,h 5,h 2,h 6,c 0,c 3,c -1",
    " 13 5,h 4,h 1,h 5,h 2,h 6,c 0,c 3,c -1,c 2",
    " 13 6,h 4,h 1,h 5,h 2,h 6,c 0,c 3,c -1,c 2,c 5",
    " 13 7,h 4,h 1,h 5,h 2,h 6,c 0,c 3,c -1,c 2,c 5,c 1",
    " 13 8,h 4,h 1,h 5,h 2,h 6,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 13 9,h 1,h 5,h 2,h 6,m 4",
    " 13 10,h 1,h 5,h 2,h 6,m 4,m 1",
    " 13 11,h 1,h 5,h 2,h 6,m 4,m 1,m 5",
    " 13 12,h 1,h 5,h 2,h 6,m 4,m 1,m 5,m 2",
    " 13 13",
    " 13 14,m 4,m 1,m 5,m 2,m 6,m 3",
    " 13 15,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 14 1,h 4,h 1,h 5,h 2,h 6,h 3",
    " 14 2,h 4,h 1,h 5,h 2,h 6,h 3,c 0",
    " 14 3,h 4,h 1,h 5,h 2,h 6,h 3,c 0,c 3",
    " 14 4,h 4,h 1,h 5,h 2,h 6,h 3,c 0,c 3,c -1",
    " 14 5,h 4,h 1,h 5,h 2,h 6,h 3,c 0,c 3,c -1,c 2",
    " 14 6,h 4,h 1,h 5,h 2,h 6,h 3,c 0,c 3,c -1,c 2,c 5",
    " 14 7,h 4,h 1,h 5,h 2,h 6,h 3,c 0,c 3,c -1,c 2,c 5,c 1",
    " 14 8,h 4,h 1,h 5,h 2,h 6,h 3,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 14 9,h 1,h 5,h 2,h 6,h 3,m 4",
    " 14 10,h 1,h 5,h 2,h 6,h 3,m 4,m 1",
    " 14 11,h 1,h 5,h 2,h 6,h 3,m 4,m 1,m 5",
    " 14 12,h 1,h 5,h 2,h 6,h 3,m 4,m 1,m 5,m 2",
    " 14 13,h 1,h 5,h 2,h 6,h 3,m 4,m 1,m 5,m 2,m 6",
    " 14 14",
    " 14 15,m 4,m 1,m 5,m 2,m 6,m 3,m 7",
    " 15 1,h 4,h 1,h 5,h 2,h 6,h 3,h 7",
    " 15 2,h 4,h 1,h 5,h 2,h 6,h 3,h 7,c 0",
    " 15 3,h 4,h 1,h 5,h 2,h 6,h 3,h 7,c 0,c 3",
    " 15 4,h 4,h 1,h 5,h 2,h 6,h 3,h 7,c 0,c 3,c -1",
    " 15 5,h 4,h 1,h 5,h 2,h 6,h 3,h 7,c 0,c 3,c -1,c 2",
    " 15 6,h 4,h 1,h 5,h 2,h 6,h 3,h 7,c 0,c 3,c -1,c 2,c 5",
    " 15 7,h 4,h 1,h 5,h 2,h 6,h 3,h 7,c 0,c 3,c -1,c 2,c 5,c 1",
    " 15 8,h 4,h 1,h 5,h 2,h 6,h 3,h 7,c 0,c 3,c -1,c 2,c 5,c 1,c 4",
    " 15 9,h 1,h 5,h 2,h 6,h 3,h 7,m 4",
    " 15 10,h 1,h 5,h 2,h 6,h 3,h 7,m 4,m 1",
    " 15 11,h 1,h 5,h 2,h 6,h 3,h 7,m 4,m 1,m 5",
    " 15 12,h 1,h 5,h 2,h 6,h 3,h 7,m 4,m 1,m 5,m 2",
    " 15 13,h 1,h 5,h 2,h 6,h 3,h 7,m 4,m 1,m 5,m 2,m 6",
    " 15 14,h 1,h 5,h 2,h 6,h 3,h 7,m 4,m 1,m 5,m 2,m 6,m 3",
    " 15 15",
};

// Strips leading and trailing blanks only, leaving inner blanks and commas as they are. Text that
// is empty or all blanks gives an empty view, which storeRow then drops because it holds no comma.
std::string_view trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    // No non-blank character means there is nothing to keep, and the substr arithmetic below would
    // not hold.
    if (first == std::string_view::npos) return {};
    // This search cannot fail, because the search above already found at least one non-blank
    // character.
    size_t last = text.find_last_not_of(' ');
    // The plus one keeps the last character. For " 1 2,c 0", first is 1 and last is 7, giving the
    // seven characters "1 2,c 0".
    return text.substr(first, last - first + 1);
}

// Reads a decimal number from the start of the text and ignores anything after it. Empty or
// non-numeric text, or a number too large for int32_t, leaves the starting value in place.
int32_t keyNumber(std::string_view digits) {
    // Starting at -1, outside 0 to 15, means a failed parse makes entry raise the range error
    // instead of filling a real cell.
    int32_t value = -1;
    // The result of from_chars is not checked, because value changes only when the parse succeeds.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

// Fills the whole table before any lookup can happen. The 225 rows use keys 1 to 15 on both sides,
// so no row writes a cell with key 0.
clsKeySigChange::clsKeySigChange() {
    // Rows are stored in table order. A later row for the same pair of keys would overwrite an
    // earlier one.
    for (std::string_view row : kMacroRows) storeRow(row);
}

// Example: " 15 14,h 4,m 1" is trimmed to "15 14,h 4,m 1" and split at index 5 into keys "15 14"
// and macro "h 4,m 1". It then reads from 15 and to 14 and stores "h 4,m 1" in that cell.
void clsKeySigChange::storeRow(std::string_view row) {
    // Trimming first puts the first key at index 0, so the blank found below is the one between
    // the two keys and not the row's leading blank.
    row = trimmed(row);
    // Only the first comma matters: it separates the keys from the macro, and the macro's own
    // commas stay in the stored text.
    size_t comma = row.find(',');
    // A row for an unchanged key has no comma. Its cell keeps the default empty string.
    if (comma == std::string_view::npos) return;
    std::string_view keys = row.substr(0, comma);
    // For "1 2" the blank is at index 1, so the first key is "1" and the second starts at index 2.
    size_t blank = keys.find(' ');
    int32_t from = keyNumber(keys.substr(0, blank));
    // keyNumber stops at the first non-digit, so the second key needs no trimming of its end.
    int32_t to = keyNumber(keys.substr(blank + 1));
    // Constructing the std::string copies the text after the comma into the table. If either key
    // lies outside 0 to 15, entry raises the error before anything is assigned.
    entry(from, to) = std::string(row.substr(comma + 1));
}

// The one bounds-checked way into the table. It returns a reference so that storeRow can assign
// through it and GetKeySigMacro can copy from it.
std::string& clsKeySigChange::entry(int32_t fromKeySig, int32_t toKeySig) {
    // Each key is checked on its own, so 0 and 15 pass while -1 and 16 raise the
    // subscript-out-of-range error. The -1 from a failed parse is rejected here too.
    if (fromKeySig < 0 || fromKeySig >= kKeyCount || toKeySig < 0 || toKeySig >= kKeyCount)
        platform::raiseError(platform::ErrSubscriptOutOfRange);
    // The casts to size_t come only after the check above has ruled out negative keys.
    return macros_[static_cast<size_t>(fromKeySig)][static_cast<size_t>(toKeySig)];
}

// Returns a copy, so callers cannot change the table. A pair whose row had no comma, or any pair
// with key 0, gives the empty string.
std::string clsKeySigChange::GetKeySigMacro(int32_t fromKeySig, int32_t toKeySig) {
    // Going through entry gives lookups the same range check that storing uses.
    return entry(fromKeySig, toKeySig);
}

} // namespace ravelle
