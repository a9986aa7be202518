// CProfileViewXY: the image pane of the profile display: the current plane and time point with the
// profile line as element 0 of the image's profile overlay (shared by every pane that shows the
// recording), the two marker circles (marker 1 red, marker 2 blue) where the diagram's markers
// lie along the line, and, when the bar's "Draw diagram in image" is down and the line is
// straight, the profiles drawn over the image. The marks live in the painter's temporary overlay,
// rebuilt for every paint.
//
// In mouse mode 4 the mouse edits the line: pressing while a line exists starts a new one alone,
// every move sends the display its line-changed command at once (so that the diagram and the
// table follow the line while it is drawn), and the release posts it.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/profile_line.h>
#include <data-server/views/ui/recording_view_xy.h>

#include <cstdint>
#include <optional>

namespace ostra {

class CRecordingViewProfile;

class CProfileViewXY final : public CRecordingViewXY {
public:
    explicit CProfileViewXY(CRecordingViewProfile* display);

    // The xy view's first update, then the profile kind with the overlay shown.
    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    // Format word 0x2081 for vertical sections, 0x80 for other images.
    void ApplyDisplayKind();
    bool SelectTile(std::uint32_t index) override;

    // Which markers are shown and their distances (metres along the line); redraws at once.
    void SetMarkers(bool shown1, bool shown2, double distance1, double distance2);
    const ProfileMarks& Markers() const { return m_marks; }

    // The kind of element 0 of the profile overlay and its knots; none without an element.
    std::optional<ProfileLine> GetLineKnots();

    // Capture, the display's notification (mode re-armed, line width) and the redraw: the whole
    // pane while the diagram is drawn into the image, else what the overlay changed.
    bool UpdateOverlayState() override;

    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

protected:
    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // The markers and the in-image diagram into the temporary overlay; nothing without the
    // image, the profile bar or the channels bar.
    void AddProfileMarks();
    void AddMarkerCircles(const ProfileLine& line, const ProfileImage& image);
    void AddInImageDiagram(const ProfileLine& line, const ProfileImage& image);
    bool InImageRect(const QPoint& point) const;
    bool IsDiagramInImage() const;

    CRecordingViewProfile* m_display;
    ProfileMarks m_marks;
};

} // namespace ostra
