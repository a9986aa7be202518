// The destination of an image operation on small images (2 channels, 3 stacks, 4 planes, 5 lines,
// 6 samples): its dimensions and sample types for the copy, duplicate and contrast in every
// destination mode and for the sub-region copy into an existing image; float results of
// mean-of-ROI sources; channels grown, zero-filled, named and coloured; and refused operands that
// leave an existing destination exactly as it was.
#include <data-server/image-operations/tests/job_test_images.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/time_stamps_and_events.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::k12;
using testing::k8;
using testing::kF;

struct Shape {
    std::uint32_t channels, stacks, planes, lines, samples;
    std::vector<std::int32_t> types;
};

Shape ShapeOf(const CImageContainer& image) {
    const ImageDimensions d = image.GetDimensions();
    const auto types = d.Types();
    return {d.channels, d.stacks, d.planes, d.lines, d.samples, {types.begin(), types.end()}};
}

std::ostream& operator<<(std::ostream& out, const Shape& s) {
    out << s.channels << "x" << s.stacks << "x" << s.planes << "x" << s.lines << "x" << s.samples
        << " types";
    for (const std::int32_t t : s.types)
        out << " " << t;
    return out;
}
bool operator==(const Shape& a, const Shape& b) {
    return a.channels == b.channels && a.stacks == b.stacks && a.planes == b.planes &&
           a.lines == b.lines && a.samples == b.samples && a.types == b.types;
}

// A fake kernel for the two-operand operations, whose kernels live in another library: the
// preparation of their destination is the job's.
std::int32_t DoNothing(CImageOperationJob&, CImageContainer&, CImageContainer&, CImageContainer*) {
    return 1;
}

class Destination : public testing::JobImagesTest {
protected:
    void SetUp() override {
        JobImagesTest::SetUp();
        ImageOperationKernel add;
        add.run = DoNothing;
        ASSERT_TRUE(RegisterImageOperationKernel(OpAdd, add));
    }
    void TearDown() override {
        (void)RegisterImageOperationKernel(OpAdd, {});
        JobImagesTest::TearDown();
    }
    // The source: a 12-bit and an 8-bit channel.
    CImageContainer& Source(std::int32_t scanType = 0) {
        auto& image =
            WithRecording(Image({k12, k8}, 3, 4, 5, 6, [](auto c, auto t, auto z, auto y, auto x) {
                return c * 100 + t * 20 + z * 5 + y + x;
            }));
        image.m_scanType = scanType;
        image.SetVoxelSize(2e-7, 3e-7, 4e-7);
        image.SetOrigin(1e-6, 2e-6, 3e-6);
        image.SetTimeInterval(1.5);
        return image;
    }
    // An existing destination of two 8-bit channels, named and coloured.
    CImageContainer& Existing(std::uint32_t lines = 5, std::int32_t scanType = 0) {
        auto& image =
            WithRecording(Image({k8, k8}, 3, 4, lines, 6, [](auto c, auto...) { return 40 + c; }));
        image.m_scanType = scanType;
        CChannelColorTable& colors = *image.GetChannelColorTable();
        (void)colors.SetChannelName(0, "Green dye");
        (void)colors.SetChannelColor(0, 0x00FF00);
        (void)colors.SetChannelName(1, "Red dye");
        (void)colors.SetChannelColor(1, 0x0000FF);
        image.SetVoxelSize(5e-7, 5e-7, 5e-7);
        return image;
    }
    // Everything of an image a refused operation must leave alone: shape, samples, names,
    // colours, voxel sizes.
    std::string Everything(CImageContainer& image) {
        std::ostringstream out;
        out << ShapeOf(image) << ";";
        for (std::uint32_t c = 0; c < image.GetDimensions().channels; ++c) {
            for (const std::byte b : ChannelBytes(image, c))
                out << std::to_integer<int>(b) << ",";
            CSafeString name;
            (void)image.GetChannelColorTable()->GetChannelName(name, std::int32_t(c));
            out << name.GetString() << "/"
                << image.GetChannelColorTable()->GetChannelColor(std::int32_t(c));
        }
        double x, y, z;
        image.GetVoxelSize(x, y, z);
        out << x << y << z;
        return out.str();
    }
};

