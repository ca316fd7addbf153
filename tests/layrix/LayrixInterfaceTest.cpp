/*
 * Drives CLayrixCtrl through its COM interfaces using LayrixFixture: looking members up by name
 * and DISPID, passing arguments and converting booleans, text bitmaps and their cut-out parts,
 * counting bitmap memory, loading pictures, suppressing output with RenderMode, refreshing very
 * large rectangles, the window handle, and RenderTo into caller-supplied byte buffers. Most calls
 * go through the fixture's call, so they take the same dispatch path a script host would.
 * CountingDevice stands in for a printer reached through the global handle table. The last test
 * installs its own debug logger to count the ClearLayers records written while the control is
 * destroyed.
 */
#include "LayrixFixture.h"

#include "common/DebugLog.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/lang/MessageService.h"
#include "platform/process/HandleTable.h"
#include "platform/ui/PictureObject.h"
#include "tests/support/DualInterfaceChecks.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace layrix;

namespace {

// The all-ones value the control accepts as true.
constexpr std::int32_t kTrue = -1;

// Counts the pictures handed to it.
class CountingDevice : public platform::DeviceContext {
public:
    // Counts drawImage24 calls, reporting a fixed 100 x 100 surface at 96 dots per inch.
    int drawn = 0;
    void drawImage24(int, int, int, int, int, const std::uint8_t*) override { ++drawn; }
    int width() const override { return 100; }
    int height() const override { return 100; }
    int dotsPerInchX() const override { return 96; }
    int dotsPerInchY() const override { return 96; }
};

} // namespace

using LayrixInterface = LayrixFixture;

TEST_F(LayrixInterface, EveryMemberAnswersByNameWithItsDispid) {
    testsupport::expectEveryListedMemberAnswers<ILayrix>(dispatch());
    // A few of the fixed numbers, and the gap at 48.
    EXPECT_EQ(com::dispidOfName(dispatch(), "RenderMode"), 1);
    EXPECT_EQ(com::dispidOfName(dispatch(), "Refresh"), -550);
    EXPECT_EQ(com::dispidOfName(dispatch(), "RemoveAllSubLayers"), 47);
    EXPECT_EQ(com::dispidOfName(dispatch(), "SetLayerBitmapAlpha"), 49);
    EXPECT_EQ(com::dispidOfName(dispatch(), "AddBitmapText"), 59);
    // The members that measure a text and draw a part of it follow.
    EXPECT_EQ(com::dispidOfName(dispatch(), "GetBitmapTextWidth"), 60);
    EXPECT_EQ(com::dispidOfName(dispatch(), "GetBitmapTextHeight"), 61);
    EXPECT_EQ(com::dispidOfName(dispatch(), "AddBitmapTextPart"), 62);
    // Sixty-two members, even though the DISPIDs include negative ones and skip 48.
    EXPECT_EQ(std::size(ILayrix::dispatchMembers), 62u);
    EXPECT_EQ(com::dispidOfName(dispatch(), "getlayerxpos"), 20); // names ignore case
    EXPECT_FALSE(com::findDispid(dispatch(), "Layer48"));
}

TEST_F(LayrixInterface, CallsByDispidAndByNameReachTheSameControl) {
    const com::Variant bitmap = com::callByDispid(dispatch(), DISPID_CreateBitmap, 10, 5);
    // The first bitmap gets identifier 0.
    EXPECT_EQ(bitmap.lVal, 0);
    EXPECT_EQ(call("GetBitmapWidth", 0), 10);
    EXPECT_EQ(com::callByDispid(dispatch(), DISPID_GetBitmapHeight, 0).lVal, 5);
    com::callByDispid(dispatch(), DISPID_SetPixelBitmap, 0, 1, 2, 0x123456);
    EXPECT_EQ(call("GetPixelBitmap", 0, 1, 2), 0x123456);
    // Calling the C++ method directly reaches the same bitmap that was written through dispatch.
    EXPECT_EQ(control_->GetPixelBitmap(0, 1, 2), 0x123456); // and through the vtable

    com::putProperty(dispatch(), "RenderMode", com::Variant(std::int32_t(3)));
    EXPECT_EQ(control_->get_RenderMode(), 3);
    EXPECT_EQ(com::getProperty(dispatch(), "RenderMode").lVal, 3);
}

