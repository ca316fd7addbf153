/*
 * Checks that the virtual machine's class-file loader accepts good images and refuses bad ones,
 * driving it through a TestMachine that records every message box. Images are built with
 * ClassAssembler, which either writes them to a temporary file for LoadFile or loads them
 * directly. A good file must load and run with no box shown. Each refused file must fail with
 * E_FAIL, leave the class table empty and show exactly one box naming the fault. The later tests
 * cover what a load sets up beyond the bytes: replacement by name, the table limit, event-handler
 * DISPIDs and the shared global object.
 */
#include "TestMachine.h"

#include "common/DebugLog.h"
#include "kivkit/ScriptObject.h"
#include "platform/com/CallByName.h"

using namespace kivkittest;
using com::Variant;

namespace {

// Builds a class whose DISPID 1 method pushes value, makes it the call's result, pops it and
// returns. The version is passed to the assembler so that both formats 3 and 4 can be loaded.
ClassAssembler answering(const std::string& name, int32_t value, int version = 4) {
    ClassAssembler cls(name, version);
    cls.method("Answer", 1).pushLong(value).resultFromTop().pop(1).ret();
    return cls;
}

// Returns a copy of bytes with a 4-byte word copied in at offset at, in host byte order. memcpy
// checks no bounds, so at + 4 must stay within the vector.
std::vector<uint8_t> withWord(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
}

// Returns a copy with one byte replaced. bytes[at] is unchecked, so at must be below the size.
std::vector<uint8_t> withByte(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
}

} // namespace

// Each format version gets a fresh machine. Each must load, create T and answer 42 from DISPID 1
// without raising any box.
TEST(Loader, LoadsAFileAndRunsItsMethod) {
    for (int version : {3, 4}) {
        TestMachine m;
        const std::string path = TestMachine::writeFile(answering("T", 42, version).bytes());
        ASSERT_EQ(m.vm->LoadFile(path), com::S_OK);
        auto object = m.create("T");
        ASSERT_TRUE(object);
        EXPECT_EQ(m.call(object.get(), 1).lVal, 42);
        EXPECT_EQ(m.boxes.count(), 0u);
    }
}

// A missing path and a directory both fail with E_FAIL. Unlike malformed content, neither raises a
// message box.
TEST(Loader, UnreadableFilesFailWithoutMessage) {
    TestMachine m;
    EXPECT_EQ(m.vm->LoadFile("/nonexistent/class.bin"), com::E_FAIL);
    EXPECT_EQ(m.vm->LoadFile(std::filesystem::temp_directory_path().string()), com::E_FAIL) << "a folder";
    EXPECT_EQ(m.boxes.count(), 0u);
}

