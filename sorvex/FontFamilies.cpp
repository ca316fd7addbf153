/*
 * Lists the installed font families from Qt's font database, once an application object exists,
 * each as a UTF-8 string.
 */
#include "sorvex/FontFamilies.h"

#include "platform/ui/QtApplication.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

namespace sorvex {

namespace {

constexpr qsizetype kMaxNameCharacters = 999;

std::string cut(const QString& name) {
    // Counts code points rather than UTF-16 units, so the cut never splits a surrogate pair; a
    // 1,200-character name keeps its first 999.
    const QList<uint> characters = name.toUcs4();
    if (characters.size() <= kMaxNameCharacters) return name.toStdString();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kMaxNameCharacters)
        .toStdString();
}

} // namespace

std::vector<std::string> installedFontFamilies() {
    platform::ui::ensureApplication();
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) names.push_back(cut(family));
    return names;
}

} // namespace sorvex
