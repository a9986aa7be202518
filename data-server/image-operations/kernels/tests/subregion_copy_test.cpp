// The sub-region copy between images: defaults and clipping of the box, strides, conversions
// between 8- and 12-bit channels, refused operands, a stop between lines, and the job that runs
// it on its own thread.
#include <data-server/image-operations/kernels/subregion_copy.h>
#include <data-server/image-operations/subregion_copy_job.h>

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>
#include <data-server/recording/image_container.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace ostra {
namespace {

using ProgressHold = testing::KernelProgressHold;

// Builds small images whose samples are a function of their place, runs CopySubregion on them and
// reads single samples back, so an expected value can be worked out from its coordinates. A
// SubregionCopy gives sizes, starts and strides in the order sample, line, plane, stack, while
// Image and Pixel take places the other way round, from stack down to sample. Destinations start
// out with a known fill value, which shows where the copy did not write. Reports shown to the user
// collect in Texts(), which the tests of good and of refused copies check.
class SubregionCopyTest : public testing::KernelImagesTest {
protected:
    // An image of one sample type whose sample (c, t, z, y, x) is `value` of them; paged unless
    // asked otherwise.
    template <class Value>
    CImageContainer& Image(const std::vector<std::int32_t>& types, std::uint32_t stacks,
                           std::uint32_t planes, std::uint32_t lines, std::uint32_t samples,
                           Value value, std::int32_t kind = AllocationKind::kPaged) {
        // The qualified name matters: this member hides the base's, and an unqualified call would
        // call itself.
        return KernelImagesTest::Image(types, stacks, planes, lines, samples, value, kind);
    }
    static std::uint32_t Pixel(CImageContainer& image, std::int64_t c, std::int64_t t,
                               std::int64_t z, std::int64_t y, std::int64_t x) {
        // A failed read marks the test as failed but does not end it, so the value starts at 0 to
        // stay defined.
        std::uint32_t value = 0;
        EXPECT_TRUE(image.GetPixelValue(value, c, t, z, y, x));
        return value;
    }
    static SubregionCopy Whole() {
        SubregionCopy copy;
        // A size of -1 leaves the extent open on that axis; the copy then takes as much as both
        // images hold from the given starts.
        copy.size = {-1, -1, -1, -1};
        return copy;
    }
};

TEST_F(SubregionCopyTest, AWholeCopyTakesTheOverlapOfBothImages) {
    auto& source = Image({1}, 2, 3, 4, 5, [](auto, auto t, auto z, auto y, auto x) {
        return 100 * t + 30 * z + 5 * y + x;
    });
    // The overlap is 1 stack, 3 planes, 4 lines and 4 samples: here the destination is the smaller
    // in stacks and samples, the source in lines.
    auto& destination = Image({1}, 1, 3, 6, 4, [](auto...) { return 7; });
    ProgressHold progress;
    EXPECT_EQ(CopySubregion(*progress.job, Whole(), destination, source),
              SubregionCopyResult::kDone);
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(Pixel(destination, 0, 0, z, y, x), y < 4 ? 30u * z + 5u * y + x : 7u)
                    << z << " " << y << " " << x;
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SubregionCopyTest, StartsAndStridesPlaceTheBoxOnEachSide) {
    // Values repeat after 256 samples, so source sample 510, the last one taken, reads 254.
    auto& source = Image({1}, 1, 1, 1, 512, [](auto, auto, auto, auto, auto x) { return x % 256; });
    auto& destination = Image({1}, 1, 4, 1, 300, [](auto...) { return 0; });
    SubregionCopy copy = Whole();
    // The strides of 0 on the other axes are accepted, unlike the -1 in the refusal test.
    copy.sourceStride = {2, 0, 0, 0};
    copy.destStart = {10, 0, 2, 0};
    ProgressHold progress;
    ASSERT_EQ(CopySubregion(*progress.job, copy, destination, source), SubregionCopyResult::kDone);
    // Every second sample of 512 makes 256, which fit from sample 10 of 300.
    EXPECT_EQ(Pixel(destination, 0, 0, 2, 0, 9), 0u);
    // Source sample 0 is 0, the same as the fill, so sample 11 with 2 is the first that proves the
    // copy. Destination sample 10 + k takes source sample 2k; k ends at 255, which is sample 265.
    EXPECT_EQ(Pixel(destination, 0, 0, 2, 0, 10), 0u);
    EXPECT_EQ(Pixel(destination, 0, 0, 2, 0, 11), 2u);
    EXPECT_EQ(Pixel(destination, 0, 0, 2, 0, 265), 254u);
    EXPECT_EQ(Pixel(destination, 0, 0, 2, 0, 266), 0u);
    EXPECT_EQ(Pixel(destination, 0, 0, 1, 0, 11), 0u) << "only plane 2 and on";

    // A box that runs past the destination's last plane copies the planes that fit.
    auto& stack = Image({1}, 1, 4, 1, 300, [](auto, auto, auto z, auto...) { return 40 + z; });
    SubregionCopy deep = Whole();
    // Planes 2 and 3 take the stack's planes 0 and 1, that is 40 and 41; its planes 2 and 3 find
    // no place and are dropped without an error.
    deep.destStart = {0, 0, 2, 0};
    ASSERT_EQ(CopySubregion(*progress.job, deep, destination, stack), SubregionCopyResult::kDone);
    EXPECT_EQ(Pixel(destination, 0, 0, 2, 0, 0), 40u);
    EXPECT_EQ(Pixel(destination, 0, 0, 3, 0, 299), 41u);
}

TEST_F(SubregionCopyTest, ABoxOfManyLinesLandsLineForLineAndWithinOneImageReadsWhatItWrote) {
    // 150 lines, more than one batch of gathered lines, into every second line of a wider image
    // of another sample type: each lands at its place, the samples beside the box untouched.
    auto& source =
        Image({1}, 1, 1, 150, 40, [](auto, auto, auto, auto y, auto x) { return (y + x) % 200; });
    // Converted 8-bit samples are multiples of 16, so a 5 can only be the untouched fill.
    auto& destination = Image({2}, 1, 1, 320, 64, [](auto...) { return 5; });
    SubregionCopy copy = Whole();
    copy.destStart = {16, 10, 0, 0};
    copy.destStride = {1, 2, 1, 1};
    ProgressHold progress;
    ASSERT_EQ(CopySubregion(*progress.job, copy, destination, source), SubregionCopyResult::kDone);
    // The chosen lines lie at both ends of the box and on both sides of 64 and 128, where a batch
    // edge could shift or drop a line.
    for (std::int64_t y : {0, 63, 64, 65, 127, 128, 149}) {
        SCOPED_TRACE(y);
        const std::int64_t line = 10 + 2 * y;
        EXPECT_EQ(Pixel(destination, 0, 0, 0, line, 15), 5u);
        EXPECT_EQ(Pixel(destination, 0, 0, 0, line, 16), 16u * ((y + 0) % 200));
        EXPECT_EQ(Pixel(destination, 0, 0, 0, line, 55), 16u * ((y + 39) % 200));
        EXPECT_EQ(Pixel(destination, 0, 0, 0, line, 56), 5u);
        EXPECT_EQ(Pixel(destination, 0, 0, 0, line + 1, 16), 5u) << "the line between";
    }
    // Within one image a box moved down by a line reads each line after the one above it was
    // written, as a copy line by line does.
    auto& image = Image({1}, 1, 1, 100, 8, [](auto, auto, auto, auto y, auto) { return y; });
    SubregionCopy down = Whole();
    down.size = {8, 99, 1, 1};
    down.destStart = {0, 1, 0, 0};
    ASSERT_EQ(CopySubregion(*progress.job, down, image, image), SubregionCopyResult::kDone);
    EXPECT_EQ(Pixel(image, 0, 0, 0, 99, 3), 0u);
}

TEST_F(SubregionCopyTest, ACopyWithoutAJobTakesTheBoxInEveryKindOfImageMemory) {
    // Two channels of 8 bits, a box of more lines than one batch into the second channel of a
    // larger image at every second line, as a tile lands in a tile scan's image.
    for (const std::int32_t kind :
         {AllocationKind::kCommitted, AllocationKind::kWholeFile, AllocationKind::kPaged}) {
        SCOPED_TRACE(kind);
        // The 7 per channel tells the source channels apart: the first sample is 7 in channel 1
        // and 0 in channel 0.
        auto& tile = Image(
            {1, 1}, 1, 1, 130, 24,
            [](auto c, auto, auto, auto y, auto x) { return (7 * c + y + x) % 251; }, kind);
        auto& large = Image(
            {1, 1}, 1, 1, 300, 80, [](auto...) { return 3; }, kind);
        SubregionCopy copy = Whole();
        copy.destChannel = 1;
        copy.sourceChannel = 1;
        copy.destStart = {40, 20, 0, 0};
        copy.destStride = {1, 2, 1, 1};
        // The overload without a job; it must give the same result for committed, whole-file and
        // paged images.
        ASSERT_EQ(CopySubregion(copy, large, tile), SubregionCopyResult::kDone);
        for (std::int64_t y : {0, 63, 64, 129}) {
            SCOPED_TRACE(y);
            // The last of the 130 lines lands on 20 + 2 x 129 = 278, and the 24 samples take 40 to
            // 63.
            const std::int64_t line = 20 + 2 * y;
            EXPECT_EQ(Pixel(large, 1, 0, 0, line, 39), 3u);
            EXPECT_EQ(Pixel(large, 1, 0, 0, line, 40), (7u + y) % 251);
            EXPECT_EQ(Pixel(large, 1, 0, 0, line, 63), (7u + y + 23) % 251);
            EXPECT_EQ(Pixel(large, 1, 0, 0, line, 64), 3u);
            EXPECT_EQ(Pixel(large, 1, 0, 0, line + 1, 40), 3u) << "the line between";
            EXPECT_EQ(Pixel(large, 0, 0, 0, line, 40), 3u) << "the other channel";
        }
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SubregionCopyTest, SamplesConvertBetweenEightAndTwelveBitChannels) {
    auto& twelve = Image({2}, 1, 1, 1, 2, [](auto...) { return 4095; });
    auto& eight = Image({1}, 1, 1, 1, 2, [](auto...) { return 255; });
    auto& mixed = Image({1, 2}, 1, 1, 1, 2, [](auto...) { return 0; });
    ProgressHold progress;
    SubregionCopy intoWide = Whole();
    intoWide.destChannel = 1;
    // Source and destination channels are chosen apart: channel 0 of the 8-bit image goes into
    // channel 1 of the mixed one. The conversion follows the types of the two channels, so one
    // image can take both kinds.
    ASSERT_EQ(CopySubregion(*progress.job, intoWide, mixed, eight), SubregionCopyResult::kDone);
    ASSERT_EQ(CopySubregion(*progress.job, Whole(), mixed, twelve), SubregionCopyResult::kDone);
    EXPECT_EQ(Pixel(mixed, 0, 0, 0, 0, 1), 255u) << "4095 >> 4";
    // Widening does not stretch to full scale: 255 becomes 4080, not 4095.
    EXPECT_EQ(Pixel(mixed, 1, 0, 0, 0, 1), 4080u) << "255 x 16";
}

TEST_F(SubregionCopyTest, OperandsThatDoNotFitAreRefusedAndNothingIsWritten) {
    auto& source = Image({1}, 1, 1, 2, 2, [](auto...) { return 9; });
    auto& floats = Image({5}, 1, 1, 2, 2, [](auto...) { return 0; });
    auto& destination = Image({1, 1}, 1, 1, 2, 2, [](auto...) { return 3; });
    struct Case {
        const char* what;
        CImageContainer* into;
        SubregionCopy copy;
    };
    SubregionCopy beyond = Whole();
    // Channels count from 0, so 2 is the first index past this two-channel image.
    beyond.destChannel = 2;
    SubregionCopy backwards = Whole();
    backwards.sourceStride = {-1, 1, 1, 1};
    SubregionCopy before = Whole();
    before.destStart = {0, -5, 0, 0};
    const Case cases[] = {
        {"a destination channel equal to the channel count", &destination, beyond},
        {"an 8-bit source into a float image", &floats, Whole()},
        {"a stride below 0", &destination, backwards},
        {"a start below 0", &destination, before},
    };
    ProgressHold progress;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CopySubregion(*progress.job, c.copy, *c.into, source),
                  SubregionCopyResult::kInvalid);
    }
    // One report per refused copy, four in total, and none from building the images.
    EXPECT_EQ(Texts(), std::vector<std::string>(4, "Invalid parameter for image copy"));
    EXPECT_EQ(Pixel(destination, 0, 0, 0, 1, 1), 3u);
}

