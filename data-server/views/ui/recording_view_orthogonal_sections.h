// CRecordingViewOrthogonalSections: the view of window type 7: a z-stack as three orthogonal
// sections through the section point (x, y, z): the xy plane at z, the xz section at y above it
// and the yz section at x beside it, each framed in its colour, with the cut lines of the other
// two sections. In point-selection mode (3) a press jumps the point or starts a drag of a line
// or of the crossing; with a marked start point and the bar in distance mode a yellow line runs
// to the point and the bar shows the 3-D distance in micrometres. The point is mirrored into
// the display indices, the display format's 3-D point and the ortho bar on every change.
//
// User-interface thread only. Layout and drawing run under the document lock; printing, which
// changes the zoom for a moment, also holds the view's print lock.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/views/ortho_section_copies.h>
#include <data-server/views/ortho_section_drag.h>
#include <data-server/views/ortho_section_layout.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <QImage>
#include <QRegion>

#include <array>

#include <mutex>

namespace ostra {

namespace OrthoViewCommand {
inline constexpr std::int32_t kXSlider = 1168;
inline constexpr std::int32_t kYSlider = 1169;
inline constexpr std::int32_t kZSlider = 1170;
inline constexpr std::int32_t kXField = 1171;
inline constexpr std::int32_t kYField = 1172;
inline constexpr std::int32_t kZField = 1173;
inline constexpr std::int32_t kSelectPoint = 350;
inline constexpr std::int32_t kDistanceMode = 351;
inline constexpr std::int32_t kMarkStart = 352;
} // namespace OrthoViewCommand

namespace OrthoViewError {
// "Can not calculate the screen size.\n No access to image data. "
inline constexpr ErrorCodeWord kNoScreenSize = 0x14007029;
// "No valid image data avaliable for painting."
inline constexpr ErrorCodeWord kNoImageData = 0x12007024;
inline constexpr ErrorCodeWord kOutOfDrawingResources = 0x13007026;
// "Out of drawing resources." for a frame drawn outside screen painting.
inline constexpr ErrorCodeWord kFrameResources = 0x14007026;
} // namespace OrthoViewError

class CRecordingViewOrthogonalSections : public CRecordingViewWithZoom {
public:
    static constexpr std::int32_t kWindowType = 7;
    // The accepted zoom factors in fit-to-window.
    static constexpr double kMinimumFitFactor = 0.00001;
    static constexpr double kMaximumFitFactor = 10000.0;

    CRecordingViewOrthogonalSections(std::int32_t windowType, QWidget* parent);

    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    void ResetMouseModeAndRefresh() override;
    void OnImageChanged() override;
    void OnScanProgress(const void* scanJob) override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::OrthogonalSections; }
    void HideDisplayBars() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    bool RecalcLayout(bool quiet, const QRect* target) override;
    void UpdateScrollSizes() override;
    bool GetContentRect(ClipRect& content) override;
    std::optional<double> GetZoomFactor() override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    bool GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel) override;
    bool VoxelAt(const QPoint& point, ImageVoxel& voxel) const override;
    std::optional<std::string> AppendIntensityText() override;
    void SetPosition(std::int32_t channel, std::int32_t time, std::int32_t plane, std::int32_t line,
                     std::int32_t column) override;

    // The sections at factor 1 from `origin` onto a print surface; true when all three were
    // drawn. The zoom and the layout are restored after.
    bool PrintTile(QPainter& painter, const QPoint& origin);
    // The content's rectangle at factor 1 (item 0 only).
    std::optional<ClipRect> GetBitmapTile(std::int32_t index);
    // The visible part of the sections (24-bit with `dib`, else 32-bit); null, reported, when
    // a section cannot be drawn.
    QImage CreateViewBitmap(bool dib);

    // The section point and the marked start point of the distance.
    const VolumePoint& SectionPoint() const { return m_point; }
    bool HasStartPoint() const { return m_startSet; }
    const VolumePoint& StartPoint() const { return m_start; }
    const OrthoLayout& Layout() const { return m_layout; }
    OrthoSection DragSection() const { return m_dragSection; }
    OrthoDragKind DragKind() const { return m_dragKind; }
    // The cursor (ViewCursor id) the view shows at the client point now.
    std::int32_t CursorAt(const QPoint& point);
    // The z-run copies the yz section is drawn from during a drag across x.
    OrthoZRunCopies& ZRunCopies() { return m_zRunCopies; }
    // The distance from the start point to the section point in micrometres; 0 without a start
    // point or when it cannot be measured.
    double DistanceMicrometres();

