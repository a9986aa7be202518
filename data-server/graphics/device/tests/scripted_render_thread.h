// A render thread for the tests whose Render is scripted: it counts its calls, tells when one
// starts, blocks until released (ending early on a stop request unless told to ignore it), and
// whose run can be held back before its render loop starts.
#pragma once

#include <data-server/graphics/device/opengl_render_thread.h>

#include <platform/sync/event.h>

#include <atomic>
#include <functional>

namespace ostra::testing {

class ScriptedRenderThread : public COpenGlRenderThread {
public:
    std::atomic<int> renders{0};
    std::atomic<int> stopsSeen{0};           // renders that ended on a stop request
    std::atomic<bool> sawStopAtStart{false}; // the last render began with a stop request set
    std::atomic<bool> ignoreStop{false};
    platform::Event started{false, false};           // one set per render that starts
    platform::Event release{true, true};             // renders run to the end while set
    platform::Event runGate{true, true};             // the worker's loop starts while set
    std::function<void(ScriptedRenderThread&)> draw; // on the worker, when set
    std::atomic<int>* deleted = nullptr;

    void SetStopTimeout(std::int64_t ms) { m_stopTimeoutMs = ms; }

protected:
    ~ScriptedRenderThread() override {
        if (deleted != nullptr)
            ++*deleted;
    }
    GlBool Render() override {
        ++renders;
        sawStopAtStart = WaitForStopRequest(0);
        started.set();
        if (draw)
            draw(*this);
        while (!release.wait(2)) {
            if (!ignoreStop && WaitForStopRequest(0)) {
                ++stopsSeen;
                return 0;
            }
        }
        return 1;
    }
    std::uint32_t Run() override {
        runGate.wait();
        return COpenGlRenderThread::Run();
    }
};

} // namespace ostra::testing
