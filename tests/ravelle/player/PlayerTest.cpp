/*
 * Exercises the music player: each test adds note sources as voices, renders them against a sync
 * source, and compares the MIDI calls that RecordingMidi logged as strings such as "On 0 3 60
 * 127". The fixture registers the recording class before it makes the player, because the player's
 * construction creates the RecordingMidi that midi_ then picks up. takeCalls empties that log, so
 * each check sees only what happened since the last take. Other tests cover the cursor-type tick
 * table, how Update maps a MIDI position to a bar and a place within it, and members reached by
 * name through IDispatch.
 */
#include "tests/support/PlayerSources.h"

#include "ravelle/player/UCPlayMusic.h"

#include "platform/com/CallByName.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/Settings.h"
#include "platform/ui/QtApplication.h"

#include "tests/support/IsolatedConfig.h"

#include <QLabel>

#include <gtest/gtest.h>

using com::ComPtr;
using ravelle::GetCursorTypeTicks;
using ravelle::IsNoteCursorType;

namespace {

// Set on a cursor code, this bit cuts the code's duration to two thirds: 7 lasts 384 ticks and 7 |
// kTriplet lasts 256.
constexpr int32_t kTriplet = 0x400;
constexpr int32_t kQuarter = 7;
// Lasts 384 ticks like kQuarter, but IsNoteCursorType is false for it, so it queues no MIDI
// message and makes no note record.
constexpr int32_t kQuarterRest = 206;

} // namespace

class Player : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        testsupport::useIsolatedConfigFolder();
        RecordingMidi::registerClass();
        player_ = com::makeObject<ravelle::UCPlayMusic>();
        // Picks up the RecordingMidi that constructing the player just made, which works only
        // because registerClass ran first.
        midi_ = RecordingMidi::latest;
        ASSERT_TRUE(midi_);
        sync_ = com::makeObject<SyncSource>();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the player, which holds the recording device, goes before the
        // device's class is unregistered.
        player_.reset();
        RecordingMidi::unregisterClass();
    }

    void addVoice(std::vector<SourceNote> notes, int32_t channel = 1) {
        player_->Add(com::makeObject<MusicSource>(std::move(notes)).get(), channel);
    }
    void render(int32_t tempo = 120) { player_->RenderMusic(sync_.get(), tempo); }
    std::vector<std::string> takeCalls() { return std::exchange(midi_->calls, {}); }
    // The note-on and note-off messages queued.
    std::vector<std::string> takeNotes() {
        std::vector<std::string> notes;
        for (const std::string& call : takeCalls())
            if (call.starts_with("On") || call.starts_with("Off")) notes.push_back(call);
        return notes;
    }
    // Expects render to throw platform::RuntimeError with this number; a render that returns
    // records a failure, and other exception types pass on to gtest.
    void renderFails(int number) {
        try {
            render();
            ADD_FAILURE() << "no error";
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), number);
        }
    }

    ComPtr<ravelle::UCPlayMusic> player_;
    RecordingMidi* midi_ = nullptr;
    ComPtr<SyncSource> sync_;
};

TEST(PlayerCursorTypes, EveryCodeLastsItsTicksATripletTwoThirds) {
    // Durations of codes 1..24, and equally of 200..223, in groups of three: in each group the
    // second is 1.5 and the third 1.75 times the first, e.g. 384, 576, 672.
    const int32_t ticks[24] = {1536, 2304, 2688, 768, 1152, 1344, 384, 576, 672, 192, 288, 336,
                               96,   144,  168,  48,  72,   84,   24,  36,  42,  12,  18,  21};
    for (int32_t i = 0; i < 24; ++i) {
        for (const int32_t code : {1 + i, 200 + i}) {
            EXPECT_EQ(GetCursorTypeTicks(code), ticks[i]) << code;
            // Compared as three times against two times so no division is needed: for code 7, 256
            // * 3 == 384 * 2.
            EXPECT_EQ(GetCursorTypeTicks(code | kTriplet) * 3, ticks[i] * 2) << code << " triplet";
        }
        EXPECT_TRUE(IsNoteCursorType(1 + i));
        EXPECT_TRUE(IsNoteCursorType((1 + i) | kTriplet));
        EXPECT_FALSE(IsNoteCursorType(200 + i));
    }
    EXPECT_EQ(GetCursorTypeTicks(kQuarter | kTriplet), 256);
    // Codes between and beyond the two ranges, and 0x3FF with every bit below the triplet bit set,
    // all last 0 ticks.
    for (const int32_t code : {0, 25, 99, 199, 224, 0x3FF}) EXPECT_EQ(GetCursorTypeTicks(code), 0) << code;
}

