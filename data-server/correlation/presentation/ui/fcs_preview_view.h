// CFcsPreviewView: the print preview of a correlation window (view type 9). It shows the report
// of the document's editor as printed pages, turns pages with its scroll bar, keeps the printer
// (the system's, else a PDF file) with its paper orientation, rebuilds the report whenever a
// print-bar choice, the printer or the data changes, prints it, and prints page by page what a
// running measurement series hands it.
//
// User-interface thread only: the window manager hands the series' report steps over to it.
#pragma once

#include <data-server/correlation/presentation/fcs_report.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>

#include <cstdint>
#include <memory>

namespace platform {
class PrintTarget;
}

namespace ostra {

class CDocuPreviewView;
class TargetDocuPrinter;

// Scroll codes of the page scroll bar.
enum class FcsPageScroll { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, End };

// The first page shown after a scroll: moves by a page (a line) or by `pageSize` pages (a page),
// jumps to `position` (the thumb); moves up stop at `minimum`, moves down at `maximum`, jumps at
// both. Codes it does not know keep `current`.
std::int32_t FcsScrolledPage(FcsPageScroll code, std::int32_t position, std::int32_t current,
                             std::int32_t minimum, std::int32_t maximum, std::int32_t pageSize);

class CFcsPreviewView final : public CFcsView {
public:
    CFcsPreviewView(CFcsWindowManager& manager, QWidget* parent);
    ~CFcsPreviewView() override;

    // The system's default printer, else a PDF file; false without the window's editor or print
    // job.
    bool Create();

    void OnEnter() override;
    void OnLeave() override;
    void UpdateContents() override;
    std::optional<ControlSize> GetPreferredSize() override;

    bool BeginReport() override;
    bool AddReportEntry(std::int32_t index, std::int32_t repeat, std::int32_t type) override;
    bool FinishReport(std::int32_t type) override;

    // Prints on `target` from now on (null: no printer): the pages are laid out for it again.
    void SetPrintTarget(std::unique_ptr<platform::PrintTarget> target);
    platform::PrintTarget* PrintTarget() const { return m_target.get(); }
    // Reads (set off) or sets the printer's orientation; false without a printer or when the
    // printer refuses the change (it then keeps its orientation).
    bool PrinterOrientation(bool set, bool& landscape);
    // The report as the print bar says, laid out for the printer, shown from the page it showed.
    bool RebuildReport();
    // Every page as one job; a failure is shown to the user. The editor's error code.
    std::int32_t PrintReport();
    void OnVScroll(FcsPageScroll code, std::int32_t position = 0);

    CFcsReport& Report() { return m_report; }
    CDocuPreviewView* Preview() const { return m_preview; }

protected:
    bool HandleOwnCommand(std::int32_t command) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void RefreshSources();
    void LayOut();
    void RefreshOrientationButtons();

    CFcsReport m_report;
    std::unique_ptr<platform::PrintTarget> m_target;
    std::unique_ptr<TargetDocuPrinter> m_printer;
    CDocuPreviewView* m_preview = nullptr;
};

} // namespace ostra
