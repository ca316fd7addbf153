#include "StreamKinds.h"

#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ravelle;

TEST(MemoryStream, StartsAsOneHundredAndOneZeroBytes) {
    clsVelmoraRWRam ram;
    EXPECT_EQ(ram.buffer(), std::vector<uint8_t>(101, 0));
    EXPECT_EQ(ram.position(), 0);
    EXPECT_EQ(ram.chunkDepth(), 0);
}

TEST(MemoryStream, GrowsWhenFewerThanTwoSpareBytesWouldRemain) {
    clsVelmoraRWRam ram;
    for (int i = 0; i < 24; ++i) ram.writeLong(i); // the last at 92: highest index 100 > 96
    EXPECT_EQ(ram.buffer().size(), 101u);
    ram.writeLong(24); // at 96: 100 is not above 100, so grow to highest index 96 + 4 + 100
    EXPECT_EQ(ram.buffer().size(), 201u);
    clsVelmoraRWRam other;
    for (int i = 0; i < 23; ++i) other.writeLong(i);
    other.writeString(std::string(8, 'x')); // at 92, 9 bytes: grows to highest index 92 + 9 + 100
    EXPECT_EQ(other.buffer().size(), 202u);
    EXPECT_EQ(std::vector<uint8_t>(other.buffer().begin() + 101, other.buffer().end()), std::vector<uint8_t>(101, 0));
}

