#pragma once

namespace vl {

class ScoreDocument;

// The fixed demonstration content a document window can show in place of
// its empty default score: two sharps from bar 1, a C clef in bar 2, repeat
// signs around bars 2 and 3, 5/4 time from bar 5, and a run of chords and
// rests with accidentals, one chord with a lyric of two lines.
void FillDemonstration(ScoreDocument& document);

} // namespace vl
