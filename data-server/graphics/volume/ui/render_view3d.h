// CRenderView3d: the 3-D window of a recording (window type 12, display button 1488 "3D display
// mode"). It shows the current stack as a rendered volume: the picture of its render controller
// (a CRender3dController) on the render rectangle, eight strips of auto-repeating buttons that
// turn the view about x, y and z and change the distance, and four labels. The 3-D bar picks the
// render mode and the speed, the slice bar the stack; the "3D Rendering", "Threshold" and
// "Render Series" dialogs give the light, material, thresholds and the series that "&Apply"
// renders into a new recording. A left drag turns the view; the right button opens the menu of
// render properties, threshold and (in the modes drawn into the render window) the renderer.
//
// Modes 0, 1 and 3 draw into the controller's window (child 1342 on the render rectangle); modes
// 2 and 4 are prepared on the worker and painted here. Where no OpenGL window can be made (the
// offscreen platform) that is reported once and the software modes still work. The layout and the
// rules live in render_view3d_model.h.
//
// User-interface thread only; the controller's worker tells the view through its event queue.
#pragma once

#include <data-server/graphics/device/opengl_window.h>
#include <data-server/graphics/volume/render_view3d_model.h>
#include <data-server/ui/binding_host.h>
#include <data-server/views/ui/recording_view.h>

#include <array>
#include <cstdint>

namespace ostra {

class CKyrToolbarControl;
class CRender3dController;
class CRender3dParameters;

class CRenderView3d final : public CRecordingView,
                            public IOpenGlWindowOwner,
                            public CommandReceiver,
                            private IRenderView3dHost {
public:
    static constexpr std::int32_t kWindowType = 12;

    explicit CRenderView3d(QWidget* parent);
    ~CRenderView3d() override;

    // ---- the view family ----
    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    void OnActivated(bool active) override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Render3d; }
    // The bar's mode buttons of the engines that can be made, and the channels the render
    // dialogs offer; leaving takes the render dialogs away.
    void AfterBarsShown() override;
    void HideDisplayBars() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // The picture fitted into `rect` (aspect kept, centred).
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // The picture of the render rectangle.
    QImage CreateViewBitmap(bool dib) override;
    // One print tile: the picture at the origin, fitted into the page (aspect kept, centred).
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    void OnDrawItem(int controlId, const OpenGlDrawItem& item) override;
    // The rotation strips' buttons.
    int onCommand(unsigned id, int notification, QWidget* control) override;

    // ---- for the tests ----
    CRender3dController* Controller() const { return m_controller; }
    const CRenderView3dModel& Model() const { return m_model; }
    const View3dLayout& Layout() const { return m_layout; }
    CKyrToolbarControl* Strip(View3dStrip strip) const { return m_strips[std::size_t(strip)]; }
    std::int32_t RendererChoice() const { return m_renderer; }
    bool HasRenderWindow() const { return m_windowMade; }
    // The menu of the right button for the current mode: its items' commands.
    std::vector<std::int32_t> ContextMenuItems() const;
    // The renderer chosen as the dialog would: stored, and the window made anew.
    void ApplyRenderer(std::int32_t renderer);

protected:
    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // IRenderView3dHost
    std::optional<std::int32_t> BarMode() const override;
    bool IsFrameButtonDown() const override;
    bool UseChannelColors() const override;
    double ProjectionDistance() const override;
    void SetProjectionDistance(double distance) override;
    std::optional<std::int32_t> BarStack() const override;
    std::optional<std::int32_t> BarPlane() const override;
    bool Render(std::int32_t mode, std::int32_t stack, bool onlyWhenIdle) override;
    bool ReconfigureVoxelSurface() override;
    void TurnView(double degrees, double x, double y, double z) override;
    void SetDrawFrame(bool drawFrame) override;
    void Repaint(bool now) override;
    void InvalidateRenderWindow() override;
    void ShowViewInSeriesDialog() override;
    void ShowPropertiesDialog() override;
    void ShowThresholdDialog() override;
    void ShowSeriesDialog() override;
    void ApplySeriesView() override;
    void RenderSeries() override;
    void ShowModeControls(std::int32_t mode) override;

    bool CreateStrips();
    bool CreateRenderWindow();
    void LayOut();
    // The picture's place: the laid-out render rectangle, else the client area.
    QRect RenderRect() const;
    CRender3dParameters* Parameters() const;
    std::int32_t Speed() const;
    void ShowContextMenu(const QPoint& global);
    void ChooseRenderer();
    // The bar's mode buttons of the engines that cannot be made are disabled.
    void EnableModeButtons();

    CRenderView3dModel m_model{*this};
    std::array<CKyrToolbarControl*, kView3dStrips> m_strips{};
    View3dLayout m_layout;
    CRender3dController* m_controller = nullptr;
    bool m_windowMade = false;
    bool m_windowFailureReported = false;
    std::int32_t m_renderer = kView3dDefaultRenderer;
};

void RegisterRenderView3d();

} // namespace ostra
