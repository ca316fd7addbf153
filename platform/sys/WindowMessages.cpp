/*
 * Keeps a process-wide registry of window classes and hidden windows, plus one MessageQueue per
 * thread whose State holds posted messages, descriptor watches, an eventfd and an epoll set.
 * postMessage finds a window's State through the registry, appends the message and writes to the
 * eventfd, which makes the epoll handle readable. pump, on the owning thread, waits on epoll, runs
 * ready callbacks, then hands the queued messages to window procedures. The registry mutex and
 * State::mutex are never held together, and procedures and callbacks run with neither of them
 * held.
 */
#include "platform/sys/WindowMessages.h"

#include "platform/process/HandleTable.h"

#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include <cerrno>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

// The window is kept so that pump can check, at dispatch time, that it still exists and still
// belongs to this queue.
struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Window {
    WindowProc procedure;
    std::string title;
    // A weak reference, so a window does not keep its thread's queue alive.
    std::weak_ptr<MessageQueue::State> queue;
};

// The windows and classes of the process. Windows are looked up under the
// lock and their procedures called outside it.
struct WindowRegistry {
    std::mutex mutex;
    std::map<std::string, WindowProc> classes;
    // The handle table is given the raw Window pointer, which stays valid only as long as this
    // entry exists.
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;

    static WindowRegistry& instance() {
        static WindowRegistry* registry = new WindowRegistry; // outlives every thread's queue
        return *registry;
    }
};

// A watch tag equals this value only for generation 0xFFFFFFFF with fd -1, and epoll refuses fd
// -1.
constexpr uint64_t kWakeUpTag = ~uint64_t(0);

} // namespace

// Owned by the thread's MessageQueue. Other threads reach it through queueOf and touch its members
// only under mutex.
struct MessageQueue::State {
    // inEpoll records whether fd is in the epoll set, so that applyInterest picks DEL, MOD or ADD
    // correctly. onReady is shared so pump can copy it under the lock and call it afterwards, even
    // if watch replaces it meanwhile.
    struct Watch {
        uint32_t interest = 0;
        uint32_t generation = 0;
        bool inEpoll = false;
        std::shared_ptr<std::function<void(uint32_t)>> onReady;
    };

    std::mutex mutex;
    std::deque<Posted> posted;
    std::unordered_map<int, Watch> watches;
    uint32_t nextGeneration = 1;
    int wakeUp = -1;
    int epoll = -1;

    void push(const Posted& message) {
        {
            std::lock_guard lock(mutex);
            posted.push_back(message);
        }
        const uint64_t one = 1;
        // The eventfd is non-blocking, so a counter at its maximum fails here rather than blocking
        // the poster; the queue is readable in that case anyway.
        [[maybe_unused]] const auto written = ::write(wakeUp, &one, sizeof one);
    }

    // Under the lock: brings the epoll set in line with the watch.
    void applyInterest(int fd, Watch& watch) {
        epoll_event event{};
        event.events = watch.interest;
        // For example, generation 3 and fd 7 give 0x0000000300000007; pump splits the tag back
        // into these two parts.
        event.data.u64 = (uint64_t(watch.generation) << 32) | uint32_t(fd);
        // Interest 0 takes the fd out of epoll but keeps the Watch and its callback.
        if (watch.interest == 0) {
            if (watch.inEpoll) ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
            watch.inEpoll = false;
        } else if (watch.inEpoll) {
            ::epoll_ctl(epoll, EPOLL_CTL_MOD, fd, &event);
        } else {
            // If ADD fails, inEpoll stays false, and a later setInterest with a different nonzero
            // interest tries ADD again.
            watch.inEpoll = ::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) == 0;
        }
    }
};

MessageQueue& MessageQueue::current() {
    // Each thread constructs its own queue on first call; the destructor runs when the thread
    // exits.
    thread_local MessageQueue queue;
    return queue;
}

