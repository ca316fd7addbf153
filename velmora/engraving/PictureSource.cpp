/*
 * Joins programFolder, folder and file with slashes and passes that path to the supplied loader,
 * which reads the picture.
 */
#include "velmora/engraving/PictureSource.h"

namespace vl {

FolderPictureSource::FolderPictureSource(std::string programFolder, Loader loader)
    : programFolder_(std::move(programFolder)), loader_(std::move(loader)) {}

com::ComPtr<com::IUnknown> FolderPictureSource::LoadPicture(const std::string& folder, const std::string& file) {
    return loader_(programFolder_ + "/" + folder + "/" + file);
}

} // namespace vl
