// The mean-of-ROIs job against a source that counts its measurements: what each start measures
// again and what it reuses, empty inputs, stops, and the mask comparison.
#include <data-server/analysis/mean_of_roi_job.h>
#include <platform/testing/wait_until.h>

#include <thread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <tuple>

namespace ostra {
namespace {

// Value = 1000 * generation + 100 * channel + 10 * region-left + time, so reused and fresh
// values are told apart.
class CountingSource final : public IMeanOfRoiSource {
public:
    // The inputs and counters are atomic because the test changes or reads them while a pass may
    // be calling Measure on another thread.
    std::atomic<std::int32_t> channels{2};
    std::atomic<std::int32_t> timePoints{10};
    std::atomic<std::uint64_t> image{1};
    std::atomic<int> generation{0};
    std::atomic<int> calls{0};
    // While set, Measure spins before it counts the call; blocked then tells the test that a
    // measurement is being held.
    std::atomic<bool> block{false};
    std::atomic<bool> blocked{false};
    // Guards measured during a pass. The tests touch the set without it only after the pass has
    // ended.
    std::mutex lock;
    std::set<std::tuple<int, int, int>> measured; // channel, region left, time

    std::int32_t ChannelCount() override { return channels; }
    std::int32_t TimePointCount() override { return timePoints; }
    std::uint64_t ImageIdentity() override { return image; }
    bool Measure(std::int32_t channel, std::int32_t time, std::int32_t /*plane*/,
                 const MeanOfRoiMask& mask, bool area, double* value) override {
        while (block) {
            blocked = true;
            std::this_thread::yield();
        }
        ++calls;
        {
            std::lock_guard guard(lock);
            measured.insert({channel, mask.rect.left, time});
        }
        *value = 1000.0 * generation + 100.0 * channel + 10.0 * mask.rect.left + time +
                 (area ? 0.5 : 0.0);
        return true;
    }
};

// A 4 by 4 region. Rows are padded to 4 bytes, hence 16 bytes of bits for 4 rows. The pattern lets
// two masks share a rectangle and still differ.
MeanOfRoiMask Square(std::int32_t left, std::uint8_t pattern = 0xF0) {
    MeanOfRoiMask mask;
    mask.rect = {left, 0, left + 4, 4};
    mask.bits.assign(4 * 4, pattern);
    return mask;
}

// One job serves all starts of a test, so what a later start reuses comes from the passes before
// it.
class MeanOfRoiJobTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the job is released while the counter its
    // callbacks increment still exists.
    ~MeanOfRoiJobTest() override { m_job->Release(); }

    // Starts and waits for the pass to end; returns whether it started.
    bool StartAndWait(std::vector<MeanOfRoiMask> masks, bool area = false, std::int32_t plane = 0,
                      bool all = false) {
        // Read before the start, because a quick pass could notify before the wait begins and the
        // wait would then miss it.
        const int before = m_notified.load();
        MeanOfRoiStart start{m_source, std::move(masks),        all, area,
                             plane,    [this] { ++m_notified; }};
        if (!m_job->Start(std::move(start)))
            return false;
        // Waits for the notification as well as the end, so that neither is left pending when the
        // next step changes the source.
        EXPECT_TRUE(platform::testing::WaitUntil([&] { return m_notified.load() > before; }));
        EXPECT_TRUE(m_job->WaitUntilEnded(20000));
        return true;
    }
    // Returns the calls since the last time and resets the count, so each expectation covers only
    // the passes after the previous one. Some tests call it just for the reset.
    int Measured() { return m_source->calls.exchange(0); }

