#pragma once
#include "layrix/CLayrixCtrl.h"
#include "platform/lang/MessageService.h"
#include "platform/ui/QtApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

// A real compositor control for the library's classes to work on, and a
// recorder of the message boxes they show.
class CompositorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        layrix_ = com::makeObject<layrix::CLayrixCtrl>();
    }

    layrix::ILayrix& compositor() { return *layrix_; }
    com::IDispatch* dispatch() { return static_cast<layrix::ILayrix*>(layrix_.get()); }

    // A new bitmap filled with one colour.
    std::int32_t filledBitmap(std::int32_t width, std::int32_t height, std::uint32_t colour) {
        const std::int32_t id = compositor().CreateBitmap(width, height);
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) compositor().SetPixelBitmap(id, x, y, std::int32_t(colour));
        return id;
    }

    std::uint32_t pixel(std::int32_t bitmapId, std::int32_t x, std::int32_t y) {
        return std::uint32_t(compositor().GetPixelBitmap(bitmapId, x, y));
    }

    com::ComPtr<layrix::CLayrixCtrl> layrix_;
    platform::RecordingMessageService messages_;
};
