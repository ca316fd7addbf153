#pragma once
#include <memory>

namespace vl {

// State that the engraving code keeps with a chord, a voice-measure or a bar
// (beam groups, tuplet brackets, drawing values). The model only carries it,
// so the engraving code can add what it needs without the model knowing it.
class EngravingState {
public:
    virtual ~EngravingState();
};

// One slot of engraving state, owned by the model object that holds it.
class EngravingSlot {
public:
    EngravingState* get() const { return state_.get(); }
    void set(std::unique_ptr<EngravingState> state) { state_ = std::move(state); }

    // The state of type T, made on first use (and remade when the slot holds
    // another type).
    template <class T>
    T& as() {
        if (auto* existing = dynamic_cast<T*>(state_.get())) return *existing;
        auto made = std::make_unique<T>();
        T& result = *made;
        state_ = std::move(made);
        return result;
    }

private:
    std::unique_ptr<EngravingState> state_;
};

} // namespace vl
