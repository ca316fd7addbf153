#pragma once
#include <cstdint>
#include <string>

namespace sorvex {
class IPrinting;
}

namespace vl {

// What printing asks of a printing control: the print dialog over a page
// range, then one job of pages of a printable size in device pixels.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual void SetPageRange(int32_t minPage, int32_t maxPage) = 0;
    // The paper the dialog opens with: the page as it lies, in inches.
    virtual void SetPaper(double widthInches, double heightInches) = 0;
    // The dialog, then the start of the job; false when cancelled or failed.
    virtual bool StartPrinting(const std::string& jobName) = 0;
    virtual int32_t FromPage() = 0;
    virtual int32_t ToPage() = 0;
    virtual int32_t PrintingWidth() = 0;
    virtual int32_t PrintingHeight() = 0;
    virtual void StartPage() = 0;
    virtual void EndPrinting() = 0;
};

// The printing control of the graphics library as a print target.
class PrintingControlTarget : public PrintTarget {
public:
    explicit PrintingControlTarget(sorvex::IPrinting& printing) : printing_(printing) {}
    void SetPageRange(int32_t minPage, int32_t maxPage) override;
    void SetPaper(double widthInches, double heightInches) override;
    bool StartPrinting(const std::string& jobName) override;
    int32_t FromPage() override;
    int32_t ToPage() override;
    int32_t PrintingWidth() override;
    int32_t PrintingHeight() override;
    void StartPage() override;
    void EndPrinting() override;
    // The job's device context, for the compositor to render into.
    int32_t printingHDC();

private:
    sorvex::IPrinting& printing_;
};

// Where the scene stands in the compositor: the viewport's origin, the page
// group's place, and whether the hover and playback groups show.
struct ScenePlacement {
    int32_t viewportX = 0, viewportY = 0;
    int32_t pageGroupX = 0, pageGroupY = 0;
    bool hoverVisible = true, playbackVisible = true;
    bool operator==(const ScenePlacement&) const = default;
};

// What printing asks of the document window.
class PrintView {
public:
    virtual ~PrintView() = default;
    virtual int32_t CurrentPage() const = 0;
    virtual void CurrentPage(int32_t page) = 0;
    virtual int32_t CurrentVoice() const = 0;
    virtual void CurrentVoice(int32_t voice) = 0;
    // The zoom of the glyph set, and rendering it anew at another.
    virtual float Zoom() const = 0;
    virtual void RenderGlyphs(float zoom) = 0;
    // The page count of the last redraw, and the page's size in page units.
    virtual int32_t PageCount() const = 0;
    virtual int32_t PageWidth() const = 0;
    virtual int32_t PageHeight() const = 0;
    // Draws the page and voice set, storing no undo snapshot: printing
    // changes what is shown, not the document.
    virtual void RedrawWithoutSnapshot() = 0;
    virtual ScenePlacement Placement() const = 0;
    virtual void Place(const ScenePlacement& placement) = 0;
    // Renders the top-left printable area of the scene into the job's
    // current page, in black and white.
    virtual void RenderPage(PrintTarget& target) = 0;
};

// Prints the pages the user chooses, on the document's paper unless the
// user picks another: each page drawn as the page view draws it, all voices in black, at a zoom that makes a page width fill the
// printable width, with only the page group in the scene and the page at its
// origin. Page, voice, zoom, scene and undo history come back as they were
// on every path: after the job, and after a page that fails, whose error
// then goes on to the caller once the job has ended. A cancelled dialog
// changes nothing. True when the job ran to its end.
bool PrintDocument(PrintView& view, PrintTarget& target);

inline constexpr const char* kPrintJobName = "Velmora Music Pages";
inline constexpr double kPrintPageUnitsPerInch = 8152 / 8.5;

} // namespace vl
