// CRecordingView: the base image view of a recording document, which every image window's view
// derives from. It owns the geometry of the image in the window (the image rectangle, zoom steps
// and frame fitting), the 100 ms status refresh of the window's status line, the mouse modes
// the tool bars switch, the current display position, the shared reaction to document events,
// and what the window manager and the frame tell a view (scan progress, activation, release
// and relayout, the frame closing and going, the tick, the tool window closed, animation
// steps). It holds the view's pipes that the window manager's pipes lead down to and the crop
// frame and scan-line state that the crop and line-scan pipes read and set. Its own drawing
// only clears the client area; the subclasses draw the image through the painter with DrawImage
// at the rectangle PlaceImage gives.
//
// Everything runs on the user-interface thread; the window manager posts a scan's progress here
// from the scan monitor. Each notice checks its thread, and a call from another thread is
// counted (never acted on there).
#pragma once

#include <data-server/recording/recording_window_manager.h>
#include <data-server/views/recording_view_bar_control.h>
#include <data-server/views/recording_view_state.h>
#include <data-server/views/ui/recording_view_doc_interface.h>
#include <data-server/views/ui/recording_view_pipes.h>
#include <data-server/views/view_bar_rows.h>
#include <data-server/views/view_picture_extents.h>
#include <data-server/views/voxel_intensity_text.h>
#include <data-server/views/voxel_position.h>
#include <data-server/views/zoom_step.h>

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>

class QMouseEvent;

