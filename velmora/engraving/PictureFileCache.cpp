/*
 * Returns the picture kept for a path; otherwise it asks the loader and keeps only a non-null
 * result.
 */
#include "velmora/engraving/PictureFileCache.h"

namespace vl {

com::ComPtr<com::IUnknown> PictureFileCache::load(const std::string& path) {
    if (const auto kept = pictures_.find(path); kept != pictures_.end()) return kept->second;
    com::ComPtr<com::IUnknown> picture = loader_(path);
    if (picture) pictures_.emplace(path, picture);
    return picture;
}

} // namespace vl
