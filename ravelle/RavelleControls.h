#pragma once
#include "ravelle/RavelleGuids.h"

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
// __UCFormChoice (below); no member fails.
class _UCFormChoice : public com::IDispatch {
public:
    enum Dispid : com::DISPID {
        DISPID_ClearNoteText = 1,
        DISPID_RedrawNoteText = 2,
        DISPID_UpdateSelected = 3,
        DISPID_SelectItem = 4,
        DISPID_PageNr = 5,
        DISPID_MaxPageNr = 6,
        DISPID_SetPageNrNoEvent = 7,
        DISPID_PageNrVisible = 8,
        DISPID_language = 9,
    };

    // Removes the tooltip.
    virtual void ClearNoteText() = 0;
    // Shows the tooltip txt near (x, y) of the control.
    virtual void RedrawNoteText(std::int32_t x, std::int32_t y, const std::string& txt) = 0;
    // Brings the highlights in line with the chosen items (the timer does
    // it every 100 ms).
    virtual void UpdateSelected() = 0;
    // Chooses the item naam, Index by the rule of its menu name.
    virtual void SelectItem(const std::string& naam, std::int32_t Index) = 0;
    // Setting a new page raises ChangePage first.
    virtual std::int32_t get_PageNr() = 0;
    virtual void put_PageNr(std::int32_t V) = 0;
    // A lower maximum pulls the page down (and raises ChangePage).
    virtual std::int32_t get_MaxPageNr() = 0;
    virtual void put_MaxPageNr(std::int32_t V) = 0;
    // Sets the page without raising ChangePage.
    virtual void SetPageNrNoEvent(std::int32_t V) = 0;
    virtual bool get_PageNrVisible() = 0;
    virtual void put_PageNrVisible(bool V) = 0;
    // "ENG" or "NL": the tab captions and tooltips.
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
class _UCPlayMusic : public com::IDispatch {
public:
    enum Dispid : com::DISPID {
        DISPID_ClearAll = 1,
        DISPID_Add = 2,
        DISPID_ProgramChange = 3,
        DISPID_SetMusicPosition = 4,
        DISPID_RenderMusic = 5,
        DISPID_RenderMusicStop = 6,
        DISPID_MIDIOutSelected = 7,
        DISPID_Update = 8,
        DISPID_MeasureNr = 9,
        DISPID_WithinMeasureFixedSec = 10,
        DISPID_WithinMeasureXunits = 11,
        DISPID_PlayingTimeStamp = 12,
        DISPID_IsPlaying = 13,
    };

    virtual void ClearAll() = 0;
    virtual void Add(com::IDispatch* musicdata, std::int32_t Channel) = 0;
    virtual void ProgramChange(std::int32_t Channel, std::int32_t Patch) = 0;
    virtual void SetMusicPosition(com::IDispatch* col) = 0;
    // Queues every note of the music and starts playing at tempo quarter
    // notes a minute. More than 1,000 notes, or a note outside bars 1 to
    // 500, raises the subscript error before anything is queued.
    virtual void RenderMusic(com::IDispatch* sync, std::int32_t tempo) = 0;
    virtual void RenderMusicStop() = 0;
    virtual std::int32_t get_MIDIOutSelected() = 0;
    virtual void put_MIDIOutSelected(std::int32_t V) = 0;
    // Finds the bar and the position within it that are playing.
    virtual void Update() = 0;
    virtual std::int32_t get_MeasureNr() = 0;
    virtual std::int32_t get_WithinMeasureFixedSec() = 0;
    virtual std::int32_t get_WithinMeasureXunits() = 0;
    virtual std::int32_t get_PlayingTimeStamp() = 0;
    virtual bool IsPlaying() = 0;

protected:
    ~_UCPlayMusic() = default;
};

} // namespace ravelle

VELMORA_DECLARE_IID(ravelle::_UCFormChoice, ravelle::IID__UCFormChoice)
VELMORA_DECLARE_IID(ravelle::_UCTest, ravelle::IID__UCTest)
VELMORA_DECLARE_IID(ravelle::_UCPlayMusic, ravelle::IID__UCPlayMusic)
