#include "PaletteFixture.h"

#include "platform/ui/Picture.h"

#include <artwork/EmbeddedPictures.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace {

std::shared_ptr<platform::ui::Picture> embedded(const char* name) {
    return platform::ui::decodePicture(artwork::embeddedPicture(std::string("ravelle/") + name + ".bmp"));
}

// 0x00BBGGRR of a grabbed pixel.
std::uint32_t bgrOf(QRgb rgb) {
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << 8 | std::uint32_t(qBlue(rgb)) << 16;
}

// The item picture, already weighted by its opacity, added over the
// background darkened by that opacity; the sum wraps.
std::uint32_t premultipliedOver(std::uint32_t source, std::uint32_t alphaPixel, std::uint32_t below) {
    const std::uint32_t alpha = (alphaPixel >> 16) & 0xFF; // the blue byte
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xFF;
        const std::uint32_t d = (below >> shift) & 0xFF;
        out |= ((s + (((256 - alpha) * d) >> 8)) & 0xFF) << shift;
    }
    return out;
}

} // namespace

class PaletteRendering : public PaletteFixture {};

TEST_F(PaletteRendering, AnItemCellIsTheItemPictureOverTheBackground) {
    const auto background = embedded("picBackground");
    const auto images = embedded("picImages");
    const auto mask = embedded("picImagesMask");
    const QImage shown = window_->grab().toImage();
    int inked = 0;
    // The quarter note on tab 1: neither chosen nor under the mouse.
    for (int y = 18; y < 18 + 26; ++y)
        for (int x = 4 * 28; x < 5 * 28; ++x) {
            const std::uint32_t below = background->pixel(x % background->width(), y % background->height());
            const std::uint32_t expected = premultipliedOver(images->pixel(x, y - 18), mask->pixel(x, y - 18), below);
            ASSERT_EQ(bgrOf(shown.pixel(x, y)), expected) << x << ", " << y;
            inked += expected != below;
        }
    EXPECT_GT(inked, 20); // the cell holds a picture, not background alone
}

// Pictures for people to look at: each tab with a tool chosen, the mouse
// over an item and its tooltip, in both languages.
TEST_F(PaletteRendering, ScreenshotsOfEachTabInBothLanguages) {
    const char* folder = std::getenv("VELMORA_SCREENSHOTS");
    ASSERT_TRUE(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        int tab;
        Cell hovered;
    } tabs[] = {{1, {5, 1}}, {2, {3, 4}}, {3, {4, 6}}};
    palette_->UpdateSelected(); // the initial tools are shown, so that the dots change over at once
    palette_->SelectItem("mnuTuplet", 1);
    palette_->SelectItem("mnuPeriods", 1);
    palette_->UpdateSelected();
    for (const char* language : {"ENG", "NL"}) {
        palette_->put_language(language);
        for (const auto& [tab, cell] : tabs) {
            clickTab(tab);
            const QPoint at = cellCentre(cell.first, cell.second);
            moveTo(at.x() - 1, at.y());
            moveTo(at.x(), at.y());
            ASSERT_NE(scene().NoteTextLayerID(), 0);
            const QString name =
                QString("%1/palette-tab%2-%3.png").arg(folder).arg(tab).arg(QString(language).toLower());
            EXPECT_TRUE(window_->grab().save(name)) << name.toStdString();
        }
    }
}
