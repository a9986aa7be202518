// CMeanOfRoiView: the mean-of-ROIs display (window type 17): for the regions the user draws on the
// image, how their mean intensity within the channels' thresholds (or their area inside them)
// develops over the time points of a time series, computed by a job on its own thread and shown
// in one diagram, one per channel or one per region, and in a table.
//
//   +-------------------+---------+
//   | diagram 0         |         |
//   |-------------------|  image  |
//   | diagram 1 …       |  pane   |
//   +-------------------+---------+
//   | table (on request)          |
//   +-----------------------------+
//
// The job restarts when the regions, the arrangement, the result kind, the plane, the
// thresholds (everything again), the lookup tables (everything again: the values are measured
// after them) or a running scan's completed time points change; a change of the time point, the
// channel colours or the symbol switch only redraws. Its notice (command 1160) rebuilds the
// diagrams and the table on this thread. The job stops when another display becomes current.
//
// User-interface thread only; the panes copy the series under the job's lock.
#pragma once

#include <data-server/analysis/ui/diagram_column_view.h>
#include <data-server/analysis/ui/display_command_map.h>
#include <data-server/views/xy_slice_index.h>

#include <cstdint>

namespace ostra {

class CMeanOfRoiDialogBar;
class CMeanOfRoiDiagramView;
class CMeanOfRoiJob;
class CMeanOfRoiTableView;
class CMeanOfRoiViewXY;

namespace MeanOfRoiCommand {
inline constexpr std::int32_t kResultReady = 1160; // posted for the job
inline constexpr std::int32_t kRestart = 1261;     // posted by the image pane
} // namespace MeanOfRoiCommand

class CMeanOfRoiView final : public CDiagramColumnView {
public:
    static constexpr std::int32_t kWindowType = 17;

    explicit CMeanOfRoiView(QWidget* parent);
    // Asks the job to stop and lets it go: its last reference ends the thread.
    ~CMeanOfRoiView() override;

    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::MeanOfRois; }
    // Stops the job (5000 ms) and hides the bar.
    void HideDisplayBars() override;
    void OnImageChanged() override;
    // The bar lets go of the image's regions: the image may go while another view is shown.
    void ReleaseResources() override;
    // A running scan's completed time points extend the curves; its end measures what it kept.
    void OnScanProgress(const void* scanJob) override;
    QSize PreferredSize() override;
    bool GetContentRect(ClipRect& content) override { return PreferredSizeAsContent(content); }
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;

    // The job started anew from the regions (reusing the values of unchanged ones unless `all`)
    // when something is computable, the panes made for the arrangement and everything drawn
    // from the results the job holds.
    void RestartJob(bool all);
    void RebuildDiagrams();
    void RebuildTable();
    void UpdatePaneVisibility() override;
    void SetZoomAll(double minimum, double maximum) override;
    void ResetZoomAll() override;

    CMeanOfRoiDiagramView* GetDiagramPane(std::int32_t k) const;
    CMeanOfRoiViewXY* GetImagePane() const;
    CMeanOfRoiTableView* GetTablePane() const;
    CMeanOfRoiJob* Job() const { return m_job; }
    // How many of the job's notices reached the panes.
    std::int32_t ResultsShown() const { return m_resultsShown; }
    // The passes started, and the last of them whose notice reached the panes.
    std::int32_t PassesStarted() const { return m_passesStarted; }
    std::int32_t PassShown() const { return m_passShown; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    static const DisplayCommand<CMeanOfRoiView> kCommands[];

    std::int32_t WantedDiagramCount() override;
    CRecordingView* NewImagePane() override;
    AnalysisTableView* NewTablePane() override;
    CRecordingView* NewDiagramPane(std::int32_t k) override;

    CMeanOfRoiDialogBar* Bar() const;
    void StopJob();
    void RedrawAll();
    void UpdateTableButton();
    // The scan's regions, in image coordinates, as the bar's list entry.
    void HandScanRegionsToBar();
    // Whether the recording is being scanned: its series then holds only the time points the
    // scan's reports have completed.
    bool IsScanRunning();
    // The bar's region model let go when it is the image's.
    void ReleaseBarRegions();

    void OnResult(std::int32_t id);
    void OnRestart(std::int32_t id);
    void OnArrangement(std::int32_t id);
    void OnThresholds(std::int32_t id);
    void OnThresholdColors(std::int32_t id);
    void OnRedrawOnly(std::int32_t id);
    void OnChannelColors(std::int32_t id);
    void OnSlice(std::int32_t id);
    void OnTablesChanged(std::int32_t id);
    void OnTool(std::int32_t id);
    void OnDelete(std::int32_t id);
    void OnRegionList(std::int32_t id);

    CMeanOfRoiJob* m_job = nullptr; // one reference, made on first use
    XySlice m_slice;
    // The time points a running scan has completed; -1 while no scan runs.
    std::int32_t m_scannedTimePoints = -1;
    std::int32_t m_resultsShown = 0;
    std::int32_t m_passesStarted = 0;
    std::int32_t m_passShown = 0;
};

// Registers the display for window type 17.
void RegisterMeanOfRoiView();

} // namespace ostra
