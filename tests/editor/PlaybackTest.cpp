/*
 * Tests of ScorePlayback, the code that turns a ScoreDocument into MIDI calls and moves a playback
 * cursor while it plays. PlaybackTest builds a fresh document, adds chords by bar, staff and
 * voice, and starts playback into a RecordingMidi that stores each call as a string. The tests
 * then compare the queued program changes and note messages, the chord and measure tables of
 * clsPlaybackHelp, the queue and table limits, and how the MIDI output setting is read. FollowTest
 * plays through the Sonavox control over recording devices. It moves time with
 * RecordedMidiControl, calls Tick on a FollowView fake and checks the cursor, page turns and the
 * messages about a missing output.
 */
#include "DocumentFixture.h"

#include "RecordedMidiControl.h"
#include "tests/support/IsolatedConfig.h"
#include "tests/support/PlayerSources.h"

#include "platform/sys/Settings.h"
#include "sonavox/IMIDI2.h"
#include "velmora/editor/ScorePlayback.h"
#include "velmora/editor/ViewState.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsLayoutCrossesEtc.h"
#include "velmora/services/clsLanguageChange.h"

namespace vl::test {
namespace {

// A staff position and its cross; the cross defaults to 0.
struct Note {
    int32_t position, cross = 0;
};

class PlaybackTest : public DocumentFixture {
    // This member is declared ahead of document, so the isolated settings exist before the
    // constructor's newDocument() runs and before any Start reads the MIDI setting.
    testsupport::IsolatedSettings settings_;

protected:
    PlaybackTest() : document(newDocument()) {}

    // Appends a chord to the measure of that staff and voice in the bar, then sets its length and
    // notes. An empty note list gives a chord with no notes.
    std::shared_ptr<clsAccoord> add(int32_t bar, int32_t staff, int32_t voice, int32_t duration,
                                    const std::vector<Note>& notes) {
        auto chord = std::make_shared<clsAccoord>();
        document->Score.GetSyncMaatItem(bar)->GetMaatGroupItemEx(staff, voice)->AddAccoord(chord);
        chord->Duration(duration);
        for (const Note& note : notes) chord->AddNoteEx(note.position, note.cross);
        return chord;
    }
    // WantCounts keeps the staff count and sets the bar count. A new document has 10 bars, and the
    // first size case needs 20.
    void resize(int32_t bars) { document->WantCounts(bars, document->GroepCount()); }
    std::shared_ptr<clsAccoord> rest(int32_t bar, int32_t staff, int32_t voice, int32_t duration) {
        auto chord = add(bar, staff, voice, duration, {});
        // SignNr 7 marks the chord as a rest for playback, as the chord-time test below relies on.
        chord->SignNr(7);
        return chord;
    }

    // Starts playback into a control that records every call; answers the
    // calls after the 16 program changes (and before the final Start).
    std::vector<std::string> notesQueued() {
        auto midi = com::makeObject<RecordingMidi>();
        int32_t playFormID = 0;
        playback.Start(*document, midi.get(), playFormID, 3);
        EXPECT_EQ(playFormID, 3);
        const auto& calls = midi->calls;
        EXPECT_EQ(calls.front(), "OutSelected 1");
        EXPECT_EQ(calls.at(1), "Clear");
        EXPECT_EQ(calls.back(), "Start 0 " + std::to_string(document->Tempo));
        // Index 18 skips OutSelected, Clear and the 16 program changes; end() - 1 drops the final
        // Start. So a score of two one-note chords gives four strings.
        return {calls.begin() + 18, calls.end() - 1};
    }

