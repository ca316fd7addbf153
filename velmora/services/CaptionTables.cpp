/*
 * Holds two static caption tables, one English and one Dutch, and applies a table to a single
 * control. Each row names a control, gives the index of one element of a control array (or
 * kNoIndex for a control that stands alone) and gives the caption text. ApplyCaptionTable looks up
 * the first row that carries the control's name. If that row has no index, the control takes its
 * caption at once. Otherwise the control's own index picks the row by exact match. A control whose
 * row is missing keeps the caption it had, and so does a control that throws while it is being
 * read.
 */
#include "velmora/services/CaptionTables.h"

#include <exception>

namespace vl {

namespace {

// This short alias keeps the rows readable; a row with N captions a control that is not part of an
// array.
constexpr int N = CaptionRow::kNoIndex;

// Array indexes match exactly and are sparse: a mnuNote control with index 4 gets "Half Note",
// while one with index 2 matches no row and keeps its caption. For a name without indexes, only
// the first row with that name is ever read.
constexpr CaptionRow kEnglishCaptions[] = {
    {"frmMain", N, "Velmora"},
    {"mnuFile", N, "&File"},
    {"mnuNew", N, "&New"},
    {"mnuOpen", N, "&Open"},
    {"mnuSave", N, "&Save"},
    {"mnuSaveAs", N, "Save &As.."},
    {"mnuPrint", N, "&Print"},
    {"mnuPrintSetup", N, "Print Set&up"},
    {"mnuExit", N, "&Exit"},
    {"mnuEdit", N, "&Edit"},
    {"mnuUndo", N, "&Undo"},
    {"mnuRedo", N, "&Redo"},
    {"mnuOptions", N, "&Options"},
    {"mnuView", N, "&View"},
    {"mnuZoom", 1, "Zoom 5%"},
    {"mnuZoom", 2, "Zoom 10%"},
    {"mnuZoom", 3, "Zoom 25%"},
    {"mnuZoom", 4, "Zoom 33%"},
    {"mnuZoom", 5, "Zoom 50%"},
    {"mnuZoom", 6, "Zoom 100%"},
    {"mnuZoom", 7, "Zoom choice"},
    {"mnuScrollView", N, "Scroll View"},
    {"mnuPageView", N, "Page View"},
    {"mnuNotes", N, "&Notes"},
    {"mnuVoices", N, "Voices"},
    {"mnuVoice", 0, "Voice 0 (B&&W)"},
    {"mnuVoice", 1, "Voice 1"},
    {"mnuVoice", 2, "Voice 2"},
    {"mnuVoice", 3, "Voice 3"},
    {"mnuVoice", 4, "Voice 4"},
    {"mnuNote", 1, "Whole Note"},
    {"mnuNote", 4, "Half Note"},
    {"mnuNote", 7, "Quarter Note"},
    {"mnuNote", 10, "1/8 Note"},
    {"mnuNote", 13, "1/16 Note"},
    {"mnuNote", 16, "1/32 Note"},
    {"mnuNote", 19, "1/64 Note"},
    {"mnuNote", 22, "1/128 Note"},
    {"mnuNote", 200, "Whole Rest"},
    {"mnuNote", 203, "Half Rest"},
    {"mnuNote", 206, "Quarter Rest"},
    {"mnuNote", 209, "1/8 Rest"},
    {"mnuNote", 212, "1/16 Rest"},
    {"mnuNote", 215, "1/32 Rest"},
    {"mnuNote", 218, "1/64 Rest"},
    {"mnuNote", 221, "1/128 Rest"},
    {"mnuNote", 400, "Eraser"},
    {"mnuNote", 410, "Remove Cross and Mole"},
    {"mnuNote", 411, "Add Cross"},
    {"mnuNote", 412, "Add Double cross"},
    {"mnuNote", 413, "Add Mole"},
    {"mnuNote", 414, "Add Double mole"},
    {"mnuNote", 420, "Select"},
    {"mnuPeriods", 0, "No Periods"},
    {"mnuPeriods", 1, "Single Period"},
    {"mnuPeriods", 2, "Double Period"},
    {"mnuTuplet", N, "Tuplet"},
    {"mnuScore", N, "Score"},
    {"mnuInScore", 401, "Change Time Signature"},
    {"mnuInScore", 403, "Change Clef"},
    {"mnuInScore", 404, "Change Measure Repeat"},
    {"mnuInScore", 405, "Change Key Signature"},
    {"mnuInScore", 406, "Insert Measures"},
    {"mnuInScore", 407, "Delete Measures"},
    {"mnuInScore", 600, "Lyrics"},
    {"mnuChangeMatenCount", N, "Number of Measures"},
    {"mnuChangeInstrumentsAndBars", N, "Change Instruments and Bars"},
    {"mnuShape", N, "Shape"},
    {"mnuInShape", 500, "Add point"},
    {"mnuInShape", 501, "Add rectangle"},
    {"mnuInShape", 502, "Add bow up"},
    {"mnuInShape", 503, "Add bow down"},
    {"mnuInShape", 504, "Add text"},
    {"mnuInShape", 505, "Add decrescendo"},
    {"mnuInShape", 506, "Add crescendo"},
    {"mnuPlayback", N, "&Playback"},
    {"mnuPlaybackOptions", N, "&MIDI Options"},
    {"mnuPlaybackTempo", N, "&Tempo"},
    {"mnuStartPlayback", N, "&Start"},
    {"mnuEndPlayback", N, "S&top"},
    {"mnuHelp", N, "&Help"},
    {"mnuHelpSubjects", N, "Help &Subjects"},
    {"mnuAbout", N, "&About"},
    // The Edit entry of the document window's shape pop-up menu.
    {"mnuShapeEdit", N, "Edit"},
};

// No rows for the print entries: in Dutch they keep the caption they had.
constexpr CaptionRow kDutchCaptions[] = {
    {"frmMain", N, "Velmora"},
    {"mnuFile", N, "&Bestand"},
    {"mnuNew", N, "&Nieuw"},
    {"mnuOpen", N, "&Openen"},
    {"mnuSave", N, "&Bewaren"},
    {"mnuSaveAs", N, "&Bewaren als.."},
    {"mnuExit", N, "&Sluiten"},
    {"mnuEdit", N, "Be&werken"},
    {"mnuUndo", N, "&Ongedaan maken"},
    {"mnuRedo", N, "&Herhalen"},
    {"mnuOptions", N, "&Opties"},
    {"mnuView", N, "Bee&ld"},
    {"mnuZoom", 1, "Zoom 5%"},
    {"mnuZoom", 2, "Zoom 10%"},
    {"mnuZoom", 3, "Zoom 25%"},
    {"mnuZoom", 4, "Zoom 33%"},
    {"mnuZoom", 5, "Zoom 50%"},
    {"mnuZoom", 6, "Zoom 100%"},
    {"mnuZoom", 7, "Zoom naar keuze"},
    {"mnuScrollView", N, "Één lange balk"},
    {"mnuPageView", N, "Pagina's"},
    {"mnuNotes", N, "&Noten"},
    {"mnuVoices", N, "Stemmen"},
    {"mnuVoice", 0, "Stem 0 (Z/W)"},
    {"mnuVoice", 1, "Stem 1"},
    {"mnuVoice", 2, "Stem 2"},
    {"mnuVoice", 3, "Stem 3"},
    {"mnuVoice", 4, "Stem 4"},
    {"mnuNote", 1, "Hele Noot"},
    {"mnuNote", 4, "Halve Noot"},
    {"mnuNote", 7, "Kwart Noot"},
    {"mnuNote", 10, "1/8 Noot"},
    {"mnuNote", 13, "1/16 Noot"},
    {"mnuNote", 16, "1/32 Noot"},
    {"mnuNote", 19, "1/64 Noot"},
    {"mnuNote", 22, "1/128 Noot"},
    {"mnuNote", 200, "Hele Rust"},
    {"mnuNote", 203, "Halve Rust"},
    {"mnuNote", 206, "Kwart Rust"},
    {"mnuNote", 209, "1/8 Rust"},
    {"mnuNote", 212, "1/16 Rust"},
    {"mnuNote", 215, "1/32 Rust"},
    {"mnuNote", 218, "1/64 Rust"},
    {"mnuNote", 221, "1/128 Rust"},
    {"mnuNote", 400, "Gum"},
    {"mnuNote", 410, "Haal Kruis en Mol weg"},
    {"mnuNote", 411, "Voeg kruis toe"},
    {"mnuNote", 412, "Voeg dubbele kruis toe"},
    {"mnuNote", 413, "Voeg mol toe"},
    {"mnuNote", 414, "Voeg dubbele mol toe"},
    {"mnuNote", 420, "Selecteer"},
    {"mnuPeriods", 0, "Geen punt"},
    {"mnuPeriods", 1, "Enkele punt"},
    {"mnuPeriods", 2, "Dubbele punt"},
    {"mnuTuplet", N, "Tuplet"},
    {"mnuScore", N, "Schrift"},
    {"mnuInScore", 401, "Verander tijd soort"},
    {"mnuInScore", 403, "Verander sleutel"},
    {"mnuInScore", 404, "Verander maat-herhaling"},
    {"mnuInScore", 405, "Verander toon soort"},
    {"mnuInScore", 406, "Invoegen maten"},
    {"mnuInScore", 407, "Verwijderen maten"},
    {"mnuInScore", 600, "Lyrics"},
    {"mnuChangeMatenCount", N, "Aantal maten"},
    {"mnuChangeInstrumentsAndBars", N, "Verander Instrumenten en Balken"},
    {"mnuShape", N, "Vormen"},
    {"mnuInShape", 500, "Punt"},
    {"mnuInShape", 501, "Rechthoek"},
    {"mnuInShape", 502, "Boog omhoog"},
    {"mnuInShape", 503, "Boog omlaag"},
    {"mnuInShape", 504, "Text"},
    {"mnuInShape", 505, "Decrescendo"},
    {"mnuInShape", 506, "Crescendo"},
    {"mnuPlayback", N, "&Afspelen"},
    {"mnuPlaybackOptions", N, "&MIDI Opties"},
    {"mnuPlaybackTempo", N, "&Tempo"},
    {"mnuStartPlayback", N, "&Start"},
    {"mnuEndPlayback", N, "S&top"},
    {"mnuHelp", N, "&Help"},
    {"mnuHelpSubjects", N, "Help &Onderwerpen"},
    {"mnuAbout", N, "&Info"},
    {"mnuShapeEdit", N, "Bewerken"},
};

// A linear search for an exact pair of name and index that returns the first match, or nullptr
// when none matches.
const CaptionRow* findRow(std::span<const CaptionRow> table, std::string_view control, int index) {
    for (const CaptionRow& row : table) {
        if (row.control == control && row.index == index) return &row;
    }
    return nullptr;
}

// The index of this first row alone decides whether the control is handled as a single control or
// as an array element. Later rows with the same name are reached only through findRow.
const CaptionRow* findFirstRowNamed(std::span<const CaptionRow> table, std::string_view control) {
    for (const CaptionRow& row : table) {
        if (row.control == control) return &row;
    }
    return nullptr;
}

} // namespace

// Each span covers its whole array, so a row added to a table needs no other change.
std::span<const CaptionRow> EnglishCaptionTable() { return kEnglishCaptions; }
std::span<const CaptionRow> DutchCaptionTable() { return kDutchCaptions; }

// Name is read first, and Index only for array names, so a single control is never asked for its
// index.
void ApplyCaptionTable(std::span<const CaptionRow> table, CaptionedControl& ctrl) {
    // A control that lacks a name, an index or a caption is skipped, as a
    // window that captions all its controls expects.
    try {
        // Names are compared exactly, case included, against each row's control.
        const std::string name = ctrl.Name();
        const CaptionRow* first = findFirstRowNamed(table, name);
        if (!first) return;
        // Example: "mnuFile" finds a row with N and takes "&File" in the English table, or
        // "&Bestand" in the Dutch one, without reading Index.
        if (first->index == CaptionRow::kNoIndex) {
            ctrl.SetCaption(std::string(first->caption));
            return;
        }
        // Example: a "mnuZoom" control with index 3 gets "Zoom 25%", while one with index 8
        // matches no row and keeps its caption.
        const std::optional<int> index = ctrl.Index();
        // A control with no index is left alone, even when its name appears in the table.
        if (!index) return;
        // The row's caption is handed to the control as a new std::string, and the control's name
        // is reused for this second search.
        if (const CaptionRow* row = findRow(table, name, *index)) ctrl.SetCaption(std::string(row->caption));
    } catch (const std::exception&) {}
}

} // namespace vl
