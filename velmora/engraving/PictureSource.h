#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <functional>
#include <string>

namespace vl {

// Picture files beside the program, as picture objects the canvas takes
// (Canvas::AddBitmap). A missing file raises "File not found" (53), a file
// that is no readable picture the loader's own error; the engraving code
// never reads a picture itself.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // folder is "images1" or "images2", file the picture's file name.
    virtual com::ComPtr<com::IUnknown> LoadPicture(const std::string& folder, const std::string& file) = 0;
};

// Pictures from the data folders under one program folder, read by a
// loader function that the program supplies (its picture reader).
class FolderPictureSource final : public PictureSource {
public:
    using Loader = std::function<com::ComPtr<com::IUnknown>(const std::string& path)>;

    FolderPictureSource(std::string programFolder, Loader loader);

    com::ComPtr<com::IUnknown> LoadPicture(const std::string& folder, const std::string& file) override;

private:
    std::string programFolder_;
    Loader loader_;
};

} // namespace vl
