// CHistogramView: the histogram window of a recording (window type 14). For one plane and time
// point it shows the intensity histogram of every displayed channel as a bar diagram, optionally
// the table of their frequencies, and beside them the two-channel scatter diagram and the image
// with the area measurement, in a pane layout:
//
//   root, side by side:  column 0                  column 1          column 2
//                        diagram of channel 0      scatter diagram   area measurement
//                        ...
//                        diagram of channel n-1
//                        table
//
// The histogram bar says how the histograms are counted (step, ignore black, ignore highest,
// ignore rare values, mask mode) and which panes are shown; the scaling dialog how far the
// frequency axes reach. The display recomputes the histograms when the bar's options, the slice,
// the lookup tables or the channel colours change, and follows a running scan: each report
// recomputes at the position of the report before it, and the scan's end at the last one. A
// recompute from the channel colours or a scan keeps a zoom in the diagrams; the scaling dialog,
// the options, a slice change and the right button reset it.
//
// The scatter diagram and the area measurement take the commands of their tools through
// OnImagePaneCommand; Delete and Space reach the pane of the mode (the scatter diagram in the
// scatter mode, else the area measurement).
//
// User-interface thread only. Recomputations hold the document lock.
#pragma once

#include <data-server/analysis/histogram_scaling.h>
#include <data-server/analysis/histogram_scan_follow.h>
#include <data-server/analysis/ui/display_command_map.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CHistogramAreaMeasureView;
class CHistogramDiagramView;
class CHistogramScatterView;
class CHistogramTableView;

class CHistogramView : public CMultiPaneRecordingView {
public:
    explicit CHistogramView(QWidget* parent);
    ~CHistogramView() override;

    // The base creation, then the panes for the image's channels; false (nothing left) when
    // there is no channel or a pane cannot be made.
    bool Create(IRecordingViewOwner* owner) override;
    // The bar's step: 16 for 12-bit images, else 1.
    void OnInitialUpdate() override;
    // Follows a running scan (see above); every report reaches the area-measure pane too.
    void OnScanProgress(const void* scanJob) override;
    // After a switch to the display: the mouse modes of other windows' tools end, then the
    // refresh.
    void OnSwitchComplete() override;
    void ResetMouseModeAndRefresh() override;
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Histogram; }
    // The panes are made again for the image's channels, and the display refreshed.
    void ReleaseResources() override;
    void Relayout() override;
    QSize PreferredSize() override;
    bool GetContentRect(ClipRect& content) override;
    // Print parts: the shown diagrams top to bottom, the scatter diagram, then the area pane's
    // image and its result table.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    // The print settings' menu of the pane that prints the part.
    bool ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner, std::int32_t screenX,
                                 std::int32_t screenY) override;
    // The area-measure pane's result table.
    bool GetClipboardText(std::string& text, std::int32_t index) override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // Counts the displayed channels' histograms at (plane, time) (0-based; -1: the slice bar's)
    // and hands them to the diagrams and the table, which draw at once.
    void RecomputeHistograms(bool resetZoom, std::int32_t plane = -1, std::int32_t time = -1);
    // Rows, table and columns shown as the display format's channel colours and the bar say;
    // each diagram takes its channel's colour.
    void UpdatePaneVisibility();
    // The scaling dialog: on OK the scaling is stored, handed to the diagrams and the histograms
    // are recomputed with the zoom reset.
    void OnScaling();
    // The two-channel kernel over the image pane's plane with the scatter diagram's mask (mask
    // mode) or region; the results go to the bar, the image pane is redrawn at once and the
    // scatter diagram later. Nothing without both panes, their painters, the bar or the image.
    void ComputeScatterStatistics();

    // The panes at their places; null where the place holds no pane of that kind.
    CHistogramDiagramView* GetDiagramPane(std::int32_t channel) const;
    CHistogramTableView* GetTablePane() const;
    CRecordingView* GetScatterPane() const;
    CRecordingView* GetAreaMeasurePane() const;
    CHistogramScatterView* ScatterPane() const;
    CHistogramAreaMeasureView* AreaMeasurePane() const;

    std::int32_t PaneChannelCount() const { return m_channels; }
    const std::vector<std::uint32_t>& ChannelColours() const { return m_colours; }
    const HistogramScaling& Scaling() const { return m_scaling; }
    const CHistogramScanFollower& ScanFollower() const { return m_follow; }

protected:
    // The bar learns the image's channel count the first time it shows.
    void AfterBarsShown() override;
    // The panes of columns 1 and 2, children of the view.
    virtual CRecordingView* MakeScatterPane();
    virtual CRecordingView* MakeAreaMeasurePane();
    // Whether a pane at column 1 or 2 is one of them.
    virtual bool IsScatterPane(const QWidget* pane) const;
    virtual bool IsAreaMeasurePane(const QWidget* pane) const;
    // The commands of the area measurement's and the scatter diagram's tools.
    virtual bool OnImagePaneCommand(std::int32_t id, std::int32_t notification);
    bool IsScatterMode() const;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static const DisplayCommand<CHistogramView> kCommands[];

    bool CreatePanes(std::int32_t channels);
    QWidget* PaneAt(std::int32_t depth, std::initializer_list<std::int32_t> path) const;
    // The panes the print and the pictures take: shown, with room.
    std::vector<CHistogramDiagramView*> ShownDiagrams() const;
    // The pane that prints part `tile` and the part's number there; the layout of `page` when
    // asked for.
    struct PrintPart {
        CRecordingView* pane = nullptr;
        std::int32_t part = 0;
        ClipRect share;
    };
    std::optional<PrintPart> FindPrintPart(std::int32_t tile, const ClipRect& page) const;
    static bool IsShownPane(const QWidget* pane);
    // Shows the panes as the bar says, lays them out and draws them again.
    void ShowPanesAgain();
    void TakeSlicePosition();

    void OnSlice(std::int32_t id);
    void OnTablesChanged(std::int32_t id);
    void OnChannelColors(std::int32_t id);
    void OnShowTable(std::int32_t id);
    void OnAreaMeasure(std::int32_t id);
    void OnScatterMode(std::int32_t id);
    void OnOptionChanged(std::int32_t id);
    void OnCopyTable(std::int32_t id);
    void OnSaveTable(std::int32_t id);
    void OnAspectRatio(std::int32_t id);
    void OnFitToWindow(std::int32_t id);
    void OnAreaChannel(std::int32_t id);
    void OnScalingCommand(std::int32_t id);
    void OnScatterStatistics(std::int32_t id);
    // The bar's colour of the first (`first`) or second source into the channels bar, and into
    // the other source when both are one channel; then both image panes take the colours.
    void TakeSourceColour(bool first);
    // Delete and Space (see above); false for other keys or without a bar.
    bool OnPaneKey(int key);

    std::int32_t m_channels = 0; // the channels the panes were made for
    std::vector<std::uint32_t> m_colours;
    CHistogramScanFollower m_follow;
    HistogramScaling m_scaling;
};

// Registers the view for window type 14.
void RegisterHistogramView();

} // namespace ostra