// Each malformed file is refused whole, with a message naming what is wrong
// and where, and nothing of it is loaded.
TEST(Loader, RefusesMalformedFiles) {
    // good is a valid image and serves as the base for the truncation and patch cases. header - 12
    // is where the single method row keeps its code offset, which the code-offset case overwrites
    // with 5000.
    const auto good = answering("T", 1).bytes();
    const uint32_t header = answering("T", 1).headerSize();
    ClassAssembler jumpOut("T");
    jumpOut.method("Run", 1).jumpToOffset(0, 100000);
    ClassAssembler runsOff("T");
    runsOff.method("Run", 1).pushLong(1);
    ClassAssembler member("T");
    // The member area is 32 bytes, so offset 32 is already one past its end.
    member.memberArea(32).method("Run", 1).pushEmpty(1).loadMember(16, 32).ret();
    ClassAssembler oddMember("T");
    // Offset 8 lies inside the 64-byte area but not on a row boundary. It is reported with the
    // same message as an offset past the end.
    oddMember.memberArea(64).method("Run", 1).storeMember(8, 16).ret();
    ClassAssembler textOut("T");
    // The file ends directly after the text's first character, so the text has no end.
    textOut.method("Run", 1).byte(27).byte('a');
    ClassAssembler pointerInline("T");
    // An inline constant may not carry a pointer or reference type. VT_BSTR is 8, and VT_BYREF |
    // VT_I4 is 0x4003 = 16387; these are the numbers the messages quote.
    pointerInline.method("Run", 1).pushInline(com::VT_BSTR, 0x1234).ret();
    ClassAssembler byrefInline("T");
    byrefInline.method("Run", 1).pushInline(com::VT_BYREF | com::VT_I4, 0x1234).ret();
    ClassAssembler badArray("T");
    // Element type 27 is VT_SAFEARRAY, which the dim instruction must refuse.
    badArray.memberArea(16).method("Run", 1).pushLong(3).dim(27, {16}, 0).ret();
    ClassAssembler hiddenFault("T"); // behind a jump that is only taken sometimes
    // The faulty member load sits after ret and can be reached only through the conditional jump.
    // The loader therefore has to check code at jump targets, not just the straight-line path.
    hiddenFault.method("Run", 1).pushLong(1).pushLong(2).jump(2, "bad").ret().label("bad").loadMember(16, 4096);
    ClassAssembler hugeMembers("T");
    // This area is 16 bytes over the 1 MiB limit.
    hugeMembers.memberArea((1u << 20) + 16).method("Run", 1).ret();

    // what labels a failing case. reason only needs to appear somewhere inside the box text.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"shorter than a signature", {'Q', 'u', 'o'}, "Bad file or unsupported VM-version"},
        {"unknown signature", withByte(good, 9, '5'), "Bad file or unsupported VM-version"},
        {"name without end", std::vector<uint8_t>(good.begin(), good.begin() + 11), "class name runs past the end"},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 14), "member area size runs past"},
        {"method rows past the end", withWord(std::vector<uint8_t>(good.begin(), good.begin() + 35), 20, 5),
         "method row runs past the end"},
        {"code offset outside", withWord(good, header - 12, 5000), "method code offset outside the file"},
        {"jump target outside", jumpOut.bytes(), "jump target outside the file"},
        {"code runs off the end", runsOff.bytes(), "code runs off the end of the file"},
        {"member past the area", member.bytes(), "member offset 32 outside the member area"},
        {"member not on a row", oddMember.bytes(), "member offset 8 outside the member area"},
        {"text without end", textOut.bytes(), "text runs past the end of the file"},
        {"inline string", pointerInline.bytes(), "inline value of type 8 is not allowed"},
        {"inline reference", byrefInline.bytes(), "inline value of type 16387 is not allowed"},
        {"array of safe arrays", badArray.bytes(), "array element type 27 is not supported"},
        {"fault behind a jump", hiddenFault.bytes(), "member offset 4096 outside the member area"},
        {"member area over 1 MiB", hugeMembers.bytes(), "member area larger than 1 MiB"},
    };
    // Each case gets a fresh machine, so its box count and class table start empty.
    for (const auto& c : cases) {
        TestMachine m;
        EXPECT_EQ(m.vm->LoadFile(TestMachine::writeFile(c.bytes)), com::E_FAIL) << c.what;
        EXPECT_EQ(m.vm->classes().size(), 0u) << c.what;
        // Exactly one box is required, so a refusal that is reported twice also fails.
        ASSERT_EQ(m.boxes.count(), 1u) << c.what;
        EXPECT_EQ(m.lastCaption(), "Virtual Machine Error") << c.what;
        EXPECT_NE(m.lastBox().find(c.reason), std::string::npos) << c.what << ": " << m.lastBox();
    }
}

TEST(Loader, RefusalNamesTheOffset) {
    ClassAssembler cls("T");
    cls.method("Run", 1).ret().label("x");
    cls.method("Jump", 2).pushLong(1).jumpToOffset(0, 99999);
    TestMachine m;
    EXPECT_EQ(m.load(cls), com::E_FAIL);
    // The box quotes the jump instruction's file offset. Code starts at headerSize, Run's ret
    // takes 1 byte and Jump's pushLong takes 17, so the jump begins at headerSize + 18.
    const uint32_t jumpAt = cls.headerSize() + 1 + 17;
    EXPECT_EQ(m.lastBox(), "Bad class file: jump target outside the file.\nOffset: " + std::to_string(jumpAt));
}

TEST(Loader, RefusesFilesOverSixteenMebibytes) {
    auto bytes = answering("T", 1).bytes();
    // Padding one byte past 16 MiB makes the size alone the reason for refusal.
    bytes.resize((16u << 20) + 1);
    TestMachine m;
    EXPECT_EQ(m.vm->LoadFile(TestMachine::writeFile(bytes, "big.bin")), com::E_FAIL);
    EXPECT_NE(m.lastBox().find("larger than 16 MiB"), std::string::npos);
}

// A later load of the same name wins, and lookup by name is case-sensitive.
TEST(Loader, SameNameTwiceUsesTheLaterClass) {
    TestMachine m;
    ASSERT_EQ(m.load(answering("T", 1)), com::S_OK);
    ASSERT_EQ(m.load(answering("T", 2)), com::S_OK);
    EXPECT_EQ(m.call(m.create("T").get(), 1).lVal, 2);
    EXPECT_FALSE(m.create("t")) << "class names compare exactly";
}

