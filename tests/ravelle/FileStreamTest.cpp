/*
 * Exercises the file writer and the file reader against a real temporary folder. On the writer
 * side, the target keeps its old bytes until CloseFile succeeds. A refused write, a full disk, a
 * kill, a vanished folder or an abandoned writer leaves the old file as it was and no other file
 * beside it. Permissions and symbolic links survive a save. On the reader side, the whole file is
 * taken at open, so later changes to the file do not matter. A read that fails keeps the reader's
 * position.
 */
#include "StreamKinds.h"

#include "platform/lang/RuntimeError.h"
#include "platform/sys/FileErrors.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace ravelle;
using Bytes = std::vector<uint8_t>;

namespace {

// A 100-byte document that a save must either replace completely or leave untouched.
const Bytes kOldDocument(100, 0xAB);

// Yields ten bytes: two for the chunk type 9, four for the length, and four for the long.
void writeTenBytes(clsVelmoraWFile& out) {
    out.BeginChunk(9);
    out.writeLong(1);
    out.EndChunk();
}

} // namespace

class FileStream : public ::testing::Test {
protected:
    TempFolder folder;
    // Each test gets its own TempFolder, so folder.names() sees only what that test made.
    std::string target = folder.path("score.vel");
};

TEST_F(FileStream, SavingOverALongerFileLeavesOnlyTheNewBytes) {
    writeBytes(target, kOldDocument);
    clsVelmoraWFile out;
    out.OpenFile(target);
    writeTenBytes(out);
    // Even after writing, the old bytes are still what the file holds.
    EXPECT_EQ(readBytes(target), kOldDocument) << "the old file stays until CloseFile";
    out.CloseFile();
    EXPECT_EQ(readBytes(target), (Bytes{9, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
    // No side file is left in the folder after the save.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"score.vel"});
    out.CloseFile(); // a second close does nothing
}

// A save refused on the way fails the whole save, even when the caller goes
// on to CloseFile: a document missing a text or a chunk, or with a chunk not
// closed (its length still 0), could not be read back, so it must not
// replace the old one.
TEST_F(FileStream, RefusedSaveRaisesAtCloseAndKeepsTheOldFile) {
    // Each case writes through an open writer. CloseFile must then raise the case's error, leave
    // the writer closed, and leave the old bytes with no other file.
    struct Case {
        const char* what;
        std::function<void(clsVelmoraWFile&)> write;
        int error;
    };
    const Case cases[] = {
        {"too deep",
         [](clsVelmoraWFile& out) {
             // kMaxOpenChunks nested chunks are allowed; one more raises ErrSubscriptOutOfRange.
             for (int i = 0; i < clsVelmoraWFile::kMaxOpenChunks; ++i) out.BeginChunk(1);
             EXPECT_RUNTIME_ERROR(out.BeginChunk(1), platform::ErrSubscriptOutOfRange);
         },
         platform::ErrSubscriptOutOfRange},
        {"text outside the code page",
         [](clsVelmoraWFile& out) {
             // The writes before and after the refused text succeed, yet the refusal still fails
             // the save at close.
             out.writeString("a");
             EXPECT_RUNTIME_ERROR(out.writeString("ab\xE6\x97\xA5"), platform::ErrOverflow);
             out.writeString("b");
         },
         platform::ErrOverflow},
        {"text with a zero character",
         [](clsVelmoraWFile& out) {
             // The explicit length 7 keeps the zero inside the string.
             EXPECT_RUNTIME_ERROR(out.writeString(std::string("cut\0off", 7)), platform::ErrOverflow);
             out.writeLong(2);
         },
         platform::ErrOverflow},
        {"chunks still open",
         [](clsVelmoraWFile& out) {
             // Two chunks opened and only one closed: the one still open makes CloseFile raise
             // ErrInvalidCall.
             out.BeginChunk(1);
             out.BeginChunk(2);
             out.EndChunk();
         },
         platform::ErrInvalidCall},
    };
    for (const Case& c : cases) {
        writeBytes(target, kOldDocument);
        clsVelmoraWFile out;
        out.OpenFile(target);
        c.write(out);
        EXPECT_RUNTIME_ERROR(out.CloseFile(), c.error) << c.what;
        EXPECT_FALSE(out.isOpen()) << c.what;
        EXPECT_EQ(readBytes(target), kOldDocument) << c.what;
        EXPECT_EQ(folder.names(), std::vector<std::string>{"score.vel"}) << c.what;
    }
}

// Three children each open the target, write 400,000 bytes and kill themselves with SIGKILL, so
// neither CloseFile nor any destructor runs. The parent must then find only the old file.
TEST_F(FileStream, KilledSaveLeavesTheOldFileAndNothingElse) {
    writeBytes(target, kOldDocument);
    for (int save = 0; save < 3; ++save) {
        testsupport::runInChild([&] {
            clsVelmoraWFile out;
            out.OpenFile(target);
            for (int32_t i = 0; i < 100000; ++i) out.writeLong(i); // some of it on disk already
            ::raise(SIGKILL);
            return 0;
        });
    }
    EXPECT_EQ(readBytes(target), kOldDocument);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"score.vel"});
}

// Writes 200,000 bytes of longs into a 64k file system made for the child. The document must end
// up untouched and alone in its folder, and the error must be ErrDiskFull.
TEST_F(FileStream, FullDiskIsReportedAsSuchAndKeepsTheOldFile) {
    const std::string small = folder.path("small");
    std::filesystem::create_directory(small);
    const auto result = testsupport::onSmallFileSystem(small, "64k", [&] {
        const std::string document = small + "/score.vel";
        writeBytes(document, kOldDocument);
        clsVelmoraWFile out;
        int error = errorNumberOf([&] {
            out.OpenFile(document);
            for (int32_t i = 0; i < 50000; ++i) out.writeLong(i);
            out.CloseFile();
        });
        const bool kept =
            readBytes(document) == kOldDocument && std::distance(std::filesystem::directory_iterator(small), {}) == 1;
        // The child returns 1 when the old file was lost or a stray file remains, so a damaged
        // folder cannot pass as ErrDiskFull.
        return kept ? error : 1;
    });
    // An empty result means the small file system could not be set up, so the test is skipped
    // rather than failed.
    if (!result) GTEST_SKIP() << "no mount namespace for a small file system here";
    EXPECT_EQ(*result, platform::ErrDiskFull);
}

// The folder is removed before the save ends, so CloseFile raises some nonzero error. The writer
// is closed all the same, and a further CloseFile does nothing.
TEST_F(FileStream, FailureWhileCommittingIsRaised) {
    std::filesystem::create_directory(folder.path("sub"));
    clsVelmoraWFile out;
    out.OpenFile(folder.path("sub/score.vel"));
    writeTenBytes(out);
    std::filesystem::remove_all(folder.path("sub")); // the folder goes away before the save ends
    EXPECT_NE(errorNumberOf([&] { out.CloseFile(); }), 0);
    EXPECT_FALSE(out.isOpen());
    out.CloseFile();
}

// Dropping the writer without CloseFile commits nothing.
TEST_F(FileStream, AbandonedSaveKeepsTheOldFile) {
    writeBytes(target, kOldDocument);
    {
        clsVelmoraWFile out;
        out.OpenFile(target);
        writeTenBytes(out);
        // The document writer raised and the caller let go of the writer.
    }
    EXPECT_EQ(readBytes(target), kOldDocument);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"score.vel"});
}