namespace ostra {

class CImageClipboardData;
class CSharedObjectThread;
class CViewToolWindow;

// The commands of the frame that reach a view.
namespace RecordingViewCommand {
inline constexpr std::int32_t kContrast = 1000;
inline constexpr std::int32_t kContrastMenu = 59419;
inline constexpr std::int32_t kShowAnimateSlice = 4058; // the animation dialog's slice
inline constexpr std::int32_t kPalette = 1008;
inline constexpr std::int32_t kPaletteMenu = 59427;
inline constexpr std::int32_t kOverlay = 1002;
inline constexpr std::int32_t kChannels = 1003;
inline constexpr std::int32_t kSlice = 1005;
inline constexpr std::int32_t kZoom = 1007;
inline constexpr std::int32_t kInfo = 1112;
inline constexpr std::int32_t kChannelColors = 1231;
inline constexpr std::int32_t kAspectSlider = 1191;
inline constexpr std::int32_t kAspectField = 1192;
inline constexpr std::int32_t kStop = 8502;
inline constexpr std::int32_t kTick = 3627;             // the frame's 100 ms timer
inline constexpr std::int32_t kFrameDestroy = 1145;     // the frame is being destroyed
inline constexpr std::int32_t kToolWindowClosed = 1264; // the full-screen window closed
inline constexpr std::int32_t kRefreshReadout = 1290;
inline constexpr std::int32_t kCopyToClipboard = 1011;
} // namespace RecordingViewCommand

// A standard picture of a view: its record (mapping mode and extents in 0.01 mm) and the picture
// as an SVG document of that size.
struct ViewPicture {
    PictureExtents extents;
    QByteArray svg;
};

// Where a view's print tile goes on a page: its rectangle and the scales it is drawn at.
struct PrintTileInfo {
    ClipRect tile;
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool keepAspect = true;
    bool fixed = false;
};

class CRecordingView : public CRecordingViewDocInterface,
                       protected IRecordingViewWindow,
                       protected IViewBarSteps {
public:
    CRecordingView(std::int32_t windowType, QWidget* parent);
    ~CRecordingView() override;

    std::int32_t WindowType() const { return m_type; }
    CRecordingViewState& State() { return m_state; }
    // The operations that enable and show the bars' buttons, the bars and the dialogs.
    CRecordingViewBarControl& Bars() { return m_bars; }

    // ---- what the window manager and the frame tell the view ----
    // The first update after creation; runs once.
    virtual void OnInitialUpdate();
    // A running scan's progress (null: the scan ended); nothing while the view does not follow
    // scans.
    virtual void OnScanProgress(const void* scanJob) override;
    virtual void OnActivated(bool active);
    virtual void OnSwitchComplete();
    // Let go of cached pictures (another view is shown).
    virtual void ReleaseResources();
    virtual void Relayout();
    // The user closes the frame.
    virtual void OnFrameClosing();
    // The size the view would like its client area to have: its content at the zoom step it
    // chooses.
    virtual QSize PreferredSize();
    // Draws the view's picture into another device (the full-screen window); false when it has
    // none.
    virtual bool DrawIntoDC(QPainter& painter, const QRect& rect);
    // The animation's step: show the slice of this linear index (plane index mod the plane
    // count, time point index / the plane count).
    virtual void ShowSliceByIndex(std::int32_t index);
    // The voxel of the image shown at `point` (view coordinates); false outside the image.
    virtual bool VoxelAt(const QPoint& point, ImageVoxel& voxel) const;

    // ---- the view family's operations ----
    // Fits the frame to the content at the step chosen; false (frame unchanged) when no step
    // can be chosen.
    virtual bool ZoomFrame(bool redraw, std::int32_t step, std::int32_t exponent);
    CSharedObjectThread* GetCurrentOperation();
    // Hands `operation` to the document's pending operations, where the status bar shows its
    // progress and command 8502 stops it; false without a document or when it is refused.
    bool QueueDocumentOperation(CSharedObjectThread* operation);
    virtual void ResetMouseModeAndRefresh() { RefreshDisplayState(); }
    virtual void RefreshDisplayState() { m_state.RefreshDisplayState(); }
    // The view's row of the bar table (view_bar_rows.h); none: the view leaves the bars alone.
    virtual std::optional<ViewKind> BarKind() const { return std::nullopt; }
    // Where the row's cells that the view decides hold (the line-scan xy view's line choice).
    virtual bool BarsViewAllows() { return false; }
    // The view's row applied to its window's bars, and what leaving the view hides of them.
    void ShowDisplayBars() override;
    virtual void HideDisplayBars();
    virtual void OnImageChanged();
    virtual void OnGeometryChanged() { m_state.OnGeometryChanged(); }
    virtual void OnImageDataReset() { m_state.OnImageDataReset(); }
    // The content rectangle (client size) at the current zoom step; the base has none.
    virtual bool GetContentRect(ClipRect& content);
    // The zoom step chosen for the window's work area (steps and exponents as ChooseZoomStep's);
    // it is stored in the format, the zoom bar and the scroll model.
    virtual std::optional<ZoomStepResult> ChooseZoomStep(std::int32_t step, std::int32_t exponent);
    // What the frame adds around the content when the zoom step is chosen: the outer window's
    // size less that of the widget the frame shows the content in (FramedWidget).
    QSize FrameBorderSize(const QWidget& outer) const;
    virtual std::int32_t GetMinimumWindowSize() const;
    virtual void SetMouseMode(std::int32_t mode) { m_state.SetMouseMode(mode); }
    std::int32_t GetMouseMode() const { return m_state.GetMouseMode(); }
    // The mouse mode of a view shown again: modes 0, 3 and 4 become 0, mouse zoom is set again,
    // the others stay.
    void ResetShownMouseMode();
    // Index 0 only: the scan-information bar's table while Info is down.
    virtual bool GetClipboardText(std::string& text, std::int32_t index);
    virtual std::optional<double> GetZoomFactor() { return std::nullopt; }
    virtual std::optional<std::string> AppendIntensityText() { return std::nullopt; }
    // The read-out's intensities of the channels at the voxel GetVoxelAtPoint finds under
    // `point` (client coordinates), naming the indices `position` says and the channels
    // `onlyChannel` chooses; none off the image or without a channel control.
    std::optional<std::string>
    IntensityTextAt(const QPoint& point,
                    IntensityPosition position = IntensityPosition::kColumnLinePlane,
                    std::int32_t onlyChannel = kAllShownChannels);
    virtual bool GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel);
    void SetOverlayTool(std::int32_t tool) override;
    virtual void RefreshReadoutBar();
    virtual void SetPosition(std::int32_t channel, std::int32_t time, std::int32_t plane,
                             std::int32_t line, std::int32_t column) {
        m_state.SetPosition(channel, time, plane, line, column);
    }
    // OnImageChanged, then, for the frame's main view, ZoomFrame with an automatic step.
    void RefitAfterImageChange();

