// COrthoCopyThread: builds the z-run copies of one time point's stacks of an image on a worker
// thread, a band of lines per lock of the image, so that the views draw on meanwhile. It holds
// the container by counted reference, checks its stop request before every band, and gives up
// when the image is no longer the one it began with (another allocation, another shape). The
// finished copies wait in the worker until the user-interface thread takes them; it publishes
// them only if the samples did not change in the meantime.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/display/render/z_run_stack.h>
#include <data-server/recording/image_container.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ostra {

class COrthoCopyThread final : public CWorkerThread {
public:
    // Lines of every plane copied per lock of the image.
    static constexpr std::int64_t kBandLines = 16;

    struct StackCopy {
        ImageTable planeTable = nullptr; // what the copy is published under
        std::shared_ptr<const ZRunStack> copy;
    };

    COrthoCopyThread(CImageContainer& container, std::int32_t time);

    // The run has ended, with copies or without.
    bool IsDone() const { return m_done.load(); }
    // The copies of every 1- or 2-byte channel; empty when the run failed, stopped or has not
    // ended.
    std::vector<StackCopy> TakeCopies();

protected:
    ~COrthoCopyThread() override;
    std::uint32_t Run() override;
    void OnRunEnd() override { m_done.store(true); }

private:
    // The channels' plane tables of the time point, null for a channel that is not copied;
    // empty when the image has no such time point. Under the image's lock.
    std::vector<ImageTable> stacksOf(ImageTable channels, const ImageDimensions& d) const;

    CImageContainer& m_container;
    const std::int32_t m_time;
    std::atomic<bool> m_done{false};
    std::mutex m_lock; // guards m_copies
    std::vector<StackCopy> m_copies;
};

} // namespace ostra
