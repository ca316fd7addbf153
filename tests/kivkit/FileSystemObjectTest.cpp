/*
 * Tests FileSystemObject's file operations against real files, in a fresh temporary folder made in
 * SetUp and removed in TearDown for each test. Most calls go to the object directly. Some go by
 * name through com::callByName, to check how arguments and results look to a late-bound caller.
 * FileSizeLimit makes writes fail partway for the failed-write test, and Named is a minimal
 * dispatch object whose Name property TypeName reads.
 */
#include "kivkit/FileSystemObject.h"
#include "platform/com/CallByName.h"
#include "platform/com/DispatchObject.h"
#include "tests/support/DualInterfaceChecks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kivkit;
using com::Variant;
namespace fs = std::filesystem;

namespace {

class FileSystemObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs and tests from sharing a folder. Anything
        // left over from an earlier run with the same id is removed before the folder is made.
        folder = fs::temp_directory_path() / ("kivkit-fso-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
    com::ComPtr<FileSystemObject> files = com::makeObject<FileSystemObject>();
};

// Writes beyond the given file size fail (EFBIG) while alive, as on a full disk.
struct FileSizeLimit {
    // Only the soft limit is lowered; the hard limit is left as it was, so the destructor can
    // raise the soft limit back. SIGXFSZ is ignored because by default it ends the process when a
    // write passes the limit; while it is ignored, the write fails with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);
    }
    rlimit old{};
    void (*previousHandler)(int) = nullptr;
};

// Answers DISPID -800 with whatever it is given; fails when it is given a code.
class Named final : public com::DispatchObject<Named> {
public:
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTableBuilder<Named>()
                                      .raw(com::DISPID_NAME, "Name", com::KindGet, 0, 0,
                                           [](Named& self, com::Invocation& call) {
                                               // A failure code is returned before any result is
                                               // set, so the caller gets the code and no name.
                                               if (com::failed(self.failure)) return self.failure;
                                               call.setResult(self.name);
                                               return com::S_OK;
                                           })
                                      .build();
        return table;
    }
    Variant name;
    com::HRESULT failure = com::S_OK;
};

} // namespace

