#pragma once
#include <string>
#include <string_view>

#include "velmora/services/CaptionTables.h"
#include "velmora/services/ChangeEvent.h"

// The user interface's language: English ("ENG") or Dutch ("NL"). The
// language object holds the current code, stores it in the settings, tells
// the open windows when it changes, captions the frame's and the document
// windows' menus and translates the program's messages, which are written in
// English.
namespace vl {

inline constexpr std::string_view kEnglish = "ENG";
inline constexpr std::string_view kDutch = "NL";

// "NL" stays "NL"; every other code, the empty one included, is "ENG".
std::string KnownLanguage(std::string_view language);

class clsLanguageChange {
public:
    // Reads the stored code; a missing, empty or unknown one means English.
    clsLanguageChange();
    // Starts with the given code without reading the settings.
    explicit clsLanguageChange(std::string_view language);

    // Makes `language` current, raises the change event and stores it, on
    // every call, also when that language is already in force.
    void Change(std::string_view language);
    const std::string& GetLanguage() const { return language_; }

    // Captions one control (window, menu entry, ...) in the current language.
    void Resource(CaptionedControl& ctrl) const;
    void ResourceNL(CaptionedControl& ctrl) const;
    void ResourceENG(CaptionedControl& ctrl) const;

    // The English message `text` in the current language. A message the
    // Dutch table lacks stays English.
    std::string Translate(const std::string& text) const;

    // Raised by Change with the new code.
    ChangeEvent<std::string>& OnChange() { return changeEvent_; }

private:
    std::string language_;
    ChangeEvent<std::string> changeEvent_;
};

// The program's one language object, created on first use from the settings.
clsLanguageChange& gclsLanguageChange();

// Shorthand for gclsLanguageChange().Translate(text).
std::string Translate(const std::string& text);

} // namespace vl
