/*
 * Loads button pictures from the library's embedded bitmaps and lays picture buttons side by side
 * in one exclusive button group. Each button's group id equals its 1-based number, so press,
 * pressed and the click handler all use the same numbers as button().
 */
#include "ravelle/dialogs/PictureToolbar.h"

#include "artwork/EmbeddedPictures.h"

#include <QButtonGroup>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include <string>

namespace ravelle::dialogs {

QPixmap embeddedPixmap(std::string_view name) {
    const auto bytes = artwork::embeddedPicture("ravelle/" + std::string(name) + ".bmp");
    QImage image;
    // If loading fails the image stays null, so the pixmap and the button icon are empty.
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    return QPixmap::fromImage(image);
}

PictureToolbar::PictureToolbar(QWidget* parent, const char* name, const std::vector<Item>& items, QSize buttonSize)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setObjectName(name);
    group_->setExclusive(true);
    int left = 0;
    for (const Item& item : items) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString("%1_%2").arg(name).arg(buttons_.size() + 1));
        button->setCheckable(true);
        button->setIcon(QIcon(item.picture));
        button->setIconSize(item.picture.size());
        button->setText(item.caption);
        button->setToolButtonStyle(item.caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(false);
        // Each button sits 2 pixels right of the previous one; the resize below drops the gap
        // after the last.
        button->setGeometry(left, 0, buttonSize.width(), buttonSize.height());
        // The id is the button's number, one more than its index in buttons_.
        group_->addButton(button, static_cast<int>(buttons_.size()) + 1);
        buttons_.push_back(button);
        left += buttonSize.width() + 2;
    }
    resize(left - 2, buttonSize.height());
}

bool PictureToolbar::press(int number) {
    if (number < 1 || number > count()) return false;
    // setChecked does not emit clicked, so a press from code never reaches the onClicked handler.
    button(number)->setChecked(true);
    return true;
}

int PictureToolbar::pressed() const {
    const int id = group_->checkedId();
    // checkedId is -1 while no button is checked.
    return id < 0 ? 0 : id;
}

void PictureToolbar::onClicked(std::function<void(int)> handler) {
    connect(group_, &QButtonGroup::idClicked, this, [handler = std::move(handler)](int id) { handler(id); });
}

} // namespace ravelle::dialogs