    std::shared_ptr<CountingSource> m_source = std::make_shared<CountingSource>();
    CMeanOfRoiJob* m_job = new CMeanOfRoiJob;
    std::atomic<int> m_notified{0};
};

TEST_F(MeanOfRoiJobTest, EmptyInputsGiveNoResultsAndNoNotification) {
    struct Case {
        const char* what;
        std::int32_t channels, timePoints;
        int regions;
    } const cases[] = {{"no region", 2, 10, 0}, {"no channel", 0, 10, 3}, {"no time", 2, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeds the job with real results. Without them, HasResults being false below would not
        // show that an empty start drops the old ones.
        ASSERT_TRUE(StartAndWait({Square(0)}));
        m_source->channels = c.channels;
        m_source->timePoints = c.timePoints;
        std::vector<MeanOfRoiMask> masks;
        for (int i = 0; i < c.regions; ++i)
            masks.push_back(Square(i * 10));
        const int notified = m_notified;
        EXPECT_FALSE(m_job->Start({m_source, masks, false, false, 0, [this] { ++m_notified; }}));
        EXPECT_FALSE(m_job->HasResults());
        EXPECT_EQ(m_notified, notified);
        // Restored so that the seeding pass of the next case has something to measure.
        m_source->channels = 2;
        m_source->timePoints = 10;
    }
}

TEST_F(MeanOfRoiJobTest, StartsMeasureOnlyWhatChanged) {
    const std::vector<MeanOfRoiMask> three{Square(0), Square(10), Square(20)};
    ASSERT_TRUE(StartAndWait(three));
    EXPECT_EQ(Measured(), 3 * 2 * 10);

    // Enabling or disabling regions hands the same masks again: nothing is measured.
    ASSERT_TRUE(StartAndWait(three));
    // StartAndWait succeeded, so a start with nothing to measure still counts as started and still
    // notifies.
    EXPECT_EQ(Measured(), 0);

    // Moving the second region measures it, for both channels and every time point.
    m_source->generation = 1;
    // Drops the entries of the first pass, which hold the other regions and would fail the loop
    // below.
    m_source->measured.clear();
    ASSERT_TRUE(StartAndWait({Square(0), Square(15), Square(20)}));
    EXPECT_EQ(Measured(), 2 * 10);
    for (const auto& [channel, left, time] : m_source->measured)
        EXPECT_EQ(left, 15);
    // Channel first, then region index: channel 1, region at left 15, time 3, generation 1 gives
    // 1253.
    EXPECT_EQ(m_job->GetSeries(1, 1)[3], 1000 + 100 + 150 + 3);
    // Measured again, this value would be 1303, as the generation is now 1.
    EXPECT_EQ(m_job->GetSeries(1, 2)[3], 100 + 200 + 3) << "unchanged region keeps its values";

    // A mask of the same rectangle with other bits is a change too.
    ASSERT_TRUE(StartAndWait({Square(0), Square(15), Square(20, 0x0F)}));
    EXPECT_EQ(Measured(), 2 * 10);
}

// Each step changes a single input and keeps the rest, so a count of 40 (2 regions, 2 channels, 10
// times) can be put down to that input alone.
TEST_F(MeanOfRoiJobTest, KindPlaneImageAndRequestRecomputeEverything) {
    const std::vector<MeanOfRoiMask> two{Square(0), Square(10)};
    ASSERT_TRUE(StartAndWait(two));
    Measured();
    ASSERT_TRUE(StartAndWait(two, /*area=*/true));
    EXPECT_EQ(Measured(), 2 * 2 * 10) << "mean to area";
    EXPECT_TRUE(m_job->ResultIsArea());
    ASSERT_TRUE(StartAndWait(two, true, /*plane=*/3));
    EXPECT_EQ(Measured(), 2 * 2 * 10) << "another plane";
    ASSERT_TRUE(StartAndWait(two, true, 3, /*all=*/true));
    EXPECT_EQ(Measured(), 2 * 2 * 10) << "recompute all (thresholds, lookup tables)";
    m_source->image = 2;
    // The recompute flag is off again here, so only the new identity can cause the 40
    // measurements.
    ASSERT_TRUE(StartAndWait(two, true, 3));
    EXPECT_EQ(Measured(), 2 * 2 * 10) << "a replaced image";
    ASSERT_TRUE(StartAndWait(two, true, 3));
    // An identical start measures nothing, so the results of the recomputed passes are reusable in
    // their turn.
    EXPECT_EQ(Measured(), 0);
}

TEST_F(MeanOfRoiJobTest, GrowingSeriesMeasuresOnlyNewTimePoints) {
    const std::vector<MeanOfRoiMask> two{Square(0), Square(10)};
    ASSERT_TRUE(StartAndWait(two));
    Measured();
    m_source->timePoints = 12;
    ASSERT_TRUE(StartAndWait(two));
    // 2 regions, 2 channels and the 2 added time points: 8 calls instead of the 48 of a full pass.
    EXPECT_EQ(Measured(), 2 * 2 * 2);
    std::int32_t count = 0;
    const auto series = m_job->GetSeries(1, 1, &count);
    EXPECT_EQ(count, 12);
    ASSERT_EQ(series.size(), 12u);
    for (int t = 0; t < 12; ++t)
        EXPECT_EQ(series[std::size_t(t)], 100 + 100 + t);
    // With 2 channels and 2 regions, index 2 is one past the end for either argument and gives an
    // empty series.
    EXPECT_TRUE(m_job->GetSeries(2, 0).empty());
    EXPECT_TRUE(m_job->GetSeries(0, 2).empty());
}

TEST_F(MeanOfRoiJobTest, StopMidPassKeepsPreviousResults) {
    ASSERT_TRUE(StartAndWait({Square(0)}));
    const auto before = m_job->GetSeries(0, 0);
    // Set before the start, so the very first measurement of the new pass is held. The raised
    // generation and the moved region would both show if new values leaked into the results.
    m_source->block = true;
    m_source->generation = 1;
    const int notified = m_notified;
    ASSERT_TRUE(m_job->Start({m_source, {Square(5)}, false, false, 0, [this] { ++m_notified; }}));
    // Without this wait the stop could arrive before any measurement, and the count of exactly one
    // below would not hold.
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_source->blocked.load(); }));
    EXPECT_EQ(m_job->GetSeries(0, 0), before) << "readable while the pass runs";
    // The stop must be requested before the source is let go; the other way round, the pass could
    // measure further values first.
    ASSERT_TRUE(m_job->RequestStop());
    m_source->block = false;
    ASSERT_TRUE(m_job->WaitUntilEnded(20000));
    // The 20 are the first pass's calls (1 region, 2 channels, 10 times), which were not reset.
    EXPECT_EQ(m_source->calls.load() - 20, 1) << "the stop is seen after the value in hand";
    EXPECT_EQ(m_job->GetSeries(0, 0), before);
    EXPECT_EQ(m_notified, notified);
}

