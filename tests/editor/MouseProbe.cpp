// The helper of the mouse end-to-end run (EndToEndMouse.sh); no part of the
// program. It reads a score with the document reader and lays it out as a
// document window opening it does: page 1, voice 1, the start zoom, the
// glyph pictures beside the program. Pixels are those of the window's
// score area (its compositor's view) before any scrolling.
//
//   editor-mouse-probe head <score.vl2> <bar> <staff> <chord> <NoteNr>
//     Prints "x y": the middle of the head of the note at that staff
//     position in that chord of the staff's voice-1 measure.
//   editor-mouse-probe after <score.vl2> <bar> <staff> <chord> <NoteNr>
//     Prints "x y": halfway between that chord and the next one drawn on the
//     staff (or the bar's end), at that staff position.
//   editor-mouse-probe above <score.vl2>
//     Prints "x y": paper at the left end of the score's first line, 600
//     page units above the top line of its first staff.
//   editor-mouse-probe chords <score.vl2>
//     Prints a line for each staff of each bar: the bar, the staff, a colon
//     and the chords of the staff's voice-1 measure in order, each as its
//     ticks, a colon and its staff positions joined by commas ("r" for a
//     rest): "1 2: 384:4 384:1,3,5 192:r".
//   editor-mouse-probe shapes <score.vl2>
//     Prints one line per free shape: its type name, page and the pixel of
//     its first corner.
#include "tests/support/EngravingFakes.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/grab-screen/ScreenWaits.h"

