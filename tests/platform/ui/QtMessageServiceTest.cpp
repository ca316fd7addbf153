/*
 * Runs the message and input boxes of QtMessageService modally and answers them from a zero-delay
 * timer, as a user would, then checks the answer returned and what the box showed.
 */
#include "platform/ui/QtMessageService.h"

#include "platform/ui/QtApplication.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

// Acts on the modal box once it is shown, as a user would.
void whenModal(std::function<void(QWidget*)> act) {
    // The timer fires only once the modal event loop is running, so by then the box is the active
    // modal widget; if no modal widget is active, act is not called.
    QTimer::singleShot(0, [act] {
        if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
    });
}

} // namespace

TEST(QtMessageService, ShowsTheTextAndAnswersTheChosenButton) {
    ensureApplication();
    QtMessageService service;
    QString caption, text;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // ASSERT_NE inside the lambda only leaves the lambda, not the test.
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->buttons().size(), 3);
        box->button(QMessageBox::No)->click();
    });
    // An empty caption argument gives the default title checked below; Yes, No and Cancel make
    // three buttons.
    EXPECT_EQ(service.messageBox("Save Changes?", "", MbYesNoCancel | MbIconQuestion), AnswerNo);
    EXPECT_EQ(caption, "Velmora 2.2");
    EXPECT_EQ(text, "Save Changes?");
}

TEST(QtMessageService, InputBoxAnswersTheTypedTextOrNothingWhenCancelled) {
    ensureApplication();
    QtMessageService service;
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textValue(), "4");
        dialog->setTextValue("12");
        dialog->accept();
    });
    EXPECT_EQ(service.inputBox("Bars?", "Insert", "4"), "12");
    // Rejecting the dialog makes inputBox answer an empty string rather than the default "4".
    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(service.inputBox("Bars?", "Insert", "4"), "");
}
