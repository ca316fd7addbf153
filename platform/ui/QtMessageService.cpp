/*
 * Shows message boxes and input boxes as modal Qt dialogs, making sure the Qt application exists
 * first. In a message box's style, the low four bits choose the set of buttons and the next four
 * bits choose the icon. Each button in a set carries the number that messageBox answers when it is
 * clicked.
 */
#include "platform/ui/QtMessageService.h"

#include "platform/ui/QtApplication.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform::ui {
namespace {

// Classic answers for the button sets beyond the ones MessageService names.
constexpr int kAnswerAbort = 3;
constexpr int kAnswerRetry = 4;
constexpr int kAnswerIgnore = 5;

using ButtonSet = std::vector<std::pair<QMessageBox::StandardButton, int>>;

// An unknown button style gets a single Ok button, and so does style 0. Style 2 gives Abort, Retry
// and Ignore, and style 5 gives Retry and Cancel.
ButtonSet buttonsOf(int style) {
    switch (style & 0xF) {
    case MbOkCancel: return {{QMessageBox::Ok, AnswerOk}, {QMessageBox::Cancel, AnswerCancel}};
    case 2:
        return {{QMessageBox::Abort, kAnswerAbort},
                {QMessageBox::Retry, kAnswerRetry},
                {QMessageBox::Ignore, kAnswerIgnore}};
    case MbYesNoCancel:
        return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}, {QMessageBox::Cancel, AnswerCancel}};
    case MbYesNo: return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}};
    case 5: return {{QMessageBox::Retry, kAnswerRetry}, {QMessageBox::Cancel, AnswerCancel}};
    default: return {{QMessageBox::Ok, AnswerOk}};
    }
}

// Any icon bits that are not matched give a box without an icon.
QMessageBox::Icon iconOf(int style) {
    switch (style & 0xF0) {
    case MbIconStop: return QMessageBox::Critical;
    case MbIconQuestion: return QMessageBox::Question;
    case MbIconExclamation: return QMessageBox::Warning;
    case MbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// An empty caption becomes the program title.
QString captionOrTitle(const std::string& caption) {
    return QString::fromStdString(caption.empty() ? std::string(kProgramTitle) : caption);
}

} // namespace

int QtMessageService::messageBox(const std::string& text, const std::string& caption, int style) {
    ensureApplication();
    QMessageBox box(iconOf(style), captionOrTitle(caption), QString::fromStdString(text));
    const ButtonSet buttons = buttonsOf(style);
    for (const auto& [button, answer] : buttons) {
        QPushButton* added = box.addButton(button);
        // Escape and the close box answer Cancel when the box has one, and
        // the only button of a one-button box otherwise.
        if (answer == AnswerCancel || buttons.size() == 1) box.setEscapeButton(added);
    }
    // The box is closed before its answer is read, and clickedButton names the button that closed
    // it.
    box.exec();
    const auto chosen = box.standardButton(box.clickedButton());
    for (const auto& [button, answer] : buttons)
        if (button == chosen) return answer;
    // A close that matches no button in the set answers defaultAnswer of the style.
    return defaultAnswer(style);
}

std::string QtMessageService::inputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
    ensureApplication();
    bool accepted = false;
    const QString answer = QInputDialog::getText(nullptr, captionOrTitle(title), QString::fromStdString(prompt),
                                                 QLineEdit::Normal, QString::fromStdString(defaultText), &accepted);
    // A cancelled dialog answers an empty string, just as an accepted empty text does.
    return accepted ? answer.toStdString() : std::string();
}

} // namespace platform::ui