#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/EditingContext.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/editor/frmTestVM.h"
#include "velmora/engraving/CornerShape.h"
#include "velmora/engraving/ScorePageDrawing.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include "platform/lang/Numeric.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/PictureObject.h"
#include "ravelle/clsVelmoraRFile.h"

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vl::test {
namespace {

com::ComPtr<com::IUnknown> loadPictureFile(const std::string& path) {
    return com::ComPtr<com::IUnknown>(platform::ui::LoadPicture(path).get());
}

// A score file drawn on a recording canvas as the window draws it.
class DrawnScore {
public:
    explicit DrawnScore(const std::string& path)
        : canvas_(std::make_shared<RecordingCanvas>()), pictures_(platform::programFolder(), loadPictureFile),
          kit_({resize_, pictures_, macros_}) {
        pageGroup_ = canvas_->AddLayerGroup();
        paper_ = canvas_->CreateBitmap(16, 16);
        kit_.Render(*canvas_, frmTestVM::kStartZoom);
        document_ = std::make_unique<ScoreDocument>(ShapeContext{*canvas_, kit_, pageGroup_});
        ravelle::clsVelmoraRFile file;
        file.OpenFile(path);
        DocumentFile::ReadFrom(*document_, file);
        ScoreDocument& d = *document_;
        ScorePageDrawing::Redraw(pages_, {canvas_, kit_, pageGroup_, paper_},
                                 {d.Score, d.Instruments, d.SyncMaatCount(), d.GroepCount()},
                                 {d.PageWidth, d.PageHeight, 1, 1});
    }

    ScoreDocument& document() { return *document_; }
    clsRenderResults& results() { return pages_.Results(); }

    // The measure of voice 1 of a staff of a bar; a score without it ends
    // the probe.
    const clsMaat& measure(int32_t MaatNr, int32_t GroepNr) const {
        if (MaatNr < 1 || MaatNr > document_->Score.GetSyncMaatCount())
            throw std::runtime_error("the score has no bar " + std::to_string(MaatNr));
        const std::shared_ptr<clsMaat>& found = document_->Score.GetSyncMaatItem(MaatNr)->GetMaatGroupItem(GroepNr);
        if (!found)
            throw std::runtime_error("bar " + std::to_string(MaatNr) + " has no staff " + std::to_string(GroepNr));
        return *found;
    }

    const std::shared_ptr<clsAccoord>& chord(int32_t MaatNr, int32_t GroepNr, int32_t index) const {
        const clsMaat& m = measure(MaatNr, GroepNr);
        if (index < 1 || index > m.GetAccoordCount())
            throw std::runtime_error("the measure has no chord " + std::to_string(index));
        return m.GetAccoordItem(index);
    }

    // The horizontal span of a drawn chord's heads, page units.
    std::pair<double, double> span(const std::shared_ptr<clsAccoord>& drawn) {
        results().SelectAcc(drawn);
        if (results().GetAcc() != drawn) throw std::runtime_error("the chord is not drawn on page 1");
        return {results().GetAccBarX1(), results().GetAccBarX2()};
    }

    double staffY(int32_t MaatNr, int32_t GroepNr, int32_t NoteNr) {
        return results().GetBarYByMaatNrGroepNr(MaatNr, GroepNr) + (NoteNr - 4) * kStaffStep;
    }

    // A point of the page as the score area shows it unscrolled.
    std::string pixel(double x, double y) const {
        const float zoom = kit_.GetZoomin();
        return std::to_string(platform::toLong(x * zoom)) + " " + std::to_string(platform::toLong(y * zoom));
    }

private:
    NearestResize resize_;
    TableKeySigMacros macros_;
    std::shared_ptr<RecordingCanvas> canvas_;
    FolderPictureSource pictures_;
    clsLYXNoot kit_;
    clsAllePaginas pages_;
    int32_t pageGroup_ = 0;
    int32_t paper_ = 0;
    std::unique_ptr<ScoreDocument> document_;
};

int32_t number(const std::string& text) { return std::stoi(text); }

int head(DrawnScore& score, int32_t bar, int32_t staff, int32_t index, int32_t NoteNr) {
    const std::shared_ptr<clsAccoord>& chord = score.chord(bar, staff, index);
    if (!chord->HasNote(NoteNr)) throw std::runtime_error("the chord has no note at " + std::to_string(NoteNr));
    const auto [left, right] = score.span(chord);
    std::cout << score.pixel((left + right) / 2, score.staffY(bar, staff, NoteNr)) << "\n";
    return 0;
}

int after(DrawnScore& score, int32_t bar, int32_t staff, int32_t index, int32_t NoteNr) {
    const double right = score.span(score.chord(bar, staff, index)).second;
    const clsMaat& measure = score.measure(bar, staff);
    double next = 0;
    if (index < measure.GetAccoordCount()) {
        next = score.span(measure.GetAccoordItem(index + 1)).first;
    } else {
        clsRenderResults& results = score.results();
        results.Select_(right, score.staffY(bar, staff, 4));
        next = results.GetBarX() + results.GetWUnits();
    }
    std::cout << score.pixel((right + next) / 2, score.staffY(bar, staff, NoteNr)) << "\n";
    return 0;
}

int above(DrawnScore& score) {
    constexpr double kClearance = 600;
    const double topLine = score.staffY(1, 1, 0);
    std::cout << score.pixel(ScorePageDrawing::kFirstLineX, topLine - kClearance) << "\n";
    return 0;
}

std::string chordText(const clsAccoord& chord) {
    std::string text = std::to_string(chord.Duration()) + ":";
    if (chord.IsRest()) return text + "r";
    for (int32_t i = 1; i <= chord.GetNoteCount(); ++i)
        text += (i > 1 ? "," : "") + std::to_string(chord.GetNoteItem(i));
    return text;
}

int chords(DrawnScore& score) {
    const ScoreDocument& document = score.document();
    for (int32_t bar = 1; bar <= document.SyncMaatCount(); ++bar)
        for (int32_t staff = 1; staff <= document.GroepCount(); ++staff) {
            const clsMaat& measure = score.measure(bar, staff);
            std::ostringstream line;
            line << bar << " " << staff << ":";
            for (int32_t i = 1; i <= measure.GetAccoordCount(); ++i)
                line << " " << chordText(*measure.GetAccoordItem(i));
            std::cout << line.str() << "\n";
        }
    return 0;
}

int shapes(DrawnScore& score) {
    const clsShapeGroep& all = score.document().Shapes;
    for (int32_t i = 1; i <= all.ShapeCount(); ++i) {
        const Shape& shape = *all.ShapeItem(i);
        std::cout << shape.ShapeTypeName();
        if (const auto* placed = dynamic_cast<const ShapeBase*>(&shape)) std::cout << " " << placed->PageNr();
        if (const auto* corners = dynamic_cast<const CornerShape*>(&shape))
            std::cout << " " << score.pixel(corners->X1(), corners->Y1());
        std::cout << "\n";
    }
    return 0;
}

int usage() {
    std::cerr << "usage: editor-mouse-probe head|after <score.vl2> <bar> <staff> <chord> <NoteNr> |"
                 " above|chords|shapes <score.vl2>\n";
    return 2;
}

int run(const std::vector<std::string>& args) {
    if (args.size() < 2) return usage();
    const std::string& command = args[0];
    if (args.size() == 6 && (command == "head" || command == "after")) {
        DrawnScore score(args[1]);
        const int32_t bar = number(args[2]), staff = number(args[3]), chord = number(args[4]), note = number(args[5]);
        return command == "head" ? head(score, bar, staff, chord, note) : after(score, bar, staff, chord, note);
    }
    if (args.size() == 2 && (command == "chords" || command == "shapes" || command == "above")) {
        DrawnScore score(args[1]);
        if (command == "chords") return chords(score);
        return command == "shapes" ? shapes(score) : above(score);
    }
    return usage();
}

} // namespace
} // namespace vl::test

int main(int argc, char** argv) { return vl::test::runProbe("editor-mouse-probe", argc, argv, vl::test::run); }