struct TableCase {
    std::int32_t type;
    std::int32_t mode;
    std::int32_t sourceChannel;
    std::int32_t destinationChannel;
    Shape expected;
};

TEST_F(Destination, CopyDuplicateAndContrastSizeTheirDestinationByMode) {
    const TableCase cases[] = {
        // An existing destination keeps its shape while it has the channel written...
        {OpCopy, 0, 0, 1, {2, 3, 4, 5, 6, {k8, k8}}},
        {OpDuplicate, 0, 0, 0, {2, 3, 4, 5, 6, {k8, k8}}},
        {OpContrastBrightness, 0, 0, 0, {2, 3, 4, 5, 6, {k8, k8}}},
        // ... and grows by channels of the source channel's type.
        {OpCopy, 0, 0, 3, {4, 3, 4, 5, 6, {k8, k8, k12, k12}}},
        // New recordings: 8-bit (mode 1) or 12-bit (mode 2) channels up to the one written.
        {OpCopy, 1, 0, 0, {1, 3, 4, 5, 6, {k8}}},
        {OpCopy, 2, 1, 2, {3, 3, 4, 5, 6, {k12, k12, k12}}},
        {OpDuplicate, 1, 0, 0, {2, 3, 4, 5, 6, {k8, k8}}},
        {OpDuplicate, 2, 0, 0, {2, 3, 4, 5, 6, {k12, k12}}},
        {OpContrastBrightness, 1, 0, 0, {2, 3, 4, 5, 6, {k8, k8}}},
        {OpContrastBrightness, 2, 0, 0, {2, 3, 4, 5, 6, {k12, k12}}},
        // The preview recording: one plane of the working source channel, in its type.
        {OpCopy, 3, 1, 0, {1, 1, 1, 5, 6, {k8}}},
        {OpCopy, 4, 0, 0, {1, 1, 1, 5, 6, {k12}}},
        {OpDuplicate, 3, 0, 0, {1, 1, 1, 5, 6, {k12}}},
        {OpContrastBrightness, 4, 1, 0, {1, 1, 1, 5, 6, {k8}}},
        // The sub-region copy leaves an existing destination as it is.
        {OpSubregionCopy, 0, 0, 1, {2, 3, 4, 5, 6, {k8, k8}}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " mode " << c.mode);
        auto& source = Source();
        auto& destination = c.mode == 0 ? Existing() : NewDestination();
        testing::JobHold job;
        job->OperationType = c.type;
        job->Target.DestinationMode = c.mode;
        job->Target.Preview = c.mode >= 3 ? 1 : 0;
        job->Target.SourceChannel = c.sourceChannel;
        job->Target.DestinationChannel = c.destinationChannel;
        ASSERT_TRUE(Prepare(job, destination, source)) << ::testing::PrintToString(Texts());
        EXPECT_EQ(ShapeOf(destination), c.expected);
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Destination, AMeanOfRoiSourceGivesFloatChannelsInANewRecording) {
    for (const std::int32_t mode : {1, 2}) {
        auto& source = Source(6);
        auto& destination = NewDestination();
        testing::JobHold job;
        job->OperationType = OpDuplicate;
        job->Target.DestinationMode = mode;
        ASSERT_TRUE(Prepare(job, destination, source));
        EXPECT_EQ(ShapeOf(destination), (Shape{2, 3, 4, 5, 6, {kF, kF}})) << mode;
        EXPECT_EQ(destination.m_scanType, 6);
    }
}

TEST_F(Destination, ANewRecordingTakesTheSourcesGeometryAndTimeStamps) {
    auto& source = Source();
    (void)source.GetTimeStamps().AddEvent(0.5, EventType::kMarker, "Added drug");
    auto& destination = NewDestination();
    testing::JobHold job;
    job->OperationType = OpCopy;
    ASSERT_TRUE(Prepare(job, destination, source));
    double x, y, z;
    destination.GetVoxelSize(x, y, z);
    EXPECT_DOUBLE_EQ(y, 3e-7);
    destination.GetOrigin(x, y, z);
    EXPECT_DOUBLE_EQ(z, 3e-6);
    EXPECT_DOUBLE_EQ(destination.GetTimeInterval(), 1.5);
    EXPECT_EQ(destination.GetTimeStamps().GetEventCount(), 1);
}

TEST_F(Destination, AChannelAddedByATwoOperandOperationIsZeroFilledNamedAndColoured) {
    auto& source = Source();
    auto& destination = Existing();
    testing::JobHold job;
    job->OperationType = OpAdd;
    job->Target.DestinationMode = 0;
    job->Target.SourceChannel = 1;
    job->Target.DestinationChannel = 4;
    ASSERT_TRUE(Prepare(job, destination, source, &source));
    EXPECT_EQ(ShapeOf(destination), (Shape{5, 3, 4, 5, 6, {k8, k8, k8, k8, k8}}));
    const CChannelColorTable& colors = *destination.GetChannelColorTable();
    CSafeString name;
    ASSERT_TRUE(colors.GetChannelName(name, 0));
    EXPECT_STREQ(name.GetString(), "Green dye");
    EXPECT_EQ(colors.GetChannelColor(1), 0x0000FFu);
    // Red and green are used: blue first, then white.
    const std::uint32_t expected[] = {0xFF0000, 0xFFFFFF, 0xFFFFFF};
    for (std::int32_t c = 2; c < 5; ++c) {
        ASSERT_TRUE(colors.GetChannelName(name, c));
        EXPECT_EQ(std::string(name.GetString()).rfind("Calc", 0), 0u) << name.GetString();
        EXPECT_EQ(colors.GetChannelColor(c), expected[c - 2]) << c;
        EXPECT_EQ(ChannelValues<std::uint8_t>(destination, std::uint32_t(c)),
                  std::vector<std::uint8_t>(3 * 4 * 5 * 6, 0));
    }
    // Written into an existing channel, the channel keeps its name and colour.
    testing::JobHold again;
    again->OperationType = OpAdd;
    again->Target.DestinationMode = 0;
    again->Target.DestinationChannel = 0;
    ASSERT_TRUE(Prepare(again, destination, source, &source));
    ASSERT_TRUE(colors.GetChannelName(name, 0));
    EXPECT_STREQ(name.GetString(), "Green dye");
    EXPECT_EQ(colors.GetChannelColor(0), 0x00FF00u);
}

TEST_F(Destination, RefusedOperandsLeaveAnExistingDestinationAsItWas) {
    struct Refused {
        const char* what;
        std::int32_t type;
        std::uint32_t secondLines;
        std::int32_t secondScanType;
        std::uint32_t destinationLines;
        std::int32_t destinationChannel;
    };
    const Refused cases[] = {
        {"second source of another size", OpAdd, 4, 0, 5, 3},
        {"second source of another scan kind", OpAdd, 5, 6, 5, 3},
        {"copy into a destination of another size", OpCopy, 5, 0, 4, 3},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        auto& source = Source();
        auto& second = Image({k8}, 3, 4, c.secondLines, 6, [](auto...) { return 1; });
        second.m_scanType = c.secondScanType;
        auto& destination = Existing(c.destinationLines);
        const std::string before = Everything(destination);
        testing::JobHold job;
        job->OperationType = c.type;
        job->Target.DestinationMode = 0;
        job->Target.DestinationChannel = c.destinationChannel;
        const std::size_t shown = Texts().size();
        EXPECT_FALSE(Prepare(job, destination, source, &second));
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), "Both source operands and destination must be of same size!");
        EXPECT_EQ(Everything(destination), before);
        EXPECT_TRUE(job->HistoryText.View().empty());
    }
}

TEST_F(Destination, ANewRecordingThatHoldsAnImageIsRefused) {
    auto& source = Source();
    auto& destination = Existing();
    testing::JobHold job;
    job->OperationType = OpCopy;
    job->Target.DestinationMode = 1;
    EXPECT_FALSE(Prepare(job, destination, source));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "Invalid parameter for image copy");
}

} // namespace
} // namespace ostra
