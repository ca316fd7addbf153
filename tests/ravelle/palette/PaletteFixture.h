#pragma once
#include "ravelle/palette/UCFormChoice.h"

#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/ui/QtApplication.h"

#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A shown palette with its real compositor, fed real Qt mouse input. Its
// timer is stopped, so that UpdateSelected stands in for the tick where a
// test says so. Events are recorded as lines: "SelectImage mnuNote 420",
// "ChangePage 5".
using Cell = std::pair<std::int32_t, std::int32_t>; // column, row

class PaletteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        palette_ = com::makeObject<ravelle::UCFormChoice>();
        window_ = palette_->window();
        window_->findChild<QTimer*>("Timer1")->stop();
        window_->resize(463, 240);
        // Each palette sits elsewhere, so that a pointer position an earlier
        // test left behind is never this test's.
        static int placed = 0;
        ++placed;
        window_->move(placed * 7 % 300, placed * 11 % 200);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        sink_ = com::EventSink::create(ravelle::DIID___UCFormChoice);
        sink_->onAny([this](com::DISPID id, std::span<com::VARIANT* const> args) { record(id, args); });
        cookie_ = com::advise(palette_->unknown(), ravelle::DIID___UCFormChoice, sink_.get());
    }

    void TearDown() override {
        com::unadvise(palette_->unknown(), ravelle::DIID___UCFormChoice, cookie_);
        if (window_) window_->hide();
    }

    layrix::ILayrix& lx() const { return palette_->compositor(); }
    const ravelle::PaletteScene& scene() const { return palette_->scene(); }

    QWindow* screenWindow() const { return window_->windowHandle(); }
    void moveTo(int x, int y) { QTest::mouseMove(screenWindow(), QPoint(x, y)); }
    void click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        moveTo(x, y);
        QTest::mouseClick(screenWindow(), button, {}, QPoint(x, y));
    }
    // The middle of a cell of the item picture on the tab that shows it.
    static QPoint cellCentre(std::int32_t column, std::int32_t row) {
        return {column * 28 + 14, 18 + (row % 3) * 26 + 13};
    }
    void clickTab(int tab) { click(35 + (tab - 1) * 70, 9); }

    // The cells whose highlight layer the compositor holds, checked
    // against the layers' positions.
    std::set<Cell> highlightedCells() const {
        std::set<Cell> cells;
        for (const ravelle::PaletteItem& item : palette_->selection().Items()) {
            if (item.HighlightLayerID == 0) continue;
            EXPECT_EQ(lx().GetLayerXpos(item.HighlightLayerID), item.Column * 28);
            EXPECT_EQ(lx().GetLayerYpos(item.HighlightLayerID), item.Row * 26);
            cells.insert({item.Column, item.Row});
        }
        return cells;
    }

    std::vector<std::string> takeEvents() { return std::exchange(events_, {}); }

    // Handlers of ChangePage may change the page they are given.
    std::function<void(std::int32_t& newval)> onChangePage_;

    com::ComPtr<ravelle::UCFormChoice> palette_;
    QPointer<ravelle::UCFormChoiceWindow> window_;

private:
    void record(com::DISPID id, std::span<com::VARIANT* const> args) {
        std::string line = id == ravelle::EventChangePage ? "ChangePage"
            : id == ravelle::EventSelectImage             ? "SelectImage"
                                                          : "?";
        for (com::VARIANT* arg : args) {
            com::Variant value;
            com::VariantCopyInd(&value, arg);
            line += " " + value.toString();
        }
        events_.push_back(line);
        if (id == ravelle::EventChangePage && onChangePage_ && args.size() == 1 &&
            args[0]->vt == (com::VT_BYREF | com::VT_I4))
            onChangePage_(*args[0]->plVal);
    }

    com::ComPtr<com::EventSink> sink_;
    com::DWORD cookie_ = 0;
    std::vector<std::string> events_;
};
