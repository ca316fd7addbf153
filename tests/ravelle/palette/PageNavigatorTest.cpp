/*
 * Tests the palette's page navigator: its up and down buttons, its page number box and the host's
 * page calls. Each check builds an Outcome from the palette's page, the box text and the events
 * recorded since the previous check, so each step is judged only by what it raised itself. Buttons
 * and box are driven by real Qt clicks and keystrokes on child widgets found by object name. The
 * last test checks that the navigator keeps fixed places when hidden, shown or resized.
 */
#include "PaletteFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// Page, box and events after one action.
struct Outcome {
    std::int32_t page;
    std::string box;
    std::vector<std::string> events;
    // The defaulted equality lets EXPECT_EQ compare whole outcomes, and PrintTo below gives gtest
    // a readable form of them when a check fails.
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "page " << o.page << ", box \"" << o.box << "\", events:";
    for (const std::string& e : o.events) *out << " [" << e << "]";
}

class PageNavigator : public PaletteFixture {
protected:
    // Looked up by object name on every call, so the box is always the one currently on the
    // window.
    QLineEdit* box() const { return window_->findChild<QLineEdit*>("txtPageNr"); }
    void pressButton(const char* name) { QTest::mouseClick(window_->findChild<QPushButton*>(name), Qt::LeftButton); }
    // A braced list is evaluated left to right, so the page and the box text are read before
    // takeEvents empties the event record.
    Outcome outcome() { return {palette_->get_PageNr(), box()->text().toStdString(), takeEvents()}; }
};

// The page is set silently to 3 first. Up stops at the maximum 5 and down stops at 0, and a press
// that cannot move raises no event; 0 counts as a page here.
TEST_F(PageNavigator, ButtonsStopAtZeroAndAtTheMaximum) {
    palette_->put_MaxPageNr(5);
    palette_->SetPageNrNoEvent(3);
    EXPECT_EQ(outcome(), (Outcome{3, "3", {}}));
    const std::pair<const char*, Outcome> steps[] = {
        {"btnPageUp", {4, "4", {"ChangePage 4"}}},
        {"btnPageUp", {5, "5", {"ChangePage 5"}}},
        {"btnPageUp", {5, "5", {}}},
        {"btnPageDown", {4, "4", {"ChangePage 4"}}},
        {"btnPageDown", {3, "3", {"ChangePage 3"}}},
        {"btnPageDown", {2, "2", {"ChangePage 2"}}},
        {"btnPageDown", {1, "1", {"ChangePage 1"}}},
        {"btnPageDown", {0, "0", {"ChangePage 0"}}},
        {"btnPageDown", {0, "0", {}}},
    };
    for (const auto& [button, expected] : steps) {
        pressButton(button);
        // The button name is streamed into the message so a failure shows which press went wrong.
        EXPECT_EQ(outcome(), expected) << button;
    }
    // A page the host put above the maximum falls to it.
    palette_->SetPageNrNoEvent(9);
    pressButton("btnPageUp");
    EXPECT_EQ(outcome(), (Outcome{5, "5", {"ChangePage 5"}}));
}

// Page changes are announced only when the value really changes. A lower maximum drags the page
// down and announces it, SetPageNrNoEvent may pass the maximum without an event, and put_PageNr
// takes -3 with no lower limit.
TEST_F(PageNavigator, HostCallsAnnounceTheirChangesExceptTheSilentOne) {
    const struct {
        const char* title;
        // The lambdas take auto&, so std::function binds each of them to a UCFormChoice reference.
        std::function<void(ravelle::UCFormChoice&)> call;
        Outcome expected;
    } steps[] = {
        {"page 4", [](auto& p) { p.put_PageNr(4); }, {4, "4", {"ChangePage 4"}}},
        {"the same page again", [](auto& p) { p.put_PageNr(4); }, {4, "4", {}}},
        {"a lower maximum pulls the page down", [](auto& p) { p.put_MaxPageNr(2); }, {2, "2", {"ChangePage 2"}}},
        {"the same maximum again", [](auto& p) { p.put_MaxPageNr(2); }, {2, "2", {}}},
        {"silently above the maximum", [](auto& p) { p.SetPageNrNoEvent(7); }, {7, "7", {}}},
        {"scroll view", [](auto& p) { p.put_PageNr(0); }, {0, "0", {"ChangePage 0"}}},
        {"a maximum of 0", [](auto& p) { p.put_MaxPageNr(0); }, {0, "0", {}}},
        {"a page below 0", [](auto& p) { p.put_PageNr(-3); }, {-3, "-3", {"ChangePage -3"}}},
    };
    for (const auto& step : steps) {
        step.call(*palette_);
        EXPECT_EQ(outcome(), step.expected) << step.title;
    }
}

