/*
 * Tests the palette and its test host the way a host meets them. The libraries are registered into
 * an isolated configuration folder, and instances are created by ProgID and reached by name
 * through IDispatch or through the vtable. The program folder is pointed at a path that does not
 * exist, so the libraries can only be found through the registry; TearDown undoes this. The first
 * test places the palette on a form and answers each ChangePage by turning to page 2. The second
 * test checks that the test host's palette fills the host at several sizes.
 */
#include "ravelle/RavelleControls.h"
#include "ravelle/RavelleGuids.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/HostedWindow.h"
#include "platform/ui/QtApplication.h"

#include "tests/support/DualInterfaceChecks.h"
#include "tests/support/IsolatedConfig.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The palette and its test host as a host meets them: registered, created
// by ProgID from libRavelle.so (which makes its compositor from
// libLayrix.so the same way), placed through their windows and called by
// name.
using com::callByName;
using com::ComPtr;
using com::Variant;

class PaletteLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        testsupport::useIsolatedConfigFolder();
        ASSERT_EQ(com::registerLibrary(platform::dataPath("libRavelle.so")), com::S_OK);
        ASSERT_EQ(com::registerLibrary(platform::dataPath("libLayrix.so")), com::S_OK);
        platform::setProgramFolderOverride("/nonexistent"); // only the registry leads to the libraries
    }
    void TearDown() override { platform::setProgramFolderOverride(""); }
};

TEST_F(PaletteLibrary, AHostPlacesThePaletteAndHearsItsEvents) {
    ComPtr<com::IDispatch> palette = com::createInstance(ravelle::kUCFormChoiceVersionIndependentProgId);
    // Checks that every member listed for _UCFormChoice can be reached through dispatch on this
    // instance.
    testsupport::expectEveryListedMemberAnswers<ravelle::_UCFormChoice>(palette.get());
    QWidget form;
    // Reparenting the palette's widget into a form places it the way a host form would.
    QWidget* window = platform::ui::controlWindow(palette.get());
    ASSERT_TRUE(window);
    window->setParent(&form);
    form.resize(500, 300);
    form.show();

    std::vector<std::int32_t> pages;
    auto sink = com::EventSink::create(ravelle::DIID___UCFormChoice);
    // Records each announced page, then writes 2 back through the reference, so the palette ends
    // on 2 whatever was asked.
    sink->on(ravelle::EventChangePage, [&](std::span<com::VARIANT* const> args) {
        pages.push_back(*args[0]->plVal);
        *args[0]->plVal = 2; // the host turns to another page
    });
    const com::DWORD cookie = com::advise(palette.get(), ravelle::DIID___UCFormChoice, sink.get());

    std::int32_t page = 7;
    // Silent and by reference: pages stays empty, and reading with the lower-case name "pagenr"
    // shows that names are looked up without regard to case.
    callByName(palette.get(), "SetPageNrNoEvent", Variant::byRef(&page));
    EXPECT_EQ(callByName(palette.get(), "pagenr").toLong(), 7);
    // One event carrying 4; the handler's 2 then becomes the page.
    com::putProperty(palette.get(), "PageNr", Variant(int32_t{4}));
    EXPECT_EQ(pages, std::vector<std::int32_t>{4});
    EXPECT_EQ(callByName(palette.get(), "PageNr").toLong(), 2);
    // A maximum of 1 pulls page 2 down, which is announced as 1.
    com::putProperty(palette.get(), "MaxPageNr", Variant(int32_t{1}));
    EXPECT_EQ(callByName(palette.get(), "MaxPageNr").toLong(), 1);
    EXPECT_EQ(pages, (std::vector<std::int32_t>{4, 1}));

    // These members are run through dispatch with by-reference arguments; the test owns both
    // strings and frees them once the calls are done.
    com::BSTR naamText = com::bstrFromUtf8("mnuNote"); // by reference: the member may replace it
    std::int32_t index = 420;
    callByName(palette.get(), "SelectItem", Variant::byRef(&naamText), Variant::byRef(&index));
    callByName(palette.get(), "UpdateSelected");
    std::int32_t x = 10, y = 20;
    com::BSTR tipText = com::bstrFromUtf8("tip");
    callByName(palette.get(), "RedrawNoteText", Variant::byRef(&x), Variant::byRef(&y), Variant::byRef(&tipText));
    callByName(palette.get(), "ClearNoteText");
    com::SysFreeString(naamText);
    com::SysFreeString(tipText);
    // language has a setter only, so reading it by name must throw.
    com::putProperty(palette.get(), "language", Variant("NL"));
    EXPECT_THROW(callByName(palette.get(), "language"), std::exception); // no getter
    // Hiding the navigator through dispatch also hides the box widget.
    com::putProperty(palette.get(), "PageNrVisible", Variant(false));
    EXPECT_FALSE(callByName(palette.get(), "PageNrVisible").toBool());
    EXPECT_FALSE(window->findChild<QWidget*>("txtPageNr")->isVisible());

    // By vtable the same.
    auto vtable = palette.as<ravelle::_UCFormChoice>();
    // A vtable call raises the same event, and the same handler turns the page to 2.
    vtable->put_PageNr(0);
    EXPECT_EQ(pages, (std::vector<std::int32_t>{4, 1, 0}));
    EXPECT_EQ(vtable->get_PageNr(), 2);
    // Unadvised while the sink and the pages vector it writes to are still alive.
    com::unadvise(palette.get(), ravelle::DIID___UCFormChoice, cookie);
}

// The test host starts at 463 by 240. At each of three sizes its palette and the palette's
// compositor fill it exactly, while btnPageUp stays at its fixed place.
TEST_F(PaletteLibrary, TheTestHostKeepsItsPaletteFillingIt) {
    ComPtr<com::IDispatch> host = com::createInstance(ravelle::kUCTestVersionIndependentProgId);
    QWidget* window = platform::ui::controlWindow(host.get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), QSize(463, 240));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* palette = window->findChild<QWidget*>("UCFormChoice1");
    ASSERT_TRUE(palette);
    for (const QSize size : {QSize(463, 240), QSize(600, 150), QSize(300, 400)}) {
        window->resize(size);
        EXPECT_EQ(palette->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(palette->findChild<QWidget*>("Layrix1")->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(palette->findChild<QWidget*>("btnPageUp")->geometry(), QRect(416, 8, 17, 19));
    }
}
