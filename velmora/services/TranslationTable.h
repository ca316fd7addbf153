#pragma once
#include <optional>
#include <span>
#include <string_view>

// The program's user messages in Dutch, keyed by their English text.
namespace vl {

struct TranslationRow {
    std::string_view english;
    std::string_view dutch;
};

std::span<const TranslationRow> DutchTranslationTable();

// The Dutch text of an English message (exact, case-sensitive match), or
// nothing when the table has no such message.
std::optional<std::string_view> DutchTextFor(std::string_view english);

} // namespace vl