TEST_F(Player, NotesPlayFromTheirBarsStartRestsAreSilent) {
    // Bar 1 is made 1000 ticks long, so bar 2 starts at 1000: the triplet quarter at 384 in bar 2
    // turns on at 1384 and, lasting 256 ticks, off at 1640.
    sync_->barLength[1] = 1000;
    player_->ProgramChange(1, 40);
    // The 3 passed to Add shows up as the third field of each On and Off message; the rest between
    // the notes sends nothing.
    addVoice({{kQuarter, 1, 0, 10}, {kQuarterRest, 1, 384, 4}, {kQuarter | kTriplet, 2, 384, 4}}, 3);
    render(90);
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{"Program 0 1 40", "OutSelected 1", "On 0 3 60 127", "Off 384 3 60",
                                        "On 1384 3 71 127", "Off 1640 3 71", "Start 0 90"}));
    // Two records: one per sounding note, none for the rest.
    EXPECT_EQ(player_->player().notes().size(), 2u);
}

TEST_F(Player, FourVoicesMakeOneInstrument) {
    sync_->clefOfInstrument[2] = 2; // the F clef: its top line is A3
    // Voices 1 to 4 ask for instrument 1's clef and voices 5 to 8 for instrument 2's, as
    // clefQuestions shows.
    for (int32_t voice = 1; voice <= 8; ++voice) addVoice({{kQuarter, 1, 0, 0}}, voice);
    render();
    std::vector<std::string> expected;
    for (int32_t voice = 1; voice <= 8; ++voice) {
        // The same staff position 0 gives 77 under instrument 1's default clef and 20 lower, 57,
        // under clef 2.
        const int32_t pitch = voice <= 4 ? 77 : 57;
        expected.push_back("On 0 " + std::to_string(voice) + " " + std::to_string(pitch) + " 127");
        expected.push_back("Off 384 " + std::to_string(voice) + " " + std::to_string(pitch));
    }
    EXPECT_EQ(takeNotes(), expected);
    EXPECT_EQ(sync_->clefQuestions, (std::vector<std::string>{"1 1", "1 1", "1 1", "1 1", "2 1", "2 1", "2 1", "2 1"}));
}

TEST_F(Player, TheAccidentalCodeMovesThePitchAndNothingElseDoes) {
    // None, sharp, double sharp, flat, double flat, natural, unknown.
    const int32_t codes[] = {0, 1, 2, 3, 4, 5, 9};
    std::vector<SourceNote> notes;
    // Every note sits at staff position 10, which is pitch 60, so any change comes from the
    // accidental code alone.
    for (const int32_t code : codes) notes.push_back({kQuarter, 1, 0, 10, code});
    addVoice(notes);
    render();
    std::vector<std::string> ons;
    // Note-offs are dropped because they repeat the pitches of the note-ons.
    for (const std::string& note : takeNotes())
        if (note.starts_with("On")) ons.push_back(note);
    EXPECT_EQ(ons,
              (std::vector<std::string>{"On 0 1 60 127", "On 0 1 61 127", "On 0 1 62 127", "On 0 1 59 127",
                                        "On 0 1 58 127", "On 0 1 60 127", "On 0 1 60 127"}));
}

TEST_F(Player, PitchesOutsideTheMidiRangeAreLeftOut) {
    addVoice({
        {kQuarter, 1, 0, 45}, // C-1, note 0: played
        {kQuarter, 1, 10, 45, 3}, // flattened below 0
        {kQuarter, 1, 20, -29}, // G9, note 127: played
        {kQuarter, 1, 30, -29, 1}, // sharpened above 127
        {kQuarter, 1, 40, -40}, // far above the staff
        {kQuarter, 1, 50, 100}, // far below
        {kQuarter, 1, 60, INT32_MIN} // beyond any pitch
    });
    render();
    // Only the two notes that land on 0 and 127 remain, each lasting 384 ticks from its own start,
    // 0 and 20.
    EXPECT_EQ(takeNotes(),
              (std::vector<std::string>{"On 0 1 0 127", "Off 384 1 0", "On 20 1 127 127", "Off 404 1 127"}));
}