TEST_F(LayrixInterface, LayerIdsCountFromOneAndComeBackLastFreedFirst) {
    EXPECT_EQ(call("AddLayerGroup"), 1);
    EXPECT_EQ(call("AddLayerGroup"), 2);
    call("RemoveLayer", 1);
    call("RemoveLayer", 2);
    EXPECT_EQ(call("AddLayerGroup"), 2);
    EXPECT_EQ(call("AddLayerGroup"), 1);

    EXPECT_EQ(call("CreateBitmap", 4, 4), 0);
    call("RemoveBitmap", 0);
    // Bitmap 0 was removed, yet the next bitmap gets 1 rather than 0.
    EXPECT_EQ(call("CreateBitmap", 4, 4), 1); // bitmap ids never come back
}

TEST_F(LayrixInterface, UnknownIdentifiersAreIgnoredOrAnsweredWithZero) {
    platform::RecordingMessageService messages;
    call("MoveLayer", 99, 5, 5);
    EXPECT_EQ(call("GetLayerXpos", 99), 0);
    EXPECT_EQ(call("GetLayerWidth", -1), 0);
    // LockLayer answers kTrue for a layer that does not exist.
    EXPECT_EQ(call("LockLayer", 99, "pw"), kTrue);
    EXPECT_EQ(messages.count(), 0u); // layers are ignored silently

    // A bitmap id outside the list shows the list's message; the layer is
    // still made, without a bitmap, and is never the root.
    const std::int32_t layer = call("AddLayer", 42);
    EXPECT_GT(layer, 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "Invalid position in GetAt(position)");
    EXPECT_EQ(messages.last().caption, "clsPtrArray");
    EXPECT_EQ(call("GetLayerWidth", layer), 0);
    EXPECT_EQ(call("GetBitmapWidth", 7), 0);
    EXPECT_EQ(messages.count(), 2u);
}

TEST_F(LayrixInterface, BooleansAreTrueOnlyWithTheirLowWordAllOnes) {
    const std::int32_t bold = call("AddBitmapText", "mmmm", "Arial", 20, kTrue, 0, 0);
    const std::int32_t plain = call("AddBitmapText", "mmmm", "Arial", 20, 0, 0, 0);
    const std::int32_t one = call("AddBitmapText", "mmmm", "Arial", 20, 1, 0, 0);
    const std::int32_t lowWord = call("AddBitmapText", "mmmm", "Arial", 20, 0x1FFFF, 0, 0);
    EXPECT_GT(call("GetBitmapWidth", bold), call("GetBitmapWidth", plain));
    EXPECT_EQ(call("GetBitmapWidth", one), call("GetBitmapWidth", plain));
    // 1 is read as false, while 0x1FFFF, whose low 16 bits are all ones, is read as true.
    EXPECT_EQ(call("GetBitmapWidth", lowWord), call("GetBitmapWidth", bold));
}

TEST_F(LayrixInterface, TextBitmapsHoldOnlyPureBlackAndWhite) {
    const std::int32_t bitmap = call("AddBitmapText", "Velmora (3)", "Arial", 12, 0, kTrue, 0);
    const std::int32_t width = call("GetBitmapWidth", bitmap);
    const std::int32_t height = call("GetBitmapHeight", bitmap);
    ASSERT_GT(width, 0);
    ASSERT_GE(height, 16);
    std::set<std::int32_t> colours;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) colours.insert(control_->GetPixelBitmap(bitmap, x, y));
    // Every pixel must be exactly 0 or 0xFFFFFF, with no grey edges left from smoothing.
    EXPECT_EQ(colours, (std::set<std::int32_t>{0, 0xFFFFFF}));
}

