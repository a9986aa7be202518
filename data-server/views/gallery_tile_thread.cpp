/*
 * Keeps one flag per tile index, shared between the threads that request tiles and the worker loop
 * in Run. RequestTile sets a flag and the loop clears it on taking the tile, so repeated requests
 * for a waiting tile merge into one. The lock covers the flags, the renderer and the wake flag,
 * but is released before a tile is rendered, so requests can arrive during a slow render.
 */
#include <data-server/views/gallery_tile_thread.h>

#include <algorithm>
#include <chrono>
#include <new>

namespace ostra {

std::optional<std::uint32_t> FindNextGalleryRequest(std::span<const std::int32_t> flags,
                                                    std::optional<std::uint32_t> last) {
    const std::size_t count = flags.size();
    // With 5 flags and last 2 the order is 3, 4, 0, 1, 2; with last 4, begin is 5 and the modulo
    // wraps it to 0.
    const std::size_t begin = last && *last < count ? *last + 1 : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t i = (begin + step) % count;
        if (flags[i] != 0)
            return static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
}

CGalleryTileThread::~CGalleryTileThread() {
    Stop(kDefaultStopTimeoutMs);
}

bool CGalleryTileThread::RequestTile(std::uint32_t index) {
    const std::scoped_lock lock(m_lock);
    if (index >= m_flags.size()) {
        try {
            m_flags.resize(std::size_t{index} + 1, 0);
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }
    m_flags[index] = 1;
    m_woken = true;
    m_wake.notify_one();
    return true;
}

bool CGalleryTileThread::RequestStop() {
    const bool requested = CWorkerThread::RequestStop();
    {
        // Set under the lock, so the change cannot fall between the idle worker's test of the flag
        // and its going to sleep, where the notification would be lost.
        const std::scoped_lock lock(m_lock);
        m_woken = true;
    }
    m_wake.notify_all();
    return requested;
}

void CGalleryTileThread::Idle() {
    std::unique_lock lock(m_lock);
    (void)m_wake.wait_for(lock, std::chrono::milliseconds(kIdlePollMs), [this] { return m_woken; });
    m_woken = false;
}

void CGalleryTileThread::ClearRequests() {
    const std::scoped_lock lock(m_lock);
    // Zeroes the flags but keeps their number, so the list never shrinks.
    std::fill(m_flags.begin(), m_flags.end(), 0);
}

std::uint64_t CGalleryTileThread::BeginPaint() {
    ClearRequests();
    return m_generation.fetch_add(1) + 1;
}

bool CGalleryTileThread::IsCurrentGeneration(std::uint64_t generation) const {
    return generation == m_generation.load();
}

void CGalleryTileThread::SetGallery(std::shared_ptr<IGalleryTileRenderer> renderer) {
    const std::scoped_lock lock(m_lock);
    m_renderer = std::move(renderer);
}

bool CGalleryTileThread::StartWorker() {
    if (!IsRunning()) {
        if (!Create())
            return false;
        SetPriority(-1); // below normal
    }
    return Start();
}

std::size_t CGalleryTileThread::FlagCount() {
    const std::scoped_lock lock(m_lock);
    return m_flags.size();
}

std::size_t CGalleryTileThread::PendingRequests() {
    const std::scoped_lock lock(m_lock);
    return static_cast<std::size_t>(
        std::count_if(m_flags.begin(), m_flags.end(), [](std::int32_t f) { return f != 0; }));
}

std::uint32_t CGalleryTileThread::Run() {
    std::optional<std::uint32_t> last;
    const auto stopRequested = [this] { return WaitForStopRequest(0); };
    for (;;) {
        std::optional<std::uint32_t> found;
        std::shared_ptr<IGalleryTileRenderer> renderer;
        std::uint64_t generation = 0;
        {
            const std::scoped_lock lock(m_lock);
            found = FindNextGalleryRequest(m_flags, last);
            if (found)
                m_flags[*found] = 0;
            // This counted copy keeps the renderer alive through the render below, even if
            // SetGallery replaces it meanwhile. Without a renderer the request is used up and
            // nothing is drawn.
            renderer = m_renderer;
            generation = m_generation.load();
        }
        if (!found) {
            Idle();
        } else if (renderer) {
            renderer->RenderTile(*found, generation, stopRequested);
        }
        if (stopRequested())
            return 1;
        // After an empty search this is none, so the next search starts at tile 0 again.
        last = found;
    }
}

} // namespace ostra
