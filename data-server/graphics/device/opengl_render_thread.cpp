// COpenGlRenderThread: the request, idle, cancel and acknowledgement protocol between the
// user-interface thread and the worker, and the worker's own rendering context.
#include <data-server/graphics/device/opengl_render_thread.h>

#include <data-server/graphics/device/render_mode.h>

#include <platform/gl/device_context.h>
#include <platform/gl/window_surface.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace ostra {

// One worker's events and drawing state, kept by the worker for as long as it runs.
struct COpenGlRenderThread::Worker {
    // Stays set from StartRender until the worker has finished or dropped the request, so
    // CancelRender can read it as work outstanding.
    platform::Event run{true, false};
    platform::Event idle{true, true};
    platform::Event cancel{true, false};
    // Answers a cancel. RequestStop also raises cancel without waiting for the answer, so
    // CancelRender clears this event before it asks; a stale answer would end its wait too early.
    platform::Event cancelled{false, false};
    platform::Event quit{true, false}; // set by every stop this object makes
    // Read by the worker only; set before it starts.
    std::shared_ptr<platform::gl::WindowSurface> surface;
    // A copy of the render mode taken when the worker is made, so the worker never reads the
    // window's m_mode while the other thread changes it.
    int mode = 0;
    CGlContext renderContext;
    std::unique_ptr<platform::gl::DeviceContext> renderDc;
};

namespace {
// The worker state of the run the calling thread is in, and whose it is.
thread_local const COpenGlRenderThread* t_owner = nullptr;
// Held as void because Worker is a private type of the class. It also keeps a worker that was left
// behind tied to its own events after m_worker has been replaced.
thread_local std::shared_ptr<void> t_worker;
} // namespace

COpenGlRenderThread::COpenGlRenderThread() = default;

COpenGlRenderThread::~COpenGlRenderThread() {
    stopWorker(kCancelTimeoutMs);
    std::lock_guard guard(m_lock);
    m_worker.reset();
}

// On the worker thread the answer is that thread's own state, without the lock; elsewhere it is
// the newest worker, or null. The returned reference keeps the events alive while the caller waits
// on them, even if m_worker is replaced meanwhile.
std::shared_ptr<COpenGlRenderThread::Worker> COpenGlRenderThread::currentWorker() const {
    if (t_owner == this)
        return std::static_pointer_cast<Worker>(t_worker);
    std::lock_guard guard(m_lock);
    return m_worker;
}

bool COpenGlRenderThread::IsWorkerThread() const {
    return t_owner == this;
}

// A count of 2 means the caller's reference and the running worker's. Stopping the worker first
// gives up its reference, and the call below then drops the last one. On the worker itself the
// stop is skipped, since it would wait for itself.
std::int32_t COpenGlRenderThread::Release() {
    // The worker holds a reference while it runs: without it the last outside one would leave
    // a waiting worker, and the object, for ever.
    if (GetReferenceCount() == 2 && IsRunning() && !IsWorkerThread())
        stopWorker(kCancelTimeoutMs);
    return CWorkerThread::Release();
}

// quit is set first, so that a worker blocked in its wait wakes at once instead of at its next 50
// ms poll. The events stay in m_worker afterwards, until a new worker replaces them or the object
// goes.
void COpenGlRenderThread::stopWorker(std::int64_t milliseconds) {
    if (const std::shared_ptr<Worker> worker = currentWorker())
        worker->quit.set();
    StopAndExit(milliseconds);
}

bool COpenGlRenderThread::createWorker() {
    stopWorker(m_stopTimeoutMs);
    auto worker = std::make_shared<Worker>();
    worker->surface = m_window.surface();
    worker->mode = m_mode;
    {
        // Published before the thread is created, because Run picks its state up from m_worker and
        // ends at once when it finds none.
        std::lock_guard guard(m_lock);
        m_worker = worker;
    }
    return CSharedObjectThread::Create();
}

// With a worker running, the previous request is cancelled first, then the same worker is used
// again. When the cancel fails, IsRunning is asked again, because the timed-out cancel may have
// ended the worker, and then a new one is made.
GlBool COpenGlRenderThread::StartRender() {
    bool haveWorker = IsRunning();
    if (haveWorker) {
        if (!CancelRender(kCancelTimeoutMs))
            haveWorker = IsRunning();
        else {
            const std::shared_ptr<Worker> worker = currentWorker();
            // idle must fall before run rises: a short rendering could otherwise finish and set
            // idle first, and this reset would then leave the worker looking busy with nothing to
            // do.
            worker->idle.reset();
            worker->run.set();
            return 1;
        }
    }
    if (!haveWorker && !createWorker())
        return 0;
    if (!Start())
        return 0;
    SetPriority(-1); // below normal
    const std::shared_ptr<Worker> worker = currentWorker();
    worker->idle.reset();
    worker->run.set();
    return 1;
}