TEST_F(LayrixInterface, TextOutsideTheCodePageIsDrawnAsQuestionMarks) {
    const std::int32_t foreign = call("AddBitmapText", "\xE2\x82\xAC\xD0\x96", "Arial", 12, 0, 0, 0);
    const std::int32_t marks = call("AddBitmapText", "\xE2\x82\xAC?", "Arial", 12, 0, 0, 0);
    // Both strings begin alike. The first's remaining characters must measure as wide as the
    // second's literal "?".
    EXPECT_EQ(call("GetBitmapWidth", foreign), call("GetBitmapWidth", marks));
}

TEST_F(LayrixInterface, APartOfATextHoldsTheWholeTextsPixelsAndIsTheOnlyPartDrawn) {
    const std::string text = "Velmora WAVE gjy";
    const std::int32_t whole = call("AddBitmapText", text, "Arial", 30, 0, kTrue, 0);
    const std::int32_t w = call("GetBitmapWidth", whole), h = call("GetBitmapHeight", whole);
    ASSERT_GT(w, 40);
    EXPECT_EQ(call("GetBitmapTextWidth", text, "Arial", 30, 0, kTrue, 0), w);
    EXPECT_EQ(call("GetBitmapTextHeight", text, "Arial", 30, 0, kTrue, 0), h);

    struct Case {
        std::int32_t left, top, width, height; // asked
        std::int32_t cutLeft, cutTop, cutWidth, cutHeight; // within the whole text
    };
    // Each cut is the asked rectangle clipped to the text's w x h. For {-7, -3, 20, 15}, columns
    // run from -7 to 13 and rows from -3 to 12, clipped to 13 x 12 at (0, 0). A case with no
    // overlap still keeps the other dimension as asked.
    const Case cases[] = {
        {0, 0, w, h, 0, 0, w, h},
        {11, 5, 23, 9, 11, 5, 23, 9},
        {-7, -3, 20, 15, 0, 0, 13, 12}, // over the top-left corner
        {w - 12, h - 9, 50, 50, w - 12, h - 9, 12, 9}, // over the bottom-right corner
        {-100, -100, w + 200, h + 200, 0, 0, w, h},
        {w + 5, 0, 10, 10, 0, 0, 0, 10}, // beside the text: no columns
        {0, h, 10, 10, 0, 0, 10, 0}, // below it: no rows
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.left) + "," + std::to_string(c.top);
        const std::int32_t part =
            call("AddBitmapTextPart", text, "Arial", 30, 0, kTrue, 0, c.left, c.top, c.width, c.height);
        ASSERT_EQ(call("GetBitmapWidth", part), c.cutWidth) << where;
        ASSERT_EQ(call("GetBitmapHeight", part), c.cutHeight) << where;
        int differing = 0;
        for (std::int32_t y = 0; y < c.cutHeight; ++y)
            for (std::int32_t x = 0; x < c.cutWidth; ++x)
                differing += control_->GetPixelBitmap(part, x, y) !=
                    control_->GetPixelBitmap(whole, c.cutLeft + x, c.cutTop + y);
        EXPECT_EQ(differing, 0) << where;
    }

    // The page's width of a line of 9,999 letters at 2,000 points: only that
    // part is drawn, in the letters' place far along the line.
    const std::string huge(9999, 'W');
    const std::int32_t hugeWidth = call("GetBitmapTextWidth", huge, "Arial", 2000, 0, 0, 0);
    // The full width exceeds 9999 * 2000 = 19,998,000 pixels, far beyond what a single bitmap
    // could take.
    EXPECT_GT(hugeWidth, 9999 * 2000);
    // Only an 816-pixel-wide window at the middle of the line is drawn. The asked height of 4000
    // is clipped to the text's height.
    const std::int32_t far = call("AddBitmapTextPart", huge, "Arial", 2000, 0, 0, 0, hugeWidth / 2, 0, 816, 4000);
    EXPECT_EQ(call("GetBitmapWidth", far), 816);
    EXPECT_EQ(call("GetBitmapHeight", far), call("GetBitmapTextHeight", huge, "Arial", 2000, 0, 0, 0));
    std::int32_t ink = 0;
    for (std::int32_t y = 0; y < call("GetBitmapHeight", far); y += 7)
        for (std::int32_t x = 0; x < 816; x += 7) ink += control_->GetPixelBitmap(far, x, y) != 0;
    EXPECT_GT(ink, 0);
}

