#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ravelle {

// The signs drawn where the key signature changes between two bars: for each
// pair of key numbers (1 none, 2-8 one to seven sharps, 9-15 one to seven
// flats) a text of entries "c n" (sharp), "m n" (flat) or "h n" (natural) at
// staff position n, separated by commas, in drawing order. The table is filled
// from constant rows when the object is made; lookups do no computing.
class clsKeySigChange {
public:
    static constexpr int32_t kKeyCount = 16; // 0 (no change) to 15

    clsKeySigChange();

    // The macro for a change; empty for an unchanged key or key 0. A key
    // outside 0 to 15 raises the subscript-out-of-range error.
    std::string GetKeySigMacro(int32_t fromKeySig, int32_t toKeySig);

private:
    void storeRow(std::string_view row);
    std::string& entry(int32_t fromKeySig, int32_t toKeySig);

    std::array<std::array<std::string, kKeyCount>, kKeyCount> macros_;
};

} // namespace ravelle
