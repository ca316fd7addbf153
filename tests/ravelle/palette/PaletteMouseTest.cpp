#include "PaletteFixture.h"

#include "platform/ui/TextBitmap.h"

#include <array>
#include <cmath>

namespace {

constexpr std::int32_t kHide = 1;
constexpr std::int32_t kInherit = 2;

std::int32_t textWidth(const std::string& text) {
    return platform::ui::renderTextBitmap(text, {"Arial", 10, false, false, false}).width();
}

} // namespace

class PaletteMouse : public PaletteFixture {
protected:
    // Into the item area and once more within it: the first move brings the
    // mouse onto the item picture, the second moves over it.
    void hover(QPoint at) {
        moveTo(at.x(), at.y() - 1);
        moveTo(at.x(), at.y());
    }
    bool hoverShown() const { return lx().GetLayerVisibility(scene().HoverLayerID()) == kInherit; }
    Cell hoverCell() const { return {scene().HoverColumn(), scene().HoverRow()}; }
};

TEST_F(PaletteMouse, TabsShowTheirRowsOfTheItemPicture) {
    const struct {
        int tab;
        std::int32_t pagesY;
    } cases[] = {{2, -78}, {3, -156}, {1, 0}, {2, -78}};
    for (const auto& c : cases) {
        clickTab(c.tab);
        EXPECT_EQ(lx().GetLayerYpos(scene().ItemPagesLayerID()), c.pagesY) << "tab " << c.tab;
        for (int tab = 1; tab <= 3; ++tab)
            EXPECT_EQ(lx().GetLayerPriorityWithinParent(scene().TabLayerID(tab)), tab == c.tab ? 2 : 1)
                << "tab " << c.tab << " shown, tab " << tab;
    }
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(PaletteMouse, AClickOnAnItemRaisesItsMenuEntryWhateverTheButton) {
    const struct {
        int tab;
        Cell cell;
        Qt::MouseButton button;
        std::vector<std::string> events;
    } cases[] = {
        {1, {4, 0}, Qt::LeftButton, {"SelectImage mnuNote 7"}},
        {1, {6, 2}, Qt::RightButton, {"SelectImage mnuTuplet 1"}},
        {1, {0, 1}, Qt::LeftButton, {}}, // an empty cell
        {2, {4, 4}, Qt::LeftButton, {"SelectImage mnuChangeMatenCount 1"}},
        {2, {7, 3}, Qt::MiddleButton, {"SelectImage mnuChangeInstrumentsAndBars 1"}},
        {3, {0, 6}, Qt::LeftButton, {"SelectImage mnuNote 420"}},
        {3, {9, 6}, Qt::LeftButton, {}},
    };
    palette_->UpdateSelected();
    for (const auto& c : cases) {
        clickTab(c.tab);
        const QPoint at = cellCentre(c.cell.first, c.cell.second);
        click(at.x(), at.y(), c.button);
        EXPECT_EQ(takeEvents(), c.events) << "cell " << c.cell.first << ", " << c.cell.second;
        palette_->UpdateSelected();
    }
    // Clicked tools are chosen as the host would choose them; a name without
    // a group never lights.
    EXPECT_EQ(highlightedCells(), (std::set<Cell>{{0, 0}, {0, 3}, {0, 6}, {6, 2}, {7, 2}}));
}

TEST_F(PaletteMouse, TheClippedPartOfTheItemPictureHearsNothing) {
    // Below the item area the compositor still finds the picture (rows 3 to
    // 8 of tab 1) under the mouse.
    hover({4 * 28 + 14, 18 + 78 + 20});
    click(4 * 28 + 14, 18 + 78 + 20);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(hoverCell(), (Cell{-1000, -1000}));
    EXPECT_EQ(scene().NoteTextLayerID(), 0);
}

TEST_F(PaletteMouse, HoverAndTooltipFollowTheMouseAndGoWithIt) {
    const std::int32_t layers = lx().StatisticsGetLayerCount();
    const QPoint quarter = cellCentre(4, 0);
    hover(quarter);
    EXPECT_EQ(hoverCell(), (Cell{4, 0}));
    EXPECT_TRUE(hoverShown());
    EXPECT_EQ(lx().GetLayerXpos(scene().HoverLayerID()), 4 * 28);
    const std::int32_t tooltip = scene().NoteTextLayerID();
    ASSERT_NE(tooltip, 0);
    EXPECT_EQ(lx().GetLayerXpos(tooltip), quarter.x() + 10);
    EXPECT_EQ(lx().GetLayerYpos(tooltip), quarter.y() + 10);
    EXPECT_EQ(lx().GetLayerWidth(tooltip), textWidth("Quarter note") + 4);
    EXPECT_EQ(lx().StatisticsGetLayerCount(), layers + 2); // the tooltip and its text

    // Within the cell the tooltip is built anew at the mouse.
    moveTo(quarter.x() + 3, quarter.y());
    EXPECT_EQ(lx().GetLayerXpos(scene().NoteTextLayerID()), quarter.x() + 13);

    // Onto an empty cell: no hover image, no tooltip, its bitmap gone.
    const std::int32_t textBitmap = scene().NoteTextBitmapID();
    const QPoint empty = cellCentre(0, 1);
    moveTo(empty.x(), empty.y());
    EXPECT_EQ(hoverCell(), (Cell{-1, -1}));
    EXPECT_EQ(lx().GetLayerXpos(scene().HoverLayerID()), -28); // outside the clipped area
    EXPECT_EQ(scene().NoteTextLayerID(), 0);
    EXPECT_EQ(scene().NoteTextBitmapID(), 0);
    EXPECT_EQ(lx().GetBitmapWidth(textBitmap), 0);
    EXPECT_EQ(lx().StatisticsGetLayerCount(), layers);

    // Back onto the item: both again.
    moveTo(quarter.x(), quarter.y());
    EXPECT_EQ(hoverCell(), (Cell{4, 0}));
    EXPECT_NE(scene().NoteTextLayerID(), 0);

    // Out of the item area through the tab row.
    moveTo(quarter.x(), 10);
    EXPECT_EQ(hoverCell(), (Cell{-1000, -1000}));
    EXPECT_FALSE(hoverShown());
    EXPECT_EQ(scene().NoteTextLayerID(), 0);
    EXPECT_EQ(lx().StatisticsGetLayerCount(), layers);
}

TEST_F(PaletteMouse, TheTooltipStaysTwentyPixelsAboveTheLowerEdge) {
    const struct {
        int height;
        QPoint at;
        std::int32_t tooltipY;
    } cases[] = {
        {240, cellCentre(3, 2), 18 + 2 * 26 + 13 + 10}, // room enough
        {100, cellCentre(3, 2), 100 - 20},
        {100, {3 * 28 + 14, 18 + 2 * 26 + 25}, 100 - 20},
        {100, cellCentre(3, 1), 18 + 26 + 13 + 10},
    };
    for (const auto& c : cases) {
        window_->resize(463, c.height);
        hover(c.at);
        EXPECT_EQ(lx().GetLayerYpos(scene().NoteTextLayerID()), c.tooltipY) << "height " << c.height;
    }
    // Near the right edge it is not kept inside the control.
    hover(cellCentre(9, 0));
    EXPECT_EQ(lx().GetLayerXpos(scene().NoteTextLayerID()), 9 * 28 + 14 + 10);
}

TEST_F(PaletteMouse, TheLanguageChoosesCaptionsAndTooltips) {
    const struct {
        const char* language;
        const char* tooltip;
        std::array<const char*, 3> captions;
    } cases[] = {
        {"NL", "Hele noot", {"Noten", "Schrift", "Vormen"}},
        {"FR", "", {"", "", ""}},
        {"ENG", "Whole note", {"Notes", "Score", "Shapes"}},
    };
    for (const auto& c : cases) {
        palette_->put_language(c.language);
        hover(cellCentre(2, 0));
        EXPECT_EQ(lx().GetLayerWidth(scene().NoteTextLayerID()), textWidth(c.tooltip) + 4) << c.language;
        for (int tab = 1; tab <= 3; ++tab) {
            const std::int32_t width =
                platform::ui::renderTextBitmap(c.captions[std::size_t(tab - 1)], {"Arial", 10, true}).width();
            const std::int32_t caption = scene().TabTextLayerID(tab);
            EXPECT_EQ(lx().GetLayerWidth(caption), width) << c.language << " tab " << tab;
            // Centred on its 81-pixel tab, a half to the even pixel.
            EXPECT_EQ(lx().GetLayerXpos(caption), std::int32_t(std::nearbyint((81 - width) / 2.0)));
        }
        moveTo(5, 150);
    }
}
