/*
 * Tests two repeat dialogs. "FORMMRC" sets the repeat sign on each side of a bar line through two
 * toolbars of buttons. "FORMMRC2" sets a line type through one toolbar and takes a caption. In
 * both, a value v is shown by pressing the button with suffix v + 1, and each test constructs,
 * shows, closes with OK and reads the Get members back.
 */
#include "DialogTest.h"

#include "tests/support/ErrorNumberOf.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace ravelle::dialogs::test {
namespace {

using RepeatDialog = DialogTest;
using RepeatLineDialog = DialogTest;

// A toolbar button counts as pressed when it is checked. For example, a left value of 1 presses
// Toolbar1_2.
bool pressed(QWidget* form, const char* button) { return child<QToolButton>(form, button)->isChecked(); }

} // namespace

TEST_F(RepeatDialog, ShowsBothSignsAndTheTwoBarNumbers) {
    ComPtr<IDispatch> dialog = make("FORMMRC");
    // Arguments: language, left sign, right sign, whether each side can be edited, and the bar
    // number. Label5 shows that bar and Label6 the next one, 4 and 5 here.
    callByName(dialog.get(), "Constructor", "ENG", 1, 1, true, true, 4);
    QDialog* form = formNamed("frmMeasureRepeatChange");
    EXPECT_TRUE(pressed(form, "Toolbar1_2"));
    EXPECT_TRUE(pressed(form, "Toolbar2_2"));
    EXPECT_EQ(textOf(child(form, "Label5")), "Measure: 4");
    EXPECT_EQ(textOf(child(form, "Label6")), "Measure: 5");
    // Label3 is the "Not enabled" text for the left side and stays hidden while that side can be
    // edited.
    EXPECT_TRUE(child(form, "Label3")->isHidden());
    showAndClick(dialog.get(), "btnOK");
    EXPECT_EQ(callByName(dialog.get(), "GetLeft").toLong(), 1);
    EXPECT_EQ(callByName(dialog.get(), "GetRight").toLong(), 1);

    dialog.reset();
    dialog = make("FORMMRC");
    callByName(dialog.get(), "Constructor", "ENG", 1, 0, true, true, 4);
    showModal(dialog.get(), [](QDialog& window) {
        // Toolbar1_3 gives left 2 and Toolbar2_2 gives right 1, one less than each button's
        // suffix.
        click(&window, "Toolbar1_3");
        click(&window, "Toolbar2_2");
        click(&window, "btnOK");
    });
    EXPECT_EQ(callByName(dialog.get(), "GetLeft").toLong(), 2);
    EXPECT_EQ(callByName(dialog.get(), "GetRight").toLong(), 1);
}

// A side that cannot be edited hides its buttons behind "Not enabled" and
// answers what it was given.
TEST_F(RepeatDialog, ASideNotEnabledAnswersItsGivenValue) {
    const struct {
        int32_t left, right;
        bool leftEnabled, rightEnabled;
        int32_t answerLeft, answerRight;
    } cases[] = {{2, 5, false, true, 2, 1}, {1, 0, true, false, 1, 0}, {9, 1, false, false, 0, 1}};
    for (const auto& c : cases) {
        // Packs both given values into one trace number, so left 2 and right 5 show as 25.
        SCOPED_TRACE(c.left * 10 + c.right);
        ComPtr<IDispatch> dialog = make("FORMMRC");
        callByName(dialog.get(), "Constructor", "NL", c.left, c.right, c.leftEnabled, c.rightEnabled, 12);
        QDialog* form = formNamed("frmMeasureRepeatChange");
        EXPECT_EQ(child(form, "Toolbar1")->isHidden(), !c.leftEnabled);
        EXPECT_EQ(child(form, "Label5")->isHidden(), !c.leftEnabled);
        // Each side shows either its toolbar and bar label or its "Not enabled" label, never both.
        // Label3 belongs to the left side and Label4 to the right.
        EXPECT_EQ(child(form, "Label3")->isHidden(), c.leftEnabled);
        EXPECT_EQ(child(form, "Toolbar2")->isHidden(), !c.rightEnabled);
        EXPECT_EQ(child(form, "Label6")->isHidden(), !c.rightEnabled);
        EXPECT_EQ(child(form, "Label4")->isHidden(), c.rightEnabled);
        showAndClick(dialog.get(), "btnOK");
        EXPECT_EQ(callByName(dialog.get(), "GetLeft").toLong(), c.answerLeft);
        EXPECT_EQ(callByName(dialog.get(), "GetRight").toLong(), c.answerRight);
    }
}

TEST_F(RepeatLineDialog, PressesTheLineTypeAndAnswersTheTextAsTyped) {
    ComPtr<IDispatch> dialog = make("FORMMRC2");
    // Arguments: language, line type and caption. Type 2 presses Toolbar1_3 and the caption fills
    // Text1.
    callByName(dialog.get(), "Constructor", "NL", 2, "2.");
    QDialog* form = formNamed("frmMeasureRepeatChange2");
    EXPECT_TRUE(pressed(form, "Toolbar1_3"));
    EXPECT_EQ(child<QLineEdit>(form, "Text1")->text(), "2.");
    showAndClick(dialog.get(), "btnOK");
    EXPECT_EQ(callByName(dialog.get(), "GetLinetype").toLong(), 2);
    EXPECT_EQ(callByName(dialog.get(), "GetCaption").toString(), "2.");

    dialog.reset();
    dialog = make("FORMMRC2");
    callByName(dialog.get(), "Constructor", "ENG", 0, "");
    showModal(dialog.get(), [](QDialog& window) {
        click(&window, "Toolbar1_4");
        // The caption comes back exactly as typed, trailing space included.
        QTest::keyClicks(child(&window, "Text1"), "1. - 3. ");
        click(&window, "btnOK");
    });
    EXPECT_EQ(callByName(dialog.get(), "GetLinetype").toLong(), 3);
    EXPECT_EQ(callByName(dialog.get(), "GetCaption").toString(), "1. - 3. ");
}

TEST_F(RepeatLineDialog, ALineTypeOutsideZeroToThreeIsRefused) {
    for (int32_t type : {4, -1}) {
        ComPtr<IDispatch> dialog = make("FORMMRC2");
        // Types 4 and -1 make the Constructor raise the platform's subscript-out-of-range error,
        // which errorNumberOf reports as its number.
        EXPECT_EQ(errorNumberOf([&] { callByName(dialog.get(), "Constructor", "ENG", type, "x"); }),
                  platform::ErrSubscriptOutOfRange)
            << type;
    }
}

} // namespace ravelle::dialogs::test