// With the defaults a rendering that ignores the cancel can hold the caller for about 100 + 5000 +
// 5000 ms: the grace period, the wait for the answer and the stop. Without a worker the result is
// 0.
GlBool COpenGlRenderThread::CancelRender(std::int64_t milliseconds) {
    const std::shared_ptr<Worker> worker = currentWorker();
    if (!worker)
        return 0;
    if (!worker->run.isSet())
        return 1;
    // A rendering about to end gets 100 ms to do so and keeps its picture.
    if (worker->idle.wait(100))
        return 1;
    worker->cancelled.reset();
    worker->cancel.set();
    // The rendering ended between the wait and the cancel. The cancel is withdrawn, since the
    // worker looks at cancel before run and could drop the next request because of it.
    if (!worker->run.isSet()) {
        worker->cancel.reset();
        return 1;
    }
    if (worker->cancelled.wait(milliseconds))
        return 1;
    // The rendering ignores the cancel: the worker is stopped, reported when it does not end.
    stopWorker(m_stopTimeoutMs);
    SetFinished(true);
    return 0;
}

// Busy from the moment of the request, not from when the worker takes it, because StartRender
// itself clears idle.
GlBool COpenGlRenderThread::IsBusy() const {
    const std::shared_ptr<Worker> worker = currentWorker();
    return worker && !worker->idle.isSet() ? 1 : 0;
}

bool COpenGlRenderThread::IsCancelPending() const {
    const std::shared_ptr<Worker> worker = currentWorker();
    return worker && worker->cancel.isSet();
}

GlBool COpenGlRenderThread::IsOpenGlMode() const {
    return RenderMode::IsDirect3d(m_mode) ? 0 : 1;
}

GlBool COpenGlRenderThread::IsDirect3dMode() const {
    return RenderMode::IsDirect3d(m_mode) ? 1 : 0;
}

GlBool COpenGlRenderThread::UseBackBuffer() const {
    return IsDirect3dMode() ? 1 : IsBackBufferUsable();
}

// The worker's MakeCurrent refuses to draw until the surface has a pixel format, so this has to
// succeed before the first StartRender.
GlBool COpenGlRenderThread::CheckContext() {
    if (IsWorkerThread() || !COpenGlWindow::MakeCurrent())
        return 0;
    COpenGlWindow::DoneCurrent();
    return 1;
}

// Raises cancel and not quit: the current rendering is asked to end, but the worker stays for
// further requests.
bool COpenGlRenderThread::RequestStop() {
    if (const std::shared_ptr<Worker> worker = currentWorker())
        worker->cancel.set();
    return true;
}

// Zero checks once, a negative time waits without limit, and a positive one runs to a deadline.
// Without a worker the answer is true, so that a polling loop ends.
bool COpenGlRenderThread::WaitForStopRequest(std::int64_t milliseconds) {
    const std::shared_ptr<Worker> worker = currentWorker();
    if (!worker)
        return true;
    const auto stopped = [&] {
        return worker->cancel.isSet() || worker->quit.isSet() ||
               CWorkerThread::WaitForStopRequest(0);
    };
    if (stopped())
        return true;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    platform::Event* events[] = {&worker->cancel, &worker->quit};
    while (milliseconds != 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (milliseconds > 0 && left <= 0)
            break;
        // The base class's stop is not among the two events, so the wait is cut into slices and
        // that stop polled between them. A wait of 120 ms becomes slices of about 50, 50 and 20
        // ms.
        const std::int64_t slice = milliseconds < 0 ? kStopPollMs : std::min(left, kStopPollMs);
        if (platform::waitForAny(events, slice) >= 0 || CWorkerThread::WaitForStopRequest(0))
            return true;
    }
    return stopped();
}

bool COpenGlRenderThread::HasStopEvent() const {
    return currentWorker() != nullptr;
}

