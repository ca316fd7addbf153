#include "velmora/services/clsLanguageChange.h"

#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/SettingKeys.h"
#include "velmora/services/TranslationTable.h"

#include <memory>

namespace vl {

namespace {

std::unique_ptr<clsLanguageChange>& globalLanguageObject() {
    static std::unique_ptr<clsLanguageChange> object;
    return object;
}

// Set while the global object reads its stored code: a settings failure
// reported meanwhile is translated without it.
bool g_creatingGlobal = false;

} // namespace

std::string KnownLanguage(std::string_view language) { return std::string(language == kDutch ? kDutch : kEnglish); }

clsLanguageChange::clsLanguageChange()
    : language_(KnownLanguage(
          GetSettingSafe(kLanguageSetting.app, kLanguageSetting.section, kLanguageSetting.key, kEnglish))) {}

clsLanguageChange::clsLanguageChange(std::string_view language) : language_(KnownLanguage(language)) {}

void clsLanguageChange::Change(std::string_view language) {
    language_ = KnownLanguage(language);
    changeEvent_.Raise(std::string(language_));
    // A listener may have changed the language again: store what is in force.
    SaveSettingSafe(kLanguageSetting.app, kLanguageSetting.section, kLanguageSetting.key, language_);
}

void clsLanguageChange::Resource(CaptionedControl& ctrl) const {
    if (language_ == kDutch) {
        ResourceNL(ctrl);
    } else {
        ResourceENG(ctrl);
    }
}

void clsLanguageChange::ResourceNL(CaptionedControl& ctrl) const { ApplyCaptionTable(DutchCaptionTable(), ctrl); }

void clsLanguageChange::ResourceENG(CaptionedControl& ctrl) const { ApplyCaptionTable(EnglishCaptionTable(), ctrl); }

std::string clsLanguageChange::Translate(const std::string& text) const {
    if (language_ == kDutch) {
        if (const auto dutch = DutchTextFor(text)) return std::string(*dutch);
    }
    return text;
}

clsLanguageChange& gclsLanguageChange() {
    auto& object = globalLanguageObject();
    if (!object) {
        g_creatingGlobal = true;
        struct Reset {
            ~Reset() { g_creatingGlobal = false; }
        } reset;
        object = std::make_unique<clsLanguageChange>();
    }
    return *object;
}

std::string Translate(const std::string& text) {
    // The language that a store which cannot be read falls back to.
    if (g_creatingGlobal) return text;
    return gclsLanguageChange().Translate(text);
}

} // namespace vl
