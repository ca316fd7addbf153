/*
 * Provides objects that player code reaches through dispatch tables and that record what it asks.
 * RecordingMidi, once registered under the MIDI2 program IDs, logs each start, end, note, clear,
 * program and port change as a text line in calls. It reports no output ports and answers position
 * and playing state from its own fields. latest always points at the most recently built instance.
 * MusicSource, SyncSource, PositionSource and ObjectList publish numbered members whose lambdas
 * return test-set data or defaults, and some log their questions.
 */
#include "tests/support/PlayerSources.h"

#include "platform/com/ClassRegistry.h"
#include "sonavox/IMIDI2.h"

namespace {

using com::HRESULT;

// {3B7E1C52-5A0D-4F7E-9C31-8D2F4A6B1E90}
constexpr com::CLSID kRecordingMidiClsid = {
    0x3B7E1C52, 0x5A0D, 0x4F7E, {0x9C, 0x31, 0x8D, 0x2F, 0x4A, 0x6B, 0x1E, 0x90}};

// Joins the name and values with spaces: "On" with 0, 1, 60, 100 gives "On 0 1 60 100".
std::string line(const char* name, std::initializer_list<int32_t> values) {
    std::string text = name;
    for (int32_t v : values) text += " " + std::to_string(v);
    return text;
}

} // namespace

// Null until an instance is built; each constructor takes it over.
RecordingMidi* RecordingMidi::latest = nullptr;

RecordingMidi::RecordingMidi() { latest = this; }
RecordingMidi::~RecordingMidi() {
    // Cleared only when the newest instance dies, so destroying an older one leaves a newer one
    // reachable.
    if (latest == this) latest = nullptr;
}

const com::DispatchTable& RecordingMidi::dispatchTable() {
    // Built once on the first call and shared by every instance.
    static const auto table = com::DispatchTableBuilder<RecordingMidi>().build();
    return table;
}

void RecordingMidi::registerClass() {
    // Pairs the class ID with the MIDI2 program IDs and a factory for RecordingMidi;
    // unregisterClass removes the entry by the same class ID.
    com::registerClass({kRecordingMidiClsid, sonavox::kMIDI2ProgId, sonavox::kMIDI2VersionIndependentProgId,
                        "MIDI2 stand-in", &com::createObjectOf<RecordingMidi>});
}

void RecordingMidi::unregisterClass() { com::unregisterClass(kRecordingMidiClsid); }

// No output ports: a count of 0, and a null name for any index.
HRESULT RecordingMidi::OutCount(int32_t* result) {
    *result = 0;
    return com::S_OK;
}
HRESULT RecordingMidi::OutName(int32_t, com::BSTR* result) {
    *result = nullptr;
    return com::S_OK;
}
// Each call appends one line, for example Start(0, 120) gives "Start 0 120".
HRESULT RecordingMidi::Start(int32_t timestamp, int32_t tempo) {
    calls.push_back(line("Start", {timestamp, tempo}));
    return com::S_OK;
}
HRESULT RecordingMidi::End() {
    calls.push_back("End");
    return com::S_OK;
}
HRESULT RecordingMidi::TimedOutAddNote(int32_t timestamp, int32_t Channel, int32_t notenr, int32_t velocity) {
    calls.push_back(line("On", {timestamp, Channel, notenr, velocity}));
    return com::S_OK;
}
HRESULT RecordingMidi::TimedOutClear() {
    calls.push_back("Clear");
    return com::S_OK;
}
// Returns the last number put, which put_OutSelected also logs as "OutSelected n".
HRESULT RecordingMidi::get_OutSelected(int32_t* result) {
    *result = outSelected;
    return com::S_OK;
}
HRESULT RecordingMidi::put_OutSelected(int32_t number) {
    outSelected = number;
    calls.push_back(line("OutSelected", {number}));
    return com::S_OK;
}
HRESULT RecordingMidi::TimedOutRemoveNote(int32_t timestamp, int32_t Channel, int32_t notenr) {
    calls.push_back(line("Off", {timestamp, Channel, notenr}));
    return com::S_OK;
}
HRESULT RecordingMidi::TimedOutProgramChange(int32_t timestamp, int32_t Channel, int32_t InstrumentNr) {
    calls.push_back(line("Program", {timestamp, Channel, InstrumentNr}));
    return com::S_OK;
}
// The position changes only through put_PlayingTimeStamp or the test; playback itself never moves
// it here.
HRESULT RecordingMidi::get_PlayingTimeStamp(int32_t* result) {
    *result = position;
    return com::S_OK;
}
HRESULT RecordingMidi::put_PlayingTimeStamp(int32_t value) {
    position = value;
    return com::S_OK;
}
HRESULT RecordingMidi::get_IsPlaying(int32_t* result) {
    *result = playing;
    return com::S_OK;
}

