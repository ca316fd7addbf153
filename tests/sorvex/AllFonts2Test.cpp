/*
 * Tests AllFonts2 from outside: the fixture's event sink appends each FontName event's one string
 * argument to names_. The tests call Constructor by name or directly and compare what each call
 * reported. The second test reads the control's window from the global handle table, grabs it as
 * an image, and checks that the handle is gone once the object is released.
 */
#include "sorvex/AllFonts2.h"
#include "platform/com/CallByName.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/process/HandleTable.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace sorvex;

namespace {

class AllFonts2Events : public ::testing::Test {
protected:
    void SetUp() override {
        sink_ = com::EventSink::create(DIID__AllFonts2Events);
        // An ASSERT inside the handler only returns from the lambda, so a malformed event fails
        // the test but still hands control back to the event source.
        sink_->on(DISPID_FontName, [this](std::span<com::VARIANT* const> args) {
            ASSERT_EQ(args.size(), 1u);
            ASSERT_EQ(args[0]->vt, com::VT_BSTR);
            names_.push_back(com::Variant(*args[0]).toString());
        });
    }

    com::IDispatch* dispatch() { return static_cast<IAllFonts2*>(fonts_.get()); }

    com::ComPtr<AllFonts2> fonts_ = com::makeObject<AllFonts2>();
    com::ComPtr<com::EventSink> sink_;
    std::vector<std::string> names_;
};

} // namespace

// Each family once a call, by its family name, whatever styles it has;
// the names are there before Constructor returns.
TEST_F(AllFonts2Events, ConstructorReportsEveryInstalledFamilyEachTime) {
    const com::DWORD cookie = com::advise(fonts_->unknown(), DIID__AllFonts2Events, sink_.get());
    com::callByName(dispatch(), "Constructor");
    // A copy, because names_ keeps growing with the next call and the checks below need the first
    // round on its own.
    const std::vector<std::string> first = names_;
    ASSERT_FALSE(first.empty());
    for (const char* family : {"Liberation Sans", "Liberation Serif"})
        EXPECT_EQ(std::count(first.begin(), first.end(), family), 1) << family;
    EXPECT_EQ(std::count(first.begin(), first.end(), "Liberation Sans Bold"), 0);

    fonts_->Constructor();
    // The second call appends a whole second round, so the tail of names_ must equal the first
    // round in the same order.
    ASSERT_EQ(names_.size(), 2 * first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), names_.begin() + std::ptrdiff_t(first.size())));
    com::unadvise(fonts_->unknown(), DIID__AllFonts2Events, cookie);

    // Without a sink nobody hears anything, and the call still returns.
    fonts_->Constructor();
    EXPECT_EQ(names_.size(), 2 * first.size());
}

TEST_F(AllFonts2Events, OnAFormItIsAFramedPlaceholder) {
    std::int32_t handle = 0;
    ASSERT_EQ(fonts_.as<com::IWindowedControl>()->GetControlWindow(&handle), com::S_OK);
    auto* window = static_cast<QWidget*>(
        platform::HandleTable::global().find(std::uint32_t(handle), platform::HandleKind::Window));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "AllFonts2");
    window->resize(120, 40);
    const QImage image = window->grab().toImage();
    // The grab is 120 by 40, so row 20 crosses the middle, and columns 20 to 99 stay clear of the
    // frame.
    EXPECT_LT(qGray(image.pixel(0, 0)), 128); // the frame
    EXPECT_EQ(qGray(image.pixel(3, 3)), 255); // white inside
    bool text = false; // and a line of text in the middle
    for (int x = 20; x < 100; ++x) text = text || qGray(image.pixel(x, 20)) < 128;
    EXPECT_TRUE(text);
    // Releasing the last reference must also drop the window from the handle table.
    fonts_ = {};
    EXPECT_EQ(platform::HandleTable::global().find(std::uint32_t(handle), platform::HandleKind::Window), nullptr);
}
