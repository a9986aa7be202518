// The orthogonal sections' z-run copies.
#include <data-server/views/ortho_section_copies.h>

#include <data-server/display/render/z_run_stack.h>
#include <data-server/views/ortho_section_copy_thread.h>

#include <new>

namespace ostra {

OrthoZRunCopies::~OrthoZRunCopies() {
    // The owner goes: its worker is waited for (it stops within a band), so that none is left
    // running when the program ends.
    if (m_worker)
        (void)m_worker->Stop(CWorkerThread::kDefaultStopTimeoutMs);
    Withdraw();
}

void OrthoZRunCopies::AfterYzDraw() {
    if (!m_published)
        return;
    for (const COrthoCopyThread::StackCopy& s : m_copies)
        ZRunStacks::Publish(s.planeTable, nullptr);
    m_published = false;
}

void OrthoZRunCopies::Withdraw() {
    AfterYzDraw();
    m_copies.clear();
    if (m_worker) {
        // The worker ends within a band by itself, holding the image: a change of the samples
        // does not wait for it.
        (void)m_worker->RequestStop();
        m_worker->Release();
        m_worker = nullptr;
    }
}

void OrthoZRunCopies::OnSamplesChanged(Clock::time_point now) {
    Withdraw();
    m_channels = nullptr;
    m_lastX = -1;
    m_lastT = -1;
    m_tried = false;
    m_changed = now;
}

bool OrthoZRunCopies::TakeFinished() {
    if (!m_worker || !m_worker->IsDone())
        return false;
    AfterYzDraw();
    m_copies = m_worker->TakeCopies();
    m_worker->Release();
    m_worker = nullptr;
    return !m_copies.empty();
}

void OrthoZRunCopies::BeforeYzDraw(CImageContainer& container, std::int32_t x, std::int32_t t,
                                   Clock::time_point now) {
    ImageTable channels = nullptr;
    ImageDimensions d;
    if ((channels = container.LockData(&d)) != nullptr)
        container.UnlockData();
    if (channels != m_channels || t != m_lastT) {
        // Another image or time point: what was copied no longer shows.
        Withdraw();
        m_tried = false;
        m_channels = channels;
        m_lastT = t;
        m_lastX = x;
        return;
    }
    (void)TakeFinished();
    const bool dragAcrossX = x != m_lastX;
    m_lastX = x;
    if (!m_published) {
        for (const COrthoCopyThread::StackCopy& s : m_copies)
            ZRunStacks::Publish(s.planeTable, s.copy);
        m_published = !m_copies.empty();
    }
    if (m_tried || !dragAcrossX || now - m_changed < m_quiet || !channels)
        return;
    m_tried = true;
    std::uint64_t bytes = 0;
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        const std::int32_t sampleBytes = d.GetBytesPerSample(c);
        if (sampleBytes == 1 || sampleBytes == 2)
            bytes += ZRunStack::BytesFor(sampleBytes, d.samples, d.lines, d.planes);
    }
    if (bytes == 0 || bytes > m_limit)
        return;
    StartCopying(container, t);
}

void OrthoZRunCopies::StartCopying(CImageContainer& container, std::int32_t t) {
    m_worker = new (std::nothrow) COrthoCopyThread(container, t);
    if (m_worker && !m_worker->Start()) {
        m_worker->Release();
        m_worker = nullptr;
    }
}

} // namespace ostra
