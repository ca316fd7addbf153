#include "StreamKinds.h"

#include "ravelle/SharedChunkSnapshot.h"

#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace ravelle;

namespace {

// A document-like stream of some hundred kilobytes: nested chunks of
// numbers, flags and texts of every length, some outside plain ASCII, so
// that values and texts lie across the places where pieces are cut.
void writeDocumentLike(ChunkWriter& out, uint32_t seed, int records) {
    std::mt19937 random(seed);
    out.BeginChunk(-11787);
    for (int r = 0; r < records; ++r) {
        out.BeginChunk(int16_t(r % 7));
        out.writeLong(int32_t(random()));
        out.writeInt(int16_t(random()));
        out.writeBool(random() % 2 == 0);
        out.writeSingle(float(random() % 1000) / 7.0f);
        const size_t length = random() % 40;
        std::string text(length, char('a' + r % 26));
        if (r % 11 == 0) text += "\xC3\xA9t\xC3\xA9"; // two characters outside ASCII
        out.writeString(text);
        out.EndChunk();
    }
    out.EndChunk();
}

// Every read of a reader in turn, as text, until well past its end: values,
// texts, and the errors with the place they leave.
std::vector<std::string> readsOf(ChunkReader& in, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> reads;
    in.ResetToStart();
    int failures = 0;
    while (failures < 12) {
        const auto op = random() % 7;
        try {
            switch (op) {
            case 0: reads.push_back("long " + std::to_string(in.readLong())); break;
            case 1: reads.push_back("int " + std::to_string(in.readInt())); break;
            case 2: reads.push_back("bool " + std::to_string(in.readBool())); break;
            case 3: reads.push_back("single " + std::to_string(in.readSingle())); break;
            case 4: reads.push_back("text " + in.readString()); break;
            case 5: reads.push_back("peek " + std::to_string(in.PeekChunkType())); break;
            case 6:
                in.GoIntoChunk();
                reads.push_back("into");
                break;
            }
        } catch (const platform::RuntimeError& error) {
            reads.push_back("error " + std::to_string(error.number()));
            ++failures;
        }
    }
    return reads;
}

} // namespace

// Whatever is read, in whatever steps, the snapshot gives what the memory
// stream it was taken from gives: spare zero bytes, texts across pieces,
// and the same error at the end, which leaves the place as it was.
TEST(SharedChunkSnapshot, ReadsExactlyAsTheMemoryStreamItWasTakenFrom) {
    for (int records : {0, 40, 12000}) {
        SCOPED_TRACE(records);
        clsVelmoraRWRam ram;
        writeDocumentLike(ram, 7, records);
        SharedChunkSnapshot snapshot(ram.view());
        EXPECT_EQ(snapshot.bytes(), ram.buffer());
        for (uint32_t seed : {1u, 2u, 3u}) EXPECT_EQ(readsOf(snapshot, seed), readsOf(ram, seed)) << seed;
    }
}

// A long score whose bars all hold the same: the same few hundred bytes
// over and over, which offer few places to cut.
void writeRepeatingBars(ChunkWriter& out, int bars) {
    out.BeginChunk(-11787);
    for (int b = 0; b < bars; ++b)
        for (int chord = 1; chord <= 8; ++chord) {
            for (int value = 0; value < 11; ++value) out.writeLong(value == 0 ? 192 : chord * value);
            out.writeString("");
            out.writeLong(1);
            out.writeLong(chord);
            out.writeLong(0);
        }
    out.EndChunk();
}

// A snapshot made beside another that differs in a few places holds only
// the pieces around those places itself, and still reads its own bytes;
// the same bytes again cost nothing.
TEST(SharedChunkSnapshot, KeepsOnlyWhatDiffersFromItsNeighbour) {
    clsVelmoraRWRam varied, repeating;
    writeDocumentLike(varied, 7, 12000);
    writeRepeatingBars(repeating, 1000);
    for (const clsVelmoraRWRam* first : {&varied, &repeating}) {
        SCOPED_TRACE(first == &varied ? "varied" : "repeating");
        std::vector<uint8_t> changed(first->buffer().begin(), first->buffer().begin() + first->position());
        changed[3] ^= 0x5A; // as a chunk length does
        changed.insert(changed.begin() + std::ptrdiff_t(changed.size() / 2), 9, 0x33); // a note more, mid-way
        changed.erase(changed.end() - 3000, changed.end() - 2990);
        changed.resize(changed.size() + 101, 0);

        const SharedChunkSnapshot before(first->view());
        const SharedChunkSnapshot after(changed, &before);
        EXPECT_EQ(after.bytes(), changed);
        EXPECT_EQ(before.bytes(), first->buffer()) << "the neighbour is left as it was";
        EXPECT_GT(after.size(), 200'000u);
        // Three places changed, each costing the piece it lies in and
        // perhaps the next one, of at most 16 KiB each.
        EXPECT_LT(after.ownBytes(), 6 * 16 * 1024u);
        const SharedChunkSnapshot again(changed, &after);
        EXPECT_EQ(again.ownBytes(), 0u);
        EXPECT_EQ(again.bytes(), changed);
    }
}
