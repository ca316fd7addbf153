/*
 * Prints the pages the user picks through a print target and then puts the window's view back as
 * it was. PrintingControlTarget passes each PrintTarget call straight on to the graphics library's
 * printing control. PrintDocument saves the page, voice, zoom and scene placement, and gives the
 * dialog its page range and paper. Once StartPrinting succeeds, printPages renders each chosen
 * page. restore brings the saved state back both after a finished job and before a failure is
 * rethrown.
 */
#include "velmora/editor/PrintRun.h"

#include "sorvex/IPrinting.h"
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/clsLanguageChange.h"

namespace vl {

void PrintingControlTarget::SetPageRange(int32_t minPage, int32_t maxPage) {
    printing_.put_MinPage(minPage);
    printing_.put_MaxPage(maxPage);
}
void PrintingControlTarget::SetPaper(double widthInches, double heightInches) {
    printing_.SetPaper(widthInches, heightInches);
}
bool PrintingControlTarget::StartPrinting(const std::string& jobName) { return printing_.StartPrinting(jobName); }
int32_t PrintingControlTarget::FromPage() { return printing_.get_FromPage(); }
int32_t PrintingControlTarget::ToPage() { return printing_.get_ToPage(); }
int32_t PrintingControlTarget::PrintingWidth() { return printing_.get_PrintingWidth(); }
int32_t PrintingControlTarget::PrintingHeight() { return printing_.get_PrintingHeight(); }
void PrintingControlTarget::StartPage() { printing_.StartPage(); }
void PrintingControlTarget::EndPrinting() { printing_.EndPrinting(); }
int32_t PrintingControlTarget::printingHDC() { return printing_.get_printingHDC(); }

namespace {

// The window state that printing changes, saved before the dialog so that restore can bring it
// back.
struct ScreenState {
    int32_t page, voice;
    float zoom;
    ScenePlacement placement;
};

void restore(PrintView& view, const ScreenState& screen) {
    view.CurrentVoice(screen.voice);
    view.CurrentPage(screen.page);
    // Glyphs are rendered again only when the print zoom differs from the saved one, so printing
    // at the screen zoom costs no second render.
    if (view.Zoom() != screen.zoom) view.RenderGlyphs(screen.zoom);
    view.Place(screen.placement);
    view.RedrawWithoutSnapshot();
}

// The job goes whatever failed; a failure to end it must not hide the
// failure that stopped the printing.
void endAfterFailure(PrintTarget& target) {
    // Any exception from EndPrinting is swallowed, so the bare throw in PrintDocument passes on
    // the error that stopped the pages.
    try {
        target.EndPrinting();
    } catch (...) {}
}

void printPages(PrintView& view, PrintTarget& target) {
    const int32_t width = target.PrintingWidth();
    // Device pixels per page unit: a printable width of 4800 pixels on a page 8152 units wide
    // gives a zoom of about 0.589.
    view.RenderGlyphs(float(double(width) / view.PageWidth()));
    // Only the page goes to paper, at the scene's origin.
    const ScenePlacement printed{0, 0, 0, 0, false, false};
    // FromPage and ToPage are the range the user chose in the dialog, read after StartPrinting.
    for (int32_t page = target.FromPage(); page <= target.ToPage(); ++page) {
        view.CurrentPage(page);
        view.CurrentVoice(0);
        // The page is drawn into the scene first. Only then does the job get a new page, and the
        // scene is moved to the origin for RenderPage.
        view.RedrawWithoutSnapshot();
        target.StartPage();
        view.Place(printed);
        view.RenderPage(target);
    }
}

} // namespace

bool PrintDocument(PrintView& view, PrintTarget& target) {
    const ScreenState screen{view.CurrentPage(), view.CurrentVoice(), view.Zoom(), view.Placement()};
    // The range runs from page 1 to the page count of the last redraw.
    target.SetPageRange(1, view.PageCount());
    // With 8152/8.5 page units per inch, the default 8152 x 10556 page becomes 8.5 x about 11.0
    // inches.
    target.SetPaper(view.PageWidth() / kPrintPageUnitsPerInch, view.PageHeight() / kPrintPageUnitsPerInch);
    SetStatusText(Translate("Opening print-dialog box."));
    if (!target.StartPrinting(kPrintJobName)) {
        SetStatusText(Translate("Cancelled printing."));
        return false;
    }
    SetStatusText("Starting to print.");
    try {
        printPages(view, target);
        target.EndPrinting();
    } catch (...) {
        endAfterFailure(target);
        restore(view, screen);
        throw;
    }
    SetStatusText(Translate("Printing done."));
    restore(view, screen);
    return true;
}

} // namespace vl