// The handler runs while the page is still the starting 1. It rewrites the offered 4 to 2 and the
// palette takes the 2, while the recorded event line still shows 4, because the fixture writes the
// line before calling the handler.
TEST_F(PageNavigator, AHandlerSeesTheOldPageAndMayChooseAnother) {
    std::vector<std::pair<std::int32_t, std::string>> seen;
    // The fixture calls this with the by-reference page argument of ChangePage, so assigning to
    // newval changes the page the palette takes.
    onChangePage_ = [&](std::int32_t& newval) {
        seen.push_back({palette_->get_PageNr(), box()->text().toStdString()});
        if (newval == 4) newval = 2;
    };
    palette_->put_PageNr(4);
    EXPECT_EQ(outcome(), (Outcome{2, "2", {"ChangePage 4"}}));
    EXPECT_EQ(seen, (std::vector<std::pair<std::int32_t, std::string>>{{1, "1"}}));
}

// The box starts at "1". Typing "2" makes it 12, which is clamped to 5. A typed 99 leaves the page
// at 5, raises no event and stays in the box. Leading zeros are dropped, letters and a minus sign
// are refused, and a number too big for 32 bits is treated as the maximum.
TEST_F(PageNavigator, TheBoxTakesNumbersWithinRangeAndRefusesTheRest) {
    palette_->put_MaxPageNr(5);
    // Throws away any event put_MaxPageNr raised, so the first step's event list starts empty.
    takeEvents();
    const struct {
        const char* title;
        std::function<void(QLineEdit*)> edit;
        Outcome expected;
    } steps[] = {
        {"a digit behind the 1 clamps to the maximum",
         [](QLineEdit* b) { QTest::keyClicks(b, "2"); },
         {5, "5", {"ChangePage 5"}}},
        {"a typed 99 stays while the page stays 5",
         [](QLineEdit* b) {
             // Selecting the text first makes the typed 99 replace the "5" instead of being added
             // to it.
             b->selectAll();
             QTest::keyClicks(b, "99");
         },
         {5, "99", {}}},
        {"leading zeros", [](QLineEdit* b) { b->setText("003"); }, {3, "3", {"ChangePage 3"}}},
        {"a cleared box shows the page at once", [](QLineEdit* b) { b->clear(); }, {3, "3", {}}},
        {"a letter is refused", [](QLineEdit* b) { QTest::keyClicks(b, "x"); }, {3, "3", {}}},
        {"a sign is refused", [](QLineEdit* b) { b->setText("-1"); }, {3, "3", {}}},
        {"0 is a page", [](QLineEdit* b) { b->setText("0"); }, {0, "0", {"ChangePage 0"}}},
        {"a number beyond 32 bits counts as the maximum",
         [](QLineEdit* b) { b->setText("99999999999999999999"); },
         {5, "5", {"ChangePage 5"}}},
    };
    for (const auto& step : steps) {
        step.edit(box());
        EXPECT_EQ(outcome(), step.expected) << step.title;
    }
}

// At 700 by 300 the compositor fills the window, but the four navigator controls keep their fixed
// rectangles whether they are hidden or shown.
TEST_F(PageNavigator, StaysInPlaceHiddenOrShownWhateverThePaletteSize) {
    const char* const names[] = {"labPageNr", "btnPageDown", "txtPageNr", "btnPageUp"};
    // Matched to names by index, in the same order.
    const QRect places[] = {{288, 8, 39, 13}, {336, 8, 17, 19}, {360, 8, 49, 19}, {416, 8, 17, 19}};
    window_->resize(700, 300);
    QWidget* compositor = window_->findChild<QWidget*>("Layrix1");
    EXPECT_EQ(compositor->geometry(), QRect(0, 0, 700, 300));
    EXPECT_TRUE(palette_->get_PageNrVisible());
    palette_->put_PageNrVisible(false);
    EXPECT_FALSE(palette_->get_PageNrVisible());
    for (int i = 0; i < 4; ++i) {
        QWidget* control = window_->findChild<QWidget*>(names[i]);
        EXPECT_EQ(control->geometry(), places[i]) << names[i];
        EXPECT_FALSE(control->isVisible()) << names[i];
    }
    // The label keeps its caption while hidden.
    EXPECT_EQ(window_->findChild<QLabel*>("labPageNr")->text(), "PageNr:");
    palette_->put_PageNrVisible(true);
    for (const char* name : names) EXPECT_TRUE(window_->findChild<QWidget*>(name)->isVisible()) << name;
}
