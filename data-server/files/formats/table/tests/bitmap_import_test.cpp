// Import of picture files into a recording: numbered series as planes, channels by depth,
// palettes, refused depths, previews with their aspect kept, and descriptions.
#include <data-server/display/channel_display_table.h>
#include <data-server/files/formats/table/codec_formats.h>
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>

#include <array>
#include <fstream>

namespace ostra {
namespace {

using testing::Container;
using testing::GreyBitmap;
using testing::ReadSample;
using testing::WriteBmp;

// Writes small bitmap files into the test folder and reads them back through the bitmap entry or
// the format list. An import takes three steps in a fixed order: the dimensions are read from the
// file, the container is allocated to fit them, and only then are the pixels imported. Tests that
// need a container in a special state skip the helper and allocate it themselves. The grey test
// pictures hold start value + x + 2 * y, so an expected sample can be worked out from its
// position.
class BitmapImportTest : public testing::FormatFolder {
protected:
    // Sizes the container as the import job does, then imports.
    int Import(Container& c, const char* name, bool series) {
        ImageDimensions d;
        const std::string path = PathOf(name);
        if (!m_bmp.GetImageDimensions(d, nullptr, 0, {}, path.c_str()))
            return 0;
        // The dimensions count the whole numbered series whether or not it is wanted, so a single
        // import has to cut the planes back to one before allocating.
        if (!series)
            d.planes = 1;
        // An EXPECT is used because the fatal ASSERT macros only compile in functions that return
        // void.
        EXPECT_TRUE(c->Allocate(d.channels, d.stacks, d.planes, d.lines, d.samples, d.Types(),
                                AllocationKind::kCommitted, nullptr));
        ExportSettings settings;
        settings.series = series;
        return m_bmp.ImportImages(c.c, nullptr, nullptr, path.c_str(), settings, nullptr);
    }
    // Counts the planes from the named file onwards, the file itself included.
    std::uint32_t Planes(const char* name) {
        ImageDimensions d;
        EXPECT_TRUE(m_bmp.GetImageDimensions(d, nullptr, 0, {}, PathOf(name).c_str()));
        return d.planes;
    }

    CBmpFormat m_bmp;
};

TEST_F(BitmapImportTest, NumberedFilesBecomePlanesWhenTheSeriesIsAskedFor) {
    for (int k = 7; k <= 9; ++k) {
        const std::string name = "img00" + std::to_string(k) + ".bmp";
        // The start values 70, 80 and 90 tell the three files apart after the import.
        WriteBmp(PathOf(name.c_str()), GreyBitmap(4, 3, static_cast<std::uint8_t>(10 * k)).get());
    }
    EXPECT_EQ(Planes("img007.bmp"), 3u);
    // The series is only followed upwards: starting at the last number, the two files before it
    // are not counted.
    EXPECT_EQ(Planes("img009.bmp"), 1u);

    Container series;
    ASSERT_EQ(Import(series, "img007.bmp", true), 1);
    for (std::uint32_t p = 0; p < 3; ++p)
        EXPECT_EQ(ReadSample(*series.c, 0, 0, p, 2, 1), 10 * (7 + p) + 1 + 2 * 2) << p;

    Container single;
    ASSERT_EQ(Import(single, "img007.bmp", false), 1);
    EXPECT_EQ(single->GetDimensions().planes, 1u);
    EXPECT_EQ(ReadSample(*single.c, 0, 0, 0, 0, 0), 70);
}

TEST_F(BitmapImportTest, SeriesEndsAtAFileOfAnotherSize) {
    WriteBmp(PathOf("s001.bmp"), GreyBitmap(4, 3, 0).get());
    WriteBmp(PathOf("s002.bmp"), GreyBitmap(5, 3, 0).get());
    // This file has the right size again but lies behind the odd one, so it must not be picked up;
    // the count stays 1.
    WriteBmp(PathOf("s003.bmp"), GreyBitmap(4, 3, 0).get());
    EXPECT_EQ(Planes("s001.bmp"), 1u);
}

TEST_F(BitmapImportTest, PaletteFileSetsTheDisplayPaletteAndGreyFileLeavesIt) {
    PackedBitmapPtr coloured = GreyBitmap(4, 2, 0);
    // In a packed bitmap the colour table follows the info header directly, with four bytes per
    // entry in the order blue, green, red, reserved. Red is left as GreyBitmap set it, so entry
    // 200 becomes red 200, green 0, blue 55.
    std::uint8_t* table = coloured->Data() + kBitmapInfoHeaderSize;
    for (std::size_t i = 0; i < 256; ++i) {
        table[4 * i] = static_cast<std::uint8_t>(255 - i); // blue
        table[4 * i + 1] = 0;                              // green
    }
    WriteBmp(PathOf("pal.bmp"), coloured.get());
    WriteBmp(PathOf("grey.bmp"), GreyBitmap(4, 2, 0).get());

    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};
    Container c;
    ASSERT_EQ(Import(c, "pal.bmp", false), 1);
    EXPECT_EQ(c->GetDimensions().channels, 1u);
    ASSERT_TRUE(c->GetChannelDisplayTable()->GetPalette(red.data(), green.data(), blue.data()));
    EXPECT_EQ(red[200], 200);
    EXPECT_EQ(green[200], 0);
    EXPECT_EQ(blue[200], 55);

