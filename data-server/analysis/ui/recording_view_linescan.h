// CRecordingViewLinescan: the line-scan display (window type 20, the diagram of a line-scan
// recording): the line of one time point as a diagram of the shown channels with two markers and
// their table (CLinescanDiagramView) above the table of all values of the line
// (CLinescanTableView), hidden until the line-scan diagram bar's Show Table. While a scan writes
// into the document both panes follow the newest line.
//
// A missing pane or bar makes every handler that needs it do nothing.
//
// User-interface thread only; the copy holds the document lock.
#pragma once

#include <data-server/analysis/ui/display_command_map.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <QPointer>

#include <cstdint>

namespace ostra {

class CLinescanDiagramView;
class CLinescanTableView;
class CLinscanDiagramDialogBar;

class CRecordingViewLinescan final : public CMultiPaneRecordingView {
public:
    static constexpr std::int32_t kWindowType = 20;

    explicit CRecordingViewLinescan(QWidget* parent);
    ~CRecordingViewLinescan() override;

    // The view's creation, then the diagram and the hidden table stacked; false (nothing left)
    // when a pane cannot be made.
    bool Create(IRecordingViewOwner* owner) override;
    void OnScanProgress(const void* scanJob) override;
    void OnSwitchComplete() override;
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::LineScanDiagram; }
    void OnImageChanged() override;
    // The diagram's 1.5 times its minimum (at least 400 wide) above the table's extent.
    QSize PreferredSize() override;
    bool GetContentRect(ClipRect& content) override;

    // ---- print, pictures and the clipboard: the diagram pane alone ----
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t part, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t part) override;
    bool PrintTile(QPainter& painter, std::int32_t part, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // The diagram pane as one picture of 10 × its size drawn at factor 12, then the view
    // family's clipboard data.
    void CopyViewToClipboard() override;

    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // Rebuilds both panes keeping zoom and markers.
    void RefreshPanes();

    CLinescanDiagramView* DiagramPane() const;
    CLinescanTableView* TablePane() const;

private:
    static const DisplayCommand<CRecordingViewLinescan> kCommands[];

    CLinscanDiagramDialogBar* Bar();
    void DestroyPanes();

    void OnShowTable(std::int32_t id);
    void OnCopyTable(std::int32_t id);
    void OnSaveTable(std::int32_t id);
    void OnViewMode(std::int32_t id);
    void OnAutozoom(std::int32_t id);
    void OnChannelColours(std::int32_t id);
    void OnSlice(std::int32_t id);
    void OnTablesChanged(std::int32_t id);

    QPointer<CLinescanDiagramView> m_diagram;
    QPointer<CLinescanTableView> m_table;
};

// Registers the display for window type 20.
void RegisterLinescanView();

} // namespace ostra
