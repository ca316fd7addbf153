/*
 * Builds script class files byte by byte for tests. Code collects one method's instructions: each
 * helper writes an opcode byte and its operands, and each jump to a label is recorded as a
 * placeholder. ClassAssembler gathers the class name, member area size, flags, method rows, named
 * values and event bindings. bytes() first lays out code offsets starting at headerSize(). It then
 * writes the header with each method's code offset, and appends the code of each method that owns
 * code, resolving its jumps against where that code lands. Version 4 writes named values and
 * bindings after the method rows; any other version writes neither.
 */
#pragma once
// Writes script class files for tests: a header with methods, named values
// and event bindings, and each method's code with labels for jumps. No part
// of the program writes class files; this is the tests' own tool.
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace kivkittest {

// Flags of late calls and kinds of methods.
inline constexpr uint8_t kMethod = 1, kGet = 2, kPut = 4, kPutRef = 8, kPushResult = 0x10;

// One method's code as a growing byte vector. Multi-byte operands are copied in the host's byte
// order. Jump targets stay zero until placedAt is given the file offset where the code will sit.
class Code {
public:
    Code& byte(uint8_t b) {
        bytes_.push_back(b);
        return *this;
    }
    Code& u16(uint16_t v) { return append(&v, 2); }
    Code& u32(uint32_t v) { return append(&v, 4); }
    // Writes the string's bytes and then a terminating zero, so "Run" takes 4 bytes; a reader
    // finds the end of the string by that zero.
    Code& text(const std::string& s) {
        append(s.data(), s.size());
        return byte(0);
    }
    // A 16-byte inline variant: type, then the value bytes from byte 8.
    Code& variant(uint16_t type, const void* value, size_t size) {
        // The buffer starts zeroed, so bytes 2 to 7 and any value bytes past size stay zero. size
        // must be at most 8 for the value to stay inside the 16 bytes.
        uint8_t v[16] = {};
        std::memcpy(v, &type, 2);
        std::memcpy(v + 8, value, size);
        return append(v, 16);
    }

    // Instructions.
    Code& ret() { return byte(0); }
    Code& pushLong(int32_t v) { return byte(1).variant(3, &v, 4); }
    Code& pushShort(int16_t v) { return byte(1).variant(2, &v, 2); }
    Code& pushDouble(double v) { return byte(1).variant(5, &v, 8); }
    // True is written as -1 (all bits set) and False as 0, as a two-byte value.
    Code& pushBool(bool v) {
        const int16_t b = v ? -1 : 0;
        return byte(1).variant(11, &b, 2);
    }
    Code& pushInline(uint16_t type, uint64_t value = 0) { return byte(1).variant(type, &value, 8); }
    Code& setSlotLong(uint32_t d, int32_t v) { return byte(2).u32(d).variant(3, &v, 4); }
    Code& loadMember(uint32_t d, uint32_t m) { return byte(3).u32(d).u32(m); }
    Code& pushEmpty(uint8_t n) { return byte(4).byte(n); }
    Code& storeMember(uint32_t m, uint32_t d) { return byte(5).u32(m).u32(d); }
    Code& copySlot(uint32_t d1, uint32_t d2) { return byte(6).u32(d1).u32(d2); }
    Code& unref(uint32_t d) { return byte(7).u32(d); }
    Code& objectToNumber(uint32_t d) { return byte(8).u32(d); }
    Code& numberToObject(uint32_t d) { return byte(9).u32(d); }
    Code& changeType(uint32_t d, uint16_t type) { return byte(10).u32(d).u16(type); }
    Code& opNot() { return byte(12); }
    Code& inc() { return byte(13); }
    Code& dec() { return byte(14); }
    Code& memberId(uint32_t d1, uint32_t d2, const std::string& name) { return byte(15).u32(d1).u32(d2).text(name); }
    Code& pushSelf() { return byte(16); }
    Code& pushGlobal() { return byte(17); }
    Code& binary(uint8_t op) { return byte(18).byte(op); }
    Code& newObject(const std::string& cls) { return byte(19).text(cls); }
    Code& call(uint8_t flags, uint8_t argc, int32_t id) { return byte(20).byte(flags).byte(argc).u32(uint32_t(id)); }
    Code& callSlotId(uint8_t flags, uint8_t argc, uint32_t d) { return byte(21).byte(flags).byte(argc).u32(d); }
    // Layout: opcode 22, flags, the two slot operands, then a one-byte count and that many slot
    // operands. The count is cast to uint8_t, so a list of more than 255 slots would wrap.
    Code& callGathered(uint8_t flags, uint32_t dCount, uint32_t dId, const std::vector<uint32_t>& ds) {
        byte(22).byte(flags).u32(dCount).u32(dId).byte(uint8_t(ds.size()));
        for (uint32_t d : ds) u32(d);
        return *this;
    }
    Code& pushText(const std::string& s) { return byte(27).text(s); }
    Code& resultFromSlot(uint32_t d) { return byte(30).u32(d); }
    Code& pop(uint8_t n) { return byte(31).byte(n); }
    Code& resultFromTop() { return byte(32); }
    Code& dropUnder(uint8_t n, uint8_t k) { return byte(33).byte(n).byte(k); }
    // Opcode 41 is written when preserve is set and 40 otherwise. After the element size comes a
    // zero u16, then the element type, the slot count, each slot, and the member last.
    Code& dim(uint16_t elementType, const std::vector<uint32_t>& ds, uint32_t m, bool preserve = false,
              uint8_t elementSize = 4) {
        byte(preserve ? 41 : 40).byte(elementSize).u16(0).u16(elementType).u32(uint32_t(ds.size()));
        for (uint32_t d : ds) u32(d);
        return u32(m);
    }
    Code& debugMessage() { return byte(100); }
    Code& showTop() { return byte(101); }
    Code& referenceMember(uint32_t d, uint32_t m) { return byte(131).u32(d).u32(m); }
    Code& memberReference(uint32_t m, uint32_t d) { return byte(133).u32(m).u32(d); }
    Code& referenceSlot(uint32_t d1, uint32_t d2) { return byte(134).u32(d1).u32(d2); }
    // Jumps to a label of this method, or to a file offset with jumpToOffset.
    Code& jump(uint8_t condition, const std::string& label) {
        // The fixup records where the four-byte target begins, just after the condition byte, and
        // zero is written there until placedAt fills it in. The label may be defined before or
        // after the jump.
        byte(255).byte(condition);
        fixups_.emplace_back(bytes_.size(), label);
        return u32(0);
    }
    Code& jumpToOffset(uint8_t condition, uint32_t offset) { return byte(255).byte(condition).u32(offset); }
    Code& label(const std::string& name) {
        // Records the current length as the label's position within this method. Defining the same
        // name again moves the label, and every jump to it resolves to the last position.
        labels_[name] = bytes_.size();
        return *this;
    }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // The code placed at file offset base, with its jumps resolved.
    std::vector<uint8_t> placedAt(uint32_t base) const {
        // Works on a copy, so the same Code can be placed at different bases. Each target is the
        // base plus the label's position: a label at byte 12 of code placed at offset 48 becomes
        // 60. A jump to a label that was never defined makes map::at throw.
        std::vector<uint8_t> out = bytes_;
        for (const auto& [at, name] : fixups_) {
            const uint32_t target = base + uint32_t(labels_.at(name));
            std::memcpy(out.data() + at, &target, 4);
        }
        return out;
    }

private:
    Code& append(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
        return *this;
    }
    std::vector<uint8_t> bytes_;
    std::map<std::string, size_t> labels_;
    std::vector<std::pair<size_t, std::string>> fixups_;
};

class ClassAssembler {
public:
    explicit ClassAssembler(std::string name, int version = 4) : name_(std::move(name)), version_(version) {}

    ClassAssembler& memberArea(uint32_t bytes) {
        memberArea_ = bytes;
        return *this;
    }
    ClassAssembler& flags(uint32_t value) {
        flags_ = value;
        return *this;
    }
    ClassAssembler& global() { return flags(2); }
    ClassAssembler& namedValue(const std::string& name, uint32_t value) {
        namedValues_.push_back({name, value});
        return *this;
    }
    ClassAssembler& eventBinding(const std::string& member, const std::string& cls, uint32_t value) {
        bindings_.push_back({member, cls, value});
        return *this;
    }
    // A method whose code follows the header in the order methods are added.
    Code& method(const std::string& name, int32_t dispid, uint32_t kinds = kMethod | kGet) {
        // Returns a reference into the deque, so the caller can keep writing this code after
        // adding further methods. sharedWith -1 marks the method as owning its code.
        methods_.push_back({name, dispid, kinds, {}, -1});
        return methods_.back().code;
    }
    // A method that starts at another method's code (by index) plus skip bytes.
    ClassAssembler& methodAt(const std::string& name, int32_t dispid, uint32_t kinds, int sharedWith) {
        methods_.push_back({name, dispid, kinds, {}, sharedWith});
        return *this;
    }
    // A method row with a code offset as given.
    ClassAssembler& methodAtOffset(const std::string& name, int32_t dispid, uint32_t kinds, uint32_t offset) {
        // -2 marks a row whose offset is fixedOffset, written as given, with no check that any
        // code lies there.
        methods_.push_back({name, dispid, kinds, {}, -2, offset});
        return *this;
    }

    // Counts every byte before the first method's code: the 10-byte signature, the class name with
    // its zero, three u32 fields, and for each method its name with its zero plus dispid, kinds
    // and offset. This must match what bytes() writes, or every code offset is off. Example: class
    // "T" with the single method "Run" at version 4 gives 10 + 2 + 12 + (4 + 12) + 8 = 48, where
    // Run's code starts.
    uint32_t headerSize() const {
        uint32_t size = 10 + uint32_t(name_.size()) + 1 + 12;
        for (const auto& m : methods_) size += uint32_t(m.name.size()) + 1 + 12;
        if (version_ == 4) {
            size += 8;
            for (const auto& v : namedValues_) size += uint32_t(v.name.size()) + 1 + 4;
            for (const auto& b : bindings_) size += uint32_t(b.member.size() + b.cls.size()) + 2 + 4;
        }
        return size;
    }

    std::vector<uint8_t> bytes() const {
        std::vector<uint32_t> offsets;
        // Only methods with their own code (sharedWith == -1) advance the running offset, since
        // the others add no code bytes. Shared and fixed rows still get an entry, so offsets stays
        // indexed like methods_.
        uint32_t at = headerSize();
        for (const auto& m : methods_) {
            offsets.push_back(at);
            if (m.sharedWith == -1) at += uint32_t(m.code.bytes().size());
        }
        Code out;
        for (char c : std::string(version_ == 4 ? "QuorelVM04" : "QuorelVM03")) out.byte(uint8_t(c));
        out.text(name_).u32(memberArea_).u32(flags_).u32(uint32_t(methods_.size()));
        for (size_t i = 0; i < methods_.size(); ++i) {
            const auto& m = methods_[i];
            uint32_t offset = offsets[i];
            // sharedWith is an index into methods_, and the row takes the offset recorded for that
            // method. -2 uses the offset given to methodAtOffset as it is.
            if (m.sharedWith >= 0) offset = offsets[size_t(m.sharedWith)];
            if (m.sharedWith == -2) offset = m.fixedOffset;
            out.text(m.name).u32(uint32_t(m.dispid)).u32(m.kinds).u32(offset);
        }
        if (version_ == 4) {
            out.u32(uint32_t(namedValues_.size()));
            for (const auto& v : namedValues_) out.text(v.name).u32(v.value);
            out.u32(uint32_t(bindings_.size()));
            for (const auto& b : bindings_) out.text(b.member).text(b.cls).u32(b.value);
        }
        std::vector<uint8_t> file = out.bytes();
        // Code is appended in the order the methods were added, skipping rows without their own
        // code. This is the same order that advanced the offsets above, so each method's code
        // lands where its row says.
        for (size_t i = 0; i < methods_.size(); ++i) {
            if (methods_[i].sharedWith != -1) continue;
            const auto code = methods_[i].code.placedAt(offsets[i]);
            file.insert(file.end(), code.begin(), code.end());
        }
        return file;
    }

private:
    struct Method {
        std::string name;
        int32_t dispid;
        uint32_t kinds;
        Code code;
        // -1 means the method has code of its own; 0 or more is the index of the method whose
        // offset it takes; -2 means it uses fixedOffset.
        int sharedWith;
        uint32_t fixedOffset = 0;
    };
    struct Named {
        std::string name;
        uint32_t value;
    };
    struct Binding {
        std::string member, cls;
        uint32_t value;
    };
    std::string name_;
    int version_;
    uint32_t memberArea_ = 0;
    uint32_t flags_ = 0;
    std::deque<Method> methods_; // a method's code stays put while others are added
    std::vector<Named> namedValues_;
    std::vector<Binding> bindings_;
};

} // namespace kivkittest
