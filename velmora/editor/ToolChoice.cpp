/*
 * Keeps the chosen tool, dots and tuplet option both in the cursor and in the checked states, then
 * tells the window through checksChanged and the palette through selectOnPalette. Menu clicks do
 * both; the palette's own choices come in through UCFormChoice_SelectImage and reach the same
 * handlers. A callback that was never set is skipped.
 */
#include "velmora/editor/ToolChoice.h"

#include "platform/lang/MessageService.h"
#include "velmora/editor/clsCursor.h"

#include <algorithm>
#include <array>

namespace vl {

namespace {

// The tool entries of each menu, in ascending order as the index accessors promise; hasEntry
// searches all three tables.
constexpr std::array<int32_t, 23> kNoteEntries = {1,   4,   7,   10,  13,  16,  19,  22,  200, 203, 206, 209,
                                                  212, 215, 218, 221, 400, 410, 411, 412, 413, 414, 420};
constexpr std::array<int32_t, 7> kScoreEntries = {401, 403, 404, 405, 406, 407, 600};
constexpr std::array<int32_t, 7> kShapeEntries = {500, 501, 502, 503, 504, 505, 506};

bool holds(std::span<const int32_t> entries, int32_t index) {
    return std::find(entries.begin(), entries.end(), index) != entries.end();
}

} // namespace

std::span<const int32_t> ToolChoice::mnuNoteIndexes() { return kNoteEntries; }
std::span<const int32_t> ToolChoice::mnuInScoreIndexes() { return kScoreEntries; }
std::span<const int32_t> ToolChoice::mnuInShapeIndexes() { return kShapeEntries; }

// A tool that is in none of the tables can still be set in the cursor, but toolChecked then
// answers false for every index.
bool ToolChoice::hasEntry(int32_t Index) {
    return holds(kNoteEntries, Index) || holds(kScoreEntries, Index) || holds(kShapeEntries, Index);
}

void ToolChoice::mnuNote_Click(int16_t Index) {
    // The cursor takes the index before checksChanged runs, so the window sees the new tool when
    // it redraws its checks.
    cursor_.CursorID = Index;
    checkedTool_ = Index;
    checksChanged();
    selectOnPalette("mnuNote", Index);
}

void ToolChoice::mnuPeriods_Click(int16_t Index) {
    checkedPeriods_ = Index;
    cursor_.Periods = Index;
    checksChanged();
    selectOnPalette("mnuPeriods", Index);
}

void ToolChoice::mnuTuplet_Click() {
    toggleTuplet();
    // The palette switches its own tuplet item, whatever the index.
    selectOnPalette("mnuTuplet", 1);
}

void ToolChoice::toggleTuplet() {
    // The cursor's flag always copies the toggled state, so the two never differ.
    tupletChecked_ = !tupletChecked_;
    cursor_.IsTuplet = tupletChecked_;
    checksChanged();
}

// The palette has shown its own choice already; only the tools go back to
// it through the menu command.
void ToolChoice::UCFormChoice_SelectImage(const std::string& naam, int32_t Index) {
    if (naam == "mnuNote") {
        mnuNote_Click(int16_t(Index));
    } else if (naam == "mnuCrossMole") {
        // This entry only shows a message; it changes no state.
        platform::msgBox("Unknown FormChoice Selection (mnuCrossMole)");
    } else if (naam == "mnuPeriods") {
        mnuPeriods_Click(int16_t(Index));
    } else if (naam == "mnuTuplet") {
        toggleTuplet();
    } else if (naam == "mnuChangeInstrumentsAndBars") {
        // When the staff commands were never set, these entries do nothing.
        if (instrumentsAndBars_) instrumentsAndBars_();
    } else if (naam == "mnuChangeMatenCount") {
        if (barCount_) barCount_();
    }
}

void ToolChoice::checksChanged() const {
    if (checksChanged_) checksChanged_();
}

void ToolChoice::selectOnPalette(const std::string& naam, int32_t Index) const {
    if (paletteSelect_) paletteSelect_(naam, Index);
}

} // namespace vl
