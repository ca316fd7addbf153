/*
 * Tests the time signature dialog "FORMTC", constructed with a language, a visible flag, the upper
 * and lower numbers and a graphical flag. On OK it checks the two typed numbers; on a fault it
 * shows one message box and stays open, and typeAndConfirm then cancels it so showModal can
 * return. SetUp makes the first object and remake swaps in a fresh one. construct must run before
 * form is used.
 */
#include "DialogTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace ravelle::dialogs::test {
namespace {

class TimeSigDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Made here so a test that constructs only once needs no remake.
        dialog = make("FORMTC");
    }
    void remake() {
        dialog.reset(); // one window of the kind at a time
        dialog = make("FORMTC");
    }
    void construct(const char* language, bool vis, int32_t above, int32_t below, bool graphical) {
        callByName(dialog.get(), "Constructor", language, vis, above, below, graphical);
        // Found only after the Constructor has built the window.
        form = formNamed("frmTimeSigChange");
    }
    // Types the two numbers as the user would and presses OK; a refused
    // input keeps the window open, and the test then cancels it.
    void typeAndConfirm(const QString& upper, const QString& lower) {
        showModal(dialog.get(), [&](QDialog& window) {
            // Each box is cleared before typing, so the typed text replaces the numbers construct
            // put there.
            for (auto [name, text] : {std::pair{"txtA", upper}, std::pair{"txtB", lower}}) {
                auto* box = child<QLineEdit>(&window, name);
                box->clear();
                QTest::keyClicks(box, text);
            }
            click(&window, "btnOK");
            // Read before any Cancel: a window still visible after OK means the input was refused.
            stayedOpen = window.isVisible();
            // Cancel closes the refused window so showModal can return; Success then stays false.
            if (stayedOpen) click(&window, "btnCancel");
        });
    }
    bool success() { return callByName(dialog.get(), "Success").toBool(); }

    ComPtr<IDispatch> dialog;
    QDialog* form = nullptr;
    bool stayedOpen = false;
};

} // namespace

TEST_F(TimeSigDialog, OkTestsTheNumbersInOrderAndStaysOpenOnAFault) {
    const char* const whole = "Please enter whole numbers in the two fields.";
    const char* const aboveNine = "Numbers greater than 9 not allowed";
    const char* const below = "Number below may not be 5, 7 or 9";
    // Only plain digit strings pass: an empty box, a space, a letter or a minus sign gets the
    // whole-numbers message, while "007" reads as 7. A number above 9 in either box, however long,
    // gets the above-9 message instead. Only the first fault is reported, as 12 over 5 shows.
    const struct {
        const char* upper;
        const char* lower;
        const char* message; // null: accepted
        int32_t above;
    } cases[] = {
        {"6", "8", nullptr, 6},
        {"12", "8", aboveNine, 0},
        {"3", "5", below, 0},
        {"3", "7", below, 0},
        {"", "4", whole, 0},
        {"3a", "4", whole, 0},
        {" 3", "4", whole, 0},
        {"3", "-4", whole, 0},
        {"007", "4", nullptr, 7},
        {"0", "0", nullptr, 0},
        {"99999999999999999999", "4", aboveNine, 0},
        {"4", "4294967300", aboveNine, 0},
        {"12", "5", aboveNine, 0}, // the first fault only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.upper) + "/" + c.lower);
        remake();
        construct("ENG", true, 4, 4, false);
        // Cleared for each row, so the count covers only this row's OK.
        boxes.clear();
        typeAndConfirm(c.upper, c.lower);
        EXPECT_EQ(stayedOpen, c.message != nullptr);
        EXPECT_EQ(success(), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().text, c.message);
            EXPECT_EQ(boxes.last().caption, "User Error");
            EXPECT_EQ(boxes.last().style, platform::MbOk);
        } else {
            EXPECT_EQ(boxes.count(), 0u);
            // Above answers the upper number as read: 7 for "007", 0 for "0".
            EXPECT_EQ(callByName(dialog.get(), "Above").toLong(), c.above);
        }
    }
}