MessageQueue::MessageQueue() : state_(std::make_shared<State>()) {
    // Non-blocking, so pump's read of the counter never blocks.
    state_->wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    state_->epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (state_->wakeUp < 0 || state_->epoll < 0) throw std::runtime_error("no message queue for this thread");
    epoll_event event{};
    event.events = EPOLLIN;
    // Registered once under the reserved tag, so any push makes pollHandle readable.
    event.data.u64 = kWakeUpTag;
    ::epoll_ctl(state_->epoll, EPOLL_CTL_ADD, state_->wakeUp, &event);
}

MessageQueue::~MessageQueue() {
    auto& registry = WindowRegistry::instance();
    {
        std::lock_guard lock(registry.mutex);
        for (auto it = registry.windows.begin(); it != registry.windows.end();) {
            // state_ is still alive here, so lock() matches every window of this queue; that
            // thread's windows are removed from the registry and from the handle table.
            if (it->second->queue.lock() == state_) {
                HandleTable::global().remove(it->first);
                it = registry.windows.erase(it);
            } else {
                ++it;
            }
        }
    }
    ::close(state_->epoll);
    ::close(state_->wakeUp);
}

// An epoll descriptor is itself pollable and becomes readable when any descriptor in its set has
// events.
int MessageQueue::pollHandle() const { return state_->epoll; }

void MessageQueue::watch(int fd, uint32_t interest, std::function<void(uint32_t)> onReady) {
    std::lock_guard lock(state_->mutex);
    // operator[] creates the entry on the first watch of this fd.
    auto& watch = state_->watches[fd];
    watch.onReady = std::make_shared<std::function<void(uint32_t)>>(std::move(onReady));
    if (watch.inEpoll) ::epoll_ctl(state_->epoll, EPOLL_CTL_DEL, fd, nullptr);
    watch.inEpoll = false;
    // A new generation, so that events of an earlier watch of the same
    // number, already taken from the kernel, reach nobody.
    watch.generation = state_->nextGeneration++;
    watch.interest = interest;
    state_->applyInterest(fd, watch);
}

void MessageQueue::setInterest(int fd, uint32_t interest) {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->watches.find(fd);
    // An unknown fd or unchanged interest does nothing, so setInterest only acts on an fd that
    // watch has already added.
    if (it == state_->watches.end() || it->second.interest == interest) return;
    it->second.interest = interest;
    state_->applyInterest(fd, it->second);
}

void MessageQueue::unwatch(int fd) {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->watches.find(fd);
    if (it == state_->watches.end()) return;
    if (it->second.inEpoll) ::epoll_ctl(state_->epoll, EPOLL_CTL_DEL, fd, nullptr);
    // Events for this fd that pump has already fetched find no entry and reach nobody.
    state_->watches.erase(it);
}

int MessageQueue::pump(std::chrono::milliseconds timeout) {
    State& state = *state_;
    bool havePosted;
    {
        std::lock_guard lock(state.mutex);
        havePosted = !state.posted.empty();
    }
    // At most 64 events per call; because watches are level-triggered, ready descriptors beyond
    // that are reported again by the next pump.
    epoll_event events[64];
    // With messages already queued, epoll is only polled, so they are dispatched without delay; a
    // negative timeout is clamped to 0.
    const int waitMs = havePosted ? 0 : int(std::max<int64_t>(0, timeout.count()));
    int ready = ::epoll_wait(state.epoll, events, 64, waitMs);
    if (ready < 0) ready = 0; // interrupted: the next pump looks again

    for (int i = 0; i < ready; ++i) {
        const uint64_t tag = events[i].data.u64;
        if (tag == kWakeUpTag) {
            uint64_t count;
            // Reading resets the counter to zero, so several pushes cause one wake-up, and epoll
            // stops reporting the eventfd until the next push.
            [[maybe_unused]] const auto read = ::read(state.wakeUp, &count, sizeof count);
            continue;
        }
        const int fd = int(uint32_t(tag));
        std::shared_ptr<std::function<void(uint32_t)>> onReady;
        {
            std::lock_guard lock(state.mutex);
            const auto it = state.watches.find(fd);
            // An event tagged with an older generation of a re-watched fd is dropped.
            if (it != state.watches.end() && it->second.generation == uint32_t(tag >> 32)) onReady = it->second.onReady;
        }
        // Called without the lock, so the callback may itself call watch, setInterest, unwatch or
        // postMessage.
        if (onReady) (*onReady)(events[i].events);
    }

    // Only what was queued before dispatch began: a procedure that posts
    // again does not keep this pump going for ever.
    size_t queued;
    {
        std::lock_guard lock(state.mutex);
        queued = state.posted.size();
    }
    int dispatched = 0;
    auto& registry = WindowRegistry::instance();
    for (; queued > 0; --queued) {
        Posted message;
        {
            std::lock_guard lock(state.mutex);
            // Another thread's removePostedMessages may have emptied the queue in the meantime.
            if (state.posted.empty()) break;
            message = state.posted.front();
            state.posted.pop_front();
        }
        WindowProc procedure = nullptr;
        {
            std::lock_guard lock(registry.mutex);
            const auto it = registry.windows.find(message.window);
            // Messages for windows that are destroyed or belong to another queue are dropped and
            // not counted.
            if (it != registry.windows.end() && it->second->queue.lock() == state_) procedure = it->second->procedure;
        }
        if (!procedure) continue;
        procedure(message.window, message.message, message.wParam, message.lParam);
        ++dispatched;
    }
    return dispatched;
}

