// When the topography window computes, on a fake job: pending requests of an inactive window,
// stops, stale notices and the filter-change rule.
#include <data-server/analysis/topography/tests/height_map_fixture.h>
#include <data-server/analysis/topography/topography_passes.h>
#include <data-server/recording/image_container.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace ostra {
namespace {

// Drives CTopographyPasses first through a job that only records its calls, then through the real
// worker job. A request goes into the job together with an owner callback; calling it with
// kPassDone makes the passes object issue a notice serial, and Ended, given that serial, decides
// whether the finished pass counts. The fake job finishes nothing by itself, so each test picks
// the moment a pass ends and can deliver a notice late or after a stop. The record lives in the
// fixture and not in the job, because the passes object makes its job through a factory and owns
// it.
struct FakeJob final : ITopographyJob {
    struct Log {
        std::vector<TopographySurfaceRequest> surfaces;
        std::vector<std::int32_t> refilters; // filter kinds
        // The bound given with each Stop, one entry per call, so the size also tells whether a
        // stop reached the job at all.
        std::vector<std::int64_t> stops;
        // Callback of the latest start, surface or re-filter; a refused start leaves the earlier
        // one in place.
        TopographyOwnerWindow lastOwner;
        // Makes StartSurface fail before it records anything; StartRefilter does not look at it.
        bool refuse = false;
    };
    explicit FakeJob(Log& log) : log(log) {}
    bool StartSurface(TopographySurfaceRequest request) override {
        if (log.refuse)
            return false;
        // Copied before the request is moved into the list, since the move may leave request.owner
        // empty.
        log.lastOwner = request.owner;
        log.surfaces.push_back(std::move(request));
        return true;
    }
    // Only the filter kind is recorded. The containers are never touched, so requests without real
    // images will do.
    bool StartRefilter(CImageContainer*, CImageContainer*, std::int32_t kind, std::int32_t,
                       TopographyOwnerWindow owner) override {
        log.lastOwner = std::move(owner);
        log.refilters.push_back(kind);
        return true;
    }
    void Stop(std::int64_t ms) override { log.stops.push_back(ms); }
    CSharedObjectThread* Thread() override { return nullptr; }
    Log& log;
};

struct Passes : ::testing::Test {
    // Members are destroyed in reverse order, so log and notices outlive passes, whose factory and
    // notice lambdas refer to them.
    FakeJob::Log log;
    std::vector<std::uint32_t> notices;
    CTopographyPasses passes{[this] { return std::make_unique<FakeJob>(log); },
                             [this](std::uint32_t serial) { notices.push_back(serial); }};

