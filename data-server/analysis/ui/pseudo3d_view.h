// CPseudo3dView: the 2.5-D window of a recording (window type 11), and the base of the 2.5-D
// panes of other displays. It shows one plane of one channel as a relief, every pixel's display
// value a height, drawn by its CPseudo3dRenderer into the relief rectangle of its client area:
//
//   +------------------------------------+----+----+
//   |                                    |Tip |Hgt |   labels: pictures of "Tiping", "Height"
//   |                                    |----|----|
//   |            relief                  |    |    |
//   |                                    |bar |bar |
//   |                                    |    |    |
//   +--------+---------------------------+----+----+
//   |Turning |  "Turning" bar            | corner  |
//   +--------+---------------------------+---------+
//
// The user turns, tips and raises the relief with the three scroll bars ("Turning", "Tiping",
// "Height"), each showing its value in a popup while it scrolls, or by dragging with the left
// button (left and right turn, up and down tip). The 2.5-D bar chooses the drawing mode, the
// grid distance, the palette and the source channel; the slice bar the plane and time point.
// Copy puts the rendered bitmap (the filled and the second profile mode) or an SVG picture (the
// other modes) on the clipboard with the image block, which carries the relief for the print
// pages; the print part is a 700 x 700 square.
//
// The OpenGL mode (1343, "Shaded") draws the relief lit, through a progressive renderer whose
// window (child 1342) covers the relief rectangle: the window asks the view to draw when the view
// has drawn itself or asked for a new picture (Rerender), not when the renderer's worker swapped
// a finished one in. The renderer choice ("Render3D" / "Renderer": 0 OpenGL in software, 1 with
// hardware) gives the window's render mode; "Renderer" in the mode's context menu changes it.
// Where no OpenGL window can be had (the offscreen platform) choosing the mode says so once and
// the filled relief is drawn in its place; pictures, copies and prints of the mode render off
// screen, or draw the filled relief when that cannot be done.
//
// Derived views override, in this order: GetReliefData, GetDrawRect, CreateRenderer,
// OnReliefLaidOut (the layout hook), LayoutControls and ShowScrollBars.
//
// User-interface thread only. Copy holds the document lock; the print drawing and the stored
// print data hold the view's own lock.
#pragma once

#include <data-server/analysis/pseudo3d_view_rules.h>
#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/analysis/ui/display_command_map.h>
#include <data-server/display/analysis/height_map.h>
#include <data-server/graphics/device/opengl_window.h>
#include <data-server/views/ui/recording_view.h>

#include <QImage>
#include <QPointer>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class QScrollBar;

namespace ostra {

class CDiagramAxis;
class CPropertyArchive;
class CPseudo3dPrintProperties;
class CPseudo3dProgressiveRenderer;
class CPseudo3dRenderer;

inline constexpr const char* kRendererChoiceSection = "Render3D";
inline constexpr const char* kRendererChoiceKey = "Renderer";

class CPseudo3dView : public CRecordingView, public IOpenGlWindowOwner {
public:
    explicit CPseudo3dView(QWidget* parent,
                           std::int32_t windowType = RecordingWindowType::kPseudo3d);
    ~CPseudo3dView() override;

