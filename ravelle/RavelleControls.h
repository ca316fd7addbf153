#pragma once
#include "ravelle/RavelleGuids.h"

#include "platform/com/DualInterface.h"
#include "platform/com/Unknown.h"

#include <cstdint>
#include <string>

// The windowed controls of the library: the tool palette UCFormChoice, its
// test host UCTest and the player UCPlayMusic. A host creates them by
// ProgID ("Ravelle.<class>.1"), places their window through
// com::IWindowedControl and calls them through these interfaces or by
// name and DISPID. Pure virtual, so the program links nothing of the
// library.
namespace ravelle {

// The tool palette. Hosts learn of clicks and page changes through
// __UCFormChoice (below); no member fails. Callers by name pass the
// arguments of the methods by reference; none is changed.
//   ClearNoteText      removes the tooltip
//   RedrawNoteText     shows the tooltip txt near (x, y) of the control
//   UpdateSelected     brings the highlights in line with the chosen items
//                      (the timer does it every 100 ms)
//   SelectItem         chooses the item naam, Index by the rule of its
//                      menu name
//   PageNr             setting a new page raises ChangePage first
//   MaxPageNr          a lower maximum pulls the page down (and raises
//                      ChangePage)
//   SetPageNrNoEvent   sets the page without raising ChangePage
//   PageNrVisible      shows or hides the page navigator
//   language           "ENG" or "NL": the tab captions and tooltips
#define UCFORMCHOICE_MEMBERS(X)                                                                                        \
    X(METHOD, 1, ClearNoteText, void, ())                                                                              \
    X(METHOD, 2, RedrawNoteText, void, (std::int32_t x, std::int32_t y, const std::string& txt))                       \
    X(METHOD, 3, UpdateSelected, void, ())                                                                             \
    X(METHOD, 4, SelectItem, void, (const std::string& naam, std::int32_t Index))                                      \
    X(PROPERTY, 5, PageNr, std::int32_t)                                                                               \
    X(PROPERTY, 6, MaxPageNr, std::int32_t)                                                                            \
    X(METHOD, 7, SetPageNrNoEvent, void, (std::int32_t V))                                                             \
    X(PROPERTY, 8, PageNrVisible, bool)

class _UCFormChoice : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(UCFORMCHOICE_MEMBERS)

public:
    // The last member, put only: nothing reads the language back.
    static constexpr com::DISPID DISPID_language = 9;
    virtual void put_language(const std::string& V) = 0;

protected:
    ~_UCFormChoice() = default;
};

// Events of the palette; every argument is passed by reference.
enum UCFormChoiceEvent : com::DISPID {
    // ChangePage(newval Long): the page is about to become newval; a handler
    // may change it.
    EventChangePage = 1,
    // SelectImage(naam String, Index Long): the user clicked the item that
    // stands for the host's menu entry naam(Index).
    EventSelectImage = 2,
};

// The palette's test host: a palette filling it, nothing else.
class _UCTest : public com::IDispatch {
protected:
    ~_UCTest() = default;
};

// A player for music handed to it as note lists, one list per voice, through
// a MIDI output control of its own. It calls its sources by member name:
//   sync:       GetMeasureDurationFixedSec(MeasureNr),
//               GetInstrNrMeasureClefNrRecursive(InstrNr, MeasureNr)
//   music data: GetNoteCount, and for note i GetNoteCursorType(i),
//               GetNoteMeasureNr(i), GetNoteFixedSec(i), GetNoteNoteNr(i),
//               GetNoteMoleSrc(i)
//   positions:  a collection (Count, Item(i)) of objects answering
//               GetHighestFixedSec(MeasureNr, FixedSec) and
//               GetXunitsFromFixedSec(MeasureNr, FixedSec)
// RenderMusic queues every note of the music and starts playing at tempo
// quarter notes a minute. More than 1,000 notes, or a note outside bars 1
// to 500, raises the subscript error before anything is queued. Update
// finds the bar and the position within it that are playing.
#define UCPLAYMUSIC_MEMBERS(X)                                                                                         \
    X(METHOD, 1, ClearAll, void, ())                                                                                   \
    X(METHOD, 2, Add, void, (com::IDispatch * musicdata, std::int32_t Channel))                                        \
    X(METHOD, 3, ProgramChange, void, (std::int32_t Channel, std::int32_t Patch))                                      \
    X(METHOD, 4, SetMusicPosition, void, (com::IDispatch * col))                                                       \
    X(METHOD, 5, RenderMusic, void, (com::IDispatch * sync, std::int32_t tempo))                                       \
    X(METHOD, 6, RenderMusicStop, void, ())                                                                            \
    X(PROPERTY, 7, MIDIOutSelected, std::int32_t)                                                                      \
    X(METHOD, 8, Update, void, ())                                                                                     \
    X(GETTER, 9, MeasureNr, std::int32_t)                                                                              \
    X(GETTER, 10, WithinMeasureFixedSec, std::int32_t)                                                                 \
    X(GETTER, 11, WithinMeasureXunits, std::int32_t)                                                                   \
    X(GETTER, 12, PlayingTimeStamp, std::int32_t)                                                                      \
    X(METHOD, 13, IsPlaying, bool, ())

class _UCPlayMusic : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(UCPLAYMUSIC_MEMBERS)

protected:
    ~_UCPlayMusic() = default;
};

} // namespace ravelle

VELMORA_DECLARE_IID(ravelle::_UCFormChoice, ravelle::IID__UCFormChoice)
VELMORA_DECLARE_IID(ravelle::_UCTest, ravelle::IID__UCTest)
VELMORA_DECLARE_IID(ravelle::_UCPlayMusic, ravelle::IID__UCPlayMusic)
