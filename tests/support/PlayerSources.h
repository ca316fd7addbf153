#pragma once
#include "platform/com/DispatchObject.h"
#include "sonavox/IMIDI2.h"

#include <map>
#include <string>
#include <vector>

// Stand-ins for what the player talks to: a MIDI output control that
// records every call, and sources that answer by member name.

// Registered as sonavox::kMIDI2ProgId in this program, so the player makes it.
// Lines: "Clear", "Program 0 1 5", "On 0 1 60 127", "Off 384 1 60",
// "OutSelected 1", "Start 0 120", "End".
class RecordingMidi final : public com::DispatchObject<RecordingMidi, sonavox::IMIDI2> {
public:
    RecordingMidi();
    ~RecordingMidi() override;
    static const com::DispatchTable& dispatchTable();
    // The one made last, while it lives.
    static RecordingMidi* latest;
    static void registerClass();
    static void unregisterClass();

    com::HRESULT OutCount(int32_t* result) override;
    com::HRESULT OutName(int32_t Nr, com::BSTR* result) override;
    com::HRESULT Start(int32_t timestamp, int32_t tempo) override;
    com::HRESULT End() override;
    com::HRESULT TimedOutAddNote(int32_t timestamp, int32_t Channel, int32_t notenr, int32_t velocity) override;
    com::HRESULT TimedOutClear() override;
    com::HRESULT get_OutSelected(int32_t* result) override;
    com::HRESULT put_OutSelected(int32_t number) override;
    com::HRESULT TimedOutRemoveNote(int32_t timestamp, int32_t Channel, int32_t notenr) override;
    com::HRESULT TimedOutProgramChange(int32_t timestamp, int32_t Channel, int32_t InstrumentNr) override;
    com::HRESULT get_PlayingTimeStamp(int32_t* result) override;
    com::HRESULT put_PlayingTimeStamp(int32_t position) override;
    com::HRESULT get_IsPlaying(int32_t* result) override;

    std::vector<std::string> calls;
    int32_t position = 0;
    int32_t playing = 0;
    int32_t outSelected = 0;
};

// One note or rest of a voice.
struct SourceNote {
    int32_t cursorType;
    int32_t measureNr;
    int32_t fixedSec;
    int32_t noteNr;
    int32_t moleSrc = 0;
};

// A voice: GetNoteCount, GetNoteCursorType(i), ... for notes 1 to n.
class MusicSource final : public com::DispatchObject<MusicSource> {
public:
    explicit MusicSource(std::vector<SourceNote> notes) : notes_(std::move(notes)) {}
    static const com::DispatchTable& dispatchTable();
    const SourceNote& note(int32_t i) const { return notes_.at(size_t(i - 1)); }
    int32_t count() const { return int32_t(notes_.size()); }

private:
    std::vector<SourceNote> notes_;
};

// The score: bar lengths (1536 unless set) and the clef of each instrument
// (the G clef unless set); clef questions are recorded as "instrument bar".
class SyncSource final : public com::DispatchObject<SyncSource> {
public:
    static const com::DispatchTable& dispatchTable();
    std::map<int32_t, int32_t> barLength;
    std::map<int32_t, int32_t> clefOfInstrument;
    std::vector<std::string> clefQuestions;
};

// One object of a position collection.
class PositionSource final : public com::DispatchObject<PositionSource> {
public:
    PositionSource(int32_t highestNote, int32_t x) : highest(highestNote), xunits(x) {}
    static const com::DispatchTable& dispatchTable();
    int32_t highest;
    int32_t xunits;
    std::vector<std::string> questions;
};

// A collection: Count and Item(1 to Count).
class ObjectList final : public com::DispatchObject<ObjectList> {
public:
    static const com::DispatchTable& dispatchTable();
    std::vector<com::ComPtr<com::IDispatch>> items;
};
