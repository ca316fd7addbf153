#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <functional>
#include <map>
#include <string>

namespace vl {

// Picture files read once and kept: the glyph pictures are the same files at
// every zoom, in every window and for every print job, and reading them
// again was most of the time a render of the glyph set took. A picture
// object is never changed once made, so one can serve every caller.
class PictureFileCache {
public:
    using Loader = std::function<com::ComPtr<com::IUnknown>(const std::string& path)>;

    explicit PictureFileCache(Loader loader) : loader_(std::move(loader)) {}

    // The picture of the file at path, read on the first call for that path.
    // A file that cannot be read raises the loader's error and is not kept,
    // so a later call tries it again.
    com::ComPtr<com::IUnknown> load(const std::string& path);

    std::size_t size() const { return pictures_.size(); }

private:
    Loader loader_;
    std::map<std::string, com::ComPtr<com::IUnknown>> pictures_;
};

} // namespace vl
