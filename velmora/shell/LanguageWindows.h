#pragma once
#include <QDialog>

#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The two small windows in which the user chooses the interface language:
// the options window (which also switches the splash window on or off) and
// the window of the very first start.
namespace vl {

// The language buttons both windows share: "English" (ENG) and
// "Nederlands" (NL), each carrying its language code.
class LanguageButtons {
public:
    LanguageButtons(QWidget* window, int top);
    QRadioButton* button(int index) const { return buttons_[index]; }
    // Selects the button of `language`; none when no button stands for it.
    void select(const std::string& language);
    // The code of the selected button; empty when none is selected.
    std::string selectedCode() const;

private:
    QRadioButton* buttons_[2];
};

class frmOptions : public QDialog {
public:
    frmOptions();
    // Captions the window in `language` and shows the stored splash choice.
    void Constructor(const std::string& language);
    // The load step: selects the button of the language in force.
    void Form_Load();

    QPushButton* btnOK() const { return ok_; }
    QPushButton* btnCancel() const { return cancel_; }
    QCheckBox* chkSplash() const { return splash_; }
    const LanguageButtons& optLanguage() const { return language_; }

private:
    void onOk();

    QLabel* label_;
    LanguageButtons language_;
    QCheckBox* splash_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class frmFirstTime : public QDialog {
public:
    frmFirstTime();
    // Makes the selected language current and answers its code.
    std::string GetLanguage();

    QPushButton* btnOK() const { return ok_; }
    const LanguageButtons& optLanguage() const { return language_; }

private:
    LanguageButtons language_;
    QPushButton* ok_;
};

} // namespace vl
