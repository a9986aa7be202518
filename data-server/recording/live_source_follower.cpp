// What a recording's window follows while a worker acquires into it.
#include <data-server/recording/live_source_follower.h>

#include <data-server/core/worker_thread.h>

namespace ostra {

// Turns a worker's frame counter into redraw steps for a polling window, holding one reference to
// the worker from SetSource until it is replaced, ends or the follower is destroyed.
CLiveSourceFollower::~CLiveSourceFollower() {
    SetSource(nullptr);
}

void CLiveSourceFollower::SetSource(CProgressThread* source) {
    if (source == m_source)
        return;
    if (source)
        source->AddRef();
    CProgressThread* old = m_source;
    m_source = source;
    // Starting from the present count means that only frames delivered from now on cause a redraw.
    m_lastFrames = source ? source->GetCounter(kFrameCounter) : 0;
    if (old)
        (void)old->Release();
}

CLiveSourceFollower::Step CLiveSourceFollower::Poll() {
    if (!m_source)
        return Step::Idle;
    // Tested before the counter, so a frame that arrives together with the end is covered by
    // Ended.
    if (m_source->IsFinished() || m_source->m_displayKind.load() != kAcquiring) {
        SetSource(nullptr);
        return Step::Ended;
    }
    const std::int32_t frames = m_source->GetCounter(kFrameCounter);
    if (frames == m_lastFrames)
        return Step::Idle;
    m_lastFrames = frames;
    ++m_framesShown;
    return Step::Redraw;
}

} // namespace ostra
