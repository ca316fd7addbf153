#include "DialogTest.h"

#include "ravelle/RavelleGuids.h"
#include "ravelle/dialogs/clsRavelleGlobal.h"
#include "sonavox/IMIDI2.h"
#include "sorvex/IAllFonts2.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"
#include "platform/ui/QtApplication.h"

#include "tests/support/IsolatedConfig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace ravelle::dialogs::test {
namespace {

// {E1D1A6F0-2B7C-4E59-9C3E-6A1F0B2C4D01}
constexpr com::CLSID CLSID_MidiStandIn = {0xE1D1A6F0, 0x2B7C, 0x4E59, {0x9C, 0x3E, 0x6A, 0x1F, 0x0B, 0x2C, 0x4D, 0x01}};
// {E1D1A6F0-2B7C-4E59-9C3E-6A1F0B2C4D02}
constexpr com::CLSID CLSID_FontsStandIn = {
    0xE1D1A6F0, 0x2B7C, 0x4E59, {0x9C, 0x3E, 0x6A, 0x1F, 0x0B, 0x2C, 0x4D, 0x02}};

class MidiStandIn final : public com::DispatchObject<MidiStandIn> {
public:
    static const com::DispatchTable& dispatchTable() {
        static const auto table =
            com::DispatchTableBuilder<MidiStandIn>()
                .get(3, "OutCount", [](MidiStandIn&) { return int32_t(StandIns::midiDevices.size()); })
                .get(4, "OutName",
                     [](MidiStandIn&, int32_t nr) {
                         // OutName is one-based. Numbers outside 1 to the device count give an
                         // empty name, not an error.
                         return nr >= 1 && nr <= int32_t(StandIns::midiDevices.size())
                             ? StandIns::midiDevices[size_t(nr - 1)]
                             : std::string();
                     })
                .build();
        return table;
    }
};

class FontsStandIn final : public com::DispatchObject<FontsStandIn> {
public:
    // The event source shares this object's identity and offers the _AllFonts2Events outgoing
    // interface for clients to connect to.
    FontsStandIn() : events_(unknown(), {sorvex::DIID__AllFonts2Events}) {}
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTableBuilder<FontsStandIn>()
                                      .method(1, "Constructor",
                                              [](FontsStandIn& fonts) {
                                                  // Families are fired in list order, duplicates and
                                                  // case variants such as "arial" and "Arial"
                                                  // included.
                                                  for (const std::string& family : StandIns::fontFamilies)
                                                      fonts.events_.fire(sorvex::DISPID_FontName, family);
                                              })
                                      .build();
        return table;
    }

protected:
    // Interfaces the dispatch object does not answer itself are asked of the event source, which
    // is how a dialog reaches the font events.
    void* queryExtraInterface(com::REFIID riid) override { return events_.queryInterface(riid); }

private:
    com::EventSource events_;
};

// Registered in SetUp and unregistered in TearDown, so every test starts with exactly these
// classes in place.
const com::ClassInfo kClasses[] = {
    {CLSID_clsRavelleGlobal, ravelle::kRavelleGlobalProgId, ravelle::kRavelleGlobalVersionIndependentProgId,
     "clsRavelleGlobal", &com::createObjectOf<clsRavelleGlobal>},
    {CLSID_MidiStandIn, sonavox::kMIDI2ProgId, sonavox::kMIDI2VersionIndependentProgId, "MIDI2 stand-in",
     &com::createObjectOf<MidiStandIn>},
    {CLSID_FontsStandIn, sorvex::kAllFonts2ProgId, sorvex::kAllFonts2VersionIndependentProgId, "AllFonts2 stand-in",
     &com::createObjectOf<FontsStandIn>},
};

} // namespace

void DialogTest::SetUp() {
    testsupport::useIsolatedConfigFolder();
    platform::ui::ensureApplication();
    for (const com::ClassInfo& info : kClasses) com::registerClass(info);
    // The factory is made by ProgID through the registry just filled. A null factory stops the
    // test.
    factory = com::createInstance(ravelle::kRavelleGlobalProgId);
    ASSERT_TRUE(factory);
}

void DialogTest::TearDown() {
    // The factory is released before the classes it came from are unregistered.
    factory.reset();
    for (const com::ClassInfo& info : kClasses) com::unregisterClass(info.clsid);
}

ComPtr<IDispatch> DialogTest::make(const char* member) {
    // A null result is recorded as a failure but still returned to the caller.
    ComPtr<IDispatch> dialog = callByName(factory.get(), member).toDispatch();
    EXPECT_TRUE(dialog) << member;
    return dialog;
}

void showModal(IDispatch* dialog, const std::function<void(QDialog&)>& action) {
    bool acted = false;
    // A zero-delay timer fires only when an event loop turns. Here that is the modal loop Show
    // starts below, so the window is already the active modal widget when the action runs.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed assertion returns only from this lambda, leaving acted false for the check
        // after Show.
        ASSERT_TRUE(window) << "no modal window";
        acted = true;
        action(*window);
    });
    QTimer guard;
    guard.setSingleShot(true);
    // If the window is still up after ten seconds, the guard records a failure and rejects it, so
    // Show returns instead of hanging the run.
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the window stayed open: " << window->objectName().toStdString();
            window->reject();
        }
    });
    guard.start(10000);
    // Returns only once the modal window has closed.
    callByName(dialog, "Show", int16_t(1));
    EXPECT_TRUE(acted);
}

void showAndClick(IDispatch* dialog, const char* button) {
    showModal(dialog, [button](QDialog& form) { click(&form, button); });
}

QDialog* formNamed(const char* name) {
    QDialog* found = nullptr;
    int count = 0;
    // All top-level widgets are scanned so that a second window of the same name fails the count.
    // With duplicates the last one found is returned.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name) {
            found = qobject_cast<QDialog*>(window);
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << "windows named " << name;
    return found;
}

QString textOf(QWidget* control) {
    // "<missing>" lets a text comparison fail readably instead of crashing on a null control.
    if (!control) return "<missing>";
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
    if (auto* list = qobject_cast<QTreeWidget*>(control)) {
        QStringList headers;
        for (int i = 0; i < list->columnCount(); ++i) headers << list->headerItem()->text(i);
        return headers.join('|');
    }
    // Any other control falls back to its window title, which is the case for a form itself.
    return control->windowTitle();
}

void click(QWidget* form, const char* name) {
    auto* button = child<QAbstractButton>(form, name);
    // child has already failed the test when the control is missing.
    if (!button) return;
    // Check boxes and options take a click on their box, not anywhere.
    const bool boxed = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // Check boxes and radio buttons are hit 6 pixels from their left edge at mid-height, where
    // their box is. Other buttons are hit at their centre.
    const QPoint where = boxed ? QPoint(6, button->height() / 2) : button->rect().center();
    // A hidden button cannot take a mouse event, so it is clicked programmatically, which still
    // emits its signals.
    if (button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, where);
    else
        button->click(); // before the window shows
}

void pressKey(QDialog& form, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = form.focusWidget();
    // Keys go to the focused control, or to the dialog itself when nothing has focus.
    QTest::keyClick(target ? target : &form, Qt::Key(key), modifiers);
}

} // namespace ravelle::dialogs::test
