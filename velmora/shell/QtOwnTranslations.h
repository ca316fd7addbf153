#pragma once
#include <QTranslator>

#include <string>

// The texts of Qt's own dialogs (file, print, the standard buttons) in the
// program's language: Qt's Dutch translations while the language is NL,
// Qt's English otherwise.
namespace vl {

class QtOwnTranslations {
public:
    QtOwnTranslations() = default;
    QtOwnTranslations(const QtOwnTranslations&) = delete;
    QtOwnTranslations& operator=(const QtOwnTranslations&) = delete;

    // Installs or removes Qt's Dutch for the language code ("NL" or "ENG").
    // Without Qt's translation files installed, the dialogs stay English.
    void follow(const std::string& language);

private:
    QTranslator dutch_;
    bool installed_ = false;
};

} // namespace vl
