/*
 * Checks that the class-file checker and the interpreter agree on all 256 opcodes. samples() gives
 * one encoded instruction for each known opcode, plus any stack setup it needs. classRunning
 * places that instruction in method 1 of class "T", after a common start and before code that
 * returns 42. A result of 42 therefore shows that the interpreter stepped over the instruction by
 * its full length. Each known sample is also cut by one byte, and the checker must refuse it.
 * Unknown opcodes must be refused by the checker and must fail with E_FAIL when run.
 */
#include "TestMachine.h"

#include "kivkit/ClassFile.h"
#include "kivkit/InstructionTable.h"
#include "kivkit/VariantOps.h"

#include <functional>
#include <map>

using namespace kivkittest;
using namespace kivkit;

namespace {

// One instruction of each opcode, written by the test's own assembler, with
// what it needs on the stack beyond the common start (the object itself and
// two Longs of 1). Run from the class "T", whose method 2 does nothing.
struct Sample {
    std::function<void(Code&)> setup;
    std::function<void(Code&)> instruction;
};

const std::map<uint8_t, Sample>& samples() {
    auto none = [](Code&) {};
    // Leaves the object on top with a Long 2 under it, the stack the call samples 20 to 22 run
    // against. Method 2 of "T" only returns.
    auto selfOnTop = [](Code& c) { c.pushLong(2).pushSelf(); };
    // The table is keyed by opcode. A gap, such as 11 or 23 to 26, means that opcode counts as
    // unknown, and the test requires instructionFormat to say the same.
    static const std::map<uint8_t, Sample> table = {
        {0, {none, [](Code& c) { c.ret(); }}},
        {1, {none, [](Code& c) { c.pushLong(5); }}},
        {2, {none, [](Code& c) { c.setSlotLong(16, 5); }}},
        {3, {none, [](Code& c) { c.loadMember(16, 0); }}},
        {4, {none, [](Code& c) { c.pushEmpty(2); }}},
        {5, {none, [](Code& c) { c.storeMember(0, 16); }}},
        {6, {none, [](Code& c) { c.copySlot(16, 32); }}},
        {7, {none, [](Code& c) { c.unref(16); }}},
        {8, {none, [](Code& c) { c.objectToNumber(48); }}},
        {9, {none, [](Code& c) { c.numberToObject(16); }}},
        {10, {none, [](Code& c) { c.changeType(16, com::VT_BSTR); }}},
        {12, {none, [](Code& c) { c.opNot(); }}},
        {13, {none, [](Code& c) { c.inc(); }}},
        {14, {none, [](Code& c) { c.dec(); }}},
        {15, {none, [](Code& c) { c.memberId(48, 16, "Run"); }}},
        {16, {none, [](Code& c) { c.pushSelf(); }}},
        {17, {none, [](Code& c) { c.pushGlobal(); }}},
        {18, {none, [](Code& c) { c.binary(OpAdd); }}},
        {19, {none, [](Code& c) { c.newObject("Nobody"); }}},
        {20, {selfOnTop, [](Code& c) { c.call(kMethod, 0, 2); }}},
        {21, {selfOnTop, [](Code& c) { c.callSlotId(kMethod, 0, 32); }}},
        {22,
         {selfOnTop,
          [](Code& c) {
              c.callGathered(kMethod, 48, 32, {16, 64});
          }}},
        {27, {none, [](Code& c) { c.pushText("abc"); }}},
        {30, {none, [](Code& c) { c.resultFromSlot(16); }}},
        {31, {none, [](Code& c) { c.pop(1); }}},
        {32, {none, [](Code& c) { c.resultFromTop(); }}},
        {33, {none, [](Code& c) { c.dropUnder(1, 1); }}},
        {40,
         {none,
          [](Code& c) {
              c.dim(com::VT_I4, {16, 32}, 16);
          }}},
        {41, {none, [](Code& c) { c.dim(com::VT_I4, {16}, 16, true); }}},
        {100, {none, [](Code& c) { c.debugMessage(); }}},
        {101, {none, [](Code& c) { c.showTop(); }}},
        {131, {none, [](Code& c) { c.referenceMember(16, 0); }}},
        {133, {none, [](Code& c) { c.memberReference(0, 16); }}},
        {134, {none, [](Code& c) { c.referenceSlot(16, 32); }}},
        {255, {none, [](Code& c) { c.jump(0x82, "next").label("next"); }}},
    };
    return table;
}

// Method 1 of "T": the common start, the sample's setup, the instruction,
// then code that answers 42 when the instruction went on to it.
ClassAssembler classRunning(const std::function<void(Code&)>& instruction, const std::function<void(Code&)>& setup) {
    ClassAssembler cls("T");
    cls.memberArea(64);
    Code& run = cls.method("Run", 1);
    // The object and two Longs of 1 give unary, binary and stack instructions something to work
    // on, so a sample needs its own setup only when it needs more than that.
    run.pushSelf().pushLong(1).pushLong(1);
    setup(run);
    instruction(run);
    // This code is reached at the right byte only if the instruction went on to the byte after its
    // encoded length. A wrong length would make the interpreter decode the rest from the wrong
    // position.
    run.pushLong(42).resultFromTop().ret();
    cls.method("Nothing", 2).ret();
    return cls;
}

std::vector<uint8_t> bytesOf(const std::function<void(Code&)>& instruction) {
    Code code;
    instruction(code);
    // Uses bytes() rather than placedAt, so a jump's target is still the zero placeholder; only
    // the length of the encoding is used.
    return code.bytes();
}

} // namespace

