#pragma once

class QApplication;

namespace platform::ui {

// The one Qt application object of the process. Libraries and tests call
// this before they make a widget; when the program has made its own
// application already, that one is used, and when there is none (not yet, or
// no longer) one is made.
QApplication& ensureApplication();

} // namespace platform::ui
