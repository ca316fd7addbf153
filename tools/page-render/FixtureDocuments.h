#pragma once
#include "velmora/editor/ScoreDocument.h"

#include <cstdint>
#include <memory>

// Scores built in code, drawn by the page pictures and their goldens.
namespace pagerender {

// The width the editor gives a chord of the duration (in ticks), from
// the sixteenth down widened to the width of a rest's glyph, so that a run
// of short rests does not overlap.
int32_t widthOf(int32_t duration);

// The default document of a new window: ten empty bars of 4/4 on the two
// braced piano staves.
std::unique_ptr<vl::ScoreDocument> newDocument(const vl::ShapeContext& shapes);

// Twenty-four bars on the piano staves with a title, composer and
// copyright, running onto a second page: key, time and clef changes, left
// and right repeats (a short left repeat straight after a right one), a
// double bar, voltas, seconds, an accidental cluster, ledger lines, dots,
// beams with partial beams, tuplets (complete and incomplete), every rest,
// whole-bar rests, two voices on one staff and lyrics.
std::unique_ptr<vl::ScoreDocument> richDocument(const vl::ShapeContext& shapes);

// A long score of busy bars: each staff of each bar holds two quarters
// and four beamed eighths, some with accidentals.
std::unique_ptr<vl::ScoreDocument> longDocument(const vl::ShapeContext& shapes, int32_t bars, int32_t staves);

} // namespace pagerender
