// Region copy, cut and paste: every plane mode against a plain walk of the region, rectangles
// reaching past the plane, cut and paste restoring the image, conversion between 8 and 12 bits,
// extra channels, failed paged locks that must leave the image untouched, and the refusals.
#include <data-server/display/analysis/region_pixels.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/expect_refusals.h>
#include <data-server/display/analysis/tests/plane_image.h>
#include <data-server/display/analysis/tests/random_image.h>
#include <data-server/display/render/tests/plane_mode_axes.h>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace ostra {
namespace {

using testing::At;
using testing::kT;
using testing::kX;
using testing::kY;
using testing::kZ;

// Checks copying, cutting and pasting of region pixels against results worked out voxel by voxel
// in plain loops. The first test takes a random image through copy, cut and paste in twelve plane
// modes and expects the paste to bring the image back. The later ones use small hand-written
// planes for sample conversion, for a line that cannot be locked and for refused arguments. Stored
// and Read fetch the image back through the container, so the checks see the whole stored words,
// including bits above the 12 data bits.
constexpr std::int32_t k8 = SampleType::k8Bit;
constexpr std::int32_t k12 = SampleType::k12Bit;

// Indexed by axis number: 0 is x, 1 is y, 2 is z and 3 is t. kFixed, the axis pairs in
// testing::kPlaneModeAxes and the coordinate array of the first test rely on the same order.
constexpr std::array<std::uint32_t, 4> kSizes{kX, kY, kZ, kT};
// Where IndexedFormat fixes the axes a plane does not span: column 3, line 2, plane 1, stack 1.
constexpr std::array<std::uint32_t, 4> kFixed{3, 2, 1, 1};

// The padding bits at the end of each row are random too, so code that reads past the region's
// width picks up stray pixels. A width of 8 takes 4 bytes a row, of which the last three are
// padding.
std::vector<std::uint8_t> RandomBits(std::int64_t width, std::int64_t height, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(RoiBitStride(width) * height));
    for (auto& b : bits)
        b = static_cast<std::uint8_t>(random());
    return bits;
}

// Bits count from the lowest: column 10 is bit 2 of byte 1 in its row, and each row starts on a
// new stride.
bool BitSet(const std::vector<std::uint8_t>& bits, std::int64_t width, std::int64_t c,
            std::int64_t r) {
    return ((bits[static_cast<std::size_t>(r * RoiBitStride(width) + c / 8)] >> (c % 8)) & 1) != 0;
}

// Every stored word of channel c, indexed as testing::At.
std::vector<std::uint32_t> Stored(CImageContainer* image, std::int32_t c, std::int32_t type) {
    std::vector<std::uint32_t> out(kT * kZ * kY * kX);
    for (std::uint32_t t = 0; t < kT; ++t)
        for (std::uint32_t z = 0; z < kZ; ++z)
            for (std::uint32_t y = 0; y < kY; ++y) {
                // ReadLine fills the array that matches the type; the other one stays zero and is
                // not used.
                std::array<std::uint16_t, kX> words{};
                std::array<std::uint8_t, kX> bytes{};
                EXPECT_TRUE(
                    image->ReadLine(c, t, z, y, kX, type,
                                    type == k8 ? static_cast<void*>(bytes.data()) : words.data()));
                for (std::uint32_t x = 0; x < kX; ++x)
                    out[At(x, y, z, t)] = type == k8 ? bytes[x] : words[x];
            }
    return out;
}

