/*
 * Builds the notation's glyph bitmaps for one GlyphSet. A fixed table pairs each sign number with
 * either a picture file in images1 or a short text. run walks that table in order: each picture is
 * loaded, added to the canvas and handed to the resize service at the set's zoom, and each text is
 * drawn as a bitmap. After the table, the tooltip background is added from images2. Errors from
 * loading or adding are raised again with the folder and file name attached.
 */
#include "velmora/engraving/GlyphPicturePass.h"

#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/GlyphSet.h"
#include "velmora/engraving/PictureSource.h"
#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/ResizeService.h"
#include "velmora/engraving/TemporaryBitmap.h"
#include "velmora/services/ModuleProcedures.h"

#include "platform/lang/RuntimeError.h"

#include <vector>

namespace vl {

namespace {

// The error number raised by add when the canvas gives back a negative bitmap identifier.
constexpr int kErrInvalidPicture = 481;

GlyphEntry picture(int32_t signNr, std::string file, std::string status, bool vtiled = false) {
    return {signNr, std::move(file), std::move(status), false, vtiled};
}

GlyphEntry text(int32_t signNr, std::string written) { return {signNr, std::move(written), {}, true, false}; }

// The order of this table is the order in which glyphs are made, so it is also the order in which
// status texts appear.
std::vector<GlyphEntry> makeTable() {
    std::vector<GlyphEntry> table = {
        picture(100, "Noot vlag.bmp", "Noteflag Rendering"),
        picture(101, "Noot vlag up.bmp", "Noteflag 2 Rendering"),
        picture(0, "Kruis.bmp", "Cross Rendering"),
        picture(1, "Herstellingsteken.bmp", "Herstellingsteken Rendering"),
        picture(2, "Mol.bmp", "Mole Rendering"),
        picture(3, "g-sleutel.bmp", "Key G Rendering"),
        picture(4, "f-sleutel.bmp", "Key F Rendering"),
        picture(5, "KeySig.bmp", "KeySig Rendering"),
        picture(6, "Rust1_8.bmp", "Rust 1/8 Rendering"),
        picture(7, "Rust1_4.bmp", "Rust 1/4 Rendering"),
        picture(8, "Period.bmp", "Period Rendering"),
        picture(9, "Rust1_2.bmp", "Rust 1/2 Rendering"),
        picture(10, "Rust1_1.bmp", "Rust 1/1 Rendering"),
        picture(11, "DubbelKruis.bmp", "Double Cross Rendering"),
        picture(12, "DubbelMol.bmp", "Double Mole Rendering"),
        picture(13, "insert measure.bmp", "Insert Measure Rendering"),
        picture(14, "delete measure.bmp", "Delete Measure Rendering"),
        picture(15, "Rust1_16.bmp", "Rust 1/16 Rendering"),
        picture(16, "Rust1_32.bmp", "Rust 1/32 Rendering"),
        picture(17, "Rust1_64.bmp", "Rust 1/64 Rendering"),
        picture(18, "Rust1_128.bmp", "Rust 1/128 Rendering"),
        picture(19, "Q_Q.bmp", "?/? Rendering"),
        picture(20, "Q-sleutel.bmp", "Key ? Rendering"),
        picture(21, "2_2.bmp", "2/2 Rendering"),
        picture(22, "c-sleutel.bmp", "Key C Rendering"),
        picture(23, "repeat links.bmp", "Repeat Left Rendering"),
        picture(24, "repeat rechts.bmp", "Repeat Right Rendering"),
        picture(25, "repeat cursor.bmp", "Repeat Cursor Rendering"),
        picture(26, "repeat links ingekort.bmp", "Repeat Short Left Rendering"),
        picture(27, "repeat links vtiling.bmp", "Repeat Left Rendering (Vtile)", true),
        picture(28, "repeat rechts vtiling.bmp", "Repeat Right Rendering (Vtile)", true),
        picture(29, "repeat links ingekort vtiling.bmp", "Repeat Short Left Rendering (Vtile)", true),
        picture(30, "accolade.bmp", "Accolade Rendering"),
    };
    // Ten entries, sign::kDigit0 to sign::kDigit0 + 9, built from number0.bmp to number9.bmp.
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string d = std::to_string(digit);
        table.push_back(picture(sign::kDigit0 + digit, "number" + d + ".bmp", "Number " + d + " Rendering"));
    }
    table.push_back(text(sign::kTupletThree, "3"));
    table.push_back(picture(sign::kCommonTime, "4_4_ex.bmp", "4/4 extra"));
    table.push_back(picture(sign::kAllaBreve, "2_2_ex.bmp", "2/2 extra"));
    table.push_back(text(sign::kTupletThreeInParentheses, "(3)"));
    return table;
}

bool isFlag(int32_t signNr) { return signNr == sign::kFlagOfUpStem || signNr == sign::kFlagOfDownStem; }

} // namespace

