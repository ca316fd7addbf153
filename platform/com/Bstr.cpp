/*
 * Implements length-prefixed UTF-16 strings on malloc, each charged to the memory budget that is
 * current when it is allocated, plus UTF-8 and byte conversions, comparisons and an owning Bstr
 * wrapper. A string points at its characters. Before them sit the budget pointer and the byte
 * length, and after them a zero terminator. Every allocation goes through SysAllocStringLen and
 * every release through SysFreeString, which refunds the same budget by the same block size.
 */
#include "platform/com/Bstr.h"

#include "platform/com/MemoryBudget.h"

#include "platform/lang/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace com {

namespace {

// The length in bytes sits in the four bytes before the text, which is
// followed by a terminating zero so that it also reads as a C string.
// Before the length, the memory budget the string is charged to (or null).
constexpr size_t kBudgetBytes = sizeof(MemoryBudget*);
constexpr size_t kPrefixBytes = kBudgetBytes + sizeof(uint32_t);

uint32_t* header(BSTR text) { return reinterpret_cast<uint32_t*>(text) - 1; }
char* textBlockOf(BSTR text) { return reinterpret_cast<char*>(text) - kPrefixBytes; }

MemoryBudget* textBudgetOf(BSTR text) {
    MemoryBudget* budget = nullptr;
    std::memcpy(&budget, textBlockOf(text), kBudgetBytes);
    return budget;
}

uint64_t blockBytes(size_t textBytes) { return kPrefixBytes + textBytes + sizeof(OLECHAR); }

char16_t lowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    // Lengths above this limit give null before anything is charged or allocated.
    if (length > 0x3FFFFFF0u) return nullptr;
    const size_t bytes = size_t(length) * sizeof(OLECHAR);
    MemoryBudget* budget = nullptr;
    // Charged before malloc; a failed malloc refunds it, so the budget stays balanced.
    if (!chargeCurrentBudget(blockBytes(bytes), budget)) return nullptr;
    auto* block = static_cast<char*>(std::malloc(blockBytes(bytes)));
    if (!block) {
        refundBudget(budget, blockBytes(bytes));
        return nullptr;
    }
    // The budget is stored in the block, so a later free refunds this budget even if another one
    // has become current.
    std::memcpy(block, &budget, kBudgetBytes);
    const uint32_t byteLength = static_cast<uint32_t>(bytes);
    std::memcpy(block + kBudgetBytes, &byteLength, sizeof byteLength);
    auto* chars = reinterpret_cast<OLECHAR*>(block + kPrefixBytes);
    if (text) {
        std::memcpy(chars, text, bytes);
    } else {
        // A null source gives a zero-filled string of the requested length, which bstrFromBytes
        // then fills in.
        std::memset(chars, 0, bytes);
    }
    // With 8-byte pointers, length 3 gives 6 text bytes and a block of 12 + 6 + 2 = 20 bytes.
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
    // A null source gives a null string, not an empty one.
    if (!text) return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR text) {
    if (!text) return;
    // Recomputes the block size from the stored byte length, matching what was charged.
    refundBudget(textBudgetOf(text), blockBytes(*header(text)));
    std::free(textBlockOf(text));
}

UINT SysStringLen(BSTR text) { return text ? *header(text) / UINT{sizeof(OLECHAR)} : 0; }

// A null string reads as empty, so compareBstr treats null and empty as equal.
std::u16string_view bstrView(BSTR text) { return {text ? text : u"", SysStringLen(text)}; }

BSTR bstrFromUtf8(std::string_view utf8) {
    const std::u16string wide = platform::utf8ToUtf16(utf8);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string bstrToUtf8(BSTR text) { return platform::utf16ToUtf8(bstrView(text)); }

BSTR bstrFromBytes(std::string_view bytes) {
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(bytes.size()));
    if (!out) return nullptr;
    // Each byte is widened as unsigned, so 0xE9 becomes U+00E9 and not a negative value.
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
    return out;
}

std::string bstrToBytes(BSTR text) {
    std::string out;
    // Keeps only the low byte, which undoes bstrFromBytes exactly.
    for (char16_t c : bstrView(text)) out.push_back(static_cast<char>(c & 0xFF));
    return out;
}

int compareBstr(BSTR a, BSTR b) { return bstrView(a).compare(bstrView(b)); }

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII A to Z are folded; other letters must match exactly.
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

Bstr::Bstr(std::u16string_view utf16) : value_(SysAllocStringLen(utf16.data(), static_cast<UINT>(utf16.size()))) {}

// Copies by stored length, so embedded zeros survive.
Bstr::Bstr(const Bstr& other) : value_(other.value_ ? SysAllocStringLen(other.value_, other.length()) : nullptr) {}

// Copy-and-swap: the old value leaves with the by-value parameter.
Bstr& Bstr::operator=(Bstr other) noexcept {
    std::swap(value_, other.value_);
    return *this;
}

// Takes ownership without copying.
Bstr Bstr::attach(BSTR owned) {
    Bstr b;
    b.value_ = owned;
    return b;
}

Bstr Bstr::copyOf(BSTR text) { return attach(text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr); }

BSTR Bstr::detach() noexcept { return std::exchange(value_, nullptr); }

BSTR* Bstr::out() {
    // Frees the current value first, so that a callee writing through the pointer does not
    // overwrite it and lose it.
    SysFreeString(std::exchange(value_, nullptr));
    return &value_;
}

} // namespace com