// The expected buffers and the expected image after a cut come from one walk over the rectangle.
// Both are built from the contents before the first call, so they do not depend on the code under
// test.
TEST(RegionPixels, CopyCutAndPasteInEveryPlaneMode) {
    for (std::int32_t mode = 0; mode < 12; ++mode) {
        // One channel of each depth, since their buffers differ in bytes per pixel: one for 8-bit
        // and two for 12-bit samples.
        testing::RandomImage image({k8, k12}, 40u + static_cast<std::uint32_t>(mode));
        const auto [h, v] = testing::kPlaneModeAxes[static_cast<std::size_t>(mode)];
        const auto planeWidth = static_cast<std::int32_t>(kSizes[h]);
        const auto planeHeight = static_cast<std::int32_t>(kSizes[v]);
        // One column left of the plane and two right of it, one row above and one below.
        const RoiRect rect{-1, -1, planeWidth + 2, planeHeight + 1};
        // Sizes of the region, not of the plane. Where the plane is 5 x 4, the rectangle is 8 x 6
        // and its mask takes 24 bytes.
        const std::int64_t w = rect.right - rect.left;
        const std::int64_t ht = rect.bottom - rect.top;
        const auto bits = RandomBits(w, ht, static_cast<std::uint32_t>(mode));
        const testing::IndexedFormat format(mode);

        std::array<std::vector<std::uint32_t>, 2> before;
        std::array<std::vector<std::uint32_t>, 2> afterCut;
        std::array<std::vector<std::uint32_t>, 2> expectedBuffer;
        for (std::int32_t c = 0; c < 2; ++c) {
            before[c] = Stored(image.container, c, image.types[c]);
            afterCut[c] = before[c];
            // Pixels off the plane or outside the mask must come out as 0 in the copy, so the walk
            // below fills in just the others.
            expectedBuffer[c].assign(static_cast<std::size_t>(w * ht), 0);
        }
        for (std::int64_t r = 0; r < ht; ++r)
            for (std::int64_t col = 0; col < w; ++col) {
                const std::int64_t px = rect.left + col;
                const std::int64_t py = rect.top + r;
                // The position is tested against the plane before it is used as a coordinate;
                // negative ones would wrap when cast to unsigned below.
                if (px < 0 || py < 0 || px >= planeWidth || py >= planeHeight ||
                    !BitSet(bits, w, col, r))
                    continue;
                // Starts from the fixed place and replaces the two axes the plane spans. For a
                // plane over x and z, the pixel (4, 1) becomes x 4, y 2, z 1, t 1, which is index
                // 74.
                std::array<std::uint32_t, 4> at = kFixed;
                at[h] = static_cast<std::uint32_t>(px);
                at[v] = static_cast<std::uint32_t>(py);
                const std::size_t voxel = At(at[0], at[1], at[2], at[3]);
                for (std::int32_t c = 0; c < 2; ++c) {
                    // The buffer is indexed from the rectangle's corner: with w = 8, the plane's
                    // pixel (0, 0) is at column 1 of row 1, index 9. The word is expected whole,
                    // junk bits included.
                    expectedBuffer[c][static_cast<std::size_t>(r * w + col)] = before[c][voxel];
                    afterCut[c][voxel] = 0;
                }
            }

        // The plain copy goes first and leaves the image alone. The cut round then starts from the
        // same contents because the paste of the first round must also leave them as they were.
        for (const bool cut : {false, true}) {
            RegionPixelBlock block;
            std::vector<std::int32_t> types;
            std::int32_t channels = 0;
            ASSERT_TRUE(CopyRegionPixels(block, types, channels, &format, image.container, bits,
                                         rect, cut, false))
                << mode;
            ASSERT_EQ(channels, 2);
            ASSERT_EQ(types, (std::vector<std::int32_t>{k8, k12}));
            const auto buffers = RegionPixelBuffers(block, types, rect);
            for (std::int32_t c = 0; c < 2; ++c) {
                std::vector<std::uint32_t> copied(static_cast<std::size_t>(w * ht));
                // 12-bit samples lie in the buffer as two bytes with the low one first: 0xBC, 0x5A
                // reads as 0x5ABC.
                for (std::size_t i = 0; i < copied.size(); ++i)
                    copied[i] =
                        c == 0 ? buffers[0][i] : buffers[1][2 * i] | (buffers[1][2 * i + 1] << 8u);
                EXPECT_EQ(copied, expectedBuffer[c]) << "mode " << mode << " channel " << c;
                EXPECT_EQ(Stored(image.container, c, image.types[c]), cut ? afterCut[c] : before[c])
                    << "mode " << mode << " channel " << c << (cut ? " after the cut" : "");
            }
            // After a cut this must put the cleared voxels back. Pixels outside the mask hold 0 in
            // the buffer but their old values in the image, so a paste that ignored the mask would
            // show as zeros.
            ASSERT_TRUE(
                PasteRegionPixels(buffers, types, bits, rect, &format, image.container, false));
            for (std::int32_t c = 0; c < 2; ++c)
                EXPECT_EQ(Stored(image.container, c, image.types[c]), before[c])
                    << "mode " << mode << " channel " << c << " after the paste";
        }
    }
}

using RegionPaste = testing::PlaneImages;

