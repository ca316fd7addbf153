#pragma once
#include "DocumentFixture.h"
#include "ScriptedDialog.h"
#include "tests/support/DocumentDrawing.h"
#include "tests/support/EditingScene.h"

#include "layrix/LayrixConstants.h"
#include "platform/lang/Numeric.h"
#include "velmora/editor/DocumentSession.h"
#include "velmora/editor/MouseEditing.h"
#include "velmora/editor/ToolChoice.h"
#include "velmora/editor/clsCursor.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vl::test {

// The document window as mouse editing sees it, with scripted dialogs.
class FakeEditingWindow : public RecordingEditingWindow {
public:
    ScriptedDialog& queue(const std::string& member, bool success, std::map<std::string, com::Variant> answers = {}) {
        return dialogs_.queue(member, success, std::move(answers));
    }
    com::ComPtr<com::IDispatch> NewDialog(const std::string& member) override { return dialogs_.next(member); }

private:
    DialogScript dialogs_;
};

// A new document in a window at zoom 0.5 (or the zoom given), drawn as the window draws it,
// with mouse editing on it.
class EditingFixture : public DocumentFixture, public EditingScene<FakeEditingWindow> {
protected:
    static constexpr float kZoom = 0.5f;

    explicit EditingFixture(float zoom = kZoom) : EditingScene(canvas, kit, zoom) {
        EXPECT_EQ(layers.PageGroupID, kPageGroup);
        choice = std::make_unique<ToolChoice>(cursor);
        openNewDocument();
    }

    // A new document in the window, drawn.
    void openNewDocument() { open(newDocument()); }

    void redraw() override {
        drawPage();
        shapeLayersFrom = canvas.mark();
        drawShapes();
        ++redraws;
    }

    void tool(int32_t code) { choice->mnuNote_Click(int16_t(code)); }

    // The staff of a bar as the last redraw drew it.
    StaffBar staffBar(int32_t MaatNr, int32_t GroepNr) {
        const StaffBar bar = drawnBar(MaatNr, GroepNr);
        EXPECT_TRUE(bar.drawn) << "bar " << MaatNr << " staff " << GroepNr;
        return bar;
    }

    // The left and right x of a drawn chord.
    std::pair<double, double> chordSpan(const std::shared_ptr<clsAccoord>& chord, int32_t MaatNr, int32_t GroepNr) {
        const StaffBar bar = staffBar(MaatNr, GroepNr);
        clsRenderResults& results = pages.Results();
        for (double x = bar.BarX; x <= bar.BarX + bar.WUnits; x += 2) {
            results.Select_(x, bar.BarY);
            if (results.GetAcc() == chord) return {results.GetAccBarX1(), results.GetAccBarX2()};
        }
        ADD_FAILURE() << "chord not drawn in bar " << MaatNr;
        return {0, 0};
    }
    double chordX(const std::shared_ptr<clsAccoord>& chord, int32_t MaatNr, int32_t GroepNr) {
        const auto [x1, x2] = chordSpan(chord, MaatNr, GroepNr);
        return (x1 + x2) / 2;
    }

    // The layer of a drawn note head (or rest glyph, NoteNr -10000).
    int32_t glyphOf(const std::shared_ptr<clsAccoord>& chord, int32_t NoteNr) {
        clsRenderResultsNotes& notes = pages.Results().ResultNotes();
        for (int32_t layer = canvas.layerCount() - 1; layer > 0; --layer) {
            notes.SelectNothing();
            notes.Select_(layer);
            if (notes.GetAcc() == chord && notes.GetNoteNr() == NoteNr) return layer;
        }
        ADD_FAILURE() << "no glyph for note " << NoteNr;
        return 0;
    }

    clsMaat& measure(int32_t MaatNr, int32_t GroepNr, int32_t voice = 1) {
        return *document->Score.GetSyncMaatItem(MaatNr)->GetMaatGroupItemEx(GroepNr, voice);
    }
    std::shared_ptr<clsAccoord> chord(int32_t MaatNr, int32_t GroepNr, int32_t i, int32_t voice = 1) {
        return measure(MaatNr, GroepNr, voice).GetAccoordItem(i);
    }
    static std::vector<int32_t> notesOf(const clsAccoord& chord) {
        std::vector<int32_t> positions;
        for (int32_t i = 1; i <= chord.GetNoteCount(); ++i) positions.push_back(chord.GetNoteItem(i));
        return positions;
    }
    // A chord of notes entered the way the quarter-note tool enters them.
    std::shared_ptr<clsAccoord> addQuarter(int32_t MaatNr, int32_t GroepNr, std::vector<int32_t> positions) {
        auto made = std::make_shared<clsAccoord>();
        measure(MaatNr, GroepNr).AddAccoord(made);
        for (int32_t position : positions) made->InsertNote(position, 0);
        made->Duration(kQuarterNoteTicks);
        made->WunitsInMeasure(400);
        return made;
    }

    std::unique_ptr<ToolChoice> choice;
    int redraws = 0;
    int32_t shapeLayersFrom = 0; // the first layer the shapes drew at the last redraw

    // The pointer is over every layer the shapes drew at the last redraw.
    void pointerOverShapes() {
        canvas.pointerOver.clear();
        for (int32_t layer = shapeLayersFrom; layer < canvas.layerCount(); ++layer)
            if (!canvas.layer(layer).removed) canvas.pointerOver.insert(layer);
    }
    // The live layers under a layer group.
    std::vector<int32_t> liveChildren(int32_t group) const {
        std::vector<int32_t> children;
        for (int32_t layer = 1; layer < canvas.layerCount(); ++layer)
            if (!canvas.layer(layer).removed && canvas.layer(layer).parent == group) children.push_back(layer);
        return children;
    }
};

} // namespace vl::test