TEST_F(LayrixInterface, AWholeTextTooLargeForABitmapGivesTheEmptyBitmapWithoutBeingDrawn) {
    // 9,999 letters at 2,000 points would take hundreds of gigabytes.
    const std::int32_t bitmap = call("AddBitmapText", std::string(9999, 'W'), "Arial", 2000, 0, 0, 0);
    // A valid identifier still comes back, but its bitmap is 0 x 0.
    ASSERT_GE(bitmap, 0);
    EXPECT_EQ(call("GetBitmapWidth", bitmap), 0);
    EXPECT_EQ(call("GetBitmapHeight", bitmap), 0);
}

// The pixel bytes held follow the bitmaps made, resized and removed; rows
// are padded to four bytes.
TEST_F(LayrixInterface, TheBitmapBytesHeldFollowTheBitmapsAlive) {
    const auto memory = com::queryInterface<ILayrixMemory>(control_->unknown());
    ASSERT_TRUE(memory);
    const auto held = [&] {
        std::int64_t bytes = -1;
        EXPECT_EQ(memory->GetBitmapBytes(&bytes), com::S_OK);
        return bytes;
    };
    const std::int64_t before = held();
    const std::int32_t wide = call("CreateBitmap", 1000, 10);
    const std::int32_t small = call("CreateBitmap", 3, 3);
    // Rows are 3 bytes per pixel padded to a multiple of 4: 1000 * 3 = 3000 bytes times 10 rows,
    // plus 3 * 3 = 9 padded to 12, times 3 rows.
    EXPECT_EQ(held(), before + 3000 * 10 + 12 * 3);
    call("SetBitmapSizeWithLoss", wide, 10, 10);
    // After the resize the wide bitmap's row is 10 * 3 = 30 bytes, padded to 32, times 10 rows =
    // 320.
    EXPECT_EQ(held(), before + 32 * 10 + 12 * 3);
    call("RemoveBitmap", wide);
    call("RemoveBitmap", small);
    EXPECT_EQ(held(), before);
    // A null out-pointer is refused with E_POINTER.
    EXPECT_EQ(memory->GetBitmapBytes(nullptr), com::E_POINTER);
}

TEST_F(LayrixInterface, AddBitmapTakesBitmapPicturesOnly) {
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    ASSERT_TRUE(image.save(dir.filePath("red.bmp"), "BMP"));
    ASSERT_TRUE(image.save(dir.filePath("red.ico"), "ICO"));

    const auto bitmap = platform::ui::LoadPicture(dir.filePath("red.bmp").toStdString());
    // The picture is passed as an IUnknown inside a variant.
    const std::int32_t id = call("AddBitmap", com::Variant(static_cast<com::IUnknown*>(bitmap.get())));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(call("GetBitmapWidth", id), 3);
    // Colours read back as 0x00BBGGRR, so red is 0x0000FF.
    EXPECT_EQ(call("GetPixelBitmap", id, 2, 1), 0x0000FF);

    const auto icon = platform::ui::LoadPicture(dir.filePath("red.ico").toStdString());
    // An icon picture gives -2. A non-object, a null object, or an object that is not a picture
    // gives -1.
    EXPECT_EQ(call("AddBitmap", com::Variant(static_cast<com::IUnknown*>(icon.get()))), -2);
    EXPECT_EQ(call("AddBitmap", 5), -1);
    EXPECT_EQ(call("AddBitmap", com::Variant(static_cast<com::IUnknown*>(nullptr))), -1);
    EXPECT_EQ(call("AddBitmap", dispatch()), -1); // an object, but no picture
}