// Every opcode, through the class-file checker and the interpreter: both
// know the same opcodes, take each instruction at the length its encoding
// has, and an instruction cut short is refused.
TEST(InstructionTable, CheckerAndInterpreterStepAlike) {
    for (int op = 0; op < 256; ++op) {
        const uint8_t opcode = uint8_t(op);
        const auto sample = samples().find(opcode);
        const bool known = sample != samples().end();
        // known comes from the sample table here. An opcode the checker knows but the table lacks,
        // or a sample for an opcode the checker does not know, fails this line.
        ASSERT_EQ(instructionFormat(opcode).known, known) << "opcode " << op;
        ClassFileContents contents;
        TestMachine m;
        if (!known) {
            // The bare opcode byte stands where the instruction would be. The checker must reject
            // the file, yet load still succeeds, so the interpreter meets the opcode itself when
            // the method runs and must end with E_FAIL and no message box.
            const ClassAssembler cls = classRunning([&](Code& c) { c.byte(opcode); }, [](Code&) {});
            EXPECT_FALSE(readClassFile(cls.bytes(), contents)) << "opcode " << op;
            ASSERT_EQ(m.load(cls), com::S_OK);
            m.call(m.create("T").get(), 1);
            EXPECT_EQ(m.lastResult, com::E_FAIL) << "opcode " << op;
            EXPECT_EQ(m.boxes.count(), 0u) << "opcode " << op;
            continue;
        }
        const std::vector<uint8_t> encoded = bytesOf(sample->second.instruction);
        EXPECT_EQ(instructionLength(encoded.data()), encoded.size()) << "opcode " << op;

        const ClassAssembler cls = classRunning(sample->second.instruction, sample->second.setup);
        const auto fault = readClassFile(cls.bytes(), contents);
        ASSERT_FALSE(fault) << "opcode " << op << ": " << fault->reason;
        ASSERT_EQ(m.load(cls), com::S_OK);
        const com::Variant result = m.call(m.create("T").get(), 1);
        // OpReturn ends the method before 42 is pushed, so the result stays empty.
        // OpMemberReference fails at run time with a box captioned "VM Reference Error", which is
        // expected here instead of 42.
        if (opcode == OpReturn) {
            EXPECT_EQ(m.lastResult, com::S_OK);
            EXPECT_EQ(result.vt, com::VT_EMPTY);
        } else if (opcode == OpMemberReference) {
            EXPECT_EQ(m.lastResult, com::E_FAIL);
            EXPECT_EQ(m.lastCaption(), "VM Reference Error");
        } else {
            EXPECT_EQ(m.lastResult, com::S_OK) << "opcode " << op << ": " << m.lastBox();
            EXPECT_EQ(result.vt, com::VT_I4) << "opcode " << op;
            EXPECT_EQ(result.lVal, 42) << "opcode " << op;
        }

        // A one-byte instruction cannot be cut short.
        if (encoded.size() == 1) continue;
        const std::vector<uint8_t> cut(encoded.begin(), encoded.end() - 1);
        // The cut code goes into a class with no ret and no 42 after it. The missing byte would
        // lie past the end of the file, so the checker has to notice that the instruction runs
        // beyond the code.
        ClassAssembler shortened("T");
        shortened.memberArea(64);
        Code& code = shortened.method("Run", 1);
        code.pushSelf().pushLong(1).pushLong(1);
        for (uint8_t b : cut) code.byte(b);
        EXPECT_TRUE(readClassFile(shortened.bytes(), contents)) << "opcode " << op << " cut short";
    }
}
