/*
 * Fills the MIDI control's timed queue from the score and follows the playing position with a
 * cursor. FillPlaybackQueue sets each channel's patch, then plans bar by bar with BarPlan. A bar's
 * notes and chord times are queued only when all of them fit in both the MIDI queue and the
 * playback helper, so playback always stops at a bar line. ScorePlayback::Start picks the MIDI
 * output from the settings, fills the queue, starts the control and reports why nothing may sound.
 * Tick reads the position, turns pages or scrolls, and draws the cursor at the chord that is
 * playing. PlaybackHelp maps timestamps back to bars and chords.
 */
#include "velmora/editor/ScorePlayback.h"

#include "platform/com/ComPtr.h"
#include "platform/sys/Settings.h"
#include "sonavox/IMIDI2.h"
#include "sonavox/IMidiOutputState.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/model/PitchInForce.h"
#include "velmora/model/clsDuration.h"
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/SettingKeys.h"
#include "velmora/services/clsLanguageChange.h"

#include <charconv>
#include <string>
#include <vector>

namespace vl {

namespace {

constexpr int32_t kChannels = 16;
constexpr int32_t kVelocity = 127;
constexpr int32_t kQueueCapacity = sonavox::kTimedOutCapacity;

// A note as two timed messages: note on at on and note off at off, on the same channel and pitch.
struct QueuedNote {
    int32_t on, off, channel, pitch;
};

struct QueuedChord {
    const std::shared_ptr<clsAccoord>* acc;
    int32_t timestamp;
};

// One bar's messages and chord times, gathered before any of it is queued
// so that the bar goes in whole or not at all.
class BarPlan {
public:
    void gather(const clsSyncMaatGroep& score, const clsInstrumentsDBase& instruments, int32_t maatNr, int32_t t0) {
        // A single plan is reused for every bar, so the previous bar's contents are dropped first.
        notes_.clear();
        chords_.clear();
        const clsSyncMaat& bar = *score.GetSyncMaatItem(maatNr);
        // The key is looked up once per bar. The clef and the channel are looked up once per
        // staff.
        const int32_t key = score.GetKeySignatureRecursive(maatNr);
        for (int32_t g = 1; g <= bar.GetMaatGroupCount(); ++g) {
            const int32_t clef = score.GetClefRecursive(maatNr, g);
            const int32_t channel = instruments.GetMIDIChannel(g);
            // All four voices of a staff start at t0 and share that staff's clef and channel.
            for (int32_t v = 1; v <= clsSyncMaat::kVoicesPerStaff; ++v)
                gatherVoice(*bar.GetMaatGroupItemEx(g, v), key, clef, channel, t0);
        }
    }

    // Each note costs two queue messages, its on and its off.
    int32_t messages() const { return int32_t(notes_.size()) * 2; }
    int32_t chords() const { return int32_t(chords_.size()); }

    void queue(sonavox::IMIDI2& midi, clsPlaybackHelp& help) const {
        for (const QueuedChord& chord : chords_) help.AddAccoord(*chord.acc, chord.timestamp);
        for (const QueuedNote& note : notes_) {
            midi.TimedOutAddNote(note.on, note.channel, note.pitch, kVelocity);
            midi.TimedOutRemoveNote(note.off, note.channel, note.pitch);
        }
    }

private:
    void gatherVoice(const clsMaat& maat, int32_t key, int32_t clef, int32_t channel, int32_t t0) {
        int32_t t = t0;
        for (int32_t k = 1; k <= maat.GetAccoordCount(); ++k) {
            const std::shared_ptr<clsAccoord>& acc = maat.GetAccoordItem(k);
            // Every chord is timed, rests included, so the cursor can follow a rest too.
            chords_.push_back({&acc, t});
            if (acc->IsNote()) {
                for (int32_t n = 1; n <= acc->GetNoteCount(); ++n) {
                    const int32_t pitch = GetPitchInForce(maat, k, n, key, clef);
                    // A pitch outside MIDI's 0 to 127 is not played, but its chord still takes its
                    // time.
                    if (pitch >= 0 && pitch <= 127) notes_.push_back({t, t + acc->Duration(), channel, pitch});
                }
            }
            // For example, with t0 at 960 and durations of 240 and 480, the chords start at 960
            // and 1200, and t ends at 1680.
            t += acc->Duration();
        }
    }