TEST_F(LayrixInterface, RenderModeSuppressesWindowOutputAndPrinting) {
    const std::int32_t layer = addLayerAt(0, 0, 40, 40);
    // Gives the layer a visible red fill so that painting it can be seen in the grabbed window.
    call("SetLayerRenderMode", layer, 5);
    call("SetLayerEffectColor", layer, 0x0000FF);
    QCoreApplication::processEvents();

    // RenderMode 1 has to block refreshes, ordinary repaints and printing alike, which the zero
    // layer count and zero draws below confirm.
    control_->put_RenderMode(1);
    call("StatisticsResetLayersProcessed");
    call("Refresh");
    call("RefreshRect", 0, 0, 10, 10);
    call("RefreshLayer", layer);
    QCoreApplication::processEvents();
    window_->repaint(); // painted for another reason: still nothing
    EXPECT_EQ(call("StatisticsGetLayersProcessed"), 0);

    CountingDevice printer;
    // The device is registered in the global handle table, and its number is passed as the HDC.
    const std::uint32_t hdc = platform::HandleTable::global().add(static_cast<platform::DeviceContext*>(&printer),
                                                                  platform::HandleKind::DeviceContext);
    call("RenderToHDC", std::int32_t(hdc), 100, 100, 0);
    EXPECT_EQ(printer.drawn, 0);

    control_->put_RenderMode(0);
    call("Refresh");
    QCoreApplication::processEvents();
    EXPECT_GT(call("StatisticsGetLayersProcessed"), 0);
    // With RenderMode 0 the window shows the red layer, and the printer receives exactly one
    // picture.
    EXPECT_EQ(window_->grab().toImage().pixelColor(20, 20), QColor(255, 0, 0));
    call("RenderToHDC", std::int32_t(hdc), 100, 100, 0);
    EXPECT_EQ(printer.drawn, 1);
    platform::HandleTable::global().remove(hdc);
}

TEST_F(LayrixInterface, RefreshingFarBeyondTheWindowRepaintsItsVisiblePart) {
    // Edges this far out do not fit 32 bits once a width is added or taken.
    const std::int32_t wide = addLayerAt(10, 10, 1, 1);
    // Starting at x 10 with the largest width pushes the right edge past what a 32-bit integer can
    // hold.
    call("SetLayerSize", wide, std::numeric_limits<std::int32_t>::max(), 20);
    const auto repaints = [&](auto refresh) {
        QCoreApplication::processEvents();
        call("StatisticsResetLayersProcessed");
        refresh();
        QCoreApplication::processEvents();
        return call("StatisticsGetLayersProcessed") > 0;
    };
    EXPECT_TRUE(repaints([&] { call("RefreshLayer", wide); }));
    // Either refresh has to reach the part of the window that is visible, despite rectangle edges
    // near the 32-bit limits.
    EXPECT_TRUE(repaints([&] { call("RefreshRect", -2'000'000'000, 0, 2'000'000'000, 10); }));
}

TEST_F(LayrixInterface, HwndFindsTheControlWindow) {
    const auto number = std::uint32_t(call("Hwnd"));
    EXPECT_NE(number, 0u);
    EXPECT_EQ(platform::HandleTable::global().find(number, platform::HandleKind::Window),
              static_cast<QWidget*>(window_));

    // A host that deletes the window leaves no number behind to name a later one.
    delete window_;
    window_ = nullptr;
    EXPECT_EQ(platform::HandleTable::global().find(number, platform::HandleKind::Window), nullptr);
    EXPECT_EQ(call("Hwnd"), 0);
}

