// The topography job's passes on small z-stacks: what they refuse, what they write, the scale they
// give the maps, the filters they choose, and the command every pass ends with.
#include <data-server/analysis/topography/topography_job.h>

#include <data-server/analysis/topography/tests/height_map_fixture.h>
#include <data-server/image-operations/kernels/convolution_filter.h>
#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/image-operations/renderers/height_maps.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace ostra {
namespace {

using platform::testing::WaitUntil;

// The progress of a kernel called directly.
class PlainProgress final : public CProgressThread {};

// Runs passes of a real job and checks the images they leave. Request gives a pass three fresh
// containers and keeps them in m_height, m_raw and m_intensity, so these pointers mean the images
// of the latest request. The job reports through the callback from Owner, which counts kPassDone
// in m_done. RunSurface starts a pass, waits for that count to rise and then for the pass to end;
// only after that do the tests read the maps. Expected maps come from hand calculation or from
// calling the kernel directly.
class TopographyJobTest : public testing::HeightMapTest {
protected:
    void TearDown() override {
        // The job goes first, before the base fixture releases the images that were handed to it.
        m_job->Release();
        HeightMapTest::TearDown();
    }
    // A stack whose surface lies at plane (x + y) mod planes, brightest there.
    CImageContainer* Surface(std::uint32_t planes, std::uint32_t lines = 6,
                             std::uint32_t samples = 8, std::uint32_t channels = 1) {
        return Stack(channels, 1, planes, lines, samples,
                     [planes](std::uint32_t z, std::uint32_t y, std::uint32_t x) {
                         return std::uint8_t(z == (x + y) % planes ? 200 : 20);
                     });
    }
    TopographySurfaceRequest Request(CImageContainer* source) {
        TopographySurfaceRequest r;
        r.source = source;
        // Each map is a new empty container, so nothing from an earlier pass can satisfy a later
        // check.
        r.heightMap = m_height = Empty();
        r.rawHeightMap = m_raw = Empty();
        r.surfaceIntensity = m_intensity = Empty();
        r.owner = Owner();
        return r;
    }
    TopographyOwnerWindow Owner() {
        // The callback uses the fixture through this, so no pass may outlive the test; tests that
        // start one wait for its end. Other commands are ignored.
        return [this](std::int32_t command) {
            if (command == TopographyCommand::kPassDone)
                ++m_done;
        };
    }
    // Runs a pass to its command.
    void RunSurface(TopographySurfaceRequest r) {
        // The count is read before the start, since a short pass could finish before a later
        // reading and the wait would then never be met.
        const int before = m_done.load();
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(m_job->StartSurface(std::move(r)));
        ASSERT_TRUE(WaitUntil([&] { return m_done.load() > before; }));
        // The command can arrive while the pass is still finishing, so its end is awaited
        // separately before the maps are read or another pass starts.
        ASSERT_TRUE(m_job->WaitUntilEnded(platform::testing::kWaitDeadlineMs));
    }