// readInt reads the chunk type 1. readLong then reads the length, 400,000, which is 100,000 longs
// of four bytes each. The next readLong reads the first long, 0. So EndChunk must patch a length
// field that was already written to the file.
TEST_F(FileStream, LargeDocumentFillsInLengthsAlreadyOnDisk) {
    // The outer chunk's length field leaves memory long before it is closed.
    clsVelmoraWFile out;
    out.OpenFile(target);
    out.BeginChunk(1);
    for (int32_t i = 0; i < 100000; ++i) out.writeLong(i);
    out.EndChunk();
    out.CloseFile();

    clsVelmoraRFile in;
    in.OpenFile(target);
    EXPECT_EQ(in.readInt(), 1);
    EXPECT_EQ(in.readLong(), 400000);
    EXPECT_EQ(in.readLong(), 0);
}

TEST_F(FileStream, FileWithTheLongestNameCanBeSaved) {
    // 251 characters plus ".vel" make 255 bytes. The save still succeeds and leaves the ten new
    // bytes.
    const std::string longest = folder.path(std::string(251, 'a').append(".vel")); // 255 bytes
    writeBytes(longest, kOldDocument);
    clsVelmoraWFile out;
    out.OpenFile(longest);
    writeTenBytes(out);
    out.CloseFile();
    EXPECT_EQ(readBytes(longest).size(), 10u);
}

