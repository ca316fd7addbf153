#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vl {

// An event that several listeners receive, synchronously and in the order
// they connected. A listener stays connected while its Connection lives. A
// listener may connect or disconnect others, or itself, while the event is
// being raised: the raise walks a snapshot and skips whoever left meanwhile.
template <class... Args>
class ChangeEvent {
    struct Listener {
        uint64_t id;
        std::shared_ptr<std::function<void(const Args&...)>> handler;
    };
    struct State {
        uint64_t nextId = 1;
        std::vector<Listener> listeners;

        bool isConnected(uint64_t id) const {
            for (const Listener& l : listeners) {
                if (l.id == id) return true;
            }
            return false;
        }
    };

public:
    // Disconnects on destruction; outliving the event is harmless.
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
        Connection& operator=(Connection&& other) noexcept {
            if (this != &other) {
                Disconnect();
                state_ = std::move(other.state_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { Disconnect(); }

        void Disconnect() {
            if (auto state = state_.lock()) {
                std::erase_if(state->listeners, [this](const Listener& l) { return l.id == id_; });
            }
            state_.reset();
            id_ = 0;
        }

    private:
        friend class ChangeEvent;
        Connection(std::weak_ptr<State> state, uint64_t id) : state_(std::move(state)), id_(id) {}

        std::weak_ptr<State> state_;
        uint64_t id_ = 0;
    };

    [[nodiscard]] Connection Connect(std::function<void(const Args&...)> handler) {
        const uint64_t id = state_->nextId++;
        state_->listeners.push_back({id, std::make_shared<std::function<void(const Args&...)>>(std::move(handler))});
        return Connection(state_, id);
    }

    void Raise(const Args&... args) const {
        const std::shared_ptr<State> state = state_;
        const std::vector<Listener> snapshot = state->listeners;
        for (const Listener& l : snapshot) {
            if (state->isConnected(l.id)) (*l.handler)(args...);
        }
    }

    size_t ListenerCount() const { return state_->listeners.size(); }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace vl
