// CRecordingViewSelectRange: the window (type 24) in which the user picks the range of a
// following range scan along the image's vertical axis (z for x-z images and for single lines
// over planes in time, else y): two red lines at the range's start and end and a green one at its
// middle, each dragged with the mouse. A flat image is stretched vertically until its sides
// differ by at most a factor 1.6; the painter's x:z aspect is the document's again after every
// layout and drawing. The rest of the system reads and sets the positions (metres) through the
// view's range-selection pipe; the release of a drag sends the range-changed notice up the pipe.
//
// User-interface thread only.
#pragma once

#include <data-server/views/selection_lines.h>
#include <data-server/views/ui/recording_view_xy.h>

#include <cstdint>
#include <optional>

namespace ostra {

class CRecordingViewSelectRange : public CRecordingViewXY {
public:
    static constexpr std::int32_t kWindowType = 24;
    static constexpr std::uint32_t kStartColour = 0x0000FF;  // red
    static constexpr std::uint32_t kEndColour = 0x0000FF;    // red
    static constexpr std::uint32_t kMiddleColour = 0x00FF00; // green

    explicit CRecordingViewSelectRange(QWidget* parent);

    void OnInitialUpdate() override;
    // Until a client or the user sets a value, the range follows the image's axis (a scan's
    // window opens before the scan gives its image the axis).
    void OnImageChanged() override;
    void OnGeometryChanged() override;
    void OnScanProgress(const void* scanJob) override;
    void ResetMouseModeAndRefresh() override;
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Selection; }
    void ApplyDisplayIndices() override;
    // The layout of the stretched image.
    bool RecalcLayout(bool quiet, const QRect* target) override;
    bool GetContentRect(ClipRect& content) override;

    // ---- the range-selection pipe ----
    bool GetRangeEnd(double& value) const;
    bool GetRangeStart(double& value) const;
    bool GetMiddlePosition(double& value) const;
    // Clamped to the axis; an end below the start takes the start, a start above the end takes
    // the end; false (range unchanged) for a value that is not finite.
    bool SetRangeEnd(double value);
    bool SetRangeStart(double value);
    bool SetMiddlePosition(double value);

    const SelectionRange& Range() const { return m_range; }
    SelectionAxis Axis();
    double StretchFactor() const { return m_stretch; }
    RangeLine DraggedLine() const { return m_dragged; }
    // The window y of a position on the stretched image; none when the painter cannot place it.
    std::optional<int> PositionWindowY(double position);

protected:
    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    class Pipe final : public CRangeSelectionPipe {
    public:
        explicit Pipe(CRecordingViewSelectRange& view) : m_view(view) {}
        bool GetSelectedUpperPosition(double& position) override {
            return m_view.GetRangeEnd(position);
        }
        bool GetSelectedLowerPosition(double& position) override {
            return m_view.GetRangeStart(position);
        }
        bool GetSelectedCurrentPosition(double& position) override {
            return m_view.GetMiddlePosition(position);
        }
        bool SetSelectedUpperPosition(double position) override {
            return m_view.SetRangeEnd(position);
        }
        bool SetSelectedLowerPosition(double position) override {
            return m_view.SetRangeStart(position);
        }
        bool SetSelectedCurrentPosition(double position) override {
            return m_view.SetMiddlePosition(position);
        }

    private:
        CRecordingViewSelectRange& m_view;
    };

    bool SetValue(RangeLine which, double value);
    // Whether the vertical axis is z.
    bool IsVerticalZ() const;
    // The position under a window point on the stretched image.
    bool WindowPointToPosition(const QPoint& point, double& position);
    // The window y of start, end and middle; false when one does not convert.
    bool LineWindowYs(std::int32_t (&ys)[3]);
    bool WithinImageWidth(const QPoint& point) const;
    // Sets the stretch factor from the image's size and returns the stretched size; the
    // painter's x:z aspect is the document's again after.
    bool StretchedSize(bool quiet, ClipRect& size);
    void RestoreDocumentAspect();
    // The initial range of the axis as it is now, unless a value was set since the window opened.
    void FollowAxisUntilSet();

    Pipe m_pipe{*this};
    SelectionRange m_range;
    SelectionAxis m_initialAxis;
    bool m_rangeSet = false;
    double m_stretch = 1.0;
    RangeLine m_dragged = RangeLine::kNone;
};

// Registers the view for window type 24.
void RegisterSelectRangeView();

} // namespace ostra