// Opening a second file commits the first. Each file gets the two bytes of its own writeInt.
TEST_F(FileStream, OpenFileCommitsTheFileStillOpen) {
    clsVelmoraWFile out;
    out.OpenFile(target);
    out.writeInt(1);
    out.OpenFile(folder.path("second.vel"));
    out.writeInt(2);
    out.CloseFile();
    EXPECT_EQ(readBytes(target), (Bytes{1, 0}));
    EXPECT_EQ(readBytes(folder.path("second.vel")), (Bytes{2, 0}));
}

// A save that writes nothing still keeps the owner read, owner write and group read bits exactly.
TEST_F(FileStream, SaveKeepsTheFilePermissions) {
    writeBytes(target, kOldDocument);
    std::filesystem::permissions(target,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read);
    clsVelmoraWFile out;
    out.OpenFile(target);
    out.CloseFile();
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// After the save the link is still a link, and the file it points to holds the ten new bytes.
TEST_F(FileStream, SavingThroughALinkReplacesTheLinkedFile) {
    writeBytes(target, kOldDocument);
    const std::string link = folder.path("link.vel");
    std::filesystem::create_symlink(target, link);
    clsVelmoraWFile out;
    out.OpenFile(link);
    writeTenBytes(out);
    out.CloseFile();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target).size(), 10u);
}

// A missing folder raises ErrPathNotFound, the folder itself raises ErrPathFileAccess, and an
// empty name raises ErrBadFileName. None of these failed opens leaves the writer open.
TEST_F(FileStream, OpenFailuresRaiseFileErrors) {
    clsVelmoraWFile out;
    EXPECT_RUNTIME_ERROR(out.OpenFile(folder.path("missing/score.vel")), platform::ErrPathNotFound);
    EXPECT_RUNTIME_ERROR(out.OpenFile(folder.path("")), platform::ErrPathFileAccess); // the folder itself
    EXPECT_RUNTIME_ERROR(out.OpenFile(""), platform::ErrBadFileName);
    EXPECT_FALSE(out.isOpen());

    clsVelmoraRFile in;
    EXPECT_RUNTIME_ERROR(in.OpenFile(target), platform::ErrFileNotFound);
    EXPECT_RUNTIME_ERROR(in.OpenFile(folder.path("")), platform::ErrPathFileAccess);
    EXPECT_FALSE(in.isOpen());
}

// Without an open file, writes, chunk calls, reads and ResetToStart raise ErrBadFileName.
// CloseFile on a reader that never opened a file raises nothing.
TEST_F(FileStream, MembersWithoutAnOpenFileRaiseBadFile) {
    clsVelmoraWFile out;
    EXPECT_RUNTIME_ERROR(out.writeLong(1), platform::ErrBadFileName);
    EXPECT_RUNTIME_ERROR(out.BeginChunk(1), platform::ErrBadFileName);
    EXPECT_RUNTIME_ERROR(out.EndChunk(), platform::ErrBadFileName);
    clsVelmoraRFile in;
    EXPECT_RUNTIME_ERROR(in.readLong(), platform::ErrBadFileName);
    EXPECT_RUNTIME_ERROR(in.ResetToStart(), platform::ErrBadFileName);
    in.CloseFile();
}

