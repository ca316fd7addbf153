#include "DialogTest.h"

#include "ravelle/dialogs/PictureToolbar.h"

#include "tests/support/ErrorNumberOf.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace ravelle::dialogs::test {
namespace {

using ClefDialog = DialogTest;
using KeyDialog = DialogTest;

bool showsPicture(QWidget* form, const char* control, const char* picture) {
    const QLabel* label = child<QLabel>(form, control);
    return label && label->pixmap().toImage() == embeddedPixmap(picture).toImage();
}

} // namespace

TEST_F(ClefDialog, PressesTheCurrentClefAndAnswersTheLastPressed) {
    const struct {
        int32_t given;
        const char* clicked; // null: OK without a choice
        int pressedButton; // 0: none
        int32_t answer;
    } cases[] = {{2, nullptr, 3, 2},  {2, "Toolbar1_2", 2, 1}, {7, nullptr, 0, 0},
                 {-1, nullptr, 0, 0}, {0, nullptr, 1, 0},      {7, "Toolbar1_4", 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        ComPtr<IDispatch> dialog = make("FORMCC");
        callByName(dialog.get(), "Constructor", "ENG", c.given);
        showModal(dialog.get(), [&](QDialog& form) {
            if (c.clicked) click(&form, c.clicked);
            for (int k = 1; k <= 4; ++k) {
                auto* button = child<QToolButton>(&form, ("Toolbar1_" + std::to_string(k)).c_str());
                EXPECT_EQ(button->isChecked(), k == c.pressedButton) << "button " << k;
            }
            click(&form, "btnOK");
        });
        EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
        EXPECT_EQ(callByName(dialog.get(), "ClefNr").toLong(), c.answer);
    }
}

TEST_F(KeyDialog, ThePreviewFollowsTheScrollBar) {
    ComPtr<IDispatch> dialog = make("FORMKSC");
    callByName(dialog.get(), "Constructor", "NL", 9);
    QDialog* form = formNamed("frmKeySigChange");
    auto* scroll = child<QScrollBar>(form, "HScroll1");
    EXPECT_EQ(scroll->minimum(), 1);
    EXPECT_EQ(scroll->maximum(), 15);
    EXPECT_EQ(scroll->value(), 9);
    EXPECT_TRUE(showsPicture(form, "Picture1", "KeySig09"));

    showModal(dialog.get(), [&](QDialog& window) {
        for (int step = 0; step < 7; ++step) scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_TRUE(showsPicture(&window, "Picture1", "KeySig02"));
        // Dragging the thumb shows each key it passes.
        scroll->setSliderDown(true);
        scroll->setSliderPosition(12);
        EXPECT_TRUE(showsPicture(&window, "Picture1", "KeySig12"));
        scroll->setSliderPosition(2);
        scroll->setSliderDown(false);
        click(&window, "btnOK");
    });
    EXPECT_EQ(callByName(dialog.get(), "SignatureNr").toLong(), 2);
}

// Keys typed into the open dialog go, as the window system sends them, to
// the window and from there to its focused control: the scroll bar has the
// focus from the start, so Left and Page Up step back and Right and Page
// Down forward, and the preview follows. Tab still goes on to the buttons
// and Enter, wherever the focus is, is OK.
TEST_F(KeyDialog, KeysTypedIntoTheOpenDialogMoveTheScrollBar) {
    ComPtr<IDispatch> dialog = make("FORMKSC");
    callByName(dialog.get(), "Constructor", "ENG", 9);
    showModal(dialog.get(), [&](QDialog& window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto type = [&](Qt::Key key) { QTest::keyClick(window.windowHandle(), key); };
        const struct {
            Qt::Key key;
            int value;
        } cases[] = {{Qt::Key_Right, 10}, {Qt::Key_Right, 11}, {Qt::Key_PageDown, 12}, {Qt::Key_PageUp, 11},
                     {Qt::Key_Left, 10},  {Qt::Key_PageUp, 9}, {Qt::Key_Left, 8},      {Qt::Key_Left, 7}};
        for (const auto& c : cases) {
            type(c.key);
            EXPECT_EQ(child<QScrollBar>(&window, "HScroll1")->value(), c.value) << "key " << c.key;
        }
        EXPECT_TRUE(showsPicture(&window, "Picture1", "KeySig07"));
        QDir().mkpath(VELMORA_SCREENSHOT_DIR);
        window.grab().save(VELMORA_SCREENSHOT_DIR "/frmKeySigChange-after-keys.png");
        // Round the controls with Tab and back to the bar, which shows that
        // it has the focus.
        for (const char* next : {"btnOK", "btnCancel", "HScroll1"}) {
            type(Qt::Key_Tab);
            EXPECT_EQ(window.focusWidget(), child<QWidget>(&window, next));
        }
        type(Qt::Key_Right);
        window.grab().save(VELMORA_SCREENSHOT_DIR "/frmKeySigChange-tabbed-round.png");
        EXPECT_EQ(child<QScrollBar>(&window, "HScroll1")->value(), 8);
        type(Qt::Key_Return);
    });
    EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
    EXPECT_EQ(callByName(dialog.get(), "SignatureNr").toLong(), 8);
}

// The caller always passes the key in force, 1 to 15: anything else is a
// program error, told and then raised.
TEST_F(KeyDialog, AKeyOutsideOneToFifteenIsAProgramError) {
    for (int32_t key : {0, 16, -3}) {
        SCOPED_TRACE(key);
        ComPtr<IDispatch> dialog = make("FORMKSC");
        boxes.clear();
        EXPECT_EQ(errorNumberOf([&] { callByName(dialog.get(), "Constructor", "ENG", key); }), 380);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, "Key Signature Change has wrong SignatureNr:" + std::to_string(key));
        EXPECT_EQ(boxes.last().caption, "Program Error");
    }
}

} // namespace ravelle::dialogs::test
