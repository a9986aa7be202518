// CRecordingViewPrintPreview: the print preview of an image window (window type 22). It shows one
// printer sheet on which the print items of another view of the same document are laid out
// (the image of an image view, the panes of a display) beside a block of the recording's
// information, lets the user move and resize them with the mouse, change a scale on the print
// bar and the block's font and colour through its context menu, and prints the sheet as one
// page on the chosen printer, or a PDF file where there is none.
//
// The sheet is drawn into a cached picture; the selection frame is drawn over it, so that a
// drag redraws the frame only and the items once the button goes up.
#pragma once

#include <data-server/printing/preview/print_preview_layout.h>
#include <data-server/printing/preview/print_sheet_painting.h>
#include <data-server/printing/preview/sheet_print_job.h>
#include <data-server/views/ui/recording_view.h>

#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class PrintTarget;
}

namespace ostra {

class CInfoPrintProperties;
class CPrintDialogBar;

namespace PrintPreviewCommand {
inline constexpr std::int32_t kFilePrint = 57607;
} // namespace PrintPreviewCommand

class CRecordingViewPrintPreview final : public CRecordingView {
public:
    static constexpr std::int32_t kWindowType = 22;
    // "Print error!"
    static constexpr std::uint32_t kPrintError = kPrintErrorCode;

    explicit CRecordingViewPrintPreview(QWidget* parent);
    ~CRecordingViewPrintPreview() override;

    // Lays the sheet out anew for `view` (positions and scales set by hand are lost) on the
    // default printer; false for no view, the preview itself or a printer without a page.
    bool BeginPreview(CRecordingView* view);
    // Prints the sheet as shown as one page (with a view, laid out for it first); false when
    // nothing is previewed, the page is unknown or printing failed (reported).
    bool PrintPage(CRecordingView* view = nullptr);
    // The sheet's geometry for the window's size; false (a blank view) without a printer page.
    bool CalcPageLayout();
    // The information block's natural size at scale 1.0; false without the recording or image.
    bool GetInfoBlockSize(ClipRect& size);
    // Fits the block into `target` from scale `scale` on and draws it; false when it cannot be
    // fitted or an input is missing.
    bool DrawInfoBlock(QPainter& painter, const ClipRect& target, double scale);

    CRecordingView* PreviewedView() const { return m_previewed; }
    const CPrintPreviewLayout& Layout() const { return m_layout; }
    const std::optional<PrintPageGeometry>& Geometry() const { return m_geometry; }
    CInfoPrintProperties* InfoProperties() const { return m_info.get(); }
    platform::PrintTarget* Target() const { return m_target.get(); }
    // Where each preview prints: the default printer unless a test says otherwise.
    using TargetMaker = std::function<std::unique_ptr<platform::PrintTarget>()>;
    void SetTargetMaker(TargetMaker maker) { m_makeTarget = std::move(maker); }

    std::optional<ViewKind> BarKind() const override { return ViewKind::PrintPreview; }
    void RefreshDisplayState() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

protected:
    void OnDraw(QPainter& painter) override;
    void AfterBarsShown() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    CPrintDialogBar* Bar() const;
    // The block takes part in hits and shows its frame: Info is down, or there is no bar.
    bool InfoActive() const;
    // The block is drawn and printed: Info is down.
    bool InfoDrawn() const;
    void UpdateBarScale();
    void OnInfoSwitched();
    void OnPrinterSetup();
    void RefreshView();
    void Redraw();
    // Draws entry `i` where the painter's transform puts it; false when it cannot be drawn.
    bool DrawEntry(QPainter& painter, const PrintLayoutEntry& e, const ClipRect& rect,
                   double scaleX, double scaleY);
    // DrawEntry of `e`, as the sheet's entry drawing calls it.
    SheetEntryPainter EntryPainter(const PrintLayoutEntry& e);
    void RenderSheet(const PrintPageGeometry& g);
    void DrawSelectionFrame(QPainter& painter, const PrintPageGeometry& g) const;
    void OpenContextMenu(std::int32_t entry, const QPoint& globalPoint);

    QPointer<CRecordingView> m_previewed;
    QPointer<CRecordingView> m_lastOtherView; // the view shown before the preview
    std::unique_ptr<platform::PrintTarget> m_target;
    std::unique_ptr<CInfoPrintProperties> m_info;
    TargetMaker m_makeTarget;
    CPrintPreviewLayout m_layout;
    std::optional<PrintPageGeometry> m_geometry;
    bool m_firstTime = true;
    QImage m_sheet; // the sheet as last drawn; null: to be drawn again
};

// Registers the preview for window type 22.
void RegisterPrintPreviewView();

} // namespace ostra
