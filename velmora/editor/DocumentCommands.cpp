/*
 * Carries out the tempo, zoom, measure-count, staff-count, instruments, page-setup and text-shape
 * commands against a ScoreDocument, using only input and message boxes. The Ask functions read
 * their answer through the CommandAnswers readers. The dialog-backed commands come in pairs: a
 * Read function pulls the answer out of the dialog by late-bound calls, and an Apply function
 * checks it. Every check runs before the first assignment, so a refused answer leaves the document
 * as it was.
 */
#include "velmora/editor/DocumentCommands.h"

#include "platform/com/CallByName.h"
#include "platform/lang/MessageService.h"
#include "velmora/editor/CommandAnswers.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/editor/DocumentTexts.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/engraving/clsShapeText.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/services/clsLanguageChange.h"

#include <algorithm>
#include <set>
#include <span>

namespace vl {

using answers::AnswerStatus;

namespace {

// These are the row indexes of staves that did not exist before: -1 opens an instrument and gets a
// G clef in bar 1, -2 is a further staff and gets an F clef.
constexpr int32_t kNewFirstStaff = -1;
constexpr int32_t kNewFurtherStaff = -2;

void say(const std::string& text, const std::string& caption = {}) {
    platform::msgBox(text, platform::MbOk | platform::MbIconExclamation, caption);
}

// Builds a range message: between("The MIDI channel must lie between", 1, 16) gives the translated
// text followed by " 1 - 16".
std::string between(const std::string& what, int32_t min, int32_t max) {
    return Translate(what) + " " + std::to_string(min) + " - " + std::to_string(max);
}

// Asks for a count with the current one as the default answer; a refused
// answer says why.
std::optional<int32_t> askCount(const char* prompt, int32_t current,
                                answers::WholeNumberAnswer (*read)(std::string_view), const std::string& refusal) {
    // The current count is offered as the default answer.
    const answers::WholeNumberAnswer count = read(platform::inputBox(Translate(prompt), {}, std::to_string(current)));
    if (count.status == AnswerStatus::Refused) say(refusal);
    // An Ignored answer (Cancel, empty, or not a number) ends here silently; only Refused shows a
    // message.
    if (count.status != AnswerStatus::Accepted) return std::nullopt;
    return count.value;
}

void setStaffCount(ScoreDocument& document, int32_t staves) {
    const int32_t before = document.GroepCount();
    // WantCounts keeps the bar count and resizes the staves, then the staff table is brought to
    // the same length. Going from 3 staves to 5 adds rows 4 and 5; going from 3 to 1 removes the
    // last two rows.
    document.WantCounts(document.SyncMaatCount(), staves);
    for (int32_t staff = before + 1; staff <= staves; ++staff)
        document.Instruments.Add("[" + Translate("No Name") + "]", "", 0, 0, 1, 0);
    for (int32_t staff = staves + 1; staff <= before; ++staff) document.Instruments.RemoveLast();
}

// Why the document cannot take the answer; empty when it can.
std::string instrumentsAnswerFault(const ScoreDocument& document, const InstrumentsAnswer& answer) {
    const auto staves = int32_t(answer.rows.size());
    // The staff count is the number of rows in the answer, held to the document limits.
    if (staves < doclimits::kMinStaves || staves > doclimits::kMaxStaves)
        return between("The number of instruments must lie between", doclimits::kMinStaves, doclimits::kMaxStaves);
    // Each old staff index is recorded as it is seen, so an old staff answered twice is reported
    // as nonexistent, the same as an index out of range.
    std::set<int32_t> staffTaken;
    for (const InstrumentRow& row : answer.rows) {
        const bool newStaff = row.index == kNewFirstStaff || row.index == kNewFurtherStaff;
        const bool oldStaff = row.index >= 1 && row.index <= document.GroepCount();
        if (!newStaff && (!oldStaff || !staffTaken.insert(row.index).second))
            return Translate("The instruments dialog answered a staff that does not exist:") + " " +
                std::to_string(row.index);
        if (!answers::IsMidiChannel(row.midiChannel))
            return between("The MIDI channel must lie between", doclimits::kMinMidiChannel, doclimits::kMaxMidiChannel);
        // Name and short name must fit the code page; the message names the first text that does
        // not.
        if (const std::string* text = FirstTextOutsideCodePage({&row.name, &row.shortName}))
            return TextOutsideCodePageMessage(*text);
    }
    // Patches are checked only after every row, so a row fault is reported first.
    for (int32_t patch : answer.patches)
        if (patch < 0 || patch > doclimits::kMaxPatch)
            return between("The MIDI sound must lie between", 0, doclimits::kMaxPatch);
    return {};
}

void rebuildBar(clsSyncMaat& bar, bool firstBar, const std::vector<InstrumentRow>& rows) {
    // The old voice-measures are gathered before ClearMaten because the answer's indexes refer to
    // the staff order before the rebuild.
    std::vector<std::shared_ptr<clsMaat>> old;
    for (int32_t i = 1; i <= bar.GetMaatCount(); ++i) old.push_back(bar.GetMaatItem(i));
    bar.ClearMaten();
    for (const InstrumentRow& row : rows) {
        if (row.index == kNewFirstStaff || row.index == kNewFurtherStaff) {
            // A new staff gets kVoicesPerStaff fresh measures; only those in bar 1 get a clef.
            for (int32_t v = 1; v <= clsSyncMaat::kVoicesPerStaff; ++v) {
                std::shared_ptr<clsMaat> maat = bar.CreateAndAddMaat();
                if (firstBar) maat->clef(row.index == kNewFirstStaff ? ClefG : ClefF);
            }
        } else {
            for (int32_t v = 0; v < clsSyncMaat::kVoicesPerStaff; ++v)
                bar.AddMaat(old.at(size_t((row.index - 1) * clsSyncMaat::kVoicesPerStaff + v)));
        }
    }
}

} // namespace

bool AskTempo(ScoreDocument& document) {
    const std::string text =
        platform::inputBox(Translate("Enter new tempo"), Translate("Tempo Change"), std::to_string(document.Tempo));
    const answers::WholeNumberAnswer tempo = answers::ReadTempo(text);
    // A number out of range and text that is not a number both come back as Refused and get the
    // same message.
    if (tempo.status == AnswerStatus::Refused)
        platform::msgBox(Translate("Tempo must be a number."), platform::MbOk, Translate("Tempo Change Error"));
    // An empty answer or Cancel returns false with no message and the tempo kept.
    if (tempo.status != AnswerStatus::Accepted) return false;
    document.Tempo = tempo.value;
    return true;
}

std::optional<float> AskZoomFactor(int32_t index) {
    // Entries other than "Zoom choice" need no question; an index outside 1 to 6 gives nothing.
    if (index != answers::kZoomChoiceEntry) return answers::ZoomMenuFactor(index);
    return answers::ReadZoomChoice(platform::inputBox(Translate("Zoom choice")));
}

bool ApplyZoom(clsLYXNoot& kit, Canvas& canvas, float factor) {
    // The comparison is an exact float match: a factor equal to the zoom in force skips the render
    // and reports no change.
    if (factor == kit.GetZoomin()) return false;
    kit.Render(canvas, factor);
    return true;
}

bool AskMeasureCount(ScoreDocument& document) {
    const std::optional<int32_t> bars =
        askCount("How many measures do you want?", document.SyncMaatCount(), answers::ReadBarCount,
                 between("The number of measures must lie between", doclimits::kMinBars, doclimits::kMaxBars));
    if (bars) ChangeMeasures(document, *bars);
    return bars.has_value();
}

void ChangeMeasures(ScoreDocument& document, int32_t count) {
    // The count is clamped rather than refused, so 0 gives kMinBars and anything above kMaxBars
    // gives kMaxBars; the staff count is kept.
    document.WantCounts(std::clamp(count, doclimits::kMinBars, doclimits::kMaxBars), document.GroepCount());
}

bool AskStaffCount(ScoreDocument& document) {
    const std::optional<int32_t> staves =
        askCount("New number of instruments", document.GroepCount(), answers::ReadStaffCount,
                 between("The number of instruments must lie between", doclimits::kMinStaves, doclimits::kMaxStaves));
    if (staves) setStaffCount(document, *staves);
    return staves.has_value();
}

void OfferInstruments(com::IDispatch* dialog, const ScoreDocument& document) {
    const clsInstrumentsDBase& table = document.Instruments;
    // Rows are offered in table order with the six fields AddInstrument takes.
    for (int32_t i = 1; i <= table.ItemCount(); ++i)
        com::callByName(dialog, "AddInstrument", table.GetName(i), table.GetShortName(i), table.GetGlue(i),
                        table.GetGlueType(i), table.GetMIDIChannel(i), table.GetGroupID(i));
    for (int32_t channel = 1; channel <= clsInstrumentsDBase::kChannelCount; ++channel) {
        // MIDIChannelPatch is an indexed property: the argument array holds the channel first and
        // the patch to set second.
        com::Variant indexThenValue[] = {com::Variant(channel), com::Variant(table.MIDIChannelPatch(channel))};
        com::putProperty(dialog, "MIDIChannelPatch", std::span<com::Variant>(indexThenValue));
    }
}

InstrumentsAnswer ReadInstrumentsAnswer(com::IDispatch* dialog) {
    InstrumentsAnswer answer;
    // The dialog reports its row count, and each field of row i is fetched by its own late-bound
    // call.
    const int32_t count = com::callByName(dialog, "GetInstrumentCount").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const auto get = [&](const char* name) { return com::callByName(dialog, name, i); };
        // The values fill InstrumentRow in member order: index, name, short name, glue, glue type,
        // MIDI channel, group.
        answer.rows.push_back({get("GetInstrumentIndex").toLong(), get("GetInstrumentName").toString(),
                               get("GetInstrumentShortName").toString(), get("GetInstrumentGlue").toLong(),
                               get("GetInstrumentGlueType").toLong(), get("GetInstrumentMIDIChannel").toLong(),
                               get("GetInstrumentGroupID").toLong()});
    }
    for (int32_t channel = 1; channel <= clsInstrumentsDBase::kChannelCount; ++channel)
        answer.patches[size_t(channel - 1)] = com::getProperty(dialog, "MIDIChannelPatch", channel).toLong();
    return answer;
}