    std::unique_ptr<ScoreDocument> document;
    ScorePlayback playback;
};

TEST_F(PlaybackTest, QueuesProgramChangesThenEveryNoteOnAndOffInScoreOrder) {
    // The patches are set before Instruments.Clear(), yet the program changes below still carry
    // channel + 20. So Clear leaves the channel patches as they are.
    for (int32_t channel = 1; channel <= 16; ++channel) document->Instruments.MIDIChannelPatch(channel, channel + 20);
    document->Instruments.Clear();
    // Flute plays on channel 3 and Bass on channel 5, which is the channel field of each On and
    // Off message below.
    document->Instruments.Add("Flute", "Fl.", 1, 1, 3, 0);
    document->Instruments.Add("Bass", "B.", 0, 0, 5, 0);
    add(1, 1, 1, 384, {{4}, {2}});
    add(1, 1, 1, 768, {{6}});
    add(1, 1, 2, 1536, {{8}});
    add(1, 2, 1, 384, {{0}});
    add(2, 1, 1, 384, {{4}});

    auto midi = com::makeObject<RecordingMidi>();
    int32_t playFormID = 0;
    playback.Start(*document, midi.get(), playFormID, 1);
    const std::vector<std::string>& calls = midi->calls;
    ASSERT_GE(calls.size(), 18u);
    // calls[0] is OutSelected and calls[1] is Clear, so channel 1's program change is calls[2].
    for (int32_t channel = 1; channel <= 16; ++channel)
        EXPECT_EQ(calls[size_t(channel) + 1],
                  "Program 0 " + std::to_string(channel) + " " + std::to_string(channel + 20));
    // Staff 1 voice 1, voice 2, then staff 2; bar 2 starts after the longest
    // voice of bar 1 (1536).
    const std::vector<std::string> notes(calls.begin() + 18, calls.end());
    // Trace: the chord at positions 4 and 2 sounds 71 and 74 from 0 to 384. The 768-tick chord
    // follows at 384 and goes off at 1152. Voice 2 restarts at tick 0. The list ends with Start
    // because notes runs to end().
    EXPECT_EQ(
        notes,
        (std::vector<std::string>{"On 0 3 71 127", "Off 384 3 71", "On 0 3 74 127", "Off 384 3 74", "On 384 3 67 127",
                                  "Off 1152 3 67", "On 0 3 64 127", "Off 1536 3 64", "On 0 5 57 127", "Off 384 5 57",
                                  "On 1536 3 71 127", "Off 1920 3 71", "Start 0 120"}));
}

// What is heard is what is drawn: the layout works out the accidentals
// shown, playback plays the pitch they put in force.
TEST_F(PlaybackTest, PlaysThePitchInForceThatTheLayoutDraws) {
    struct Case {
        const char* name;
        int32_t key, clef;
        std::vector<Note> notes; // one chord each, in this order
        std::vector<int32_t> shown, pitches;
    };
    // Worked case 4: in the F clef, position 2 with a flat plays 52. The repeated flat is not
    // shown again (0), yet it still sounds 52.
    const std::vector<Case> cases = {
        {"top line sharp, then natural", KeyNone, ClefG, {{0, CrossSharp}, {0, CrossNone}}, {1, 5}, {78, 77}},
        {"the key's sharp", KeyFirstSharp, ClefG, {{0, CrossSharp}, {0, CrossNone}}, {0, 5}, {78, 77}},
        {"an earlier sharp in the bar", KeyNone, ClefG, {{5, CrossSharp}, {5, CrossSharp}}, {1, 0}, {70, 70}},
        {"an earlier flat in the F clef", KeyNone, ClefF, {{2, CrossFlat}, {2, CrossFlat}}, {3, 0}, {52, 52}},
    };
    for (const Case& c : cases) {
        // Each case starts a new document, so the bar holds only that case's chords and key.
        document = newDocument();
        clsSyncMaat& bar = *document->Score.GetSyncMaatItem(1);
        bar.KeySignatureNr(c.key);
        bar.GetMaatGroupItemEx(1, 1)->clef(c.clef);
        for (const Note& note : c.notes) add(1, 1, 1, 384, {note});
        clsLayoutCrossesEtc layout;
        layout.KeySignatureNr = c.key;
        layout.ClefNr = c.clef;
        // The layout stores ShowCross on the chords as drawing would; the check below reads what
        // it stored.
        layout.CalcCrossesMoles(*bar.GetMaatGroupItemEx(1, 1));

        const std::vector<std::string> queued = notesQueued();
        ASSERT_EQ(queued.size(), c.notes.size() * 2) << c.name;
        for (size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_EQ(bar.GetMaatGroupItemEx(1, 1)->GetAccoordItem(int32_t(i) + 1)->ShowCross(1), c.shown[i])
                << c.name << " note " << i;
            // Every chord lasts 384 ticks, so chord i starts at i*384 on channel 1, and
            // queued[i*2] is its On message.
            EXPECT_EQ(queued[i * 2], "On " + std::to_string(i * 384) + " 1 " + std::to_string(c.pitches[i]) + " 127")
                << c.name << " note " << i;
        }
    }
}

TEST_F(PlaybackTest, RestsAndUnplayableNotesMoveTheVoiceOnAndEmptyBarsLastTheirTimeSignature) {
    clsSyncMaat& first = *document->Score.GetSyncMaatItem(1);
    // Bar 1 stays empty in 3/4, so it lasts 3*384 = 1152 ticks, and bar 2 starts at 1152.
    first.SetTimeSignatureEx(3, 4, true);
    rest(2, 1, 1, 192);
    // After the 192-tick rest this chord starts at 1344. Only position 4 sounds (71), and it goes
    // off at 1440.
    add(2, 1, 1, 96, {{-60}, {4}}); // far above the MIDI range, and B
    // Nothing sounds from 1440 to 1632, yet the voice still moves on by 192 ticks.
    add(2, 1, 1, 192, {{200}}); // far below it
    add(2, 1, 1, 384, {{4}});
    add(3, 1, 1, 384, {{4}});

    EXPECT_EQ(notesQueued(),
              (std::vector<std::string>{"On 1344 1 71 127", "Off 1440 1 71", "On 1632 1 71 127", "Off 2016 1 71",
                                        "On 2016 1 71 127", "Off 2400 1 71"}));
    // Bar 2 runs 864 ticks; bar 1 (empty) lasts the 3/4 in force.
    struct Position {
        int32_t tick, bar;
    };
    for (const Position& p : std::vector<Position>{{-1, 0}, {0, 1}, {1151, 1}, {1152, 2}, {2015, 2}, {2016, 3}})
        EXPECT_EQ(playback.PlaybackHelp.GetMeasureNr(p.tick), p.bar) << p.tick;
    // 10 is the new document's bar count. The 5 chords are bar 2's four, including the rest and
    // the unplayable chord, plus bar 3's one.
    EXPECT_EQ(playback.PlaybackHelp.MeasureCount(), 10);
    EXPECT_EQ(playback.PlaybackHelp.AccoordCount(), 5);
    EXPECT_EQ(status.texts(), std::vector<std::string>{}) << "a score that fits says nothing";
}

TEST_F(PlaybackTest, ChordTimesPreferNotesAndForgetChordsThatAreGone) {
    clsPlaybackHelp help;
    auto restAt0 = std::make_shared<clsAccoord>();
    restAt0->SignNr(7);
    auto noteAt0 = std::make_shared<clsAccoord>();
    auto laterRest = std::make_shared<clsAccoord>();
    laterRest->SignNr(7);
    auto gone = std::make_shared<clsAccoord>();
    help.AddAccoord(noteAt0, 0);
    help.AddAccoord(restAt0, 0);
    help.AddAccoord(laterRest, 384);
    help.AddAccoord(gone, 768);
    help.AddAccoord(laterRest, 1536);
    // This drops the last owner. GetAcc(800) below then finds no chord, so the table does not keep
    // its chords alive.
    gone.reset();

    EXPECT_EQ(help.GetAcc(100), noteAt0) << "a chord of notes wins over a rest of the same tick";
    EXPECT_EQ(help.GetAcc(384), laterRest);
    EXPECT_EQ(help.GetAcc(800), nullptr) << "a chord deleted while playing reads as none";
    // The gone chord's tick 768 is still reported. Past the last entry, 1536 is laterRest's second
    // entry, and an empty table gives 0.
    EXPECT_EQ(help.GetTimestampUnder(800), 768);
    EXPECT_EQ(help.GetTimestampUnder(5000), 1536);
    EXPECT_EQ(clsPlaybackHelp().GetTimestampUnder(5000), 0);
    EXPECT_STREQ(help.ClassTypeName(), "clsPlaybackHelp");

    // This fills the chord table up to kCapacity with null entries at tick 9, so the next add is
    // refused.
    for (int32_t i = help.AccoordCount(); i < clsPlaybackHelp::kCapacity; ++i) ASSERT_TRUE(help.AddAccoord(nullptr, 9));
    EXPECT_FALSE(help.AddAccoord(noteAt0, 10));
    // Measure i+1 starts at tick i, so tick 100 falls in measure 101.
    for (int32_t i = 0; i < clsPlaybackHelp::kCapacity; ++i) ASSERT_TRUE(help.AddMeasure(i + 1, i));
    EXPECT_FALSE(help.AddMeasure(1, 0));
    EXPECT_EQ(help.GetMeasureNr(100), 101);
    help.Clear();
    EXPECT_EQ(help.GetMeasureNr(100), 0);
    EXPECT_EQ(help.GetAcc(0), nullptr);
}

// The queue holds 9,999 messages and each table 30,000 records: playback
// stops after the last bar that fits, whole, and says so.
TEST_F(PlaybackTest, AScoreTooBigForTheQueueOrTheTablesPlaysTheBarsThatFit) {
    struct Case {
        const char* name;
        int32_t bars, notesPerChord, restsPerBar, barsThatFit;
    };
    // Case 1: three chords of 100 notes make 600 On and Off messages a bar. With the 16 program
    // changes, 16 bars take 9616 messages and 17 would take 10216. Case 2: 30000/301 leaves 99
    // whole bars. Case 3: bar 1 alone makes 12000 messages.
    const std::vector<Case> cases = {
        {"queue: 600 messages a bar", 20, 100, 0, 16},
        {"chord table: 301 rests a bar", 110, 0, 301, 99},
        {"a first bar bigger than the queue", 2, 100, 0, 0},
    };
    for (const Case& c : cases) {
        document = newDocument();
        resize(c.bars);
        for (int32_t b = 1; b <= c.bars; ++b) {
            // Only the first bar of the nothing-fits case gets 60 chords; every other bar gets 3.
            const int32_t chords = c.barsThatFit == 0 && b == 1 ? 60 : 3;
            // The notesPerChord > 0 test keeps the rests-only case from adding chords with no
            // notes.
            for (int32_t k = 0; c.notesPerChord > 0 && k < chords; ++k)
                add(b, 1 + k % 2, 1 + (k / 2) % 4, 384, std::vector<Note>(size_t(c.notesPerChord), Note{4}));
            for (int32_t k = 0; k < c.restsPerBar; ++k) rest(b, 1, 1, 12);
        }
        RecordingStatusText statusTexts;
        auto midi = com::makeObject<RecordingMidi>();
        int32_t playFormID = 0;
        const PlaybackFill fill = playback.Start(*document, midi.get(), playFormID, 1);

        EXPECT_FALSE(fill.complete) << c.name;
        EXPECT_EQ(fill.barsQueued, c.barsThatFit) << c.name;
        EXPECT_EQ(playback.PlaybackHelp.MeasureCount(), c.barsThatFit) << c.name;
        EXPECT_LE(fill.messages, 9999) << c.name;
        EXPECT_EQ(int32_t(midi->calls.size()), fill.messages + 3) << c.name; // OutSelected, Clear, Start
        EXPECT_EQ(midi->calls.back(), "Start 0 120") << c.name;
        const std::string expected = c.barsThatFit == 0
            ? "The first measure does not fit in the MIDI queue; nothing plays."
            : "Only measures 1 to " + std::to_string(c.barsThatFit) + " fit in the MIDI queue; playback stops there.";
        EXPECT_EQ(statusTexts.current(), expected) << c.name;
    }
}

TEST_F(PlaybackTest, OutputDeviceSettingThatIsNoWholeNumberCountsAsOne) {
    struct Case {
        const char* text;
        int32_t device;
    };
    // Only plain digits within int range count. An empty text, letters, a fraction, a leading
    // space and 99999999999 all give 1, while "0" stays 0.
    for (const Case& c : std::vector<Case>{
             {"2", 2}, {"12", 12}, {"0", 0}, {"", 1}, {"abc", 1}, {"2.5", 1}, {" 2", 1}, {"99999999999", 1}})
        EXPECT_EQ(OutSelectedFromSetting(c.text), c.device) << "'" << c.text << "'";

    // The setting is read again at each Start, as the second Start below picks up "2".
    platform::saveSetting("Velmora", "MIDI", "OutSelected", "two");
    auto midi = com::makeObject<RecordingMidi>();
    int32_t playFormID = 0;
    playback.Start(*document, midi.get(), playFormID, 1);
    EXPECT_EQ(midi->outSelected, 1);
    platform::saveSetting("Velmora", "MIDI", "OutSelected", "2");
    playback.Start(*document, midi.get(), playFormID, 1);
    EXPECT_EQ(midi->outSelected, 2);
    EXPECT_NO_THROW(playback.Start(*document, nullptr, playFormID, 1)) << "no MIDI control: nothing plays";
}

// --- following the music -----------------------------------------------------

// A page layout of two bars a page, each bar 2000 units wide, its chords
// recorded as a redraw of the page would record them (voice 1 only, as the
// editor draws the voice being edited).
class FollowView : public PlaybackFollowView {
public:
    // The view lays out its starting page at once, so Tick finds recorded bars before any page
    // turn.
    FollowView(const ScoreDocument& document, int32_t page) : document_(document), page_(page) { layOut(); }