    static TopographySurfaceRequest WithFilter(std::int32_t kind) {
        TopographySurfaceRequest r;
        r.filterKind = kind;
        return r;
    }
    // The job ends the pass it started last; the window's queue hands the notice on.
    bool EndLastPass() {
        // The callback has to add its serial to notices before it returns: back() below is then
        // this pass's serial, and on an empty list it would be undefined.
        log.lastOwner(TopographyCommand::kPassDone);
        return passes.Ended(notices.back());
    }
};

TEST_F(Passes, AnInactiveWindowComputesWhenItBecomesActive) {
    EXPECT_TRUE(passes.IsPending()) << "a new window computes on its first activation";
    // The first argument says whether the window is active. While it is not, the request reaches
    // no job and only stays pending.
    EXPECT_EQ(passes.RequestSurface(false, {}), CTopographyPasses::Outcome::Pending);
    EXPECT_TRUE(log.surfaces.empty());
    EXPECT_TRUE(passes.IsPending());
    EXPECT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    EXPECT_EQ(log.surfaces.size(), 1u);
    EXPECT_FALSE(passes.IsPending());
    // Ended accepts the notice of the pass that is still current; from then on the raw height map
    // counts as complete.
    EXPECT_TRUE(EndLastPass());
    EXPECT_TRUE(passes.HasCompleteRawHeightMap());
}

TEST_F(Passes, StopEndsTheRunningPassWithinTheBoundAndItsNoticeIsNotShown) {
    ASSERT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    passes.Stop();
    EXPECT_EQ(log.stops, (std::vector<std::int64_t>{5000}));
    // The callback still fires after the stop, as a late notice from a worker would; Ended has to
    // turn it down.
    EXPECT_FALSE(EndLastPass()) << "a stopped pass's partial maps are not the surface";
    EXPECT_TRUE(passes.IsPending()) << "computed again on the next activation";
    passes.Stop();
    EXPECT_EQ(log.stops.size(), 1u) << "nothing runs: nothing to stop";
}

TEST_F(Passes, ANoticeOfAReplacedPassIsNotShown) {
    ASSERT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    // A copy, because the second start overwrites log.lastOwner while the test still needs the
    // first pass's callback.
    const TopographyOwnerWindow first = log.lastOwner;
    // A request during a running pass is not refused: it takes that pass's place.
    ASSERT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    first(TopographyCommand::kPassDone);
    EXPECT_FALSE(passes.Ended(notices.back())) << "the first pass's notice";
    EXPECT_FALSE(passes.HasCompleteRawHeightMap());
    // Turning down the stale notice must not end the second pass, whose own notice is still
    // accepted.
    EXPECT_TRUE(EndLastPass());
}

TEST_F(Passes, AFilterChangeReFiltersOnlyACompletedSurface) {
    constexpr std::int32_t kMedian = TopographyCommand::kMedian;
    constexpr std::int32_t kGauss = TopographyCommand::kGaussOrAverage;
    // Before any pass, and while the first runs: a full pass with the new filter.
    EXPECT_EQ(passes.OnFilterChange(true, WithFilter(kMedian)),
              CTopographyPasses::Outcome::Started);
    EXPECT_EQ(passes.OnFilterChange(true, WithFilter(kGauss)), CTopographyPasses::Outcome::Started);
    EXPECT_TRUE(log.refilters.empty()) << "the partial raw height map is never re-filtered";
    ASSERT_EQ(log.surfaces.size(), 2u);
    EXPECT_EQ(log.surfaces.back().filterKind, kGauss);
    EXPECT_TRUE(EndLastPass());

    // After a completed pass: only a re-filter, and again while that re-filter runs.
    EXPECT_EQ(passes.OnFilterChange(true, WithFilter(kMedian)),
              CTopographyPasses::Outcome::Started);
    EXPECT_EQ(passes.OnFilterChange(true, WithFilter(kGauss)), CTopographyPasses::Outcome::Started);
    // Starting the first re-filter did not take away the complete state, or the second change
    // would have become a third surface pass.
    EXPECT_EQ(log.refilters, (std::vector<std::int32_t>{kMedian, kGauss}));
    EXPECT_EQ(log.surfaces.size(), 2u);
    EXPECT_TRUE(EndLastPass());
    EXPECT_TRUE(passes.HasCompleteRawHeightMap());

    // A surface pass that was stopped left a partial raw map: a full pass again.
    ASSERT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    passes.Stop();
    EXPECT_EQ(passes.OnFilterChange(true, WithFilter(kMedian)),
              CTopographyPasses::Outcome::Started);
    // Four surface passes: two from the first filter changes, the stopped one, and the one this
    // filter change started.
    EXPECT_EQ(log.surfaces.size(), 4u);
    EXPECT_EQ(log.refilters.size(), 2u);
}

TEST_F(Passes, AFailedStartLeavesNothingRunning) {
    // The factory still gives a job here, and it is StartSurface that says no; the end of the test
    // covers a factory that gives no job.
    log.refuse = true;
    EXPECT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Failed);
    EXPECT_FALSE(passes.IsRunning());
    // With no completed surface the change needs a full pass, which is refused. A re-filter would
    // have started, as the fake never refuses one.
    EXPECT_EQ(passes.OnFilterChange(true, WithFilter(TopographyCommand::kMedian)),
              CTopographyPasses::Outcome::Failed);
    CTopographyPasses noJob{[] { return std::unique_ptr<ITopographyJob>(); }, {}};
    EXPECT_EQ(noJob.RequestSurface(true, {}), CTopographyPasses::Outcome::Failed);
}