TEST_F(SubregionCopyTest, TheJobCopiesOnItsThreadAndLetsTheImagesGoAtItsEnd) {
    auto& source = Image({1}, 1, 2, 8, 8,
                         [](auto, auto, auto z, auto y, auto x) { return 64 * z + 8 * y + x; });
    auto& destination = Image({1}, 1, 2, 8, 8, [](auto...) { return 0; });
    // The job is held by a reference, which the Release below gives up; until then its result can
    // be read after the thread has ended.
    auto* job = new CSubregionCopyJob(Whole());
    // Prepare hands the images over before Start sets the thread going.
    ASSERT_TRUE(job->Prepare(destination, source));
    ASSERT_TRUE(job->Start());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waits for both conditions, as the job may count as finished a moment before its images are
    // let go. The deadline keeps a hanging job from blocking the test run; the assertions below
    // then fail.
    while ((!job->IsFinished() || job->GetObject(0) != nullptr) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(job->IsFinished());
    EXPECT_EQ(job->GetResult(), SubregionCopyResult::kDone);
    EXPECT_EQ(job->GetObject(0), nullptr) << "the images are let go at the run's end";
    (void)job->Release();
    // The last sample of the last plane: 64 + 56 + 7 = 127.
    EXPECT_EQ(Pixel(destination, 0, 0, 1, 7, 7), 127u);
}

} // namespace
} // namespace ostra
