#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"
#include "platform/ui/Picture.h"

#include <memory>
#include <string>

namespace platform::ui {

// The picture object that hosts hand to controls: a loaded picture behind
// an interface, so a control can tell a picture from any other object.
class IPicture : public com::IUnknown {
public:
    // A PictureType value.
    virtual std::int32_t Type() = 0;
    virtual const Picture& Pixels() = 0;

protected:
    ~IPicture() = default;
};

// {6E2F4A10-52C3-4B7E-9A61-3D8C0F2B7E41}
inline constexpr com::IID IID_IPicture = {0x6E2F4A10, 0x52C3, 0x4B7E, {0x9A, 0x61, 0x3D, 0x8C, 0x0F, 0x2B, 0x7E, 0x41}};

com::ComPtr<IPicture> makePictureObject(std::shared_ptr<const Picture> picture);

// Reads a picture file into a picture object; raises the errors of
// loadPicture.
com::ComPtr<IPicture> LoadPicture(const std::string& path);

} // namespace platform::ui

VELMORA_DECLARE_IID(platform::ui::IPicture, platform::ui::IID_IPicture)