    int32_t CurrentPage() const override { return page_; }
    // The page number is logged and the layout is redone, so the new page's bars and chords are
    // the recorded ones.
    void ShowPage(int32_t page) override {
        log.push_back("page " + std::to_string(page));
        page_ = page;
        layOut();
    }
    void ShowBarInScrollView(int32_t) override {}
    clsAllePaginas& Pages() override { return pages_; }
    bool HasPlaybackCursor() const override { return cursor_; }
    void DrawPlaybackCursor(double x, double y, double width, double height) override {
        cursor_ = true;
        log.push_back("cursor " + text({x, y, width, height}));
    }
    void RemovePlaybackCursor() override {
        cursor_ = false;
        log.push_back("remove");
    }
    void EnsureVisibleRect(double left, double top, double right, double bottom) override {
        log.push_back("visible " + text({left, top, right, bottom}));
    }

    // Bars 1 and 3 start at x 1000 and bars 2 and 4 at x 3000: two bars a page, each 2000 wide.
    static double barX(int32_t bar) { return 1000 + ((bar - 1) % 2) * 2000; }
    static constexpr double kBarY = 2000;
    std::vector<std::string> log;

private:
    // Each value is cut to an int64_t and the values are joined with spaces, so 1100.7 prints as
    // 1100.
    static std::string text(std::initializer_list<double> values) {
        std::string result;
        for (double v : values) result += (result.empty() ? "" : " ") + std::to_string(int64_t(v));
        return result;
    }