const com::DispatchTable& MusicSource::dispatchTable() {
    // Member IDs 1 to 6; each note getter passes its index straight to note(i).
    static const auto table =
        com::DispatchTableBuilder<MusicSource>()
            .method(1, "GetNoteCount", [](MusicSource& m) { return m.count(); })
            .method(2, "GetNoteCursorType", [](MusicSource& m, int32_t i) { return m.note(i).cursorType; })
            .method(3, "GetNoteMeasureNr", [](MusicSource& m, int32_t i) { return m.note(i).measureNr; })
            .method(4, "GetNoteFixedSec", [](MusicSource& m, int32_t i) { return m.note(i).fixedSec; })
            .method(5, "GetNoteNoteNr", [](MusicSource& m, int32_t i) { return m.note(i).noteNr; })
            .method(6, "GetNoteMoleSrc", [](MusicSource& m, int32_t i) { return m.note(i).moleSrc; })
            .build();
    return table;
}

const com::DispatchTable& SyncSource::dispatchTable() {
    static const auto table =
        com::DispatchTableBuilder<SyncSource>()
            .method(1, "GetMeasureDurationFixedSec",
                    [](SyncSource& s, int32_t bar) {
                        const auto found = s.barLength.find(bar);
                        // A bar without a set length reports 1536.
                        return found == s.barLength.end() ? 1536 : found->second;
                    })
            .method(2, "GetInstrNrMeasureClefNrRecursive",
                    [](SyncSource& s, int32_t instrument, int32_t bar) {
                        // Logs "instrument bar", for example "2 5", before answering clef 1 unless
                        // clefOfInstrument maps the instrument.
                        s.clefQuestions.push_back(std::to_string(instrument) + " " + std::to_string(bar));
                        const auto found = s.clefOfInstrument.find(instrument);
                        return found == s.clefOfInstrument.end() ? 1 : found->second;
                    })
            .build();
    return table;
}

const com::DispatchTable& PositionSource::dispatchTable() {
    static const auto table = com::DispatchTableBuilder<PositionSource>()
                                  .method(1, "GetHighestFixedSec",
                                          [](PositionSource& p, int32_t bar, int32_t fixedSec) {
                                              // Each question is logged as "Highest bar fixedSec"
                                              // and answered with the same highest value, whatever
                                              // the arguments.
                                              p.questions.push_back(line("Highest", {bar, fixedSec}));
                                              return p.highest;
                                          })
                                  .method(2, "GetXunitsFromFixedSec",
                                          [](PositionSource& p, int32_t bar, int32_t fixedSec) {
                                              // Logged as "Xunits bar fixedSec" and answered with
                                              // the fixed xunits value.
                                              p.questions.push_back(line("Xunits", {bar, fixedSec}));
                                              return p.xunits;
                                          })
                                  .build();
    return table;
}

const com::DispatchTable& ObjectList::dispatchTable() {
    static const auto table = com::DispatchTableBuilder<ObjectList>()
                                  .get(1, "Count", [](ObjectList& l) { return int32_t(l.items.size()); })
                                  .method(0, "Item", [](ObjectList& l, int32_t i) { return l.items.at(size_t(i - 1)); })
                                  .build();
    return table;
}
