// CRecordingViewColocalisation: the colocalisation display (window type 16): the masked image on
// the left and the scatter diagram of two channels' display values on the right, side by side in
// a pane layout. The user marks a region of value pairs on the diagram with the colocalisation
// bar's tools; after every change the display runs the colocalisation kernel over the shown plane
// with the diagram's mask, which writes the masked image's mask and the statistics (pixels that
// match and that differ, their area, the two channels' means and deviations) that the bar shows
// and the result table, the print-out and the clipboard carry.
//
// The bar holds the settings (the two source channels, their colours, the mask colour and how
// masked pixels are shown, the inverse mask) and the last results; the display holds its panes.
// A missing pane, bar or painter makes every handler do nothing.
//
// User-interface thread only; the computation holds the document lock.
#pragma once

#include <data-server/analysis/ui/display_command_map.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <QPointer>

#include <cstdint>

class QKeyEvent;

namespace ostra {

class CColocalisationDialogBar;
class CColocalisationViewScatter;
class CColocalisationViewXY;
class CTextTable;

class CRecordingViewColocalisation final : public CMultiPaneRecordingView {
public:
    static constexpr std::int32_t kWindowType = 16;
    static constexpr std::int32_t kComputeCommand = 1246;

    explicit CRecordingViewColocalisation(QWidget* parent);

    // The view's creation, then the two panes, each after its first update, in a layout of two
    // side-by-side panes; false (the view is destroyed) when a pane cannot be made.
    bool Create(IRecordingViewOwner* owner) override;

    // ---- what the window manager tells the display ----
    // Mouse modes 0, 3 and 4 become 0, mouse zoom stays; then the refresh.
    void OnSwitchComplete() override;
    // The view family's refresh, then the slice bar's ranges, the masked-image kind, the mask
    // colour and the bar's channels, and the fit, slice, zoom, channel and colour handlers in
    // turn (each computing where it does).
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Colocalisation; }
    // The channels and colours refreshed, the display refreshed and the panes redrawn; the
    // document painter's display kind is left as the shown view had it.
    void ReleaseResources() override;
    void OnImageChanged() override;
    // Both panes' content side by side with the splitter between; their widths become the panes'
    // shares. The preferred size and the frame's fit take it, so that the image's step is chosen
    // for the frame's work area with the diagram beside it, as an image window chooses its own.
    bool GetContentRect(ClipRect& content) override;
    // The frame fitted to the panes' content at the step, the panes laid out at it.
    bool ZoomFrame(bool redraw, std::int32_t step, std::int32_t exponent) override;

    // ---- print, pictures and the clipboard ----
    // Part 0 the masked image and part 1 the scatter diagram side by side in the top nine tenths
    // of the page, split by the panes' widths; part 2 the statistics centred below them.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t part, const ClipRect& page) override;
    bool PrintTile(QPainter& painter, std::int32_t part, const QPoint& origin, double scaleX,
                   double scaleY) override;
    // Index 0 the statistics table, index n the view family's text n - 1.
    bool GetClipboardText(std::string& text, std::int32_t index) override;
    // The masked image and the scatter diagram side by side, split by the panes' widths; true
    // only when both are drawn.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // Asks which picture to copy; the chosen pane's bitmap and clipboard block go to the
    // clipboard, Cancel leaves it as it was.
    void CopyViewToClipboard() override;

    // ---- the statistics ----
    // Runs the kernel with both panes' masks and formats; its results go to the bar, failures
    // keep the old ones. Both panes are redrawn either way.
    void Compute();
    // The bar's last results as the 2 x 7 result table.
    bool FillResultTable(CTextTable& table);
    // The result table as seven lines in the rectangle, in the font "Arial" of `fontSize`.
    bool DrawResultText(QPainter& painter, std::int32_t fontSize, const QRect& rect);
    QSize GetResultTextExtent(std::int32_t fontSize);

    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    CColocalisationViewXY* ImagePane() const;
    CColocalisationViewScatter* ScatterPane() const;

protected:
    // Delete deletes the scatter diagram's selected elements (all when none is selected); Space
    // in mouse mode 1 switches between the selection tool and flood fill.
    void keyPressEvent(QKeyEvent* e) override;

private:
    static const DisplayCommand<CRecordingViewColocalisation> kCommands[];

    CColocalisationDialogBar* Bar() const;
    bool HasPanes() const;
    bool IsLinePerPlane();
    // The kernel's run; with `recomputePictures` both panes' pictures are rendered again.
    void RunCompute(bool recomputePictures);
    // The panes' content at their zoom now side by side; their widths become the layout's
    // shares.
    QSize PanesSize();
    // The panes placed by their shares and laid out again.
    void RelayoutPanes();
    // The display's zoom step (x2 or /2) run on the scatter pane's painter and zoom state.
    void StepScatterZoom(std::int32_t step);
    // The panes take the bar's colours: the masked image both source colours and the mask
    // colour, the scatter diagram the mask colour; both are rendered again.
    void TakeColors();
    // The bar's colour of source 1 (`first`) or 2 becomes its channel's colour, and the other
    // source's colour when both are one channel; then the panes take the colours.
    void TakeSourceColor(bool first);
    void RedrawPanes();

    void OnSliceChanged(std::int32_t id);
    void OnFitToWindow(std::int32_t id);
    void OnOverlayTool(std::int32_t id);
    void OnDeleteElements(std::int32_t id);
    void OnClearMask(std::int32_t id);
    void OnDisplayTablesChanged(std::int32_t id);
    void OnChannelsChanged(std::int32_t id);
    void OnColor1Changed(std::int32_t id);
    void OnColor2Changed(std::int32_t id);
    void OnMaskColorChanged(std::int32_t id);
    void OnMouseZoom(std::int32_t id);
    void OnCompute(std::int32_t id);
    void OnInverseMask(std::int32_t id);
    void OnEnlargeScatter(std::int32_t id);
    void OnReduceScatter(std::int32_t id);
    void OnAspectRatioCommand(std::int32_t id);
    void OnChannelColorsChanged(std::int32_t id);

    QPointer<CColocalisationViewXY> m_image;
    QPointer<CColocalisationViewScatter> m_scatter;
};

// Registers the display for window type 16.
void RegisterColocalisationView();

} // namespace ostra
