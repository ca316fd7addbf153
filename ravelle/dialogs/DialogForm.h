#pragma once
#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QAbstractButton;
class QLabel;
class QPushButton;

// What every editing dialog of the library shares: the public Success flag,
// the modal show, OK and Cancel under the content, Escape and the close box
// as Cancel, and captions chosen by the language code the caller gives.
namespace ravelle::dialogs {

enum class Language { English, Dutch, Designed };

// "ENG" and "NL", compared exactly; any other code keeps the designed captions.
Language languageOf(const std::string& code);

class DialogForm : public QDialog {
public:
    // Success: false until the user confirms.
    bool Success = false;

    // 1 shows the window modally and returns once it is hidden again; any
    // other mode shows it and returns at once.
    void Show(std::optional<int16_t> mode);

protected:
    // name is the form's own name; width and height its fixed client size.
    DialogForm(const char* name, int width, int height);

    // OK and Cancel side by side at the given top; OK reads "OK" in every
    // language and is the default button unless the form says otherwise.
    void placeOkCancel(int okLeft, int top, bool okIsDefault = true);
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // What the two buttons do; OK sets Success and hides the window.
    virtual void onOk() { confirm(); }
    virtual void onCancel() { done(Rejected); }
    void confirm();

    // Sets the English or Dutch text of a window, label, button or frame;
    // the designed text stays for any other language.
    static void caption(Language language, QWidget* widget, const char* english, const char* dutch);
    static void setText(QWidget* widget, const QString& text);

    // Opens in the middle of the screen unless the form places itself.
    virtual void placeBeforeShowing();
    // Belongs to the window the user works in, so that it stays above it
    // and has no task-bar entry of its own.
    void belongToActiveWindow();

    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Small builders for the forms' controls, each named as the forms name them.
QLabel* makeLabel(QWidget* parent, const char* name, const char* text, const QRect& place);
QPushButton* makeButton(QWidget* parent, const char* name, const char* text, const QRect& place);

} // namespace ravelle::dialogs
