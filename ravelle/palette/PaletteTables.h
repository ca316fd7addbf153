#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the tool palette shows and what each cell stands for: the groups
// that decide how items are chosen, the items (one per cell, each naming an
// entry of the host's menus), and the texts in both languages.
namespace ravelle {

// A cell is 28 by 26 pixels; the item picture holds 10 columns and 9 rows
// of them, three rows to a tab.
inline constexpr std::int32_t kCellWidth = 28;
inline constexpr std::int32_t kCellHeight = 26;
inline constexpr std::int32_t kRowsPerTab = 3;
inline constexpr std::int32_t kTabCount = 3;

// How the items of one menu name are chosen: one of them at a time, or each
// switched on and off. A name without a group is never highlighted.
enum PaletteMode : std::int32_t { ModeNone = 0, ModeOneOf = 1, ModeToggle = 2 };

struct PaletteGroupEntry {
    std::string_view name;
    PaletteMode mode;
};

struct PaletteItemEntry {
    std::int32_t column;
    std::int32_t row; // over all tabs: rows 0-2 on tab 1, 3-5 on tab 2, 6-8 on tab 3
    std::string_view menuName;
    std::int32_t menuIndex;
    std::string_view tooltip; // English, and the key of its translation
};

// In the order in which the palette adds them.
std::span<const PaletteGroupEntry> paletteGroupTable();
std::span<const PaletteItemEntry> paletteItemTable();

// The caption of tab 1 to 3: English for "ENG", Dutch for "NL", empty for
// any other language.
std::string_view tabCaption(std::int32_t tab, std::string_view language);

// A tooltip in the language: unchanged for "ENG", its Dutch text for "NL",
// and empty for a tooltip without a Dutch text or any other language.
std::string_view translateTooltip(std::string_view english, std::string_view language);

} // namespace ravelle
