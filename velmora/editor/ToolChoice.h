#pragma once
#include "velmora/editor/clsCursor.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vl {

// The commands that choose the editing tool, the dots and the triplet
// option, from the Notes, Score and Shape menus and from the tool palette,
// keeping the checked menu entries and the palette in step. It holds the
// checked states; the window shows them on its menu entries whenever they
// change and forwards its menu clicks and the palette's SelectImage here.
class ToolChoice {
public:
    // The palette's SelectItem(naam, Index).
    using PaletteSelect = std::function<void(const std::string& naam, int32_t Index)>;

    explicit ToolChoice(clsCursor& cursor) : cursor_(cursor) {}

    void setPaletteSelect(PaletteSelect select) { paletteSelect_ = std::move(select); }
    // Called after any checked state changed.
    void setChecksChanged(std::function<void()> changed) { checksChanged_ = std::move(changed); }
    // The two palette entries that run the window's staff and bar commands.
    void setStaffCommands(std::function<void()> instrumentsAndBars, std::function<void()> barCount) {
        instrumentsAndBars_ = std::move(instrumentsAndBars);
        barCount_ = std::move(barCount);
    }

    void mnuNote_Click(int16_t Index);
    void mnuInScore_Click(int16_t Index) { mnuNote_Click(Index); }
    void mnuInShape_Click(int16_t Index) { mnuNote_Click(Index); }
    void mnuPeriods_Click(int16_t Index);
    void mnuTuplet_Click();
    void UCFormChoice_SelectImage(const std::string& naam, int32_t Index);

    // The indexes of the tool entries of each menu, lowest first.
    static std::span<const int32_t> mnuNoteIndexes();
    static std::span<const int32_t> mnuInScoreIndexes();
    static std::span<const int32_t> mnuInShapeIndexes();

    // Whether the tool entry of that index is checked; exactly one of the
    // three menus' entries is, unless the tool has no entry.
    bool toolChecked(int32_t Index) const { return Index == checkedTool_ && hasEntry(Index); }
    bool periodsChecked(int32_t Index) const { return Index == checkedPeriods_; }
    bool tupletChecked() const { return tupletChecked_; }

private:
    static bool hasEntry(int32_t Index);
    void toggleTuplet();
    void checksChanged() const;
    void selectOnPalette(const std::string& naam, int32_t Index) const;

    clsCursor& cursor_;
    int32_t checkedTool_ = clsCursor::kWholeNote;
    int32_t checkedPeriods_ = 0;
    bool tupletChecked_ = false;
    PaletteSelect paletteSelect_;
    std::function<void()> checksChanged_;
    std::function<void()> instrumentsAndBars_;
    std::function<void()> barCount_;
};

} // namespace vl
