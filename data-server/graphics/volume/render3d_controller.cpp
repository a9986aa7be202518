// The render controller of the 3-D window: the engine of the active mode configured and run on
// the worker, the paint operations and the picture's copy on the user-interface thread.
#include <data-server/graphics/volume/render3d_controller.h>

#include <data-server/graphics/device/gl_library.h>
#include <data-server/graphics/volume/render_engine_setup.h>
#include <data-server/graphics/volume/render_job.h>
#include <data-server/graphics/volume/render_target_window.h>

#include <platform/gl/gl_window.h>
#include <platform/gl/window_surface.h>

#include <QPainter>

#include <cstring>
#include <vector>

namespace ostra {

namespace {

// The view with the volume's y and z axes flipped first.
CMatrix3D Flipped(CMatrix3D view) {
    // Scale multiplies on the right, so the flip acts on a point before the view does: (1, 2, 3)
    // enters the rotation as (1, -2, -3). The parameter is a copy, so the caller's matrix keeps
    // its value.
    view.Scale(1, -1, -1);
    return view;
}

std::int32_t ChannelsOf(CImageContainer* volume) {
    return volume != nullptr ? std::int32_t(volume->GetDimensions().channels) : 0;
}

} // namespace

// Speeds 1 to 4 sample every voxel and differ in their triangle limits; 5 to 9 also widen the
// sampling steps with the volume's size. For another speed nothing is returned, and Render then
// leaves the engine's settings as they are.
std::optional<TriangleQuality> TriangleQualityForSpeed(std::int32_t speed, std::int64_t samples,
                                                       std::int64_t lines, std::int64_t planes) {
    const std::int64_t s = samples + lines;
    const std::int64_t p = planes;
    auto steps = [&](std::int64_t xy, std::int64_t z, double collapse, int maximum, int target) {
        // The divisions are whole-number ones, and the added 1 keeps a step from being zero. A
        // volume of 512 samples, 512 lines and 60 planes at speed 9 gets 1024 / 258 + 1 = 4 across
        // and 60 / 41 + 1 = 2 in depth; at speed 5 it keeps 1 and 1.
        return TriangleQuality{int(s / xy + 1), int(p / z + 1), collapse, maximum, target};
    };
    switch (speed) {
    case 1:
        return TriangleQuality{1, 1, 0.0, 600000, 500000};
    case 2:
        return TriangleQuality{1, 1, 0.0, 400000, 300000};
    case 3:
        return TriangleQuality{1, 1, 0.0, 300000, 200000};
    case 4:
        return TriangleQuality{1, 1, 0.0, 120000, 100000};
    case 5:
        return steps(1026, 201, 1.0, 60000, 50000);
    case 6:
        return steps(770, 151, 1.5, 40000, 30000);
    case 7:
        return steps(770, 101, 2.0, 30000, 20000);
    case 8:
        return steps(514, 81, 2.0, 20000, 10000);
    case 9:
        return steps(258, 41, 2.0, 10000, 5000);
    default:
        return std::nullopt;
    }
}

CRender3dController::CRender3dController() = default;

CRender3dController::~CRender3dController() {
    // The engines in the reverse order of their making.
    m_precise.Reset();
    m_voxelTransparency.Reset();
    m_voxelSurface.Reset();
    m_textures.Reset();
    m_triangles.Reset();
}

void CRender3dController::RotateView(double degrees, double x, double y, double z) {
    CMatrix3D turn;
    turn.SetRotation(degrees, x, y, z);
    std::lock_guard guard(m_viewLock);
    // The turn goes on the left, so it is applied after the present view, about the fixed axes of
    // the viewer and not those of the turned volume. The lock spans the whole read and write, so
    // two turns cannot overwrite each other.
    m_view.PreMultiply(turn);
}

void CRender3dController::GetViewAngles(double& x, double& y, double& z) const {
    DecomposeRotation(View(), x, y, z);
}

// Builds Rz . Ry . Rx, so a point turns about x first, then y, then z. The matrix starts as the
// identity and replaces the old view entirely; it is finished before the lock is taken, so no
// reader sees a half-built view.
void CRender3dController::SetViewAngles(double x, double y, double z) {
    CMatrix3D view;
    view.Rotate(z, 0, 0, 1);
    view.Rotate(y, 0, 1, 0);
    view.Rotate(x, 1, 0, 0);
    std::lock_guard guard(m_viewLock);
    m_view.Copy(view);
}

CMatrix3D CRender3dController::View() const {
    std::lock_guard guard(m_viewLock);
    // The copy is made before the guard lets go, so callers can work on it without the lock.
    return m_view;
}

// Stops the running render, takes over the new input, makes the engine and starts the worker
// again. A volume without channels is refused before anything is touched; a later failure returns
// false with the new volume, notifier, stack and speed already stored.
bool CRender3dController::Setup(CImageContainer* volume, CRender3dParameters* parameters,
                                std::int32_t stack, std::int32_t speed, Notifier notify) {
    if (ChannelsOf(volume) == 0)
        return false;
    // What the worker reads changes only while it renders nothing.
    (void)CancelRender(kCancelTimeoutMs);
    m_volume = platform::ComPtr<CImageContainer>(volume);
    m_notify = std::move(notify);
    m_stack = stack;
    m_speed = speed;
    // Only the mode's own engine must exist: a machine without OpenGL engines still renders
    // the software modes.
    const std::int32_t mode = m_requestedMode;
    if (!CreateEngine(mode))
        return false;
    // Null parameters keep the set stored by an earlier call.
    if (parameters != nullptr && !m_parameters.CopyFrom(*parameters))
        return false;
    // Set once the engine exists and the parameters are copied, so a failure up to here keeps the
    // former mode. It has to precede StartRender, because Render picks its engine by it.
    m_activeMode = mode;
    // These three modes draw through OpenGL or Direct3D; the two voxel modes are painted with a
    // QPainter and need no context.
    if ((mode == SurfaceTriangles || mode == SurfaceTrianglesPrecise ||
         mode == TransparencyTextures) &&
        !CheckContext())
        return false;
    m_messageId = mode == SurfaceTriangles ? kGeneratingSurfaceCaption : kRenderingCaption;
    return StartRender() != 0;
}

// Engines of other modes are left standing; ReleaseUnusedResources gives back graphics resources
// of the triangle and texture engines when another mode renders.
bool CRender3dController::CreateEngine(std::int32_t mode) {
    switch (mode) {
    case SurfaceTriangles:
        return m_triangles.Create();
    case SurfaceTrianglesPrecise:
        return m_precise.Create();
    case SurfaceVoxels:
        return m_voxelSurface.Create();
    case TransparencyTextures:
        return m_textures.Create();
    case TransparencyVoxels:
        return m_voxelTransparency.Create();
    default:
        return false;
    }
}

// The checked way in for a caller's own volume and parameters. Render calls ConfigureMode directly
// with the stored ones.
bool CRender3dController::ConfigureEngine(CImageContainer* volume,
                                          CRender3dParameters* parameters) {
    if (volume == nullptr || parameters == nullptr)
        return false;
    return ConfigureMode(m_activeMode, volume, *parameters);
}

bool CRender3dController::ConfigureMode(std::int32_t mode, CImageContainer* volume,
                                        CRender3dParameters& p) {
    const std::int32_t channels = ChannelsOf(volume);
    const std::int32_t frame = m_drawFrame;
    switch (mode) {
    case SurfaceTriangles:
    case SurfaceTrianglesPrecise: {
        // The casts give both branches the common interface type; an engine that was not made
        // stays null and is refused below.
        ISurfaceScene* scene = mode == SurfaceTriangles
                                   ? static_cast<ISurfaceScene*>(m_triangles.Get())
                                   : static_cast<ISurfaceScene*>(m_precise.Get());
        if (scene == nullptr ||
            !ConfigureSurfaceChannels(*scene, p, volume, channels, mode == SurfaceTriangles, frame))
            return false;
        ConfigureSurfaceLight(*scene, p);
        scene->SetProjectionAngle(float(p.projectionAngle));
        scene->SetProjectionDistance(float(p.projectionDistance));
        if (mode == SurfaceTrianglesPrecise)
            scene->SetDrawFrame(frame);
        return true;
    }
    case SurfaceVoxels: {
        IVoxelSurfaceEngine* engine = m_voxelSurface.Get();
        if (engine == nullptr || !ConfigureVoxelSurfaceChannels(*engine, p, volume, channels))
            return false;
        engine->ReleaseView();
        engine->SetDrawFrame(frame);
        return true;
    }
    case TransparencyTextures: {
        ITextureVolumeEngine* engine = m_textures.Get();
        // The chain stops at the first setting the engine refuses; the false result then keeps
        // Render from drawing with a half-configured engine.
        return engine != nullptr && ConfigureTransparencyChannels(*engine, p, volume, channels) &&
               engine->SetBackgroundColour(p.backgroundColor) && engine->SetDrawFrame(frame) &&
               engine->SetCameraAngle(float(p.projectionAngle)) &&
               engine->SetCameraDistance(float(p.projectionDistance));
    }
    case TransparencyVoxels: {
        IVoxelTransparencyEngine* engine = m_voxelTransparency.Get();
        if (engine == nullptr || !ConfigureTransparencyChannels(*engine, p, volume, channels) ||
            !engine->SetBackgroundColour(p.backgroundColor))
            return false;
        engine->SetDrawFrame(frame);
        return true;
    }
    default:
        return false;
    }
}

void CRender3dController::ReleaseUnusedResources(std::int32_t mode) {
    // A null pointer here means nothing to give back: the engine either belongs to the mode about
    // to render or was never made. With both null the context is not touched at all.
    ISurfaceTriangleEngine* triangles = mode != SurfaceTriangles ? m_triangles.Get() : nullptr;
    ITextureVolumeEngine* textures = mode != TransparencyTextures ? m_textures.Get() : nullptr;
    if (triangles == nullptr && textures == nullptr)
        return;
    // OpenGL objects can be deleted only with their context current, hence the MakeCurrent and
    // DoneCurrent around both releases.
    if (IsOpenGlMode() && MakeCurrent()) {
        if (triangles != nullptr)
            triangles->ReleaseGlResources(&GetLibrary());
        if (textures != nullptr)
            textures->ReleaseOpenGl(&GetLibrary());
        (void)DoneCurrent();
    }
    if (IsDirect3dMode() && textures != nullptr)
        textures->ReleaseDirect3d(&GetDirect3dContext());
}

// Serves the two modes that the worker draws straight into the window; a mode other than
// SurfaceTrianglesPrecise goes to the texture engine. Render has checked that the engine exists,
// so it is used here without a test.
GlBool CRender3dController::RenderIntoWindow(std::int32_t mode, const CMatrix3D& view) {
    QRect rect;
    GetClientRect(rect);
    if (!MakeCurrent())
        return 0;
    CImageContainer* volume = m_volume.get();
    bool drawn = false;
    if (mode == SurfaceTrianglesPrecise) {
        // The precise engine may draw into the front buffer when no back buffer is used; the
        // texture engine below is always sent to the back one.
        if (IsOpenGlMode())
            GetLibrary().glDrawBuffer(UseBackBuffer() ? GL_BACK : GL_FRONT);
        PreciseSurfaceTarget target;
        target.rect = rect;
        target.view = view;
        target.volume = volume;
        target.stack = m_stack;
        target.progress = this;
        if (IsOpenGlMode()) {
            target.gl = &GetLibrary();
            drawn = m_precise->DrawSurfacesOpenGl(target) != 0;
        } else {
            target.d3d = &GetDirect3dContext();
            drawn = m_precise->DrawSurfacesDirect3d(target) != 0;
        }
    } else if (IsOpenGlMode()) {
        GetLibrary().glDrawBuffer(GL_BACK);
        drawn = m_textures->RenderOpenGl(&GetLibrary(), rect, view, volume, m_stack, this);
    } else {
        drawn =
            m_textures->RenderDirect3d(&GetDirect3dContext(), rect, view, volume, m_stack, this);
    }
    // A failed drawing is not swapped in. The swap comes before DoneCurrent, while the context is
    // still held.
    if (drawn)
        (void)SwapBuffers();
    (void)DoneCurrent();
    return drawn ? 1 : 0;
}

// Returns 1 on every path, even when nothing was drawn, so the result does not tell success; for
// the modes painted later, the kPictureReady notification does.
GlBool CRender3dController::Render() {
    CImageContainer* volume = m_volume.get();
    const std::int32_t mode = m_activeMode;
    if (volume == nullptr)
        return 1;
    // The switch below dereferences the mode's engine without further tests and relies on this
    // check.
    const bool haveEngine = (mode == SurfaceTriangles && m_triangles) ||
                            (mode == SurfaceTrianglesPrecise && m_precise) ||
                            (mode == SurfaceVoxels && m_voxelSurface) ||
                            (mode == TransparencyTextures && m_textures) ||
                            (mode == TransparencyVoxels && m_voxelTransparency);
    if (!haveEngine)
        return 1;
    ReleaseUnusedResources(mode);
    const ImageDimensions d = volume->GetDimensions();
    if (d.samples == 0 || d.lines == 0 || d.planes == 0)
        return 1;
    // One copy of the view serves the whole render; a turn made meanwhile does not mix into this
    // picture.
    const CMatrix3D view = Flipped(View());
    bool drawn = false;
    switch (mode) {
    case SurfaceTriangles:
        if (const auto quality =
                TriangleQualityForSpeed(m_speed, d.samples, d.lines, std::int64_t(d.planes))) {
            m_triangles->SetSampleStepXY(quality->stepXY);
            m_triangles->SetSampleStepZ(quality->stepZ);
            m_triangles->SetCollapseDistance(quality->collapseDistance);
            m_triangles->SetMaxTriangles(quality->maxTriangles);
            m_triangles->SetTargetTriangles(quality->targetTriangles);
        }
        // Only the meshes are built here, without the view. DrawTriangles draws them later, so
        // turning the volume needs no new meshes.
        drawn = ConfigureMode(mode, volume, m_parameters) &&
                m_triangles->BuildMeshes(volume, m_stack, this);
        break;
    case SurfaceTrianglesPrecise:
        drawn = ConfigureMode(mode, volume, m_parameters) && RenderIntoWindow(mode, view);
        break;
    case SurfaceVoxels:
        drawn = ConfigureMode(mode, volume, m_parameters) &&
                m_voxelSurface->Prepare(m_stack, volume, view, this);
        break;
    case TransparencyTextures:
        drawn = ConfigureMode(mode, volume, m_parameters) &&
                m_textures->SetSpeed(volume, m_speed) && RenderIntoWindow(mode, view);
        break;
    case TransparencyVoxels:
        drawn = ConfigureMode(mode, volume, m_parameters) &&
                m_voxelTransparency->Prepare(m_stack, volume, view, this);
        break;
    default:
        break;
    }
    // These modes leave a prepared result that still has to be painted, so the owner is told. The
    // other two have already swapped their picture into the window.
    if (drawn &&
        (mode == SurfaceTriangles || mode == SurfaceVoxels || mode == TransparencyVoxels) &&
        m_notify)
        m_notify(Render3dControllerCommand::kPictureReady);
    return 1;
}

bool CRender3dController::DrawTriangles(CRender3dParameters* parameters, CImageContainer* volume,
                                        const QRect& rect) {
    // Meshes exist only for the SurfaceTriangles mode. The colours, light and projection come from
    // the caller's parameters, not from the set stored by Setup, and are applied anew at each
    // drawing.
    if (!m_triangles.Create() || m_activeMode != SurfaceTriangles ||
        !ConfigureEngine(volume, parameters))
        return false;
    const CMatrix3D view = Flipped(View());
    if (IsDirect3dMode())
        return m_triangles->RenderDirect3d(&GetDirect3dContext(), rect, view, nullptr);
    return m_triangles->RenderOpenGl(&GetLibrary(), rect, view, nullptr);
}

bool CRender3dController::PaintVoxelSurface(QPainter& painter, const QRect& rect, double zoom) {
    if (!m_voxelSurface.Create())
        return false;
    // Sent again at each painting, so a change of the frame setting since the last Prepare still
    // reaches the engine.
    m_voxelSurface->SetDrawFrame(m_drawFrame);
    return m_voxelSurface->Paint(painter, rect, zoom, View()) != 0;
}

bool CRender3dController::PaintVoxelTransparency(QPainter& painter, const QRect& rect,
                                                 double zoom) {
    if (!m_voxelTransparency.Create())
        return false;
    m_voxelTransparency->SetDrawFrame(m_drawFrame);
    return m_voxelTransparency->Paint(painter, rect, zoom, View());
}

QImage CRender3dController::ReadBackBuffer(int width, int height) {
    // Direct3D has no path here and yields a null image, as does a context that cannot be made
    // current.
    if (!IsOpenGlMode() || !MakeCurrent())
        return {};
    // Rows are packed at 3 bytes a pixel without padding, so the pack alignment must be 1 when
    // they are read: with OpenGL's default of 4, a width of 5 would space rows 16 bytes apart
    // instead of 15. Width and height must be positive, which CreatePictureBitmap checks.
    std::vector<std::uint8_t> rows(std::size_t(width) * std::size_t(height) * 3);
    CGlLibrary& gl = GetLibrary();
    (void)gl.glGetError();
    ResetPixelTransfer(gl);
    gl.glReadBuffer(GL_BACK);
    gl.glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    (void)DoneCurrent();
    // OpenGL's rows run bottom-up, the image's top-down.
    QImage picture(width, height, QImage::Format_RGB888);
    if (picture.isNull())
        return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(height - 1 - y), rows.data() + std::size_t(y) * width * 3,
                    std::size_t(width) * 3);
    return picture;
}

