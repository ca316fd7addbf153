#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace com {
class IDispatch;
}

namespace vl {

class Canvas;
class ScoreDocument;
class clsLYXNoot;
class clsShapeText;

// The view and score commands of a document window without the window:
// each asks through the program's input and message boxes, checks the
// answer, and changes the document or the view only for an answer it
// takes. Those that answer true leave a change that the window redraws at
// once (the others are redrawn by the timer through the changed flags).

// Tempo: asks for the new tempo; a refused answer says so and keeps it.
bool AskTempo(ScoreDocument& document);

// The factor of a Zoom menu entry, asking for it on "Zoom choice";
// nothing when the command ends without any change, not even the check mark.
std::optional<float> AskZoomFactor(int32_t index);
// Renders the glyph set anew at the factor unless it is the zoom in force;
// true when it did.
bool ApplyZoom(clsLYXNoot& kit, Canvas& canvas, float factor);

// "Number of Measures": asks, then sets the number of bars. True when the
// score changed.
bool AskMeasureCount(ScoreDocument& document);
// Gives the score count bars (at least one, at most what a document holds),
// adding empty bars or removing bars at the end.
void ChangeMeasures(ScoreDocument& document, int32_t count);
// "Aantal Instrumenten": asks, then adds staves named "[No Name]" on channel
// 1, or removes staves at the end.
bool AskStaffCount(ScoreDocument& document);

// One row of the instruments dialog's answer: the staff it came from (1 to
// the staves before, -1 a new first staff of an instrument, -2 a new
// further staff) and the staff's values.
struct InstrumentRow {
    int32_t index = 0;
    std::string name, shortName;
    int32_t glue = 0, glueType = 0, midiChannel = 1, groupId = 0;
};
struct InstrumentsAnswer {
    std::vector<InstrumentRow> rows;
    std::array<int32_t, 16> patches{}; // the program of channels 1 to 16
};
// Gives the instruments dialog the staff table, row i from staff i.
void OfferInstruments(com::IDispatch* dialog, const ScoreDocument& document);
InstrumentsAnswer ReadInstrumentsAnswer(com::IDispatch* dialog);
// Rebuilds every bar's voice-measures so that each staff keeps its music
// where the user moved it (new staves start empty, their clef in bar 1) and
// takes the new staff table. An answer the document cannot hold (no staff,
// a MIDI channel outside 1 to 16, a name outside the code page, ...) is
// refused with a message and changes nothing.
bool ApplyInstrumentsAnswer(ScoreDocument& document, const InstrumentsAnswer& answer);

// The page-size dialog's answer: inches as portrait values.
struct PageSetupAnswer {
    double widthInches = 0, heightInches = 0;
    std::string name;
    bool isPortrait = true;
};
PageSetupAnswer ReadPageSetupAnswer(com::IDispatch* dialog);
// Takes the page, width and height turned for landscape.
bool ApplyPageSetup(ScoreDocument& document, const PageSetupAnswer& answer);

// The text-shape dialog's answer.
struct TextShapeAnswer {
    std::string face;
    int32_t size = 0;
    std::string text;
    int32_t mode = 0;
};
TextShapeAnswer ReadTextShapeAnswer(com::IDispatch* dialog);
// Whether a document can store a text shape of the answer; otherwise the
// user is told why.
bool TextShapeAnswerFits(const TextShapeAnswer& answer);
// Sets size, mode, face and text in that order; a text or face a document
// cannot store, or a size or mode it cannot hold, is refused with a message.
bool ApplyTextShapeEdit(clsShapeText& shape, const TextShapeAnswer& answer);

} // namespace vl
