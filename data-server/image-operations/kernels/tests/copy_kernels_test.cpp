// The channel copy and the duplicate: the conversions between sample types against NumPy on every
// vector target the processor runs, refused operands that leave the destination untouched, and
// the same bytes from images held in memory and paged.
#include <data-server/image-operations/kernels/copy_kernels.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/sample_conversion.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <random>

namespace ostra {
namespace {

using testing::k12;
using testing::k8;
using testing::kF;

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// The path is joined from adjacent string literals at compile time, so KYR_TEST_SOURCE_DIR has to
// expand to a string literal.
constexpr const char* kConversionScript = KYR_TEST_SOURCE_DIR
    "/data-server/image-operations/kernels/tests/reference/sample_conversion.py";

class CopyKernels : public testing::KernelImagesTest {
protected:
    // GoogleTest runs this even when an ASSERT leaves the test early, so a target forced in the
    // middle of a loop does not stay in force for the tests that follow in the same process.
    void TearDown() override {
        ForceKernelTarget(0);
        KernelImagesTest::TearDown();
    }
};

TEST_F(CopyKernels, TheConversionsMatchNumPyOnEveryVectorTarget) {
    // Lines of odd lengths at odd byte offsets: whole vectors and the plain loop's rest.
    constexpr std::size_t kSamples = 1027;
    // A fixed seed gives the same samples on each run, so a mismatch can be reproduced.
    std::mt19937 random(168);
    std::vector<std::uint16_t> twelve(kSamples);
    std::vector<std::uint8_t> eight(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
        twelve[i] = static_cast<std::uint16_t>(random() & 0x0FFF);
        eight[i] = static_cast<std::uint8_t>(random());
    }
    // The first element of each array is the top of its range, which gives the reference two
    // results that can be checked by hand below.
    twelve[0] = 4095;
    twelve[1] = 0xFFFF; // above 12 bits: still 255
    eight[0] = 255;
    // NumPy runs once, ahead of the loop, and each vector target is compared with the same two
    // outputs.
    const auto reference =
        RunPythonReference(kConversionScript,
                           {{"twelve", NpyArray::Of<std::uint16_t>(twelve, {kSamples})},
                            {"eight", NpyArray::Of<std::uint8_t>(eight, {kSamples})}},
                           {"twelve_to_eight", "eight_to_twelve"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const auto toEight = reference.outputs.at("twelve_to_eight").As<std::uint8_t>();
    const auto toTwelve = reference.outputs.at("eight_to_twelve").As<std::uint16_t>();
    // These check the reference itself: 4095 >> 4 is 255, and 255 * 16 is 4080. Widening is
    // therefore a shift by four bits and not a stretch to the full range, which would give 4095.
    ASSERT_EQ(toEight[0], 255);
    ASSERT_EQ(toTwelve[0], 4080);

    const std::vector<std::int64_t> targets = RunnableKernelTargets();
    // With no targets the loop below would pass without comparing anything.
    ASSERT_FALSE(targets.empty());
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        SCOPED_TRACE(KernelTargetName(target));
        // Confirms that the forced target is the one in use; otherwise one target could be tested
        // several times under different names.
        ASSERT_EQ(DispatchedKernelTarget(), target);
        // The spare byte lets the samples start at offset 1, so 16-bit samples lie at odd
        // addresses and the conversions must cope with unaligned loads and stores. With 16 samples
        // to a vector, 1027 samples make 64 vectors and leave 3 for the plain loop. Fresh zeroed
        // buffers keep one target's output from passing for the next one's.
        std::vector<std::byte> from(2 * kSamples + 1);
        std::vector<std::byte> into(2 * kSamples + 1);
        std::memcpy(from.data() + 1, twelve.data(), 2 * kSamples);
        // The lookup takes the source type first, but the function it returns takes the
        // destination first. The length counts samples, not bytes. The lookup comes after the
        // target is forced, and is repeated for each one.
        FindLineConversion(SampleType::k12Bit, SampleType::k8Bit)(into.data() + 1, from.data() + 1,
                                                                  kSamples);
        EXPECT_EQ(0, std::memcmp(into.data() + 1, toEight.data(), kSamples));
        // Overwrites the first 1027 bytes of samples; the 12-bit data left behind them is not part
        // of this line.
        std::memcpy(from.data() + 1, eight.data(), kSamples);
        FindLineConversion(SampleType::k8Bit, SampleType::k12Bit)(into.data() + 1, from.data() + 1,
                                                                  kSamples);
        EXPECT_EQ(0, std::memcmp(into.data() + 1, toTwelve.data(), 2 * kSamples));
    }
}

// Four channels of small distinct values of each type: the copies' closed forms.

struct CopyCase {
    std::int32_t from;
    std::int32_t into;
    // What the source channel holds and what the destination must hold afterwards. Both are
    // doubles so that integer and float cases fit one table.
    double value;
    double copied;
};

// The parameter is the allocation kind, which the tests hand to Image for their sources and
// destinations.
class CopyKernelsByKind : public CopyKernels, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(CopyKernelsByKind, CopyChannelConvertsEachLineIntoTheNamedChannelOnly) {
    // Narrowing drops four bits, widening adds four, and equal types pass through. The value -1.5
    // shows that sign and fraction survive. Float is paired only with float because mixed pairs
    // are refused.
    const CopyCase cases[] = {
        {k12, k8, 4095, 255},   {k8, k12, 255, 4080}, {k8, k8, 200, 200},
        {k12, k12, 3000, 3000}, {kF, kF, -1.5, -1.5},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.into);
        // Channel 0 holds 1 and channel 1 the case's value, so a copy that read the wrong channel
        // would show.
        auto& source = Image(
            {c.from, c.from}, 2, 3, 4, 5, [&](auto ch, auto...) { return ch == 1 ? c.value : 1; },
            GetParam());
        auto& destination = Image(
            {c.into, c.into}, 2, 3, 4, 5, [](auto...) { return 7; }, GetParam());
        testing::KernelProgressHold progress;
        // One channel has 2 * 3 * 4 * 5 = 120 samples and the step is 1/120, so progress reaches 1
        // only if each copied sample counts as one step.
        progress.job->SetStep(1.0 / (2 * 3 * 4 * 5));
        ASSERT_EQ(CopyChannel(*progress.job, OperandOf(destination), 0, OperandOf(source), 1),
                  KernelResult::kDone);
        const std::size_t n = 2 * 3 * 4 * 5;
        if (c.into == kF) {
            EXPECT_EQ(ChannelValues<float>(destination, 0), std::vector<float>(n, float(c.copied)));
        } else if (c.into == k8) {
            EXPECT_EQ(ChannelValues<std::uint8_t>(destination, 0),
                      std::vector<std::uint8_t>(n, std::uint8_t(c.copied)));
            // The other channel must keep its fill of 7.
            EXPECT_EQ(ChannelValues<std::uint8_t>(destination, 1), std::vector<std::uint8_t>(n, 7));
        } else {
            EXPECT_EQ(ChannelValues<std::uint16_t>(destination, 0),
                      std::vector<std::uint16_t>(n, std::uint16_t(c.copied)));
        }
        // 1/120 has no exact binary form, so the sum is compared with a tolerance.
        EXPECT_NEAR(progress.job->GetProgress(), 1.0, 1e-9);
        // The counter ends at 3 although 2 * 3 * 4 = 24 lines were copied, so it is not a running
        // total of lines.
        EXPECT_EQ(progress.job->GetCounter(KernelCounter::kLine), 3);
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_P(CopyKernelsByKind, PagedAndMemoryImagesGiveTheSameBytes) {
    // Each axis has its own weight, so samples put in the wrong place tend to show up as different
    // values.
    const auto value = [](auto c, auto t, auto z, auto y, auto x) {
        return (37 * c + 11 * t + 7 * z + 5 * y + 3 * x) % 4096;
    };
    // Everything but the allocation kind is the same from one call to the next, so any difference
    // in the returned bytes comes from how the images are held.
    const auto run = [&](std::int32_t kind) {
        auto& source = Image({k12, k12, k8}, 2, 2, 3, 70, value, kind);
        auto& copied = Image(
            {k8, k12, k8}, 2, 2, 3, 70, [](auto...) { return 0; }, kind);
        auto& duplicated = Image(
            {k8, k8, k12}, 2, 2, 3, 70, [](auto...) { return 0; }, kind);
        testing::KernelProgressHold progress;
        // Crosses channel numbers and narrows 12-bit to 8-bit. Channels 0 and 1 of this
        // destination stay zero and are compared as well, so a stray write in one kind would be
        // noticed.
        EXPECT_EQ(CopyChannel(*progress.job, OperandOf(copied), 2, OperandOf(source), 0),
                  KernelResult::kDone);
        // Every channel changes type here: the first two narrow and the third widens.
        EXPECT_EQ(DuplicateImage(*progress.job, OperandOf(duplicated), OperandOf(source)),
                  KernelResult::kDone);
        std::vector<std::byte> all;
        for (CImageContainer* image : {&copied, &duplicated})
            for (std::uint32_t c = 0; c < 3; ++c) {
                const std::vector<std::byte> bytes = ChannelBytes(*image, c);
                all.insert(all.end(), bytes.begin(), bytes.end());
            }
        return all;
    };
    // For kPaged this compares paged with memory; for kCommitted it compares two memory runs and
    // so checks that the result is repeatable.
    EXPECT_EQ(run(GetParam()), run(AllocationKind::kCommitted));
}

INSTANTIATE_TEST_SUITE_P(MemoryAndPaged, CopyKernelsByKind,
                         ::testing::Values(AllocationKind::kCommitted, AllocationKind::kPaged));

TEST_F(CopyKernels, RefusedOperandsAreReportedAndNothingIsWritten) {
    struct Refused {
        const char* what;
        std::vector<std::int32_t> from;
        std::vector<std::int32_t> into;
        // The source always has 4 lines, so 5 here makes the sizes differ.
        std::uint32_t intoLines;
        std::int32_t intoChannel;
        std::int32_t fromChannel;
    };
    // Each case breaks one rule and keeps the others, so a refusal can be put down to that rule.
    // The images have one channel each, which makes index 1 the first one past the end.
    const Refused cases[] = {
        {"float into 8-bit", {kF}, {k8}, 4, 0, 0},
        {"8-bit into float", {k8}, {kF}, 4, 0, 0},
        {"another size", {k8}, {k8}, 5, 0, 0},
        {"no such destination channel", {k8}, {k8}, 4, 1, 0},
        {"no such source channel", {k8}, {k8}, 4, 0, -1},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        auto& source = Image(c.from, 1, 2, 4, 6, [](auto...) { return 9; });
        auto& destination = Image(c.into, 1, 2, c.intoLines, 6, [](auto...) { return 3; });
        // The destination is filled with 3 and the source with 9, so any sample written would
        // change these bytes.
        const std::vector<std::byte> before = ChannelBytes(destination, 0);
        testing::KernelProgressHold progress;
        // Messages pile up over the cases, so the count is taken before each call and must grow by
        // exactly one.
        const std::size_t shown = Texts().size();
        EXPECT_EQ(CopyChannel(*progress.job, OperandOf(destination), c.intoChannel,
                              OperandOf(source), c.fromChannel),
                  KernelResult::kInvalid);
        EXPECT_EQ(ChannelBytes(destination, 0), before);
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), "Invalid parameter for image copy");
    }
}

TEST_F(CopyKernels, DuplicateTakesEveryChannelAndRefusesAnotherChannelCount) {
    auto& source = Image({k12, k8}, 1, 2, 3, 4, [](auto c, auto, auto z, auto y, auto x) {
        return c == 0 ? 1000 + 100 * z + 10 * y + x : 200 - x;
    });
    auto& two = Image({k8, k12}, 1, 2, 3, 4, [](auto...) { return 0; });
    testing::KernelProgressHold progress;
    // The duplicate counts the samples of both channels: 2 * 2 * 3 * 4 = 48 steps of 1/48.
    progress.job->SetStep(1.0 / (2 * 2 * 3 * 4));
    ASSERT_EQ(DuplicateImage(*progress.job, OperandOf(two), OperandOf(source)),
              KernelResult::kDone);
    EXPECT_NEAR(progress.job->GetProgress(), 1.0, 1e-9);
    const auto eight = ChannelValues<std::uint8_t>(two, 0);
    const auto twelve = ChannelValues<std::uint16_t>(two, 1);
    for (std::uint32_t z = 0; z < 2; ++z)
        for (std::uint32_t y = 0; y < 3; ++y)
            for (std::uint32_t x = 0; x < 4; ++x) {
                // Samples come with x running fastest, then y, then z: z = 1, y = 2, x = 3 gives
                // (3 + 2) * 4 + 3 = 23, the last of 24.
                const std::size_t i = (z * 3 + y) * 4 + x;
                // At that last sample the source holds 1123 and 197, which become 1123 >> 4 = 70
                // and 197 * 16 = 3152.
                EXPECT_EQ(eight[i], (1000 + 100 * z + 10 * y + x) >> 4);
                EXPECT_EQ(twelve[i], (200 - x) * 16);
            }

    // The size matches and only the channel count differs. The duplicate is refused as a whole; it
    // does not copy the two channels that have a partner.
    auto& three = Image({k8, k8, k8}, 1, 2, 3, 4, [](auto...) { return 5; });
    EXPECT_EQ(DuplicateImage(*progress.job, OperandOf(three), OperandOf(source)),
              KernelResult::kInvalid);
    EXPECT_EQ(ChannelValues<std::uint8_t>(three, 0), std::vector<std::uint8_t>(24, 5));
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(), "Invalid parameter for image duplicate");
}

TEST_F(CopyKernels, AStopEndsTheCopyAfterTheLinesBeingCopied) {
    auto& source = Image({k8}, 1, 4, 3, 8, [](auto...) { return 9; });
    auto& destination = Image({k8}, 1, 4, 3, 8, [](auto...) { return 0; });
    // A job whose stop is asked for before the kernel starts: the first block of lines (the first
    // plane, whose lines follow one another) is written, nothing after it, and the progress does
    // not count it.
    testing::KernelProgressHold progress;
    ASSERT_TRUE(progress.job->Create());
    // Asserted, because without a pending stop the copy would run to its end and test nothing
    // about stopping.
    ASSERT_TRUE(progress.job->RequestStop());
    // With a step of 1.0 even a single counted sample would move the progress away from 0.
    progress.job->SetStep(1.0);
    EXPECT_EQ(CopyChannel(*progress.job, OperandOf(destination), 0, OperandOf(source), 0),
              KernelResult::kStopped);
    const auto copied = ChannelValues<std::uint8_t>(destination, 0);
    // The first plane is 3 * 8 = 24 of the 96 samples; the three planes after it keep their zeros.
    for (std::size_t i = 0; i < copied.size(); ++i)
        EXPECT_EQ(copied[i], i < 3 * 8 ? 9 : 0) << i;
    EXPECT_EQ(progress.job->GetProgress(), 0.0);
}

TEST_F(CopyKernels, AnImageReallocatedUnderTheKernelEndsIt) {
    auto& source = Image({k8}, 1, 1, 2, 8, [](auto...) { return 9; });
    auto& destination = Image({k8}, 1, 1, 2, 8, [](auto...) { return 0; });
    // Taken before the reallocation, so this operand describes the old allocation while the image
    // itself has moved on.
    const ImageOperand taken = OperandOf(destination);
    const std::vector<std::int32_t> types{k8};
    // Another shape: a new table, which the kernel must not take for the old one.
    ASSERT_TRUE(destination.Allocate(1, 1, 1, 3, 8, types, AllocationKind::kCommitted, nullptr));
    testing::KernelProgressHold progress;
    EXPECT_EQ(CopyChannel(*progress.job, taken, 0, OperandOf(source), 0), KernelResult::kInvalid);
    // The new shape holds 3 * 8 = 24 samples, all still zero, so nothing from the source reached
    // the new allocation.
    EXPECT_EQ(ChannelValues<std::uint8_t>(destination, 0), std::vector<std::uint8_t>(24, 0));
}

} // namespace
} // namespace ostra