// Every load of the same bytes succeeds until kMaxClasses, and the table then holds kMaxClasses
// entries. So a load that replaces a name by lookup still takes a new slot.
TEST(Loader, TableOfAThousandClasses) {
    TestMachine m;
    const auto bytes = answering("T", 1).bytes();
    for (uint32_t i = 0; i < kivkit::kMaxClasses; ++i) ASSERT_EQ(m.load(bytes), com::S_OK);
    EXPECT_EQ(m.load(bytes), com::E_FAIL);
    EXPECT_EQ(m.lastBox(), "Maximum of class definitions reached.\nLuckily this is a solvable problem.");
    EXPECT_EQ(m.lastCaption(), "Serious Virtual Machine Error");
    EXPECT_EQ(m.vm->classes().size(), kivkit::kMaxClasses);
}

// The binding ties prefix sock to class talker with base 100. A method named prefix_Event gets 100
// plus the talker's named value for Event: Connected 1 gives 101 and Closed 2 gives 102. Methods
// without the prefix keep their own DISPID.
TEST(Loader, BindsEventHandlersByName) {
    ClassAssembler talker("Talker");
    talker.namedValue("Connected", 1).namedValue("Closed", 2);
    ClassAssembler listener("Listener");
    listener.eventBinding("sock", "talker", 100);
    listener.method("sock_Connected", 7).ret();
    listener.method("SOCK_Closed", 8).ret();
    listener.method("sock_", 9).ret();
    listener.method("sock_Error", 10).ret();
    listener.method("other_Connected", 11).ret();
    TestMachine m;
    ASSERT_EQ(m.load(listener), com::S_OK);
    ASSERT_EQ(m.load(talker), com::S_OK); // binding runs again after every load
    // classes()[0] is the listener, which was loaded first, and its rows follow declaration order.
    const auto methods = m.vm->classes()[0]->methodTable();
    EXPECT_EQ(methods[0].dispid, 101);
    EXPECT_EQ(methods[1].dispid, 102) << "the prefix compares without regard to case";
    EXPECT_EQ(methods[2].dispid, 9) << "a bare prefix is no handler";
    EXPECT_EQ(methods[3].dispid, 99) << "an event the talker does not name";
    EXPECT_EQ(methods[4].dispid, 11);
}

// A class marked global has its single object made during load, which also runs its creation
// method. Later creates hand back that same object with one more reference.
TEST(Loader, GlobalClassIsMadeAtLoadAndShared) {
    ClassAssembler cls("G");
    cls.global().memberArea(16);
    cls.method("Init", kivkit::kCreationDispid).pushLong(5).storeMember(0, 16).pop(1).ret();
    TestMachine m;
    ASSERT_EQ(m.load(cls), com::S_OK);
    com::ComPtr<com::IDispatch> global;
    ASSERT_EQ(m.vm->get_Global(global.put()), com::S_OK);
    ASSERT_TRUE(global);
    // The count before create lets the test show that create added exactly one reference instead
    // of making a new object.
    const auto before = static_cast<kivkit::ScriptObject*>(global.get())->referenceCount();
    auto made = m.create("G");
    EXPECT_EQ(made.get(), global.get());
    EXPECT_EQ(static_cast<kivkit::ScriptObject*>(global.get())->referenceCount(), before + 1);
}

TEST(Loader, GlobalPutReachesEveryClass) {
    ClassAssembler cls("T");
    // Method G returns whatever pushGlobal yields at the moment of the call.
    cls.method("G", 1).pushGlobal().resultFromTop().pop(1).ret();
    TestMachine m;
    ASSERT_EQ(m.load(cls), com::S_OK);
    auto object = m.create("T");
    EXPECT_EQ(m.call(object.get(), 1).pdispVal, nullptr);
    // The property is set by name through IDispatch, and every class's pushGlobal then sees the
    // object. Putting null clears it again.
    com::putProperty(m.vm.get(), "Global", Variant(static_cast<com::IDispatch*>(object.get())));
    EXPECT_EQ(m.call(object.get(), 1).pdispVal, object.get());
    com::putProperty(m.vm.get(), "Global", Variant(static_cast<com::IDispatch*>(nullptr)));
    EXPECT_EQ(m.call(object.get(), 1).pdispVal, nullptr);
}
