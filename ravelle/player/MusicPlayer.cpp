/*
 * Turns note lists, one per voice, into timed MIDI messages, and maps the playing position back
 * onto a bar. Add collects the voices with their channels. RenderMusic then fills the bar start
 * table, collects the notes, selects the output from the settings, queues a note-on and note-off
 * pair per playable note, and starts the MIDI control at time stamp 0. Update reads the control's
 * time stamp, finds the bar and the offset in it from the same bar start table, and asks the
 * position objects from SetMusicPosition for an x position. Every source is called by member name,
 * with results converted to 32-bit integers.
 */
#include "ravelle/player/MusicPlayer.h"

#include "common/PitchConversion.h"
#include "platform/com/CallByName.h"
#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/Settings.h"

#include <algorithm>
#include <optional>

namespace ravelle {
namespace {

// Rest codes run from 200 to 223 and match the note codes 1 to 24 in order.
constexpr std::int32_t kFirstRestCode = 200;
// Voices are grouped into instruments by their position in the Add order, four to an instrument.
constexpr std::int32_t kVoicesPerInstrument = 4;
constexpr std::int32_t kVelocity = 127;

// Whole, half, quarter, ... to the 1/128, each plain, dotted and double
// dotted.
constexpr std::array<std::int32_t, 24> kTicksOfCode = {
    1536, 2304, 2688, 768, 1152, 1344, 384, 576, 672, 192, 288, 336, 96, 144, 168, 48, 72, 84, 24, 36, 42, 12, 18, 21,
};

std::int32_t longOf(const com::Variant& value) { return value.toLong(); }

template <typename... Args>
std::int32_t askLong(com::IDispatch* source, std::string_view member, Args... args) {
    return longOf(com::callByName(source, member, args...));
}

// The accidental code moves the pitch: sharp, double sharp, flat, double
// flat; a natural only shows.
std::int64_t accidentalShift(std::int32_t code) {
    // Codes 1 to 4 move the pitch; every other code, natural included, leaves it.
    switch (code) {
    case 1: return 1;
    case 2: return 2;
    case 3: return -1;
    case 4: return -2;
    default: return 0;
    }
}

// The MIDI note number a note sounds at, or none when it lies outside the
// MIDI range (a staff position too far out for 32 bits included).
std::optional<std::int32_t> playablePitch(const PlayNote& note) {
    std::int64_t pitch = 0;
    try {
        // The sum is taken in 64 bits, so adding the shift cannot overflow. Only an overflow from
        // the conversion means the note is unplayable; every other error is passed on.
        pitch =
            std::int64_t(common::ConvertNoteNrToMIDINoteNr(note.NoteNr, note.ClefNr)) + accidentalShift(note.MoleSrc);
    } catch (const platform::RuntimeError& error) {
        if (error.number() != platform::ErrOverflow) throw;
        return std::nullopt;
    }
    // For example, note number 127 with a sharp gives 128, and the note is dropped.
    if (pitch < 0 || pitch > 127) return std::nullopt;
    return std::int32_t(pitch);
}

} // namespace

// The triplet flag is masked off first. Any code below 100, including 0 and 25 to 99, counts as a
// note, although those have no duration.
bool IsNoteCursorType(std::int32_t cursorType) { return (cursorType & kCursorCodeMask) < 100; }

std::int32_t GetCursorTypeTicks(std::int32_t cursorType) {
    const std::int32_t code = cursorType & kCursorCodeMask;
    std::int32_t index = -1;
    if (code >= 1 && code <= 24) index = code - 1;
    if (code >= kFirstRestCode && code < kFirstRestCode + 24) index = code - kFirstRestCode;
    if (index < 0) return 0;
    const std::int32_t ticks = kTicksOfCode[std::size_t(index)];
    // For example, 0x400 | 7 gives code 7, which is index 6, which is 384 ticks (a quarter); as a
    // triplet, 384 * 2 / 3 gives 256. Code 203 is index 3, which gives 768.
    return (cursorType & kTripletFlag) ? platform::toLong(ticks * 2 / 3.0) : ticks;
}

void MusicPlayer::ClearAll() {
    voices_.clear();
    // Unlike RenderMusic, this also empties the control's queue.
    midi_->TimedOutClear();
}

void MusicPlayer::Add(com::IDispatch* musicdata, std::int32_t channel) {
    // The same source may be added twice; its place in the list decides its instrument.
    voices_.push_back({com::ComPtr<com::IDispatch>(musicdata), channel});
}

void MusicPlayer::ProgramChange(std::int32_t channel, std::int32_t patch) {
    // Queued at time stamp 0 like the notes, so the change stays queued until the queue is
    // cleared.
    midi_->TimedOutProgramChange(0, channel, patch);
}

void MusicPlayer::RenderMusic(com::IDispatch* sync, std::int32_t tempo) {
    fillBarStarts(sync);
    collectNotes(sync);
    // The setting is read as text with a default of "1" and converted to a number. The output is
    // selected on every render.
    midi_->put_OutSelected(com::Variant(platform::getSetting("Velmora", "MIDI", "OutSelected", "1")).toLong());
    queueNotes();
    midi_->Start(0, tempo);
}

void MusicPlayer::fillBarStarts(com::IDispatch* sync) {
    std::int32_t start = 0;
    // All 500 bars are filled whatever the piece's length. Bar m starts at the sum of the
    // durations of bars 1 to m - 1: with 1536 per bar, bar 3 starts at 3072. addChecked raises an
    // error on overflow.
    for (std::int32_t bar = 1; bar <= kMaxBars; ++bar) {
        barStarts_[std::size_t(bar - 1)] = start;
        start = platform::addChecked(start, askLong(sync, "GetMeasureDurationFixedSec", bar));
    }
}

// Four voices make one instrument: list entries 1 to 4 are instrument 1.
void MusicPlayer::collectNotes(com::IDispatch* sync) {
    notes_.clear();
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        com::IDispatch* music = voices_[k].music.get();
        // For example, k = 5 gives instrument 2.
        const std::int32_t instrument = std::int32_t(k) / kVoicesPerInstrument + 1;
        const std::int32_t count = askLong(music, "GetNoteCount");
        for (std::int32_t i = 1; i <= count; ++i) {
            const std::int32_t cursorType = askLong(music, "GetNoteCursorType", i);
            if (!IsNoteCursorType(cursorType)) continue;
            // The check comes before the push, so the 1,000th note fits and the 1,001st raises the
            // error; no note has been queued at that point.
            if (notes_.size() == kMaxNotes) platform::raiseError(platform::ErrSubscriptOutOfRange);
            PlayNote note;
            note.CursorType = cursorType;
            note.MeasureNr = askLong(music, "GetNoteMeasureNr", i);
            // The bar is checked before it is used as an index into barStarts_.
            if (note.MeasureNr < 1 || note.MeasureNr > kMaxBars) platform::raiseError(platform::ErrSubscriptOutOfRange);
            note.ClefNr = askLong(sync, "GetInstrNrMeasureClefNrRecursive", instrument, note.MeasureNr);
            // The note's absolute start is its offset within the bar plus that bar's start.
            note.FixedSec =
                platform::addChecked(askLong(music, "GetNoteFixedSec", i), barStarts_[std::size_t(note.MeasureNr - 1)]);
            note.Ticks = GetCursorTypeTicks(cursorType);
            note.NoteNr = askLong(music, "GetNoteNoteNr", i);
            note.MoleSrc = askLong(music, "GetNoteMoleSrc", i);
            note.Channel = voices_[k].channel;
            notes_.push_back(note);
        }
    }
}

