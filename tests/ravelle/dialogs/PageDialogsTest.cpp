/*
 * Tests the page size dialog "FORMPS" and the new document wizard "FORMNDW". Both answer a page as
 * width and height in inches, a row name and an orientation, through MyWidth, MyHeight, MyName and
 * MyIsPortrait. pageAnswer gathers those four into one value that compares with ==, and operator<<
 * lets gtest print it when a comparison fails.
 */
#include "DialogTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace ravelle::dialogs::test {
namespace {

using PageSizeDialog = DialogTest;
using NewDocumentWizard = DialogTest;

struct PageAnswer {
    float width;
    float height;
    std::string name;
    bool portrait;
    // The defaulted equality compares the floats exactly, so expected sizes must be written as the
    // same float literals the dialog answers.
    bool operator==(const PageAnswer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PageAnswer& a) {
    return out << a.width << " x " << a.height << " " << a.name << (a.portrait ? " portrait" : " landscape");
}

PageAnswer pageAnswer(IDispatch* dialog) {
    return {callByName(dialog, "MyWidth").toSingle(), callByName(dialog, "MyHeight").toSingle(),
            callByName(dialog, "MyName").toString(), callByName(dialog, "MyIsPortrait").toBool()};
}

} // namespace

TEST_F(PageSizeDialog, SelectsTheDocumentsPageByItsExactName) {
    // Only a row whose name matches exactly, case included, is selected. "Legal" and the
    // lower-case "a4 ..." both fall back to the Letter row in portrait. Width stays below height
    // even when the answer is landscape, as the A4 row shows.
    const struct {
        const char* name;
        bool portrait;
        PageAnswer answer;
    } cases[] = {
        {"A4 (8,26389 x 11,6875)", false, {8.26389f, 11.6875f, "A4 (8,26389 x 11,6875)", false}},
        {"Concert (9 x 12)", true, {9.0f, 12.0f, "Concert (9 x 12)", true}},
        {"Legal", true, {8.5f, 11.0f, "Letter (8,5 x 11)", true}}, // no row is named so
        {"a4 (8,26389 x 11,6875)", true, {8.5f, 11.0f, "Letter (8,5 x 11)", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IDispatch> dialog = make("FORMPS");
        callByName(dialog.get(), "Constructor", "ENG", c.name, c.portrait);
        // The list holds 15 rows whatever name is given.
        EXPECT_EQ(child<QComboBox>(formNamed("frmPageSize"), "cmbPageSizes")->count(), 15);
        showAndClick(dialog.get(), "btnOK");
        EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
        EXPECT_EQ(pageAnswer(dialog.get()), c.answer);
    }
}

TEST_F(PageSizeDialog, TheUsersChoiceIsAnsweredInPortraitInches) {
    ComPtr<IDispatch> dialog = make("FORMPS");
    callByName(dialog.get(), "Constructor", "NL", "Letter (8,5 x 11)", true);
    showModal(dialog.get(), [](QDialog& form) {
        auto* list = child<QComboBox>(&form, "cmbPageSizes");
        list->setFocus();
        // Seven Down presses from the Letter row reach the A3 row, so this count depends on the
        // order of the rows.
        for (int i = 0; i < 7; ++i) QTest::keyClick(list, Qt::Key_Down); // to "A3 ..."
        // optLigging_1 chooses landscape, yet the answer keeps width 11.6875 below height
        // 16.53125.
        click(&form, "optLigging_1");
        click(&form, "btnOK");
    });
    EXPECT_EQ(pageAnswer(dialog.get()), (PageAnswer{11.6875f, 16.53125f, "A3 (11,6875 x 16,53125)", false}));
}

TEST_F(NewDocumentWizard, AnswersTheTextsAsTypedAndThePage) {
    ComPtr<IDispatch> dialog = make("FORMNDW");
    callByName(dialog.get(), "Constructor", "ENG");
    // OK at once answers empty texts and Letter in portrait.
    showAndClick(dialog.get(), "btnOK");
    EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
    for (const char* text : {"MyTitle", "MyComposer", "MyCopyright"})
        EXPECT_EQ(callByName(dialog.get(), text).toString(), "") << text;
    EXPECT_EQ(pageAnswer(dialog.get()), (PageAnswer{8.5f, 11.0f, "Letter (8,5 x 11)", true}));

    dialog.reset();
    dialog = make("FORMNDW");
    callByName(dialog.get(), "Constructor", "NL");
    showModal(dialog.get(), [](QDialog& form) {
        QTest::keyClicks(child(&form, "txtTitle"), " Sonate nr. 1 ");
        QTest::keyClicks(child(&form, "txtComposer"), "Anoniem");
        // Index 7 is the A3 row in the wizard's list.
        child<QComboBox>(&form, "cmbPageSizes")->setCurrentIndex(7);
        click(&form, "optLigging_1");
        // Return confirms the wizard the same way OK does.
        pressKey(form, Qt::Key_Return);
    });
    // Texts come back untrimmed, with their leading and trailing spaces.
    EXPECT_EQ(callByName(dialog.get(), "MyTitle").toString(), " Sonate nr. 1 ");
    EXPECT_EQ(callByName(dialog.get(), "MyComposer").toString(), "Anoniem");
    EXPECT_EQ(callByName(dialog.get(), "MyCopyright").toString(), "");
    EXPECT_EQ(pageAnswer(dialog.get()), (PageAnswer{11.6875f, 16.53125f, "A3 (11,6875 x 16,53125)", false}));
}

} // namespace ravelle::dialogs::test
