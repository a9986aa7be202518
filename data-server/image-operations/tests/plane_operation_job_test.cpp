// The channel shift, the interpolation and the slice and region extractions run by the job: the
// interpolation block's tables against the gain and offset formulas in NumPy at positions around
// its two indices, the shift's channel flags and preview recording, the extractions' result
// geometry, time interval and stamps, and a float region and one left of the centre.
#include <data-server/image-operations/tests/job_test_images.h>

#include <data-server/image-operations/plane_operation_job_kernels.h>

#include <data-server/display/time_stamps_and_events.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

namespace ostra::plane_operation_job_test {
namespace {

using testing::k12;
using testing::k8;
using testing::kF;

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

constexpr const char* kTablesScript = KYR_TEST_SOURCE_DIR
    "/data-server/image-operations/kernels/tests/reference/interpolated_luts.py";

class PlaneOperationJob : public testing::JobImagesTest {
protected:
    // Prepared and run to its end into a new recording (or the preview recording, mode 3).
    CImageContainer& RunInto(testing::JobHold& job, CImageContainer& source,
                             std::int64_t expected = 1) {
        auto& destination = NewDestination();
        EXPECT_TRUE(Prepare(job, destination, source)) << ::testing::PrintToString(Texts());
        EXPECT_EQ(RunToEnd(job), expected);
        return destination;
    }
    static void SetStamps(CImageContainer& image, std::int32_t n) {
        double* stamps = image.GetTimeStamps().SetTimeStampCount(n, false);
        ASSERT_NE(stamps, nullptr);
        for (std::int32_t i = 0; i < n; ++i)
            stamps[i] = 10.0 + i;
    }
    static std::vector<double> Stamps(const CImageContainer& image) {
        CImageContainer& i = const_cast<CImageContainer&>(image);
        std::vector<double> out(std::size_t(i.GetTimeStamps().GetTimeStampCount()));
        for (std::size_t k = 0; k < out.size(); ++k)
            EXPECT_TRUE(i.GetTimeStamps().GetTimeStamp(std::int32_t(k), out[k]));
        return out;
    }
};

TEST_F(PlaneOperationJob, InterpolatedTablesMatchTheGainAndOffsetFormulasAroundBothIndices) {
    InterpolateParameters block;
    ASSERT_TRUE(block.SetBrightnessFirst(1, 0.3));
    ASSERT_TRUE(block.SetBrightnessLast(1, 0.8));
    ASSERT_TRUE(block.SetContrastFirst(1, 0.35));
    ASSERT_TRUE(block.SetContrastLast(1, 0.9));
    block.FirstIndex = 3;
    block.LastIndex = 9;
    const std::vector<std::int32_t> positions{0, 2, 3, 4, 6, 8, 9, 10, 40};
    const std::vector<double> levels{0.3, 0.8, 0.35, 0.9};
    // Destination and source types of the four tables the script writes per position.
    const std::pair<std::int32_t, std::int32_t> kinds[] = {
        {k8, k8}, {k8, k12}, {k12, k8}, {k12, k12}};
    for (const std::int32_t ignore : {0, 1}) {
        SCOPED_TRACE(ignore);
        block.IgnoreOutside = ignore;
        const std::vector<std::int32_t> indices{block.FirstIndex, block.LastIndex, ignore};
        const auto reference = RunPythonReference(
            kTablesScript,
            {{"levels", NpyArray::Of<double>(levels, {4})},
             {"indices", NpyArray::Of<std::int32_t>(indices, {3})},
             {"positions", NpyArray::Of<std::int32_t>(positions, {positions.size()})}},
            {"tables"});
        ASSERT_TRUE(reference.ok) << reference.error;
        const auto tables = reference.outputs.at("tables").As<std::uint16_t>();
        const ContrastInterpolation interpolation = ContrastInterpolationOf(block);
        std::size_t offset = 0;
        for (const std::int32_t p : positions)
            for (const auto& [into, from] : kinds) {
                SCOPED_TRACE(::testing::Message()
                             << "position " << p << ", " << into << " from " << from);
                ImageDimensions d;
                d.channels = 2;
                d.sampleTypes = {k8, into};
                ImageDimensions s = d;
                s.sampleTypes = {k8, from};
                const auto luts = BuildInterpolatedLuts(interpolation, p, d, s);
                ASSERT_NE(luts, nullptr);
                const std::size_t entries = from == k8 ? 256 : 4096;
                const auto table = luts->Channel(1);
                ASSERT_TRUE(std::equal(table.begin(), table.begin() + std::ptrdiff_t(entries),
                                       tables.begin() + std::ptrdiff_t(offset)));
                offset += entries;
                // Channel 0 keeps the neutral levels: the identity.
                for (std::uint32_t v = 0; v < 256; ++v)
                    ASSERT_EQ(luts->Channel(0)[v], v);
            }
    }
}

TEST_F(PlaneOperationJob, AShiftPreviewWritesOnePlaneOfEveryChannelAndFlagsBeyondTheCountDoNot) {
    auto& source =
        WithRecording(Image({k8, k8, k8}, 2, 3, 4, 6, [](auto c, auto t, auto z, auto y, auto x) {
            return 1 + 60 * t + 20 * z + 4 * y + x + c;
        }));
    testing::JobHold job;
    job->OperationType = OpChannelShift;
    job->Target.DestinationMode = 3;
    job->Target.Preview = 1;
    job->ChannelShift = ChannelShiftParameters{};
    job->ChannelShift.ShiftX = 2;
    ASSERT_TRUE(job->ChannelShift.SetUseChannel(0, 1));
    ASSERT_TRUE(job->ChannelShift.SetUseChannel(1, 0));
    job->ChannelShift.UseChannel[2] = 1; // beyond NumberChannels: not shifted
    job->ChannelShift.PreviewPlane = 2;
    job->ChannelShift.PreviewStack = 1;
    CImageContainer& preview = RunInto(job, source);
    const ImageDimensions d = preview.GetDimensions();
    ASSERT_EQ(d.channels, 3u);
    ASSERT_EQ(d.stacks * d.planes, 1u);
    for (std::uint32_t c = 0; c < 3; ++c) {
        const auto values = ChannelValues<std::uint8_t>(preview, c);
        for (std::uint32_t y = 0; y < 4; ++y)
            for (std::uint32_t x = 0; x < 6; ++x) {
                const std::uint32_t from = c == 0 ? x + 2 : x;
                const std::uint32_t expected = from < 6 ? 1 + 60 + 40 + 4 * y + from + c : 0;
                ASSERT_EQ(values[y * 6 + x], expected) << c << ", " << y << ", " << x;
            }
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PlaneOperationJob, AShiftOfAFloatChannelIntoANewRecordingKeepsItFloat) {
    auto& source =
        WithRecording(Image({kF, k12}, 1, 2, 3, 5, [](auto c, auto, auto z, auto y, auto x) {
            return c == 0 ? -1.5 - x - 5.0 * y - 100 * z : 100 + 200 * x + 50 * y;
        }));
    testing::JobHold job;
    job->OperationType = OpChannelShift;
    job->Target.DestinationMode = 1;
    job->ChannelShift = ChannelShiftParameters{};
    job->ChannelShift.ShiftY = 1;
    ASSERT_TRUE(job->ChannelShift.SetUseChannel(0, 1));
    CImageContainer& result = RunInto(job, source);
    const ImageDimensions d = result.GetDimensions();
    ASSERT_EQ(d.GetSampleType(0), kF);
    EXPECT_EQ(d.GetSampleType(1), k8);
    const auto floats = ChannelValues<float>(result, 0);
    for (std::uint32_t z = 0; z < 2; ++z)
        for (std::uint32_t y = 0; y < 3; ++y)
            for (std::uint32_t x = 0; x < 5; ++x)
                EXPECT_EQ(floats[(z * 3 + y) * 5 + x],
                          y == 2 ? 0.f : float(-1.5 - x - 5.0 * (y + 1) - 100 * z));
    // The unshifted 12-bit channel lands in 8 bits by shift 4.
    const auto eight = ChannelValues<std::uint8_t>(result, 1);
    EXPECT_EQ(eight[14], (100 + 200 * 4 + 50 * 2) >> 4);
}

TEST_F(PlaneOperationJob, AnInterpolationPreviewBeyondTheStackIsRefused) {
    auto& source = WithRecording(Image({k8}, 2, 3, 2, 2, [](auto...) { return 1; }));
    testing::JobHold job;
    job->OperationType = OpInterpolateContrastBrightness;
    job->Target.DestinationMode = 3;
    job->Target.Preview = 1;
    job->Interpolate.PreviewPlane = 3;
    (void)RunInto(job, source, 0);
    // The worker's report reaches the user-interface thread as a posted message.
    ASSERT_TRUE(m_app.host.queue.runUntil([&] { return !Texts().empty(); },
                                          platform::testing::kWaitDeadlineMs));
    EXPECT_EQ(Texts().back(), "Invalid parameters for interpolation.");
}

TEST_F(PlaneOperationJob, SlicesTakeTheirPlanesSpacingPositionIntervalAndStamps) {
    struct Case {
        const char* what;
        GalleryExtractParameters block;
        std::uint32_t planes, stacks;
        double voxelZ, originZ, interval;
        std::vector<double> stamps;
    };
    GalleryExtractParameters everyThird;
    everyThird.ForceCurrentZ = 0;
    everyThird.ForceCurrentTime = 0;
    everyThird.FirstZ = 2;
    everyThird.LastZ = 10;
    everyThird.EveryNthZ = 3;
    everyThird.FirstTime = 2;
    everyThird.LastTime = 4;
    everyThird.EveryNthTime = 2;
    GalleryExtractParameters current = everyThird;
    current.ForceCurrentZ = 1;
    current.CurrentZ = 5;
    current.ForceCurrentTime = 1;
    current.CurrentTime = 2;
    const Case cases[] = {
        {"planes 2 .. 10 every third, stacks 2 .. 4 every second",
         everyThird,
         3,
         2,
         3 * 0.25,
         4.0 + 1 * 0.25,
         2 * 1.5,
         {11.0, 13.0}},
        {"the current plane and stack", current, 1, 1, 0.25, 4.0 + 5 * 0.25, 1.5, {12.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& source = WithRecording(Image({k8}, 4, 12, 2, 3, [](auto...) { return 1; }));
        source.m_scanType = 3;
        source.SetVoxelSize(0.1, 0.2, 0.25);
        source.SetOrigin(1.0, 2.0, 4.0);
        source.SetTimeInterval(1.5);
        SetStamps(source, 4);
        testing::JobHold job;
        job->OperationType = OpExtractSlices;
        job->GalleryExtract = c.block;
        CImageContainer& result = RunInto(job, source);
        const ImageDimensions d = result.GetDimensions();
        EXPECT_EQ(d.planes, c.planes);
        EXPECT_EQ(d.stacks, c.stacks);
        double x, y, z;
        result.GetVoxelSize(x, y, z);
        EXPECT_DOUBLE_EQ(x, 0.1);
        EXPECT_DOUBLE_EQ(z, c.voxelZ);
        result.GetOrigin(x, y, z);
        EXPECT_DOUBLE_EQ(x, 1.0);
        EXPECT_DOUBLE_EQ(z, c.originZ);
        EXPECT_DOUBLE_EQ(result.GetTimeInterval(), c.interval);
        EXPECT_EQ(Stamps(result), c.stamps);
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PlaneOperationJob, ARegionOfAFloatImageIsCopiedAndItsOriginFollowsTheRegionsCentre) {
    struct Case {
        const char* what;
        MaskRect rect;
        double originX, originY; // of the source at 0, 0 with voxels of 0.1 and 0.2
    };
    const Case cases[] = {
        {"left of and above the centre",
         {2, 1, 6, 4},
         (2 + 6 - 20) / 2.0 * 0.1,
         (1 + 4 - 10) / 2.0 * 0.2},
        {"right of and below the centre",
         {15, 7, 20, 10},
         (15 + 20 - 20) / 2.0 * 0.1,
         (7 + 10 - 10) / 2.0 * 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& source = WithRecording(
            Image({kF, k12}, 2, 2, 10, 20, [](auto ch, auto t, auto z, auto y, auto x) {
                return ch == 0 ? -0.5 - x - 20.0 * y - 200 * z - t : 1 + x + 20 * y;
            }));
        source.SetVoxelSize(0.1, 0.2, 0.5);
        source.SetOrigin(0.0, 0.0, 4.0);
        SetStamps(source, 2);
        const std::uint32_t width = std::uint32_t(c.rect.right - c.rect.left);
        const std::uint32_t height = std::uint32_t(c.rect.bottom - c.rect.top);
        const auto rowBytes = std::size_t(RegionExtractParameters::RowBytes(width));
        // A checkerboard mask.
        std::vector<std::uint8_t> bits(rowBytes * height, 0);
        for (std::uint32_t k = 0; k < height; ++k)
            for (std::uint32_t i = 0; i < width; ++i)
                if ((i + k) % 2 == 0)
                    bits[k * rowBytes + i / 8] |= std::uint8_t(1u << (i % 8));
        testing::JobHold job;
        job->OperationType = OpExtractRegions;
        ASSERT_TRUE(
            job->RegionExtract.Set(bits, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
        CImageContainer& result = RunInto(job, source);
        const ImageDimensions d = result.GetDimensions();
        ASSERT_EQ(d.samples, width);
        ASSERT_EQ(d.lines, height);
        ASSERT_EQ(d.planes * d.stacks, 4u);
        EXPECT_EQ(d.GetSampleType(0), kF);
        const auto floats = ChannelValues<float>(result, 0);
        const auto words = ChannelValues<std::uint16_t>(result, 1);
        std::size_t i = 0;
        for (std::uint32_t t = 0; t < 2; ++t)
            for (std::uint32_t z = 0; z < 2; ++z)
                for (std::uint32_t k = 0; k < height; ++k)
                    for (std::uint32_t j = 0; j < width; ++j, ++i) {
                        const bool in = (j + k) % 2 == 0;
                        const double x = c.rect.left + j;
                        const double y = c.rect.top + k;
                        EXPECT_EQ(floats[i], in ? float(-0.5 - x - 20.0 * y - 200 * z - t) : 0.f);
                        EXPECT_EQ(words[i], in ? 1 + x + 20 * y : 0);
                    }
        double ox, oy, oz;
        result.GetOrigin(ox, oy, oz);
        EXPECT_NEAR(ox, c.originX, 1e-12);
        EXPECT_NEAR(oy, c.originY, 1e-12);
        EXPECT_EQ(ox < 0, c.rect.left + c.rect.right < 20) << "negative left of the centre";
        EXPECT_DOUBLE_EQ(oz, 4.0);
        EXPECT_EQ(Stamps(result), (std::vector<double>{10.0, 11.0}));
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PlaneOperationJob, AMaskDrawnPastTheImageIsCutToItsPartInside) {
    // A 12 x 3 rectangle from (-3, -1) over an image of 8 x 5 samples: bit (i, k) set where
    // i + k is even.
    const MaskRect drawn{-3, -1, 9, 2};
    const auto rowBytes = std::size_t(RegionExtractParameters::RowBytes(12));
    std::vector<std::uint8_t> bits(rowBytes * 3, 0);
    for (std::uint32_t k = 0; k < 3; ++k)
        for (std::uint32_t i = 0; i < 12; ++i)
            if ((i + k) % 2 == 0)
                bits[k * rowBytes + i / 8] |= std::uint8_t(1u << (i % 8));
    RegionExtractParameters clipped;
    ASSERT_TRUE(ClipRegionMask(clipped, bits, drawn, 8, 5));
    MaskRect r;
    clipped.GetRect(r);
    EXPECT_EQ(r, (MaskRect{0, 0, 8, 2}));
    const auto clippedRow = std::size_t(RegionExtractParameters::RowBytes(8));
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 8; ++x) {
            const bool set = (clipped.Bits()[y * clippedRow + x / 8] >> (x % 8)) & 1;
            EXPECT_EQ(set, (x + 3 + y + 1) % 2 == 0) << x << ", " << y;
        }
    struct Refused {
        const char* what;
        MaskRect rect;
        std::size_t bytes;
    };
    const Refused refused[] = {
        {"bits shorter than the rectangle", drawn, bits.size() - 1},
        {"a rectangle beside the image", {8, 0, 20, 3}, bits.size()},
        {"an empty rectangle", {2, 2, 2, 4}, bits.size()},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ClipRegionMask(clipped, std::span(bits).first(c.bytes), c.rect, 8, 5));
        EXPECT_TRUE(clipped.IsEmpty());
    }
    const std::vector<std::uint8_t> none(bits.size(), 0);
    EXPECT_FALSE(ClipRegionMask(clipped, none, drawn, 8, 5)) << "no bit set inside";
}

} // namespace
} // namespace ostra::plane_operation_job_test
