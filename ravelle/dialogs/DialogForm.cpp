/*
 * Forms the base of the library's modal editing dialogs. The constructor fixes the dialog's name
 * and size. Show centres the dialog on the primary screen, makes it transient for the active
 * window, and then either runs it modally or shows it. placeOkCancel creates the two buttons and
 * routes their clicks to the virtual onOk and onCancel. A bare Escape clicks Cancel. caption
 * chooses a control's English or Dutch text by language.
 */
#include "ravelle/dialogs/DialogForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace ravelle::dialogs {

Language languageOf(const std::string& code) {
    if (code == "ENG") return Language::English;
    if (code == "NL") return Language::Dutch;
    return Language::Designed;
}

DialogForm::DialogForm(const char* name, int width, int height) {
    setObjectName(name);
    // The frame gets only a title and a close button, and the fixed-size hint keeps it from being
    // resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(width, height);
}

void DialogForm::Show(std::optional<int16_t> mode) {
    placeBeforeShowing();
    belongToActiveWindow();
    // When no mode is given, value_or(0) makes it 0, so the dialog is shown modelessly. exec
    // blocks until done is called.
    if (mode.value_or(0) == 1)
        exec();
    else
        show();
}

void DialogForm::placeOkCancel(int okLeft, int top, bool okIsDefault) {
    ok_ = makeButton(this, "btnOK", "OK", QRect(okLeft, top, 81, 25));
    // Both buttons are 81 pixels wide and Cancel starts 89 pixels right of OK, which leaves an
    // 8-pixel gap.
    cancel_ = makeButton(this, "btnCancel", "Cancel", QRect(okLeft + 89, top, 81, 25));
    ok_->setDefault(okIsDefault);
    ok_->setAutoDefault(okIsDefault);
    // Cancel is never an auto-default button, so focus on Cancel does not make Enter activate it.
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { onOk(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { onCancel(); });
}

void DialogForm::confirm() {
    // Success is set before done, so it already reads true when exec returns.
    Success = true;
    done(Accepted);
}

void DialogForm::setText(QWidget* widget, const QString& text) {
    // The order of the checks matters, because a group box or label is also a QWidget: any other
    // widget gets its window title set.
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        frame->setTitle(text);
    else
        widget->setWindowTitle(text);
}

void DialogForm::caption(Language language, QWidget* widget, const char* english, const char* dutch) {
    // With Language::Designed neither branch runs and the text stays as created.
    if (language == Language::English) setText(widget, QString::fromUtf8(english));
    if (language == Language::Dutch) setText(widget, QString::fromUtf8(dutch));
}

void DialogForm::placeBeforeShowing() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // On an available area of 1920 by 1040 at the origin, the area's centre is (959, 519); a 400
    // by 300 dialog then moves to (759, 369).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

// The window is not made the dialog's parent: the dialog object, not a
// window, decides when the dialog goes.
void DialogForm::belongToActiveWindow() {
    QWidget* owner = QApplication::activeWindow();
    // With no active window, with the dialog itself active, or with no native window to own it,
    // the dialog keeps no owner.
    if (!owner || owner == this || !owner->windowHandle()) return;
    winId(); // makes the native window that takes the owner
    if (QWindow* window = windowHandle()) window->setTransientParent(owner->windowHandle());
}

// Escape is the Cancel button, so that a form's own Cancel (the lyric
// dialog remembers where it was) runs for both; the close box only hides.
void DialogForm::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier, or on a form that never called placeOkCancel, goes to QDialog's own
    // handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancel_) {
        cancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* text, const QRect& place) {
    // The parent owns the label and deletes it with itself.
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* text, const QRect& place) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

} // namespace ravelle::dialogs
