// The image-operation job: its history texts and processing summary, the progress step of every
// type (ending at 1 after a copy), a stop in the middle of a long copy, the creator letting go
// while the job runs, the ratio and arithmetic types each with its own block, and the types that
// do not start without their kernel, and the filter, the job's own kernel of its type.
#include <data-server/image-operations/tests/job_test_images.h>

#include <data-server/image-operations/kernels/filter_parameters.h>
#include <data-server/image-operations/kernels/kernel_results.h>

#include <data-server/core/string_table.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <map>

namespace ostra {
namespace {

using testing::k12;
using testing::k8;
using testing::kF;

// Runs image-operation jobs on small synthetic images and checks the texts, samples and progress
// they leave. The usual path sets the job's fields, calls Prepare with source and destination,
// lets RunToEnd start the job's thread and wait for it, and reads the results after that. Fields
// have to be set before Prepare, which takes the operation type and the destination mode from
// them. Registered kernels and the 3D renderer are shared by the whole process, so a test that
// registers some takes them back at its end; the last test relies on this.
class Job : public testing::JobImagesTest {};

TEST_F(Job, HistoryTextsNameTheOperationAndItsSources) {
    struct Case {
        std::uint32_t title;
        const char* source;
        const char* second;
        std::int32_t preview;
        const char* expected;
    };
    // A title of 0 leaves out the operation's name and the dash. Without a first source the text
    // stays empty even though "B" is given, and a preview replaces the sources by one word.
    const Case cases[] = {
        {StringId::kAddTitle, "A", "B", 0, "Add - A , B"},
        {StringId::kAddTitle, "A", nullptr, 0, "Add - A"},
        {StringId::kAddTitle, nullptr, nullptr, 0, "Add"},
        {StringId::kAddTitle, "A", "B", 1, "Add - Preview"},
        {0, "A", "B", 0, "A , B"},
        {0, nullptr, "B", 0, ""},
    };
    for (const Case& c : cases) {
        // A new job for each case, so that no text of the case before can be mistaken for a
        // result.
        testing::JobHold job;
        job->Target.Preview = c.preview;
        ASSERT_TRUE(job->BuildHistoryText(c.title, c.source, c.second));
        EXPECT_EQ(job->HistoryText.View(), c.expected);
    }
}

// Kernels for the types that live in other libraries: each records the progress one unit of
// work gives, which is the step of its type.
std::map<std::int32_t, double>& Steps() {
    static std::map<std::int32_t, double> steps;
    return steps;
}
// A single Advance(1.0) on a job that has made no progress yet leaves exactly one step in
// GetProgress. The images are not touched, so their samples do not matter to the test that uses
// this kernel.
std::int32_t RecordStep(CImageOperationJob& job, CImageContainer&, CImageContainer&,
                        CImageContainer*) {
    job.Advance(1.0);
    Steps()[job.OperationType] = job.GetProgress();
    return KernelResult::kDone;
}
// Gives the result the source's own size, so the expected steps can be worked out from the
// source's dimensions alone.
bool SourceSize(const CImageOperationJob&, CImageContainer& source, ImageDimensions& result) {
    result = source.GetDimensions();
    return true;
}
// Takes the place of the 3D renderer and passes the rendering on to RecordStep. The address of a
// member serves as the render target, which lets the destroy call recognise the target that this
// object handed out.
class RecordingRenderer final : public IRender3d {
public:
    bool GetRender3dResultDimensions(const CRender3dJobParameters*, const ImageDimensions& source,
                                     ImageDimensions& result) override {
        result = source;
        return true;
    }
    bool PrepareRender3d(CRender3dJobParameters*, void*& target, CImageContainer&,
                         CImageContainer&) override {
        target = &m_target;
        return true;
    }
    std::int32_t RenderVolume(CRender3dJobParameters*, CImageOperationJob& job, void*,
                              CImageContainer& destination, CImageContainer& source) override {
        return RecordStep(job, destination, source, nullptr);
    }
    void DestroyRender3dTarget(void* target) override {
        if (target == &m_target)
            ++destroyed;
    }
    // Atomic, so the count is right whichever thread lets go of the target.
    std::atomic<int> destroyed{0};

private:
    int m_target = 0;
};

TEST_F(Job, EachTypeStepsItsProgressByTheDestinationsSamples) {
    RecordingRenderer renderer;
    RegisterRender3d(&renderer);
    ImageOperationKernel kernel;
    kernel.run = RecordStep;
    kernel.resultDimensions = SourceSize;
    // Registered for each type number, so the loop below can start types that have no kernel of
    // their own here.
    for (std::int32_t type = 0; type < kImageOperationTypeCount; ++type)
        (void)RegisterImageOperationKernel(type, kernel);
    // C 2, T 3, Z 4, Y 5, X 6; eight projection angles, a stereo pair of two angles.
    const double c = 2, t = 3, z = 4, y = 5, x = 6;
    // The sizes are doubles so that the quotients are not cut to 0. With C x T x Z x Y x X = 720,
    // a slice extraction steps by 1/720, a ratio, which gives one channel, by 1/360, and depth
    // coding, which also drops Z, by 1/90. The projection counts its eight angles: 1/1440. The
    // stereo pair steps by 0.5/180.
    const std::map<std::int32_t, double> expected = {
        {OpDepthCoding, 1 / (t * y * x)},
        {OpProjection, 1 / (c * t * y * x * 8)},
        {OpStereoImages, 0.5 / (t * y * x * 2)},
        {OpRatio, 1 / (t * z * y * x)},
        {OpDivide, 1 / (t * z * y * x)},
        {OpFilter, 1 / (t * z * y * x)},
        {OpChannelShift, 1 / (c * t * z * y * x)},
        {OpInterpolateContrastBrightness, 1 / (t * z * y * x)},
        {OpExtractSlices, 1 / (c * t * z * y * x)},
        {OpExtractRegions, 1 / (c * t * z * y * x)},
        {OpReconstruction3d, 1 / (c * t * z * y * x)},
    };
    for (const auto& [type, step] : expected) {
        SCOPED_TRACE(type);
        auto& source = WithRecording(Image({k8, k8}, 3, 4, 5, 6, [](auto...) { return 1; }));
        auto& destination = NewDestination();
        testing::JobHold job;
        job->OperationType = type;
        job->Projection.NumberAngles = 8;
        job->Stereo.NumberAngles = 2;
        job->Stereo.Splitted = 0;
        job->Target.DestinationChannel = 1;
        // The source is passed as second image too, so that the types working on two images find
        // one. If Prepare refuses, the messages shown so far are printed.
        ASSERT_TRUE(Prepare(job, destination, source, &source))
            << ::testing::PrintToString(Texts());
        ASSERT_EQ(RunToEnd(job), 1);
        EXPECT_DOUBLE_EQ(Steps()[type], step);
    }
    // Of the types run above, one gets its target from the renderer, and that target has to be
    // given back exactly once.
    EXPECT_EQ(renderer.destroyed.load(), 1);
    // An empty kernel takes the registration back; otherwise RecordStep would still run in later
    // tests of the same process.
    for (std::int32_t type = 0; type < kImageOperationTypeCount; ++type)
        (void)RegisterImageOperationKernel(type, {});
    // The renderer is a local object, so its registration must not outlive this function.
    RegisterRender3d(nullptr);
}

TEST_F(Job, TheJobsOwnKernelsEndTheirProgressAtOne) {
    for (const std::int32_t type : {OpCopy, OpSubregionCopy, OpDuplicate, OpContrastBrightness}) {
        SCOPED_TRACE(type);
        // The largest sample is 1 + 2 + 3 + 4 + 5 = 15, so the pattern fits into 8 bits and
        // differs between neighbours, which shows a shifted copy.
        auto& source =
            WithRecording(Image({k8, k8}, 3, 4, 5, 6, [](auto c, auto t, auto z, auto y, auto x) {
                return c + t + z + y + x;
            }));
        // The subregion copy writes into an image that exists already, here one of zeros with the
        // source's size; the other types make their result in an empty destination.
        auto& destination =
            type == OpSubregionCopy
                ? WithRecording(Image({k8, k8}, 3, 4, 5, 6, [](auto...) { return 0; }))
                : NewDestination();
        testing::JobHold job;
        job->OperationType = type;
        job->Target.DestinationMode = type == OpSubregionCopy ? 0 : 1;
        // The sizes count for the subregion copy only. 4 columns and 2 planes are fewer than the
        // image's 6 and 4, so the progress has to reach 1 over the part that is copied, not over
        // the image.
        job->SubregionCopy.SizeX = 4;
        job->SubregionCopy.SizeY = -1;
        job->SubregionCopy.SizeZ = 2;
        job->SubregionCopy.SizeT = -1;
        ASSERT_TRUE(Prepare(job, destination, source));
        ASSERT_EQ(RunToEnd(job), 1);
        // The progress is a sum of many small steps, so it meets 1 only up to rounding.
        EXPECT_NEAR(job->GetProgress(), 1.0, 1e-9);
        // After a subregion copy the rest of the destination keeps its zeros, so a comparison of
        // whole channels would fail.
        if (type != OpSubregionCopy) {
            EXPECT_EQ(ChannelBytes(destination, 0), ChannelBytes(source, 0));
        }
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Job, TheSummaryTakesTheOperationsSuffix) {
    for (const auto& [type, summary] : std::map<std::int32_t, std::string>{
             {OpCopy, "Scanned -> Copy"}, {OpSubregionCopy, "Scanned"}}) {
        auto& source = WithRecording(Image({k8}, 1, 2, 3, 4, [](auto...) { return 5; }));
        (void)RecordingOfImage(source).m_processingSummary.Assign("Scanned");
        auto& destination = type == OpSubregionCopy
                                ? WithRecording(Image({k8}, 1, 2, 3, 4, [](auto...) { return 0; }))
                                : NewDestination();
        // The destination starts with the same summary, so a suffix added by mistake would show.
        if (type == OpSubregionCopy)
            (void)RecordingOfImage(destination).m_processingSummary.Assign("Scanned");
        testing::JobHold job;
        job->OperationType = type;
        job->Target.DestinationMode = type == OpSubregionCopy ? 0 : 1;
        ASSERT_TRUE(Prepare(job, destination, source, nullptr, "Cells"));
        EXPECT_EQ(RecordingOfImage(destination).m_processingSummary.View(), summary);
        // The helper still passes "B" as second title, but there is no second image, so the
        // history names "Cells" alone. A subregion copy leaves the history empty.
        EXPECT_EQ(job->HistoryText.View(), type == OpSubregionCopy ? "" : "Cells");
    }
}

TEST_F(Job, TheSameImageTwiceNamesItOnce) {
    ImageOperationKernel kernel;
    kernel.run = RecordStep;
    ASSERT_TRUE(RegisterImageOperationKernel(OpAdd, kernel));
    auto& source = WithRecording(Image({k8}, 1, 2, 3, 4, [](auto...) { return 5; }));
    auto& destination = NewDestination();
    testing::JobHold job;
    job->OperationType = OpAdd;
    // Prepare already builds the history text, so the job need not be started.
    ASSERT_TRUE(Prepare(job, destination, source, &source, "A", "A"));
    EXPECT_EQ(job->HistoryText.View(), "Add - A");
    (void)RegisterImageOperationKernel(OpAdd, {});
}

TEST_F(Job, AStopInALongCopyKeepsWhatWasWrittenAndLeavesThePlaneCount) {
    constexpr std::uint32_t kPlanes = 512;
    auto& source = WithRecording(Image({k8}, 1, kPlanes, 4, 16, [](auto...) { return 9; }));
    auto& destination = NewDestination();
    testing::JobHold job;
    ASSERT_TRUE(Prepare(job, destination, source));
    COleRecording& recording = RecordingOfImage(destination);
    // A mark that no plane count can equal. It is set after Prepare, so a change could come only
    // from the run itself.
    recording.m_imagesNumberPlanes = -7;
    // The job waits for the lock this thread holds; the stop is asked for meanwhile, so the
    // kernel ends after its first block of lines: the first plane, whose lines follow one another.
    ASSERT_NE(destination.LockData(), nullptr);
    // The order matters: were the lock given back before the stop is asked for, the job could copy
    // any number of planes first.
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(job->RequestStop());
    destination.UnlockData();
    ASSERT_TRUE(job->WaitUntilEnded(platform::testing::kWaitDeadlineMs));
    EXPECT_EQ(job->Stop(0), 1u) << "a stopped run counts as done";
    // 64 samples of 9 in the whole channel and 64 in its first 64 places together prove that the
    // first plane was written and nothing behind it.
    const auto written = ChannelValues<std::uint8_t>(destination, 0);
    EXPECT_EQ(std::count(written.begin(), written.end(), 9), 4 * 16);
    EXPECT_EQ(std::count(written.begin(), written.begin() + 4 * 16, 9), 4 * 16)
        << "the first plane";
    EXPECT_EQ(recording.m_imagesNumberPlanes, -7);

    // The counterpart: the same copy without a stop does replace the mark, by 512.
    testing::JobHold whole;
    auto& copied = NewDestination();
    ASSERT_TRUE(Prepare(whole, copied, source));
    RecordingOfImage(copied).m_imagesNumberPlanes = -7;
    ASSERT_EQ(RunToEnd(whole), 1);
    EXPECT_EQ(RecordingOfImage(copied).m_imagesNumberPlanes, std::int32_t(kPlanes));
}

TEST_F(Job, TheCreatorLettingGoMidRunFreesNothingTheThreadUses) {
    auto* source = &WithRecording(Image(
        {k8}, 1, 64, 8, 32, [](auto, auto, auto z, auto y, auto x) { return (z + y + x) % 256; }));
    auto* destination = &NewDestination();
    // Taken now, because the source may be gone by the time the copy is compared.
    const std::vector<std::byte> expected = ChannelBytes(*source, 0);
    destination->AddRef(); // the test looks at it once the job has gone
    // A plain pointer instead of a JobHold, as the creator's reference is released in the middle
    // of the run.
    auto* job = new CImageOperationJob;
    ASSERT_TRUE(job->Prepare(destination, source, nullptr, "A", nullptr, nullptr, false));
    ASSERT_NE(destination->LockData(), nullptr);
    ASSERT_TRUE(job->Start());
    // Everything the creator holds goes while the job waits at its first line.
    (void)job->Release();
    // Both images leave the fixture's list before their references are released, so the list holds
    // no pointer to an image that may be freed.
    m_images.erase(std::remove(m_images.begin(), m_images.end(), source), m_images.end());
    m_images.erase(std::remove(m_images.begin(), m_images.end(), destination), m_images.end());
    (void)source->Release();
    (void)destination->Release();
    destination->UnlockData();
    // No job is left to wait for, so the copy's end is seen by its bytes.
    EXPECT_TRUE(
        platform::testing::WaitUntil([&] { return ChannelBytes(*destination, 0) == expected; }));
    // Hands the reference taken by AddRef above over to the fixture's list.
    m_images.push_back(destination);
}

TEST_F(Job, EachTwoChannelTypeRunsItsKernelWithItsOwnBlock) {
    struct Case {
        std::int32_t type;
        std::array<double, 4> block; // of the type; the other blocks hold nonsense
        std::uint32_t expected;      // from A = 200 and B = 100 into 12-bit channels
    };
    // Fractions are cut, not rounded: 200 x 100 / 64 = 312.5 gives 312, and 64 x 200 / 101 = 126.7
    // gives 126. 312 would not fit into 8 bits, hence the 12-bit destination.
    const Case cases[] = {
        {OpRatio, {}, 213},                // 128 + 256 x 100 / 300
        {OpAdd, {1, 1, 2, 0}, 150},        // the mean
        {OpSubtract, {1, 1, 1, 128}, 228}, // A - B + 128
        {OpMultiply, {0, 0, 64, 0}, 312},  // A x B / 64
        {OpDivide, {0, 1, 64, 0}, 126},    // 64 x A / (B + 1)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto& first = WithRecording(Image({k8}, 1, 2, 3, 4, [](auto...) { return 200; }));
        auto& second = WithRecording(Image({k8}, 1, 2, 3, 4, [](auto...) { return 100; }));
        auto& destination = NewDestination();
        testing::JobHold job;
        job->OperationType = c.type;
        job->Target.DestinationMode = 2;
        // With nonsense in the other blocks, a job that picks the wrong one gives a wrong sample.
        for (ArithmeticParameters& block : job->Arithmetic)
            block = {-7, -7, 0.5, -9, 0, 0};
        job->Ratio.Type = c.type == OpRatio ? 2 : 0;
        if (c.type != OpRatio) {
            // The blocks lie in the order of the type numbers from OpAdd on. The ratio has no
            // block in this array, so it must not come here.
            ArithmeticParameters& own = job->Arithmetic[static_cast<std::size_t>(c.type - OpAdd)];
            own = {c.block[0], c.block[1], c.block[2], c.block[3], 0, 0};
        }
        ASSERT_TRUE(Prepare(job, destination, first, &second));
        ASSERT_EQ(RunToEnd(job), 1);
        const auto values = ChannelValues<std::uint16_t>(destination, 0);
        EXPECT_EQ(values, std::vector<std::uint16_t>(2 * 3 * 4, c.expected));
        EXPECT_NEAR(job->GetProgress(), 1.0, 1e-9);
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Job, TheFilterWritesIntoANewRecordingAndEndsItsProgressAtOne) {
    // The channels differ, so filtering the wrong one would show: 99 x 16 = 1584 instead of 10 x
    // 16 = 160.
    auto& source = WithRecording(
        Image({k8, k8}, 1, 2, 6, 7, [](auto c, auto...) { return c == 1 ? 10 : 99; }));
    auto& destination = NewDestination();
    testing::JobHold job;
    job->OperationType = OpFilter;
    job->Target.DestinationMode = 2; // 12-bit: 8-bit results times 16
    job->Target.SourceChannel = job->Target.DestinationChannel = 1;
    job->Filter.FilterKernelKind = kKernelMedian;
    job->Filter.Channel = 1;
    ASSERT_TRUE(Prepare(job, destination, source));
    ASSERT_EQ(RunToEnd(job), 1);
    const auto values = ChannelValues<std::uint16_t>(destination, 1);
    // Checked first, because the loop below would pass without a single comparison on an empty
    // result.
    ASSERT_EQ(values.size(), 2u * 6 * 7);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Samples follow one another by column, row and plane. Index 50 gives row 50 / 7 % 6 = 1
        // and column 50 % 7 = 1 of the second plane, which is an inner sample and so 160.
        const std::size_t y = i / 7 % 6;
        const std::size_t x = i % 7;
        EXPECT_EQ(values[i], y == 0 || y == 5 || x == 0 || x == 6 ? 0 : 160) << i;
    }
    EXPECT_NEAR(job->GetProgress(), 1.0, 1e-9);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Job, ATypeWithoutItsKernelDoesNotStart) {
    struct Case {
        std::int32_t type;
        const char* message;
    };
    const Case cases[] = {
        {OpDepthCoding, "Invalid parameter for depth coding."},
        {OpReconstruction3d, "Invalid parameters for render series operation."},
        {42, "Invalid parameters for calculation."},
    };
    for (const Case& c : cases) {
        auto& source = WithRecording(Image({k8}, 1, 1, 2, 2, [](auto...) { return 1; }));
        auto& destination = NewDestination();
        testing::JobHold job;
        job->OperationType = c.type;
        const std::size_t shown = Texts().size();
        // A second image is given, so its absence cannot be the reason for the refusal.
        EXPECT_FALSE(Prepare(job, destination, source, &source));
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), c.message);
        // A refused Prepare leaves the job ended and without its source, so releasing it is all
        // that is left to do.
        EXPECT_TRUE(job->IsFinished());
        EXPECT_EQ(job->SourceImage(), nullptr);
    }
}

} // namespace
} // namespace ostra
