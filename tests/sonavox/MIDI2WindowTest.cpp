#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/WindowedControl.h"
#include "platform/process/HandleTable.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/QtApplication.h"
#include "sonavox/IMIDI2.h"

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

using namespace com;

namespace {

QWidget* windowOf(int32_t handle) {
    return static_cast<QWidget*>(platform::HandleTable::global().find(uint32_t(handle), platform::HandleKind::Window));
}

int32_t controlWindow(IDispatch* control) {
    const auto windowed = ComPtr<IDispatch>(control).as<IWindowedControl>();
    EXPECT_TRUE(windowed);
    int32_t handle = 0;
    EXPECT_EQ(windowed->GetControlWindow(&handle), S_OK);
    return handle;
}

bool isDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The smallest rectangle holding every dark pixel strictly inside the frame.
QRect darkInside(const QImage& image) {
    QRect found;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (isDark(image, x, y)) found |= QRect(x, y, 1, 1);
    return found;
}

class MIDI2Window : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useIsolatedConfigFolder();
        ASSERT_EQ(registerLibrary(platform::dataPath("libSonavox.so")), S_OK);
        control_ = createInstance(sonavox::kMIDI2VersionIndependentProgId);
        ASSERT_TRUE(control_);
    }

    ComPtr<IDispatch> control_;
};

} // namespace

// Playing needs no GUI: the application comes with the first window asked for.
TEST_F(MIDI2Window, IsMadeOnRequestAndPaintsAFramedCentredName) {
    callByName(control_.get(), "Start", 0, 120);
    callByName(control_.get(), "End");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);

    const int32_t handle = controlWindow(control_.get());
    QWidget* window = windowOf(handle);
    ASSERT_NE(window, nullptr);
    // The library made the process's one application, which the host shares.
    EXPECT_EQ(static_cast<QCoreApplication*>(&platform::ui::ensureApplication()), QCoreApplication::instance());
    EXPECT_EQ(controlWindow(control_.get()), handle);
    EXPECT_EQ(window->objectName(), "MIDI2");
    EXPECT_FALSE(window->isVisible());

    window->resize(160, 60);
    const QImage image = window->grab().toImage();
    ASSERT_EQ(image.size(), QSize(160, 60));
    for (const QPoint edge : {QPoint(0, 0), QPoint(80, 0), QPoint(159, 0), QPoint(0, 30), QPoint(159, 30),
                              QPoint(0, 59), QPoint(80, 59), QPoint(159, 59)})
        EXPECT_TRUE(isDark(image, edge.x(), edge.y())) << edge.x() << "," << edge.y();
    EXPECT_EQ(qGray(image.pixel(2, 2)), 255);

    const QRect text = darkInside(image);
    ASSERT_FALSE(text.isNull());
    EXPECT_GT(text.width(), 15);
    EXPECT_LT(text.height(), 30); // one line
    EXPECT_NEAR(text.center().x(), 80, 3);
    EXPECT_NEAR(text.center().y(), 30, 4);
}

TEST_F(MIDI2Window, GoesWithTheControl) {
    const int32_t handle = controlWindow(control_.get());
    ASSERT_NE(windowOf(handle), nullptr);
    control_ = {};
    EXPECT_EQ(windowOf(handle), nullptr);
}

// A host that destroys the window first leaves no number behind, and the
// control, asked again, has a window of its own again.
TEST_F(MIDI2Window, DestroyedByItsHostIsForgottenAndMadeAnew) {
    const int32_t first = controlWindow(control_.get());
    delete windowOf(first);
    EXPECT_EQ(windowOf(first), nullptr);

    const int32_t second = controlWindow(control_.get());
    EXPECT_NE(second, first);
    EXPECT_NE(windowOf(second), nullptr);
    control_ = {};
    EXPECT_EQ(windowOf(second), nullptr);
}

// A host may delete its application object before it lets go of the
// control; the control then goes quietly, its window with it.
TEST_F(MIDI2Window, ControlOutlivingTheApplicationGoesQuietly) {
    const int32_t handle = controlWindow(control_.get());
    QWidget* window = windowOf(handle);
    ASSERT_NE(window, nullptr);
    window->show();
    QCoreApplication::processEvents();
    delete QCoreApplication::instance();
    EXPECT_EQ(windowOf(handle), nullptr);
    callByName(control_.get(), "Start", 0, 120); // it still plays
    callByName(control_.get(), "End");
    control_ = {};
}
