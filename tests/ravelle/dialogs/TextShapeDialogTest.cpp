/*
 * Tests the text shape editor "FORMETS". It is constructed with a language, font face, size, text
 * and alignment mode, and answers them through MyFontFace, MyFontSize, MyText and MyMode. Its font
 * list is filled from the control registered under sorvex::kAllFonts2ProgId, so unregistering that
 * class leaves the list empty. construct releases any previous object and then keeps the form and
 * its font box in fields. A test may construct several times, and may show one object more than
 * once.
 */
#include "DialogTest.h"

#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "sorvex/IAllFonts2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace ravelle::dialogs::test {
namespace {

class TextShapeDialog : public DialogTest {
protected:
    void construct(const std::string& face, int32_t size, const std::string& text, int32_t mode) {
        // Released first, so at most one such object lives at a time.
        dialog.reset();
        dialog = make("FORMETS");
        callByName(dialog.get(), "Constructor", "ENG", face, size, text, mode);
        // Looked up again on each construct, because each construction builds its own form.
        form = formNamed("frmEditTextShape");
        fonts = child<QComboBox>(form, "cmbFonts");
    }
    std::string face() { return callByName(dialog.get(), "MyFontFace").toString(); }
    int32_t size() { return callByName(dialog.get(), "MyFontSize").toLong(); }
    std::string text() { return callByName(dialog.get(), "MyText").toString(); }
    int32_t mode() { return callByName(dialog.get(), "MyMode").toLong(); }

    ComPtr<IDispatch> dialog;
    QDialog* form = nullptr;
    QComboBox* fonts = nullptr;
};

// Returns the rows in list order, so comparing lists checks their order as well.
QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

} // namespace

TEST_F(TextShapeDialog, ListsTheFontControlsFacesInAlphabeticalOrder) {
    construct("Courier", 100, "[Text]", 2);
    // Both spellings of Arial are listed as separate rows.
    EXPECT_EQ(itemsOf(fonts), (QStringList{"arial", "Arial", "Courier", "DejaVu Sans", "Liberation Serif"}));
}

TEST_F(TextShapeDialog, OkWithoutChangesAnswersTheGivenValuesAsTheListSpellsTheFace) {
    construct("arial", 100, "[Text]", 2); // the last match of the list wins
    // The match ignores case: the given "arial" matches both rows, and the later row, "Arial", is
    // shown and answered.
    EXPECT_EQ(fonts->currentText(), "Arial");
    // Mode 2 checks the second alignment button. Modes 1 to 3 go with tlbAlignment_1 to
    // tlbAlignment_3.
    EXPECT_TRUE(child<QToolButton>(form, "tlbAlignment_2")->isChecked());
    showAndClick(dialog.get(), "btnOK");
    EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
    EXPECT_EQ(face(), "Arial");
    EXPECT_EQ(size(), 100);
    EXPECT_EQ(text(), "[Text]");
    EXPECT_EQ(mode(), 2);
}

// A face that is not installed stays the shape's face, shown in the list's
// place, until the user picks one of the list: editing only the text must
// not lose the font.
TEST_F(TextShapeDialog, AFaceThatIsNotInstalledIsKeptUntilTheUserPicksAnother) {
    construct("Palatino Linotype", 240, "Allegro", 1);
    // No row is selected; the face appears only as placeholder text.
    EXPECT_EQ(fonts->currentIndex(), -1);
    EXPECT_EQ(fonts->placeholderText(), "Palatino Linotype");
    showModal(dialog.get(), [](QDialog& window) {
        auto* box = child<QLineEdit>(&window, "txtText");
        box->selectAll();
        QTest::keyClicks(box, "Adagio");
        click(&window, "btnOK");
    });
    EXPECT_EQ(face(), "Palatino Linotype");
    EXPECT_EQ(text(), "Adagio");

    showModal(dialog.get(), [](QDialog& window) {
        // Showing the same object a second time: picking row 2, "Courier", replaces the kept face.
        child<QComboBox>(&window, "cmbFonts")->setCurrentIndex(2);
        click(&window, "btnOK");
    });
    EXPECT_EQ(face(), "Courier");
}

TEST_F(TextShapeDialog, WithoutTheFontControlTheListIsEmptyAndTheFaceKept) {
    // The lookup is dereferenced, so the font control's class must still be registered when this
    // test starts.
    com::unregisterClass(*com::clsidFromProgId(sorvex::kAllFonts2ProgId));
    // Nor is the real control beside the program to be found.
    platform::setProgramFolderOverride("/nonexistent");
    construct("Arial", 100, "x", 3);
    // Cleared right after construct, so later tests search the usual program folder again.
    platform::setProgramFolderOverride("");
    EXPECT_EQ(fonts->count(), 0);
    EXPECT_EQ(face(), "Arial");
}

TEST_F(TextShapeDialog, SizeIsClampedAndAModeOutsideTheButtonsIsKept) {
    const struct {
        int32_t size;
        int32_t answer;
    } sizes[] = {{5, 10}, {-7, 10}, {10, 10}, {2000, 2000}, {2001, 2000}, {640, 640}};
    // Sizes below 10, negatives included, come back as 10, and sizes above 2000 as 2000. In-range
    // values such as 640 come back unchanged.
    for (const auto& c : sizes) {
        construct("Courier", c.size, "x", 1);
        EXPECT_EQ(size(), c.answer) << c.size;
    }
    // Modes 0, 4 and -1 check none of the three buttons, yet come back unchanged until a button is
    // clicked.
    for (int32_t given : {0, 4, -1}) {
        construct("Courier", 100, "x", given);
        for (const char* button : {"tlbAlignment_1", "tlbAlignment_2", "tlbAlignment_3"})
            EXPECT_FALSE(child<QToolButton>(form, button)->isChecked()) << given << " " << button;
        EXPECT_EQ(mode(), given);
    }
    // This is the last object constructed, given mode -1; clicking the third button replaces it
    // with 3.
    showModal(dialog.get(), [](QDialog& window) {
        click(&window, "tlbAlignment_3");
        click(&window, "btnOK");
    });
    EXPECT_EQ(mode(), 3);
}

TEST_F(TextShapeDialog, TheSliderAndButtonsSetSizeAndMode) {
    construct("Courier", 100, "x", 1);
    showModal(dialog.get(), [](QDialog& window) {
        auto* slider = child<QSlider>(&window, "sldFontSize");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_PageUp);
        QTest::keyClick(slider, Qt::Key_Right);
        click(&window, "tlbAlignment_2");
        click(&window, "btnOK");
    });
    // From 100, the expected 151 is one PageUp step of 50 plus one Right step of 1.
    EXPECT_EQ(size(), 151);
    EXPECT_EQ(mode(), 2);
}

// The one-line box cannot show a text of several lines whole: such a text
// comes back as it was unless the user edits it.
TEST_F(TextShapeDialog, ATextOfSeveralLinesComesBackUnlessEdited) {
    construct("Courier", 100, "Vivace\r\nma non troppo", 2);
    // A text with CR LF line breaks comes back unchanged when OK is pressed without editing it.
    showAndClick(dialog.get(), "btnOK");
    EXPECT_EQ(text(), "Vivace\r\nma non troppo");

    construct("Courier", 100, "Vivace\r\nma non troppo", 2);
    showModal(dialog.get(), [](QDialog& window) {
        auto* box = child<QLineEdit>(&window, "txtText");
        box->selectAll();
        QTest::keyClicks(box, "Presto");
        pressKey(window, Qt::Key_Return); // Enter is OK
    });
    EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
    EXPECT_EQ(text(), "Presto");
}

} // namespace ravelle::dialogs::test
