/*
 * Holds the fixed data of the tool palette and its lookups: the selection groups with their modes,
 * one entry per cell with its menu name, tool code and English tooltip, and the tab captions and
 * tooltips in English and Dutch. The tables are compile-time constants handed out as spans. Every
 * lookup compares strings exactly, so language codes and tooltip keys must match in letter case.
 */
#include "ravelle/palette/PaletteTables.h"

#include <array>
#include <utility>

namespace ravelle {
namespace {

// Tools of every tab share this menu name and differ only by tool code, so they form one one-of
// group: choosing any code clears the highlight of every other code.
constexpr std::string_view kNote = "mnuNote";
// The only toggle group; its single item switches on and off with each choice.
constexpr std::string_view kTuplet = "mnuTuplet";
// The three dot counts form their own one-of group, apart from the chosen tool.
constexpr std::string_view kPeriods = "mnuPeriods";

// Menu names missing here, such as mnuChangeInstrumentsAndBars and mnuChangeMatenCount, get
// ModeNone, so their items raise their event but are never highlighted.
constexpr PaletteGroupEntry kGroups[] = {
    {"mnuNote", ModeOneOf},
    {"mnuCrossMole", ModeOneOf},
    {"mnuTuplet", ModeToggle},
    {"mnuPeriods", ModeOneOf},
};

// Every tool is sent as "mnuNote" with its tool code. Select and the eraser
// stand on all three tabs under one code, so choosing them lights all three.
constexpr PaletteItemEntry kItems[] = {
    // Tab 1: notes, rests, accidentals, tuplet and dots.
    {0, 0, kNote, 420, "Select"},
    {1, 0, kNote, 400, "Eraser"},
    {2, 0, kNote, 1, "Whole note"},
    {3, 0, kNote, 4, "Half note"},
    {4, 0, kNote, 7, "Quarter note"},
    {5, 0, kNote, 10, "1/8 note"},
    {6, 0, kNote, 13, "1/16 note"},
    {7, 0, kNote, 16, "1/32 note"},
    {8, 0, kNote, 19, "1/64 note"},
    {9, 0, kNote, 22, "1/128 note"},
    {2, 1, kNote, 200, "Whole rest"},
    {3, 1, kNote, 203, "Half rest"},
    {4, 1, kNote, 206, "Quarter rest"},
    {5, 1, kNote, 209, "1/8 rest"},
    {6, 1, kNote, 212, "1/16 rest"},
    {7, 1, kNote, 215, "1/32 rest"},
    {8, 1, kNote, 218, "1/64 rest"},
    {9, 1, kNote, 221, "1/128 rest"},
    {0, 2, kNote, 411, "Add Cross"},
    {1, 2, kNote, 412, "Add Double cross"},
    {2, 2, kNote, 413, "Add Mole"},
    {3, 2, kNote, 414, "Add Double mole"},
    {4, 2, kNote, 410, "Remove Cross and Mole"},
    {6, 2, kTuplet, 1, "Tuplet"},
    {7, 2, kPeriods, 0, "Periods: 0"},
    {8, 2, kPeriods, 1, "Periods: 1"},
    {9, 2, kPeriods, 2, "Periods: 2"},
    // Tab 2: the score commands.
    {0, 3, kNote, 420, "Select"},
    {1, 3, kNote, 400, "Eraser"},
    {2, 3, kNote, 401, "Change Time Signature"},
    {3, 3, kNote, 403, "Change Clef"},
    {4, 3, kNote, 405, "Change Key Signature"},
    {5, 3, kNote, 404, "Change Measure Repeat"},
    {6, 3, kNote, 408, "Change Measure Repeat Bar"},
    {7, 3, "mnuChangeInstrumentsAndBars", 1, "Change Instruments and Bars"},
    {2, 4, kNote, 406, "Insert Measures"},
    {3, 4, kNote, 407, "Delete Measures"},
    {4, 4, "mnuChangeMatenCount", 1, "Change Measure Count"},
    {2, 5, kNote, 600, "Lyrics"},
    // Tab 3: the free shapes.
    {0, 6, kNote, 420, "Select"},
    {1, 6, kNote, 400, "Eraser"},
    {2, 6, kNote, 500, "Shape 'Dot'"},
    {3, 6, kNote, 501, "Shape 'Rectangle'"},
    {4, 6, kNote, 502, "Shape 'Bow up'"},
    {5, 6, kNote, 503, "Shape 'Bow down'"},
    {6, 6, kNote, 504, "Shape 'Text'"},
    {7, 6, kNote, 505, "Shape 'Descrescendo'"},
    {8, 6, kNote, 506, "Shape 'Crescendo'"},
};

// Indexed by tab minus 1; the first of each pair is English, the second Dutch.
constexpr std::array<std::pair<std::string_view, std::string_view>, kTabCount> kTabCaptions = {{
    {"Notes", "Noten"},
    {"Score", "Schrift"},
    {"Shapes", "Vormen"},
}};

// Keyed by the exact English tooltip. Every tooltip in kItems has an entry here, and a tooltip
// left out of this list would show empty in Dutch.
constexpr std::pair<std::string_view, std::string_view> kDutchTooltips[] = {
    {"Select", "Selecteer"},
    {"Eraser", "Gum"},
    {"Whole note", "Hele noot"},
    {"Whole rest", "Hele rust"},
    {"Half note", "Halve noot"},
    {"Half rest", "Halve rust"},
    {"Quarter note", "Kwart noot"},
    {"Quarter rest", "Kwart rust"},
    {"1/8 note", "1/8 noot"},
    {"1/8 rest", "1/8 rust"},
    {"1/16 note", "1/16 noot"},
    {"1/16 rest", "1/16 rust"},
    {"1/32 note", "1/32 noot"},
    {"1/32 rest", "1/32 rust"},
    {"1/64 note", "1/64 noot"},
    {"1/64 rest", "1/64 rust"},
    {"1/128 note", "1/128 noot"},
    {"1/128 rest", "1/128 rust"},
    {"Add Cross", "Voeg kruis toe"},
    {"Add Double cross", "Voeg dubbel kruis toe"},
    {"Add Mole", "Voeg mol toe"},
    {"Add Double mole", "Voeg dubbel mol toe"},
    {"Remove Cross and Mole", "Verwijder kruis en mol"},
    {"Tuplet", "Triolen"},
    {"Periods: 0", "Punten: 0"},
    {"Periods: 1", "Punten: 1"},
    {"Periods: 2", "Punten: 2"},
    {"Lyrics", "Song-teksten"},
    {"Change Time Signature", "Verander tijdsaanduiding"},
    {"Change Clef", "Verander sleutel"},
    {"Change Key Signature", "Verander voortekens"},
    {"Change Measure Repeat", "Verander maat herhaling"},
    {"Change Measure Repeat Bar", "Verander maat herhalings balk"},
    {"Change Instruments and Bars", "Verander instrumenten en balken"},
    {"Change Measure Count", "Verander aantal maten"},
    {"Insert Measures", "Voeg maten in"},
    {"Delete Measures", "Verwijder maten"},
    {"Shape 'Dot'", "Vorm 'Punt'"},
    {"Shape 'Rectangle'", "Vorm 'Rechthoek'"},
    {"Shape 'Bow up'", "Vorm 'Boog omhoog'"},
    {"Shape 'Bow down'", "Vorm 'Boog omlaag'"},
    {"Shape 'Text'", "Vorm 'Text'"},
    {"Shape 'Descrescendo'", "Vorm 'Descrescendo'"},
    {"Shape 'Crescendo'", "Vorm 'Crescendo'"},
};

} // namespace

// Spans over static arrays, valid for the whole run of the program.
std::span<const PaletteGroupEntry> paletteGroupTable() { return kGroups; }

std::span<const PaletteItemEntry> paletteItemTable() { return kItems; }

std::string_view tabCaption(std::int32_t tab, std::string_view language) {
    // Out-of-range tabs such as 0 or 4 give an empty caption before the array is indexed.
    if (tab < 1 || tab > kTabCount) return {};
    const auto& [english, dutch] = kTabCaptions[std::size_t(tab - 1)];
    // Tab 2 gives "Score" for "ENG" and "Schrift" for "NL"; "eng" or "nl" match neither and give
    // empty.
    if (language == "ENG") return english;
    if (language == "NL") return dutch;
    return {};
}

std::string_view translateTooltip(std::string_view english, std::string_view language) {
    // English comes back as given, also for a text that is not in the Dutch table.
    if (language == "ENG") return english;
    if (language != "NL") return {};
    // A linear search; the first pair with an equal key wins.
    for (const auto& [key, dutch] : kDutchTooltips)
        if (key == english) return dutch;
    return {};
}

} // namespace ravelle
