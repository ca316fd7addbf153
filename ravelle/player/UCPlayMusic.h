#pragma once
#include "ravelle/RavelleControls.h"
#include "ravelle/player/MusicPlayer.h"

#include "platform/com/DispatchObject.h"
#include "platform/com/WindowedControl.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace ravelle {

// The player's window: its three labels and the MIDI output control's
// placeholder.
class UCPlayMusicWindow final : public QWidget {
public:
    explicit UCPlayMusicWindow(QWidget* midi);

    QLabel* labPlayingTimeStamp;
    QLabel* labTime;
    QLabel* Label1;
};

// A self-contained player: music handed to it as note lists, one per
// voice, played through a MIDI output control of its own ("MIDI2",
// made by ProgID), and the playing position reported as a bar and a place
// within it. Closing the control ends playback.
class UCPlayMusic final : public com::DispatchObject<UCPlayMusic, _UCPlayMusic, com::IWindowedControl> {
public:
    UCPlayMusic();

    VELMORA_DUAL_OVERRIDES(UCPLAYMUSIC_MEMBERS)

    com::HRESULT GetControlWindow(std::int32_t* handle) override;

    UCPlayMusicWindow* window() const { return window_.data(); }
    const MusicPlayer& player() const { return player_; }

protected:
    ~UCPlayMusic() override;

private:
    com::ComPtr<sonavox::IMIDI2> MIDI2_;
    MusicPlayer player_;
    QPointer<UCPlayMusicWindow> window_;
};

} // namespace ravelle