QImage CRender3dController::CreatePictureBitmap(const QRect& rect, double zoom) {
    const int w = rect.width(), h = rect.height();
    if (w <= 0 || h <= 0)
        return {};
    const std::int32_t mode = m_activeMode;
    // Without a back buffer these modes fall through to the next test and give a null image.
    if ((mode == SurfaceTriangles || mode == SurfaceTrianglesPrecise ||
         mode == TransparencyTextures) &&
        UseBackBuffer())
        return ReadBackBuffer(w, h);
    if (mode != SurfaceVoxels && mode != TransparencyVoxels)
        return {};
    QImage picture(w, h, QImage::Format_RGB888);
    if (picture.isNull())
        return {};
    // A new QImage holds undefined pixels, so the parts the engine leaves unpainted need a colour
    // first.
    picture.fill(Qt::white);
    bool painted = false;
    {
        // The painter lives in a block of its own because it must have ended before the picture is
        // handed out.
        QPainter painter(&picture);
        // The rectangle's position is dropped; the picture starts at its own corner (0, 0).
        const QRect target(0, 0, w, h);
        painted = mode == SurfaceVoxels ? PaintVoxelSurface(painter, target, zoom)
                                        : PaintVoxelTransparency(painter, target, zoom);
    }
    // A failed painting gives a null image instead of a blank white one.
    return painted ? picture : QImage();
}

CSurfaceDataArray* CRender3dController::GetSurfaceObjects() {
    if (m_activeMode != SurfaceTriangles || !m_triangles)
        return nullptr;
    return m_triangles->SaveMeshes();
}

GlBool CRender3dController::PrepareResize() {
    const std::int32_t mode = m_activeMode;
    // In these modes the worker does not draw into the window, so the base class has nothing to
    // prepare for them.
    if (mode == SurfaceTriangles || mode == SurfaceVoxels || mode == TransparencyVoxels)
        return 1;
    return CRenderDeviceThread::PrepareResize();
}

void CRender3dController::OnReleaseContext() {
    // Both engines are asked whatever the active mode is, since one that is no longer active may
    // hold objects until the next render.
    if (m_triangles)
        m_triangles->ReleaseGlResources(&GetLibrary());
    if (m_textures)
        m_textures->ReleaseOpenGl(&GetLibrary());
}

void CRender3dController::OnBeforeReleaseContext() {
    if (m_textures)
        m_textures->ReleaseDirect3d(&GetDirect3dContext());
}

} // namespace ostra
