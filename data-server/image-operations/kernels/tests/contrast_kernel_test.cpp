// Brightness and contrast written into an image: the identity display gives the source back, an
// edited display maps every sample as NumPy's lut[source] for each pair of 8- and 12-bit types,
// and float channels, which have no display mapping, are refused.
#include <data-server/image-operations/kernels/copy_kernels.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <data-server/display/channel_display_table.h>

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

// KYR_TEST_SOURCE_DIR is joined to the path by literal concatenation, so the build has to define
// it as a string literal.
constexpr const char* kLookupScript =
    KYR_TEST_SOURCE_DIR "/data-server/image-operations/kernels/tests/reference/contrast_lut.py";

// Owns one reference to a display table for the length of a test. The destructor gives it back
// through Release rather than delete, and copying is deleted because two holders would release the
// same reference twice. The table gets two channels, as many as the images of the mapping tests.
struct DisplayHold {
    CChannelDisplayTable* table = new CChannelDisplayTable;
    DisplayHold() { (void)table->SetChannelCount(2); }
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;
    ~DisplayHold() { (void)table->Release(); }
};

class ContrastKernel : public testing::KernelImagesTest {
protected:
    // Random samples of the type, the extremes first.
    CImageContainer& Random(std::int32_t type, std::uint32_t seed) {
        std::mt19937 random(seed);
        // Every type other than k8 gets the 12-bit range here.
        const unsigned top = type == k8 ? 255 : 4095;
        // Only the sample at the origin of each channel is pinned to the largest value; the others
        // are drawn from 0 to top. A row of 33 is one sample more than a multiple of 8, 16 or 32,
        // so code working in such groups has a remainder to handle.
        return Image({type, type}, 2, 3, 5, 33, [&](auto, auto t, auto z, auto y, auto x) {
            return t + z + y + x == 0 ? top : random() % (top + 1);
        });
    }
};

TEST_F(ContrastKernel, TheIdentityDisplayGivesTheSourceBack) {
    for (const std::int32_t type : {k8, k12}) {
        SCOPED_TRACE(type);
        DisplayHold display;
        ASSERT_TRUE(display.table->IsIdentity(-1));
        auto& source = Random(type, 7);
        // The fill of 1 differs from the random source, so a kernel that writes nothing cannot
        // pass as a copy.
        auto& destination = Image({type, type}, 2, 3, 5, 33, [](auto...) { return 1; });
        testing::KernelProgressHold progress;
        // One step is one sample of one channel: 2 channels x 2 stacks x 3 planes x 5 lines x 33
        // samples are 1980 steps. The progress reaches 1.0 below only if the kernel counts all of
        // them.
        progress.job->SetStep(1.0 / (2 * 2 * 3 * 5 * 33));
        ASSERT_EQ(ApplyContrastBrightness(*progress.job, OperandOf(destination), OperandOf(source),
                                          *display.table),
                  KernelResult::kDone);
        for (std::uint32_t c = 0; c < 2; ++c)
            EXPECT_EQ(ChannelBytes(destination, c), ChannelBytes(source, c));
        EXPECT_NEAR(progress.job->GetProgress(), 1.0, 1e-9);
    }
}

TEST_F(ContrastKernel, AnEditedDisplayMapsEverySampleAsNumPysLookup) {
    // One conversion, with the scale and mask that the script receives to turn a sample into a
    // table index. An 8-bit source going into 12 bits has a table of 4096 entries, so its samples
    // are spread by 16: 255 becomes 4080, still within the mask 0xFFF.
    struct Pair {
        std::int32_t into;
        std::int32_t from;
        std::int32_t scale;
        std::int32_t mask;
    };
    for (const Pair p : {Pair{k8, k8, 1, 0xFF}, Pair{k8, k12, 1, 0xFFF}, Pair{k12, k12, 1, 0xFFF},
                         Pair{k12, k8, 16, 0xFFF}}) {
        SCOPED_TRACE(::testing::Message() << p.from << " -> " << p.into);
        DisplayHold display;
        // The two channels get different settings, so using the table of one channel for the other
        // shows up as a mismatch.
        ASSERT_TRUE(display.table->SetBrightness(0, 0.3));
        ASSERT_TRUE(display.table->SetContrast(0, 0.7));
        ASSERT_TRUE(display.table->SetBrightness(1, 0.65));
        ASSERT_TRUE(display.table->SetContrast(1, 0.2));
        ASSERT_FALSE(display.table->IsIdentity(-1));
        auto& source = Random(p.from, 11);
        auto& destination = Image({p.into, p.into}, 2, 3, 5, 33, [](auto...) { return 0; });
        testing::KernelProgressHold progress;
        ASSERT_EQ(ApplyContrastBrightness(*progress.job, OperandOf(destination), OperandOf(source),
                                          *display.table),
                  KernelResult::kDone);
        for (std::int32_t c = 0; c < 2; ++c) {
            NpyArray table;
            // The destination type picks the kind of table: bytes for 8 bits, with one entry per
            // possible source value (256 or 4096), and 4096 words for 12 bits whatever the source
            // is.
            if (p.into == k8) {
                std::vector<std::uint8_t> bytes(p.from == k8 ? 256 : 4096);
                ASSERT_TRUE(p.from == k8 ? display.table->GetOutputLut(c, bytes.data(), false)
                                         : display.table->GetOutputLut12(c, bytes.data(), false));
                table = NpyArray::Of<std::uint8_t>(bytes, {bytes.size()});
            } else {
                std::vector<std::uint16_t> words(4096);
                ASSERT_TRUE(display.table->GetInputLut12(c, words.data()));
                table = NpyArray::Of<std::uint16_t>(words, {words.size()});
            }
            const auto c32 = static_cast<std::uint32_t>(c);
            // The samples go over as a flat list of 990, since the mapping looks at one sample at
            // a time and the image shape plays no part.
            const NpyArray samples =
                p.from == k8 ? NpyArray::Of<std::uint8_t>(ChannelValues<std::uint8_t>(source, c32),
                                                          {2 * 3 * 5 * 33})
                             : NpyArray::Of<std::uint16_t>(
                                   ChannelValues<std::uint16_t>(source, c32), {2 * 3 * 5 * 33});
            const std::vector<std::int32_t> index{p.scale, p.mask};
            const auto reference =
                RunPythonReference(kLookupScript,
                                   {{"source", samples},
                                    {"table", table},
                                    {"index", NpyArray::Of<std::int32_t>(index, {2})}},
                                   {"mapped"});
            // This has to stop the test on failure, because the outputs are looked up by name
            // right after it.
            ASSERT_TRUE(reference.ok) << reference.error;
            EXPECT_EQ(ChannelBytes(destination, std::uint32_t(c)),
                      reference.outputs.at("mapped").data)
                << "channel " << c;
        }
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ContrastKernel, FloatChannelsAreRefused) {
    DisplayHold display;
    auto& source = Image({SampleType::kFloat}, 1, 1, 2, 4, [](auto...) { return 0.5; });
    auto& destination = Image({SampleType::kFloat}, 1, 1, 2, 4, [](auto...) { return 2; });
    testing::KernelProgressHold progress;
    EXPECT_EQ(ApplyContrastBrightness(*progress.job, OperandOf(destination), OperandOf(source),
                                      *display.table),
              KernelResult::kInvalid);
    // All 8 samples keep their fill of 2, so the refusal comes before anything is written.
    EXPECT_EQ(ChannelValues<float>(destination, 0), std::vector<float>(8, 2.0F));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "Invalid parameter for Write Brightness and Contrast");
}

} // namespace
} // namespace ostra
