/*
 * Links control objects and their widgets both ways: a control's IWindowedControl reports the
 * widget's number in the global handle table, and a dynamic property on the widget holds its
 * control's object handle.
 */
#include "platform/ui/HostedWindow.h"

#include "platform/com/ComPtr.h"
#include "platform/com/ObjectHandle.h"
#include "platform/com/WindowedControl.h"
#include "platform/process/HandleTable.h"

#include <QVariant>
#include <QWidget>

namespace platform::ui {
namespace {

constexpr const char* kControlProperty = "velmoraControl";

} // namespace

std::int32_t windowNumber(QWidget* window) {
    return window ? std::int32_t(HandleTable::global().add(window, HandleKind::Window)) : 0;
}

void forgetNumberWhenDestroyed(QWidget* window) {
    QObject::connect(window, &QObject::destroyed, [window] { HandleTable::global().forget(window); });
}

QWidget* controlWindow(com::IUnknown* control) {
    const auto windowed = com::queryInterface<com::IWindowedControl>(control);
    std::int32_t number = 0;
    // Null when the interface is missing, the call fails or it reports 0; otherwise the lookup by
    // number and window kind decides.
    if (!windowed || com::failed(windowed->GetControlWindow(&number)) || number == 0) return nullptr;
    return static_cast<QWidget*>(HandleTable::global().find(std::uint32_t(number), HandleKind::Window));
}

void nameControlOfWindow(QWidget* window, com::IUnknown* control) {
    window->setProperty(kControlProperty, QVariant::fromValue(com::objectHandle(control)));
}

com::ComPtr<com::IUnknown> controlOfWindow(const QWidget* window) {
    if (!window) return {};
    return com::objectFromHandle(window->property(kControlProperty).toUInt());
}

void retireWindow(QWidget* window) {
    if (!window) return;
    HandleTable::global().forget(window);
    // The widget is forgotten first, so its number resolves to nothing at once. Unparenting takes
    // it off its host, and deleteLater waits for the event loop.
    window->hide();
    window->setParent(nullptr);
    window->deleteLater();
}

} // namespace platform::ui