// A mask without bits keeps its place among the regions but is not handed to the source: only the
// square's 20 calls are counted. The zeros can't come from the source, which would give at least
// 100 for channel 1.
TEST_F(MeanOfRoiJobTest, NullMaskMeasuresZero) {
    ASSERT_TRUE(StartAndWait({MeanOfRoiMask{}, Square(10)}));
    EXPECT_EQ(Measured(), 2 * 10);
    for (double v : m_job->GetSeries(1, 0))
        EXPECT_EQ(v, 0.0);
}

TEST(MeanOfRoiMasks, EqualityComparesPaddedRowsOfTheRectangle) {
    // Widths 1, 32, 33 and 40 give row bytes 4, 4, 8 and 8 (((w + 31) / 8) & ~3).
    struct Case {
        std::int32_t width;
        std::size_t rowBytes;
    } const cases[] = {{1, 4}, {32, 4}, {33, 8}, {40, 8}, {64, 8}, {65, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        MeanOfRoiMask a;
        a.rect = {0, 0, c.width, 3};
        a.bits.assign(3 * c.rowBytes, 0x55);
        MeanOfRoiMask b = a;
        b.bits.push_back(0xFF); // bytes past the rectangle do not count
        EXPECT_TRUE(SameRegionMask(a, b));
        // At width 33 this is byte 23, which is padding: the row's pixels end in its fifth byte.
        // Padding inside the rows is thus compared, unlike bytes after the last row.
        b.bits[3 * c.rowBytes - 1] ^= 1; // the last byte of the last row does
        EXPECT_FALSE(SameRegionMask(a, b));
    }
    // The bits are the same as the square's, so the rectangle alone makes the difference.
    MeanOfRoiMask moved = Square(0);
    moved.rect.left = 1;
    EXPECT_FALSE(SameRegionMask(Square(0), moved));
    // Masks without bits do not match even each other.
    EXPECT_FALSE(SameRegionMask(MeanOfRoiMask{}, MeanOfRoiMask{}));
}

// The scale of 0.5 is the ratio of the last two arguments, 1e-7 / 2e-7; kinds 0 and 2 ignore it.
// Kinds 4 and 9 take their frame height from the 8 instead of the 32.
TEST(MeanOfRoiMasks, RasterFrameAndScaleFollowTheScanKind) {
    struct Case {
        std::int32_t kind;
        RoiRect frame;
        double scale;
    } const cases[] = {{0, {0, 0, 64, 32}, 1.0}, {1, {0, 0, 64, 32}, 0.5},
                       {4, {0, 0, 64, 8}, 0.5},  {8, {0, 0, 64, 32}, 0.5},
                       {9, {0, 0, 64, 8}, 0.5},  {2, {0, 0, 64, 32}, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto raster = MeanOfRoiRasterFor(c.kind, 64, 32, 8, 1e-7, 2e-7);
        EXPECT_EQ(raster.frame.right, c.frame.right);
        EXPECT_EQ(raster.frame.bottom, c.frame.bottom);
        EXPECT_DOUBLE_EQ(raster.scaleY, c.scale);
    }
    // A zero divisor gives the neutral scale 1 instead of an infinite one.
    EXPECT_DOUBLE_EQ(MeanOfRoiRasterFor(1, 64, 32, 8, 1e-7, 0).scaleY, 1.0);
}

} // namespace
} // namespace ostra
