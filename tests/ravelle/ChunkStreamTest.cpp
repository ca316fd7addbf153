/*
 * Writes values and chunks through a ChunkWriter and reads them back through a ChunkReader,
 * running each test once on a memory stream and once on a file stream. A chunk is a 2-byte type
 * and a 4-byte length of what follows the header. Ints take 2 bytes, longs and singles 4, all
 * little-endian; bools take 1 byte and strings one byte per character plus a zero. Writing ends
 * with finish, which answers the bytes, before reader reads them.
 */
#include "StreamKinds.h"

#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace ravelle;
using Bytes = std::vector<uint8_t>;

class ChunkStream : public ::testing::TestWithParam<std::string> {
protected:
    // Each test gets a fresh stream of the named kind.
    void SetUp() override { stream = makeStream(GetParam()); }
    ChunkWriter& out() { return stream->writer(); }
    std::unique_ptr<StreamUnderTest> stream;
};

INSTANTIATE_TEST_SUITE_P(FileAndMemory, ChunkStream, ::testing::Values("memory", "file"),
                         [](const auto& test) { return test.param; });

TEST_P(ChunkStream, ChunkWithLongAndTextIsThirteenBytes) {
    out().BeginChunk(31069);
    out().writeLong(5);
    out().writeString("ab");
    out().EndChunk();
    // Type 31069 is 0x795D, stored 5D 79. The length 7 counts the long and the three bytes of "ab"
    // and its zero, not the six-byte header.
    EXPECT_EQ(stream->finish(), (Bytes{0x5D, 0x79, 0x07, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x61, 0x62, 0x00}));

    ChunkReader& in = stream->reader();
    EXPECT_EQ(in.PeekChunkType(), 31069);
    // Peeking twice answers the same type, so peeking does not move the reader.
    EXPECT_EQ(in.PeekChunkType(), 31069);
    in.GoIntoChunk();
    EXPECT_EQ(in.readLong(), 5);
    EXPECT_EQ(in.readString(), "ab");
    in.ResetToStart();
    in.GoIntoChunk(); // six bytes: the long follows at once
    EXPECT_EQ(in.readLong(), 5);
}

TEST_P(ChunkStream, NestedChunkLengthCountsInnerHeader) {
    out().BeginChunk(1);
    out().BeginChunk(2);
    out().EndChunk();
    out().EndChunk();
    // The outer length 6 is just the inner chunk's header; the inner length is 0.
    EXPECT_EQ(stream->finish(), (Bytes{0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_P(ChunkStream, ValuesAreLittleEndian) {
    out().writeInt(-2);
    out().writeLong(0x01020304);
    out().writeSingle(1.0f);
    out().writeBool(true);
    out().writeBool(false);
    out().writeString("");
    out().BeginChunk(-1);
    out().EndChunk();
    EXPECT_EQ(stream->finish(),
              (Bytes{0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00,
                     0x00, 0x00, 0x00}));
}

TEST_P(ChunkStream, EveryValueReadsBackInOrder) {
    // Six characters take nine bytes in UTF-8 but are written as seven: one byte each plus the
    // zero.
    const std::string accented = "Caf\xC3\xA9 \xE2\x82\xAC"; // "Café €", all in the code page
    out().BeginChunk(-23071);
    out().writeInt(std::numeric_limits<int16_t>::min());
    out().writeInt(std::numeric_limits<int16_t>::max());
    out().writeLong(std::numeric_limits<int32_t>::min());
    out().writeLong(std::numeric_limits<int32_t>::max());
    out().BeginChunk(7);
    out().writeSingle(-0.1f);
    out().writeSingle(std::numeric_limits<float>::infinity());
    out().writeBool(true);
    out().writeBool(false);
    out().EndChunk();
    out().writeString(accented);
    out().writeString("");
    out().EndChunk();
    Bytes bytes = stream->finish();
    // The outer header, the two ints and two longs, the inner header with its four values, the
    // accented text and the empty text.
    EXPECT_EQ(bytes.size(), 6u + 2 + 2 + 4 + 4 + 6 + 4 + 4 + 1 + 1 + 7 + 1);

    ChunkReader& in = stream->reader();
    EXPECT_EQ(in.PeekChunkType(), -23071);
    in.GoIntoChunk();
    EXPECT_EQ(in.readInt(), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(in.readInt(), std::numeric_limits<int16_t>::max());
    EXPECT_EQ(in.readLong(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(in.readLong(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(in.PeekChunkType(), 7);
    in.GoIntoChunk();
    EXPECT_EQ(in.readSingle(), -0.1f);
    EXPECT_TRUE(std::isinf(in.readSingle()));
    EXPECT_TRUE(in.readBool());
    EXPECT_FALSE(in.readBool());
    EXPECT_EQ(in.readString(), accented);
    EXPECT_EQ(in.readString(), "");
}

TEST_P(ChunkStream, OnlyTheByteFFReadsAsTrue) {
    // Written as longs, read byte by byte: 0xFF is true, 0x01 and 0xFE false.
    out().writeLong(0x00FE01FF);
    stream->finish();
    ChunkReader& in = stream->reader();
    EXPECT_TRUE(in.readBool());
    EXPECT_FALSE(in.readBool());
    EXPECT_FALSE(in.readBool());
    EXPECT_FALSE(in.readBool());
}

TEST_P(ChunkStream, EndChunkWithoutOpenChunkFailsAndWritesNothing) {
    out().writeInt(3);
    // The failed EndChunk writes no header or length: only the int 3 remains.
    EXPECT_RUNTIME_ERROR(out().EndChunk(), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(stream->finish(), (Bytes{3, 0}));
}
