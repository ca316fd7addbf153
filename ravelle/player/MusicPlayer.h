#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"
#include "sonavox/IMIDI2.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ravelle {

// A cursor type: a note or rest code in its low 10 bits (notes 1 to 24,
// rests 200 to 223, in the same order of values) and the triplet flag.
inline constexpr std::int32_t kCursorCodeMask = 0x3FF;
inline constexpr std::int32_t kTripletFlag = 0x400;

bool IsNoteCursorType(std::int32_t cursorType);
// The duration in ticks (a whole note 1536), two thirds of it for a
// triplet; 0 for a code that is neither a note nor a rest.
std::int32_t GetCursorTypeTicks(std::int32_t cursorType);

// One note to play, as RenderMusic found it.
struct PlayNote {
    std::int32_t CursorType = 0;
    std::int32_t NoteNr = 0;
    std::int32_t MoleSrc = 0; // the accidental code
    std::int32_t MeasureNr = 0;
    std::int32_t ClefNr = 0;
    std::int32_t FixedSec = 0; // start, in MIDI time stamps
    std::int32_t Ticks = 0;
    std::int32_t Channel = 0;
};

// The player behind UCPlayMusic: note lists in, one per voice, through a
// MIDI output control; the playing position out as a bar and a place
// within it. Its sources are called by member name (see RavelleControls.h).
class MusicPlayer {
public:
    static constexpr std::int32_t kMaxBars = 500;
    static constexpr std::size_t kMaxNotes = 1000;

    explicit MusicPlayer(com::ComPtr<sonavox::IMIDI2> midi) : midi_(std::move(midi)) {}

    void ClearAll();
    void Add(com::IDispatch* musicdata, std::int32_t channel);
    void ProgramChange(std::int32_t channel, std::int32_t patch);
    void SetMusicPosition(com::IDispatch* col) { positions_ = col; }
    // Builds the bar and note tables, queues the notes behind whatever is
    // queued already, and starts playing. The subscript error (9) for more
    // than 1,000 notes or a bar outside 1 to 500 comes before anything is
    // queued; a pitch outside 0 to 127 is not played.
    void RenderMusic(com::IDispatch* sync, std::int32_t tempo);
    void RenderMusicStop();
    std::int32_t MIDIOutSelected();
    void MIDIOutSelected(std::int32_t value);
    void Update();

    std::int32_t MeasureNr() const { return measureNr_; }
    std::int32_t WithinMeasureFixedSec() const { return withinMeasureFixedSec_; }
    std::int32_t WithinMeasureXunits() const { return withinMeasureXunits_; }
    std::int32_t PlayingTimeStamp();
    bool IsPlaying();

    // The texts of the labels labTime and labPlayingTimeStamp after Update.
    const std::string& timeText() const { return timeText_; }
    const std::string& playingTimeStampText() const { return playingTimeStampText_; }
    const std::vector<PlayNote>& notes() const { return notes_; }

    // Closing the control ends playback.
    void terminate();

private:
    struct Voice {
        com::ComPtr<com::IDispatch> music;
        std::int32_t channel;
    };

    void fillBarStarts(com::IDispatch* sync);
    void collectNotes(com::IDispatch* sync);
    void queueNotes();
    std::int32_t highestFixedSecOf(com::IDispatch* position);

    com::ComPtr<sonavox::IMIDI2> midi_;
    std::vector<Voice> voices_;
    com::ComPtr<com::IDispatch> positions_;
    std::array<std::int32_t, kMaxBars> barStarts_{}; // bar m at index m - 1
    std::vector<PlayNote> notes_;
    std::int32_t measureNr_ = 0;
    std::int32_t withinMeasureFixedSec_ = 0;
    std::int32_t withinMeasureXunits_ = 0;
    std::string timeText_ = "Time";
    std::string playingTimeStampText_ = "PlayingTimeStamp";
};

} // namespace ravelle
