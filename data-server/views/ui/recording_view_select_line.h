// CRecordingViewSelectHorizontalLine: the window (type 23) in which the user picks the line of a
// following line scan: the image with one horizontal red line across it, dragged with the mouse
// (a press within 20 pixels takes it). The rest of the system reads and sets the line as a
// specimen position (metres) through the view's line-selection pipe; the release of a drag sends
// the line-changed notice up the pipe once.
//
// User-interface thread only.
#pragma once

#include <data-server/views/selection_lines.h>
#include <data-server/views/ui/recording_view_xy.h>

#include <cstdint>
#include <optional>

namespace ostra {

class CViewDocumentLinks;

// Adds a horizontal line across the image `along` metres down its vertical axis (from the first
// line, or the first plane of an x-z image) to the painter's region list, whose image
// coordinates count voxels of size x.
bool AddSelectionLine(CViewDocumentLinks& links, double along, std::uint32_t colour);

class CRecordingViewSelectHorizontalLine : public CRecordingViewXY {
public:
    static constexpr std::int32_t kWindowType = 23;
    static constexpr std::uint32_t kLineColour = 0x0000FF; // red

    explicit CRecordingViewSelectHorizontalLine(QWidget* parent);

    void OnInitialUpdate() override;
    void ResetMouseModeAndRefresh() override;
    void RefreshDisplayState() override;
    // A selection window shows the image alone: every bar hidden, every button disabled.
    std::optional<ViewKind> BarKind() const override { return ViewKind::Selection; }
    // Column, line and plane 0: the line is drawn over the top of the plane.
    void ApplyDisplayIndices() override;

    // ---- the line-selection pipe ----
    // The selected line as a specimen position through the scan rotation.
    bool GetLinePosition(double& x, double& y);
    // The line nearest below a specimen position, clamped to the image; false (line unchanged)
    // for a zero voxel size y or a value that is not finite.
    bool SetLinePosition(double x, double y);

    // A line boundary: 0 the top edge, lines the bottom edge.
    std::int32_t SelectedLine() const { return m_line; }
    bool IsDragging() const { return m_dragging; }
    // The window y of the selected line; none when the painter cannot place it.
    std::optional<int> LineWindowY();

protected:
    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    class Pipe final : public CLineSelectionPipe {
    public:
        explicit Pipe(CRecordingViewSelectHorizontalLine& view) : m_view(view) {}
        bool GetSelectedHorizontalLine(double& x, double& y) override {
            return m_view.GetLinePosition(x, y);
        }
        bool SetSelectedHorizontalLine(double x, double y) override {
            return m_view.SetLinePosition(x, y);
        }

    private:
        CRecordingViewSelectHorizontalLine& m_view;
    };

    LineSelectionGeometry Geometry();
    // The line under a window point, clamped to the image; false when the painter refuses it.
    bool WindowPointToLine(const QPoint& point, std::int32_t& line);
    bool WithinImageWidth(const QPoint& point) const;

    Pipe m_pipe{*this};
    std::int32_t m_line = 0;
    bool m_dragging = false;
};

// Registers the view for window type 23.
void RegisterSelectHorizontalLineView();

} // namespace ostra