TEST_F(FileSystemObjectTest, FindInFile) {
    const std::string abc = write("abc", "ABCABC");
    // A match across the boundary of every block size a reader might use.
    std::string big(70'000, '.');
    big.replace(1'020, 8, "needle!!");
    big.replace(65'533, 8, "second!!");
    const std::string bigFile = write("big", big);
    // -1 means not found or unusable input, and -2 means a search string longer than 1,024 bytes.
    // In the last case the search starts at 1,027. The first "!!" (bytes 1,026 and 1,027) begins
    // before that start, and the lone '!' at 1,027 is followed by '.', so the next match is at
    // 65,533 + 6 = 65,539.
    const struct {
        const char* what;
        std::string file;
        std::string find;
        int32_t start;
        int32_t expected;
    } cases[] = {
        {"from the start", abc, "BC", 0, 1},
        {"from 2", abc, "BC", 2, 4},
        {"the last bytes", abc, "ABC", 1, 3},
        {"not there", abc, "CC", 0, -1},
        {"start past the end", abc, "BC", 100, -1},
        {"negative start", abc, "BC", -1, -1},
        {"nothing to find", abc, "", 0, -1},
        {"1,024 bytes may be found", abc, std::string(1'024, 'x'), 0, -1},
        {"1,025 bytes", abc, std::string(1'025, 'x'), 0, -2},
        {"missing file", path("missing"), "BC", 0, -1},
        {"a folder", folder.string(), "BC", 0, -1},
        {"across 1,024 bytes", bigFile, "needle!!", 0, 1'020},
        {"across 64 KiB", bigFile, "second!!", 0, 65'533},
        {"after the first match", bigFile, "!!", 1'027, 65'539},
    };
    for (const auto& c : cases) EXPECT_EQ(files->FindInFile(c.file, c.find, c.start), c.expected) << c.what;
}

TEST_F(FileSystemObjectTest, CopyFileKeepsAnExistingFileUnlessAsked) {
    const std::string source = write("source", "new content");
    const std::string dest = write("dest", "old");
    EXPECT_FALSE(files->CopyFile(source, dest, false));
    EXPECT_EQ(read("dest"), "old");
    EXPECT_TRUE(files->CopyFile(source, dest, true));
    EXPECT_EQ(read("dest"), "new content");
    EXPECT_TRUE(files->CopyFile(source, path("fresh"), false));
    EXPECT_EQ(read("fresh"), "new content");

    EXPECT_FALSE(files->CopyFile(path("missing"), path("other"), true));
    EXPECT_FALSE(files->CopyFile(folder.string(), path("other"), true)) << "a folder is no file";
    EXPECT_FALSE(files->CopyFile(source, path("no/such/folder"), true));
    EXPECT_FALSE(fs::exists(path("other")));

    // By name, only -1 is True.
    write("dest", "old");
    // callByName passes 1 as an integer; it is not the True value, so the existing dest keeps
    // "old". Passing true by name does overwrite, and the result comes back typed as a Boolean.
    com::callByName(files.get(), "CopyFile", source.c_str(), dest.c_str(), 1);
    EXPECT_EQ(read("dest"), "old");
    EXPECT_EQ(com::callByName(files.get(), "CopyFile", source.c_str(), dest.c_str(), true).vt, com::VT_BOOL);
    EXPECT_EQ(read("dest"), "new content");
}

TEST_F(FileSystemObjectTest, CopyFileSelection) {
    const std::string source = write("source", "0123456789");
    const struct {
        const char* what;
        int32_t position;
        int32_t length;
        bool expected;
        const char* copied; // nullptr: no destination made
    } cases[] = {
        {"a range", 2, 3, true, "234"},
        {"stops at the end", 8, 100, true, "89"},
        {"beyond the end", 50, 4, true, ""},
        {"nothing", 0, 0, true, ""},
        {"negative length", 0, -1, false, nullptr},
        {"negative position", -1, 3, false, nullptr},
    };
    for (const auto& c : cases) {
        fs::remove(path("dest"));
        // dest is removed before each case, so a case whose copied is nullptr proves that the
        // failed call created no file. A position past the end still gives an empty file and true,
        // while a negative position or length fails before any destination exists.
        EXPECT_EQ(files->CopyFileSelection(source, path("dest"), false, c.position, c.length), c.expected) << c.what;
        if (c.copied)
            EXPECT_EQ(read("dest"), c.copied) << c.what;
        else
            EXPECT_FALSE(fs::exists(path("dest"))) << c.what;
    }

    write("dest", "old");
    EXPECT_FALSE(files->CopyFileSelection(source, path("dest"), false, 0, 4)) << "not overwritten without Overwrite";
    EXPECT_EQ(read("dest"), "old");
    EXPECT_TRUE(files->CopyFileSelection(source, path("dest"), true, 0, 4));
    EXPECT_EQ(read("dest"), "0123");
    EXPECT_FALSE(files->CopyFileSelection(source, path("no/such/folder"), true, 0, 4)) << "cannot be made";
    EXPECT_FALSE(files->CopyFileSelection(path("missing"), path("dest"), true, 0, 4));
}

TEST_F(FileSystemObjectTest, AFailedWriteKeepsTheOldDestination) {
    const std::string source = write("source", std::string(5'000, 'n'));
    write("dest", "old");
    {
        // With writes capped at 1,000 bytes, each of the four calls has to write past the cap:
        // 5,000 bytes for the copy, 4,000 for the selection, 5,000 and 2,000 bytes appended after
        // "old". So every call must report failure.
        FileSizeLimit limit(1'000);
        EXPECT_FALSE(files->CopyFile(source, path("dest"), true));
        EXPECT_FALSE(files->CopyFileSelection(source, path("dest"), true, 0, 4'000));
        EXPECT_FALSE(files->AppendFileToFile(source, path("dest")));
        EXPECT_FALSE(files->AppendStringToFile(std::string(2'000, 's'), path("dest")));
    }
    // Only the first three bytes are compared. The test requires the old content to survive at the
    // start of the file, not that dest is left exactly as it was.
    EXPECT_EQ(read("dest").substr(0, 3), "old");
    EXPECT_EQ(fs::file_size(path("source")), 5'000u);
}

TEST_F(FileSystemObjectTest, Appending) {
    const std::string dest = path("dest");
    EXPECT_TRUE(files->AppendStringToFile("ab", dest)) << "made when missing";
    // 0x141 has the low byte 0x41, 'A', so the file so far holds "abA".
    EXPECT_TRUE(files->AppendByteToFile(0x141, dest)) << "the low byte";
    const std::string longText(5'000, 'x');
    // The expected text uses the same literal, so the file must hold the string's bytes unchanged,
    // including the non-ASCII ones after the 5,000 'x'.
    EXPECT_TRUE(files->AppendStringToFile(longText + "é", dest));
    EXPECT_EQ(read("dest"), "abA" + longText + "é");

    write("source", "123");
    write("dest", "X");
    EXPECT_TRUE(files->AppendFileToFile(path("source"), dest));
    EXPECT_EQ(read("dest"), "X123");
    // Here the source and the destination are one file. The call must copy only the 4 bytes the
    // file had when it began, giving "X123X123", and must not keep reading what it appends.
    EXPECT_TRUE(files->AppendFileToFile(dest, dest)) << "onto itself";
    EXPECT_EQ(read("dest"), "X123X123") << "its starting length, once";

    EXPECT_FALSE(files->AppendFileToFile(path("missing"), path("other")));
    EXPECT_FALSE(fs::exists(path("other")));
    EXPECT_FALSE(files->AppendStringToFile("a", path("no/such/file")));
    EXPECT_FALSE(files->AppendByteToFile(1, folder.string()));
}

TEST_F(FileSystemObjectTest, FoldersAndFileExist) {
    EXPECT_TRUE(files->CreateDirectory(path("made")));
    EXPECT_TRUE(fs::is_directory(path("made")));
    EXPECT_FALSE(files->CreateDirectory(path("made"))) << "exists";
    EXPECT_FALSE(files->CreateDirectory(path("no/parent")));

    write("file", "x");
    // No writer ever opens this FIFO, and opening a FIFO for reading blocks until a writer does.
    // So the test would hang if FileExist opened the pipe for reading; a pipe is also expected not
    // to count as a file.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    EXPECT_TRUE(files->FileExist(path("file")));
    EXPECT_FALSE(files->FileExist(path("made"))) << "a folder";
    EXPECT_FALSE(files->FileExist(path("missing")));
    EXPECT_FALSE(files->FileExist(path("pipe"))) << "and no waiting on a pipe";
}

TEST_F(FileSystemObjectTest, VariantBytes) {
    Variant made;
    // The 16 arguments are the variant's bytes: 3 and 0 form the type at bytes 0 and 1, and 42 at
    // byte 8 is the low byte of the Long value.
    ASSERT_EQ(files->CreateVariant(3, 0, 0, 0, 0, 0, 0, 0, 42, 0, 0, 0, 0, 0, 0, 0, &made), com::S_OK);
    EXPECT_EQ(made.vt, com::VT_I4);
    EXPECT_EQ(made.lVal, 42);
    int32_t byte = -1;
    // GetByteFromVariant reads one byte at an offset from 0 to 15: offset 8 is the value's low
    // byte and offset 0 the type's low byte. Offsets 16 and -1 fall outside and are refused.
    EXPECT_EQ(files->GetByteFromVariant(made, 8, &byte), com::S_OK);
    EXPECT_EQ(byte, 42);
    EXPECT_EQ(files->GetByteFromVariant(made, 0, &byte), com::S_OK);
    EXPECT_EQ(byte, 3);
    EXPECT_EQ(files->GetByteFromVariant(made, 16, &byte), com::E_INVALIDARG);
    EXPECT_EQ(files->GetByteFromVariant(made, -1, &byte), com::E_INVALIDARG);

    // Types whose value is a pointer: string, object, unknown object, array, reference.
    for (const uint16_t type : std::initializer_list<uint16_t>{8, 9, 13, 0x2003, 0x400C, 0x4003}) {
        Variant refused;
        EXPECT_EQ(files->CreateVariant(uint8_t(type), uint8_t(type >> 8), 0, 0, 0, 0, 0, 0, 0x10, 0x20, 0x30, 0x40, 0,
                                       0, 0, 0, &refused),
                  com::E_INVALIDARG)
            << type;
        EXPECT_EQ(refused.vt, com::VT_EMPTY) << type;
    }
    // By name as well: a double made of its bytes.
    const double value = 2.5;
    uint8_t bytes[8];
    std::memcpy(bytes, &value, 8);
    // The method name is given in lower case and is still found. The eight bytes of 2.5, in host
    // order, go at offsets 8 to 15 after type 5.
    const Variant real = com::callByName(files.get(), "createvariant", 5, 0, 0, 0, 0, 0, 0, 0, bytes[0], bytes[1],
                                         bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
    EXPECT_EQ(real.vt, com::VT_R8);
    EXPECT_EQ(real.dblVal, 2.5);
}

TEST_F(FileSystemObjectTest, TypeName) {
    auto named = com::makeObject<Named>();
    named->name = Variant("Score");
    com::BSTR name = nullptr;
    ASSERT_EQ(files->TypeName(named.get(), &name), com::S_OK);
    // Bstr::attach takes ownership of the returned string, so each name is freed before the next
    // call writes the pointer again.
    EXPECT_EQ(com::Bstr::attach(name).utf8(), "Score");
    named->name = Variant(5);
    ASSERT_EQ(files->TypeName(named.get(), &name), com::S_OK);
    // A Name that is not text gives "?" rather than an error.
    EXPECT_EQ(com::Bstr::attach(name).utf8(), "?");
    named->failure = com::E_NOTIMPL;
    EXPECT_EQ(files->TypeName(named.get(), &name), com::E_NOTIMPL);
    // FileSystemObject has no Name member, so the error from that failed lookup is what comes
    // back.
    EXPECT_EQ(files->TypeName(files.get(), &name), com::DISP_E_MEMBERNOTFOUND) << "no name property";
    EXPECT_EQ(files->TypeName(nullptr, &name), com::E_INVALIDARG);
}

TEST_F(FileSystemObjectTest, EveryMemberAnswersByName) {
    testsupport::expectEveryListedMemberAnswers<IFileSystemObject>(files.get());
}
