// The batch render job: the result's size, the render target, the five passes and the views of
// a series.
#include <data-server/graphics/volume/render_job.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/graphics/volume/render_engine_holder.h>
#include <data-server/graphics/volume/render_engine_setup.h>
#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/render_target_window.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <cmath>
#include <new>

namespace ostra {

namespace {

// Renders a series of views of a volume into a recording. GetRenderResultDimensions sizes the
// result, CreateRenderTarget makes the target the OpenGL modes need, and RenderVolume picks the
// pass for the mode. A pass creates and configures its engine, sets the progress step and lets
// PassLoops::EachView compute a matrix for each stack and plane. OpenGL passes draw in the
// target's context and read each picture back, while the software passes write into the result
// directly. A pass returns 1 when its views are done or a stop was seen, else 0.
constexpr double kTinyDistance = 1e-20;
// Work at or below this counts as none, which keeps 1 / units finite.
constexpr double kNoWork = 1e-50;
constexpr double kZoomAtOne = 0.92;

// acos(0) is a quarter turn in radians, so a quarter turn gives exactly 90.
double Degrees(double radians) {
    return radians * 90.0 / std::acos(0.0);
}

// Rz(z) . Ry(y) . Rx(x): identity, then Rotate about z, y and x in this order.
CMatrix3D Orientation(double x, double y, double z) {
    CMatrix3D m;
    m.Rotate(z, 0, 0, 1);
    m.Rotate(y, 0, 1, 0);
    m.Rotate(x, 1, 0, 0);
    return m;
}

// One pass's loops over the result's stacks and planes.
class PassLoops {
public:
    // Both recordings are dereferenced at once, so the arguments must be validated first. The
    // sizes are copied, while block and job are held by reference and must outlive the object.
    PassLoops(CRender3dJobParameters& block, CProgressThread& job, CImageContainer* result,
              CImageContainer* source)
        : m_block(block), m_job(job), m_result(result->GetDimensions()),
          m_source(source->GetDimensions()) {}

    const ImageDimensions& Result() const { return m_result; }
    const ImageDimensions& Source() const { return m_source; }
    double ResultViews() const { return double(m_result.planes) * m_result.stacks; }
    // Multiplied as doubles because a 32-bit product would wrap: 1024 planes of 2048 x 2048 are
    // already 4294967296 voxels.
    double SourceVoxels() const {
        return double(m_source.planes) * m_source.lines * m_source.samples;
    }
    QRect Output() const { return {0, 0, int(m_result.samples), int(m_result.lines)}; }

    // Makes the whole pass add up to 1: 4 views of 1000000 vertices give a step of 0.00000025 per
    // vertex. Without work the job's step and flags stay as they were.
    void SetWork(double units) {
        if (units > kNoWork) {
            m_job.SetStep(1.0 / units);
            m_job.m_jobFlag3 = 1;          // the step is the pass's: the engines advance it
            m_job.m_stepChosenByOwner = 1; // and leave it (and the progress so far) alone
        }
    }
    // Polls without waiting. A request once seen is remembered, so later calls and Outcome agree
    // on it whatever the job answers next.
    bool Stopped() {
        if (!m_stopped && m_job.WaitForStopRequest(0))
            m_stopped = true;
        return m_stopped;
    }

