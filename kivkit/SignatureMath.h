#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct bignum_st; // libcrypto's BIGNUM

// The parts of the signature service that no library does: hexadecimal
// texts as the service reads and writes them, the exponentiation loop that
// reports each bit, and a digest object that refuses calls out of order.
// The arithmetic itself and the digest come from libcrypto.
namespace kivkit {

// Numbers of the service have at most this many bits.
inline constexpr int kMaxNumberBits = 2'148;

using BigNumber = ::bignum_st;
struct BigNumberDeleter {
    void operator()(BigNumber* number) const;
};
using BigNumberPtr = std::unique_ptr<BigNumber, BigNumberDeleter>;

// Every hexadecimal digit of the text, either case, in order; any other
// character is skipped ("1x0" is 16). Nothing when the number has more than
// kMaxNumberBits bits.
std::optional<BigNumberPtr> readHexNumber(std::string_view text);
// Upper-case digits, one for each group of four bits from the group that
// starts at bit (h + 3) rounded down to a multiple of 4, h being the highest
// set bit: 15 gives "0F", 16 "10", 255 "0FF", 0 "0".
std::string writeHexNumber(const BigNumber& number);

// Told the bit i (from 0) and the highest bit top of an exponent as each
// bit is taken.
using ExponentProgress = std::function<void(int i, int top)>;

// (message ^ exponent mod modulus) ^ exponent2 mod modulus, reduced (a
// modulus of 1 gives 0). Nothing for a modulus of 0. With progress, the
// right-to-left loop reports every bit of each exponent.
std::optional<BigNumberPtr> powerMod(const BigNumber& message, const BigNumber& exponent, const BigNumber& exponent2,
                                     const BigNumber& modulus, const ExponentProgress& progress);

int compareNumbers(const BigNumber& a, const BigNumber& b);

// An MD5 digest computed once: update, finalize, then the hex digest. A call
// out of that order writes why to standard error and does nothing.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void update(const void* bytes, size_t count);
    void finalize();
    // 32 lower-case digits; empty before finalize.
    std::string hexDigest() const;

private:
    struct Context;
    std::unique_ptr<Context> context_;
    unsigned char digest_[16] = {};
    bool finalized_ = false;
};

} // namespace kivkit
