#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The class file of one compiled script class: signature, name, member-area
// size, flags, method rows, and in version 0.4 named values and event
// bindings, then the code. Every number is an unsigned 32-bit little-endian
// word; every offset counts from the file's first byte.
//
// The reader checks a file whole before anything of it runs: header, counts
// and names must lie inside the file, and every instruction that can be
// reached from a method entry or a jump target must decode inside it, with
// its texts ended, its jump target inside, its member offsets on a 16-byte
// row inside the member area, its inline variants free of pointers, and its
// array element type one the array functions make. Names point into the
// image, which the caller keeps for as long as the class lives.
namespace kivkit {

inline constexpr uint32_t kMaxClassFileSize = 16u << 20;
inline constexpr uint32_t kMaxMemberAreaSize = 1u << 20;
inline constexpr uint32_t kGlobalClassFlag = 2;

struct MethodRow {
    const char* name;
    int32_t dispid;
    uint32_t kinds; // 1 method call, 2 property get, 4 put, 8 put by reference
    uint32_t codeOffset;
};

struct NamedValueRow {
    const char* name;
    uint32_t value;
};

struct EventBindingRow {
    const char* memberName;
    const char* className;
    uint32_t value;
};

struct ClassFileContents {
    const char* name = nullptr;
    uint32_t memberAreaSize = 0;
    uint32_t flags = 0;
    std::vector<MethodRow> methods;
    std::vector<NamedValueRow> namedValues;
    std::vector<EventBindingRow> eventBindings;
};

// Why a file is refused, and the offset of what is wrong.
struct ClassFileFault {
    std::string reason;
    uint32_t offset;
};

// True when the image starts with a signature this machine reads.
bool hasKnownSignature(std::span<const uint8_t> image);

// Reads and checks an image (which must start with a known signature).
std::optional<ClassFileFault> readClassFile(std::span<const uint8_t> image, ClassFileContents& out);

} // namespace kivkit