protected:
    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct Command {
        std::int32_t id;
        void (CRecordingViewOrthogonalSections::*handler)(std::int32_t id);
    };
    static const Command kCommands[];

    // Within a move of the section point only the sections and their frames are drawn again;
    // the white between them stays as it is.
    void RedrawNow() override;

    void OnBarPosition(std::int32_t id);
    void OnSelectPoint(std::int32_t);
    void OnDistanceMode(std::int32_t);
    void OnMarkStart(std::int32_t);

    VolumeSize Volume() const;
    // The section's format word into the painter's format.
    void SelectSection(OrthoSection section);
    // The client point of the section point in the section (its word selected).
    bool PointInSection(OrthoSection section, const VolumePoint& point, QPoint& client);
    // The voxel under a client point of the section, from the current point; the point is
    // taken to the section's nearest pixel first.
    bool VoxelInSection(OrthoSection section, const QPoint& client, VolumePoint& voxel);
    // The first section containing the point, and the kind of drag a press there starts.
    OrthoSection HitTestSections(const QPoint& point, OrthoDragKind& kind);
    // The point limited to the volume into the display indices, the format's 3-D point, the
    // bar's positions and distance; the window is drawn again.
    void ApplySectionPoint(const VolumePoint& point);
    // A start point is marked and Dist. is on: the sections show the line from it to the point.
    bool ShowsDistanceLine() const;
    // Notes the sections whose painter pictures are current and stay so when the point moves
    // to `to`: the redraw of the move takes them as they are, and repaints only the rows and
    // columns of their old and new lines.
    void KeepPicturesOfMove(const VolumePoint& to);
    void WritePointToBar();
    void WritePointToFormat();
    // The sections, their lines and frames at the layout moved by `offset`; false at the first
    // section that cannot be drawn (`drawn` counts those that were).
    bool DrawSections(QPainter& painter, const QRect& client, const QPoint& offset,
                      bool forceRender, bool quietFrames, int& drawn);
    bool DrawSection(QPainter& painter, const QRect& client, OrthoSection section,
                     const QRect& rect, bool forceRender);
    // Publishes the z-run copies before the yz section is drawn, when they pay.
    void PrepareYzCopies();
    bool DrawFrame(QPainter& painter, const QRect& rect, std::uint32_t color, bool quiet);

    VolumePoint m_point;
    VolumePoint m_start;
    bool m_startSet = false;
    std::int32_t m_time = 0;
    OrthoLayout m_layout;
    OrthoSection m_dragSection = OrthoSection::kNone;
    OrthoDragKind m_dragKind = OrthoDragKind::kJump;
    bool m_initialised = false;
    // Per section (xy, xz, yz): its picture outlives the index change being applied.
    std::array<bool, 3> m_keptPictures{};
    // Per section, where a move repaints its kept picture: the one-pixel strips of its old and
    // new lines (empty: the whole section).
    std::array<QRegion, 3> m_keptLineStrips{};
    // Per section, the move changes its plane: its new picture is rendered for this step alone
    // (straight into the window where it can be), not kept.
    std::array<bool, 3> m_planeMoved{};
    // A move of the section point is being applied.
    bool m_movingPoint = false;
    OrthoZRunCopies m_zRunCopies;
    // The overlays were hidden for the sections, and whether they were hidden before.
    bool m_overlaysHiddenHere = false;
    bool m_overlaysWereHidden = false;
    std::recursive_mutex m_printLock;
};

// Registers the orthogonal-sections view for window type 7.
void RegisterOrthogonalSectionsView();

} // namespace ostra