    // Places the image of `size` in `area` (none: the full client area, or the client area
    // when there is no room for bars); the image rectangle of the view, also the size's place.
    ClipRect PlaceImage(ClipRect& size, const ClipRect* area = nullptr);
    // The image rectangle at step 0 without fit; both restored after.
    bool GetNaturalImageRect(ClipRect& rect);
    // The work area of the frame: its MDI area's viewport, or the available screen it overlaps
    // most; `mdi` tells which.
    std::optional<ClipRect> FindWorkArea(bool& mdi) const;
    // The image drawn by the painter at `image` in `client`; on failure the image rectangle is
    // filled with the background and false returned. `forceRender` renders the picture again.
    bool DrawImage(QPainter& painter, const QRect& client, const QRect& image,
                   bool forceRender = false);
    // The widget whose size the frame's borders are measured from: the view itself; a pane that
    // its display lays out names the display, whose other panes are no borders of the frame.
    virtual const QWidget& FramedWidget() const { return *this; }
    // Whether lines were scanned into the image since the window was last painted (the
    // painter's cached picture does not hold them); asking clears it.
    bool TakeLinesArrived() { return std::exchange(m_linesArrived, false); }
    // The image's samples changed without a scan (a copy into it, a client's write): the next
    // paint renders the picture again, as after scanned lines.
    void RenderAgain();
    // The margins around the image (and the extra background rectangle) in the background;
    // nothing while the painter draws in window coordinates.
    bool EraseBackground(QPainter& painter, const QRect& image, const QRect* area = nullptr);
    void SetExtraBackground(const QRect& rect) { m_extraBackground = rect; }
    const ClipRect& ImageRect() const { return m_imageRect; }
    // Whether the window at the point (the cursor when none) is this view.
    bool IsPointOverView(QPoint* clientPoint, const QPoint* point = nullptr) const;
    bool VoxelToSpecimen(double column, double line, double plane, SpecimenPoint& out);
    bool SpecimenToVoxel(const SpecimenPoint& point, VoxelIndex& out);
    std::int32_t GetTimeCount() const { return m_state.GetTimeCount(); }
    std::int32_t GetPlaneSliderCount() const { return m_state.GetPlaneSliderCount(); }

    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // The view stops following scans for the rest of its life (the frame goes).
    bool FollowsScans() const { return m_followsScans; }
    // What the window manager's pipes lead down to.
    CRecordingViewPipes& Pipes() { return m_pipes; }
    // ---- copy and export ----
    // The view's picture as a bitmap of its client area, white under what OnDraw draws (24-bit
    // with `dib`, else 32-bit); null without image data (reported 0x12007024) or drawing
    // resources (0x13007026).
    virtual QImage CreateViewBitmap(bool dib);
    // The image at zoom 1 as a 24-bit bitmap, with the event strips of a time series: of the
    // slice shown, or of another time point and plane (the slice shown stays). RenderAt gives
    // CreateViewBitmap (24-bit) of another slice. The base has none: a null image.
    virtual QImage CreateImageBitmap() { return {}; }
    virtual QImage CreateImageBitmapAt(std::int32_t /*time*/, std::int32_t /*plane*/) { return {}; }
    virtual QImage RenderAt(std::int32_t /*time*/, std::int32_t /*plane*/) { return {}; }
    // The standard picture: the window's size × 10 in 0.01 mm, tile 0 drawn at scale 12.
    virtual bool CreateMetafilePicture(ViewPicture& picture);
    // The enhanced picture of `tile`, sized by the screen's millimetres; none for a tile
    // without a rectangle (`more` then says whether later tiles may still exist) or one that
    // cannot be drawn.
    virtual std::optional<QByteArray> CreateEnhancedMetafile(std::int32_t tile, std::int32_t& width,
                                                             std::int32_t& height, double& scale,
                                                             bool& more);
    // Drags the standard picture and the clipboard aggregate, copy only.
    virtual void StartDragCopy();
    // The aggregate: one picture per tile, then the texts up to the first empty one.
    virtual void FillClipboardData(CImageClipboardData& data);
    // Puts the aggregate on the clipboard (into the session open already, or a session of its
    // own); nothing when it is empty.
    virtual void CopyToClipboard();
    // The copy of the view that command 1011 runs: the bitmap and the aggregate on the clipboard.
    virtual void CopyViewToClipboard();
    // The tile's rectangle at the origin for a picture; the base has none.
    virtual std::optional<ClipRect> GetBitmapTile(std::int32_t tile);
    // Where print tile `tile` goes on `page`; the base has none.
    virtual std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page);
    // Draws the tile at `origin` into a picture; the base draws nothing (false).
    virtual bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                           double scaleX, double scaleY);
    // The context menu of print tile `tile`'s print settings at the screen point, over
    // `owner`; true when a setting changed. The base has none.
    virtual bool ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner, std::int32_t screenX,
                                         std::int32_t screenY);
    // Closes the full-screen window the view has open and opens a new one over the primary
    // screen; false when it cannot be made.
    bool ShowFullScreenWindow();
    // The crop frame chosen in crop mode; clearing it redraws. A view without a crop tool of
    // its own only notes that the scan parameters set a frame.
    bool HasCropFrame() const { return m_cropFrame; }
    void SetCropFrame(bool shown);
    // The crop pipe: the scan parameters' crop area (angle in degrees, centre and size in
    // metres); false when the view does not take it.
    virtual bool SetCropArea(double angle, double offsetX, double offsetY, double width,
                             double height);
    virtual void ClearCropFrame();
    // Whether the line a line-scan xy view shows runs along a curve.
    bool IsScanLineCurved() const { return m_scanLineCurved; }
    void SetScanLineCurved(bool curved) { m_scanLineCurved = curved; }
    // The overlay-edit pipes answer: enter mode 6 or 7 unless it is current.
    void EnterOverlayEditMode(std::int32_t mode);
    // Overlay-edit pipe B's specimen queries (metres); views that do not answer them say false.
    virtual bool SpecimenToImage(double x, double y, double z, std::int32_t& sample,
                                 std::int32_t& line, double& spacing);
    virtual bool GetSpecimenPositionAtCursor(double& x, double& y, double& z);
    // Whether the image carries the specimen geometry that positions need.
    virtual bool HasSpecimenGeometry() { return false; }
    // Overlay-edit pipe B's marks: drawn over the image while the view is in mode 7 (null takes
    // them away); the pick under the cursor is then sent up. TRUE.
    bool AttachPositionMarks(CVectorOverlayModel* marks);
    // Laid out again and repainted with the marks as they stand.
    void RefreshPositionMarks();
    // The marks' elements appended to the image's own overlay, which is made when it is missing;
    // false without marks or image.
    bool BurnPositionMarks(CVectorOverlayModel* marks);
    // After a scan's end, in pick mode: the correlation control places its marks anew.
    void PlacePositionMarksAfterScan();

    // What the view was told, as counts.
    struct Notices {
        std::int32_t activations = 0;
        std::int32_t deactivations = 0;
        std::int32_t switchesCompleted = 0;
        std::int32_t ticks = 0;
        std::int32_t scanUpdates = 0;
        std::int32_t scanEnds = 0;
        std::int32_t releases = 0;
        std::int32_t relayouts = 0;
        std::int32_t frameDestroys = 0;
        std::int32_t frameClosings = 0;
        std::int32_t toolWindowsClosed = 0;
        std::int32_t animationFrame = -1;
        bool active = false;
    };
    const Notices& Received() const { return m_notices; }
    // How many notices arrived on a thread other than the view's.
    std::int32_t CallsOffUiThread() const { return m_offUiThread.load(); }

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // Counts a notice that arrived off the user-interface thread; true when it is on it.
    bool CheckThread();
    // The next paint renders the picture again rather than take the painter's cached one.
    void MarkLinesArrived() { m_linesArrived = true; }
    // OnScanProgress's count of the notice, for a view that repaints what it changed itself
    // in place of the whole view.
    void CountScanNotice(const void* scanJob);

    // IRecordingViewWindow
    void InvalidateWindow(bool erase) override { InvalidateClient(erase); }
    void RedrawNow() override { repaint(); }
    void PostCommandToView(std::int32_t id) override;
    void RecalculateLayout() override;
    std::optional<double> ZoomFactor() override { return GetZoomFactor(); }
    std::optional<std::string> IntensityText() override { return AppendIntensityText(); }
    CRoiPipe& OverlayEditPipeA() override { return m_pipes.roi; }
    CFcsPositionPipe& OverlayEditPipeB() override { return m_pipes.fcsPosition; }
    CEventPipe& MouseEventPipe() override { return m_pipes.event; }

    Notices m_notices;

