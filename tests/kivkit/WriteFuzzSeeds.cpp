// Writes the seeds of the class-file fuzz target, made with the tests'
// class-file assembler, and the regression inputs that are easier to read
// as assembler code than as bytes: kivkit_fuzz_seeds <folder>.
#include "ClassAssembler.h"

#include <fstream>
#include <string>

using namespace kivkittest;

namespace {

// name with its prefix: seed- or regression-.
void write(const std::string& folder, const std::string& name, const ClassAssembler& cls) {
    const auto bytes = cls.bytes();
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];

    ClassAssembler answer("T", 3);
    answer.method("Answer", 1).pushLong(42).resultFromTop().pop(1).ret();
    write(folder, "seed-answer-v03", answer);

    ClassAssembler loop("Loop");
    loop.memberArea(32);
    Code& count = loop.method("Count", 1);
    count.pushLong(0).storeMember(0, 16).pop(1).label("again").pushEmpty(1).referenceMember(16, 0).inc().pop(1);
    count.pushEmpty(1).loadMember(16, 0).pushLong(100).jump(0x85, "again").ret();
    loop.method("Text", 2).pushText("ab").pushText("cd").binary(1).showTop().resultFromTop().pop(1).ret();
    write(folder, "seed-loop-and-text", loop);

    ClassAssembler arrays("Arrays");
    arrays.memberArea(32).global();
    Code& dim = arrays.method("Dim", 1);
    dim.pushLong(4).dim(3, {16}, 0).pop(1).pushLong(7).pushLong(2).pushEmpty(1).referenceMember(16, 0);
    dim.call(kPut, 2, 0).pop(3).pushLong(6).dim(3, {16}, 0, true).pushLong(2).pushEmpty(1).referenceMember(16, 0);
    dim.call(kGet | kPushResult, 1, 0).resultFromTop().pop(4).ret();
    arrays.method("Self", 2).pushSelf().pushGlobal().binary(17).resultFromTop().pop(2).ret();
    write(folder, "seed-arrays-global", arrays);

    ClassAssembler calls("Calls");
    calls.namedValue("Fired", 1).eventBinding("src", "Calls", 0);
    calls.method("src_Fired", 3).newObject("Calls").call(kMethod | kPushResult, 0, 2).resultFromTop().pop(2).ret();
    calls.method("Two", 2).pushLong(2).resultFromTop().pop(1).ret();
    calls.method("Any", -12345).pushEmpty(1).copySlot(16, 32).objectToNumber(16).numberToObject(16).pop(1).ret();
    write(folder, "seed-calls-and-events", calls);

    // Each creation makes two more objects of the class while it runs.
    ClassAssembler self("Self");
    self.method("Class_Initialize", -6).newObject("Self").newObject("Self").pop(2).ret();
    write(folder, "regression-class-makes-itself-while-made", self);
    return 0;
}
