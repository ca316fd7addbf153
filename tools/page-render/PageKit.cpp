/*
 * Hosts a compositor control off-screen and reads its pictures back as images. The constructor
 * makes sure an application exists before creating the control. It then keeps the ILayrix view of
 * the control as the canvas and builds the kit from the picture source. renderTo() has the control
 * draw 24-bit pixels into a byte array, and image() wraps a copy of those bytes in a QImage.
 */
#include "tools/page-render/PageKit.h"

#include "artwork/EmbeddedPictures.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/PictureObject.h"
#include "platform/ui/QtApplication.h"

#include <string>

namespace pagerender {

namespace {

// Pads each row of 3-byte pixels to a multiple of 4 bytes. For example, width 5 needs 15 bytes,
// which rounds up to 16.
int32_t stride(int32_t width) { return (width * 3 + 3) & ~3; }

void addEmbedded(vl::Canvas& canvas, const char* name) {
    auto picture = platform::ui::makePictureObject(platform::ui::decodePicture(artwork::embeddedPicture(name)));
    canvas.AddBitmap(picture.get());
}

void addFile(vl::Canvas& canvas, const char* file) {
    canvas.AddBitmap(platform::ui::LoadPicture(platform::dataPath("images1", file)).get());
}

} // namespace

// Loads pictures by path from the program's folder, one LoadPicture call per request.
std::unique_ptr<vl::PictureSource> programPictures() {
    return std::make_unique<vl::FolderPictureSource>(platform::programFolder(), [](const std::string& path) {
        return com::ComPtr<com::IUnknown>(platform::ui::LoadPicture(path).get());
    });
}

// The comma operator creates the application before the control. The kit reads *pictures, so
// pictures must be declared before kit for it to be set by then.
PageKit::PageKit(std::unique_ptr<vl::PictureSource> source)
    : control((platform::ui::ensureApplication(), com::makeObject<layrix::CLayrixCtrl>())),
      canvas(static_cast<layrix::ILayrix*>(control.get())), pictures(std::move(source)),
      kit({resize, *pictures, macros}) {}

void PageKit::addWindowPictures() {
    addEmbedded(canvas, "velmora/picBack.bmp");
    addEmbedded(canvas, "velmora/picDelete.bmp");
    for (const char* file : {"Boog.bmp", "Boog2.bmp", "Decrescendo.bmp", "Crescendo.bmp", "PlaybackCursor.bmp"})
        addFile(canvas, file);
}

// The array holds the padded stride times the height. Its bytes are copied out before VariantClear
// destroys the array.
std::vector<uint8_t> PageKit::renderTo(int32_t width, int32_t height) {
    com::SAFEARRAY* array = com::SafeArrayCreateVector(com::VT_UI1, 0, uint32_t(stride(width) * height));
    com::VARIANT pixels;
    com::VariantInit(&pixels);
    pixels.vt = com::VT_ARRAY | com::VT_UI1;
    pixels.parray = array;
    control->RenderTo(pixels, width, height, stride(width), 24);
    const auto* bytes = static_cast<const uint8_t*>(array->pvData);
    std::vector<uint8_t> copy(bytes, bytes + size_t(stride(width)) * size_t(height));
    com::VariantClear(&pixels);
    return copy;
}

QImage PageKit::image(int32_t width, int32_t height) {
    const std::vector<uint8_t> bytes = renderTo(width, height);
    // copy() gives the image its own pixels, because the vector it was built on is destroyed when
    // the function returns.
    return QImage(bytes.data(), width, height, stride(width), QImage::Format_BGR888).copy();
}

} // namespace pagerender