private:
    struct Command {
        std::int32_t id;
        void (CRecordingView::*handler)(std::int32_t id);
    };
    static const Command kCommands[];

    void OnShowLutEditor(std::int32_t);
    void OnShowAnimateSlice(std::int32_t);
    void OnShowPaletteEditor(std::int32_t);
    void OnChannelsToolbar(std::int32_t);
    void OnSliceToolbar(std::int32_t);
    void OnZoomToolbar(std::int32_t);
    void OnOverlayToolbar(std::int32_t);
    void OnInfo(std::int32_t);
    void OnChannelColors(std::int32_t);
    void OnAspectRatio(std::int32_t);
    void OnStop(std::int32_t);
    void OnTick(std::int32_t);
    void OnFrameDestroy(std::int32_t);
    void OnToolWindowClosed(std::int32_t);
    void OnRefreshReadout(std::int32_t);
    void OnCopyToClipboard(std::int32_t) { CopyViewToClipboard(); }
    SpecimenGeometry Geometry(bool& valid);

    std::int32_t m_type;
    std::atomic<std::int32_t> m_offUiThread{0};
    bool m_followsScans = true;
    bool m_linesArrived = false;
    bool m_initialUpdateDone = false;
    bool m_cropFrame = false;
    bool m_scanLineCurved = false;
    ClipRect m_imageRect;
    QRect m_extraBackground;
    CRecordingViewState m_state{Links(), *this};
    CRecordingViewBarControl m_bars{Links(), m_state};
    CRecordingViewPipes m_pipes{*this};
    QPointer<CViewToolWindow> m_toolWindow;
};

} // namespace ostra
