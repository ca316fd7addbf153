/*
 * Keeps a single Qt Dutch translator installed application-wide only while the language is Dutch.
 * `installed_` makes repeated calls with the same language do nothing.
 */
#include "velmora/shell/QtOwnTranslations.h"

#include "velmora/services/clsLanguageChange.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace vl {

void QtOwnTranslations::follow(const std::string& language) {
    const bool wanted = language == kDutch;
    if (wanted == installed_) return;
    if (!wanted) {
        QCoreApplication::removeTranslator(&dutch_);
        installed_ = false;
        return;
    }
    // The file is loaded once and reused. A failed load leaves `installed_` false, so a later call
    // tries again.
    if (dutch_.isEmpty() && !dutch_.load("qtbase_nl", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    installed_ = QCoreApplication::installTranslator(&dutch_);
}

} // namespace vl