std::uint32_t COpenGlRenderThread::Run() {
    std::shared_ptr<Worker> worker;
    {
        std::lock_guard guard(m_lock);
        worker = m_worker;
    }
    if (!worker)
        return 1;
    t_owner = this;
    t_worker = worker;
    // A stop first, then a cancel before a request: a request cancelled before it was taken is
    // dropped unrendered.
    platform::Event* events[] = {&worker->quit, &worker->cancel, &worker->run};
    for (;;) {
        const int which = platform::waitForAny(events, kStopPollMs);
        if (which == 0)
            break;
        // Nothing was signalled within 50 ms; only a stop made through the base class remains to
        // be looked for.
        if (which < 0) {
            if (CWorkerThread::WaitForStopRequest(0))
                break;
            continue;
        }
        if (which == 1) {
            // run still set means the request was never taken, so it is closed here as if done. If
            // run is clear, the rendering has already returned and only the answer is due.
            if (worker->run.isSet()) {
                SetFinished(true);
                worker->run.reset();
                worker->idle.set();
            }
            // cancel is cleared before the answer goes out, since the woken caller may raise a new
            // cancel that a later reset would erase.
            worker->cancel.reset();
            worker->cancelled.set();
            continue;
        }
        Render();
        SetFinished(true);
        // run is cleared before idle is set: a caller woken by idle may request again at once, and
        // clearing run after that would lose the request.
        worker->run.reset();
        worker->idle.set();
    }
    // Must run on this thread and while t_owner is still set; otherwise ReleaseContext would take
    // the branch for the window's own context. The device context goes only after the rendering
    // context that used it.
    ReleaseContext();
    worker->renderDc.reset();
    t_owner = nullptr;
    t_worker.reset();
    return 1;
}

GlBool COpenGlRenderThread::Render() {
    return 0;
}

// Waits up to 10,000 seconds, nearly three hours, for the worker to end before the window is taken
// away.
GlBool COpenGlRenderThread::Destroy() {
    stopWorker(kDestroyTimeoutMs);
    return COpenGlWindow::Destroy();
}

GlBool COpenGlRenderThread::PrepareResize() {
    CancelRender(kCancelTimeoutMs);
    return 1;
}

GlBool COpenGlRenderThread::OnDestroy() {
    stopWorker(kCancelTimeoutMs);
    return COpenGlWindow::OnDestroy();
}

GlBool COpenGlRenderThread::MakeCurrent() {
    if (!IsWorkerThread())
        return COpenGlWindow::MakeCurrent();
    const std::shared_ptr<Worker> worker = currentWorker();
    // The window's own context fixed the pixel format; without it the worker draws nothing.
    if (!worker->surface || worker->surface->pixelFormat() == 0)
        return 0;
    // Made on first use and kept for the worker's later renderings; Run frees it at the end.
    if (!worker->renderDc) {
        worker->renderDc = platform::gl::DeviceContext::forWindow(worker->surface);
        if (!worker->renderDc)
            return 0;
    }
    return worker->renderContext.MakeCurrent(&m_library, worker->renderDc.get(), worker->mode);
}

GlBool COpenGlRenderThread::DoneCurrent() {
    if (!IsWorkerThread())
        return COpenGlWindow::DoneCurrent();
    const std::shared_ptr<Worker> worker = currentWorker();
    return worker->renderDc ? worker->renderContext.DoneCurrent(&m_library) : 0;
}

GlBool COpenGlRenderThread::DeleteContext() {
    if (!IsWorkerThread())
        return COpenGlWindow::DeleteContext();
    const std::shared_ptr<Worker> worker = currentWorker();
    return worker->renderDc ? worker->renderContext.Delete(&m_library) : 0;
}

GlBool COpenGlRenderThread::SwapBuffers() {
    if (!IsWorkerThread())
        return COpenGlWindow::SwapBuffers();
    const std::shared_ptr<Worker> worker = currentWorker();
    if (!worker->renderDc)
        return 0;
    if (RenderMode::IsDoubleBuffered(worker->mode)) {
        // Starts at zero, so if the query writes nothing there is no swap. A draw buffer other
        // than the back one is left alone, and the call still returns 1.
        GLint drawBuffer = 0;
        m_library.glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        if (drawBuffer == GL_BACK)
            m_library.SwapBuffers(worker->renderDc.get());
    }
    return 1;
}

void COpenGlRenderThread::ReleaseContext() {
    if (!IsWorkerThread()) {
        COpenGlWindow::ReleaseContext();
        return;
    }
    const std::shared_ptr<Worker> worker = currentWorker();
    if (!worker->renderContext.HasContext())
        return;
    // The hook runs only with the worker's context current; the context is deleted either way.
    if (MakeCurrent()) {
        OnReleaseContext();
        DoneCurrent();
    }
    worker->renderContext.Delete(&m_library);
}

} // namespace ostra