    std::vector<QueuedNote> notes_;
    std::vector<QueuedChord> chords_;
};

int32_t barLength(const clsSyncMaatGroep& score, int32_t maatNr) {
    const clsSyncMaat& bar = *score.GetSyncMaatItem(maatNr);
    // A bar's own duration counts when it is valid. Otherwise the length comes from the time
    // signature in force at that bar.
    if (bar.DurationIsValid()) return bar.Duration();
    return clsDuration::GetDurationFromTimeSignature(score.GetTimeSignatureAboveRecursive(maatNr),
                                                     score.GetTimeSignatureBelowRecursive(maatNr));
}

std::string notAllQueuedText(int32_t barsQueued) {
    if (barsQueued == 0) return Translate("The first measure does not fit in the MIDI queue; nothing plays.");
    std::string text = Translate("Only measures 1 to mnr fit in the MIDI queue; playback stops there.");
    const auto at = text.find("mnr");
    // For example, with 12 bars queued the text reads "Only measures 1 to 12 ...". A translation
    // without the placeholder is shown unchanged.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(barsQueued));
    return text;
}

com::ComPtr<sonavox::IMIDI2> controlOf(com::IDispatch* midi) { return com::queryInterface<sonavox::IMIDI2>(midi); }

// A control without the state interface plays, as far as anyone can tell.
int32_t outputProblemOf(com::IDispatch* midi) {
    const auto state = com::queryInterface<sonavox::IMidiOutputState>(midi);
    // The problem starts as opened, so a control without the state interface counts as one that
    // plays.
    int32_t problem = sonavox::OutputOpened;
    if (state) state->GetOutputProblem(&problem);
    return problem;
}

// From the top line of a system's first staff to the top line of its last.
double lastStaffDrop(int32_t groepCount) { return (groepCount - 1) * double(clsAllePaginas::kSystemPitch); }

} // namespace

PlaybackFill FillPlaybackQueue(const ScoreDocument& document, sonavox::IMIDI2& midi, clsPlaybackHelp& help) {
    // Both the queue and the helper are emptied, so a restart does not add to an earlier fill.
    midi.TimedOutClear();
    help.Clear();
    PlaybackFill fill;
    for (int32_t channel = 1; channel <= kChannels; ++channel)
        midi.TimedOutProgramChange(0, channel, document.Instruments.MIDIChannelPatch(channel));
    // The 16 program changes at time 0 are counted before any bar.
    fill.messages = kChannels;

    BarPlan plan;
    int32_t t0 = 0;
    for (int32_t b = 1; b <= document.SyncMaatCount(); ++b) {
        plan.gather(document.Score, document.Instruments, b, t0);
        // The measure count must stay strictly below capacity because AddMeasure adds one. The
        // chords must fit in full.
        const bool fits = fill.messages + plan.messages() <= kQueueCapacity &&
            help.MeasureCount() < clsPlaybackHelp::kCapacity &&
            help.AccoordCount() + plan.chords() <= clsPlaybackHelp::kCapacity;
        if (!fits) {
            // When even bar 1 does not fit, barsQueued stays 0.
            fill.complete = false;
            break;
        }
        help.AddMeasure(b, t0);
        plan.queue(midi, help);
        fill.messages += plan.messages();
        fill.barsQueued = b;
        // The next bar starts after this bar's full length, not after its last chord, so a bar
        // with too little content still keeps the meter.
        t0 += barLength(document.Score, b);
    }
    return fill;
}

std::string SilentPlaybackStatusText(int32_t problem) {
    switch (problem) {
    case sonavox::OutputNoSoundFont: return Translate("No sound: no General MIDI sound font is installed.");
    case sonavox::OutputNoAudio: return Translate("No sound: the audio output could not be opened.");
    case sonavox::OutputNoSynthesizer: return Translate("No sound: the built-in synthesizer could not be started.");
    default: return Translate("No sound: there is no MIDI output to play on.");
    }
}

std::string SilentPlaybackMessage(int32_t problem) {
    switch (problem) {
    case sonavox::OutputNoSoundFont:
        return Translate("The music cannot sound: there is no MIDI device, and the built-in synthesizer needs a "
                         "General MIDI sound font, which is missing. Install one (for example the package "
                         "timgm6mb-soundfont or fluid-soundfont-gm) and start playback again.");
    case sonavox::OutputNoAudio:
        return Translate("The music cannot sound: there is no MIDI device, and the built-in synthesizer could not "
                         "open the audio output of this computer. Check that sound works on this computer and "
                         "start playback again.");
    case sonavox::OutputNoSynthesizer:
        return Translate("The music cannot sound: there is no MIDI device, and the built-in synthesizer could not "
                         "be started.");
    default:
        return Translate("The music cannot sound: there is no MIDI output device. Connect one, or choose another "
                         "under MIDI Options, and start playback again.");
    }
}

int32_t OutSelectedFromSetting(std::string_view text) {
    int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // An empty text, a non-number, trailing characters or an out-of-range value select output 1.
    // For example, "3" gives 3, and "3a" gives 1.
    if (text.empty() || error != std::errc() || stop != end) return 1;
    return number;
}

PlaybackFill ScorePlayback::Start(const ScoreDocument& document, com::IDispatch* midi, int32_t& midiPlayFormID,
                                  int32_t formId) {
    // Recorded even when no control is found, so Tick follows only the form that started this
    // playback.
    midiPlayFormID = formId;
    const com::ComPtr<sonavox::IMIDI2> control = controlOf(midi);
    if (!control) {
        // Without the IMIDI2 interface nothing starts. The helper is emptied and an empty fill is
        // returned.
        PlaybackHelp.Clear();
        return {};
    }
    const SettingKey& key = kMidiOutSelectedSetting;
    control->put_OutSelected(OutSelectedFromSetting(platform::getSetting(key.app, key.section, key.key, "1")));
    PlaybackFill fill = FillPlaybackQueue(document, *control, PlaybackHelp);
    if (!fill.complete) SetStatusText(notAllQueuedText(fill.barsQueued));
    // Playback starts even when the fill is incomplete, and plays the bars that fit.
    control->Start(0, document.Tempo);
    tellWhySilent(outputProblemOf(midi), fill);
    return fill;
}

void ScorePlayback::tellWhySilent(int32_t problem, PlaybackFill& fill) {
    if (problem != sonavox::OutputOpened) {
        SetStatusText(SilentPlaybackStatusText(problem));
        // The status text is set every time, but the long message only when the problem differs
        // from the one told last.
        if (problem != problemTold_) fill.silentMessage = SilentPlaybackMessage(problem);
    }
    // This is also updated when the output opened, so a later failure is told again.
    problemTold_ = problem;
}

void ScorePlayback::Tick(PlaybackFollowView& view, com::IDispatch* midi, int32_t midiPlayFormID, int32_t formId,
                         int32_t groepCount) {
    // A form other than the one that started playback gets no control and sees nothing playing.
    const com::ComPtr<sonavox::IMIDI2> control = midiPlayFormID == formId ? controlOf(midi) : nullptr;
    int32_t playing = 0;
    if (control) control->get_IsPlaying(&playing);
    if (!playing) {
        // When nothing is playing, a leftover cursor is removed.
        if (view.HasPlaybackCursor()) view.RemovePlaybackCursor();
        return;
    }
    int32_t position = 0;
    control->get_PlayingTimeStamp(&position);
    const int32_t bar = PlaybackHelp.GetMeasureNr(position);
    const std::shared_ptr<clsAccoord> chord = PlaybackHelp.GetAcc(position);

    // Only the page view turns pages; the scroll view shows every bar and
    // scrolls to the cursor instead.
    const int32_t page = view.Pages().ResultsMeasure().GetPageNrByMeasure(bar);
    // Only an actual page that differs from the one shown is switched to.
    if (view.CurrentPage() != ViewState::kScrollView && page >= 1 && page != view.CurrentPage()) view.ShowPage(page);
    if (view.CurrentPage() == ViewState::kScrollView) view.ShowBarInScrollView(bar);

    // A chord that is gone, or that the page does not show, leaves the
    // cursor where it is.
    if (!chord) return;
    clsRenderResults& results = view.Pages().Results();
    results.SelectAcc(chord);
    // SelectAcc leaves no chord when the shown page does not hold it.
    if (!results.GetAcc()) return;
    const double x = results.GetAccBarX1();
    const double y = results.ConvertMeasureNrGroupNrToBarY(bar, 1);
    if (view.HasPlaybackCursor()) view.RemovePlaybackCursor();
    // The visible area runs from kCursorAbove above the first staff's top line to kCursorAbove
    // below the last staff's top line.
    view.EnsureVisibleRect(x, y - kCursorAbove, x + kCursorWidth, y + kCursorAbove + lastStaffDrop(groepCount));
    view.DrawPlaybackCursor(x, y - kCursorAbove, kCursorWidth, CursorHeight(groepCount));
}

// The cursor spans the height of a whole system of that many staves.
double ScorePlayback::CursorHeight(int32_t groepCount) { return clsAllePaginas::SystemHeight(groepCount); }

} // namespace vl
