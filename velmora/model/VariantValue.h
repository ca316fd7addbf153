#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>

namespace vl {

// A value of the model's variant vectors: empty, a Boolean, a Long, a Double,
// a text or a shared reference to an object. An object stays a reference
// (the very object comes back), anything else is a copy of the value.
class VariantValue {
public:
    enum class Kind { Empty, Boolean, Long, Double, Text, Object };

    VariantValue() = default;
    VariantValue(bool value) : value_(value) {}
    VariantValue(int32_t value) : value_(value) {}
    VariantValue(double value) : value_(value) {}
    VariantValue(std::string value) : value_(std::move(value)) {}
    VariantValue(const char* value) : value_(std::string(value)) {}
    template <class T>
    VariantValue(std::shared_ptr<T> object)
        : value_(ObjectRef{std::static_pointer_cast<void>(std::move(object)), &typeid(T)}) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isObject() const { return kind() == Kind::Object; }

    // A whole number: Longs as they are, Doubles and numeric texts rounded
    // half to even (overflow error outside 32 bits), True -1, empty 0. A
    // non-numeric text or an object raises the type-mismatch error.
    int32_t toLong() const;
    double toDouble() const;
    // Texts as they are, numbers written out, empty as the empty text.
    std::string toText() const;

    // The object when it is held and of type T, otherwise nullptr.
    template <class T>
    std::shared_ptr<T> object() const {
        const auto* ref = std::get_if<ObjectRef>(&value_);
        if (!ref || *ref->type != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(ref->object);
    }
    // True when both hold the very same object.
    bool sameObject(const VariantValue& other) const;

private:
    struct ObjectRef {
        std::shared_ptr<void> object;
        const std::type_info* type;
    };
    std::variant<std::monostate, bool, int32_t, double, std::string, ObjectRef> value_;
};

} // namespace vl