// Going from 8 to 12 bits multiplies by 16, so 17 becomes 272. Going back drops the bits above the
// data and divides by 16: 4095 gives 255, 16 gives 1, and 0xF00F is first cut to 15 and gives 0.
// Between equal types the word is kept whole, 0xF00F included.
TEST_F(RegionPaste, ConvertsBetweenEightAndTwelveBitsAndIgnoresExtraChannels) {
    const testing::PlaneModeFormat xy(0x40);
    const RoiRect rect{0, 0, 3, 1};
    // The low three bits select all three pixels; the other bytes pad the row to 32 bits.
    const std::vector<std::uint8_t> bits{0x07, 0, 0, 0};
    const std::vector<std::uint8_t> bytes{0, 17, 255};
    const std::vector<std::uint8_t> words{0xFF, 0x0F, 0x10, 0x00, 0x0F, 0xF0}; // 4095, 16, 0xF00F
    const struct {
        const char* what;
        std::int32_t imageType;
        std::int32_t bufferType;
        const std::vector<std::uint8_t>& buffer;
        testing::Rows expected;
    } cases[] = {
        {"8 into 12", k12, k8, bytes, {{0, 17 * 16, 255 * 16}}},
        {"12 into 8", k8, k12, words, {{255, 1, 0}}},
        {"12 into 12", k12, k12, words, {{4095, 16, 0xF00F}}},
    };
    for (const auto& c : cases) {
        // The starting 9 is not among the expected values, so a pixel that the paste missed would
        // show.
        CImageContainer* image = Make(c.imageType, {{9, 9, 9}});
        // A second buffer for a channel the image does not have is left alone.
        const std::vector<std::uint8_t> extra(6, 0x33);
        const std::span<const std::uint8_t> buffers[] = {c.buffer, extra};
        const std::int32_t types[] = {c.bufferType, k12};
        ASSERT_TRUE(PasteRegionPixels(buffers, types, bits, rect, &xy, image, false)) << c.what;
        EXPECT_EQ(Read(image), c.expected) << c.what;
    }
}

// Points line 2 of the paged plane outside its file, so that its window cannot be locked, for
// the life of the object.
class BrokenLine {
public:
    explicit BrokenLine(CImageContainer* image) : m_image(image) {
        const ImageTable channels = image->LockData();
        // Goes down through channel 0, stack 0 and plane 0 to the table with one entry per line.
        m_lines = ImageTables::Child(ImageTables::Child(ImageTables::Child(channels, 0), 0), 0);
        m_saved = m_lines[2];
        m_lines[2] = ~TableWord{0} >> 1;
        image->UnlockData();
    }
    // The table pointer from the constructor is used again here, under a new lock, so the
    // container must keep its tables in place while this object lives.
    ~BrokenLine() {
        m_image->LockData();
        m_lines[2] = m_saved;
        m_image->UnlockData();
    }
    // A copy would write the saved entry back at its own end, while the first object still needs
    // the line broken.
    BrokenLine(const BrokenLine&) = delete;
    BrokenLine& operator=(const BrokenLine&) = delete;

private:
    CImageContainer* m_image;
    ImageTable m_lines = nullptr;
    TableWord m_saved = 0;
};

