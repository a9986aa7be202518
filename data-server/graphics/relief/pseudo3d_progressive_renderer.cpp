// CPseudo3dProgressiveRenderer: the schedule of a rendering (the budget, the coarse pass, the job
// for the worker), the worker's rendering and the job's lifetime.
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_progressive_renderer_p.h>

#include <data-server/core/worker_thread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

namespace ostra {

using namespace relief_internal;

namespace {

// The Windows priority of a thread that runs only when nothing else wants the processor.
constexpr int kLowestPriority = -2;

// The starting point of this clock is arbitrary, so readings are good for differences only. It
// does not jump when the system time is changed.
std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

namespace relief_internal {

// Splits the samples that do not fill a step between both ends. Begin 0, count 12 and step 4 leave
// a rest of 3, giving 1, 5, 9. A step larger than the range gives one point near its middle. The
// step must not be 0.
ReliefGridLine ReliefGridOf(std::int32_t begin, std::int32_t count, std::int32_t step) {
    const std::int32_t rest = (count - 1) % step;
    return {begin + rest / 2, begin + count - 1 - (rest - rest / 2)};
}

// The step applies to columns and rows, so the work falls with its square; hence the root. With
// last row 400, stopped at 100 and row step 1, a quarter was done, the root of 4 is 2 and a grid
// of step 2 has a quarter of the points.
std::int32_t ReliefCoarseStep(std::int32_t lastRow, std::int32_t stoppedAt, std::int32_t width,
                              std::int32_t rowStep) {
    // A pass stopped at row 0 gives no measure of its speed and would divide by zero; half the
    // width stands in for it.
    const double done = stoppedAt > 0 ? stoppedAt : std::max(width / 2, 1);
    const double step = std::trunc(std::sqrt(std::max(lastRow, 1) / done) * rowStep);
    return static_cast<std::int32_t>(std::clamp(step, 1.0, double(std::max(lastRow, 1))));
}

ReliefOffscreenSize ReliefOffscreenSizeOf(QSize target, double scaleX, double scaleY) {
    ReliefOffscreenSize out{target, scaleX, scaleY};
    // The product is taken in 64 bits, as two large sides can overflow 32. A round quarters the
    // pixels and halves the scales with them, so the drawing still covers the same area: 4000 x
    // 3000 at scale 1 becomes 2000 x 1500 at 0.5.
    while (std::int64_t{out.size.width()} * out.size.height() > kReliefOffscreenPixels) {
        out.size = QSize(out.size.width() / 2, out.size.height() / 2);
        out.scaleX /= 2;
        out.scaleY /= 2;
    }
    return out;
}

} // namespace relief_internal

CPseudo3dProgressiveRenderer::CPseudo3dProgressiveRenderer() : m_clock(SteadyMilliseconds) {}

// The last reference goes after the worker's run has ended (the run holds one).
CPseudo3dProgressiveRenderer::~CPseudo3dProgressiveRenderer() = default;

// An empty function selects the steady clock again, because calling an empty std::function throws.
void CPseudo3dProgressiveRenderer::SetClock(Clock clock) {
    m_clock = clock ? std::move(clock) : Clock(SteadyMilliseconds);
}

GlBool CPseudo3dProgressiveRenderer::SetRenderProperties(const CRenderProperties* properties) {
    if (properties == nullptr)
        return 0;
    try {
        if (!m_properties)
            m_properties = std::make_unique<CRenderProperties>();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Draw copies these values into its job, so a change here does not reach a rendering that the
    // worker has under way.
    m_properties->Assign(*properties);
    return 1;
}

void CPseudo3dProgressiveRenderer::FreeJob() {
    // Declared before the guard and so destroyed after it: if this was the last reference, the
    // copies are freed with the lock already released.
    std::shared_ptr<const Job> job;
    std::lock_guard guard(m_jobLock);
    job = std::exchange(m_job, nullptr);
}

bool CPseudo3dProgressiveRenderer::HasJob() const {
    std::lock_guard guard(m_jobLock);
    return m_job != nullptr;
}

std::shared_ptr<const CPseudo3dProgressiveRenderer::Job>
CPseudo3dProgressiveRenderer::TakeJob() const {
    // The copy of the pointer is made under the lock and holds the job alive for the caller, even
    // if it is replaced or freed meanwhile.
    std::lock_guard guard(m_jobLock);
    return m_job;
}

GlBool CPseudo3dProgressiveRenderer::Draw(
    HDC firstDc, HDC secondDc, const QRect& target, const QRect& data, const std::uint8_t* plane,
    std::int32_t width, std::int32_t height, std::int32_t stride, double tilt, double rotation,
    double heightFraction, std::int32_t columnStep, std::int32_t rowStep, CDiagramAxis* xAxis,
    CDiagramAxis* yAxis, CDiagramAxis* intensityAxis, const ReliefGlMarkers& markers,
    double lineWidth, bool showLight) {
    // This job borrows the caller's plane and axes and lives for this call only. What the worker
    // needs later is copied in StoreJob.
    Job job;
    job.target = target;
    job.data = data;
    job.plane = plane;
    job.width = width;
    job.height = height;
    job.stride = stride;
    job.tilt = tilt;
    job.rotation = rotation;
    job.heightFraction = heightFraction;
    job.lineWidth = lineWidth;
    // A step of 0 would divide by zero in ReliefGridOf and keep the loops of the pass from
    // advancing.
    job.columnStep = std::max(columnStep, 1);
    job.rowStep = std::max(rowStep, 1);
    job.axes = {xAxis, yAxis, intensityAxis};
    job.markers = markers;
    job.showLight = showLight;
    if (m_properties)
        job.properties.Assign(*m_properties);
    return RenderPasses(firstDc, secondDc, job, false);
}

GlBool CPseudo3dProgressiveRenderer::RenderPasses(HDC firstDc, HDC secondDc, const Job& job,
                                                  bool background) {
    ResetTimingSamples();
    StartTimingSample(0);
    if (job.target.isEmpty())
        return 1;
    // The mesh and the strips index the plane without checks of their own, so a data rectangle
    // that reaches outside it is refused here.
    const QRect whole(0, 0, job.width, job.height);
    if (job.plane == nullptr || job.stride < job.width || job.data.isEmpty() ||
        !whole.contains(job.data))
        return 0;
    // Stops an older background rendering before this one may store a new job. The worker comes
    // through this method too and must not try to cancel itself.
    if (!background && IsRunning())
        (void)CancelRender(kCancelTimeoutMs);
    Pass pass;
    pass.job = &job;
    pass.properties.Assign(job.properties);
    pass.background = background;
    pass.print = firstDc != nullptr;
    pass.w = job.data.width();
    pass.h = job.data.height();
    pass.f = std::max(pass.w, pass.h);
    pass.c0 = (pass.f + 1) / 2 - 1;
    // A sample's height in units of samples along x and y. For 300 x 200 and a fraction of 0.5 it
    // is 250 x 0.5 / 256 = 0.488, so the value 255 rises to about 124.5.
    pass.zs = double((pass.w + pass.h) / 2) * job.heightFraction / 256.0;
    try {
        for (int i = 0; i < 2; ++i) {
            // Sized by the plane's width, not the data rectangle's, because the buffers are
            // indexed by the plane's column.
            pass.vertices[i].resize(std::size_t(job.width) * 3);
            pass.normals[i].resize(std::size_t(job.width) * 3);
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Printing and the worker have no time limit, so they do not read the clock.
    pass.start = background || pass.print ? 0 : m_clock();
    pass.deadline = pass.start + kBudgetMs;
    StopTimingSample(0);

    const ReliefGridLine rows = ReliefGridOf(job.data.top(), pass.h, job.rowStep);
    bool completed = RenderPass(pass, job.columnStep, job.rowStep);
    bool coarse = false;
    // Reached when a foreground pass ran out of time; print passes are not abandoned, and a
    // stopped worker gives up without a coarse picture.
    if (!completed && !background) {
        // The unfinished share decides how much coarser the pass that fits must be.
        const std::int32_t step =
            ReliefCoarseStep(rows.last, pass.stoppedAt, job.width, job.rowStep);
        // Set before the second pass, because it makes ShouldAbort let that pass run to its end
        // however long it takes.
        pass.coarseDone = coarse = true;
        completed = RenderPass(pass, step, step);
    }
    if (background) {
        // The worker's job is done with, finished or not; a newer one stays.
        std::lock_guard guard(m_jobLock);
        // Compared by address, so a job stored in the meantime is kept. Render still holds a
        // reference, which keeps this job valid until it returns.
        if (m_job.get() == &job)
            m_job.reset();
        return completed ? 1 : 0;
    }
    // A finished full pass needs no worker, and with a second device context the coarse picture is
    // the final one.
    if (!coarse || secondDc != nullptr)
        return completed ? 1 : 0;
    return StoreJob(job) ? 1 : 0;
}

// The order of the tests matters: print and worker passes have no usable deadline and must be
// answered before the clock is read. With last row 100, a pass at row 30 stops once 60 ms are
// over, one at row 70 only at 120 ms.
bool CPseudo3dProgressiveRenderer::ShouldAbort(const Pass& pass, std::int32_t row,
                                               std::int32_t lastRow) {
    if (pass.print)
        return false;
    // A wait of 0 merely asks whether a stop was requested, so the worker loses no time between
    // bands.
    if (pass.background)
        return WaitForStopRequest(0);
    if (pass.coarseDone)
        return false;
    const std::int64_t now = m_clock();
    if (now < pass.deadline)
        return false;
    // Past half of the rows the pass is nearly done: it is abandoned only much later.
    return row <= lastRow / 2 || now >= pass.start + kPastHalfLimitMs;
}

// Builds the job completely before publishing it, so the worker cannot see a half-filled one; a
// failed copy returns with the stored job unchanged.
bool CPseudo3dProgressiveRenderer::StoreJob(const Job& shown) {
    std::shared_ptr<Job> job;
    try {
        job = std::make_shared<Job>();
        job->target = shown.target;
        job->data = shown.data;
        job->width = shown.width;
        job->height = shown.height;
        job->stride = shown.stride;
        job->tilt = shown.tilt;
        job->rotation = shown.rotation;
        job->heightFraction = shown.heightFraction;
        job->lineWidth = shown.lineWidth;
        job->columnStep = shown.columnStep;
        job->rowStep = shown.rowStep;
        job->markers = shown.markers;
        job->showLight = shown.showLight;
        job->properties.Assign(shown.properties);
        // Copies whole rows with their padding, so the stride stays valid for the copy. The
        // caller's plane must hold stride x height bytes, the last row's padding included.
        job->planeCopy.assign(shown.plane,
                              shown.plane + std::size_t(shown.stride) * std::size_t(shown.height));
        // Points into the job's own copy; the caller's plane may be gone when the worker reads.
        job->plane = job->planeCopy.data();
        // An axis that is not shown stays null in the copy and is skipped when drawing.
        for (std::size_t i = 0; i < job->axes.size(); ++i) {
            if (shown.axes[i] == nullptr)
                continue;
            job->axisCopies[i] = std::make_unique<CDiagramAxis>();
            if (!job->axisCopies[i]->CopyFrom(*shown.axes[i]))
                return false;
            job->axes[i] = job->axisCopies[i].get();
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    {
        std::lock_guard guard(m_jobLock);
        m_job = std::move(job);
    }
    if (!StartRender())
        return false;
    SetPriority(kLowestPriority);
    return true;
}

GlBool CPseudo3dProgressiveRenderer::Render() {
    // This reference lasts for the whole rendering, since RenderPasses drops the stored one before
    // it returns.
    const std::shared_ptr<const Job> job = TakeJob();
    if (!job || !MakeCurrent())
        return 0;
    const GlBool rendered = RenderPasses(nullptr, nullptr, *job, true);
    DoneCurrent();
    return rendered;
}

GlBool CPseudo3dProgressiveRenderer::OnDestroy() {
    // The worker is stopped first, so that a pass which ends within the wait is over before its
    // job and the window go.
    StopAndExit(kDestroyWaitMs);
    FreeJob();
    return COpenGlRenderThread::OnDestroy();
}

} // namespace ostra
