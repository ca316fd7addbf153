/*
 * Builds the help and error page paths and the error caption. Each language part goes through
 * KnownLanguage, so only the two known codes reach a file name.
 */
#include "velmora/services/HtmlPages.h"

#include "platform/sys/ProgramFolder.h"
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/clsLanguageChange.h"

namespace vl {

std::string HelpPagePath(std::string_view language) {
    const std::string page = platform::dataPath("html", "Help" + KnownLanguage(language) + ".htm");
    // A help page that is missing or cannot be read falls back to the English page.
    if (FileExists(page)) return page;
    return platform::dataPath("html", "Help" + std::string(kEnglish) + ".htm");
}

std::string ErrorPagePath(int16_t number) {
    const std::string language = KnownLanguage(gclsLanguageChange().GetLanguage());
    return platform::dataPath("html", "Error" + std::to_string(number) + language + ".htm");
}

// Through the Dutch table, "Error" becomes "Fout" in Dutch.
std::string ErrorWindowCaption(int16_t number) { return Translate("Error") + " #" + std::to_string(number); }

} // namespace vl
