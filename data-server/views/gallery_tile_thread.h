// CGalleryTileThread: the gallery's tile worker. A paint that runs out of its time budget
// requests its remaining tiles; the worker serves them one by one, each search starting after
// the tile it served last and going on from tile 0, and idles in 50 ms polls, from which a
// request or a stop request wakes it at once. It never draws on
// a window: it hands each index to the renderer the paint left it (the paint's painter copy and
// its container, held by counted reference), which draws the tile into an image of its own and
// posts it to the user-interface thread with the paint's generation; only a tile of the current
// generation is taken there. A worker asked to stop posts nothing more.
#pragma once

#include <data-server/core/worker_thread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

// Draws tile `index` for the paint of `generation` on the worker's thread and posts the result,
// unless `stopRequested` says the worker was asked to stop by then.
class IGalleryTileRenderer {
public:
    virtual ~IGalleryTileRenderer() = default;
    virtual void RenderTile(std::uint32_t index, std::uint64_t generation,
                            const std::function<bool()>& stopRequested) = 0;
};

// The next requested index after `last` in cyclic order (last + 1 ... end, then 0 ... last);
// from 0 when `last` is none or not below the count. None when nothing is requested.
std::optional<std::uint32_t> FindNextGalleryRequest(std::span<const std::int32_t> flags,
                                                    std::optional<std::uint32_t> last);

class CGalleryTileThread final : public CWorkerThread {
public:
    static constexpr std::int64_t kIdlePollMs = 50;

    CGalleryTileThread() = default;

    // Sets the flag of `index`, growing the flags to index + 1 when it is beyond them; false
    // when they cannot grow (the request is dropped).
    bool RequestTile(std::uint32_t index);
    // Clears every request.
    void ClearRequests();
    // A new paint: its requests start afresh and tiles of older paints are no longer taken.
    // Returns the paint's generation.
    std::uint64_t BeginPaint();
    // Whether a tile posted for `generation` belongs to the latest paint.
    bool IsCurrentGeneration(std::uint64_t generation) const;
    std::uint64_t Generation() const { return m_generation.load(); }

    // The renderer the worker serves; replaced at each paint, shared with a render under way.
    void SetGallery(std::shared_ptr<IGalleryTileRenderer> renderer);
    // Creates the thread when there is none (below-normal priority), then starts it.
    bool StartWorker();

    std::size_t FlagCount();
    // The tiles still waiting for the worker.
    std::size_t PendingRequests();

    // Also wakes an idle worker.
    bool RequestStop() override;

protected:
    ~CGalleryTileThread() override;
    std::uint32_t Run() override;

private:
    // Waits up to one idle poll for a request or a stop request.
    void Idle();

    std::mutex m_lock; // the flags, the renderer and the wake flag
    std::condition_variable m_wake;
    bool m_woken = false;
    std::vector<std::int32_t> m_flags;
    std::shared_ptr<IGalleryTileRenderer> m_renderer;
    std::atomic<std::uint64_t> m_generation{0};
};

} // namespace ostra