TEST_F(RegionPaste, FailedLockLeavesTheImageAsItWas) {
    ostra::testing::RegisteredFakeHost app;
    const testing::Rows plane{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    const testing::PlaneModeFormat xy(0);
    const RoiRect rect{0, 0, 3, 4};
    const std::vector<std::uint8_t> bits(16, 0xFF);
    for (const std::int32_t type : {k8, k12}) {
        CImageContainer* image = Make(type, plane, AllocationKind::kPaged);
        // Enough for 12 pixels of two bytes; the 8-bit round needs just half of it.
        const std::vector<std::uint8_t> zeros(24, 0);
        const std::span<const std::uint8_t> buffers[] = {zeros};
        const std::int32_t types[] = {type};
        RegionPixelBlock block;
        // Starts with an entry so that the check for an empty list proves that a failed copy
        // clears it.
        std::vector<std::int32_t> copiedTypes{99};
        std::int32_t channels = 0;
        {
            const BrokenLine broken(image);
            EXPECT_FALSE(CopyRegionPixels(block, copiedTypes, channels, &xy, image, bits, rect,
                                          true, false));
            EXPECT_FALSE(PasteRegionPixels(buffers, types, bits, rect, &xy, image, false));
        }
        EXPECT_EQ(block, nullptr);
        EXPECT_TRUE(copiedTypes.empty());
        EXPECT_EQ(Read(image), plane) << "type " << type;
        // Unlike the refused arguments in the next test, a failed lock returns false without an
        // error box, even with the last argument false.
        EXPECT_TRUE(app.host.boxes().empty());
        // With every line at hand the same cut succeeds.
        EXPECT_TRUE(
            CopyRegionPixels(block, copiedTypes, channels, &xy, image, bits, rect, true, false));
        EXPECT_EQ(Read(image), testing::Rows(4, std::vector<std::uint16_t>(3, 0)));
    }
}

TEST_F(RegionPaste, RefusalsReportTheirWords) {
    ostra::testing::RegisteredFakeHost app;
    CImageContainer* image = Make(k8, {{1, 2, 3}, {4, 5, 6}});
    auto* empty = new CImageContainer;
    // Joins the fixture's list so that TearDown releases it with the others.
    m_made.push_back(empty);
    const testing::PlaneModeFormat xy(0);
    // The modes handled above end at 11.
    const testing::PlaneModeFormat cut(12);
    testing::PlaneModeFormat beyond(0);
    // The image has a single stack, so index 1 is the first one past the end.
    beyond.SetTimeIndex(1);
    testing::PlaneModeFormat negative(0);
    // An x,y plane spans the columns and does not need this index, yet a negative one is still
    // refused.
    negative.SetColumnIndex(-1);
    // The rectangle is far wider than the 3 x 2 image, which is allowed; the width of 33 is what
    // makes a bit row need a second 32-bit word.
    const RoiRect rect{0, 0, 33, 2}; // two bit rows of 8 bytes
    const std::vector<std::uint8_t> bits(16, 0xFF);
    const std::vector<std::uint8_t> shortBits(15, 0xFF);
    RegionPixelBlock block;
    std::vector<std::int32_t> types;
    std::int32_t channels = 0;
    // Varies the format, the container and the bits; the outputs are shared, so the final check on
    // block covers all the refused copies.
    const auto copy = [&](const CDisplayFormat* f, CImageContainer* c,
                          const std::vector<std::uint8_t>& b, bool q) {
        return CopyRegionPixels(block, types, channels, f, c, b, rect, false, q);
    };
    // One byte for each of the 33 x 2 pixels; the short buffer below lacks the last.
    const std::vector<std::uint8_t> buffer(66, 0);
    const std::span<const std::uint8_t> one[] = {buffer};
    const std::span<const std::uint8_t> shortOne[] = {std::span(buffer).first(65)};
    const std::int32_t eight[] = {k8};
    const std::int32_t real[] = {SampleType::kFloat};
    const testing::Refusal paint[] = {
        {"copy without format", [&](bool q) { return copy(nullptr, image, bits, q); }},
        {"copy without image", [&](bool q) { return copy(&xy, nullptr, bits, q); }},
        {"copy of no data", [&](bool q) { return copy(&xy, empty, bits, q); }},
        {"stack beyond", [&](bool q) { return copy(&beyond, image, bits, q); }},
        {"negative column", [&](bool q) { return copy(&negative, image, bits, q); }},
        {"cut plane", [&](bool q) { return copy(&cut, image, bits, q); }},
        {"short bits", [&](bool q) { return copy(&xy, image, shortBits, q); }},
        {"paste nothing",
         [&](bool q) { return PasteRegionPixels({}, {}, bits, rect, &xy, image, q); }},
        {"paste short buffer",
         [&](bool q) { return PasteRegionPixels(shortOne, eight, bits, rect, &xy, image, q); }},
        {"paste without its type",
         [&](bool q) { return PasteRegionPixels(one, {}, bits, rect, &xy, image, q); }},
        {"paste float",
         [&](bool q) { return PasteRegionPixels(one, real, bits, rect, &xy, image, q); }},
        {"paste short bits",
         [&](bool q) { return PasteRegionPixels(one, eight, shortBits, rect, &xy, image, q); }},
    };
    testing::ExpectRefusals(app, paint, "Invalid parameter on painting image.");

    // This display kind is turned down with a message of its own, even though the other arguments
    // are the valid ones used above.
    const testing::PlaneModeFormat histogram(0x60);
    const testing::Refusal mode[] = {
        {"copy on the histogram", [&](bool q) { return copy(&histogram, image, bits, q); }},
        {"paste on the histogram",
         [&](bool q) { return PasteRegionPixels(one, eight, bits, rect, &histogram, image, q); }},
    };
    testing::ExpectRefusals(app, mode, "Invalid image paint mode specified.");
    EXPECT_EQ(block, nullptr);
}

} // namespace
} // namespace ostra
