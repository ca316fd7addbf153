#pragma once
#include "velmora/editor/EditingContext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vl {

// The tools that change what a bar or a staff carries: clef, time and key
// signature, repeat signs, the repeat-ending bracket, inserting and
// deleting bars, and the lyric of each chord along a staff. Each asks the
// user through a dialog or an input box and applies only a confirmed
// answer.
class ScoreCommands {
public:
    explicit ScoreCommands(EditingContext& context) : c_(context) {}

    // The current score tool at a press on a bar.
    void run(const PointHit& hit);
    // The lyric loop from the chord under the press.
    void lyrics();

    void clef(const PointHit& hit);
    void timeSignature(const PointHit& hit);
    void keySignature(const PointHit& hit);
    void repeatSigns(const PointHit& hit);
    void insertBars(const PointHit& hit);
    void deleteBars(const PointHit& hit);
    void repeatBar(const PointHit& hit);

private:
    // What is in force at a bar, to be kept on the first bar when the bars
    // before it change.
    struct ValuesInForce {
        int32_t key = 0;
        int32_t above = 0, below = 0;
        bool graphical = true;
        std::vector<int32_t> clefs; // by staff
    };
    ValuesInForce valuesInForceAt(int32_t MaatNr) const;
    void setOnFirstBar(const ValuesInForce& values);
    void clearOwnValues(int32_t MaatNr);
    // A bar count answered in an input box: nothing for an answer that is
    // not a number or not above 0; a count past what a document holds is
    // refused with a message.
    std::optional<int32_t> barCountAnswer(const std::string& prompt, const std::string& title) const;
    int32_t lyricHighlight(int32_t AccX1, int32_t AccX2, double BarY);
    void removeLayer(int32_t& layer);

    EditingContext& c_;
};

} // namespace vl