// The file holds 7, 0, 'a', 'b'. GoIntoChunk needs a six-byte header and fails, so the position
// stays at 0 and readInt still reads 7. readString finds no zero byte and fails, and readLong
// needs four bytes where only two are left. PeekChunkType reads 'a' and 'b' without moving, and
// readBool then consumes 'a'. With one byte left, PeekChunkType fails and readBool consumes 'b'.
// The third readBool is past the end and raises. ResetToStart brings the 7 back.
TEST_F(FileStream, ReadingPastTheEndFailsAndKeepsThePosition) {
    writeBytes(target, Bytes{7, 0, 'a', 'b'}); // ends in a text whose zero byte is missing
    clsVelmoraRFile in;
    in.OpenFile(target);
    EXPECT_RUNTIME_ERROR(in.GoIntoChunk(), platform::ErrInputPastEnd);
    EXPECT_EQ(in.readInt(), 7);
    EXPECT_RUNTIME_ERROR(in.readString(), platform::ErrInputPastEnd);
    EXPECT_RUNTIME_ERROR(in.readLong(), platform::ErrInputPastEnd);
    EXPECT_EQ(in.PeekChunkType(), 'a' | ('b' << 8));
    EXPECT_FALSE(in.readBool());
    EXPECT_RUNTIME_ERROR(in.PeekChunkType(), platform::ErrInputPastEnd);
    EXPECT_FALSE(in.readBool());
    EXPECT_RUNTIME_ERROR(in.readBool(), platform::ErrInputPastEnd);
    in.ResetToStart();
    EXPECT_EQ(in.readInt(), 7);
}

// The reader takes the whole file at open and lets go of it: it holds no
// descriptor whose position could be lost, and a file changed, cut short or
// removed after opening reads on exactly as it was, never from wrong bytes.
TEST_F(FileStream, OpenedFileReadsAsItWasWhateverHappensToItLater) {
    // The reader opens on two longs.
    writeBytes(target, Bytes{1, 0, 0, 0, 2, 0, 0, 0});
    clsVelmoraRFile in;
    in.OpenFile(target);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // On error, read_symlink gives an empty path, which never equals the canonical target.
        EXPECT_NE(std::filesystem::read_symlink(entry.path(), error), std::filesystem::canonical(target))
            << "the reader keeps no descriptor of the file";
    }
    EXPECT_EQ(in.readLong(), 1);
    writeBytes(target, Bytes{7, 0, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0});
    // The file was rewritten after open, but the reader still returns the second long of the bytes
    // it took.
    EXPECT_EQ(in.readLong(), 2);
    // The eight bytes taken at open are used up.
    EXPECT_RUNTIME_ERROR(in.readLong(), platform::ErrInputPastEnd);
    std::filesystem::resize_file(target, 0);
    in.ResetToStart();
    EXPECT_EQ(in.readLong(), 1);
    std::filesystem::remove(target);
    EXPECT_EQ(in.readLong(), 2);
}

// 0xFF reads as true and 0x00 as false. Two readers used by turns keep their own content and
// positions.
TEST_F(FileStream, TwoReadersReadTheirOwnFiles) {
    writeBytes(target, Bytes{0xFF, 1, 0, 0, 0});
    writeBytes(folder.path("other.vel"), Bytes{0x00, 2, 0, 0, 0});
    clsVelmoraRFile first, second;
    first.OpenFile(target);
    second.OpenFile(folder.path("other.vel"));
    EXPECT_TRUE(first.readBool());
    EXPECT_FALSE(second.readBool());
    EXPECT_EQ(second.readLong(), 2);
    EXPECT_EQ(first.readLong(), 1);
}

// The reader takes the whole file at open: a file that no stream could have
// written is refused there, before any memory is taken for it.
TEST_F(FileStream, FileLargerThanAnyStreamIsRefusedAtOpen) {
    writeBytes(target, Bytes{1, 0});
    // 1 << 31 is 2,147,483,648 bytes.
    std::filesystem::resize_file(target, uint64_t{1} << 31); // sparse: takes no disk
    clsVelmoraRFile in;
    EXPECT_RUNTIME_ERROR(in.OpenFile(target), platform::ErrOutOfMemory);
    EXPECT_FALSE(in.isOpen());
    // The failed open leaves the reader closed, so a read raises ErrBadFileName. Once the file is
    // cut back to two bytes, the same reader opens normally.
    EXPECT_RUNTIME_ERROR(in.readInt(), platform::ErrBadFileName);
    std::filesystem::resize_file(target, 2);
    in.OpenFile(target);
    EXPECT_EQ(in.readInt(), 1);
}
