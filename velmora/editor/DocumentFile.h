#pragma once
#include "ravelle/ChunkStream.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ravelle {
class clsVelmoraRWRam;
}

namespace vl {

class ScoreDocument;

// The document file and the undo snapshot: three chunks one after the
// other, the state (page, bars, voice-measures, chords and notes), the staff
// table with the sound of each MIDI channel, and the free shapes.
namespace chunktype {
inline constexpr int16_t kStateR3 = -11787;
inline constexpr int16_t kStateR2 = -11788; // bars without repeat line and text
inline constexpr int16_t kStateR1 = -11789; // no page fields either
inline constexpr int16_t kInstruments = 31069;
inline constexpr int16_t kShapes = 23071;
// The first generation of the program, which this one cannot read.
inline constexpr int16_t kFirstGenerationFirst = 4099;
inline constexpr int16_t kFirstGenerationLast = 4101;
} // namespace chunktype

class DocumentFile {
public:
    // Writes the whole document. Staff rows missing from the table are
    // written as the rows a new staff gets, after a warning.
    static void WriteTo(const ScoreDocument& document, ravelle::ChunkWriter& x);
    // The same bytes without status texts or warnings, for the window's own
    // copies in memory.
    static void WriteSilently(const ScoreDocument& document, ravelle::ChunkWriter& x);
    // What WriteTo shows besides the bytes, its status texts and the warning
    // about the staff table, for a document whose bytes were written
    // silently just before: the edit check's, which the undo snapshot keeps.
    static void ReportWritten(const ScoreDocument& document);

    // Reads a whole document from the stream's start and only then puts it
    // in place of the open one; chord objects already in a voice-measure are
    // reused for the first chords read there. A file that is damaged, cut
    // short, of the first generation or beyond what a document may hold is
    // refused with the invalid-file-format error, whose description tells
    // the user why, and the open document stays as it was. A shape of an
    // unknown kind raises it as a TitledError: "Unknown shape" and the
    // shape's name, under "Load State".
    static void ReadFrom(ScoreDocument& document, ravelle::ChunkReader& x);
    // Puts back a copy of a document that this program wrote itself a
    // moment ago (the copy before a refused edit) as ReadFrom reads a
    // file, but without holding its values to what a document may hold: a
    // document that went beyond them outside any checked edit goes back to
    // just what it was. A shape still answers for its own values.
    static void Restore(ScoreDocument& document, ravelle::ChunkReader& x);

    // Why the document, once written, would not read back (the reader's own
    // reason, such as a limit it goes beyond), or nothing when it would.
    // Shows nothing and leaves the document as it is. The bytes read back
    // go through every check of ReadFrom, but nothing of the score read is
    // kept.
    static std::optional<std::string> Unreadable(const ScoreDocument& document);
    // The same, written into the given new stream, which the caller may
    // have made in memory it reuses; the stream then holds the document's
    // bytes as WriteTo writes them.
    static std::optional<std::string> Unreadable(const ScoreDocument& document, ravelle::clsVelmoraRWRam& scratch);
};

} // namespace vl
