/*
 * Lets the language object caption any Qt object by name and control-array index. `SetCaption`
 * picks the first matching kind in a fixed order. `QMenu` is tested before the plain-widget case,
 * because a menu is also a widget and would otherwise get a window title. Objects that are neither
 * actions nor widgets are left unchanged.
 */
#include "velmora/shell/QtCaptioning.h"

#include "velmora/services/clsLanguageChange.h"
#include "velmora/shell/FrameMenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace vl {

std::string QtCaptionedControl::Name() const { return object_->objectName().toStdString(); }

std::optional<int> QtCaptionedControl::Index() const { return menuIndexOf(object_); }

void QtCaptionedControl::SetCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    if (auto* action = qobject_cast<QAction*>(object_)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(object_)) {
        menu->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object_)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(object_)) {
        label->setText(text);
    } else if (auto* widget = qobject_cast<QWidget*>(object_)) {
        widget->setWindowTitle(text);
    }
}

void captionInCurrentLanguage(QObject* object) {
    QtCaptionedControl control(object);
    gclsLanguageChange().Resource(control);
}

} // namespace vl
