// When the topography window computes, on a fake job: pending requests of an inactive window,
// stops, stale notices and the filter-change rule.
#include <data-server/analysis/topography/topography_passes.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

struct FakeJob final : ITopographyJob {
    struct Log {
        std::vector<TopographySurfaceRequest> surfaces;
        std::vector<std::int32_t> refilters; // filter kinds
        std::vector<std::int64_t> stops;
        TopographyOwnerWindow lastOwner;
        bool refuse = false;
    };
    explicit FakeJob(Log& log) : log(log) {}
    bool StartSurface(TopographySurfaceRequest request) override {
        if (log.refuse)
            return false;
        log.lastOwner = request.owner;
        log.surfaces.push_back(std::move(request));
        return true;
    }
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
        log.lastOwner(TopographyCommand::kPassDone);
        return passes.Ended(notices.back());
    }
};

TEST_F(Passes, AnInactiveWindowComputesWhenItBecomesActive) {
    EXPECT_TRUE(passes.IsPending()) << "a new window computes on its first activation";
    EXPECT_EQ(passes.RequestSurface(false, {}), CTopographyPasses::Outcome::Pending);
    EXPECT_TRUE(log.surfaces.empty());
    EXPECT_TRUE(passes.IsPending());
    EXPECT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    EXPECT_EQ(log.surfaces.size(), 1u);
    EXPECT_FALSE(passes.IsPending());
    EXPECT_TRUE(EndLastPass());
    EXPECT_TRUE(passes.HasCompleteRawHeightMap());
}

TEST_F(Passes, StopEndsTheRunningPassWithinTheBoundAndItsNoticeIsNotShown) {
    ASSERT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    passes.Stop();
    EXPECT_EQ(log.stops, (std::vector<std::int64_t>{5000}));
    EXPECT_FALSE(EndLastPass()) << "a stopped pass's partial maps are not the surface";
    EXPECT_TRUE(passes.IsPending()) << "computed again on the next activation";
    passes.Stop();
    EXPECT_EQ(log.stops.size(), 1u) << "nothing runs: nothing to stop";
}

TEST_F(Passes, ANoticeOfAReplacedPassIsNotShown) {
    ASSERT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    const TopographyOwnerWindow first = log.lastOwner;
    ASSERT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    first(TopographyCommand::kPassDone);
    EXPECT_FALSE(passes.Ended(notices.back())) << "the first pass's notice";
    EXPECT_FALSE(passes.HasCompleteRawHeightMap());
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
    EXPECT_EQ(log.refilters, (std::vector<std::int32_t>{kMedian, kGauss}));
    EXPECT_EQ(log.surfaces.size(), 2u);
    EXPECT_TRUE(EndLastPass());
    EXPECT_TRUE(passes.HasCompleteRawHeightMap());

    // A surface pass that was stopped left a partial raw map: a full pass again.
    ASSERT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Started);
    passes.Stop();
    EXPECT_EQ(passes.OnFilterChange(true, WithFilter(kMedian)),
              CTopographyPasses::Outcome::Started);
    EXPECT_EQ(log.surfaces.size(), 4u);
    EXPECT_EQ(log.refilters.size(), 2u);
}

TEST_F(Passes, AFailedStartLeavesNothingRunning) {
    log.refuse = true;
    EXPECT_EQ(passes.RequestSurface(true, {}), CTopographyPasses::Outcome::Failed);
    EXPECT_FALSE(passes.IsRunning());
    EXPECT_EQ(passes.OnFilterChange(true, WithFilter(TopographyCommand::kMedian)),
              CTopographyPasses::Outcome::Failed);
    CTopographyPasses noJob{[] { return std::unique_ptr<ITopographyJob>(); }, {}};
    EXPECT_EQ(noJob.RequestSurface(true, {}), CTopographyPasses::Outcome::Failed);
}

} // namespace
} // namespace ostra
