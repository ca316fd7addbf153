#pragma once
#include <cstdint>

namespace layrix {

class Bitmap24;

// An effect applied to an offscreen group after its children are drawn. Only
// the disc blur (type 1) does anything.
class BitmapEffect {
public:
    static constexpr std::int32_t kDiscBlur = 1;
    static constexpr std::int32_t kDefaultRadius = 3;
    // Larger radii only cost time and memory (the edge list grows with the
    // square of the radius) and already wash out any group they are given.
    static constexpr std::int32_t kMaxRadius = 256;

    BitmapEffect(std::int32_t effectId, std::int32_t type) : effectId_(effectId), type_(type) {}

    // Parameter 1 of a blur is its radius, held to kMaxRadius. False, with
    // nothing changed, for any other parameter or effect type.
    bool setParameter(std::int32_t parameter, std::int32_t value);
    // Blurs both pictures in place; either may be null.
    void apply(Bitmap24* bitmap, Bitmap24* alpha) const;

    std::int32_t effectId() const { return effectId_; }
    std::int32_t type() const { return type_; }
    std::int32_t radius() const { return radius_; }

private:
    std::int32_t effectId_;
    std::int32_t type_;
    std::int32_t radius_ = kDefaultRadius;
};

// Averages every channel over a disc of radius r whose offsets run from -r to
// r - 1; pixels outside read as black, so borders darken.
void discBlur(Bitmap24& bitmap, std::int32_t radius);

} // namespace layrix
