/*
 * Parses and checks a class file image held in memory before anything runs it. readClassFile
 * checks the size cap and the signature, then a HeaderCursor reads the header in a fixed order:
 * class name, member area size, flags, the method table, and for 04 files the named-value and
 * event-binding tables. A CodeVerifier then walks the code from each method's entry, decoding
 * instructions by their format in the instruction table and checking that every operand lies
 * inside the image and holds an allowed value. Names in the result point into the image rather
 * than being copied, so the image must outlive the contents. The first fault ends the read and is
 * returned with a message and the offset where it was found.
 */
#include "kivkit/ClassFile.h"

#include "kivkit/InstructionTable.h"
#include "kivkit/Opcodes.h"
#include "kivkit/VariantOps.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"

#include <cstring>
#include <string_view>

namespace kivkit {

namespace {

constexpr std::string_view kSignature03 = "QuorelVM03";
constexpr std::string_view kSignature04 = "QuorelVM04";
constexpr uint32_t kSignatureSize = 10;
constexpr uint32_t kMaxArrayDimensions = 64;

// Reads the header fields in order, refusing anything past the end.
class HeaderCursor {
public:
    HeaderCursor(std::span<const uint8_t> image, uint32_t start) : image_(image), position_(start) {}

    // Reads a zero-ended name in place: out points into the image and the cursor moves just past
    // the zero byte. When position_ equals the image size the search covers no bytes, so an empty
    // tail also counts as running past the end.
    std::optional<ClassFileFault> name(const char*& out, const char* what) {
        const void* end = std::memchr(image_.data() + position_, 0, image_.size() - position_);
        if (!end) return ClassFileFault{std::string(what) + " runs past the end of the file", position_};
        out = reinterpret_cast<const char*>(image_.data() + position_);
        position_ = uint32_t(static_cast<const uint8_t*>(end) - image_.data()) + 1;
        return std::nullopt;
    }

    std::optional<ClassFileFault> word(uint32_t& out, const char* what) {
        // Subtracting rather than adding keeps the test from wrapping; position_ never passes the
        // size, since it only moves after such a check.
        if (image_.size() - position_ < 4)
            return ClassFileFault{std::string(what) + " runs past the end of the file", position_};
        out = readU32(image_.data() + position_);
        position_ += 4;
        return std::nullopt;
    }

    // A count of rows: 0 or a value with the top bit set means none.
    std::optional<ClassFileFault> count(uint32_t& out, const char* what) {
        auto fault = word(out, what);
        // Read as signed, so for example 0x80000001 is negative and becomes 0: the table is empty
        // and no rows are read.
        if (!fault && int32_t(out) <= 0) out = 0;
        return fault;
    }

    uint32_t position() const { return position_; }

private:
    std::span<const uint8_t> image_;
    uint32_t position_;
};

// A type counts as an array element type when the safe-array helper reports a nonzero element size
// for it.
bool isArrayElementType(com::VARTYPE type) { return com::safeArrayElementsOf(type).size != 0; }

// Walks every instruction reachable from the method entries and from the
// jump targets, once each, without recursion.
class CodeVerifier {
public:
    // visited_ has one flag per image byte, set at each offset where an instruction was decoded;
    // it is kept across calls to verifyFrom, so code reached from an earlier method is not checked
    // again.
    CodeVerifier(std::span<const uint8_t> image, uint32_t memberAreaSize)
        : image_(image), memberAreaSize_(memberAreaSize), visited_(image.size(), false) {}

    // pending_ is a stack of offsets to start from; the inner loop follows straight-line code
    // until it meets a decoded offset or an instruction that does not go on. Every offset pushed
    // is below the image size: entries are checked by readMethods, targets by jumpTarget.
    std::optional<ClassFileFault> verifyFrom(uint32_t entry) {
        pending_.push_back(entry);
        while (!pending_.empty()) {
            uint32_t at = pending_.back();
            pending_.pop_back();
            while (!visited_[at]) {
                visited_[at] = true;
                bool goesOn = true;
                uint32_t length = 0;
                if (auto fault = checkInstruction(at, length, goesOn)) return fault;
                if (!goesOn) break;
                // The instruction is known to fit, so at plus length is at most the size; equal
                // means the next instruction would start outside the image. This keeps at a valid
                // index into visited_. Example: a 5-byte instruction at 95 in a 100-byte image
                // that goes on is refused.
                if (image_.size() - at == length) return ClassFileFault{"code runs off the end of the file", at};
                at += length;
            }
        }
        return std::nullopt;
    }

private:
    uint32_t size() const { return uint32_t(image_.size()); }
    const uint8_t* bytes(uint32_t at) const { return image_.data() + at; }

    // Summed in 64 bits so an offset near UINT32_MAX plus a length cannot wrap to a small value.
    bool fits(uint32_t at, uint64_t length) const { return uint64_t(at) + length <= size(); }