// The worker job behind the passes: its notice comes on the worker, the window takes it on its
// own thread, and a filter change during a surface pass replaces that pass.
class PassesOnTheJob : public testing::HeightMapTest {
protected:
    // Each request names the same source and the same three maps, so a new pass works on the
    // containers of the pass it replaces; only the filter kind differs.
    TopographySurfaceRequest Request(std::int32_t filter) {
        TopographySurfaceRequest r;
        r.source = m_source;
        r.heightMap = m_height;
        r.rawHeightMap = m_raw;
        r.surfaceIntensity = m_intensity;
        r.filterKind = filter;
        return r;
    }
    // Waits until the worker has announced this serial or a later one, then takes the notice on
    // the test's own thread. False means either that the wait ran out, in which case Ended is not
    // called, or that Ended turned the serial down.
    bool EndOf(std::uint32_t serial) {
        return platform::testing::WaitUntil([&] { return m_lastNotice.load() >= serial; }) &&
               m_passes.Ended(serial);
    }
    void SetUp() override {
        HeightMapTest::SetUp();
        // 60 planes of 300 x 300. Each (y, x) is bright in one plane only, z = (x + y) % 60: at x
        // = 50, y = 25 that is plane 15.
        m_source = Stack(1, 1, 60, 300, 300, [](std::uint32_t z, std::uint32_t y, std::uint32_t x) {
            return std::uint8_t(z == (x + y) % 60 ? 200 : 20);
        });
        m_height = Empty();
        m_raw = Empty();
        m_intensity = Empty();
    }
    CImageContainer* m_source = nullptr;
    CImageContainer* m_height = nullptr;
    CImageContainer* m_raw = nullptr;
    CImageContainer* m_intensity = nullptr;
    // Written on the worker while the test reads it, hence atomic. It stands before m_passes so
    // that it is still alive while m_passes is being destroyed.
    std::atomic<std::uint32_t> m_lastNotice{0};
    CTopographyPasses m_passes{[] { return MakeTopographyJob(); },
                               [this](std::uint32_t serial) {
                                   // Keeps the highest serial seen. A late notice must not lower
                                   // it, or a wait for the newer pass would run out: with 2
                                   // stored, a late 1 ends the loop at once. A failed exchange
                                   // reloads seen, so the comparison is made afresh.
                                   std::uint32_t seen = m_lastNotice.load();
                                   while (seen < serial &&
                                          !m_lastNotice.compare_exchange_weak(seen, serial)) {
                                   }
                               }};
};

TEST_F(PassesOnTheJob, AFilterChangeDuringASurfacePassRunsAFullPassThenReFilters) {
    using O = CTopographyPasses::Outcome;
    ASSERT_EQ(m_passes.RequestSurface(true, Request(TopographyCommand::kNoFilter)), O::Started);
    ASSERT_EQ(m_passes.OnFilterChange(true, Request(TopographyCommand::kMedian)), O::Started);
    EXPECT_FALSE(m_passes.IsRefilterRunning()) << "the partial raw map is not re-filtered";
    // This serial belongs to the replacing pass, so a notice of the replaced one cannot end the
    // wait early.
    ASSERT_TRUE(EndOf(m_passes.LatestSerial()));
    EXPECT_TRUE(m_passes.HasCompleteRawHeightMap());
    const std::vector<std::uint8_t> raw = Plane(m_raw);
    // Without this check two empty planes would compare equal at the end and prove nothing.
    ASSERT_EQ(raw.size(), 300u * 300u);
    ASSERT_EQ(m_passes.OnFilterChange(true, Request(TopographyCommand::kGaussOrAverage)),
              O::Started);
    EXPECT_TRUE(m_passes.IsRefilterRunning());
    ASSERT_TRUE(EndOf(m_passes.LatestSerial()));
    EXPECT_EQ(Plane(m_raw), raw) << "a re-filter keeps the raw map";
}

} // namespace
} // namespace ostra