TEST_F(LayrixInterface, RenderToWritesOnlyIntoAByteArrayThatHoldsTheRows) {
    const std::int32_t layer = addLayerAt(0, 0, 4, 2);
    call("SetLayerRenderMode", layer, LX_BLEND_FILL);
    call("SetLayerEffectColor", layer, 0xFFFFFF);
    // 4 x 2 pixels at 16 bits with a stride of 8 bytes need 16 bytes, exactly the array's size.
    com::Variant pixels = com::Variant::ofArray(com::SafeArrayCreateVector(com::VT_UI1, 0, 4 * 2 * 2), com::VT_UI1);
    auto* bytes = static_cast<std::uint8_t*>(pixels.parray->pvData);
    control_->RenderTo(pixels, 4, 2, 8, 16);
    // The white fill sets both the first and the last byte of the frame.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[15], 0xFF);

    std::uint8_t lone = 7;
    call("StatisticsResetLayersProcessed");
    control_->RenderTo(com::Variant::byRef(&lone), 4, 2, 8, 16); // a lone byte has no room for rows
    EXPECT_EQ(lone, 7);
    // Nor is anything drawn for a buffer that cannot take the frame.
    com::Variant tiny = com::Variant::ofArray(com::SafeArrayCreateVector(com::VT_UI1, 0, 1), com::VT_UI1);
    // A 2000 x 2000 frame with a stride of 6000 needs far more than one byte, so no layer is
    // processed.
    control_->RenderTo(tiny, 2000, 2000, 6000, 24);
    EXPECT_EQ(call("StatisticsGetLayersProcessed"), 0);
}

TEST_F(LayrixInterface, RenderToByNameFillsTheCallersOwnArray) {
    const std::int32_t layer = addLayerAt(0, 0, 2, 1);
    call("SetLayerRenderMode", layer, LX_BLEND_FILL);
    call("SetLayerEffectColor", layer, 0x0000FF); // red
    com::Variant pixels = com::Variant::ofArray(com::SafeArrayCreateVector(com::VT_UI1, 0, 6), com::VT_UI1);
    auto* bytes = static_cast<std::uint8_t*>(pixels.parray->pvData);
    // Pixels at 24 bits are stored blue, green, red, so each red pixel is 0, 0, 0xFF.
    const std::vector<std::uint8_t> red = {0, 0, 0xFF, 0, 0, 0xFF};

    call("RenderTo", pixels, 2, 1, 6, 24); // the array itself
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 6), red);
    std::fill(bytes, bytes + 6, 0);
    // The array passed by reference has to be written just as the array passed by value was.
    call("RenderTo", com::Variant::byRef(&pixels.parray, com::VT_UI1), 2, 1, 6, 24); // a reference to it
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 6), red);
    std::fill(bytes, bytes + 6, 0);
    // The variant is passed by reference, holding the array, which is the third form a host may
    // use.
    com::callByDispid(dispatch(), DISPID_RenderTo, com::Variant::byRef(static_cast<com::VARIANT*>(&pixels)), 2, 1, 6,
                      24); // a reference to the variant holding it
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 6), red);
}

namespace {

// Keeps the text records the control writes.
struct TextRecords : common::DebugLogger {
    explicit TextRecords(std::vector<std::string>& out) : texts(out) {}
    void open(std::string_view) override {}
    void text(std::string_view, std::string_view, std::string_view text) override { texts.emplace_back(text); }
    void value(std::int32_t, std::string_view, std::string_view) override {}
    std::vector<std::string>& texts;
};

} // namespace

TEST(LayrixLog, DestroyingTheControlClearsItsLayersOnce) {
    platform::ui::ensureApplication();
    std::vector<std::string> texts;
    common::DebugLogSetCreator([&] { return std::make_unique<TextRecords>(texts); });
    common::DebugLogOpen();
    {
        auto control = com::makeObject<CLayrixCtrl>();
        control->AddLayerGroup();
    }
    common::DebugLogRelease();
    common::DebugLogSetCreator({});
    // Destroying the control writes exactly one ClearLayers record.
    EXPECT_EQ(texts, std::vector<std::string>{"ClearLayers"});
}
