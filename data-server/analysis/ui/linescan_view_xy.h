// CLinescanViewXY: the line-scan xy window (window type 21, display button 1110): the xy image a
// line scan's line is chosen on (the document's second image, or its own before a line scan took
// its place) with the scan line as element 0 of the image's profile overlay. The user sets the
// line (Set Line), moves it (Move Line) or draws a free path (Spline) with the line-scan xy bar's
// tools; the rest of the system reads the line in stage coordinates through the view's line-scan
// pipe, and each finished edit tells it the line changed (a free path is sent as its points). A
// document holding a line scan shows the newest line of every shown channel as curves across the
// image, along the line it was scanned on (or the bottom quarter for a free path), recomputed
// for every paint, print and picture and kept only in the painter's temporary overlay of that
// drawing; while the scan runs every report of a newer line repaints the window at once.
//
// While the document is busy or may no longer be scanned into, the line cannot be edited: the
// bar is hidden and no tool is active. The Delete key never removes the line.
//
// User-interface thread only; drawing and scan following hold the document lock.
#pragma once

#include <data-server/analysis/linescan_xy_geometry.h>
#include <data-server/views/ui/recording_view_xy.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;

namespace ostra {

class CLinscanXyDialogBar;

class CLinescanViewXY final : public CRecordingViewXY {
public:
    static constexpr std::int32_t kWindowType = 21;

    explicit CLinescanViewXY(QWidget* parent);

    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    // Mouse zoom stays; other modes become line editing with the bar's tool.
    void OnSwitchComplete() override;
    void ResetMouseModeAndRefresh() override { RefreshDisplayState(); }
    std::optional<ViewKind> BarKind() const override { return ViewKind::LineScanXy; }
    // The line-scan xy bar is shown while a new line may be chosen.
    bool BarsViewAllows() override { return MayChooseLine(); }
    // The channel count and colours of the document's image into the channels bar and painter.
    void ReleaseResources() override;
    // The scanned line comes back from the new recording.
    void OnImageChanged() override;
    void OnScanProgress(const void* scanJob) override;
    // The document became busy or idle (or may no longer be scanned into): the window refreshes.
    void OnBusyChanged();
    void ApplyDisplayIndices() override;
    // Format word 0x2081 for an image of one line per plane, else 0x80, with the overlay shown.
    void ApplyDisplayKind();
    bool SelectTile(std::uint32_t index) override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // Capture, the tool after a finished element, the bar's width and the redraw.
    bool UpdateOverlayState() override;

    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    QImage CreateViewBitmap(bool dib) override;

    // ---- the line-scan pipe ----
    // Stage terms of element 0's first two knots; false (0 given) without them or the image.
    bool GetLineCentreX(double& x);
    bool GetLineCentreY(double& y);
    bool GetLineAngle(double& angle);
    bool GetLineLength(double& length);
    // The line the document's line scan was scanned along replaces the overlay; nothing for a
    // free path, without a line scan or without usable geometry.
    bool RestoreFromRecording();
    bool IsSplineLine() const { return m_spline != 0; }
    // Whether the line may not be edited now: the scan set-up says so.
    bool IsLineLocked();

    // Bar tool: Move Line 1, Set Line 7, Spline 18, none 0; then the overlay refresh and line
    // editing.
    void ApplyToolFromBar();
    // Whether a new line may be chosen: the document is idle and may still be scanned into.
    bool MayChooseLine();

    const StraightScanLine& StoredLine() const { return m_line; }
    // The knots of element 0 of the line overlay; none without the element.
    std::optional<std::vector<OverlayPoint>> LineKnots();
    const LinescanXyCounters& DrawnCounters() const { return m_drawn; }
    // The time point of the line scan whose line is drawn, 0-based.
    std::int32_t ProfileTime() const { return m_profileTime; }
    // How many times the window drew itself at once for a newer line.
    std::int32_t ImmediateDraws() const { return m_immediateDraws; }

protected:
    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool RoutesMouseToOverlay() const override;

private:
    class Pipe final : public CLineScanPipe {
    public:
        explicit Pipe(CLinescanViewXY& view) : m_view(view) {}
        bool GetLineCentreX(double& x) override { return m_view.GetLineCentreX(x); }
        bool GetLineCentreY(double& y) override { return m_view.GetLineCentreY(y); }
        bool GetLineAngle(double& angle) override { return m_view.GetLineAngle(angle); }
        bool GetLineLength(double& length) override { return m_view.GetLineLength(length); }
        bool ResetLine() override { return m_view.RestoreFromRecording(); }
        bool IsLineFrozen() override { return m_view.IsSplineLine(); }
        bool IsLineNotFrozen() override { return !m_view.IsSplineLine(); }

    private:
        CLinescanViewXY& m_view;
    };

    CLinscanXyDialogBar* Bar();
    // The document's line scan: its image, when that is not the one shown and not a line-select
    // scan's.
    CImageContainer* ScannedImage();
    LinescanImageGeometry ShownGeometry();
    // The bar hidden and no tool while no new line may be chosen, the spline flag from the scan.
    void ApplyLineLock();
    // The tool the bar's buttons choose, without changing the mouse mode.
    void SetToolFromBar();
    // The overlay holds only this line as an element of `kind`.
    void ShowLine(const StraightScanLine& line, std::int32_t kind);
    std::optional<ScanLineGeometry> Geometry();
    void SendSplinePath();
    // The spline flag, which the window manager also reads as whether the line is curved.
    void SetSpline(bool spline);
    // The profiles of the newest line (and the recorded path) into the temporary overlay.
    void AddProfiles();
    // `draw` under the document lock with the profiles in the temporary overlay, cleared after.
    void DrawWithProfiles(const std::function<void()>& draw);
    // The window draws itself at once; false without a window to draw on.
    bool DrawNow();
    void OnSliceBar();
    void OnLineWidth();
    void OnLineColour();

    Pipe m_pipe{*this};
    StraightScanLine m_line;
    std::int32_t m_spline = 0;
    LinescanXyCounters m_drawn;
    std::int32_t m_profileTime = 0;
    std::int32_t m_immediateDraws = 0;
    std::optional<bool> m_mayChoose; // as last seen, for the busy notice
    bool m_followingScan = false;    // a line scan's reports came since its start
};

// Registers the window for window type 21.
void RegisterLinescanXyView();

} // namespace ostra
