// CMeanOfLineView: the mean-of-line display (window type 19): the x-t image of a line scan with
// a rectangle drawn in it, and for every time point of the rectangle and every channel the mean
// of the samples within the channel's thresholds, or the length of line they cover, computed by
// a job on its own thread and shown over time in one diagram or one per channel, and in a table.
//
//   +-------------------+---------+
//   | diagram 0         |         |
//   |-------------------|  x-t    |
//   | diagram 1 …       |  image  |
//   +-------------------+---------+
//   | table                       |
//   +-----------------------------+
//
// The job recomputes on the bar's and the document's changes and when the display becomes
// current; it is stopped when another display becomes current and when the image changes. Its
// notice (command 1070) rebuilds the diagrams and the table on this thread.
//
// User-interface thread only; the panes read the result under the job's lock.
#pragma once

#include <data-server/analysis/ui/diagram_column_view.h>
#include <data-server/analysis/ui/display_command_map.h>

#include <cstdint>

namespace ostra {

class CMeanOfLineDialogBar;
class CMeanOfLineDiagramView;
class CMeanOfLineTableView;
class CMeanOfLineViewXT;
class CMeanOfLineWorker;

class CMeanOfLineView final : public CDiagramColumnView {
public:
    static constexpr std::int32_t kWindowType = 19;

    explicit CMeanOfLineView(QWidget* parent);
    // Asks the job to stop, marks it abandoned and lets it go.
    ~CMeanOfLineView() override;

    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::MeanOfLine; }
    // Stops the job (5000 ms) and hides the bar.
    void HideDisplayBars() override;
    void OnImageChanged() override;
    QSize PreferredSize() override;
    bool GetContentRect(ClipRect& content) override { return PreferredSizeAsContent(content); }
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;

    // Starts the job (without force only when the request changed) and rebuilds the panes.
    void Recompute(bool force);
    void RebuildDiagrams();
    void RebuildTable();
    void UpdatePaneVisibility() override;
    void OnRegionFromOverlay();
    void OnRegionFromBar();
    void SetZoomAll(double minimum, double maximum) override;
    void ResetZoomAll() override;

    CMeanOfLineDiagramView* GetDiagramPane(std::int32_t k) const;
    CMeanOfLineViewXT* GetXtPane() const;
    CMeanOfLineTableView* GetTablePane() const;
    CMeanOfLineWorker* Job() const { return m_job; }
    // The job's computation count when its last notice was shown.
    std::int32_t ShownComputation() const { return m_shownComputation; }

private:
    static const DisplayCommand<CMeanOfLineView> kCommands[];

    std::int32_t WantedDiagramCount() override;
    CRecordingView* NewImagePane() override;
    AnalysisTableView* NewTablePane() override;
    CRecordingView* NewDiagramPane(std::int32_t k) override;

    CMeanOfLineDialogBar* Bar() const;
    // The diagrams made anew when the arrangement wants another count, then every pane shown,
    // laid out and rebuilt.
    void RefreshPanes();
    void StopJob();
    // One rectangle of the bar's ranges in the x-t pane's overlay; false without bar or pane.
    bool PutBarRegionInOverlay();
    void ApplyThresholds();
    void ApplyRegionStyle();
    void UpdateBarState();

    void OnTablesChanged(std::int32_t id);
    void OnTool(std::int32_t id);
    void OnRegionCommand(std::int32_t id);
    void OnArrangement(std::int32_t id);
    void OnChannelColors(std::int32_t id);
    void OnThresholds(std::int32_t id);
    void OnThresholdColors(std::int32_t id);
    void OnRegionStyle(std::int32_t id);
    void OnResult(std::int32_t id);

    CMeanOfLineWorker* m_job = nullptr; // one reference, made on first use
    std::int32_t m_shownComputation = 0;
};

// Registers the display for window type 19.
void RegisterMeanOfLineView();

} // namespace ostra
