// CTopographyIsoLinesView: the flat image pane of the topography window (pane 1). It shows the
// surface intensity, the heights in the depth palette or the intensity gradient, with iso-lines
// of the heights and a height legend as the bar's display choice says, the profile line the user
// drags in the profile mouse mode with the profile pane's two markers on it, and the parameter
// table below the image. While "Manu Tilt" is down the two tilt bars replace the scroll bars and
// a left-button drag tilts the surface.
//
// The image is drawn from the pane's top-left corner at the zoom bar's factor (1014 fits it into
// the pane); the profile line is kept in image pixels.
//
// Print and copy parts: 0 the image at the first zoom step of 0 ... -4 that keeps it within
// 4,410,000 pixels, then the legend (with a height choice, its screen size x 10) and the
// parameter table (x 12 wide, x 10 high) while they are shown.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/topography/topography_view_rules.h>
#include <data-server/analysis/topography/ui/topography_tilt_control.h>
#include <data-server/views/ui/recording_view.h>

#include <QImage>

#include <cstdint>
#include <optional>

class QScrollBar;

namespace ostra {

class CImageContainer;
class CTopographyDialogBar;

namespace TopographyIsoLinesCommand {
inline constexpr std::int32_t kProfileLineMoved = 1202;
inline constexpr std::int32_t kTilt = 1386;
inline constexpr std::int32_t kTiltEnded = 1476;
} // namespace TopographyIsoLinesCommand

class CTopographyIsoLinesView final : public CRecordingView {
public:
    static constexpr std::int32_t kProfileMouseMode = 4;

    explicit CTopographyIsoLinesView(QWidget* parent);
    ~CTopographyIsoLinesView() override;

    void OnInitialUpdate() override;

    // The image the pane paints for the bar's display choice; the recording's own image when the
    // chosen one does not exist or is empty.
    CImageContainer* GetDisplayImage();
    // The iso-line distance and offset in metres, then a redraw.
    void UpdateIsoLines(double distance, double offset);
    double IsoLineDistance() const { return m_isoDistance; }
    double IsoLineOffset() const { return m_isoOffset; }
    // Deletes the gradient image; the next paint of "Gradient" builds it anew.
    void ReleaseGradientImage();
    CImageContainer* GradientImage() const { return m_gradient; }
    // The drawn profile line in image pixels; false when none is drawn.
    bool GetProfileLine(TopographyLine& line) const;
    void SetProfileLine(const TopographyLine& line);
    void SetMarkers(bool shown1, bool shown2, double distance1, double distance2);
    // 0 for the plain mode, 4 for the profile line.
    void SetLineMouseMode(std::int32_t mode);
    std::int32_t LineMouseMode() const { return m_mouseMode; }
    // The tilt bars while "Manu Tilt" is down, with their positions from the bar's slopes.
    void ShowTiltBars();
    // The angle readout while a tilt bar moves.
    CAnnotationWindow* TiltReadout() const { return m_tilt.Readout(); }
    QScrollBar* TiltBar(bool horizontal) const;
    // The parameter table's text on the clipboard.
    void CopyParameters();
    // While "Roughn." or "Volume" is down a right click offers "Copy parameters to clipboard".
    void ShowContextMenu(const QPoint& at);
    // The picture the pane shows, at the pane's size.
    QImage RenderPicture();
    QSize ContentSize();
    // The zoom bar's fit state or step as the pane's zoom (9040, 1014).
    void OnZoomCommand();
    double ZoomFactor() const { return m_zoom; }

    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    // The pane's picture stretched into `rect`.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;

protected:
    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    CTopographyDialogBar* Bar();
    CImageContainer* ChosenImage(const TopographyImageChoice& choice);
    // The legend at `origin` at a size (below 0: the screen); its extent, empty without one.
    QSize DrawLegend(QPainter& painter, CImageContainer& display, const QPoint& origin, double size,
                     bool measureOnly);
    // The chosen image at one pixel a pixel with its iso-lines; whether the legend goes beside.
    QImage ComposeImage(CImageContainer*& image, CImageContainer*& display, bool& legend);
    // The profile line and its markers in image pixels x zoom.
    void DrawLineAndMarkers(QPainter& painter, CImageContainer& image, double zoom);
    QPointF ImagePoint(const QPoint& at) const;
    enum class PrintPart : std::uint8_t { None, Image, Legend, Table };
    struct PrintParts {
        QImage image; // at one pixel a pixel
        CImageContainer* source = nullptr;
        CImageContainer* display = nullptr;
        double zoom = 1.0;
        QSize imageSize{0, 0}, legendSize{0, 0}, tableSize{0, 0}; // natural sizes of the parts
        bool legendShown = false;
    };
    std::optional<PrintParts> LayOutPrintParts();
    static PrintPart PartOf(const PrintParts& parts, std::int32_t tile);
    void DrawParameterTable(QPainter& painter, CImageContainer& display, int imageBottom);

    CImageContainer* m_gradient = nullptr; // one reference
    double m_isoDistance = 0.0;
    double m_isoOffset = 0.0;
    std::optional<TopographyLine> m_line;
    bool m_markerShown[2] = {false, false};
    double m_markerDistance[2] = {0.0, 0.0};
    std::int32_t m_mouseMode = 1;
    double m_zoom = 1.0;
    bool m_dragging = false;
    QPoint m_dragStart;
    CTopographyTiltControl m_tilt{*this, [this] { return Bar(); }};
};

} // namespace ostra
