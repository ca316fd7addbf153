/*
 * A COM control that wraps a MusicPlayer. It creates its MIDI output control by ProgID, shares it
 * with the player, and places that control's window in its own window below three labels. Its
 * members forward to the player; Update also copies the player's texts into the labels.
 */
#include "ravelle/player/UCPlayMusic.h"

#include "platform/com/ClassRegistry.h"
#include "platform/ui/HostedWindow.h"
#include "platform/ui/QtApplication.h"
#include "sonavox/IMIDI2.h"

#include <QLabel>

namespace ravelle {
namespace {

constexpr const char* kMidiProgId = sonavox::kMIDI2ProgId;

// Every label is 224 by 16 pixels at x 8. The tops 8, 28 and 48 stack the labels 20 pixels apart.
QLabel* addLabel(QWidget* parent, const char* name, const char* caption, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont font("Liberation Sans"); // in place of the designed "MS Sans Serif"
    font.setPointSize(8);
    label->setFont(font);
    label->setGeometry(8, top, 224, 16);
    return label;
}

com::ComPtr<sonavox::IMIDI2> makeMidi() { return com::createInstance(kMidiProgId).as<sonavox::IMIDI2>(); }

} // namespace

UCPlayMusicWindow::UCPlayMusicWindow(QWidget* midi) {
    setObjectName("UCPlayMusic");
    Label1 = addLabel(this, "Label1", "UCPlayMusic", 8);
    labTime = addLabel(this, "labTime", "Time", 28);
    labPlayingTimeStamp = addLabel(this, "labPlayingTimeStamp", "PlayingTimeStamp", 48);
    // With no window from the MIDI control, no placeholder is shown.
    if (midi) {
        midi->setParent(this);
        midi->setGeometry(8, 72, 64, 32);
        midi->show();
    }
    resize(240, 112);
}

// MIDI2_ is declared before player_, so it is made first, and the player gets the same control.
UCPlayMusic::UCPlayMusic() : MIDI2_(makeMidi()), player_(MIDI2_) {
    // The application must exist before any widget is made.
    platform::ui::ensureApplication();
    window_ = new UCPlayMusicWindow(platform::ui::controlWindow(MIDI2_.get()));
    platform::ui::forgetNumberWhenDestroyed(window_);
}

UCPlayMusic::~UCPlayMusic() {
    // Playback ends before the window goes.
    player_.terminate();
    platform::ui::retireWindow(window_);
}

com::HRESULT UCPlayMusic::GetControlWindow(std::int32_t* handle) {
    if (!handle) return com::E_POINTER;
    *handle = platform::ui::windowNumber(window_);
    return com::S_OK;
}

void UCPlayMusic::ClearAll() { player_.ClearAll(); }
void UCPlayMusic::Add(com::IDispatch* musicdata, std::int32_t Channel) { player_.Add(musicdata, Channel); }
void UCPlayMusic::ProgramChange(std::int32_t Channel, std::int32_t Patch) { player_.ProgramChange(Channel, Patch); }
void UCPlayMusic::SetMusicPosition(com::IDispatch* col) { player_.SetMusicPosition(col); }
void UCPlayMusic::RenderMusic(com::IDispatch* sync, std::int32_t tempo) { player_.RenderMusic(sync, tempo); }
void UCPlayMusic::RenderMusicStop() { player_.RenderMusicStop(); }
std::int32_t UCPlayMusic::get_MIDIOutSelected() { return player_.MIDIOutSelected(); }
void UCPlayMusic::put_MIDIOutSelected(std::int32_t V) { player_.MIDIOutSelected(V); }

void UCPlayMusic::Update() {
    player_.Update();
    // The player is updated even when the window is gone, because window_ then reads null.
    if (!window_) return;
    window_->labTime->setText(QString::fromStdString(player_.timeText()));
    window_->labPlayingTimeStamp->setText(QString::fromStdString(player_.playingTimeStampText()));
}

std::int32_t UCPlayMusic::get_MeasureNr() { return player_.MeasureNr(); }
std::int32_t UCPlayMusic::get_WithinMeasureFixedSec() { return player_.WithinMeasureFixedSec(); }
std::int32_t UCPlayMusic::get_WithinMeasureXunits() { return player_.WithinMeasureXunits(); }
// Read live from the MIDI control, not from the last Update.
std::int32_t UCPlayMusic::get_PlayingTimeStamp() { return player_.PlayingTimeStamp(); }
bool UCPlayMusic::IsPlaying() { return player_.IsPlaying(); }

} // namespace ravelle
