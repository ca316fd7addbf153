/*
 * Builds the splash and about windows on a layered compositor control. The base window creates the
 * control, embeds its window and drives a 10 ms timer that calls the subclass's tick. Each
 * subclass's Constructor, called with a language code after construction, adds picture and text
 * layers and draws the first frame. A map from layer to bitmap lets the base report picture
 * widths, and the about window listens to the control's mouse events for its OK picture.
 */
#include "velmora/shell/CompositorWindows.h"

#include "velmora/services/clsLanguageChange.h"

#include "layrix/LayrixConstants.h"
#include "layrix/LayrixEvents.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSource.h"
#include "platform/lang/Numeric.h"
#include "platform/lang/TimeOfDay.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/HostedWindow.h"
#include "platform/ui/PictureObject.h"

#include <cmath>

namespace vl {

namespace {

// Reads the i-th event argument as a long; an argument past the end gives 0.
int32_t argumentOf(std::span<com::VARIANT* const> args, size_t i) {
    return i < args.size() ? com::Variant(*args[i]).toLong() : 0;
}

std::string titlePicture(const std::string& language) {
    return language == kDutch ? "splash_textNL" : "splash_textENG";
}

} // namespace

TimeOfDayClock systemTimeOfDay() {
    // Wraps the platform's seconds-since-midnight reading in a callable, so tests can pass their
    // own clock instead.
    return [] { return platform::secondsSinceMidnight(); };
}

CompositorWindow::CompositorWindow(const char* name, TimeOfDayClock clock) : clock_(std::move(clock)) {
    setObjectName(name);
    setFixedSize(kWidth, kHeight);
    // When the compositor cannot be created, layrix_ stays empty and no canvas is embedded; the
    // layer helpers then answer -1.
    layrix_ = com::createInstance(layrix::kLayrixProgId).as<layrix::ILayrix>();
    if (layrix_) canvas_ = platform::ui::controlWindow(layrix_.get());
    if (canvas_) {
        canvas_->setParent(this);
        canvas_->setObjectName("Layrix1");
        canvas_->setGeometry(0, 0, width(), height());
        canvas_->show();
    }
    // The timer is only set up here; each window starts it in its own constructor.
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

// The compositor control's window goes with the control, before this
// window: it is no child of ours to delete.
CompositorWindow::~CompositorWindow() {
    timer_.stop();
    if (canvas_) canvas_->setParent(nullptr);
    layrix_.reset();
}

int32_t CompositorWindow::centredX(int32_t width) { return platform::toLong((kWidth - width) / 2.0); }

int32_t CompositorWindow::addPicture(const std::string& file) {
    try {
        // Any exception from loading or adding the picture gives -1, which callers treat as no
        // picture.
        const auto picture = platform::ui::LoadPicture(platform::dataPath("images2", file));
        return layrix_->AddBitmap(picture.get());
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t CompositorWindow::addPictureLayer(const std::string& file, const std::string& alphaFile) {
    if (!layrix_) return -1;
    const int32_t bitmap = addPicture(file);
    if (bitmap < 0) return -1;
    int32_t layer = -1;
    // Without an alpha file the layer shows the bitmap alone; with one, both pictures must load or
    // no layer is made.
    if (alphaFile.empty()) {
        layer = layrix_->AddLayer(bitmap);
    } else {
        const int32_t alpha = addPicture(alphaFile);
        if (alpha < 0) return -1;
        layer = layrix_->AddLayerBitmapAndAlpha(bitmap, alpha);
    }
    // Records which bitmap the layer shows, so pictureWidth can ask the control for its width
    // later.
    bitmapOfLayer_[layer] = bitmap;
    return layer;
}

// The background, tiled over the whole window, and the frame picture over
// it; answers the background's layer.
int32_t CompositorWindow::addBackgroundAndFrame() {
    const int32_t notes = addPictureLayer("splash_notes.bmp");
    if (notes >= 0) layrix_->SetLayerSize(notes, kWidth, kHeight);
    // The frame picture, with its mask, sits at the top-left corner and is blended premultiplied
    // over the background.
    if (const int32_t frame = addPictureLayer("splash_Rand2.bmp", "splash_Rand2mask.bmp"); frame >= 0) {
        layrix_->MoveLayer(frame, 0, 0);
        layrix_->SetLayerRenderMode(frame, layrix::LX_BLEND_PREMULTIPLIED);
    }
    return notes;
}

int32_t CompositorWindow::pictureWidth(int32_t layerId) const {
    const auto found = bitmapOfLayer_.find(layerId);
    // A layer not made through addPictureLayer, or -1, gives width 0.
    return found == bitmapOfLayer_.end() ? 0 : layrix_->GetBitmapWidth(found->second);
}

void CompositorWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (canvas_) canvas_->setGeometry(0, 0, width(), height());
}

// --- splash ------------------------------------------------------------------

frmSplash::frmSplash(TimeOfDayClock clock) : CompositorWindow("frmSplash", std::move(clock)) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    startTime_ = timeOfDay();
    Timer2().start();
}

void frmSplash::Constructor(const std::string& language) {
    layrix::ILayrix* layrix = Layrix1();
    notesLayer_ = addBackgroundAndFrame();
    const std::string title = titlePicture(language);
    // The title picture and its mask are named after the language, e.g. splash_textNL.bmp and
    // splash_textNLmask.bmp.
    titleLayer_ = addPictureLayer(title + ".bmp", title + "mask.bmp");
    if (titleLayer_ >= 0) {
        // Centres the title horizontally, 20 pixels from the top. The width comes from the bitmap
        // recorded for the layer.
        layrix->MoveLayer(titleLayer_, centredX(pictureWidth(titleLayer_)), 20);
        layrix->SetLayerRenderMode(titleLayer_, layrix::LX_BLEND_PREMULTIPLIED);
    }
    // Draws the first frame at once instead of waiting for the timer.
    tick();
}

// Closes a little over two seconds after it was made, and at once in the
// first minute of the day, when the time since the start cannot be told.
void frmSplash::tick() {
    const float now = timeOfDay();
    if (layrix::ILayrix* layrix = Layrix1()) {
        // The background's offset grows by 100 per second of the clock, the same on both axes,
        // e.g. 3600.5 s gives 360050.
        const int32_t offset = platform::toLong(double(now * 100.0f));
        if (notesLayer_ >= 0) layrix->SetLayerBitmapOffset(notesLayer_, offset, offset);
        layrix->Refresh();
    }
    const float elapsed = now - startTime_;
    // Either condition stops the timer, so tick runs no more, and closes the dialog as Accepted.
    if (elapsed > 2.0f || now < 60.0f) {
        Timer2().stop();
        done(QDialog::Accepted);
    }
}

// --- about -------------------------------------------------------------------

frmAbout::frmAbout(TimeOfDayClock clock) : CompositorWindow("frmAbout", std::move(clock)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    connectMouse();
    Timer2().start();
}

frmAbout::~frmAbout() {
    // Unhooks the sink only when connectMouse registered it and the control still exists.
    if (cookie_ != 0 && Layrix1()) com::unadvise(Layrix1(), layrix::DIID__LayrixEvents, cookie_);
}

void frmAbout::connectMouse() {
    if (!Layrix1()) return;
    // The three handlers act only when the event names the OK layer and that layer was made.
    sink_ = com::EventSink::create(layrix::DIID__LayrixEvents);
    sink_->on(layrix::EventMouseEnter, [this](std::span<com::VARIANT* const> args) {
        if (argumentOf(args, 0) == okLayer_ && okLayer_ >= 0)
            Layrix1()->SetLayerRenderMode(okLayer_, layrix::LX_BLEND_COPY);
    });
    sink_->on(layrix::EventMouseLeave, [this](std::span<com::VARIANT* const> args) {
        if (argumentOf(args, 0) == okLayer_ && okLayer_ >= 0)
            Layrix1()->SetLayerRenderMode(okLayer_, layrix::LX_BLEND_AVERAGE);
    });
    sink_->on(layrix::EventMouseButtonDown, [this](std::span<com::VARIANT* const> args) {
        if (argumentOf(args, 0) == okLayer_ && okLayer_ >= 0) done(QDialog::Accepted);
    });
    cookie_ = com::advise(Layrix1(), layrix::DIID__LayrixEvents, sink_.get());
}

void frmAbout::Constructor(const std::string& language) {
    layrix::ILayrix* layrix = Layrix1();
    notesLayer_ = addBackgroundAndFrame();
    // Credit lines start 75 pixels down; each one moves textTop_ down by its own height.
    textTop_ = 75;
    const bool dutch = language == kDutch;
    const std::string title = titlePicture(language);
    titleLayer_ = addPictureLayer(title + ".bmp", title + "mask.bmp");
    // The Dutch title sits at (20, 20), the English one at (10, 0).
    if (titleLayer_ >= 0) layrix->MoveLayer(titleLayer_, dutch ? 20 : 10, dutch ? 20 : 0);
    AddCreditLine(dutch ? "Muzieknotatie voor iedereen" : "Music notation for everyone");
    AddCreditLine(dutch ? "door het Velmora-team" : "by the Velmora team");
    setWindowTitle(dutch ? "Over Velmora" : "About Velmora");
    if (titleLayer_ >= 0) layrix->SetLayerRenderMode(titleLayer_, layrix::LX_BLEND_PREMULTIPLIED);
    // The OK picture has no mask. It is drawn averaged until the mouse enters it and copied while
    // the mouse is over it.
    okLayer_ = addPictureLayer("about_ok.bmp");
    if (okLayer_ >= 0) {
        layrix->SetLayerRenderMode(okLayer_, layrix::LX_BLEND_AVERAGE);
        layrix->MoveLayer(okLayer_, 114, 150);
    }
    tick();
}

void frmAbout::AddCreditLine(const std::string& text) {
    layrix::ILayrix* layrix = Layrix1();
    if (!layrix) return;
    // Renders the text as a 12-point Arial bitmap with the three flags false, then places it
    // centred at textTop_.
    const int32_t bitmap = layrix->AddBitmapText(text, "Arial", 12, false, false, false);
    const int32_t layer = layrix->AddLayer(bitmap);
    const int32_t height = layrix->GetBitmapHeight(bitmap);
    layrix->MoveLayer(layer, centredX(layrix->GetBitmapWidth(bitmap)), textTop_);
    layrix->SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    layrix->SetLayerEffectColor(layer, 0);
    // E.g. two lines of height 15 sit at 75 and 90, leaving textTop_ at 105.
    textTop_ += height;
}

// The background circles once in 2 pi seconds.
void frmAbout::tick() {
    layrix::ILayrix* layrix = Layrix1();
    if (!layrix) return;
    const float t = timeOfDay();
    if (notesLayer_ >= 0) {
        // The offset moves on a circle of radius 100 around (100, 100), e.g. t = 0 gives (100,
        // 200).
        layrix->SetLayerBitmapOffset(notesLayer_, platform::toLong(100.0 + 100.0 * std::sin(double(t))),
                                     platform::toLong(100.0 + 100.0 * std::cos(double(t))));
    }
    layrix->Refresh();
}

} // namespace vl
