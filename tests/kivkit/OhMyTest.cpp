/*
 * Tests the OhMy service's signature tools: power-mod arithmetic on hexadecimal text, the Md5
 * class and file digests, reading a line after a delimiter, and checking a footer signature. Each
 * is tested both as a free function and through the COM object. An RSA pair generated once with
 * OpenSSL signs MD5 digests, so the checker can be fed genuine and forged footers. OpenSSL's
 * BN_mod_exp is the reference against which powerModText is compared. OhMyTest gives each test its
 * own temporary folder, keyed by process ID and test name, creates it in SetUp and removes it in
 * TearDown.
 */
#include "kivkit/OhMy.h"
#include "platform/com/Bstr.h"
#include "platform/ui/FakeWindowOperations.h"

#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace kivkit;
namespace fs = std::filesystem;

namespace {

// Lets unique_ptr release BIGNUMs with BN_free.
struct BnDeleter {
    void operator()(BIGNUM* n) const { BN_free(n); }
};
using Bn = std::unique_ptr<BIGNUM, BnDeleter>;

// BN_bn2hex returns an upper-case string allocated by OpenSSL that must be freed with
// OPENSSL_free. The string is copied first so callers never handle that rule.
std::string hexOf(const BIGNUM* n) {
    char* text = BN_bn2hex(n);
    std::string out(text);
    OPENSSL_free(text);
    return out;
}

// A key pair made for the tests: the checker's key and the private exponent
// that signs.
struct TestKeyPair {
    // Generates a 1024-bit key with OpenSSL's default public exponent 65537, which is the "10001"
    // passed in hex. The n and d fetched are new BIGNUMs owned here, while the EVP key itself is
    // freed. key holds the modulus in the hexadecimal form the checker takes.
    TestKeyPair() {
        EVP_PKEY* pkey = EVP_RSA_gen(1024);
        BIGNUM* n = nullptr;
        BIGNUM* d = nullptr;
        EVP_PKEY_get_bn_param(pkey, "n", &n);
        EVP_PKEY_get_bn_param(pkey, "d", &d);
        modulus.reset(n);
        privateExponent.reset(d);
        EVP_PKEY_free(pkey);
        key = {hexOf(n), "10001", "1"};
    }
    // s = digest ^ d mod n, in upper-case hexadecimal.
    std::string sign(const std::string& hexDigest) const {
        // BN_hex2bn allocates m, and Bn takes ownership so that both the digest and the result are
        // freed on return.
        BIGNUM* m = nullptr;
        BN_hex2bn(&m, hexDigest.c_str());
        Bn digest(m), s(BN_new());
        BN_CTX* context = BN_CTX_new();
        BN_mod_exp(s.get(), digest.get(), privateExponent.get(), modulus.get(), context);
        BN_CTX_free(context);
        return hexOf(s.get());
    }
    Bn modulus, privateExponent;
    SignatureKey key;
};

// Built once, on first use, and shared by every test that signs.
const TestKeyPair& testKeys() {
    static const TestKeyPair keys;
    return keys;
}

// Gives a reference digest from OpenSSL's one-shot EVP_Digest, written in lower case as the
// service's digests are.
std::string md5Hex(const std::string& bytes) {
    unsigned char digest[16];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    std::string text;
    for (unsigned char b : digest) {
        static const char digits[] = "0123456789abcdef";
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

class OhMyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process ID and test name keep concurrent runs and different tests from sharing a
        // folder. remove_all clears anything left by an earlier run.
        folder = fs::temp_directory_path() / ("kivkit-ohmy-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Writes or overwrites name in the folder. The ofstream is a temporary, so the file is flushed
    // and closed before the path is returned.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path folder;
};

// Takes ownership of a BSTR out-parameter and converts it to UTF-8, so each result is freed
// exactly once.
std::string text(com::BSTR owned) { return com::Bstr::attach(owned).utf8(); }

} // namespace

TEST(SignatureMath, PowerModExamples) {
    const struct {
        const char* message;
        const char* exponent;
        const char* exponent2;
        const char* modulus;
        const char* expected; // nullptr: refused
    } cases[] = {
        {"2", "A", "1", "3E8", "18"}, // 1,024 mod 1,000 is 24
        {"5", "0", "0", "3E8", "1"},     {"0", "3", "2", "3E8", "0"},
        {"1x0", "1", "1", "FFFF", "10"}, // non-digits are skipped
        {"F", "1", "1", "FFFF", "0F"},   {"10", "1", "1", "FFFF", "10"},
        {"ff", "1", "1", "FFFF", "0FF"}, {"100", "1", "1", "FFFF", "100"},
        {"7", "0", "0", "1", "0"}, // reduced: modulus 1 gives 0
        {"7", "3", "1", "0", nullptr},   {"7", "3", "1", "", nullptr}, // no digits: 0
    };
    // Each case runs with and without a progress callback, and the callback must not change the
    // result.
    for (const auto& c : cases) {
        for (const bool reporting : {false, true}) {
            int steps = 0;
            const auto result = powerModText(c.message, c.exponent, c.exponent2, c.modulus,
                                             reporting ? ExponentProgress([&](int, int) { ++steps; }) : nullptr);
            if (!c.expected) {
                EXPECT_FALSE(result) << c.message << " mod " << c.modulus;
            } else {
                ASSERT_TRUE(result) << c.message << " mod " << c.modulus;
                EXPECT_EQ(*result, c.expected) << c.message << " mod " << c.modulus << (reporting ? " reporting" : "");
            }
        }
    }
    // Numbers above 2,148 bits are refused; 2,148 bits are taken.
    const std::string largest = "F" + std::string(536, 'F'); // 537 digits: 2,148 bits
    // 537 F digits give 2,148 bits. Putting a 1 in front makes 2,149 bits, which is refused.
    EXPECT_TRUE(powerModText(largest, "1", "1", "FFFF"));
    EXPECT_FALSE(powerModText("1" + largest, "1", "1", "FFFF"));
}

TEST(SignatureMath, ExponentLoopReportsEveryBitAndAgreesWithTheLibrary) {
    std::vector<std::pair<int, int>> steps;
    // The callback gets (bit index, top bit) for the first exponent from bit 0 upwards, then for
    // the second exponent. 5 is binary 101 with top bit 2, giving three calls; 2 is binary 10 with
    // top bit 1, giving two.
    ASSERT_TRUE(powerModText("3", "5", "2", "65", [&](int i, int top) { steps.emplace_back(i, top); }));
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}}));

    BN_CTX* context = BN_CTX_new();
    // Forty rounds with growing random sizes compare the service's result against (m^e)^e2 mod n
    // computed by OpenSSL.
    for (int round = 0; round < 40; ++round) {
        Bn m(BN_new()), e(BN_new()), e2(BN_new()), n(BN_new()), expected(BN_new());
        BN_rand(n.get(), 64 + round * 24, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
        BN_rand(m.get(), 64 + round * 26, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
        BN_rand(e.get(), 1 + round * 7, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
        BN_rand(e2.get(), 1 + round, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
        // BN_rand can return zero, and powerModText refuses a zero modulus, as the table above
        // shows.
        if (BN_is_zero(n.get())) BN_one(n.get());
        BN_mod_exp(expected.get(), m.get(), e.get(), n.get(), context);
        // Raising the first result to e2 gives the two-step power that powerModText takes.
        BN_mod_exp(expected.get(), expected.get(), e2.get(), n.get(), context);
        const std::string libraryHex = hexOf(expected.get());
        for (const bool reporting : {false, true}) {
            const auto ours = powerModText(hexOf(m.get()), hexOf(e.get()), hexOf(e2.get()), hexOf(n.get()),
                                           reporting ? ExponentProgress([](int, int) {}) : nullptr);
            ASSERT_TRUE(ours) << round;
            // The library writes whole bytes; ours has the service's own rule for the first digit.
            const auto strip = [](std::string s) {
                // Drops leading zeros but keeps at least one digit: "000" becomes "0", because the
                // erase count is capped at size - 1.
                return s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1));
            };
            EXPECT_EQ(strip(*ours), strip(libraryHex)) << round;
            const int bits = BN_num_bits(expected.get());
            // This is the service's digit count. 0xFF has 8 bits, and (8 - 1 + 3) / 4 + 1 = 3
            // digits, giving "0FF". 0x10 has 5 bits, and 7 / 4 + 1 = 2 digits, giving "10". Zero
            // bits give the single digit "0".
            const size_t digits = bits == 0 ? 1 : size_t((bits - 1 + 3) / 4 + 1);
            EXPECT_EQ(ours->size(), digits) << round;
        }
    }
    BN_CTX_free(context);
}

TEST(SignatureMath, Md5AgainstTheRfcSuiteAndOutOfOrderCalls) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : suite) {
        // Each vector gets a fresh Md5, so no state carries over between inputs.
        Md5 md5;
        md5.update(input, std::strlen(input));
        md5.finalize();
        EXPECT_EQ(md5.hexDigest(), digest) << input;
    }
    // Misuse is checked next: asking for the digest before finalize, updating after finalize and
    // finalizing twice. Each prints one stderr line, in call order. The digest stays that of the
    // empty input.
    Md5 md5;
    testing::internal::CaptureStderr();
    EXPECT_EQ(md5.hexDigest(), "");
    md5.finalize();
    md5.update("a", 1);
    md5.finalize();
    EXPECT_EQ(md5.hexDigest(), "d41d8cd98f00b204e9800998ecf8427e") << "the late update changed nothing";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n"
              "MD5::update:  Can't update a finalized digest!\n"
              "MD5::finalize:  Already finalized this digest!\n");
}