// Other codes than "ENG" and "NL" have no messages of their own: English.
TEST_F(TimeSigDialog, MessagesSpeakTheDialogsLanguage) {
    const struct {
        const char* language;
        const char* text;
        const char* title;
    } cases[] = {{"NL", "Getallen groter dan 9 niet toegestaan.", "Fout van gebruiker"},
                 {"FR", "Numbers greater than 9 not allowed", "User Error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        remake();
        construct(c.language, true, 4, 4, false);
        boxes.clear();
        // 12 over 8 draws the above-9 message in the dialog's language, or in English for a code
        // it has no messages for.
        typeAndConfirm("12", "8");
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, c.text);
        EXPECT_EQ(boxes.last().caption, c.title);
    }
}

TEST_F(TimeSigDialog, GraphicalIsOfferedOnlyForFourFourAndTwoTwoTypedExactly) {
    // Passing graphical as true with 3 over 4 leaves the box checked but disabled, and
    // CheckGraphical still answers true.
    construct("ENG", true, 3, 4, true);
    auto* graphical = child<QCheckBox>(form, "chkGraphical");
    EXPECT_TRUE(graphical->isChecked());
    EXPECT_FALSE(graphical->isEnabled());
    EXPECT_TRUE(callByName(dialog.get(), "CheckGraphical").toBool());

    auto* upper = child<QLineEdit>(form, "txtA");
    auto* lower = child<QLineEdit>(form, "txtB");
    const struct {
        const char* upper;
        const char* lower;
        bool enabled;
    } cases[] = {{"4", "4", true}, {"2", "2", true}, {"04", "4", false}, {"2", "4", false}, {"4", "2", false}};
    for (const auto& c : cases) {
        upper->clear();
        QTest::keyClicks(upper, c.upper);
        lower->clear();
        QTest::keyClicks(lower, c.lower);
        EXPECT_EQ(graphical->isEnabled(), c.enabled) << c.upper << "/" << c.lower;
        EXPECT_TRUE(graphical->isChecked()); // disabling keeps the check
    }
}

TEST_F(TimeSigDialog, AnInvisibleSignatureStillTestsItsBoxesAndAnswersZero) {
    // With visible false, both boxes are disabled.
    construct("ENG", false, 3, 4, false);
    EXPECT_FALSE(child(form, "txtA")->isEnabled());
    EXPECT_FALSE(child(form, "txtB")->isEnabled());
    // Set directly because the disabled box takes no typing. The 5 below is still refused on the
    // first OK, and the 8 is then accepted.
    child<QLineEdit>(form, "txtB")->setText("5");
    showModal(dialog.get(), [](QDialog& window) {
        click(&window, "btnOK");
        EXPECT_TRUE(window.isVisible());
        child<QLineEdit>(&window, "txtB")->setText("8");
        click(&window, "btnOK");
    });
    // The one message box comes from the refused first OK.
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(success());
    EXPECT_FALSE(callByName(dialog.get(), "CheckVisible").toBool());
    // A signature that is not visible answers 0 for both numbers, whatever the boxes hold.
    EXPECT_EQ(callByName(dialog.get(), "above").toLong(), 0);
    EXPECT_EQ(callByName(dialog.get(), "below").toLong(), 0);

    // Checking Visible enables the boxes and their numbers count again.
    remake();
    construct("ENG", false, 3, 4, false);
    showModal(dialog.get(), [](QDialog& window) {
        // Checking Visible enables the boxes, so the given 3 over 4 is answered and Below is 4.
        click(&window, "chkVisible");
        EXPECT_TRUE(child(&window, "txtA")->isEnabled());
        click(&window, "btnOK");
    });
    EXPECT_TRUE(callByName(dialog.get(), "CheckVisible").toBool());
    EXPECT_EQ(callByName(dialog.get(), "Below").toLong(), 4);
}

} // namespace ravelle::dialogs::test
