// CPseudo3dProgressiveRenderer: the OpenGL draw mode of the 2.5-D relief: the plane as a lit
// surface in perspective, with walls down to the base plane, the axes in the scene and, while the
// render properties are edited, a symbol of the light. It is an OpenGL window with a render
// worker of its own (COpenGlRenderThread): a paint renders in the foreground within a budget of
// 60 ms; when the full grid does not fit, a coarser grid is rendered at once and shown, and the
// worker renders the full grid from copies of the plane and the axes and swaps it in. Printing
// and pictures render once, without a budget, into a bitmap (CPseudo3dRenderer::
// DrawOpenGlOffscreen).
//
// The scene, in data coordinates (x and y in samples, z the sample times zs): light and camera
// on the projection matrix, the model-view matrix the identity, so that lighting is computed in
// data coordinates and the light turns with the relief.
//
// States of the job for the worker: none --a foreground paint that needed a coarse pass--> stored
// (copies of the plane, axes and rectangles) --the worker's full pass--> freed; a foreground paint
// cancels the worker (5000 ms) before it stores another. The job is held by counted reference:
// a worker that did not stop in time keeps the copies it reads.
//
// Threads: Draw, SetRenderProperties, SetClock and FreeJob on the user-interface thread; Render
// on the worker. The worker reads only its job, which the user-interface thread replaces only
// while the worker is idle (a cancel first).
#pragma once

#include <data-server/graphics/device/opengl_render_thread.h>

#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFont;
class QRegion;

namespace ostra {

class CDiagramAxis;
class CRenderProperties;

// The three axes' red markers: flags and positions along the axis in samples (levels for the
// intensity axis).
struct ReliefGlMarkers {
    std::array<std::int32_t, 3> enabled{};
    std::array<double, 3> position{};
};

class CPseudo3dProgressiveRenderer : public COpenGlRenderThread {
public:
    // Milliseconds of a monotonic clock (tests set their own).
    using Clock = std::function<std::int64_t()>;

    // The foreground budget from the start of the first pass, and the later limit after which a
    // pass past half of its rows is abandoned too.
    static constexpr std::int64_t kBudgetMs = 60;
    static constexpr std::int64_t kPastHalfLimitMs = 2 * kBudgetMs;
    static constexpr std::int64_t kDestroyWaitMs = 5000;

    CPseudo3dProgressiveRenderer();

    // False for null or when the own copy cannot be made; else every value is copied.
    GlBool SetRenderProperties(const CRenderProperties* properties);
    const CRenderProperties* RenderProperties() const { return m_properties.get(); }
    void SetClock(Clock clock);

    // Renders in the foreground: `firstDc` (print mode: no budget, no worker), else `secondDc`,
    // else the window's own context, which the caller has made current. The axes may be null
    // (not shown); steps below 1 count as 1. The result of the passes: TRUE for an empty target.
    GlBool Draw(HDC firstDc, HDC secondDc, const QRect& target, const QRect& data,
                const std::uint8_t* plane, std::int32_t width, std::int32_t height,
                std::int32_t stride, double tilt, double rotation, double heightFraction,
                std::int32_t columnStep, std::int32_t rowStep, CDiagramAxis* xAxis,
                CDiagramAxis* yAxis, CDiagramAxis* intensityAxis, const ReliefGlMarkers& markers,
                double lineWidth, bool showLight);

    // The worker: the stored job in background mode with the worker's context.
    GlBool Render() override;
    // Stops the worker, frees the job, then the window's OnDestroy.
    GlBool OnDestroy() override;
    // Lets the stored job go.
    void FreeJob();
    // A job is stored for the worker (tests).
    bool HasJob() const;

    // ---- the axes in the scene ----
    // (x, y, z, 1) times the column-major matrix, divided by the resulting w; 1e20 for all three
    // when |w| <= 1e-20.
    static void TransformPoint(double out[3], const double matrix[16], const double point[3]);
    // Gauss-Jordan elimination with partial pivoting; FALSE (out unchanged) when a pivot's
    // magnitude is below 1e-50.
    static GlBool InvertMatrix(double out[16], const double matrix[16]);
    // One axis: its line, ticks and labels (those meeting `region` skipped, the others added to
    // it), its title and its red marker. The points and the tick vector are in data coordinates;
    // `markerFraction` is the marker's share of the way from start to end. Failures end the axis
    // silently.
    GlBool DrawAxisGl(CDiagramAxis& axis, const float start[3], const float end[3],
                      const float tick[3], double markerFraction, bool marker, QRegion& region);
    // The text as a bitmap centred on the current raster position, in the current colour; FALSE
    // when it cannot be drawn.
    GlBool DrawTextGl(const QFont* font, const std::string& text);

protected:
    ~CPseudo3dProgressiveRenderer() override;

private:
    struct Job;
    struct Pass;

    // The passes of one rendering: the drawing surface and the budget, a full pass, a coarse one
    // when the full one was abandoned, and the job for the worker.
    GlBool RenderPasses(HDC firstDc, HDC secondDc, const Job& job, bool background);
    // One pass at the steps; false when it was abandoned (at the row it notes in the pass).
    bool RenderPass(Pass& pass, std::int32_t columnStep, std::int32_t rowStep);
    void SetUpScene(const Pass& pass);
    // Vertices and normals of every column of row y: heights v x zs, normals from the central
    // differences, neighbours outside the plane 0.
    static void BuildRowMesh(const Job& job, double zs, std::int32_t y,
                             std::vector<float>& vertices, std::vector<float>& normals);
    void DrawLightSymbol(const Pass& pass);
    void DrawAxes(const Pass& pass);
    // Whether a pass stops after the band that began at row `row` of `lastRow`.
    bool ShouldAbort(const Pass& pass, std::int32_t row, std::int32_t lastRow);
    // Stores the full-resolution job and starts the worker; false when a copy or the start fails.
    bool StoreJob(const Job& job);
    std::shared_ptr<const Job> TakeJob() const;

    std::unique_ptr<CRenderProperties> m_properties; // user-interface thread
    Clock m_clock;
    mutable std::mutex m_jobLock; // m_job
    std::shared_ptr<const Job> m_job;
};

} // namespace ostra
