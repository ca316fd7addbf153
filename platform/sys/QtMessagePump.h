#pragma once

// Lets the Qt event loop pump the window-message queue of the thread that
// runs the application object, so that hidden windows get their messages
// in a program without a loop of its own. Other threads, and tests without
// an application object, pump by hand.
namespace platform {

// True when the calling thread's queue is (now) pumped by the Qt event
// loop; false without an application object or on another thread.
bool pumpMessagesInQtEventLoop();

} // namespace platform
