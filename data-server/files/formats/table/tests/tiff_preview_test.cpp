// Previews of the previous generation's and the 16-bit TIFF files: the fitted size, the sampled
// pixels, the colours, and the scale of 16-bit values.
#include <data-server/files/formats/table/kyr6_tiff_format.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/formats/table/tests/tiff_test_support.h>
#include <data-server/files/formats/table/tiff16_format.h>

#include <QImage>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;
using testing::Sample;

class TiffPreviewTest : public testing::FormatFolder {};

TEST_F(TiffPreviewTest, PreviousGenerationPreviewSamplesTheNearestPixels) {
    Container c;
    MakeContainer(*c.c, 3, 1, 1, 4, 8); // 8 x 4
    CKyr6TiffFormat entry(CKyr6TiffFormat::Role::kImport);
    const struct {
        bool chunky;
        bool mono;
    } cases[] = {{true, false}, {false, false}, {false, true}};
    for (const auto& k : cases) {
        ASSERT_EQ(entry.WriteImage(c.c, 0, {0, 1, 2}, PathOf("p.tif").c_str(), {}, nullptr,
                                   k.chunky, k.mono),
                  1);
        const SharedBitmap preview = entry.CreatePreview(PathOf("p.tif").c_str(), nullptr, 4, 4);
        ASSERT_FALSE(preview.IsNull());
        const QImage& image = preview.Image();
        // The height follows the aspect: 4 x 2 pixels, each from column 2j and row 2i.
        ASSERT_EQ(image.width(), 4);
        ASSERT_EQ(image.height(), 2);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j) {
                const auto x = static_cast<std::uint32_t>(2 * j);
                const auto y = static_cast<std::uint32_t>(2 * i);
                const QRgb want =
                    k.mono
                        ? qRgb(Sample(0, 0, 0, y, x), Sample(0, 0, 0, y, x), Sample(0, 0, 0, y, x))
                        : qRgb(Sample(0, 0, 0, y, x), Sample(1, 0, 0, y, x), Sample(2, 0, 0, y, x));
                EXPECT_EQ(image.pixel(j, i), want)
                    << k.chunky << k.mono << " at " << j << ", " << i;
            }
        EXPECT_EQ(image.format() == QImage::Format_Indexed8, k.mono);
    }
}

// A 12-bit container of one channel holding `scale` x (x + 10y) on 3 x 3 samples.
void MakeTwelveBit(CImageContainer& c, std::uint16_t scale) {
    const std::vector<std::int32_t> types{SampleType::k12Bit};
    ASSERT_TRUE(c.Allocate(1, 1, 1, 3, 3, types, AllocationKind::kCommitted, nullptr));
    for (std::uint32_t y = 0; y < 3; ++y) {
        std::vector<std::uint16_t> line(3);
        for (std::uint32_t x = 0; x < 3; ++x)
            line[x] = static_cast<std::uint16_t>(scale * (x + 10 * y));
        ASSERT_TRUE(c.WriteLine(0, 0, 0, y, 3, SampleType::k12Bit, line.data()));
    }
}

TEST_F(TiffPreviewTest, SixteenBitPreviewBringsTheLargestValueIntoEightBits) {
    // Stored values: 12-bit entry as they are, 16-bit entry x 16. Values up to 255 are shown as
    // they are; larger ones lose the bits above the eighth highest.
    const struct {
        bool twelveBit;
        std::uint16_t scale;
        int divisor;
    } cases[] = {
        {true, 1, 1},      // largest 22
        {true, 100, 16},   // largest 2200: bit 11
        {false, 100, 256}, // largest 35200: bit 15
    };
    for (const auto& k : cases) {
        Container c;
        MakeTwelveBit(*c.c, k.scale);
        CTiff16Format entry(k.twelveBit);
        ASSERT_EQ(
            entry.WriteImage(c.c, 0, {0, -1, -1}, PathOf("s.tif").c_str(), nullptr, true, false),
            1);
        const SharedBitmap preview = entry.CreatePreview(PathOf("s.tif").c_str(), nullptr, 3, 3);
        ASSERT_FALSE(preview.IsNull());
        const QImage& image = preview.Image();
        ASSERT_EQ(image.size(), QSize(3, 3));
        const int stored = k.twelveBit ? 1 : 16;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const int grey = k.scale * (x + 10 * y) * stored / k.divisor;
                EXPECT_EQ(image.pixel(x, y), qRgb(grey, grey, grey)) << k.scale << " " << x << y;
            }
    }
}

TEST_F(TiffPreviewTest, NoPreviewOfOtherFilesOrAnEmptyBox) {
    testing::WriteAll(PathOf("text.tif"), {'h', 'e', 'l', 'l', 'o'});
    CKyr6TiffFormat kyr6(CKyr6TiffFormat::Role::kImport);
    CTiff16Format sixteen(false);
    EXPECT_TRUE(kyr6.CreatePreview(PathOf("text.tif").c_str(), nullptr, 10, 10).IsNull());
    EXPECT_TRUE(sixteen.CreatePreview(PathOf("text.tif").c_str(), nullptr, 10, 10).IsNull());
    EXPECT_TRUE(sixteen.CreatePreview(nullptr, nullptr, 10, 10).IsNull());

    Container c;
    MakeTwelveBit(*c.c, 1);
    ASSERT_EQ(
        sixteen.WriteImage(c.c, 0, {0, -1, -1}, PathOf("s.tif").c_str(), nullptr, true, false), 1);
    EXPECT_TRUE(sixteen.CreatePreview(PathOf("s.tif").c_str(), nullptr, 0, 10).IsNull());
    // A preview is asked for quietly: nothing is shown.
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace ostra
