/*
 * Hosts one UCFormChoice palette so it can be tried on its own. UCTestWindow takes the palette's
 * widget as its child and stretches it over itself on every resize. UCTest creates the palette,
 * builds the window around it and reports that window's number through GetControlWindow.
 */
#include "ravelle/palette/UCTest.h"

#include "platform/ui/HostedWindow.h"

#include <QResizeEvent>

namespace ravelle {

UCTestWindow::UCTestWindow(QWidget* palette) : palette_(palette) {
    setObjectName("UCTest");
    // With no palette widget, the window stays empty.
    if (palette) {
        palette->setObjectName("UCFormChoice1");
        palette->setParent(this);
        palette->show();
    }
    resize(463, 240);
}

void UCTestWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (palette_) palette_->setGeometry(0, 0, width(), height());
}

UCTest::UCTest() : events_(unknown(), {DIID___UCTest}), UCFormChoice1_(com::makeObject<UCFormChoice>()) {
    window_ = new UCTestWindow(UCFormChoice1_->window());
    platform::ui::forgetNumberWhenDestroyed(window_);
}

UCTest::~UCTest() {
    // The palette is released before the window is retired.
    UCFormChoice1_.reset();
    platform::ui::retireWindow(window_);
}

void* UCTest::queryExtraInterface(const com::IID& riid) { return events_.queryInterface(riid); }

com::HRESULT UCTest::GetControlWindow(std::int32_t* handle) {
    // A null handle is refused, and nothing is written.
    if (!handle) return com::E_POINTER;
    *handle = platform::ui::windowNumber(window_);
    return com::S_OK;
}

} // namespace ravelle