TEST(MemoryStream, UnresetReaderSeesZeroSpareBytesThenFails) {
    clsVelmoraRWRam ram;
    ram.writeLong(42); // position 4 of a 101-byte buffer
    EXPECT_EQ(ram.readLong(), 0);
    EXPECT_EQ(ram.readString(), "");
    for (int i = 0; i < 22; ++i) EXPECT_EQ(ram.readLong(), 0);
    EXPECT_EQ(ram.readInt(), 0);
    EXPECT_EQ(ram.position(), 99);
    EXPECT_RUNTIME_ERROR(ram.readSingle(), platform::ErrSubscriptOutOfRange);
    EXPECT_RUNTIME_ERROR(ram.GoIntoChunk(), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(ram.position(), 99);
    EXPECT_EQ(ram.readInt(), 0);
    EXPECT_RUNTIME_ERROR(ram.readBool(), platform::ErrSubscriptOutOfRange);
    EXPECT_RUNTIME_ERROR(ram.PeekChunkType(), platform::ErrSubscriptOutOfRange);
}

TEST(MemoryStream, TextWithoutZeroBeforeTheEndFails) {
    clsVelmoraRWRam ram;
    for (int i = 0; i < 25; ++i) ram.writeLong(0x41414141); // grows to 201 bytes
    ram.writeString(std::string(94, 'B')); // fills up to byte 194
    ram.writeLong(0x43434343); // non-zero up to 198
    ram.ResetToStart();
    for (int i = 0; i < 25; ++i) ram.readLong();
    EXPECT_EQ(ram.readString(), std::string(94, 'B'));
    EXPECT_EQ(ram.readString(), "CCCC"); // the spare zero bytes end it
    EXPECT_EQ(ram.position(), 200);
    EXPECT_EQ(ram.readString(), ""); // the last byte of the buffer
    EXPECT_RUNTIME_ERROR(ram.readString(), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(ram.position(), 201);
    EXPECT_RUNTIME_ERROR(ram.readBool(), platform::ErrSubscriptOutOfRange);
    ram.ResetToStart();
    ram.writeLong(0x44444444); // writing after a reset overwrites in place
    ram.ResetToStart();
    EXPECT_EQ(ram.readLong(), 0x44444444);
    EXPECT_EQ(ram.readLong(), 0x41414141);
}

TEST(MemoryStream, TenThousandOneChunksFail) {
    clsVelmoraRWRam ram;
    for (int i = 0; i < clsVelmoraRWRam::kMaxOpenChunks; ++i) ram.BeginChunk(1);
    int32_t before = ram.position();
    EXPECT_RUNTIME_ERROR(ram.BeginChunk(2), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(ram.position(), before + 2) << "the type is written before the limit is found";
    EXPECT_EQ(ram.chunkDepth(), clsVelmoraRWRam::kMaxOpenChunks);
}

TEST(MemoryStream, TextOutsideTheCodePageFailsBeforeAnyByte) {
    clsVelmoraRWRam ram;
    ram.writeString("a");
    EXPECT_RUNTIME_ERROR(ram.writeString("ab\xE6\x97\xA5"), platform::ErrOverflow);
    ram.writeString("b");
    EXPECT_EQ(std::vector<uint8_t>(ram.buffer().begin(), ram.buffer().begin() + ram.position()),
              (std::vector<uint8_t>{'a', 0, 'b', 0}));
}

// A zero byte ends a text in the stream, so a text holding the zero
// character cannot come back whole: it is refused, and the values after it
// still read from their own place. (The file writer fails the whole save:
// FileStreamTest.)
TEST(MemoryStream, TextWithZeroCharacterIsRefusedBeforeAnythingIsWritten) {
    MemoryStreamUnderTest stream;
    stream.writer().writeLong(1);
    for (const std::string& text : {std::string("cut\0off", 7), std::string(1, '\0'), std::string("end\0", 4)})
        EXPECT_RUNTIME_ERROR(stream.writer().writeString(text), platform::ErrOverflow);
    stream.writer().writeLong(2);
    EXPECT_EQ(stream.finish(), (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0}));
    ChunkReader& in = stream.reader();
    EXPECT_EQ(in.readLong(), 1);
    EXPECT_EQ(in.readLong(), 2);
}

// A stream that starts with room for a size, or in the memory of a dropped
// one full of old bytes, behaves exactly as a new stream: the same buffer
// after every write, zero spare bytes, the same reads and the same end.
TEST(MemoryStream, SizedOrRecycledStreamActsAsANewOne) {
    clsVelmoraRWRam dropped;
    for (int i = 0; i < 3000; ++i) dropped.writeLong(-1);
    const int32_t droppedSize = dropped.position();
    clsVelmoraRWRam recycled(static_cast<size_t>(droppedSize), dropped.TakeStorage());
    clsVelmoraRWRam sized(500);
    clsVelmoraRWRam fresh;
    EXPECT_EQ(dropped.buffer(), std::vector<uint8_t>(101, 0)) << "what hands its memory on is left as a new stream";
    EXPECT_EQ(dropped.position(), 0);

    auto sameAsFresh = [&](const char* step) {
        for (clsVelmoraRWRam* other : {&recycled, &sized}) {
            ASSERT_EQ(other->buffer(), fresh.buffer()) << step;
            ASSERT_EQ(other->position(), fresh.position()) << step;
        }
    };
    const std::vector<std::pair<const char*, std::function<void(clsVelmoraRWRam&)>>> steps = {
        {"longs",
         [](clsVelmoraRWRam& ram) {
             for (int i = 0; i < 40; ++i) ram.writeLong(i * 7);
         }},
        {"chunk",
         [](clsVelmoraRWRam& ram) {
             ram.BeginChunk(-11787);
             ram.writeString("Legal");
             ram.writeBool(true);
             ram.writeInt(-2);
             ram.EndChunk();
         }},
        {"long text", [](clsVelmoraRWRam& ram) { ram.writeString(std::string(300, 'z')); }},
        {"text outside ASCII", [](clsVelmoraRWRam& ram) { ram.writeString("caf\xC3\xA9"); }},
        {"more chunks",
         [](clsVelmoraRWRam& ram) {
             for (int i = 0; i < 50; ++i) {
                 ram.BeginChunk(static_cast<int16_t>(i));
                 ram.writeSingle(1.5f * float(i));
                 ram.EndChunk();
             }
         }},
        {"overwrite from the start",
         [](clsVelmoraRWRam& ram) {
             ram.ResetToStart();
             ram.writeLong(99);
         }},
        {"back to the end",
         [](clsVelmoraRWRam& ram) {
             ram.ResetToStart();
             while (ram.position() < 5000) ram.writeLong(5);
         }},
    };
    for (const auto& [name, step] : steps) {
        for (clsVelmoraRWRam* ram : {&fresh, &recycled, &sized}) step(*ram);
        sameAsFresh(name);
    }
    // Reading on from the end sees the spare zero bytes, then the same error.
    auto readsToTheEnd = [](clsVelmoraRWRam& ram) {
        std::vector<int32_t> found;
        while (errorNumberOf([&] { found.push_back(ram.readLong()); }) == 0) {}
        while (errorNumberOf([&] { found.push_back(static_cast<int32_t>(ram.readString().size())); }) == 0) {}
        found.push_back(ram.position());
        return found;
    };
    const std::vector<int32_t> expected = readsToTheEnd(fresh);
    EXPECT_EQ(expected.back(), static_cast<int32_t>(fresh.buffer().size())); // every spare byte read
    EXPECT_EQ(readsToTheEnd(recycled), expected);
    EXPECT_EQ(readsToTheEnd(sized), expected);
}
