#include "Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>

// Every dialog in English and Dutch as a picture in the build tree, for a
// person to look at.
namespace ravelle::dialogs::test {
namespace {

using Screenshots = DialogTest;

// Counts distinct colours on every second pixel in both directions, a quarter of the image, to
// tell a drawn dialog from a blank grab.
qsizetype colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

TEST_F(Screenshots, EveryDialogInEnglishAndDutch) {
    const QString folder = VELMORA_SCREENSHOT_DIR;
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const DialogKind& kind : dialogKinds()) {
        for (const char* language : {"ENG", "NL"}) {
            SCOPED_TRACE(std::string(kind.member) + " " + language);
            ComPtr<IDispatch> dialog = make(kind.member);
            kind.construct(dialog.get(), language);
            QDialog* form = formNamed(kind.form);
            ASSERT_TRUE(form);
            // FORMIB is switched to its advanced view first, so its picture includes those
            // controls too.
            if (std::string(kind.member) == "FORMIB") click(form, "btnAdvanced");
            // Show with argument 0 returns while the window stays up, so the grab can follow.
            callByName(dialog.get(), "Show", int16_t(0));
            // Lets pending layout and paint events run, so the grab shows the finished window.
            QApplication::processEvents();
            const QImage picture = form->grab().toImage();
            // Hidden before the next kind or language is made.
            form->hide();
            // More than 8 colours are required; a single-colour grab would give 1.
            EXPECT_GT(colourCount(picture), 8);
            const QString path = QString("%1/%2-%3.png").arg(folder, kind.form, language);
            EXPECT_TRUE(picture.save(path)) << path.toStdString();
        }
    }
}

} // namespace ravelle::dialogs::test
