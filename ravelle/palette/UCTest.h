#pragma once
#include "ravelle/RavelleControls.h"
#include "ravelle/palette/UCFormChoice.h"

#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"
#include "platform/com/WindowedControl.h"

#include <QPointer>
#include <QWidget>

namespace ravelle {

// The window of the test host: it keeps its palette filling it.
class UCTestWindow final : public QWidget {
public:
    explicit UCTestWindow(QWidget* palette);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> palette_;
};

// A control whose only content is one palette, UCFormChoice1, so that the
// palette can be tried out in any host on its own. It has no members and no
// events of its own; the palette inside it keeps its own.
class UCTest final : public com::DispatchObject<UCTest, _UCTest, com::IWindowedControl> {
public:
    UCTest();

    com::HRESULT GetControlWindow(std::int32_t* handle) override;

    UCFormChoice& palette() const { return *UCFormChoice1_; }
    UCTestWindow* window() const { return window_.data(); }

protected:
    ~UCTest() override;
    void* queryExtraInterface(const com::IID& riid) override;

private:
    com::EventSource events_;
    com::ComPtr<UCFormChoice> UCFormChoice1_;
    QPointer<UCTestWindow> window_;
};

} // namespace ravelle
