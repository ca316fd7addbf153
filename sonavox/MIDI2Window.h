#pragma once
#include "platform/ui/ControlWindow.h"

namespace sonavox {

// The window of the MIDI output control. The control plays without showing
// anything, so on a form it is only a placeholder: its bounds framed, with
// "MIDI2" in the middle. It starts hidden and parentless, named "MIDI2"
// until its host names it.
class MIDI2Window : public platform::ui::ControlWindow {
public:
    MIDI2Window();

protected:
    void onPaint(QPainter& painter, const platform::ui::WindowRect& update) override;
};

} // namespace sonavox