    // Both result tables are cleared first, because ShowPage calls this again and the old page's
    // bars and chords must not stay recorded.
    void layOut() {
        clsRenderResults& results = pages_.Results();
        results.Clear();
        pages_.ResultsMeasure().Clear();
        const int32_t bars = document_.SyncMaatCount();
        for (int32_t first = 1; first <= bars; first += 2)
            pages_.ResultsMeasure().AddMeasures(first, std::min(first + 1, bars), (first + 1) / 2);
        for (int32_t b = 1; b <= bars; ++b) {
            // Page 0, which the scroll-view test passes, records every bar in one row at 1000 +
            // (b-1)*2000, so bar 3 lies at 5000.
            if (page_ != 0 && (b + 1) / 2 != page_) continue;
            const double x = page_ == 0 ? 1000 + (b - 1) * 2000 : barX(b);
            results.AddLine(x, kBarY, 2000, b, 1);
            results.AddSelectMeasureAndGroupNr(b, 1);
            const clsMaat& maat = *document_.Score.GetSyncMaatItem(b)->GetMaatGroupItemEx(1, 1);
            for (int32_t k = 1; k <= maat.GetAccoordCount(); ++k)
                results.AddAccoord(maat.GetAccoordItem(k), x + 100 + (k - 1) * 800, x + 500 + (k - 1) * 800);
        }
    }

