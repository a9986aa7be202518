// COpenGlRenderThread: an OpenGL window whose pictures are drawn by a worker thread of its own,
// so that long renderings neither block the user-interface thread nor stop it from cancelling
// them. The window part is created and placed on the user-interface thread; the worker draws
// with a second rendering context, current on the worker, into framebuffer objects of its own,
// and its swap hands the finished picture to the window, which the user-interface thread shows.
// Derived classes draw in Render.
//
// Four events carry the protocol: run (a rendering is requested or running), idle (none pending
// or running), cancel (end the current rendering early) and cancelled (the worker took note of
// a cancel). They are made with each worker, and the worker keeps its own set: a worker that did
// not stop in time ends with its own events, never with a newer worker's.
//
// A user: Create, SetRenderMode and SetPlacement on the user-interface thread; CheckContext once
// (it makes the window's own context and fixes the pixel format); set the parameters;
// StartRender; poll IsBusy or wait; CancelRender before changing what the worker reads, before
// moving the window (PrepareResize does it) and before destroying it.
//
// States of the worker: none --StartRender--> waiting <-> rendering --> stopped (Destroy,
// OnDestroy, destruction, or a cancel that timed out); the next StartRender makes a new one. A
// rendering that ignores a cancel beyond the time-out is reported ("Abnormal termination of a
// program thread") and left to end by itself, holding the object by counted reference.
// Lifetime: the object is shared by reference count (CWorkerThread): end it with Release, which
// stops a waiting worker before the last outside reference goes.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/device/opengl_window.h>

#include <platform/sync/event.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace ostra {

class COpenGlRenderThread : public CSharedObjectThread, public COpenGlWindow {
public:
    static constexpr std::int64_t kCancelTimeoutMs = 5000;
    static constexpr std::int64_t kDestroyTimeoutMs = 10'000'000;
    // How often a waiting worker looks whether its thread is being stopped from outside.
    static constexpr std::int64_t kStopPollMs = 50;

    COpenGlRenderThread();

    // Create is the window's (the worker is made by StartRender).
    using COpenGlWindow::Create;

    // Requests one rendering; starts a worker when there is none.
    GlBool StartRender();
    // Ends a pending or running rendering; TRUE when the worker is idle afterwards.
    GlBool CancelRender(std::int64_t milliseconds);
    GlBool IsBusy() const;
    // A cancel was asked and the worker has not yet taken note of it.
    bool IsCancelPending() const;
    GlBool IsOpenGlMode() const;
    GlBool IsDirect3dMode() const;
    // The back-buffer flag of the window's own context.
    GlBool IsBackBufferUsable() const { return m_context.IsBackBufferUsable(); }
    virtual GlBool UseBackBuffer() const;
    // On a thread other than the worker: makes the window's own context current and lets it go
    // again; FALSE when that fails, and on the worker.
    virtual GlBool CheckContext();

    // The last outside reference stops a waiting worker first, so that the object goes.
    std::int32_t Release();

    // Of the worker thread: the stop request of a rendering is the cancel event.
    bool RequestStop() override;
    bool WaitForStopRequest(std::int64_t milliseconds) override;
    bool HasStopEvent() const override;

    // Of the window: on the worker they use the worker's context and device context.
    GlBool Destroy() override;
    GlBool PrepareResize() override;
    GlBool OnDestroy() override;
    GlBool MakeCurrent() override;
    GlBool DoneCurrent() override;
    GlBool DeleteContext() override;
    GlBool SwapBuffers() override;
    void ReleaseContext() override;

protected:
    ~COpenGlRenderThread() override;

    // The drawing of one request, on the worker; the base draws nothing. Polls
    // WaitForStopRequest(0) and returns early when it is TRUE.
    virtual GlBool Render();
    // The worker's body: the render loop.
    std::uint32_t Run() override;
    // True on this object's worker thread.
    bool IsWorkerThread() const;
    // The time a stop waits for the worker to end (the Part's 5000 ms; tests shorten it).
    std::int64_t m_stopTimeoutMs = kCancelTimeoutMs;

private:
    struct Worker;
    std::shared_ptr<Worker> currentWorker() const;
    bool createWorker();
    // Asks the worker to stop, waits, then lets go of what its run holds.
    void stopWorker(std::int64_t milliseconds);

    mutable std::mutex m_lock; // m_worker
    std::shared_ptr<Worker> m_worker;
};

} // namespace ostra
