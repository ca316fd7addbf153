#pragma once
#include "platform/com/DispatchObject.h"
#include "sorvex/IKnacks.h"

// "Knacks Class": the bitmap resize service with its test members. It has
// no state of its own; every call works on the compositor it is given.
namespace sorvex {

class Knacks final : public com::DispatchObject<Knacks, IKnacks> {
public:
    static const com::DispatchTable& dispatchTable();

    std::int32_t ResizeBitmap(com::IDispatch* Layrix, std::int32_t BitmapNr, bool vtiled, float zoomin) override;
    void Test1() override;
    void Test2() override;
    void Test3() override;
    std::int32_t ResizeBitmap2(com::IDispatch* Layrix, std::int32_t BitmapNr, float horzoom, float verzoom) override;
    std::string GetFullPathName32(const std::string& filename) override;
};

} // namespace sorvex