    const ScoreDocument& document_;
    int32_t page_;
    clsAllePaginas pages_;
    bool cursor_ = false;
};

// The frame's MIDI control is Sonavox's own over recording devices.
class FollowTest : public PlaybackTest {
protected:
    FollowTest() {
        // Four bars of two 768-tick halves make each bar 1536 ticks, which is 2000 ms at tempo
        // 120.
        midi = com::createInstance(sonavox::kMIDI2ProgId);
        resize(4);
        for (int32_t b = 1; b <= 4; ++b) {
            add(b, 1, 1, 768, {{4}});
            add(b, 1, 1, 768, {{2}});
        }
    }
    // End stops the control, so playback does not go on past the test.
    ~FollowTest() override { com::callByName(midi.get(), "End"); }

    void start() {
        control.holdAtStart();
        playback.Start(*document, midi.get(), playFormID, 1);
    }
    void playUntil(uint32_t ms) { control.playUntil(midi.get(), ms, 120); }
    void waitUntilFinished() { control.playToTheEnd(midi.get()); }
    // Tick is given the id of the window it runs in. Start set playFormID to 1, and a view ticked
    // with another id stays untouched.
    void tick(FollowView& view, int32_t formId) { playback.Tick(view, midi.get(), playFormID, formId, 2); }