bool ApplyInstrumentsAnswer(ScoreDocument& document, const InstrumentsAnswer& answer) {
    // The whole answer is checked first; on a fault nothing below runs.
    const std::string fault = instrumentsAnswerFault(document, answer);
    if (!fault.empty()) {
        say(fault);
        return false;
    }
    // Every bar is rebuilt from the same rows; only bar 1 (b == 1) gives new staves their clefs.
    for (int32_t b = 1; b <= document.Score.GetSyncMaatCount(); ++b)
        rebuildBar(*document.Score.GetSyncMaatItem(b), b == 1, answer.rows);
    // The table is replaced in full so that its rows line up with the rebuilt staves.
    document.Instruments.Clear();
    for (const InstrumentRow& row : answer.rows)
        document.Instruments.Add(row.name, row.shortName, row.glue, row.glueType, row.midiChannel, row.groupId);
    for (int32_t channel = 1; channel <= clsInstrumentsDBase::kChannelCount; ++channel)
        document.Instruments.MIDIChannelPatch(channel, answer.patches[size_t(channel - 1)]);
    return true;
}

PageSetupAnswer ReadPageSetupAnswer(com::IDispatch* dialog) {
    return {com::callByName(dialog, "MyWidth").toDouble(), com::callByName(dialog, "MyHeight").toDouble(),
            com::callByName(dialog, "MyName").toString(), com::callByName(dialog, "MyIsPortrait").toBool()};
}

