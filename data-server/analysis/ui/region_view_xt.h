// CRegionViewXT: the base of the x-t panes whose display evaluates one rectangle drawn over the
// recording's x-t image (one row per time point): the mean-of-line and intensity profile
// displays. The bar's tools choose the overlay's tool; a left press with the rectangle tool
// replaces the rectangle by a new one dragged from the point; every change of it is told to the
// display (the subclass's command), and after a finished rectangle the bar's selection tool is
// checked, so that the next press moves or sizes it. Into a recorded picture the pane draws its
// bitmap, stretched into the tile with its aspect kept. The zoom step the display's natural size
// asks of the pane is chosen for the frame's borders around the display.
//
// The subclass names the bar's tools; the pane's display kind, the rectangle's overlay kind and
// the command are its constructor's.
//
// User-interface thread only.
#pragma once

#include <data-server/views/ui/recording_view_time_image_forms.h>

#include <cstdint>
#include <optional>

namespace ostra {

class CRegionViewXT : public CRecordingViewXT {
public:
    // The base, the x-t display kind with the overlay shown, the rectangle tool (checked on the
    // bar) and the overlay's mouse mode.
    void OnInitialUpdate() override;
    bool SelectTile(std::uint32_t index) override;
    // The tool the bar's buttons choose: selection 1, rectangle (the region's kind), none 0; then
    // the overlay's state and mouse mode 1.
    void ApplyTool();
    // Capture, the display told of a changed rectangle, the selection tool after a finished
    // one, and what changed drawn again.
    bool UpdateOverlayState() override;
    // After a change made from the display (not the mouse): what changed drawn again, the
    // mouse never taken.
    void RedrawOverlay();
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

protected:
    // `displayKind`: the format word of the pane's display kind; `regionKind`: the rectangle's
    // overlay kind; `regionCommand`: what the display is told when the rectangle changed.
    CRegionViewXT(std::int32_t windowType, std::int32_t displayKind, std::int32_t regionKind,
                  std::int32_t regionCommand, QWidget* parent);

    // The overlay's tools the bar's buttons choose.
    enum class BarTool { Selection, Rectangle, None };
    // The tool checked on the bar; none without a bar, or when the bar keeps the tool as it is.
    virtual std::optional<BarTool> CheckedTool() const = 0;
    // Whether the bar's selection tool is checked; none without a bar.
    virtual std::optional<bool> SelectionChecked() const = 0;
    // The selection or the rectangle tool checked on the bar; false without a bar.
    virtual bool CheckTool(BarTool tool) = 0;
    // What a print or a picture is drawn with; here the display kind.
    virtual void PrepareForPrint();

    void ApplyDisplayKind();
    void mousePressEvent(QMouseEvent* e) override;
    // The display the pane lies in: its zoom is chosen for the frame around the display, also
    // while the pane is hidden and has never been laid out.
    const QWidget& FramedWidget() const override;

private:
    // The display the pane lies in.
    QWidget* Display() const;

    std::int32_t m_displayKind;
    std::int32_t m_regionKind;
    std::int32_t m_regionCommand;
};

} // namespace ostra