TEST_F(Player, TooManyNotesOrABarBeyondTheTableQueueNothing) {
    player_->ProgramChange(1, 5);
    // A thousand notes in bar 500 reach both limits at once and still render, each note giving one
    // On and one Off.
    addVoice(std::vector<SourceNote>(1000, {kQuarter, 500, 0, 10}));
    render();
    EXPECT_EQ(takeNotes().size(), 2000u); // 1,000 notes in bar 500 fit

    const struct {
        const char* title;
        std::vector<SourceNote> extra;
    } cases[] = {
        {"a 1,001st note", {{kQuarter, 1, 0, 10}}},
        {"bar 501", {}},
        {"bar 0", {}},
    };
    for (const auto& c : cases) {
        player_->ClearAll();
        player_->ProgramChange(1, 5);
        takeCalls();
        if (c.extra.empty()) {
            // With no extra notes the title picks the second note's bar: "bar 501"[4] is '5' and
            // gives 501, "bar 0"[4] is '0' and gives 0.
            addVoice({{kQuarter, 1, 0, 10}, {kQuarter, c.title[4] == '5' ? 501 : 0, 0, 10}});
        } else {
            // Fills the 1,000 allowed notes in one voice, so the single note of the next voice is
            // the 1,001st.
            addVoice(std::vector<SourceNote>(1000, {kQuarter, 1, 0, 10}));
            addVoice(c.extra);
        }
        renderFails(platform::ErrSubscriptOutOfRange);
        // A failing render queues nothing at all, not even the notes that came before the one out
        // of range.
        EXPECT_TRUE(takeCalls().empty()) << c.title;
    }
    // Rests make no records, so they count against no limit.
    player_->ClearAll();
    // 1,500 rests in bar 900 go past both the note count and the bar range, yet render succeeds.
    addVoice(std::vector<SourceNote>(1500, {kQuarterRest, 900, 0, 10}));
    render();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"Clear", "OutSelected 1", "Start 0 120"}));
}

TEST_F(Player, UpdateFindsTheBarAndThePlaceWithinIt) {
    // Before anything is rendered every bar starts at 0: the last one wins.
    player_->Update();
    EXPECT_EQ(player_->get_MeasureNr(), 500);

    // Bar 2 becomes 768 ticks long while bar 1 and bars 3 onward keep 1536, so bar 2 spans
    // 1536..2303 and bar 3 starts at 2304.
    sync_->barLength[2] = 768;
    render();
    // For 766080: bar 500 starts at 2304 + 497 * 1536 = 765696, so the place within it is 384.
    const struct {
        int32_t ts;
        int32_t measure;
        int32_t within;
    } cases[] = {
        {0, 1, 0},      {1535, 1, 1535},    {1536, 2, 0},
        {2303, 2, 767}, {-5, 0, 767}, // before bar 1 the place within keeps its old value
        {2304, 3, 0},   {766080, 500, 384},
    };
    for (const auto& c : cases) {
        midi_->position = c.ts;
        player_->Update();
        EXPECT_EQ(player_->get_MeasureNr(), c.measure) << c.ts;
        EXPECT_EQ(player_->get_WithinMeasureFixedSec(), c.within) << c.ts;
        EXPECT_EQ(player_->get_PlayingTimeStamp(), c.ts);
    }
    midi_->position = 1540;
    player_->Update();
    // The label's second number is the X-units value, 0 here because no position sources are set,
    // and not the 4 ticks into the bar.
    EXPECT_EQ(player_->window()->findChild<QLabel*>("labTime")->text(), "Time: 2 0");
    EXPECT_EQ(player_->window()->findChild<QLabel*>("labPlayingTimeStamp")->text(), "PlayingTimeStamp: 1540");
}