bool ApplyPageSetup(ScoreDocument& document, const PageSetupAnswer& answer) {
    const answers::PageSize page =
        answers::PageSizeFromInches(answer.widthInches, answer.heightInches, answer.isPortrait);
    if (!answers::IsDocumentPageSize(page)) {
        say(Translate("A document cannot hold a page of this size."));
        return false;
    }
    // The name check follows the size check; either refusal returns before any page value changes.
    if (!TextsFitCodePageOrSay({&answer.name})) return false;
    document.PageWidth = page.width;
    document.PageHeight = page.height;
    document.PageName = answer.name;
    document.IsPortrait = answer.isPortrait;
    return true;
}

TextShapeAnswer ReadTextShapeAnswer(com::IDispatch* dialog) {
    return {com::callByName(dialog, "MyFontFace").toString(), com::callByName(dialog, "MyFontSize").toLong(),
            com::callByName(dialog, "MyText").toString(), com::callByName(dialog, "MyMode").toLong()};
}

bool TextShapeAnswerFits(const TextShapeAnswer& answer) {
    // Checks size first, then alignment mode and text length, then the code page; each failure
    // tells the user and stops.
    if (answer.size < shaperecord::kSmallestTextSize || answer.size > shaperecord::kLargestTextSize) {
        say(between("The text size must lie between", shaperecord::kSmallestTextSize, shaperecord::kLargestTextSize));
        return false;
    }
    if (answer.mode < clsShapeText::kLeftAligned || answer.mode > clsShapeText::kRightAligned ||
        shaperecord::characterCount(answer.text) > shaperecord::kLongestText) {
        say(Translate("A document cannot hold this text."));
        return false;
    }
    return TextsFitCodePageOrSay({&answer.text, &answer.face});
}

bool ApplyTextShapeEdit(clsShapeText& shape, const TextShapeAnswer& answer) {
    // Everything is checked before the first setter, so a refused edit leaves the shape untouched.
    if (!TextShapeAnswerFits(answer)) return false;
    shape.TextSize(answer.size);
    shape.TextMode(answer.mode);
    shape.TextFontFace(answer.face);
    shape.TextString(answer.text);
    return true;
}

} // namespace vl