// A pitch outside the MIDI range would be packed into another message;
// such a note is left out, its note-off with it.
void MusicPlayer::queueNotes() {
    // Each note gives a note-on at its start and a note-off Ticks later, on its own channel.
    for (const PlayNote& note : notes_) {
        const std::optional<std::int32_t> pitch = playablePitch(note);
        if (!pitch) continue;
        const std::int32_t end = platform::addChecked(note.FixedSec, note.Ticks);
        midi_->TimedOutAddNote(note.FixedSec, note.Channel, *pitch, kVelocity);
        midi_->TimedOutRemoveNote(end, note.Channel, *pitch);
    }
}

void MusicPlayer::RenderMusicStop() {
    midi_->End();
    midi_->TimedOutClear();
}

std::int32_t MusicPlayer::MIDIOutSelected() {
    std::int32_t value = 0;
    // Starts at 0, so a getter that leaves it untouched reads as 0.
    midi_->get_OutSelected(&value);
    return value;
}

void MusicPlayer::MIDIOutSelected(std::int32_t value) { midi_->put_OutSelected(value); }

std::int32_t MusicPlayer::PlayingTimeStamp() {
    std::int32_t value = 0;
    midi_->get_PlayingTimeStamp(&value);
    return value;
}

bool MusicPlayer::IsPlaying() {
    std::int32_t value = 0;
    midi_->get_IsPlaying(&value);
    // Any nonzero answer counts as playing.
    return value != 0;
}

std::int32_t MusicPlayer::highestFixedSecOf(com::IDispatch* position) {
    // Uses the current bar and offset, so it is meaningful only after Update has set them.
    return askLong(position, "GetHighestFixedSec", measureNr_, withinMeasureFixedSec_);
}

// The last bar that starts at or before the position wins; before bar 1
// the place within the bar keeps its old value.
void MusicPlayer::Update() {
    // Every bar that starts at or before ts overwrites the result. With starts 0, 1536 and 3072,
    // ts 2000 gives bar 2 with offset 464. Bars of zero duration share a start, and the highest of
    // them wins. A negative ts leaves the bar at 0.
    measureNr_ = 0;
    const std::int32_t ts = PlayingTimeStamp();
    for (std::int32_t bar = 1; bar <= kMaxBars; ++bar) {
        const std::int32_t start = barStarts_[std::size_t(bar - 1)];
        if (ts < start) continue;
        measureNr_ = bar;
        withinMeasureFixedSec_ = platform::subChecked(ts, start);
    }
    // All items are fetched first. The first pass finds the highest fixed position, starting from
    // 0, so negative answers never win. The second pass takes x units from every object that
    // reaches that highest value, and the last such object wins. With Count 0, the x units keep
    // their old value.
    if (positions_) {
        const std::int32_t count = askLong(positions_.get(), "Count");
        std::vector<com::ComPtr<com::IDispatch>> objects;
        for (std::int32_t i = 1; i <= count; ++i)
            objects.push_back(com::callByName(positions_.get(), "Item", i).toDispatch());
        std::int32_t highest = 0;
        for (const auto& object : objects) highest = std::max(highest, highestFixedSecOf(object.get()));
        for (const auto& object : objects)
            if (highestFixedSecOf(object.get()) == highest)
                withinMeasureXunits_ = askLong(object.get(), "GetXunitsFromFixedSec", measureNr_, highest);
    }
    timeText_ = "Time: " + std::to_string(measureNr_) + " " + std::to_string(withinMeasureXunits_);
    playingTimeStampText_ = "PlayingTimeStamp: " + std::to_string(ts);
}

// Ends playback only; the queue keeps its messages.
void MusicPlayer::terminate() { midi_->End(); }

} // namespace ravelle