TEST_F(OhMyTest, FileDigestsAndLines) {
    std::string big;
    // Letters cycle through a to z so the content is not uniform, and 3,000 bytes pass the
    // 1,024-byte mark the first check mentions.
    for (int i = 0; i < 3'000; ++i) big += char('a' + i % 26);
    const std::string bigFile = write("big", big + "<<cut>>rest");
    const std::string empty = write("empty", "");
    const std::string missing = (folder / "missing").string();

    EXPECT_EQ(md5OfFile(bigFile), md5Hex(big + "<<cut>>rest")) << "over 1,024 bytes";
    EXPECT_EQ(md5OfFile(empty), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5OfFile(missing), std::nullopt) << "no digest of nothing for a missing file";
    // md5OfFileUntil digests only the bytes before the first occurrence of the delimiter. A
    // delimiter at offset 0 gives the digest of nothing, and a missing delimiter gives nullopt.
    EXPECT_EQ(md5OfFileUntil(bigFile, "<<cut>>"), md5Hex(big));
    EXPECT_EQ(md5OfFileUntil(bigFile, "abc"), md5Hex("")) << "a delimiter at offset 0";
    EXPECT_EQ(md5OfFileUntil(bigFile, "not there"), std::nullopt);

    const std::string lines = write("lines", "head\r\n**X\r\nline one\r\nline two\n**Y\r\nno end");
    // The line runs from just after the delimiter up to the line feed, which is not included.
    EXPECT_EQ(readLineAfter(lines, "**X\r\n"), "line one\r") << "the carriage return stays";
    EXPECT_EQ(readLineAfter(lines, "**Y\r\n"), std::nullopt) << "no line feed";
    EXPECT_EQ(readLineAfter(lines, "**Z"), std::nullopt) << "no delimiter";
    const std::string longLine =
        write("long", "**X" + std::string(7'999, '1') + "\n**Y" + std::string(8'000, '1') + "\n");
    // A line of 7,999 characters is returned, while one of 8,000 is refused.
    EXPECT_EQ(readLineAfter(longLine, "**X")->size(), 7'999u);
    EXPECT_EQ(readLineAfter(longLine, "**Y"), std::nullopt) << "longer than the line may be";

    auto service = com::makeObject<OhMy>();
    com::BSTR result = nullptr;
    // The COM wrappers return E_FAIL where the free functions give nullopt.
    ASSERT_EQ(service->MD5OfFile(bigFile, &result), com::S_OK);
    EXPECT_EQ(text(result), md5Hex(big + "<<cut>>rest"));
    EXPECT_EQ(service->MD5OfFile(missing, &result), com::E_FAIL);
    EXPECT_EQ(service->ReadLineAfter(lines, "**Y\r\n", &result), com::E_FAIL);
    // The fifth argument is a window number for progress text, here 0.
    ASSERT_EQ(service->PowerMod("2", "A", "1", "3E8", 0, &result), com::S_OK);
    EXPECT_EQ(text(result), "18");
    EXPECT_EQ(service->PowerMod("2", "A", "1", "0", 0, &result), com::E_FAIL);
}

TEST_F(OhMyTest, CheckFooterSignature) {
    const TestKeyPair& keys = testKeys();
    const std::string content = "score data \x01\x02\r\n with lines";
    // The signature covers the MD5 of the bytes before kFooter: s = digest^d mod n. lower is the
    // same s in lower case.
    const std::string s = keys.sign(md5Hex(content));
    const std::string lower = [&] {
        std::string l = s;
        for (char& c : l) c = char(std::tolower(static_cast<unsigned char>(c)));
        return l;
    }();
    Bn sPlusN(BN_new());
    {
        BIGNUM* sBn = nullptr;
        BN_hex2bn(&sBn, s.c_str());
        // s + n gives the same power mod n as s. Its refusal below shows that the check does more
        // than compare powers.
        BN_add(sPlusN.get(), sBn, keys.modulus.get());
        BN_free(sBn);
    }
    std::string changed = content;
    // Flipping the low bit of one content byte changes the digest.
    changed[3] ^= 1;
    const struct {
        const char* what;
        std::string file;
        int32_t expected;
    } cases[] = {
        {"genuine", content + kFooter + s + "\n", kGenuine},
        {"lower case, leading zeros, carriage return", content + kFooter + "000" + lower + "\r\n", kGenuine},
        {"what follows the signature line is not covered", content + kFooter + s + "\nappended", kGenuine},
        {"a content byte changed", changed + kFooter + s + "\n", kNotGenuine},
        {"another digest's signature", content + kFooter + keys.sign(md5Hex("other")) + "\n", kNotGenuine},
        {"s + n", content + kFooter + hexOf(sPlusN.get()) + "\n", kNotGenuine},
        {"a signature far too long", content + kFooter + std::string(600, 'F') + "\n", kNotGenuine},
        {"no footer", content + s + "\n", kNoFooter},
        {"no line feed after the signature", content + kFooter + s, kNoSignatureLine},
        {"the footer's start without its line end", content + "\r\n**FOOTER" + s + "\n", kNoSignatureLine},
        {"a signature line too long", content + kFooter + std::string(8'000, '0') + s + "\n", kNoSignatureLine},
    };
    // Each case overwrites the same file before it is checked.
    for (const auto& c : cases)
        EXPECT_EQ(checkFooterSignature(write("signed", c.file), keys.key), c.expected) << c.what;
    // A missing file reads as having no footer.
    EXPECT_EQ(checkFooterSignature((folder / "missing").string(), keys.key), kNoFooter);

    // The service checks with its built-in key, which the test key is not.
    auto service = com::makeObject<OhMy>();
    // result starts at 99, so a call that writes nothing would be caught.
    int32_t result = 99;
    ASSERT_EQ(service->CheckFooterSignature(write("signed", content + kFooter + s + "\n"), &result), com::S_OK);
    EXPECT_EQ(result, kNotGenuine);
    // Given a key, the object checks with that key instead of the built-in one.
    auto withTestKey = com::makeObject<OhMy>(keys.key);
    ASSERT_EQ(withTestKey->CheckFooterSignature(write("signed", content + kFooter + s + "\n"), &result), com::S_OK);
    EXPECT_EQ(result, kGenuine);
}

TEST(OhMy, PowerModShowsItsProgressInTheWindowGiven) {
    platform::ui::FakeWindowOperations windows;
    const auto window = windows.addWindow({0, 0, 300, 200}, false);
    const auto gone = windows.addWindow({0, 0, 300, 200}, false);
    windows.removeWindow(gone);
    auto service = com::makeObject<OhMy>();
    // The numbers tried are a live window, a removed window and 777, which was never made. All
    // three calls must still return 18.
    for (const auto number : {window, gone, platform::ui::WindowNumber(777)}) {
        com::BSTR result = nullptr;
        ASSERT_EQ(service->PowerMod("2", "A", "1", "3E8", int32_t(number), &result), com::S_OK);
        EXPECT_EQ(com::Bstr::attach(result).utf8(), "18");
    }
    // Exponent A has its highest bit at 3, the second exponent at 0.
    const std::vector<std::string> expected = {"Exponent 0/3", "Exponent 1/3", "Exponent 2/3", "Exponent 3/3",
                                               "Exponent 0/0"};
    // Only the first call's steps appear, so the live window alone collected text. Exponent A is
    // binary 1010, giving steps 0 to 3.
    EXPECT_EQ(windows.window(window).texts, expected);
}

TEST(OhMy, AnswersItsHiddenInterface) {
    auto service = com::makeObject<OhMy>();
    com::ComPtr<IOhMyCrypt> crypt;
    // The extra interface is reachable with QueryInterface.
    ASSERT_EQ(service->QueryInterface(IID_IOhMyCrypt, reinterpret_cast<void**>(crypt.put())), com::S_OK);
    com::ComPtr<com::IDispatch> dispatch;
    EXPECT_EQ(crypt->QueryInterface(com::IID_IDispatch, reinterpret_cast<void**>(dispatch.put())), com::S_OK);
    // Asking IOhMyCrypt for IDispatch leads back to the IOhMy pointer, so both interfaces share
    // one object identity.
    EXPECT_EQ(static_cast<IOhMy*>(service.get()), dispatch.get());
    // 256 hex digits make a 1024-bit modulus.
    EXPECT_EQ(builtInSignatureKey().modulus.size(), 256u);
}
