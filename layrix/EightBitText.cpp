#include "layrix/EightBitText.h"

#include "platform/lang/CodePage.h"

#include <QList>
#include <QString>

namespace layrix {

std::string eightBitText(const std::string& utf8, std::size_t maxCharacters) {
    // Malformed UTF-8 decodes to replacement characters, which the code page
    // cannot hold either.
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::string result;
    std::size_t characters = 0;
    for (char32_t code : text.toUcs4()) {
        if (characters++ == maxCharacters) break;
        const std::string one = QString::fromUcs4(&code, 1).toStdString();
        result += platform::fitsCodePage(one) ? one : std::string("?");
    }
    return result;
}

} // namespace layrix