    // The length of a zero-ended text at textAt, counting its zero byte.
    std::optional<ClassFileFault> text(uint32_t at, uint32_t textAt, uint32_t& length) const {
        // A text that would start at the image end counts as the instruction running past the end;
        // otherwise the length runs to and includes the first zero byte, so an empty text has
        // length 1.
        if (textAt >= size()) return ClassFileFault{"instruction runs past the end of the file", at};
        const void* end = std::memchr(bytes(textAt), 0, size() - textAt);
        if (!end) return ClassFileFault{"text runs past the end of the file", textAt};
        length = uint32_t(static_cast<const uint8_t*>(end) - bytes(textAt)) + 1;
        return std::nullopt;
    }

    std::optional<ClassFileFault> member(uint32_t at, uint32_t operandAt) const {
        const uint32_t m = readU32(bytes(operandAt));
        // A member is a 16-byte slot at a 16-byte offset, and the whole slot must lie in the
        // member area: with 64 bytes, offsets 0, 16, 32 and 48 pass, while 8 and 64 fail. The
        // 64-bit sum cannot wrap.
        if (m % 16 != 0 || uint64_t(m) + 16 > memberAreaSize_)
            return ClassFileFault{"member offset " + std::to_string(m) + " outside the member area", at};
        return std::nullopt;
    }

    std::optional<ClassFileFault> inlineVariant(uint32_t at, uint32_t variantAt) const {
        // Only the value's first two bytes, its type, are read here; operand() has already checked
        // that the whole value fits.
        const com::VARTYPE type = readU16(bytes(variantAt));
        if (!isPointerFreeType(type))
            return ClassFileFault{"inline value of type " + std::to_string(type) + " is not allowed", at};
        return std::nullopt;
    }

    std::optional<ClassFileFault> jumpTarget(uint32_t at, uint32_t target) {
        if (target >= size()) return ClassFileFault{"jump target outside the file", at};
        // A target is queued rather than followed at once, which keeps the walk free of recursion;
        // an already decoded target is not queued again.
        if (!visited_[target]) pending_.push_back(target);
        return std::nullopt;
    }

    std::optional<ClassFileFault> arrayElementType(uint32_t at, uint32_t operandAt) const {
        const com::VARTYPE elementType = readU16(bytes(operandAt));
        if (!isArrayElementType(elementType))
            return ClassFileFault{"array element type " + std::to_string(elementType) + " is not supported", at};
        return std::nullopt;
    }

    // The count in front of a counted list must lie inside the file, and an
    // array takes 1 to 64 dimensions.
    std::optional<ClassFileFault> listCount(uint32_t at, Operand kind, uint32_t operandAt) const {
        // A byte-counted list needs only its 1-byte count inside the file; a long-counted list's
        // 4-byte count is a dimension count that must lie between 1 and kMaxArrayDimensions.
        const uint32_t countBytes = kind == Operand::SlotsCountedByByte ? 1 : 4;
        if (!fits(operandAt, countBytes)) return ClassFileFault{"instruction runs past the end of the file", at};
        if (kind == Operand::SlotsCountedByByte) return std::nullopt;
        const uint32_t dimensions = readU32(bytes(operandAt));
        if (dimensions == 0 || dimensions > kMaxArrayDimensions)
            return ClassFileFault{"array dimension count " + std::to_string(dimensions) + " is not supported", at};
        return std::nullopt;
    }

    // The operand of the given kind at operandAt lies inside the file, and
    // its value is one its kind allows; operandBytes is its size.
    std::optional<ClassFileFault> operand(uint32_t at, Operand kind, uint32_t operandAt, uint32_t& operandBytes) {
        if (kind == Operand::Text) return text(at, operandAt, operandBytes);
        if (kind == Operand::SlotsCountedByByte || kind == Operand::SlotsCountedByLong) {
            if (auto fault = listCount(at, kind, operandAt)) return fault;
        }
        // Fixed kinds read nothing here; a list's count was checked above.
        operandBytes = operandSize(kind, bytes(operandAt));
        // operandSize reads a list's count through bytes(operandAt), which is why the count alone
        // was checked to fit first; the whole operand is checked here before the switch reads any
        // value from it.
        if (!fits(operandAt, operandBytes)) return ClassFileFault{"instruction runs past the end of the file", at};
        switch (kind) {
        case Operand::Member: return member(at, operandAt);
        case Operand::Variant: return inlineVariant(at, operandAt);
        case Operand::Target: return jumpTarget(at, readU32(bytes(operandAt)));
        case Operand::ElementType: return arrayElementType(at, operandAt);
        default: return std::nullopt;
        }
    }