    static std::string cursorAt(double x, double y) {
        // The cursor's left edge is at x, its top 140 above the bar's y; it is 100 wide and 1190
        // high.
        return "cursor " + std::to_string(int64_t(x)) + " " + std::to_string(int64_t(y - 140)) + " 100 1190";
    }
    static std::string visibleAt(double x, double y) {
        // The rectangle made visible covers the cursor, from y - 140 down to y + 1050, which is
        // 1190 in all.
        return "visible " + std::to_string(int64_t(x)) + " " + std::to_string(int64_t(y - 140)) + " " +
            std::to_string(int64_t(x + 100)) + " " + std::to_string(int64_t(y + 140 + 910));
    }

    RecordedMidiControl control;
    platform::midi::RecordingMidiDevices& devices = control.devices;
    com::ComPtr<com::IDispatch> midi;
    int32_t playFormID = 0;
};

TEST_F(FollowTest, TheCursorFollowsThePlayingChordAndTurnsThePage) {
    FollowView view(*document, 1);
    // This second view and its own ScorePlayback are ticked with form id 2, which is not the id
    // Start recorded.
    FollowView other(*document, 1);
    start();
    ScorePlayback otherPlayback;

    const double y = FollowView::kBarY;
    struct Moment {
        uint32_t ms;
        std::vector<std::string> log;
    };
    // At tempo 120 a quarter (384 ticks) lasts 500 ms: bar 2 starts at
    // 2000 ms, bar 3, on page 2, at 4000 ms.
    const std::vector<Moment> moments = {
        {100, {visibleAt(1100, y), cursorAt(1100, y)}},
        {1100, {"remove", visibleAt(1900, y), cursorAt(1900, y)}},
        {2100, {"remove", visibleAt(3100, y), cursorAt(3100, y)}},
        {4100, {"page 2", "remove", visibleAt(1100, y), cursorAt(1100, y)}},
    };
    // Trace: at 1100 ms the tick is 844.8, past chord 2's start at 768. So the old cursor is
    // removed, then x 1900 is scrolled into view and drawn.
    for (const Moment& m : moments) {
        playUntil(m.ms);
        view.log.clear();
        tick(view, 1);
        EXPECT_EQ(view.log, m.log) << m.ms << " ms";
        // Only the window that started playback follows.
        otherPlayback.Tick(other, midi.get(), playFormID, 2, 2);
        EXPECT_TRUE(other.log.empty());
    }
    EXPECT_EQ(view.CurrentPage(), 2);

    waitUntilFinished();
    view.log.clear();
    tick(view, 1);
    EXPECT_EQ(view.log, std::vector<std::string>{"remove"}) << "the cursor goes a tick after the end";
    tick(view, 1);
    // The log is not cleared, so an unchanged log means the second tick after the end did nothing.
    EXPECT_EQ(view.log, std::vector<std::string>{"remove"});
}

TEST_F(FollowTest, StopFromAnotherWindowAndChordsNoLongerDrawnLeaveTheCursor) {
    FollowView view(*document, ViewState::kScrollView); // the scroll view never turns a page
    start();
    playUntil(4100);
    tick(view, 1);
    // In one row bar 3 lies at 5000, so at 4100 ms (bar 3, chord 1) the cursor is at 5100.
    const std::vector<std::string> shown = {visibleAt(5100, FollowView::kBarY), cursorAt(5100, FollowView::kBarY)};
    EXPECT_EQ(view.log, shown);

    // The chord under the cursor is erased, then one appears in another
    // voice (not drawn): the cursor stays where it was.
    clsMaat& voice1 = *document->Score.GetSyncMaatItem(3)->GetMaatGroupItemEx(1, 1);
    // The view is not laid out again after this, so its recorded results still list the erased
    // chord.
    voice1.RemoveAccoord(voice1.GetAccoordItem(1));
    tick(view, 1);
    add(3, 1, 2, 1536, {{0}});
    start();
    playUntil(4200);
    tick(view, 1);
    // The log was not cleared: neither tick since the first one added anything.
    EXPECT_EQ(view.log, shown);
    // No page was ever shown, so the view is still on page 0.
    EXPECT_EQ(view.CurrentPage(), 0);

    // Stop, as the frame's command runs it from whichever window.
    com::callByName(midi.get(), "End");
    tick(view, 1);
    EXPECT_EQ(view.log.back(), "remove");
    EXPECT_FALSE(view.HasPlaybackCursor());
}

TEST_F(FollowTest, WithoutADeviceTheControlStaysQuietAndTheCursorStillMoves) {
    // Every device open now fails, so the control has no output.
    devices.setOpenFails(true);
    FollowView view(*document, 1);
    start();
    EXPECT_EQ(status.current(), "No sound: there is no MIDI output to play on.");
    playUntil(1100);
    tick(view, 1);
    ASSERT_FALSE(view.log.empty());
    EXPECT_EQ(view.log.back(), cursorAt(1900, FollowView::kBarY));
    // Nothing reached the devices, even though the cursor moved.
    EXPECT_TRUE(devices.sent().empty());
}

// Each reason is told in the status bar on every Start, in a message box the
// first time; a new reason, or a Start that sounded in between, tells the box
// again. The texts are the language's.
TEST_F(FollowTest, WhatIsMissingIsToldOnceInTheUsersLanguage) {
    using platform::midi::MidiOutputProblem;
    // Each step runs in English unless it names another language.
    struct Step {
        MidiOutputProblem problem;
        std::string status, boxMentions; // empty: no box
        const char* language = "ENG";
    };
    const std::vector<Step> steps = {
        {MidiOutputProblem::NoSoundFont, "No sound: no General MIDI sound font is installed.", "timgm6mb-soundfont"},
        {MidiOutputProblem::NoSoundFont, "No sound: no General MIDI sound font is installed.", ""},
        {MidiOutputProblem::None, "", ""},
        {MidiOutputProblem::NoSoundFont, "No sound: no General MIDI sound font is installed.", "sound font"},
        {MidiOutputProblem::NoSynthesizer, "No sound: the built-in synthesizer could not be started.",
         "could not be started"},
        {MidiOutputProblem::NoAudioOutput, "Geen geluid: de audio-uitgang kon niet worden geopend.", "audio-uitgang",
         "NL"},
    };
    for (const Step& step : steps) {
        gclsLanguageChange().Change(step.language);
        // Open failures are switched on only for a step with a problem. So the None step sounds,
        // and the box is then told again for a later reason.
        devices.setOpenFails(step.problem != MidiOutputProblem::None, step.problem);
        const std::size_t textsBefore = status.texts().size();
        control.holdAtStart();
        const PlaybackFill fill = playback.Start(*document, midi.get(), playFormID, 1);
        // The status is compared only when Start added a text; otherwise the step expects an empty
        // one.
        EXPECT_EQ(status.texts().size() > textsBefore ? status.current() : "", step.status);
        if (step.boxMentions.empty()) {
            EXPECT_EQ(fill.silentMessage, "") << step.status;
        } else {
            EXPECT_NE(fill.silentMessage.find(step.boxMentions), std::string::npos) << fill.silentMessage;
        }
    }
    // The language setting is global, so putting English back keeps the tests that follow in
    // English.
    gclsLanguageChange().Change("ENG");
}

} // namespace
} // namespace vl::test
