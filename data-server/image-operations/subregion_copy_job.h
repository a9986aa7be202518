// CSubregionCopyJob: a sub-region copy between two images on a worker thread of its own, held by
// the destination document's pending operations while it runs. The job holds both images until
// its run ends, so closing the source document meanwhile leaves the copy whole.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/recording/document_session.h>

#include <cstdint>

namespace ostra {

class CImageContainer;

class CSubregionCopyJob final : public CSharedObjectThread {
public:
    explicit CSubregionCopyJob(const SubregionCopy& copy);

    // Takes both images (each referenced) and makes the thread, suspended: false when it
    // cannot be made (reported, "Can not start copy operation.. ").
    bool Prepare(CImageContainer& destination, CImageContainer& source);
    // The kernel's result once the run has ended (1 done, -1 stopped, -2 refused).
    std::int32_t GetResult() const { return m_result.load(); }

protected:
    std::uint32_t Run() override;

private:
    ~CSubregionCopyJob() override = default;

    static constexpr int kDestinationSlot = 0;
    static constexpr int kSourceSlot = 1;
    SubregionCopy m_copy;
    std::atomic<std::int32_t> m_result{0};
};

} // namespace ostra
