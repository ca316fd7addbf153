#pragma once
#include "velmora/editor/clsPlaybackHelp.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace com {
class IDispatch;
}
namespace sonavox {
class IMIDI2;
}

namespace vl {

class ScoreDocument;
class clsAllePaginas;

// What one filling of the MIDI queue took in.
struct PlaybackFill {
    int32_t barsQueued = 0; // bars 1 to barsQueued are queued
    int32_t messages = 0; // messages queued, the program changes included
    bool complete = true; // false when the last bars did not fit
    // Set when no output device opened and the window has not yet told the
    // user so: the message box text that names what is missing.
    std::string silentMessage;
};

// Queues a document for playback: a program change for each of the 16
// channels, then bar by bar, staff by staff, voice by voice, chord by chord
// and note by note a note-on followed by its note-off, every note at the
// pitch in force (what is drawn is what is heard). Each chord and rest moves
// its voice on; a bar lasts its longest voice, or its time signature when it
// holds nothing but empty voices and whole rests. Notes outside the MIDI
// range are skipped yet timed. The bar and chord times go into help.
//
// The queue and the tables have fixed sizes; a bar goes in whole or not at
// all, so no note-on is queued without its note-off and the tables always
// describe what will play. Filling stops before the first bar that does not
// fit.
PlaybackFill FillPlaybackQueue(const ScoreDocument& document, sonavox::IMIDI2& midi, clsPlaybackHelp& help);

// Why the music cannot sound, for the status bar and for the message box,
// by the MIDI control's answer (sonavox::MidiOutputProblemCode); translated.
std::string SilentPlaybackStatusText(int32_t problem);
std::string SilentPlaybackMessage(int32_t problem);

// The output device the MIDI options stored: a whole number, else 1.
int32_t OutSelectedFromSetting(std::string_view text);

// What the playback follow does on the window: the window keeps the page
// shown, the page layout and the cursor layer.
class PlaybackFollowView {
public:
    virtual ~PlaybackFollowView() = default;
    virtual int32_t CurrentPage() const = 0;
    // Shows another page as the palette's page change does: no undo snapshot.
    virtual void ShowPage(int32_t page) = 0;
    // The scroll view draws the part of its line in view: a bar outside it
    // is scrolled to, which draws it.
    virtual void ShowBarInScrollView(int32_t bar) = 0;
    virtual clsAllePaginas& Pages() = 0;
    // The cursor layer: drawing replaces the one there was.
    virtual bool HasPlaybackCursor() const = 0;
    virtual void DrawPlaybackCursor(double x, double y, double width, double height) = 0;
    virtual void RemovePlaybackCursor() = 0;
    virtual void EnsureVisibleRect(double left, double top, double right, double bottom) = 0;
};

// The playback of one document window: Start fills the frame's MIDI control
// from the document and starts it; Tick, on every timer tick, follows the
// playing position with a cursor over the chord that sounds, turning the
// page when the music reaches another one.
class ScorePlayback {
public:
    static constexpr int32_t kCursorWidth = 100;
    static constexpr int32_t kCursorAbove = 140;

    clsPlaybackHelp PlaybackHelp;

    // The window's Start. midi may be null (no MIDI library): nothing plays.
    // A queue too small for the whole score plays the bars that fit and
    // says so in the status bar. When no device opens, the status bar says
    // why on every Start, and the answer carries the message box text the
    // first time (again once the reason changes, or after music sounded);
    // the cursor follows all the same.
    PlaybackFill Start(const ScoreDocument& document, com::IDispatch* midi, int32_t& midiPlayFormID, int32_t formId);

    // The timer's follow: only the window that started playback follows,
    // while the control plays; otherwise its cursor goes.
    void Tick(PlaybackFollowView& view, com::IDispatch* midi, int32_t midiPlayFormID, int32_t formId,
              int32_t groepCount);

    // From the top line of a system's first staff to the bottom line of its
    // last.
    static double CursorHeight(int32_t groepCount);

private:
    void tellWhySilent(int32_t problem, PlaybackFill& fill);

    int32_t problemTold_ = 0; // the problem of the last Start
};

} // namespace vl
