#pragma once
#include "layrix/ILayrix.h"

#include "platform/com/ComPtr.h"
#include "platform/com/EventSink.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The splash window and the about window: a compositor control filling a
// small window of 300 by 200 pixels, drawn from the pictures of the images2
// folder and moved by a 10 ms timer.
namespace vl {

// The time of day in seconds since midnight; tests set their own clock.
using TimeOfDayClock = std::function<float()>;
TimeOfDayClock systemTimeOfDay();

class CompositorWindow : public QDialog {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;

    CompositorWindow(const char* name, TimeOfDayClock clock);
    ~CompositorWindow() override;

    layrix::ILayrix* Layrix1() const { return layrix_.get(); }
    QWidget* compositorWidget() const { return canvas_; }
    QTimer& Timer2() { return timer_; }

    // The x that centres a picture of `width` in the window.
    static int32_t centredX(int32_t width);

    // One tick of the 10 ms timer.
    virtual void tick() = 0;

protected:
    // A layer showing images2/<file>, with images2/<alphaFile> as its alpha
    // when given; -1 when a picture is missing or unreadable: the window
    // then shows without it.
    int32_t addPictureLayer(const std::string& file, const std::string& alphaFile = {});
    int32_t addBackgroundAndFrame();
    // The width of the picture the layer shows.
    int32_t pictureWidth(int32_t layerId) const;

    float timeOfDay() const { return clock_(); }

    void resizeEvent(QResizeEvent* event) override;

private:
    int32_t addPicture(const std::string& file);

    TimeOfDayClock clock_;
    com::ComPtr<layrix::ILayrix> layrix_;
    QWidget* canvas_ = nullptr;
    QTimer timer_;
    std::map<int32_t, int32_t> bitmapOfLayer_;
};

class frmSplash : public CompositorWindow {
public:
    explicit frmSplash(TimeOfDayClock clock = systemTimeOfDay());
    void Constructor(const std::string& language);

    int32_t NotesLayerID() const { return notesLayer_; }
    int32_t TitleLayerID() const { return titleLayer_; }

    void tick() override;

private:
    float startTime_;
    int32_t notesLayer_ = -1;
    int32_t titleLayer_ = -1;
};

class frmAbout : public CompositorWindow {
public:
    explicit frmAbout(TimeOfDayClock clock = systemTimeOfDay());
    ~frmAbout() override;
    void Constructor(const std::string& language);

    int32_t NotesLayerID() const { return notesLayer_; }
    int32_t OKLayerID() const { return okLayer_; }
    int32_t TitleLayerID() const { return titleLayer_; }

    void tick() override;

private:
    void AddCreditLine(const std::string& text);
    void connectMouse();

    int32_t notesLayer_ = -1;
    int32_t okLayer_ = -1;
    int32_t titleLayer_ = -1;
    int32_t textTop_ = 75;
    com::ComPtr<com::EventSink> sink_;
    uint32_t cookie_ = 0;
};

} // namespace vl
