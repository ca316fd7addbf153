/*
 * Wraps a shared Picture in an IPicture object so hosts can hand it to controls, and several
 * objects may share one picture. LoadPicture raises loadPicture's errors before any object is
 * made.
 */
#include "platform/ui/PictureObject.h"

#include "platform/com/ComObject.h"

namespace platform::ui {
namespace {

class PictureObject final : public com::ComObject<IPicture> {
public:
    explicit PictureObject(std::shared_ptr<const Picture> picture) : picture_(std::move(picture)) {}

    std::int32_t Type() override { return std::int32_t(picture_->type()); }
    const Picture& Pixels() override { return *picture_; }

private:
    std::shared_ptr<const Picture> picture_;
};

} // namespace

com::ComPtr<IPicture> makePictureObject(std::shared_ptr<const Picture> picture) {
    return com::ComPtr<IPicture>::attach(new PictureObject(std::move(picture)));
}

com::ComPtr<IPicture> LoadPicture(const std::string& path) { return makePictureObject(loadPicture(path)); }

} // namespace platform::ui
