/*
 * Converts a VariantValue to a number or a text by switching on the held kind; texts are parsed
 * through the platform number parser, and objects are refused with the type-mismatch error.
 */
#include "velmora/model/VariantValue.h"

#include "platform/lang/NumberText.h"
#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"

namespace vl {

namespace {

// A text that overflows raises the overflow error; any other unparsable text raises type mismatch.
double parseNumber(const std::string& text) {
    double value = 0;
    switch (platform::parseNumberText(text, value)) {
    case platform::NumberTextStatus::Number: return value;
    case platform::NumberTextStatus::Overflow: platform::raiseError(platform::ErrOverflow);
    default: platform::raiseError(platform::ErrTypeMismatch);
    }
}

} // namespace

double VariantValue::toDouble() const {
    switch (kind()) {
    case Kind::Empty: return 0;
    // True counts as -1 and False as 0.
    case Kind::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case Kind::Long: return std::get<int32_t>(value_);
    case Kind::Double: return std::get<double>(value_);
    case Kind::Text: return parseNumber(std::get<std::string>(value_));
    case Kind::Object: break;
    }
    platform::raiseError(platform::ErrTypeMismatch);
}

int32_t VariantValue::toLong() const {
    // A Long is returned as it is, skipping the round trip through double.
    if (kind() == Kind::Long) return std::get<int32_t>(value_);
    return platform::toLong(toDouble());
}

std::string VariantValue::toText() const {
    switch (kind()) {
    case Kind::Empty: return {};
    case Kind::Boolean: return std::get<bool>(value_) ? "True" : "False";
    case Kind::Long: return std::to_string(std::get<int32_t>(value_));
    case Kind::Double: return platform::doubleToText(std::get<double>(value_));
    case Kind::Text: return std::get<std::string>(value_);
    case Kind::Object: break;
    }
    platform::raiseError(platform::ErrTypeMismatch);
}

bool VariantValue::sameObject(const VariantValue& other) const {
    const auto* mine = std::get_if<ObjectRef>(&value_);
    const auto* theirs = std::get_if<ObjectRef>(&other.value_);
    // Two empties or two non-objects are never the same; held objects are compared by address, not
    // by type.
    return mine && theirs && mine->object == theirs->object;
}

} // namespace vl
