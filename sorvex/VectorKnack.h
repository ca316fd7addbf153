#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchObject.h"
#include "sorvex/IVectorKnack.h"
#include "sorvex/PolygonMask.h"

#include <cstdint>
#include <vector>

// "VectorKnack Class": turns a closed polygon of points with fractional
// coordinates into a mask bitmap in a compositor, white inside and black
// outside, and tells where the mask lies in the compositor's coordinates.
// The compositor is called by name. The mask belongs to the object: it is
// removed when the object goes, or when the object moves to another
// compositor.
//
// Constructor holds the compositor given instead of the one held before.
// The 999th point raises the subscript error and is not added. Render makes
// the mask anew: nothing without points; the object error without a
// compositor; the invalid-call error (and the old mask kept) for a mask
// larger than the limits below. GetBitmap answers -1 before the first
// Render, or when the compositor could not make the mask.
namespace sorvex {

class VectorKnack final : public com::DispatchObject<VectorKnack, IVectorKnack> {
public:
    static constexpr std::size_t kMaxPoints = 998;
    // A mask costs one call per pixel and a pass over its rows per edge.
    static constexpr std::int64_t kMaxMaskSide = 32768;
    static constexpr std::int64_t kMaxMaskPixels = 4096 * 4096;

    VELMORA_DUAL_OVERRIDES(IVECTORKNACK_MEMBERS)

protected:
    ~VectorKnack() override;

private:
    void removeMask();
    void paintMask(const std::vector<std::uint8_t>& counters);

    com::ComPtr<com::IDispatch> compositor_;
    std::vector<MaskPoint> points_;
    MaskBounds bounds_;
    std::int32_t mask_ = -1;
};

} // namespace sorvex
