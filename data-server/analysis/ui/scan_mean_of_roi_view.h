// CScanMeanOfRoiView: the scan mean-of-regions display (window type 18): the mean intensities
// that a mean-of-regions scan measures in each region of interest, over time, in one diagram, one
// per channel or one per region, beside the image the regions were set up on, and in a table.
//
//   +-------------------+---------+
//   | diagram 0         |         |
//   |-------------------|  image  |
//   | diagram 1 …       |  pane   |
//   +-------------------+---------+
//   | table (on request)          |
//   +-----------------------------+
//
// A running scan's reports set the time points shown; however fast they come, at most one
// rebuild (command 1275) waits in the queue. Every rebuild keeps a time window the user scrolled
// back and slides one that lies at the end of the data.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/scan_mean_of_roi_progress.h>
#include <data-server/analysis/ui/diagram_column_view.h>

#include <cstdint>

namespace ostra {

class CScanMeanOfRoiDialogBar;
class CScanMeanOfRoiDiagramView;
class CScanMeanOfRoiTableView;
class CScanMeanOfRoiViewXY;

class CScanMeanOfRoiView final : public CDiagramColumnView {
public:
    static constexpr std::int32_t kWindowType = 18;

    explicit CScanMeanOfRoiView(QWidget* parent);

    bool Create(IRecordingViewOwner* owner) override;
    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::ScanMeanOfRois; }
    void OnImageChanged() override;
    void OnScanProgress(const void* scanJob) override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // Part 0 the image pane when there is one, then the visible diagrams (never the table).
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;

    void RebuildDiagrams();
    void RebuildTable();
    void SetZoomAll(double minimum, double maximum) override;
    // Every diagram shows the time window [start, end] (the last pane's scroll bar moved).
    void SetTimeWindowAll(double start, double end);
    void ResetZoomAll() override;

    CScanMeanOfRoiDiagramView* GetDiagramPane(std::int32_t k) const;
    CScanMeanOfRoiViewXY* GetImagePane() const;
    CScanMeanOfRoiTableView* GetTablePane() const;
    // The time points shown, and how many rebuilds the reports asked for.
    std::int32_t TimePoints() const { return m_timePoints; }
    std::int32_t Rebuilds() const { return m_rebuilds; }

protected:
    void AfterBarsShown() override;

private:
    std::int32_t WantedDiagramCount() override;
    // The image pane only when the data have an image the regions were set up on.
    CRecordingView* NewImagePane() override;
    AnalysisTableView* NewTablePane() override;
    CRecordingView* NewDiagramPane(std::int32_t k) override;
    void UpdatePaneVisibility() override;

    CScanMeanOfRoiDialogBar* Bar() const;
    void UpdateBarState();
    void PassRoisToBar();
    // The window manager's relayout is the panes' own.
    void Relayout() override;
    void SetTimePointCount(std::int32_t count);
    // The last diagram's scroll bar (the one the display shows) set from the time points.
    void UpdateLastScrollBar();
    // All the data's time points, or none while they are being scanned.
    void TakeTimePointsOfData();

    std::int32_t m_timePoints = 0;
    std::int32_t m_rebuilds = 0;
    CScanMeanOfRoiProgress m_progress;
};

// Registers the display for window type 18.
void RegisterScanMeanOfRoiView();

} // namespace ostra