    Container grey;
    const std::array<std::uint8_t, 256> ramp = [] {
        std::array<std::uint8_t, 256> r{};
        for (std::size_t i = 0; i < 256; ++i)
            r[i] = static_cast<std::uint8_t>(i);
        return r;
    }();
    // A constant red of 7 is a palette that no grey file would produce, so finding it after the
    // import proves that the display table was left alone.
    std::array<std::uint8_t, 256> mark{};
    mark.fill(7);
    // Allocated by hand, in the 4 x 2 size of the file, so that the marked palette can be set
    // between the allocation and the import.
    ASSERT_TRUE(grey->Allocate(1, 1, 1, 2, 4, std::vector<std::int32_t>{SampleType::k8Bit},
                               AllocationKind::kCommitted, nullptr));
    ASSERT_TRUE(grey->GetChannelDisplayTable()->SetPalette(mark.data(), ramp.data(), ramp.data()));
    ExportSettings settings;
    ASSERT_EQ(
        m_bmp.ImportImages(grey.c, nullptr, nullptr, PathOf("grey.bmp").c_str(), settings, nullptr),
        1);
    ASSERT_TRUE(grey->GetChannelDisplayTable()->GetPalette(red.data(), green.data(), blue.data()));
    EXPECT_EQ(red[200], 7);
}

TEST_F(BitmapImportTest, ColourFileImportsAsRedGreenBlueChannels) {
    const PackedBitmapPtr rgb =
        testing::MakeBitmap(3, 2, 24, 0, [](std::uint8_t* row, std::int32_t x, std::int32_t y) {
            // Bitmap files store a pixel as blue, green, red, while the channels must come out as
            // red, green, blue. At x = 2, y = 1 the channels 0, 1 and 2 therefore hold 13, 23 and
            // 33.
            row[3 * x] = static_cast<std::uint8_t>(30 + x + y);     // blue
            row[3 * x + 1] = static_cast<std::uint8_t>(20 + x + y); // green
            row[3 * x + 2] = static_cast<std::uint8_t>(10 + x + y); // red
        });
    WriteBmp(PathOf("rgb.bmp"), rgb.get());
    Container c;
    // A series is asked for, but the name has no number, so the file is imported alone.
    ASSERT_EQ(Import(c, "rgb.bmp", true), 1);
    ASSERT_EQ(c->GetDimensions().channels, 3u);
    for (std::uint32_t ch = 0; ch < 3; ++ch)
        EXPECT_EQ(ReadSample(*c.c, ch, 0, 0, 1, 2), 10 * (ch + 1) + 2 + 1) << ch;
}

TEST_F(BitmapImportTest, SixteenBitFileIsRefused) {
    // A 16-bit bitmap file by hand: file header, info header, 2 x 1 pixels.
    std::vector<std::uint8_t> bytes(14 + 40 + 4, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The total of 14 + 40 + 4 = 58 bytes fits into the lowest byte of the little-endian size
    // field; the pixel offset below is 14 + 40 = 54.
    bytes[2] = static_cast<std::uint8_t>(bytes.size());
    bytes[10] = 54;
    BitmapInfoHeader header;
    header.width = 2;
    header.height = 1;
    header.bitCount = 16;
    // Two pixels of two bytes fill the four-byte row boundary exactly, so no padding is needed.
    header.sizeImage = 4;
    EncodeBitmapInfoHeader(header, bytes.data() + 14);
    const std::string path = PathOf("deep.bmp");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the import opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    Container c;
    // Sized by hand, so that the refusal is tested in ImportImages itself and not in the reading
    // of the dimensions.
    ASSERT_TRUE(c->Allocate(3, 1, 1, 1, 2, std::vector<std::int32_t>(3, SampleType::k8Bit),
                            AllocationKind::kCommitted, nullptr));
    EXPECT_EQ(m_bmp.ImportImages(c.c, nullptr, nullptr, path.c_str(), ExportSettings{}, nullptr),
              0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), path + "\nUnable to import from this file.");
}

TEST_F(BitmapImportTest, PreviewKeepsTheAspectInsideTheBox) {
    const struct {
        std::int32_t width;
        std::int32_t height;
        QSize preview;
    } cases[] = {
        {1000, 500, QSize(100, 50)},
        {500, 1000, QSize(50, 100)},
        {3, 3, QSize(100, 100)},
    };
    // The smaller of the two scale factors applies: 1000 x 500 in a box of 100 x 100 shrinks by 10
    // to 100 x 50. Small pictures are enlarged, so 3 x 3 fills the box.
    for (const auto& k : cases) {
        WriteBmp(PathOf("p.bmp"), GreyBitmap(k.width, k.height, 0).get());
        CImageFormatList list;
        const SharedBitmap preview =
            list.CreateFilePreview(PathOf("p.bmp").c_str(), nullptr, 100, 100);
        ASSERT_FALSE(preview.IsNull());
        EXPECT_EQ(preview.Image().size(), k.preview) << k.width << " x " << k.height;
    }
    // The top-left source pixel stays top left.
    const QImage small = m_bmp.CreatePreview(PathOf("p.bmp").c_str(), nullptr, 6, 6).Image();
    EXPECT_EQ(small.pixelIndex(0, 0), 0);
    EXPECT_EQ(small.pixelIndex(5, 5), 2 + 2 * 2);
    EXPECT_TRUE(m_bmp.CreatePreview(PathOf("p.bmp").c_str(), nullptr, 0, 6).IsNull());
}

TEST_F(BitmapImportTest, DescriptionGivesSizeDepthAndFileSize) {
    WriteBmp(PathOf("d.bmp"), GreyBitmap(512, 512, 0).get());
    // 14 + 40 bytes of headers, 256 * 4 of palette and 512 * 512 of pixels make 263222; divided by
    // 1024 this is the 257.053 in the text.
    ASSERT_EQ(std::filesystem::file_size(PathOf("d.bmp")), 263222u);
    CImageFormatList list;
    std::string text;
    ASSERT_TRUE(list.GetFileDescription(text, PathOf("d.bmp").c_str()));
    EXPECT_EQ(text, "512 x 512\n8 bpp\n257.053 kByte");
}

// A name belongs to a series only if at least three digits stand before the extension: 12 and
// imgx07 have two and give no next name. Counting past 999 adds a digit.
TEST_F(BitmapImportTest, NextNameOfASeries) {
    const struct {
        const char* path;
        const char* next;
    } cases[] = {
        {"/d/img007.bmp", "/d/img008.bmp"}, {"/d/img999.bmp", "/d/img1000.bmp"},
        {"/d/123.bmp", "/d/124.bmp"},       {"/d/12.bmp", nullptr},
        {"/d/imgx07.bmp", nullptr},
    };
    for (const auto& k : cases) {
        const auto next = NextNumberedFileName(k.path);
        EXPECT_EQ(next.value_or(""), k.next != nullptr ? k.next : "") << k.path;
    }
}

} // namespace
} // namespace ostra
