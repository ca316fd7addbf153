/*
 * Hexadecimal reading and writing of big numbers, a double modular exponentiation and an MD5
 * digest, all over libcrypto. readHexNumber and writeHexNumber turn texts into BIGNUMs and back;
 * powerMod applies two exponents in turn with one shared BN_CTX, using libcrypto's BN_mod_exp
 * unless a progress callback asks for the reporting loop. Md5 keeps an EVP context and a finalized
 * flag that enforces update, finalize, then hexDigest.
 */
#include "kivkit/SignatureMath.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <cctype>
#include <cstdio>

namespace kivkit {

namespace {

BIGNUM* bn(BigNumber* number) { return number; }
const BIGNUM* bn(const BigNumber& number) { return &number; }
BigNumberPtr wrap(BIGNUM* number) { return BigNumberPtr(number); }

struct ContextDeleter {
    void operator()(BN_CTX* context) const { BN_CTX_free(context); }
};

// v := v ^ e mod n by the right-to-left binary method, each bit reported.
bool exponentiateReporting(BIGNUM* v, const BIGNUM* e, const BIGNUM* n, BN_CTX* context,
                           const ExponentProgress& progress) {
    BigNumberPtr base = wrap(BN_dup(v));
    if (!base || !BN_one(v)) return false;
    // top is -1 for a zero exponent, so the loop never runs, progress is never called and v stays
    // 1 until the final reduction.
    const int top = BN_num_bits(e) - 1;
    for (int i = 0; i <= top; ++i) {
        progress(i, top);
        // Each set bit multiplies in the current power of the base, then the base is squared: for
        // e = 5 (binary 101) v becomes b at bit 0, stays while base goes to b^4 at bit 1, and
        // becomes b^5 at bit 2.
        if (BN_is_bit_set(e, i) && !BN_mod_mul(v, v, bn(base.get()), n, context)) return false;
        if (!BN_mod_mul(bn(base.get()), bn(base.get()), bn(base.get()), n, context)) return false;
    }
    // The final reduction matters for a zero exponent, where v is still 1: a modulus of 1 turns it
    // into 0.
    return BN_nnmod(v, v, n, context) == 1;
}

bool exponentiate(BIGNUM* v, const BIGNUM* e, const BIGNUM* n, BN_CTX* context, const ExponentProgress& progress) {
    if (progress) return exponentiateReporting(v, e, n, context, progress);
    return BN_mod_exp(v, v, e, n, context) == 1;
}

} // namespace

void BigNumberDeleter::operator()(BigNumber* number) const { BN_free(bn(number)); }

std::optional<BigNumberPtr> readHexNumber(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    BIGNUM* number = nullptr;
    // A text with no hexadecimal digit reads as zero.
    if (digits.empty()) {
        number = BN_new();
    } else if (BN_hex2bn(&number, digits.c_str()) != int(digits.size())) {
        BN_free(number);
        return std::nullopt;
    }
    BigNumberPtr owned = wrap(number);
    // Leading zeros count as digits but not as bits, so "0001" passes the bit limit while the
    // number is checked by its real size.
    if (!owned || BN_num_bits(number) > kMaxNumberBits) return std::nullopt;
    return owned;
}

std::string writeHexNumber(const BigNumber& number) {
    const int bits = BN_num_bits(bn(number));
    if (bits == 0) return "0";
    char* text = BN_bn2hex(bn(number));
    std::string whole(text ? text : "");
    OPENSSL_free(text);
    // libcrypto's text may start with zeros, which are stripped before the width is set by the bit
    // count.
    whole.erase(0, whole.find_first_not_of('0'));
    const int highest = bits - 1;
    // For 256, bits is 9 and highest 8, so (8 + 3) / 4 + 1 gives three digits, "100"; for 1 it
    // gives (0 + 3) / 4 + 1, one digit, "1".
    const size_t digits = size_t((highest + 3) / 4 + 1);
    if (whole.size() < digits) whole.insert(0, digits - whole.size(), '0');
    return whole;
}

std::optional<BigNumberPtr> powerMod(const BigNumber& message, const BigNumber& exponent, const BigNumber& exponent2,
                                     const BigNumber& modulus, const ExponentProgress& progress) {
    // A zero modulus is refused before any context or copy is made.
    if (BN_is_zero(bn(modulus))) return std::nullopt;
    std::unique_ptr<BN_CTX, ContextDeleter> context(BN_CTX_new());
    BigNumberPtr value = wrap(BN_dup(bn(message)));
    if (!context || !value) return std::nullopt;
    // The second exponent is applied to the result of the first, in the same value and context.
    if (!exponentiate(bn(value.get()), bn(exponent), bn(modulus), context.get(), progress) ||
        !exponentiate(bn(value.get()), bn(exponent2), bn(modulus), context.get(), progress))
        return std::nullopt;
    return value;
}

int compareNumbers(const BigNumber& a, const BigNumber& b) { return BN_cmp(bn(a), bn(b)); }

struct Md5::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

Md5::Md5() : context_(std::make_unique<Context>()) {
    // The digest starts only when the context could be made.
    if (context_->md) EVP_DigestInit_ex(context_->md, EVP_md5(), nullptr);
}

Md5::~Md5() = default;

void Md5::update(const void* bytes, size_t count) {
    if (finalized_) {
        std::fputs("MD5::update:  Can't update a finalized digest!\n", stderr);
        return;
    }
    EVP_DigestUpdate(context_->md, bytes, count);
}

void Md5::finalize() {
    if (finalized_) {
        std::fputs("MD5::finalize:  Already finalized this digest!\n", stderr);
        return;
    }
    unsigned int size = 0;
    // The flag is set even if libcrypto reports failure, so later calls still keep the order.
    EVP_DigestFinal_ex(context_->md, digest_, &size);
    finalized_ = true;
}

std::string Md5::hexDigest() const {
    if (!finalized_) {
        std::fputs("MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n", stderr);
        return {};
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest_) {
        // High nibble first, then low, two lower-case digits per byte.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

} // namespace kivkit