bool registerWindowClass(const std::string& className, WindowProc procedure) {
    auto& registry = WindowRegistry::instance();
    std::lock_guard lock(registry.mutex);
    // A null procedure is refused; emplace never overwrites, so the first class registered under a
    // name keeps it.
    return procedure && registry.classes.emplace(className, procedure).second;
}

HWND createHiddenWindow(const std::string& className, const std::string& title) {
    auto& registry = WindowRegistry::instance();
    // Creates the calling thread's queue if it has none, which binds the window to the thread that
    // creates it.
    auto queue = MessageQueue::current().state_;
    std::lock_guard lock(registry.mutex);
    const auto found = registry.classes.find(className);
    if (found == registry.classes.end()) return 0;
    auto window = std::make_unique<Window>(Window{found->second, title, queue});
    const HWND handle = HandleTable::global().add(window.get(), HandleKind::Window);
    registry.windows.emplace(handle, std::move(window));
    return handle;
}

void destroyWindow(HWND window) {
    auto& registry = WindowRegistry::instance();
    std::lock_guard lock(registry.mutex);
    // The handle is released only if the window existed, so destroying an unknown handle does
    // nothing.
    if (registry.windows.erase(window)) HandleTable::global().remove(window);
}

bool isWindow(HWND window) {
    auto& registry = WindowRegistry::instance();
    std::lock_guard lock(registry.mutex);
    return registry.windows.count(window) != 0;
}

std::string windowTitle(HWND window) {
    auto& registry = WindowRegistry::instance();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.windows.find(window);
    return it == registry.windows.end() ? std::string() : it->second->title;
}

LRESULT defWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

namespace {

// Null for an unknown window or one whose queue is gone. The returned pointer keeps State alive
// after the registry lock is released.
std::shared_ptr<MessageQueue::State> queueOf(HWND window) {
    auto& registry = WindowRegistry::instance();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.windows.find(window);
    return it == registry.windows.end() ? nullptr : it->second->queue.lock();
}

} // namespace

bool isWindowOfThisThread(HWND window) {
    const auto queue = queueOf(window);
    return queue && queue == MessageQueue::current().state_;
}

bool postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto queue = queueOf(window);
    if (!queue) return false;
    queue->push(Posted{window, message, wParam, lParam});
    return true;
}

void removePostedMessages(HWND window, UINT message, WPARAM wParam) {
    const auto queue = queueOf(window);
    if (!queue) return;
    std::lock_guard lock(queue->mutex);
    // A message must match all three to be removed: the same message with another wParam stays,
    // and messages pump has already taken are not affected.
    std::erase_if(queue->posted,
                  [&](const Posted& p) { return p.window == window && p.message == message && p.wParam == wParam; });
}

} // namespace platform