    // `render`(stack, plane, view, distance) for every view, then `copy`(stack, plane) when
    // given; false when one of them fails. A stop ends the loops after the view under way (its
    // copy included).
    template <class Render, class Copy>
    bool EachView(Render&& render, Copy&& copy) {
        // A result without stacks or planes runs no view and counts as completed.
        for (std::uint32_t s = 0; s < m_result.stacks; ++s) {
            m_job.SetCounter(RenderJobCounter::kStack, std::int32_t(s));
            for (std::uint32_t p = 0; p < m_result.planes; ++p) {
                m_job.SetCounter(RenderJobCounter::kPlane, std::int32_t(p));
                CMatrix3D view;
                double distance = 1.0;
                ComputeSeriesViewMatrix(view, distance, std::int32_t(p), m_block);
                // Flipping two axes is a half turn about x and not a mirroring, so the handedness
                // of the view is kept.
                view.Scale(1, -1, -1);
                if (!render(std::int32_t(s), std::int32_t(p), view, distance))
                    return false;
                // Asked before the copy but acted on after it, so a picture already drawn still
                // reaches the result. The second query below catches a request that arrives during
                // the copy.
                const bool stop = Stopped();
                if (!copy(std::int32_t(s), std::int32_t(p)))
                    return false;
                if (stop || Stopped())
                    return true;
            }
        }
        return true;
    }
    // A stop counts as success, even if the copy that followed it failed.
    std::int32_t Outcome(bool completed) const { return completed || m_stopped ? 1 : 0; }

private:
    CRender3dJobParameters& m_block;
    CProgressThread& m_job;
    ImageDimensions m_result;
    ImageDimensions m_source;
    bool m_stopped = false;
};

// For the software engines, whose Render has already written the plane into the result.
auto NoCopy() {
    return [](std::int32_t, std::int32_t) { return true; };
}

// The target's context current between construction and EndRender.
class TargetRendering {
public:
    // With a null target or a failed BeginRender, Begun stays false and the destructor does
    // nothing. Passes must check it before using Copy's functor or Library, which dereference the
    // target.
    explicit TargetRendering(CRenderTargetWindow* target)
        : m_target(target), m_begun(target != nullptr && target->BeginRender() != 0) {}
    ~TargetRendering() {
        if (m_begun)
            (void)m_target->EndRender();
    }
    TargetRendering(const TargetRendering&) = delete;
    TargetRendering& operator=(const TargetRendering&) = delete;
    bool Begun() const { return m_begun; }
    // The functor holds `this`, so it must not outlive the object. It reads back while the context
    // is still current, before EndRender runs.
    auto Copy(CImageContainer* result) {
        return [this, result](std::int32_t s, std::int32_t p) {
            return m_target->ReadBack(result, s, p) != 0;
        };
    }
    CGlLibrary* Library() const { return &m_target->GetLibrary(); }

private:
    CRenderTargetWindow* m_target;
    bool m_begun;
};

} // namespace

// Red sits in the lowest byte and the top byte is ignored: 0x00FF8000 gives red 0, green 0.502 and
// blue 1.
void ColourFractions(std::uint32_t colour, float& red, float& green, float& blue) {
    red = float(colour & 0xFF) / 255.0f;
    green = float((colour >> 8) & 0xFF) / 255.0f;
    blue = float((colour >> 16) & 0xFF) / 255.0f;
}

// On failure the three outputs keep their old values.
bool GetChannelColorFractions(float& red, float& green, float& blue, CImageContainer* container,
                              std::int32_t channel) {
    if (container == nullptr)
        return false;
    const CChannelColorTable* table = container->GetChannelColorTable();
    if (table == nullptr)
        return false;
    ColourFractions(table->GetChannelColor(channel), red, green, blue);
    return true;
}

// The result is always three 8-bit channels, whatever the source holds. `result` and `source` must
// be different objects, as the source's stacks are read after the result is cleared.
bool GetRenderResultDimensions(ImageDimensions* result, const CRender3dJobParameters* block,
                               const ImageDimensions* source) {
    if (result == nullptr || block == nullptr || source == nullptr) {
        (void)ReportError(kInvalidRenderSeriesParameters);
        return false;
    }
    result->Clear();
    result->SetNumberChannels(3);
    for (int c = 0; c < 3; ++c)
        (void)result->SetSampleType(c, SampleType::k8Bit);
    // A negative size becomes 0 here; cast directly it would turn into a huge unsigned number.
    result->samples = std::uint32_t(std::max(0, block->Width));
    result->lines = std::uint32_t(std::max(0, block->Height));
    // A time series gives one picture per source stack and ignores NumberProjections. Other modes
    // give one stack with a plane per projection, at least one: 36 projections make 36 planes, 0
    // or less make 1.
    if (block->Mode == TimeSeries) {
        result->planes = 1;
        result->stacks = source->stacks;
    } else {
        result->stacks = 1;
        result->planes = std::uint32_t(std::max(1, block->NumberProjections));
    }
    return true;
}

// On success in an OpenGL mode the caller owns *target and gives it back through
// DestroyRenderTarget. In all other cases *target is not written, so it should start out null.
bool CreateRenderTarget(const CRender3dJobParameters* block, CRenderTargetWindow** target,
                        CImageContainer* result, CImageContainer* /*source*/) {
    if (block == nullptr || target == nullptr)
        return false;
    const std::int32_t mode = block->RenderMode;
    // The software modes need no target, so this is success for them, and a null result does not
    // matter.
    if (mode != SurfaceTriangles && mode != SurfaceTrianglesPrecise && mode != TransparencyTextures)
        return true;
    if (result == nullptr)
        return false;
    auto* made = new (std::nothrow) CRenderTargetWindow;
    if (made == nullptr)
        return false;
    const ImageDimensions d = result->GetDimensions();
    // The target takes the size of the result, because the passes draw to the full rectangle and
    // read it back plane by plane.
    if (!made->PrepareForResult(block->WindowFlags, int(d.samples), int(d.lines))) {
        delete made;
        return false;
    }
    *target = made;
    return true;
}

// Clearing the caller's pointer makes a second call harmless, and a null target is accepted too.
bool DestroyRenderTarget(CRenderTargetWindow** target) {
    if (target != nullptr) {
        delete *target; // releases its bitmap and window
        *target = nullptr;
    }
    return true;
}

// Reports one error for any missing argument. Each pass calls it again after RenderVolume, so a
// pass can also be called by itself.
bool ValidateRenderArguments(const CRender3dJobParameters* block, CProgressThread* job,
                             CImageContainer* result, CImageContainer* source) {
    if (block != nullptr && job != nullptr && result != nullptr && source != nullptr)
        return true;
    (void)ReportError(kInvalidRenderSeriesParameters);
    return false;
}

// Only the OpenGL passes receive the target. An unknown mode returns 0 without an error report.
std::int32_t RenderVolume(CRender3dJobParameters* block, CProgressThread* job,
                          CRenderTargetWindow* target, CImageContainer* result,
                          CImageContainer* source) {
    if (!ValidateRenderArguments(block, job, result, source))
        return 0;
    switch (block->RenderMode) {
    case SurfaceTriangles:
        return RenderSurfaceTriangles(block, job, target, result, source);
    case SurfaceTrianglesPrecise:
        return RenderSurfaceTrianglesPrecise(block, job, target, result, source);
    case SurfaceVoxels:
        return RenderSurfaceVoxels(block, job, result, source);
    case TransparencyTextures:
        return RenderTransparencyTextures(block, job, target, result, source);
    case TransparencyVoxels:
        return RenderTransparencyVoxels(block, job, result, source);
    default:
        return 0;
    }
}

// Draws meshes that were extracted earlier and are restored from the block, so no surface is
// searched for here. A missing object list returns 0 without an error report.
std::int32_t RenderSurfaceTriangles(CRender3dJobParameters* block, CProgressThread* job,
                                    CRenderTargetWindow* target, CImageContainer* result,
                                    CImageContainer* source) {
    if (!ValidateRenderArguments(block, job, result, source) || block->GetObjectList() == nullptr)
        return 0; // the meshes come from the view's extraction
    CSurfaceTriangleRendererHolder engine;
    if (!engine.Create())
        return 0;
    // Declared after the engine and so destroyed before it: EndRender has already run when the
    // engine is deleted.
    TargetRendering rendering(target);
    if (!rendering.Begun())
        return 0;
    CRender3dParameters& p = block->Parameters;
    PassLoops loops(*block, *job, result, source);
    if (!ConfigureSurfaceChannels(*engine.Get(), p, source, std::int32_t(loops.Source().channels),
                                  true, block->DrawFrame) ||
        !engine->RestoreMeshes(block->GetObjectList()))
        return 0;
    ConfigureSurfaceLight(*engine.Get(), p);
    engine->SetProjectionAngle(float(p.projectionAngle));
    engine->SetProjectionDistance(float(p.projectionDistance));
    // Must follow RestoreMeshes, since the vertex count comes from the restored meshes. The unit
    // of work is one strip vertex in one view.
    loops.SetWork(double(engine->GetTotalStripVertexCount()) * loops.ResultViews());
    const bool completed = loops.EachView(
        [&](std::int32_t, std::int32_t, const CMatrix3D& view, double distance) {
            // Replaces the distance set before the loop, as a start-and-end series changes it from
            // view to view.
            engine->SetProjectionDistance(float(distance));
            return engine->RenderOpenGl(rendering.Library(), loops.Output(), view, job);
        },
        rendering.Copy(result));
    return loops.Outcome(completed);
}

// Needs no stored meshes: the engine gets the source volume and the stack number with every view.
std::int32_t RenderSurfaceTrianglesPrecise(CRender3dJobParameters* block, CProgressThread* job,
                                           CRenderTargetWindow* target, CImageContainer* result,
                                           CImageContainer* source) {
    if (!ValidateRenderArguments(block, job, result, source))
        return 0;
    CPreciseSurfaceRendererHolder engine;
    if (!engine.Create())
        return 0;
    TargetRendering rendering(target);
    if (!rendering.Begun())
        return 0;
    CRender3dParameters& p = block->Parameters;
    PassLoops loops(*block, *job, result, source);
    // The draw-frame flag is left out of the channel loop and sent once below.
    if (!ConfigureSurfaceChannels(*engine.Get(), p, source, std::int32_t(loops.Source().channels),
                                  false, 0))
        return 0;
    engine->SetDrawFrame(block->DrawFrame);
    ConfigureSurfaceLight(*engine.Get(), p);
    engine->SetProjectionAngle(float(p.projectionAngle));
    // The volume is gone through per channel and view, so 10 views of 2 channels with 1000000
    // voxels make 20000000 units.
    loops.SetWork(loops.ResultViews() * loops.Source().channels * loops.SourceVoxels());
    const bool completed = loops.EachView(
        [&](std::int32_t stack, std::int32_t, const CMatrix3D& view, double distance) {
            engine->SetProjectionDistance(float(distance));
            // d3d stays null, as the batch job draws through OpenGL only.
            PreciseSurfaceTarget draw;
            draw.gl = rendering.Library();
            draw.rect = loops.Output();
            draw.view = view;
            draw.volume = source;
            draw.stack = stack;
            draw.progress = job;
            return engine->DrawSurfacesOpenGl(draw) != 0;
        },
        rendering.Copy(result));
    return loops.Outcome(completed);
}

// Works without a target: the engine computes each picture in memory and writes it to the given
// stack and plane of the result.
std::int32_t RenderSurfaceVoxels(CRender3dJobParameters* block, CProgressThread* job,
                                 CImageContainer* result, CImageContainer* source) {
    if (!ValidateRenderArguments(block, job, result, source))
        return 0;
    CVoxelSurfaceRendererHolder engine;
    if (!engine.Create())
        return 0;
    PassLoops loops(*block, *job, result, source);
    if (!ConfigureVoxelSurfaceChannels(*engine.Get(), block->Parameters, source,
                                       std::int32_t(loops.Source().channels)))
        return 0;
    engine->SetDrawFrame(block->DrawFrame);
    loops.SetWork(loops.SourceVoxels() * loops.Source().channels * loops.ResultViews());
    const bool completed = loops.EachView(
        [&](std::int32_t stack, std::int32_t plane, const CMatrix3D& view, double distance) {
            // Render needs the picture that Prepare made for the same view, so it is skipped when
            // Prepare fails. The distance acts as a zoom here and not as a camera position.
            const bool drawn =
                engine->Prepare(stack, source, view, job) &&
                engine->Render(result, stack, plane, ComputeSeriesZoom(distance), view);
            // Runs whether or not the view was drawn, so a failed view leaves nothing prepared
            // behind.
            engine->ReleaseView();
            return drawn;
        },
        NoCopy());
    return loops.Outcome(completed);
}

// Textures belong to the target's context, so this pass has to release them before `rendering`
// goes out of scope and ends it.
std::int32_t RenderTransparencyTextures(CRender3dJobParameters* block, CProgressThread* job,
                                        CRenderTargetWindow* target, CImageContainer* result,
                                        CImageContainer* source) {
    if (!ValidateRenderArguments(block, job, result, source))
        return 0;
    CTextureVolumeRendererHolder engine;
    if (!engine.Create())
        return 0;
    TargetRendering rendering(target);
    if (!rendering.Begun())
        return 0;
    CRender3dParameters& p = block->Parameters;
    PassLoops loops(*block, *job, result, source);
    // From here on there is no early return: a failed setter only leaves this false, and control
    // still reaches the release of the textures.
    bool completed = false;
    if (engine->SetSpeed(source, block->Speed) &&
        ConfigureTransparencyChannels(*engine.Get(), p, source,
                                      std::int32_t(loops.Source().channels)) &&
        engine->SetBackgroundColour(p.backgroundColor) && engine->SetDrawFrame(block->DrawFrame) &&
        engine->SetCameraAngle(float(p.projectionAngle)) &&
        engine->SetCameraDistance(float(p.projectionDistance))) {
        // One unit is a voxel in a view. Channels are not counted, unlike in the surface passes
        // that work on the volume.
        loops.SetWork(loops.ResultViews() * loops.SourceVoxels());
        completed = loops.EachView(
            [&](std::int32_t stack, std::int32_t, const CMatrix3D& view, double) {
                return engine->RenderOpenGl(rendering.Library(), loops.Output(), view, source,
                                            stack, job);
            },
            rendering.Copy(result));
    }
    // The textures go in the target's context, whatever the outcome.
    engine->ReleaseOpenGl(rendering.Library());
    return loops.Outcome(completed);
}

// The same course as the software surface pass, with the transparency ramps in place of materials
// and light.
std::int32_t RenderTransparencyVoxels(CRender3dJobParameters* block, CProgressThread* job,
                                      CImageContainer* result, CImageContainer* source) {
    if (!ValidateRenderArguments(block, job, result, source))
        return 0;
    CVoxelTransparencyRendererHolder engine;
    if (!engine.Create())
        return 0;
    CRender3dParameters& p = block->Parameters;
    PassLoops loops(*block, *job, result, source);
    if (!ConfigureTransparencyChannels(*engine.Get(), p, source,
                                       std::int32_t(loops.Source().channels)) ||
        !engine->SetBackgroundColour(p.backgroundColor))
        return 0;
    engine->SetDrawFrame(block->DrawFrame);
    loops.SetWork(loops.SourceVoxels() * loops.ResultViews());
    const bool completed = loops.EachView(
        [&](std::int32_t stack, std::int32_t plane, const CMatrix3D& view, double distance) {
            // Prepare composites the view and Render places it in the result with the zoom, so the
            // order is fixed and a failure of either ends the series.
            return engine->Prepare(stack, source, view, job) &&
                   engine->Render(result, stack, plane, ComputeSeriesZoom(distance), view);
        },
        NoCopy());
    return loops.Outcome(completed);
}

// Finds angles in degrees so that Orientation(x, y, z) gives the rotation back. It peels the turns
// off from the outside: z is read from the image of the x axis and undone, then y, and what is
// left is the turn about x.
void DecomposeRotation(const CMatrix3D& rotation, double& x, double& y, double& z) {
    CMatrix3D q;
    q.Copy(rotation);
    // The images of the axes, without the translation.
    auto image = [&q](double ax, double ay, double az) {
        const Point3D o = q.TransformPoint(Point3D{0, 0, 0});
        const Point3D p = q.TransformPoint(Point3D{ax, ay, az});
        return Point3D{p.x - o.x, p.y - o.y, p.z - o.z};
    };
    Point3D e1 = image(1, 0, 0);
    z = Degrees(std::atan2(e1.y, e1.x));
    CMatrix3D turn;
    // After this turn the x axis's image lies in the x-z plane with x not negative, so y falls
    // within -90 to 90.
    turn.SetRotation(-z, 0, 0, 1);
    q.PreMultiply(turn);
    e1 = image(1, 0, 0);
    // The sign follows from a turn about y moving the x axis to (cos y, 0, -sin y): an image of
    // (0.866, 0, -0.5) gives y = 30.
    y = -Degrees(std::atan2(e1.z, e1.x));
    turn.SetRotation(-y, 0, 1, 0);
    q.PreMultiply(turn);
    // The x axis is now back in place and says nothing about the last turn, so the z axis is used.
    // Its image is (0, -sin x, cos x).
    const Point3D e3 = image(0, 0, 1);
    x = -Degrees(std::atan2(e3.y, e3.z));
}

// Every branch sets both outputs. `projection` counts from 0 and is the plane number in the
// result.
void ComputeSeriesViewMatrix(CMatrix3D& view, double& distance, std::int32_t projection,
                             const CRender3dJobParameters& b) {
    view.SetIdentity();
    const CMatrix3D start = Orientation(b.StartAngleX, b.StartAngleY, b.StartAngleZ);
    switch (b.Mode) {
    case TimeSeries:
        // Returns here because the common step at the end would apply the start orientation a
        // second time. Each stack gets the same view.
        view.Copy(start);
        distance = b.StartDistance;
        return;
    case TurnAroundX:
    case TurnAroundY: {
        // A first angle of -30 and a difference of 10 put projection 3 at 0 degrees, which is the
        // start orientation itself.
        const double angle = b.FirstAngle + projection * b.DifferenceAngle;
        distance = b.StartDistance;
        if (b.Mode == TurnAroundX)
            view.Rotate(angle, 1, 0, 0);
        else
            view.Rotate(angle, 0, 1, 0);
        break;
    }
    case StartAndEnd: {
        // Runs from 0 at the first projection to 1 at the last: projection 2 of 5 gives 2 / 4 =
        // 0.5, and distances 1 and 3 then give 2. A single projection stays at the start and
        // avoids dividing by zero.
        const double t =
            b.NumberProjections > 1 ? double(projection) / (b.NumberProjections - 1) : 0.0;
        distance = (1 - t) * b.StartDistance + t * b.EndDistance;
        // q becomes the turn that leads from start to end, that is end times the inverse of start.
        // Its angles are scaled by t, not the end angles themselves, so t = 0 gives the start
        // orientation and t = 1 the end.
        CMatrix3D q = Orientation(b.EndAngleX, b.EndAngleY, b.EndAngleZ);
        CMatrix3D inverse;
        (void)inverse.SetInverse(start);
        q.Multiply(inverse);
        double ax = 0, ay = 0, az = 0;
        DecomposeRotation(q, ax, ay, az);
        view = Orientation(t * ax, t * ay, t * az);
        break;
    }
    default:
        distance = b.StartDistance;
        break;
    }
    // Puts the series' own turn in front of the start orientation. In the default case the view is
    // still the identity, which leaves the start orientation alone.
    view.Multiply(start);
}

// Zoom is inverse to distance: 1 gives 0.92 and 2 gives 0.46. A zero, negative or tiny distance
// gives 1 instead of a division that blows up or turns the sign.
double ComputeSeriesZoom(double distance) {
    return distance > kTinyDistance ? kZoomAtOne / distance : 1.0;
}

} // namespace ostra
