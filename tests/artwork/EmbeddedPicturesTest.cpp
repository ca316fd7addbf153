// Pictures the extras library and the program carry inside themselves.
#include "PictureFile.h"

#include "artwork/EmbeddedPictures.h"

#include <gtest/gtest.h>

namespace artwork::test {
namespace {

// An empty byte buffer adds a non-fatal failure naming the picture and gives a null image. The
// calling test then goes on, and its own checks fail on that image.
QImage embedded(const QString& name) {
    const auto bytes = embeddedPicture(name.toStdString());
    if (bytes.empty()) {
        ADD_FAILURE() << "no embedded picture " << name.toStdString();
        return {};
    }
    return readBitmapBytes(bytes, name);
}

TEST(EmbeddedPictures, EveryPictureHasItsFixedSize) {
    struct Expected {
        QString name;
        QSize size;
    };
    std::vector<Expected> expected = {
        {"ravelle/picBackground.bmp", {166, 111}},  {"ravelle/picImages.bmp", {280, 234}},
        {"ravelle/picImagesMask.bmp", {280, 234}},  {"ravelle/picMOver.bmp", {28, 26}},
        {"ravelle/picMOverMask.bmp", {28, 26}},     {"ravelle/picMSelected.bmp", {28, 26}},
        {"ravelle/picMSelectedMask.bmp", {28, 26}}, {"ravelle/picTabje.bmp", {81, 18}},
        {"ravelle/picTabjeMask.bmp", {81, 18}},     {"ravelle/picTabjeGrey.bmp", {81, 18}},
        {"ravelle/picTooltip.bmp", {295, 20}},      {"velmora/picBack.bmp", {512, 256}},
        {"velmora/picDelete.bmp", {11, 10}},        {"velmora/Decoration.bmp", {54, 150}}};
    // These loops add 30 names to the 14 above, 44 in all; key signatures are padded to two
    // digits, so 7 becomes ravelle/KeySig07.bmp.
    for (int nr = 0; nr <= 3; ++nr) expected.push_back({QString("ravelle/Clef%1.bmp").arg(nr), {23, 44}});
    for (int nr = 1; nr <= 15; ++nr)
        expected.push_back({QString("ravelle/KeySig%1.bmp").arg(nr, 2, 10, QChar('0')), {94, 57}});
    for (int kind = 1; kind <= 4; ++kind) expected.push_back({QString("ravelle/BarLine%1.bmp").arg(kind), {28, 43}});
    for (int type = 0; type <= 3; ++type) expected.push_back({QString("ravelle/RepeatLine%1.bmp").arg(type), {48, 48}});
    for (int mode = 1; mode <= 3; ++mode) expected.push_back({QString("ravelle/Align%1.bmp").arg(mode), {14, 14}});
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(embedded(e.name).size(), e.size);
    }
    // The wizard decoration is only checked to decode, not for a size, and it is the one embedded
    // name left out of expected.
    EXPECT_FALSE(embedded("ravelle/WizardDecoration.bmp").isNull());
    EXPECT_TRUE(embeddedPicture("ravelle/noSuchPicture.bmp").empty());
    // The 44 listed names plus the wizard decoration make 45, so adding or dropping any embedded
    // picture fails this count.
    EXPECT_EQ(embeddedPictureNames().size(), expected.size() + 1);
}

TEST(EmbeddedPictures, AdditivePicturesArePremultipliedAndMasksAreGrey) {
    // Each colour picture is paired with its mask; the grey tab shares the ordinary tab's mask.
    const char* const pairs[][2] = {{"picImages", "picImagesMask"},
                                    {"picMOver", "picMOverMask"},
                                    {"picTabje", "picTabjeMask"},
                                    {"picTabjeGrey", "picTabjeMask"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        const QImage mask = embedded(QString("ravelle/%1.bmp").arg(pair[1]));
        EXPECT_TRUE(isGrey(mask));
        EXPECT_TRUE(isPremultiplied(embedded(QString("ravelle/%1.bmp").arg(pair[0])), mask));
    }
    // These two are only checked to be grey, with no colour picture paired to them.
    EXPECT_TRUE(isGrey(embedded("ravelle/picMSelectedMask.bmp")));
    EXPECT_TRUE(isGrey(embedded("velmora/picDelete.bmp")));
}

TEST(EmbeddedPictures, PaletteSheetHasAnIconInEveryUsedCellOnly) {
    // The cells of the palette's items, row by row; every other cell stays empty.
    const std::vector<std::vector<int>> usedColumns = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                                       {2, 3, 4, 5, 6, 7, 8, 9},
                                                       {0, 1, 2, 3, 4, 6, 7, 8, 9},
                                                       {0, 1, 2, 3, 4, 5, 6, 7},
                                                       {2, 3, 4},
                                                       {2},
                                                       {0, 1, 2, 3, 4, 5, 6, 7, 8},
                                                       {},
                                                       {}};
    // The 280 x 234 sheet divides into 10 columns of 28 and 9 rows of 26, so row 3, column 5 is
    // QRect(140, 78, 28, 26).
    const QImage mask = embedded("ravelle/picImagesMask.bmp");
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 10; ++column) {
            const std::vector<int>& columns = usedColumns[std::size_t(row)];
            const bool used = std::find(columns.begin(), columns.end(), column) != columns.end();
            EXPECT_EQ(hasInk(mask, QRect(column * 28, row * 26, 28, 26)), used)
                << "row " << row << " column " << column;
        }
}

TEST(EmbeddedPictures, TabsAreDarkBehindTheirLightCaptions) {
    const QImage mask = embedded("ravelle/picTabjeMask.bmp");
    for (const char* tab : {"ravelle/picTabje.bmp", "ravelle/picTabjeGrey.bmp"}) {
        SCOPED_TRACE(tab);
        const QImage colour = embedded(tab);
        // Only pixels where the mask's blue channel is exactly 255 are averaged; pixels the mask
        // covers only partly are left out.
        long sum = 0, count = 0;
        for (int y = 0; y < colour.height(); ++y)
            for (int x = 0; x < colour.width(); ++x)
                if (qBlue(mask.pixel(x, y)) == 255) {
                    sum += qGray(colour.pixel(x, y));
                    ++count;
                }
        // More than half of the 81 x 18 = 1458 pixels, so over 729, must count; a failure ends the
        // test before the division by count.
        ASSERT_GT(count, 81 * 18 / 2);
        // The average is an integer division of qGray values, so a true average of 119.9 passes as
        // 119.
        EXPECT_LT(sum / count, 120);
    }
}

TEST(EmbeddedPictures, KeySignaturePreviewsDifferFromEachOther) {
    // Each of the 105 pairs among the 15 previews is compared by QImage equality, so two identical
    // files fail and the message names both numbers.
    for (int a = 1; a <= 15; ++a)
        for (int b = a + 1; b <= 15; ++b)
            EXPECT_NE(embedded(QString("ravelle/KeySig%1.bmp").arg(a, 2, 10, QChar('0'))),
                      embedded(QString("ravelle/KeySig%1.bmp").arg(b, 2, 10, QChar('0'))))
                << a << " and " << b;
}

} // namespace
} // namespace artwork::test