    std::optional<ClassFileFault> checkInstruction(uint32_t at, uint32_t& length, bool& goesOn) {
        const InstructionFormat& format = instructionFormat(image_[at]);
        // An opcode the machine does not know ends the call when it is
        // reached; nothing after it can run. So does a return, and a jump
        // that always jumps.
        goesOn = format.known && image_[at] != OpReturn;
        // The length starts with the opcode byte and grows by each operand in table order, each
        // operand starting where the one before it ends.
        length = 1;
        for (uint32_t i = 0; i < format.operandCount; ++i) {
            uint32_t operandBytes = 0;
            if (auto fault = operand(at, format.operands[i], at + length, operandBytes)) return fault;
            length += operandBytes;
        }
        // A jump goes on to the next instruction only when the byte after its opcode, with
        // kJumpPopsFlag masked off, is nonzero; when it is zero the walk continues only from the
        // queued target.
        if (image_[at] == OpJump) goesOn = (image_[at + 1] & ~kJumpPopsFlag) != 0;
        return std::nullopt;
    }

    std::span<const uint8_t> image_;
    uint32_t memberAreaSize_;
    std::vector<bool> visited_;
    std::vector<uint32_t> pending_;
};

// Each row is a name followed by three words: dispid, kinds and code offset. The code offset must
// lie inside the image because CodeVerifier starts decoding there; its fault points at the row's
// start.
std::optional<ClassFileFault> readMethods(HeaderCursor& cursor, ClassFileContents& out, uint32_t imageSize) {
    uint32_t count = 0;
    if (auto fault = cursor.count(count, "method count")) return fault;
    for (uint32_t i = 0; i < count; ++i) {
        MethodRow row{};
        uint32_t dispid = 0;
        const uint32_t rowStart = cursor.position();
        if (auto fault = cursor.name(row.name, "method name")) return fault;
        if (auto fault = cursor.word(dispid, "method row")) return fault;
        if (auto fault = cursor.word(row.kinds, "method row")) return fault;
        if (auto fault = cursor.word(row.codeOffset, "method row")) return fault;
        if (row.codeOffset >= imageSize) return ClassFileFault{"method code offset outside the file", rowStart};
        row.dispid = int32_t(dispid);
        out.methods.push_back(row);
    }
    return std::nullopt;
}

// Both tables are present in 04 files only; each is led by a count read like the method count.
std::optional<ClassFileFault> readVersion04Tables(HeaderCursor& cursor, ClassFileContents& out) {
    uint32_t count = 0;
    if (auto fault = cursor.count(count, "named value count")) return fault;
    for (uint32_t i = 0; i < count; ++i) {
        NamedValueRow row{};
        if (auto fault = cursor.name(row.name, "named value name")) return fault;
        if (auto fault = cursor.word(row.value, "named value")) return fault;
        out.namedValues.push_back(row);
    }
    if (auto fault = cursor.count(count, "event binding count")) return fault;
    for (uint32_t i = 0; i < count; ++i) {
        EventBindingRow row{};
        if (auto fault = cursor.name(row.memberName, "event binding member name")) return fault;
        if (auto fault = cursor.name(row.className, "event binding class name")) return fault;
        if (auto fault = cursor.word(row.value, "event binding value")) return fault;
        out.eventBindings.push_back(row);
    }
    return std::nullopt;
}

} // namespace

// True only when the image has at least 10 bytes and begins with one of the two signatures.
bool hasKnownSignature(std::span<const uint8_t> image) {
    if (image.size() < kSignatureSize) return false;
    const std::string_view head(reinterpret_cast<const char*>(image.data()), kSignatureSize);
    return head == kSignature03 || head == kSignature04;
}

std::optional<ClassFileFault> readClassFile(std::span<const uint8_t> image, ClassFileContents& out) {
    // out is cleared first, so after a fault it holds only the rows read before it.
    out = {};
    if (image.size() > kMaxClassFileSize) return ClassFileFault{"file larger than 16 MiB", kMaxClassFileSize};
    if (!hasKnownSignature(image)) return ClassFileFault{"unknown signature", 0};
    // The two signatures differ only in their tenth byte, and one of them has already matched, so
    // that byte alone tells 04 files from 03 files.
    const bool version04 = image[9] == '4';
    HeaderCursor cursor(image, kSignatureSize);
    if (auto fault = cursor.name(out.name, "class name")) return fault;
    // A fault for an oversized member area points at the size word, not at the cursor after it.
    const uint32_t sizeAt = cursor.position();
    if (auto fault = cursor.word(out.memberAreaSize, "member area size")) return fault;
    if (out.memberAreaSize > kMaxMemberAreaSize) return ClassFileFault{"member area larger than 1 MiB", sizeAt};
    if (auto fault = cursor.word(out.flags, "flags")) return fault;
    if (auto fault = readMethods(cursor, out, uint32_t(image.size()))) return fault;
    if (version04) {
        if (auto fault = readVersion04Tables(cursor, out)) return fault;
    }
    // Runs only after the whole header is read, because member operands are checked against
    // memberAreaSize and every entry offset has been checked against the image. One verifier
    // serves all methods, so code they share is walked once.
    CodeVerifier verifier(image, out.memberAreaSize);
    for (const MethodRow& method : out.methods) {
        if (auto fault = verifier.verifyFrom(method.codeOffset)) return fault;
    }
    return std::nullopt;
}

} // namespace kivkit