    // ---- the view family ----
    // The renderer choice, the grid distance for the image, the three scroll bars at their
    // start positions, the renderer (rotation 30, tilt 20, height 0.2) and the layout.
    void OnInitialUpdate() override;
    // The 2.5-D bar, the slice bar's ranges, the stored mode, distance, channel and palette, the
    // slice bar's plane and time point and the painter's format word for the image.
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Pseudo3d; }
    // The render properties light the OpenGL mode only.
    bool BarsViewAllows() override { return m_displayMode == Pseudo3dCommand::kOpenGlMode; }
    void ReleaseResources() override;
    // The progressive renderer goes (its worker stopped); the OpenGL mode makes it again.
    void OnFrameClosing() override;
    QSize PreferredSize() override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // The relief rectangle's picture, white under the relief (24-bit with `dib`).
    QImage CreateViewBitmap(bool dib) override;
    // The SVG picture of the client area, drawn as the print part is at scale 12.
    bool CreateMetafilePicture(ViewPicture& picture) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner, std::int32_t screenX,
                                 std::int32_t screenY) override;
    // The base aggregate, then the relief as a property block.
    void FillClipboardData(CImageClipboardData& data) override;
    // Command 1011: the bitmap in modes 1076 and 1077, else the SVG picture, each followed by
    // the image block.
    void CopyViewToClipboard() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // ---- what derived views replace ----
    // The relief of the source channel at the view's plane and time point; kernel errors quiet.
    virtual bool GetReliefData(HeightMap& relief);
    // The part of the relief drawn: all of it.
    virtual QRect GetDrawRect(std::int32_t width, std::int32_t height);
    // A new renderer with the axes AddRendererAxes gives it. False (reported unless quiet) when
    // memory runs out.
    virtual bool CreateRenderer(bool quiet);
    // The renderer's three axes: intensity (MakeIntensityAxis), "y" and "x". May throw
    // std::bad_alloc.
    virtual void AddRendererAxes(CPseudo3dRenderer& renderer);
    // Called with the relief rectangle after each layout.
    virtual void OnReliefLaidOut(const ClipRect& relief);
    virtual void LayoutControls(std::int32_t width, std::int32_t height);
    virtual void ShowScrollBars(bool show);

    // ---- for derived views and host displays ----
    void SetDisplayMode(std::int32_t command);
    void SetDistance(std::int32_t distance);
    void SetChannel(std::int32_t channel);
    void SetPalette(std::int32_t command);
    void SetFillLevel(double level);
    void SetAspectRatio(double ratio);
    // A red marker on axis 0 (x), 1 (y) or 2 (intensity) at the sample coordinate `value`; a
    // position of -1 takes it away.
    void SetAxisMarker(std::int32_t axis, double value, std::int32_t position);
    // The height that keeps the stack's true proportions, into the renderer and the "Height"
    // bar.
    void SetMetricHeight();
    // The value texts of the drawn profiles (false) or grid points (true): onto the clipboard,
    // or into a file the user names.
    void CopyValues(bool grid);
    void SaveValues(bool grid);
    // In the OpenGL mode a new picture in the OpenGL window, else the view invalidated.
    void Rerender();
    // "3D Renderer" with the current choice; on OK a choice of 0 or 1 is kept, written to the
    // profile and given to the OpenGL window (made again for another mode).
    void ShowRendererDialog();
    // The render-properties dialog, whose changes light the OpenGL mode (1465).
    void ShowRenderProperties();
    // The menu of the OpenGL mode at a view point; the chosen item runs.
    void ShowOpenGlMenu(const QPoint& at);
    // Draws the OpenGL window's picture (WM_DRAWITEM of 1342): only in the OpenGL mode and when
    // a new picture is wanted.
    void OnDrawItem(int controlId, const OpenGlDrawItem& item) override;
    // The relief for the print pages: the renderer's state, the render properties, the drawing
    // rectangle, the relief's size and heights. Part 0 only; width and height are the client
    // size and `flag` 1.
    bool StorePrintData(CPropertyArchive& archive, std::int32_t part, std::int32_t& width,
                        std::int32_t& height, std::int32_t& flag);

    CPseudo3dRenderer* Renderer() const { return m_renderer.get(); }
    std::int32_t DisplayMode() const { return m_displayMode; }
    std::int32_t Distance() const { return m_distance; }
    std::int32_t Channel() const { return m_channel; }
    std::int32_t PaletteCommand() const { return m_palette; }
    std::int32_t RendererChoice() const { return m_rendererChoice; }
    // The OpenGL mode's renderer; null before the mode was chosen, when it could not be made and
    // after the frame closed.
    CPseudo3dProgressiveRenderer* ProgressiveRenderer() const { return m_glRenderer; }
    std::int32_t PlaneIndex() const { return m_plane; }
    std::int32_t TimeIndex() const { return m_time; }
    const Pseudo3dLayout& ControlLayout() const { return m_layout; }
    QScrollBar* ScrollBar(Pseudo3dBar bar) const { return m_bars[static_cast<std::size_t>(bar)]; }
    // The popup that shows a scroll bar's value; null while none scrolls.
    CAnnotationWindow* ValuePopup() const { return m_popup.data(); }
    // How many times the relief was drawn on the screen.
    std::int32_t ScreenDraws() const { return m_screenDraws; }