    CTopographyJob* m_job = new CTopographyJob;
    CImageContainer* m_height = nullptr;
    CImageContainer* m_raw = nullptr;
    CImageContainer* m_intensity = nullptr;
    std::atomic<int> m_done{0};
};

TEST_F(TopographyJobTest, APassWithNothingToComputeLeavesTheMapsAndStillEnds) {
    struct Case {
        const char* name;
        std::uint32_t planes;
        std::int32_t channel;
        std::int32_t time;
    };
    // Each case breaks one condition. The sources have one channel and one time point, so channel
    // 2 and time 1 lie beyond them, and a single plane has no plane step to measure a height with.
    const Case cases[] = {
        {"single plane", 1, 0, 0},
        {"channel beyond", 5, 2, 0},
        {"time beyond", 5, 0, 1},
        {"negative channel", 5, -1, 0},
    };
    for (const Case& c : cases) {
        TopographySurfaceRequest r = Request(Surface(c.planes));
        r.channel = c.channel;
        r.timeIndex = c.time;
        // A raw map of the right size keeps what it held.
        ASSERT_TRUE(m_raw->Allocate(1, 1, 1, 6, 8, std::vector<std::int32_t>{1}, 0, nullptr));
        // The value 7 differs from the 0 of an untouched map, so overwriting or clearing the raw
        // map would show.
        for (std::uint32_t y = 0; y < 6; ++y)
            ASSERT_TRUE(m_raw->WriteLine(0, 0, 0, y, 8, SampleType::k8Bit,
                                         std::vector<std::uint8_t>(8, 7).data()));
        RunSurface(std::move(r));
        EXPECT_EQ(Plane(m_raw), std::vector<std::uint8_t>(48, 7)) << c.name;
        // The height map is 0 although the raw map holds 7: the pass gives the height map its 6 x
        // 8 size but does not copy the old raw map into it.
        EXPECT_EQ(Plane(m_height), std::vector<std::uint8_t>(48, 0)) << c.name;
        EXPECT_EQ(Plane(m_intensity), std::vector<std::uint8_t>(48, 0)) << c.name;
        EXPECT_TRUE(m_job->IsFinished()) << c.name;
    }
    // One command for each of the four cases, so a pass without a result still tells its owner
    // that it ended.
    EXPECT_EQ(m_done.load(), 4);
}

TEST_F(TopographyJobTest, StartsAreRefusedWithoutImages) {
    TopographySurfaceRequest r = Request(Surface(3));
    r.surfaceIntensity = nullptr;
    EXPECT_FALSE(m_job->StartSurface(r));
    r = Request(Empty());
    EXPECT_FALSE(m_job->StartSurface(r)) << "a source without lines";
    // The first call has no raw map at all, the second one has a raw map without lines; both are
    // refused.
    EXPECT_FALSE(m_job->StartRefilter(Empty(), nullptr, TopographyCommand::kNoFilter, 0, Owner()));
    EXPECT_FALSE(m_job->StartRefilter(Empty(), Empty(), TopographyCommand::kNoFilter, 0, Owner()));
    // A refused start sends no command. The return value is the only sign of it, so a caller must
    // not wait for the command after false.
    EXPECT_EQ(m_done.load(), 0);
}

TEST_F(TopographyJobTest, ElevenPlanesGiveTheHeightScaleOfTenPlaneSteps) {
    CImageContainer* source = Surface(11);
    source->SetVoxelSize(1e-6, 2e-6, 3e-7);
    RunSurface(Request(source));
    // Eleven planes have ten steps between them. 0xFE0000 is 254 in 16-bit fixed point, and 254 /
    // 10 = 25.4 levels per plane, with the fraction of the word cut off.
    EXPECT_EQ(m_raw->m_heightsPerPlane, 1664614); // 0xFE0000 / 10
    // The ten steps of 3e-7 span 3e-6, shared among 254 height steps: about 1.18e-8 for each
    // height level.
    EXPECT_DOUBLE_EQ(m_raw->GetVoxelSizeZ(), 10 * 3e-7 / 254);
    EXPECT_DOUBLE_EQ(m_raw->GetVoxelSizeY(), 2e-6);
    EXPECT_EQ(m_raw->m_dataType, CImageContainer::kDataHeightMap);
    // Copied on into the height map, which without a filter is the raw map.
    EXPECT_EQ(m_height->m_heightsPerPlane, 1664614);
    EXPECT_DOUBLE_EQ(m_height->GetVoxelSizeZ(), 10 * 3e-7 / 254);
    EXPECT_EQ(m_height->m_dataType, CImageContainer::kDataHeightMap);
    EXPECT_EQ(Plane(m_height), Plane(m_raw));
    // The intensity image holds brightness, not heights, so it keeps the plane distance of the
    // source.
    EXPECT_DOUBLE_EQ(m_intensity->GetVoxelSizeZ(), 3e-7);
    EXPECT_EQ(Plane(m_intensity)[0], 200) << "the intensity at the surface";
}

TEST_F(TopographyJobTest, ThresholdsOutsideZeroToOneAreClamped) {
    CImageContainer* source = Surface(9);
    TopographySurfaceRequest r = Request(source);
    // Both thresholds lie outside the range and must act like 0 and 1, the defaults used for
    // comparison below.
    r.lowThreshold = -0.5;
    r.highThreshold = 1.5;
    RunSurface(std::move(r));

    CImageContainer* height = Empty();
    CImageContainer* second = Empty();
    ASSERT_TRUE(height->Allocate(1, 1, 1, 6, 8, std::vector<std::int32_t>{1}, 0, nullptr));
    ASSERT_TRUE(second->Allocate(1, 1, 1, 6, 8, std::vector<std::int32_t>{1}, 0, nullptr));
    VoxelSize voxel{1e-6, 1e-6, 1e-6};
    PeakHeightOptions clamped; // 0 .. 1
    // The kernel is called directly, without a progress object, on maps allocated beforehand; 1 is
    // its result on success.
    ASSERT_EQ(ComputePeakHeights(nullptr, height, second, source, voxel, 0, 0, clamped), 1);
    EXPECT_EQ(Plane(m_raw), Plane(height));
    // Two maps of zeros would also be equal, so this makes sure that heights were really computed.
    EXPECT_NE(Plane(m_raw), std::vector<std::uint8_t>(48, 0));
}

TEST_F(TopographyJobTest, PhasePassesUseTheModulationsZVoxel) {
    TopographySurfaceRequest r = Request(Surface(12));
    r.phase = true;
    RunSurface(std::move(r));
    // The plane-step rule would give 11 * 1e-6 / 254, about 4.33e-8, for these 12 planes. A phase
    // pass uses its own fixed value, and gives it to the intensity image as well.
    EXPECT_DOUBLE_EQ(m_raw->GetVoxelSizeZ(), 5.118110236220472e-8);
    EXPECT_DOUBLE_EQ(m_intensity->GetVoxelSizeZ(), 5.118110236220472e-8);
    EXPECT_DOUBLE_EQ(m_height->GetVoxelSizeZ(), 5.118110236220472e-8);
}

TEST(TopographyFilterChoice, SizeIndexOfGaussOrAverage) {
    struct Row {
        std::int32_t index;
        std::int32_t kind;
        std::int32_t side;
    };
    // Sides up to 7 use the lowpass kernel and larger ones the box mean. The indices 9 and -1 are
    // outside the table and fall back to the 7 x 7 lowpass of index 2.
    const Row rows[] = {{0, kKernelLowpass, 3},  {1, kKernelLowpass, 5},  {2, kKernelLowpass, 7},
                        {3, kKernelBoxMean, 9},  {4, kKernelBoxMean, 11}, {5, kKernelBoxMean, 15},
                        {6, kKernelBoxMean, 25}, {7, kKernelBoxMean, 35}, {8, kKernelBoxMean, 45},
                        {9, kKernelLowpass, 7},  {-1, kKernelLowpass, 7}};
    for (const Row& row : rows) {
        const std::optional<FilterParameters> f =
            TopographyFilter(TopographyCommand::kGaussOrAverage, row.index);
        ASSERT_TRUE(f) << row.index;
        EXPECT_EQ(f->FilterKernelKind, row.kind) << row.index;
        // The two kinds keep their side in different fields, so only the fields that belong to the
        // chosen kind are checked.
        if (row.kind == kKernelBoxMean) {
            EXPECT_EQ(f->LargeKernelSizeX, row.side) << row.index;
            EXPECT_EQ(f->LargeKernelSizeY, row.side) << row.index;
        } else {
            EXPECT_EQ(f->KernelSizeX, row.side) << row.index;
            EXPECT_EQ(f->KernelSizeY, row.side) << row.index;
        }
        EXPECT_EQ(f->Channel, 0);
    }
    EXPECT_EQ(TopographyFilter(TopographyCommand::kMedian, 0)->FilterKernelKind, kKernelMedian);
    // An empty result means that no filter applies and the raw map is copied, both for kNoFilter
    // and for an unknown command.
    EXPECT_FALSE(TopographyFilter(TopographyCommand::kNoFilter, 0));
    EXPECT_FALSE(TopographyFilter(4711, 0)) << "anything else is a copy";
}

TEST_F(TopographyJobTest, ARefilterPassFiltersTheRawMapIntoTheHeightMap) {
    // A surface pass has to fill the raw map first, because a refilter pass takes its input from
    // there.
    RunSurface(Request(Surface(9, 20, 24)));
    const std::vector<std::uint8_t> raw = Plane(m_raw);
    const int before = m_done.load();
    ASSERT_TRUE(
        m_job->StartRefilter(m_height, m_raw, TopographyCommand::kGaussOrAverage, 1, Owner()));
    ASSERT_TRUE(WaitUntil([&] { return m_done.load() > before; }));
    ASSERT_TRUE(m_job->WaitUntilEnded(platform::testing::kWaitDeadlineMs));
    EXPECT_EQ(Plane(m_raw), raw) << "the raw map stays";

    CImageContainer* expected = Empty();
    ASSERT_TRUE(expected->Allocate(1, 1, 1, 20, 24, std::vector<std::int32_t>{1}, 0, nullptr));
    CProgressThread* job = new PlainProgress;
    // The same filter parameters are applied directly to the raw map, which gives an independent
    // image to compare the pass with.
    ASSERT_EQ(FilterImage(*TopographyFilter(TopographyCommand::kGaussOrAverage, 1), *job, false,
                          OperandOf(*expected), OperandOf(*m_raw)),
              1);
    job->Release();
    EXPECT_EQ(Plane(m_height), Plane(expected));
    // Guards against a pass that only copies the raw map.
    EXPECT_NE(Plane(m_height), raw) << "a Gauss 5 x 5 changes the map";
}

TEST_F(TopographyJobTest, AStoppedPassStillEndsWithItsCommand) {
    RunSurface(Request(Surface(60, 400, 400)));
    const int before = m_done.load();
    ASSERT_TRUE(m_job->StartSurface(Request(Surface(60, 400, 400))));
    // A fast pass may end before any progress is seen, so its command ends the wait too; waiting
    // for progress alone could run into the deadline.
    ASSERT_TRUE(WaitUntil([&] { return m_job->GetProgress() > 0.0 || m_done.load() > before; }));
    EXPECT_TRUE(m_job->RequestStop());
    // The stopped pass must still send kPassDone, or an owner waiting for it would never go on.
    ASSERT_TRUE(WaitUntil([&] { return m_done.load() > before; }));
    ASSERT_TRUE(m_job->WaitUntilEnded(platform::testing::kWaitDeadlineMs));
    EXPECT_TRUE(m_job->IsFinished());
    // The job takes the next pass.
    RunSurface(Request(Surface(4)));
}

TEST_F(TopographyJobTest, APassKeepsItsImagesAliveAfterTheirOwnersLetGo) {
    CImageContainer* source = Surface(30, 200, 200);
    TopographySurfaceRequest r = Request(source);
    // The extra references play the part of the view's. The fixture keeps its own in m_made, so
    // the releases below do not take away the ones that TearDown needs.
    source->AddRef();
    m_height->AddRef();
    const int before = m_done.load();
    ASSERT_TRUE(m_job->StartSurface(std::move(r)));
    // The view lets its references go while the pass runs; the pass holds its own.
    source->Release();
    m_height->Release();
    ASSERT_TRUE(WaitUntil([&] { return m_done.load() > before; }));
    ASSERT_TRUE(m_job->WaitUntilEnded(platform::testing::kWaitDeadlineMs));
    // The fixture's reference is the one left: the view's was released above and the pass's own is
    // gone. A higher count would mean that the job still holds the source.
    EXPECT_EQ(source->GetReferenceCount(), 1) << "the pass let go of it when it ended";
}

} // namespace
} // namespace ostra
