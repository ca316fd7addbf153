#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Window messages without a window system: hidden windows with window
// procedures, a message queue per thread, post from any thread and dispatch
// on the thread that made the window. Besides posted messages a queue
// watches file descriptors (sockets) on its thread and runs a callback when
// one is ready; the callback usually posts a message.
//
// Nothing runs by itself: a thread pumps its queue, by hand with pump()
// (tests bound every wait) or from the Qt event loop (QtMessagePump.h),
// which watches pollHandle().
namespace platform {

using HWND = uint32_t; // a number of the handle table (kind Window); 0 is none
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

inline constexpr UINT WM_USER = 0x400;

using WindowProc = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a window class under its name; false when the name is taken.
bool registerWindowClass(const std::string& className, WindowProc procedure);
// A hidden window of a registered class, owned by the calling thread; 0 when
// the class is unknown.
HWND createHiddenWindow(const std::string& className, const std::string& title);
// Removes the window; messages still queued for it are dropped.
void destroyWindow(HWND window);
bool isWindow(HWND window);
bool isWindowOfThisThread(HWND window);
std::string windowTitle(HWND window);
// What a window procedure answers for a message it does not handle.
LRESULT defWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Queues the message for the window's thread; false for no window. Safe
// from any thread.
bool postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Drops queued messages of the window with this number and wParam, so that
// a notification about something gone reaches nobody.
void removePostedMessages(HWND window, UINT message, WPARAM wParam);

class MessageQueue {
public:
    // The queue of the calling thread, made on first use; it lives as long
    // as the thread and takes that thread's windows with it.
    static MessageQueue& current();

    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Runs the callbacks of ready descriptors and dispatches the messages
    // queued so far, waiting at most timeout for the first of them; answers
    // the number of messages dispatched.
    int pump(std::chrono::milliseconds timeout = std::chrono::milliseconds(0));

    // Watches fd for the epoll events in interest (level-triggered) and runs
    // onReady with the events that occurred, on this queue's thread during
    // pump. Watching an fd again replaces its callback; interest 0 keeps the
    // callback but stops watching until setInterest.
    void watch(int fd, uint32_t interest, std::function<void(uint32_t events)> onReady);
    void setInterest(int fd, uint32_t interest);
    void unwatch(int fd);

    // Readable while the queue has something to pump.
    int pollHandle() const;

    struct State;

private:
    MessageQueue();
    std::shared_ptr<State> state_;
    friend HWND createHiddenWindow(const std::string&, const std::string&);
    friend bool isWindowOfThisThread(HWND);
};

} // namespace platform
