// CTopographyPasses: when the topography window computes. Only the active window computes; an
// inactive one keeps the request pending until it becomes active. Every pass gets a serial that
// its end notice carries, so that the notice of a pass that a later one replaced, or that was
// stopped, is not shown as the surface.
//
// A filter change re-filters the raw height map only when the last surface pass completed; while
// a surface pass runs, or after one was stopped or never ran, the raw height map is partial and
// the change starts a full surface pass with the new filter.
//
// Invariants:
//  1. rawComplete only after the end notice of the latest surface pass that no stop reached.
//  2. running implies serial == the latest started pass.
//
// States: idle --RequestSurface(active)--> surface running --Ended--> idle, raw complete;
// idle (raw complete) --OnFilterChange--> re-filter running --Ended--> idle; running --Stop-->
// idle, pending (the surface is computed again on the next activation).
//
// User-interface thread only; the job's notice reaches Ended through the window's queue.
#pragma once

#include <data-server/analysis/topography/topography_job.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace ostra {

class CSharedObjectThread;

// What the passes need of the job; the window's is CTopographyJob, tests give a fake.
class ITopographyJob {
public:
    virtual ~ITopographyJob() = default;
    virtual bool StartSurface(TopographySurfaceRequest request) = 0;
    virtual bool StartRefilter(CImageContainer* heightMap, CImageContainer* rawHeightMap,
                               std::int32_t filterKind, std::int32_t filterSizeIndex,
                               TopographyOwnerWindow owner) = 0;
    // Stops a running pass within `milliseconds`.
    virtual void Stop(std::int64_t milliseconds) = 0;
    // The thread to hand to the document's operation queue; none for a fake.
    virtual CSharedObjectThread* Thread() = 0;
};

// The worker job itself; null when out of memory.
std::unique_ptr<ITopographyJob> MakeTopographyJob();

class CTopographyPasses {
public:
    static constexpr std::int64_t kStopTimeoutMs = 5000;

    enum class Outcome : std::uint8_t { Started, Pending, Failed };

    // Called on the job's thread with the serial of the pass that ended.
    using Notify = std::function<void(std::uint32_t serial)>;
    // Makes the job on first use.
    using JobFactory = std::function<std::unique_ptr<ITopographyJob>()>;

    CTopographyPasses(JobFactory factory, Notify notify);
    ~CTopographyPasses();

    // A new surface pass (the request's owner is replaced by the serial's notice); pending while
    // the window is not active. Failed when the job cannot be made or does not start.
    Outcome RequestSurface(bool active, TopographySurfaceRequest request);
    // The filter of `request` changed: a re-filter of a completed raw height map, else a full
    // surface pass.
    Outcome OnFilterChange(bool active, TopographySurfaceRequest request);
    // Stops a running pass (5000 ms); a stopped surface pass is computed again later.
    void Stop();
    // The end notice of pass `serial`: true when it is the latest and no stop reached it, so
    // that its maps are shown.
    bool Ended(std::uint32_t serial);

    bool IsPending() const { return m_pending; }
    void SetPending() { m_pending = true; }
    bool IsRunning() const { return m_running; }
    bool HasCompleteRawHeightMap() const { return m_rawComplete; }
    bool IsRefilterRunning() const { return m_running && m_refilter; }
    std::uint32_t LatestSerial() const { return m_serial; }
    ITopographyJob* Job() const { return m_job.get(); }

private:
    bool ensureJob();
    TopographyOwnerWindow ownerFor(std::uint32_t serial) const;

    JobFactory m_factory;
    Notify m_notify;
    std::unique_ptr<ITopographyJob> m_job;
    std::uint32_t m_serial = 0;
    bool m_pending = true; // the first activation computes
    bool m_running = false;
    bool m_refilter = false;
    bool m_stopped = false;
    bool m_rawComplete = false;
};

} // namespace ostra
