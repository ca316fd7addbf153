/*
 * Shows a real Layrix control window and subscribes a COM event sink to it, so tests can call
 * members by name and read back the events the control raises. SetUp builds the control, sizes and
 * places its window, waits until it is exposed, creates the sink and advises it; TearDown
 * unadvises the same cookie and hides the window if a test has not deleted it. Each event reaches
 * record first, which appends a text line to events_, and then the optional onEvent_ hook. call
 * turns any result into a 32-bit integer.
 */
#pragma once
#include "layrix/CLayrixCtrl.h"
#include "platform/com/CallByName.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/ui/QtApplication.h"

#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A shown control of 400 x 300 with a sink that writes every event as one
// line: "Enter 3 10 15" is MouseEnter(3, 10, 15).
class LayrixFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        control_ = com::makeObject<layrix::CLayrixCtrl>();
        window_ = control_->window();
        window_->resize(400, 300);
        // Each control sits elsewhere on the screen, so that a pointer
        // position the last test left behind is never this test's.
        static int placed = 0;
        ++placed;
        // The first control lands at (7, 11) and the second at (14, 22), each staying within the
        // first 200 x 150 pixels.
        window_->move(placed * 7 % 200, placed * 11 % 150);
        window_->show();
        // Pointer and paint checks only make sense once the window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        sink_ = com::EventSink::create(layrix::DIID__LayrixEvents);
        // The event is recorded before the hook runs, so a hook that reads events() already sees
        // it.
        sink_->onAny([this](com::DISPID id, std::span<com::VARIANT* const> args) {
            record(id, args);
            if (onEvent_) onEvent_(id, args);
        });
        // The cookie is kept so that TearDown can unadvise exactly this subscription.
        cookie_ = com::advise(control_->unknown(), layrix::DIID__LayrixEvents, sink_.get());
    }

    void TearDown() override {
        com::unadvise(control_->unknown(), layrix::DIID__LayrixEvents, cookie_);
        // A test may delete the window and set window_ to null, and then there is nothing to hide.
        if (window_) window_->hide();
    }

    com::IDispatch* dispatch() const { return static_cast<com::IDispatch*>(control_.get()); }

    template <typename... Args>
    std::int32_t call(const char* name, Args&&... args) {
        com::Variant result = com::callByName(dispatch(), name, std::forward<Args>(args)...);
        com::Variant whole;
        // Members that return nothing come back as 0.
        if (result.vt == com::VT_EMPTY) return 0;
        // Any other result has to convert to a 32-bit integer. A failure is reported under the
        // member's name.
        EXPECT_EQ(com::VariantChangeType(&whole, &result, 0, com::VT_I4), 0) << name;
        return whole.lVal;
    }

    // A layer showing a new black bitmap of the given size at (x, y).
    std::int32_t addLayerAt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
        const std::int32_t layer = call("AddLayer", call("CreateBitmap", width, height));
        call("MoveLayer", layer, x, y);
        return layer;
    }

    std::vector<std::string> takeEvents() { return std::exchange(events_, {}); }
    const std::vector<std::string>& events() const { return events_; }

    com::ComPtr<layrix::CLayrixCtrl> control_;
    layrix::LayrixWindow* window_ = nullptr;
    com::ComPtr<com::EventSink> sink_;
    std::function<void(com::DISPID, std::span<com::VARIANT* const>)> onEvent_;

private:
    void record(com::DISPID id, std::span<com::VARIANT* const> args) {
        static const std::pair<com::DISPID, const char*> names[] = {
            {1, "Over"}, {2, "Leave"},      {3, "Enter"},       {4, "Down"},
            {5, "Up"},   {-602, "KeyDown"}, {-603, "KeyPress"}, {-604, "KeyUp"}};
        // DISPIDs not in the table are written as "?" followed by their arguments.
        std::string line = "?";
        for (const auto& [dispid, name] : names)
            if (dispid == id) line = name;
        // Each argument is written by its lVal, so only integer arguments show in the line.
        for (com::VARIANT* arg : args) line += " " + std::to_string(arg->lVal);
        events_.push_back(line);
    }

    std::vector<std::string> events_;
    com::DWORD cookie_ = 0;
};
