// The help and error pages shown by the help and error windows.
#include "PictureFile.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace artwork::test {
namespace {

// Checks each page for a doctype, a title, no scripts or event handlers, and links that stay
// inside the help folder. ASSERT_FALSE on an empty or missing page leaves the whole test, so the
// pages after it go unchecked.
TEST(HelpPages, EveryPageIsPlainHtmlWithoutScriptsOrOutsideLinks) {
    for (const char* page :
         {"HelpENG.htm", "HelpNL.htm", "Error4ENG.htm", "Error4NL.htm", "Error12ENG.htm", "Error12NL.htm"}) {
        SCOPED_TRACE(page);
        const QString text = QString::fromUtf8(readWholeFile(QString("html/") + page));
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.startsWith("<!DOCTYPE html>"));
        EXPECT_TRUE(text.contains("<title>"));
        EXPECT_FALSE(text.contains("<script", Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains("javascript:", Qt::CaseInsensitive));
        // Matches an inline handler attribute: whitespace, then "on" and word characters, then
        // optional spaces and an equals sign, as in " onclick =".
        EXPECT_FALSE(text.contains(QRegularExpression(R"(\son\w+\s*=)", QRegularExpression::CaseInsensitiveOption)));
        const QRegularExpression link(R"re(href="([^"]*)")re");
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            // A target passes when it starts with '#' or names a file that exists under html/,
            // relative to the working directory.
            EXPECT_TRUE(target.startsWith('#') || QFile::exists("html/" + target)) << target.toStdString();
        }
    }
}

TEST(HelpPages, ErrorPagesExplainTheirOwnError) {
    EXPECT_TRUE(QString::fromUtf8(readWholeFile("html/Error4ENG.htm")).contains("Error 4"));
    EXPECT_TRUE(QString::fromUtf8(readWholeFile("html/Error12ENG.htm")).contains("Error 12"));
    EXPECT_TRUE(QString::fromUtf8(readWholeFile("html/Error4NL.htm")).contains("Fout 4"));
    EXPECT_TRUE(QString::fromUtf8(readWholeFile("html/Error12NL.htm")).contains("Fout 12"));
}

// Each picture folder must carry the font's licence text beside its pictures.
TEST(FontLicence, TravelsWithThePicturesDrawnFromTheFont) {
    for (const char* folder : {"images1", "images2"})
        EXPECT_TRUE(
            QString::fromUtf8(readWholeFile(QString(folder) + "/Emmentaler-OFL.txt")).contains("SIL Open Font License"))
            << folder;
}

} // namespace
} // namespace artwork::test
