/*
 * Checks that clsLanguageChange::Resource captions a control from the English or the Dutch table,
 * matching on the control's name and its optional array index. FakeControl starts with the caption
 * "design" and keeps what is set, so a test can tell an untouched control from a recaptioned one,
 * while NoCaptionControl throws from SetCaption. kCaptions lists every expected row, and the tests
 * apply the languages in turn to see which captions change and which stay.
 */
#include "velmora/services/CaptionTables.h"
#include "velmora/services/clsLanguageChange.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

using vl::clsLanguageChange;

namespace {

// Stands in for a form control: Resource reads Name and Index and calls SetCaption, which here
// only stores the text.
class FakeControl : public vl::CaptionedControl {
public:
    FakeControl(std::string name, std::optional<int> index, std::string caption = "design")
        : name_(std::move(name)), index_(index), caption_(std::move(caption)) {}

    std::string Name() const override { return name_; }
    std::optional<int> Index() const override { return index_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    const std::string& caption() const { return caption_; }

private:
    std::string name_;
    std::optional<int> index_;
    std::string caption_;
};

// A control without a caption property, as a timer or a picture box.
class NoCaptionControl : public FakeControl {
public:
    using FakeControl::FakeControl;
    // Throws so a test can show that Resource gets past a control whose SetCaption fails.
    void SetCaption(const std::string&) override { throw std::runtime_error("no caption"); }
};

// One expected row: the control name, the index when the control is one of an array, and the
// caption in each language.
struct CaptionCase {
    const char* control;
    std::optional<int> index;
    const char* english;
    const char* dutch; // nullptr: no Dutch row, the caption stays
};

// A short name so rows without an index line up in the table.
constexpr std::nullopt_t X = std::nullopt;

// mnuPrint and mnuPrintSetup have no Dutch caption, which is why the Dutch table has two rows
// fewer.
const CaptionCase kCaptions[] = {
    {"frmMain", X, "Velmora", "Velmora"},
    {"mnuFile", X, "&File", "&Bestand"},
    {"mnuNew", X, "&New", "&Nieuw"},
    {"mnuOpen", X, "&Open", "&Openen"},
    {"mnuSave", X, "&Save", "&Bewaren"},
    {"mnuSaveAs", X, "Save &As..", "&Bewaren als.."},
    {"mnuPrint", X, "&Print", nullptr},
    {"mnuPrintSetup", X, "Print Set&up", nullptr},
    {"mnuExit", X, "&Exit", "&Sluiten"},
    {"mnuEdit", X, "&Edit", "Be&werken"},
    {"mnuUndo", X, "&Undo", "&Ongedaan maken"},
    {"mnuRedo", X, "&Redo", "&Herhalen"},
    {"mnuOptions", X, "&Options", "&Opties"},
    {"mnuView", X, "&View", "Bee&ld"},
    {"mnuZoom", 1, "Zoom 5%", "Zoom 5%"},
    {"mnuZoom", 2, "Zoom 10%", "Zoom 10%"},
    {"mnuZoom", 3, "Zoom 25%", "Zoom 25%"},
    {"mnuZoom", 4, "Zoom 33%", "Zoom 33%"},
    {"mnuZoom", 5, "Zoom 50%", "Zoom 50%"},
    {"mnuZoom", 6, "Zoom 100%", "Zoom 100%"},
    {"mnuZoom", 7, "Zoom choice", "Zoom naar keuze"},
    {"mnuScrollView", X, "Scroll View", "Één lange balk"},
    {"mnuPageView", X, "Page View", "Pagina's"},
    {"mnuNotes", X, "&Notes", "&Noten"},
    {"mnuVoices", X, "Voices", "Stemmen"},
    {"mnuVoice", 0, "Voice 0 (B&&W)", "Stem 0 (Z/W)"},
    {"mnuVoice", 1, "Voice 1", "Stem 1"},
    {"mnuVoice", 2, "Voice 2", "Stem 2"},
    {"mnuVoice", 3, "Voice 3", "Stem 3"},
    {"mnuVoice", 4, "Voice 4", "Stem 4"},
    {"mnuNote", 1, "Whole Note", "Hele Noot"},
    {"mnuNote", 4, "Half Note", "Halve Noot"},
    {"mnuNote", 7, "Quarter Note", "Kwart Noot"},
    {"mnuNote", 10, "1/8 Note", "1/8 Noot"},
    {"mnuNote", 13, "1/16 Note", "1/16 Noot"},
    {"mnuNote", 16, "1/32 Note", "1/32 Noot"},
    {"mnuNote", 19, "1/64 Note", "1/64 Noot"},
    {"mnuNote", 22, "1/128 Note", "1/128 Noot"},
    {"mnuNote", 200, "Whole Rest", "Hele Rust"},
    {"mnuNote", 203, "Half Rest", "Halve Rust"},
    {"mnuNote", 206, "Quarter Rest", "Kwart Rust"},
    {"mnuNote", 209, "1/8 Rest", "1/8 Rust"},
    {"mnuNote", 212, "1/16 Rest", "1/16 Rust"},
    {"mnuNote", 215, "1/32 Rest", "1/32 Rust"},
    {"mnuNote", 218, "1/64 Rest", "1/64 Rust"},
    {"mnuNote", 221, "1/128 Rest", "1/128 Rust"},
    {"mnuNote", 400, "Eraser", "Gum"},
    {"mnuNote", 410, "Remove Cross and Mole", "Haal Kruis en Mol weg"},
    {"mnuNote", 411, "Add Cross", "Voeg kruis toe"},
    {"mnuNote", 412, "Add Double cross", "Voeg dubbele kruis toe"},
    {"mnuNote", 413, "Add Mole", "Voeg mol toe"},
    {"mnuNote", 414, "Add Double mole", "Voeg dubbele mol toe"},
    {"mnuNote", 420, "Select", "Selecteer"},
    {"mnuPeriods", 0, "No Periods", "Geen punt"},
    {"mnuPeriods", 1, "Single Period", "Enkele punt"},
    {"mnuPeriods", 2, "Double Period", "Dubbele punt"},
    {"mnuTuplet", X, "Tuplet", "Tuplet"},
    {"mnuScore", X, "Score", "Schrift"},
    {"mnuInScore", 401, "Change Time Signature", "Verander tijd soort"},
    {"mnuInScore", 403, "Change Clef", "Verander sleutel"},
    {"mnuInScore", 404, "Change Measure Repeat", "Verander maat-herhaling"},
    {"mnuInScore", 405, "Change Key Signature", "Verander toon soort"},
    {"mnuInScore", 406, "Insert Measures", "Invoegen maten"},
    {"mnuInScore", 407, "Delete Measures", "Verwijderen maten"},
    {"mnuInScore", 600, "Lyrics", "Lyrics"},
    {"mnuChangeMatenCount", X, "Number of Measures", "Aantal maten"},
    {"mnuChangeInstrumentsAndBars", X, "Change Instruments and Bars", "Verander Instrumenten en Balken"},
    {"mnuShape", X, "Shape", "Vormen"},
    {"mnuInShape", 500, "Add point", "Punt"},
    {"mnuInShape", 501, "Add rectangle", "Rechthoek"},
    {"mnuInShape", 502, "Add bow up", "Boog omhoog"},
    {"mnuInShape", 503, "Add bow down", "Boog omlaag"},
    {"mnuInShape", 504, "Add text", "Text"},
    {"mnuInShape", 505, "Add decrescendo", "Decrescendo"},
    {"mnuInShape", 506, "Add crescendo", "Crescendo"},
    {"mnuPlayback", X, "&Playback", "&Afspelen"},
    {"mnuPlaybackOptions", X, "&MIDI Options", "&MIDI Opties"},
    {"mnuPlaybackTempo", X, "&Tempo", "&Tempo"},
    {"mnuStartPlayback", X, "&Start", "&Start"},
    {"mnuEndPlayback", X, "S&top", "S&top"},
    {"mnuHelp", X, "&Help", "&Help"},
    {"mnuHelpSubjects", X, "Help &Subjects", "Help &Onderwerpen"},
    {"mnuAbout", X, "&About", "&Info"},
    {"mnuShapeEdit", X, "Edit", "Bewerken"},
};

} // namespace

TEST(CaptionTables, EveryRowCaptionsItsControlInBothLanguages) {
    // The English table has one row per case, so a row added to the program's table needs a case
    // here as well.
    EXPECT_EQ(vl::EnglishCaptionTable().size(), std::size(kCaptions));
    EXPECT_EQ(vl::DutchCaptionTable().size(), std::size(kCaptions) - 2);

    const clsLanguageChange english("ENG");
    const clsLanguageChange dutch("NL");
    for (const CaptionCase& c : kCaptions) {
        // Names the row in failure output, such as mnuZoom(3).
        SCOPED_TRACE(std::string(c.control) + (c.index ? "(" + std::to_string(*c.index) + ")" : ""));
        FakeControl ctrl(c.control, c.index);
        // Dutch comes first, so a row without Dutch leaves the design caption.
        dutch.Resource(ctrl);
        EXPECT_EQ(ctrl.caption(), c.dutch ? c.dutch : "design");
        english.Resource(ctrl);
        EXPECT_EQ(ctrl.caption(), c.english);
        // Dutch after English: a row without Dutch keeps the English caption, because Resource
        // does not reset a caption it has no row for.
        dutch.Resource(ctrl);
        EXPECT_EQ(ctrl.caption(), c.dutch ? c.dutch : c.english);
    }
}

TEST(CaptionTables, ControlsTheTablesDoNotListKeepTheirCaption) {
    const clsLanguageChange dutch("NL");
    const struct {
        const char* control;
        std::optional<int> index;
    } unchanged[] = {
        {"mnuZoom", 8}, // an index the array does not list
        {"mnuZoom", X}, // an array name on a control that is not in an array
        {"mnuRecentFile", 1}, // the recent files are captioned with their paths
        {"mnuSep2", X}, // separators
        {"MNUFILE", X}, // names compare exactly
    };
    // Each control starts as "design", so any caption Resource set would show.
    for (const auto& c : unchanged) {
        SCOPED_TRACE(c.control);
        FakeControl ctrl(c.control, c.index);
        dutch.Resource(ctrl);
        EXPECT_EQ(ctrl.caption(), "design");
    }

    // A control that cannot take a caption is skipped without a failure.
    NoCaptionControl timer("mnuFile", X);
    // Resource has to catch the exception from SetCaption; the caption stays as it was because the
    // throw comes before any assignment.
    EXPECT_NO_THROW(dutch.Resource(timer));
    EXPECT_EQ(timer.caption(), "design");
}
