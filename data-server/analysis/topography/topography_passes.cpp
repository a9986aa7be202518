// The topography window's passes: pending requests, serials and the filter-change rule.
#include <data-server/analysis/topography/topography_passes.h>

#include <new>
#include <utility>

namespace ostra {

namespace {

// The counted worker job behind the interface.
class CTopographyWorkerJob final : public ITopographyJob {
public:
    CTopographyWorkerJob() : m_job(new CTopographyJob) {}
    // The job's destructor is protected, so the job is given up through Release and not deleted.
    // The stop comes first, while this object still holds its reference.
    ~CTopographyWorkerJob() override {
        (void)m_job->StopAndExit(CTopographyPasses::kStopTimeoutMs);
        m_job->Release();
    }
    bool StartSurface(TopographySurfaceRequest request) override {
        return m_job->StartSurface(std::move(request));
    }
    bool StartRefilter(CImageContainer* heightMap, CImageContainer* rawHeightMap,
                       std::int32_t filterKind, std::int32_t filterSizeIndex,
                       TopographyOwnerWindow owner) override {
        return m_job->StartRefilter(heightMap, rawHeightMap, filterKind, filterSizeIndex,
                                    std::move(owner));
    }
    void Stop(std::int64_t milliseconds) override { (void)m_job->StopAndExit(milliseconds); }
    CSharedObjectThread* Thread() override { return m_job; }

private:
    CTopographyJob* m_job;
};

} // namespace

std::unique_ptr<ITopographyJob> MakeTopographyJob() {
    return std::unique_ptr<ITopographyJob>(new (std::nothrow) CTopographyWorkerJob);
}

CTopographyPasses::CTopographyPasses(JobFactory factory, Notify notify)
    : m_factory(std::move(factory)), m_notify(std::move(notify)) {}

CTopographyPasses::~CTopographyPasses() {
    if (m_job && m_running)
        m_job->Stop(kStopTimeoutMs);
}

// The job is made once and kept for later passes. A factory that returned null is asked again at
// the next request.
bool CTopographyPasses::ensureJob() {
    if (!m_job && m_factory)
        m_job = m_factory();
    return m_job != nullptr;
}

// Captures copies of the callback and the serial, not `this`, because the notice runs on the
// worker. The command number is dropped; the serial alone identifies the pass.
TopographyOwnerWindow CTopographyPasses::ownerFor(std::uint32_t serial) const {
    return [notify = m_notify, serial](std::int32_t) {
        if (notify)
            notify(serial);
    };
}

CTopographyPasses::Outcome CTopographyPasses::RequestSurface(bool active,
                                                             TopographySurfaceRequest request) {
    // Only the wish to compute is remembered. The request itself is dropped, so the caller must
    // build a new one on activation.
    if (!active) {
        m_pending = true;
        return Outcome::Pending;
    }
    if (!ensureJob())
        return Outcome::Failed;
    // The notice needs its serial before the start, but m_serial moves on only once the start
    // succeeded. The notice cannot overtake that, since it comes back through the queue of this
    // same thread.
    const std::uint32_t serial = m_serial + 1;
    request.owner = ownerFor(serial);
    // The start stops a running pass first; whatever it leaves in the raw map is partial.
    m_rawComplete = false;
    m_pending = false;
    if (!m_job->StartSurface(std::move(request))) {
        // With nothing marked as running, Ended also refuses a late notice of the pass this start
        // was to replace.
        m_running = false;
        return Outcome::Failed;
    }
    m_serial = serial;
    m_running = true;
    m_refilter = false;
    m_stopped = false;
    return Outcome::Started;
}

CTopographyPasses::Outcome CTopographyPasses::OnFilterChange(bool active,
                                                             TopographySurfaceRequest request) {
    if (!active) {
        m_pending = true;
        return Outcome::Pending;
    }
    // A running re-filter leaves m_rawComplete set, so several filter changes in a row each
    // re-filter the same raw map without a new surface pass.
    if (!m_rawComplete)
        return RequestSurface(active, std::move(request));
    if (!ensureJob())
        return Outcome::Failed;
    const std::uint32_t serial = m_serial + 1;
    m_pending = false;
    if (!m_job->StartRefilter(request.heightMap, request.rawHeightMap, request.filterKind,
                              request.filterSizeIndex, ownerFor(serial)))
        return Outcome::Failed;
    m_serial = serial;
    m_running = true;
    m_refilter = true;
    m_stopped = false;
    return Outcome::Started;
}

// Does nothing when no pass runs, so an idle window does not become pending through it. A stopped
// re-filter leaves the raw map complete, since it only reads that map, yet it also sets pending.
void CTopographyPasses::Stop() {
    if (!m_job || !m_running)
        return;
    m_job->Stop(kStopTimeoutMs);
    m_stopped = true;
    m_running = false;
    // A stopped pass left partial maps: the next activation computes the surface again.
    if (!m_refilter)
        m_rawComplete = false;
    m_pending = true;
}

// If pass 5 replaced pass 4, the notice of 4 fails the serial test. A stopped pass still sends its
// notice with the latest serial, which m_stopped catches.
bool CTopographyPasses::Ended(std::uint32_t serial) {
    if (serial != m_serial)
        return false;
    if (m_stopped)
        return false;
    if (!m_running)
        return false;
    // Clearing this makes a second notice with the same serial return false.
    m_running = false;
    // Only a surface pass writes the raw map; after a re-filter the flag is already set.
    if (!m_refilter)
        m_rawComplete = true;
    return true;
}

} // namespace ostra
