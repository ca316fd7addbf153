#pragma once
#include "bench/model/BenchmarkScore.h"
#include "tests/support/EngravingFakes.h"
#include "tests/support/RecordingCanvas.h"

#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/clsLYXNoot.h"

namespace benchdoc {

// A document window's document without a window: the shapes draw on a
// recording canvas with an unrendered kit, which playback never touches.
struct BenchDocument {
    vl::test::RecordingCanvas canvas;
    vl::test::SyntheticPictures pictures;
    vl::test::NearestResize resize;
    vl::test::TableKeySigMacros macros;
    vl::clsLYXNoot kit{{resize, pictures, macros}};
    vl::ScoreDocument document{vl::ShapeContext{canvas, kit, 1}};

    explicit BenchDocument(int32_t bars) {
        vl::InstrumentsAnswer staves;
        for (int32_t staff = 1; staff <= benchscore::kStaves; ++staff)
            staves.rows.push_back({staff <= 2 ? staff : -1, "Staff", "St.", 0, 0, staff, 0});
        vl::ApplyInstrumentsAnswer(document, staves);
        vl::ChangeMeasures(document, bars);
        benchscore::fillScore(document.Score, bars);
    }
};

} // namespace benchdoc
