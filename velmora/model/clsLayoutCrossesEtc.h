#pragma once
#include <cstdint>
#include <vector>

namespace vl {

class clsMaat;

// Works out which accidental is shown before each note of one voice-measure:
// what the key signature or an earlier note at the same staff position
// already says is left out, and a natural is shown where a note without
// alteration follows an alteration in force. The key signature's positions
// follow the clef of the staff, as the key signature is drawn: two
// positions lower in the F clef and one lower in the C clef than in the G
// clef. One instance serves one voice-measure.
class clsLayoutCrossesEtc {
public:
    // The key signature and the clef in force for the voice-measure; clef 0
    // and unknown clefs count as the G clef.
    int32_t KeySignatureNr = 0;
    int32_t ClefNr = 0;

    // Puts code in force at that exact staff position.
    void Add(int32_t noteNr, int32_t mole);
    // The accidental in force at a staff position: an earlier note's at that
    // position, else the key signature's.
    int32_t GetMoleCrossByNoteNr(int32_t noteNr) const;
    // The shown code of the next note of the voice-measure, with its entered
    // code; what it shows stays in force for the notes after it.
    int32_t CalcCrossMole(int32_t noteNr, int32_t entered);
    // Sets the shown accidental of every note of the measure's note chords.
    void CalcCrossesMoles(clsMaat& maat);
    const char* ClassTypeName() const { return "clsLayoutCrossesEtc"; }

private:
    struct Entry {
        int32_t noteNr;
        int32_t crossCode;
    };

    int32_t keySignatureClass(int32_t noteNr) const;
    int32_t keySignatureCross(int32_t noteNr) const;

    std::vector<Entry> entries_;
};

} // namespace vl
