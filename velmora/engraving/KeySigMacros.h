#pragma once
#include <cstdint>
#include <string>

namespace vl {

// The signs a key-signature change shows, as the extras library's table
// gives them: "c n", "m n" or "h n" tokens separated by commas, n the staff
// position for the G clef. Keys outside 0 to 15 raise subscript out of range.
class KeySigMacros {
public:
    virtual ~KeySigMacros() = default;
    virtual std::string GetKeySigMacro(int32_t fromKeySig, int32_t toKeySig) = 0;
};

// The table of the extras library, a new object of its key-signature class
// for every question, created through the component runtime.
class RavelleKeySigMacros final : public KeySigMacros {
public:
    std::string GetKeySigMacro(int32_t fromKeySig, int32_t toKeySig) override;
};

} // namespace vl