TEST_F(Player, UpdateAsksEveryPositionAndTheLastOfTheHighestAnswers) {
    render();
    // high and alsoHigh both stand at 500, above low's 300; the result 33 shows that the later of
    // the tied sources wins.
    auto low = com::makeObject<PositionSource>(300, 11);
    auto high = com::makeObject<PositionSource>(500, 22);
    auto alsoHigh = com::makeObject<PositionSource>(500, 33);
    auto list = com::makeObject<ObjectList>();
    list->items = {ComPtr<com::IDispatch>(low.get()), ComPtr<com::IDispatch>(high.get()),
                   ComPtr<com::IDispatch>(alsoHigh.get())};
    player_->SetMusicPosition(list.get());
    // With default bar lengths of 1536 this lands in bar 2, 600 ticks in, which matches the
    // "Highest 2 600" questions.
    midi_->position = 1536 + 600;
    player_->Update();
    EXPECT_EQ(player_->get_WithinMeasureXunits(), 33);
    // high is asked for X units too, but alsoHigh's later answer replaces it; low, below the
    // highest, is never asked.
    EXPECT_EQ(high->questions, (std::vector<std::string>{"Highest 2 600", "Highest 2 600", "Xunits 2 500"}));
    EXPECT_EQ(low->questions, (std::vector<std::string>{"Highest 2 600", "Highest 2 600"}));
    EXPECT_EQ(player_->window()->findChild<QLabel*>("labTime")->text(), "Time: 2 33");
}

TEST_F(Player, PlaybackControlsReachTheMidiControl) {
    // Render reads the stored output device, so "OutSelected 3" is sent instead of the 1 seen in
    // the other tests.
    platform::saveSetting("Velmora", "MIDI", "OutSelected", "3");
    player_->ClearAll();
    player_->ProgramChange(10, 0);
    addVoice({{kQuarter, 1, 0, 10}});
    render(60);
    player_->RenderMusicStop();
    // Changing the device clears the control and then selects 4, after the "End" from
    // RenderMusicStop.
    player_->put_MIDIOutSelected(4);
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{"Clear", "Program 0 10 0", "OutSelected 3", "On 0 1 60 127", "Off 384 1 60",
                                        "Start 0 60", "End", "Clear", "OutSelected 4"}));
    EXPECT_EQ(player_->get_MIDIOutSelected(), 4);
    EXPECT_FALSE(player_->IsPlaying());
    midi_->playing = 1;
    EXPECT_TRUE(player_->IsPlaying());

    // An extra reference keeps the recording device readable after the player lets go of it;
    // Release balances it.
    RecordingMidi* midi = midi_;
    midi->AddRef();
    player_.reset(); // closing the control ends playback
    EXPECT_EQ(midi->calls, std::vector<std::string>{"End"});
    midi->Release();
}

TEST_F(Player, ReachedByName) {
    com::IDispatch* player = static_cast<com::IDispatch*>(player_.get());
    auto voice = com::makeObject<MusicSource>(std::vector<SourceNote>{{kQuarter, 1, 0, 10}});
    // Arguments by reference, as the member declares them: the member may
    // store another object through them, so each is a reference of its own.
    com::IDispatch* music = ComPtr<com::IDispatch>(voice.get()).detach();
    com::IDispatch* sync = ComPtr<com::IDispatch>(sync_.get()).detach();
    int32_t channel = 2, tempo = 100;
    com::callByName(player, "Add", com::Variant::byRef(&music), com::Variant::byRef(&channel));
    com::callByName(player, "RenderMusic", com::Variant::byRef(&sync), com::Variant::byRef(&tempo));
    // attach adopts whatever pointer each call left in the variable into a temporary that releases
    // it, balancing the detach above.
    ComPtr<com::IDispatch>::attach(music);
    ComPtr<com::IDispatch>::attach(sync);
    EXPECT_EQ(takeNotes(), (std::vector<std::string>{"On 0 2 60 127", "Off 384 2 60"}));
    midi_->position = 10;
    // The lowercase name reaches Update, as the measure and place read next show.
    com::callByName(player, "update");
    EXPECT_EQ(com::callByName(player, "MeasureNr").toLong(), 1);
    EXPECT_EQ(com::callByName(player, "WithinMeasureFixedSec").toLong(), 10);
    EXPECT_EQ(com::callByName(player, "IsPlaying").toBool(), false);
}
