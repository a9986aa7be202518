// CRender3dController: what draws the picture of the 3-D window. A render device thread: a worker
// of its own plus the render window (OpenGL, or the Direct3D facade), which the view makes as its
// child 1342. It owns one engine per render mode (render_engines.h), a copy of the render
// parameters, the volume shown (a counted reference, so that a rendering under way keeps it) and
// the view rotation the user turns. Each Setup takes over the requested mode, cancels a running
// rendering and starts one on the worker: modes 1 and 3 draw into the window and swap; modes 0,
// 2 and 4 only prepare (meshes, the software picture) and then tell the view, through the
// notifier, to repaint (1493); the view paints on the user-interface thread through
// DrawTriangles, PaintVoxelSurface and PaintVoxelTransparency.
//
// Threads: Setup, ConfigureEngine (between renderings), the paint operations, CreatePictureBitmap
// and the view rotation's setters run on the user-interface thread; Render on the worker. The
// parameters, the volume, the stack, the speed, the view and the active mode change only in
// Setup, after the running rendering was cancelled and before the next one starts, so the worker
// reads them unchanged. The engines guard the pictures they hand to painting.
//
// States: made --Create (window) / SetRenderMode--> idle --Setup--> rendering --(done)--> idle;
// any --Destroy (the window part)--> no worker; Release ends the object.
#pragma once

#include <data-server/graphics/device/render_device_thread.h>
#include <data-server/graphics/volume/matrix3d.h>
#include <data-server/graphics/volume/render_engine_holder.h>
#include <data-server/graphics/volume/render_parameters.h>
#include <data-server/graphics/volume/volume_render_modes.h>
#include <data-server/recording/image_container.h>

#include <platform/automation/unknown.h>

#include <QImage>
#include <QRect>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

class QPainter;

namespace ostra {

class CSurfaceDataArray;

namespace Render3dControllerCommand {
// Posted to the view when a prepared picture is ready to paint.
inline constexpr std::int32_t kPictureReady = 1493;
} // namespace Render3dControllerCommand

// The triangle engine's quality at a speed of 1 ... 9 (samples per line + lines per plane, and
// planes of the volume); none for another speed.
struct TriangleQuality {
    int stepXY = 1, stepZ = 1;
    double collapseDistance = 0.0;
    int maxTriangles = 0, targetTriangles = 0;
};
std::optional<TriangleQuality> TriangleQualityForSpeed(std::int32_t speed, std::int64_t samples,
                                                       std::int64_t lines, std::int64_t planes);

class CRender3dController final : public CRenderDeviceThread {
public:
    // Told on the worker; posts the command to the view's own queue.
    using Notifier = std::function<void(std::int32_t command)>;

    // The progress captions of a rendering.
    static constexpr std::uint32_t kGeneratingSurfaceCaption = 791; // "Generating surface"
    static constexpr std::uint32_t kRenderingCaption = 805;         // "Rendering"

    CRender3dController();

    // ---- what the view sets ----
    // The volume render mode (0-4) of the next Setup; the window's render-mode word stays
    // COpenGlWindow::SetRenderMode.
    void SetVolumeRenderMode(std::int32_t mode) { m_requestedMode = mode; }
    void SetSurfaceTriangles() { SetVolumeRenderMode(SurfaceTriangles); }
    void SetSurfaceTrianglesPrecise() { SetVolumeRenderMode(SurfaceTrianglesPrecise); }
    void SetSurfaceVoxels() { SetVolumeRenderMode(SurfaceVoxels); }
    void SetTransparencyTextures() { SetVolumeRenderMode(TransparencyTextures); }
    void SetTransparencyVoxels() { SetVolumeRenderMode(TransparencyVoxels); }
    std::int32_t RequestedMode() const { return m_requestedMode; }
    std::int32_t ActiveMode() const { return m_activeMode; }
    void SetDrawFrame(bool drawFrame) { m_drawFrame = drawFrame ? 1 : 0; }
    bool IsDrawFrame() const { return m_drawFrame != 0; }
    // view = R(angle, axis) . view: the turn is about the viewer's axes.
    void RotateView(double degrees, double x, double y, double z);
    void GetViewAngles(double& x, double& y, double& z) const;
    // view = Rz(z) . Ry(y) . Rx(x).
    void SetViewAngles(double x, double y, double z);
    CMatrix3D View() const;
    std::int32_t Stack() const { return m_stack; }
    std::int32_t Speed() const { return m_speed; }

