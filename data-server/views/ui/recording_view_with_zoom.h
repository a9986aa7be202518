// CRecordingViewWithZoom: the recording view with zoom by powers of two, the base of the tiled,
// multi-pane and sections views. The zoom lives in the painter's display format (shared by all
// views of the document) and in the zoom bar; the view mirrors it into its scroll model and
// zooms by mouse: in mouse-zoom mode a left click zooms in and a right click out, re-centred on
// the clicked point; Ctrl+wheel does the same step in any mode, keeping the image point under
// the pointer. "+", "-" and "1" run the bar's enlarge, reduce and 1 : 1 commands.
//
// User-interface thread only; every change of the zoom and the layout after it happens under
// the document lock.
#pragma once

#include <data-server/views/ui/recording_view.h>

#include <QPoint>

class QKeyEvent;
class QWheelEvent;

namespace ostra {

namespace ZoomViewCommand {
inline constexpr std::int32_t kSlider = 9040;
inline constexpr std::int32_t kFit = 1014;
inline constexpr std::int32_t kMouseZoom = 1253;
inline constexpr std::int32_t kEnlarge = 1146;
inline constexpr std::int32_t kOneToOne = 1147;
inline constexpr std::int32_t kReduce = 1148;
inline constexpr std::int32_t kResizeFrame = 1015;
inline constexpr std::int32_t kZoomToolbar = 1007;
} // namespace ZoomViewCommand

// The mouse mode of mouse zoom.
inline constexpr std::int32_t kMouseZoomMode = 2;

class CRecordingViewWithZoom : public CRecordingView {
public:
    CRecordingViewWithZoom(std::int32_t windowType, QWidget* parent);

    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // 2^n outside fit-to-window; none in fit-to-window.
    std::optional<double> GetZoomFactor() override;

    // Takes the zoom bar's fit state and exponent into the display format and the scroll model
    // when they differ, laying out again; then applies the bar's mouse-zoom state. True when the
    // format changed; false without a zoom bar.
    bool SyncZoomWithBar();
    // Mouse zoom on: the other tools end and the mouse mode becomes 2; off: mode 2 becomes 0.
    void ApplyMouseZoomState();
    // One zoom step (+1 or -1, kept within -4 ... 6) at a client point: the clicked image point
    // becomes the view's centre, or, with `keepUnderPointer`, stays under the point. Nothing
    // without a zoom bar, in fit-to-window or with an empty image rectangle.
    bool ZoomStepAt(const QPoint& point, std::int32_t step, bool keepUnderPointer);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    struct Command {
        std::int32_t id;
        void (CRecordingViewWithZoom::*handler)(std::int32_t id);
    };
    static const Command kCommands[];

    void OnZoomBarChanged(std::int32_t);
    void OnMouseZoom(std::int32_t) { ApplyMouseZoomState(); }
    void OnZoomFrame(std::int32_t id);
    void OnZoomToolbar(std::int32_t);
    // The exponent into the format, the bar and the scroll model.
    void WriteZoomExponent(std::int32_t exponent);
};

} // namespace ostra