std::span<const GlyphEntry> glyphTable() {
    // The vector is built once, on the first call, as a function-local static. The returned span
    // views it for the rest of the program.
    static const std::vector<GlyphEntry> table = makeTable();
    return table;
}

// If an error is raised for one entry, the pass stops there, and the later entries and the tooltip
// background are left unmade in the set.
void GlyphPicturePass::run(GlyphSet& set) {
    for (const GlyphEntry& entry : glyphTable()) {
        if (entry.isText)
            makeText(entry, set);
        else
            makePicture(entry, set);
    }
    makeTooltipBackground(set);
}

com::ComPtr<com::IUnknown> GlyphPicturePass::load(const std::string& folder, const std::string& file) {
    try {
        return pictures_.LoadPicture(folder, file);
    } catch (const platform::RuntimeError& error) {
        // The error number is kept as it was, and the description gains the folder and file, such
        // as "images1/Kruis.bmp".
        platform::raiseError(error.number(), error.description() + ": " + folder + "/" + file);
    }
}

int32_t GlyphPicturePass::add(com::IUnknown* picture, const std::string& folder, const std::string& file) {
    const int32_t bitmapId = canvas_.AddBitmap(picture);
    // A negative identifier means the canvas did not accept the picture.
    if (bitmapId < 0) platform::raiseError(kErrInvalidPicture, "Invalid picture: " + folder + "/" + file);
    return bitmapId;
}

void GlyphPicturePass::makePicture(const GlyphEntry& entry, GlyphSet& set) {
    const std::string folder = "images1";
    com::ComPtr<com::IUnknown> loaded = load(folder, entry.source);
    // The status text is set only once the load has succeeded, and before the picture is added.
    SetStatusText(entry.status);
    TemporaryBitmap source(canvas_, add(loaded.get(), folder, entry.source));
    // signNr must be below sign::kCount, because std::array's operator[] does not check. The
    // stored identifier is the one the resize service returns, not the source's.
    set.signTable[size_t(entry.signNr)] = resize_.ResizeBitmap(canvas_, source.id(), entry.vtiled, set.zoom);
    // The width is read from the unresized source, which is at one pixel per page unit. The two
    // flag signs keep whatever signWUnits already held.
    if (!isFlag(entry.signNr)) set.signWUnits[size_t(entry.signNr)] = canvas_.GetBitmapWidth(source.id());
}

void GlyphPicturePass::makeText(const GlyphEntry& entry, GlyphSet& set) {
    // The font size is 70 times the zoom, rounded: zoom 0.2 gives 14 points. The flags passed are
    // not bold, italic and not underlined.
    const int32_t points = roundedLong(singleProduct(70, set.zoom));
    set.signTable[size_t(entry.signNr)] = canvas_.AddBitmapText(entry.source, "Arial", points, false, true, false);
}

void GlyphPicturePass::makeTooltipBackground(GlyphSet& set) {
    const std::string folder = "images2";
    const std::string file = "tooltipBackground.bmp";
    // The tooltip background is stored as added and is not resized to the zoom.
    set.tooltipBackgroundBitmap = add(load(folder, file).get(), folder, file);
}

} // namespace vl
