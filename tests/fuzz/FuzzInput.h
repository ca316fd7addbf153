#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>

#define VELMORA_FUZZ_CHECK(condition)                                                                                  \
    do {                                                                                                               \
        if (!(condition)) ::velmoraFuzzFailed(#condition, __FILE__, __LINE__);                                         \
    } while (0)

// A broken property of the code under test: reported and aborted, so that
// the engine keeps the input as a crash.
[[noreturn]] inline void velmoraFuzzFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

// Where a target keeps files: in memory where the system offers it, since
// saves end in a sync and a run makes many.
inline std::filesystem::path fuzzScratchFolder() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

// Takes the fuzz input apart into operations and values. Once the bytes
// run out, every value reads as zero and done() turns true, so a target's
// loop always ends.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool done() const { return position_ >= size_; }
    std::size_t remaining() const { return size_ - position_; }

    std::uint8_t byte() { return done() ? 0 : data_[position_++]; }

    template <class T>
    T value() {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)] = {};
        for (auto& b : bytes) b = byte();
        T result;
        std::memcpy(&result, bytes, sizeof(T));
        return result;
    }

    // A whole number from 0 to limit - 1 (limit above 0).
    std::uint32_t below(std::uint32_t limit) { return value<std::uint32_t>() % limit; }

    // A text of up to maxLength bytes: a length byte, then the bytes.
    std::string text(std::size_t maxLength = 255) {
        // The length byte is taken before what remains is counted.
        const std::size_t wanted = byte();
        const std::size_t length = std::min(wanted, std::min(maxLength, remaining()));
        std::string out(reinterpret_cast<const char*>(data_ + position_), length);
        position_ += length;
        return out;
    }

    // Everything not read yet.
    std::string rest() {
        std::string out(reinterpret_cast<const char*>(data_ + position_), remaining());
        position_ = size_;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};