    // Starts one rendering of `stack` of the volume with a copy of `parameters` (null: the copy
    // kept); false (reported nothing) without a volume or channels, when an engine cannot be
    // made, the window's context cannot be had in modes 0, 1 and 3, or no worker starts.
    bool Setup(CImageContainer* volume, CRender3dParameters* parameters, std::int32_t stack,
               std::int32_t speed, Notifier notify);
    // The active mode's engine takes the parameters; false when either is missing or a setter
    // fails. Between renderings only.
    bool ConfigureEngine(CImageContainer* volume, CRender3dParameters* parameters);

    // ---- painting, on the user-interface thread ----
    // The triangle meshes into the window's context, which the caller made current.
    bool DrawTriangles(CRender3dParameters* parameters, CImageContainer* volume, const QRect& rect);
    // The last prepared software picture, with the zoom and the current view.
    bool PaintVoxelSurface(QPainter& painter, const QRect& rect, double zoom);
    bool PaintVoxelTransparency(QPainter& painter, const QRect& rect, double zoom);
    // The current picture in 24 bits (RGB888) of the rectangle's size; null when there is none.
    QImage CreatePictureBitmap(const QRect& rect, double zoom = 1.0);
    // The meshes of mode 0 (one reference each; the caller lets them go), else null.
    CSurfaceDataArray* GetSurfaceObjects();

    const CRender3dParameters& Parameters() const { return m_parameters; }
    // The engines (null while not made); for the view's paint and the tests.
    ISurfaceTriangleEngine* TriangleEngine() const { return m_triangles.Get(); }
    IPreciseSurfaceEngine* PreciseEngine() const { return m_precise.Get(); }
    IVoxelSurfaceEngine* VoxelSurfaceEngine() const { return m_voxelSurface.Get(); }
    ITextureVolumeEngine* TextureEngine() const { return m_textures.Get(); }
    IVoxelTransparencyEngine* VoxelTransparencyEngine() const { return m_voxelTransparency.Get(); }
    // The caption id of the rendering under way.
    std::uint32_t ProgressCaption() const { return m_messageId.load(); }

    // ---- the render device thread ----
    GlBool PrepareResize() override;
    void OnReleaseContext() override;
    void OnBeforeReleaseContext() override;

protected:
    ~CRender3dController() override;
    GlBool Render() override;

private:
    // Makes the engine of the mode unless it exists; false when it cannot be made.
    bool CreateEngine(std::int32_t mode);
    bool ConfigureMode(std::int32_t mode, CImageContainer* volume, CRender3dParameters& p);
    // The engines of the modes not rendered now let their device resources go.
    void ReleaseUnusedResources(std::int32_t mode);
    GlBool RenderIntoWindow(std::int32_t mode, const CMatrix3D& view);
    QImage ReadBackBuffer(int width, int height);

    CSurfaceTriangleRendererHolder m_triangles;
    CTextureVolumeRendererHolder m_textures;
    CVoxelSurfaceRendererHolder m_voxelSurface;
    CVoxelTransparencyRendererHolder m_voxelTransparency;
    CPreciseSurfaceRendererHolder m_precise;
    CRender3dParameters m_parameters;
    platform::ComPtr<CImageContainer> m_volume;
    Notifier m_notify;
    std::int32_t m_stack = 0;
    std::int32_t m_speed = 1;
    mutable std::mutex
        m_viewLock; // m_view: turned on the user-interface thread, read by the worker
    CMatrix3D m_view;
    std::atomic<std::int32_t> m_activeMode{0};
    std::int32_t m_requestedMode = 0;
    std::atomic<std::int32_t> m_drawFrame{0};
};

} // namespace ostra