protected:
    void BeforeOwnBarShown() override;
    void OnDraw(QPainter& painter) override;
    // A paint of the bars' and labels' room alone (a moved bar) leaves the relief as it is.
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // The relief into `rect` of the painter at the scales (-1: screen); false without renderer
    // or data.
    bool DrawRelief(QPainter& painter, const QRect& rect, double scaleX, double scaleY,
                    double lineScale);
    // A menu of `items` titled `caption` at a view point: the item chosen, 0 for none; in
    // non-interactive runs the preset answer for the caption, when it names an item offered.
    std::int32_t RunContextMenu(const char* caption, const std::vector<Pseudo3dMenuItem>& items,
                                const QPoint& at);
    // Intensity 0 ... 256, labelled to 4096 for 12-bit images, titled "Intensity".
    std::unique_ptr<CDiagramAxis> MakeIntensityAxis();
    // The relief rectangle in use: the laid-out one, or the client area less the bars' room.
    QRect ReliefRect() const;
    std::int32_t IntensityOffset = 0;

private:
    static const DisplayCommand<CPseudo3dView> kCommands[];

    // The channel count, mode, distance and palette into the 2.5-D bar.
    void PushToBar();
    void CreateScrollBars();
    void OnScrollAction(Pseudo3dBar bar, int action);
    void EndScroll();
    void ApplyBarValue(Pseudo3dBar bar, std::int32_t position);
    void ShowValuePopup(Pseudo3dBar bar, std::int32_t value);
    void DrawControlsFrame(QPainter& painter);
    bool DrawPrintRect(QPainter& painter, const QRect& rect, double scaleX, double scaleY);
    bool ValueText(bool grid, std::string& text);
    CPseudo3dPrintProperties& PrintProperties();

    void OnModeCommand(std::int32_t id);
    void OnDistanceCommand(std::int32_t id);
    void OnPaletteCommand(std::int32_t id);
    void OnChannelCommand(std::int32_t id);
    void OnSliceCommand(std::int32_t id);
    void OnCopyCommand(std::int32_t id);
    void OnRenderPropertiesChanged(std::int32_t id);
    void OnOpenGlMenuCommand(std::int32_t id);

    // ---- the OpenGL mode (pseudo3d_view_opengl.cpp) ----
    // The renderer with its window over the relief; false (reported when `report`) when the
    // window cannot be made.
    bool EnsureGlRenderer(bool report);
    void ReleaseGlRenderer();
    bool ShowsGlWindow() const;
    void PlaceGlWindow();
    // The relief into a picture or a print in the OpenGL mode: off screen, false when no
    // context can be had.
    bool DrawOpenGlPicture(QPainter& painter, const QRect& rect, const HeightMap& relief,
                           double scaleX, double scaleY, double lineScale);

    std::unique_ptr<CPseudo3dRenderer> m_renderer;
    std::unique_ptr<CPseudo3dPrintProperties> m_printProperties;
    std::int32_t m_displayMode = Pseudo3dCommand::kProfileMode;
    std::int32_t m_distance = 10;
    std::int32_t m_channel = 0;
    std::int32_t m_palette = 0;
    std::int32_t m_rendererChoice = 1;
    std::int32_t m_plane = 0;
    std::int32_t m_time = 0;
    double m_aspectRatio = 1.0;
    bool m_scrollBarsShown = true;
    bool m_layoutDone = false;
    std::array<QScrollBar*, 3> m_bars{};
    QPointer<CAnnotationWindow> m_popup;
    CPseudo3dDrag m_drag;
    Pseudo3dLayout m_layout;
    std::int32_t m_screenDraws = 0;
    CPseudo3dProgressiveRenderer* m_glRenderer = nullptr; // counted: Release, never delete
    // A new OpenGL picture is wanted: the view drew itself or asked for one.
    bool m_glDirty = true;
    QSize m_glDrawnSize;
    // Choosing the OpenGL mode reports a missing OpenGL window once, until another mode.
    bool m_glFailureReported = false;
    std::recursive_mutex m_viewLock; // the print drawing and the stored print data
};

// Registers the view for window type 11.
void RegisterPseudo3dView();

} // namespace ostra
