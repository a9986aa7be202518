// Plain TIFF files through libtiff: the tags we write, what we read and what we refuse.
#include <data-server/files/formats/tests/bitmap_fixtures.h>
#include <data-server/files/formats/tests/codec_test_support.h>
#include <data-server/files/formats/tiff_file.h>

#include <gtest/gtest.h>

#include <cstring>

#include <tiffio.h>

namespace ostra {
namespace {

using testing::Entry;
using testing::FillRandom;
using testing::MakeBitmap;
using testing::Row;
using testing::SetEntry;
using testing::SetGreyRamp;

// The tests write bitmaps with WriteTiffFile and inspect the tags through libtiff, read them back,
// and feed the reader files made by WriteFixture with layouts the writer does not produce.
// Expected pixels are in bitmap order, blue first and the last image row stored first, while
// fixtures hold the file's own order. The fixture's folder keeps the files, and one test also
// requires it to be empty after failed writes.
class TiffFile : public testing::CodecFolder {};

struct TiffTags {
    std::uint16_t photometric = 0, compression = 0, samples = 0;
    // TIFFGetField leaves its target alone when a tag is absent. Starting at 99 lets an expected
    // zero prove that the subfile tag was really written.
    std::uint32_t rowsPerStrip = 0, subfileType = 99;
    bool hasColorMap = false;
    std::vector<std::uint16_t> red;
    int directories = 0;
};

TiffTags TagsOf(const std::filesystem::path& path) {
    TiffTags t;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    // A fatal assertion cannot be used in a function that returns a value, so the check is
    // followed by a return of the defaults.
    EXPECT_NE(tiff, nullptr);
    if (!tiff)
        return t;
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &t.photometric);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &t.compression);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &t.samples);
    TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &t.rowsPerStrip);
    TIFFGetField(tiff, TIFFTAG_SUBFILETYPE, &t.subfileType);
    std::uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    t.hasColorMap = TIFFGetField(tiff, TIFFTAG_COLORMAP, &r, &g, &b) != 0;
    // The map belongs to the open handle, so red is copied before TIFFClose. Reading 256 values
    // relies on the file having 8-bit samples.
    if (t.hasColorMap)
        t.red.assign(r, r + 256);
    t.directories = TIFFNumberOfDirectories(tiff);
    TIFFClose(tiff);
    return t;
}

TEST_F(TiffFile, TagsOfGreyPaletteAndColourImages) {
    auto grey = MakeBitmap(5, 3, 8, 256);
    // The ramp in the table is what makes the writer choose min-is-black (1) and leave out the
    // colour map.
    SetGreyRamp(grey.get());
    const auto path = File("grey.tif");
    ASSERT_EQ(WriteTiffFile(path, grey.get(), nullptr, false), 1);
    TiffTags t = TagsOf(path);
    EXPECT_EQ(t.photometric, 1);
    EXPECT_EQ(t.compression, 1);
    EXPECT_EQ(t.subfileType, 0u);
    EXPECT_FALSE(t.hasColorMap);
    EXPECT_EQ(t.directories, 1);

    auto palette = MakeBitmap(5, 3, 8, 4, 4);
    SetEntry(palette.get(), 0, 255, 0, 0);
    SetEntry(palette.get(), 3, 1, 2, 3);
    ASSERT_EQ(WriteTiffFile(path, palette.get(), nullptr, false), 1);
    t = TagsOf(path);
    EXPECT_EQ(t.photometric, 3);
    ASSERT_TRUE(t.hasColorMap);
    // Eight-bit values are stretched to 16 bits by 257, so that 255 reaches the full 65535.
    EXPECT_EQ(t.red[0], 255 * 257);
    EXPECT_EQ(t.red[3], 1 * 257);
    EXPECT_EQ(t.red[4], 4 * 257); // beyond the bitmap's table: a grey ramp
    EXPECT_EQ(t.red[255], 255 * 257);

    auto rgb = MakeBitmap(100, 3, 24, 0);
    ASSERT_EQ(WriteTiffFile(path, rgb.get(), nullptr, true), 1);
    t = TagsOf(path);
    EXPECT_EQ(t.photometric, 2);
    EXPECT_EQ(t.compression, 5);
    EXPECT_EQ(t.samples, 3);
    EXPECT_EQ(t.rowsPerStrip, 27u); // 8192 / 300
}

TEST_F(TiffFile, WrittenImagesReadBack) {
    struct Case {
        int bits;
        bool lzw;
    };
    for (const Case& c : {Case{24, false}, Case{24, true}, Case{8, true}}) {
        auto b = MakeBitmap(7, 4, c.bits, c.bits == 8 ? 256 : 0);
        // The depth test sits in the loop condition, so 24-bit cases skip the table. The colours
        // are no grey ramp, which forces a colour map into the file.
        for (int i = 0; c.bits == 8 && i < 256; ++i)
            SetEntry(b.get(), i, i, 255 - i, i / 2);
        FillRandom(b.get(), 17);
        const auto path = File("back.tif");
        ASSERT_EQ(WriteTiffFile(path, b.get(), nullptr, c.lzw), 1);
        const auto info = ReadTiffInfo(path);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->bitsPerPixel, c.bits);
        PackedBitmapPtr back;
        ASSERT_EQ(ReadTiffFile(back, path, nullptr, nullptr), 1);
        // Only pixel bytes are compared: 21 of the 24 in a 24-bit row, 7 of 8 in an 8-bit one.
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(0, std::memcmp(Row(back.get(), y), Row(b.get(), y), 7 * c.bits / 8)) << y;
        if (c.bits == 8) {
            EXPECT_EQ(0, std::memcmp(Entry(back.get(), 0), Entry(b.get(), 0), 1024));
        }
    }
}

// A one-strip file written through libtiff with the given tags and rows.
void WriteFixture(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                  int photometric, int samples, int bits, const std::vector<std::uint8_t>& rows,
                  const std::vector<std::uint16_t>& colorMap = {}, int planar = 1) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planar);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    // The map holds all reds, then all greens, then all blues; 48 values split at 16 and 32.
    if (!colorMap.empty())
        TIFFSetField(tiff, TIFFTAG_COLORMAP, colorMap.data(), colorMap.data() + colorMap.size() / 3,
                     colorMap.data() + 2 * colorMap.size() / 3);
    // The size follows from the tags set above, so it has to be asked for after them. With
    // separate planes it covers a single sample per pixel.
    const auto scanline = static_cast<std::size_t>(TIFFScanlineSize(tiff));
    const std::uint32_t planes = planar == 2 ? static_cast<std::uint32_t>(samples) : 1;
    for (std::uint32_t s = 0; s < planes; ++s)
        for (std::uint32_t y = 0; y < height; ++y) {
            // The rows must hold every scanline without bitmap padding, plane after plane: with
            // two rows, the second row of plane 1 is scanline 3. They are copied because libtiff
            // wants a writable buffer.
            std::vector<std::uint8_t> line(rows.begin() + (s * height + y) * scanline,
                                           rows.begin() + (s * height + y + 1) * scanline);
            ASSERT_GE(TIFFWriteScanline(tiff, line.data(), y, static_cast<std::uint16_t>(s)), 0);
        }
    TIFFClose(tiff);
}

TEST_F(TiffFile, MinIsWhiteFourBitOddWidthIsInverted) {
    const auto path = File("white.tif");
    // Three 4-bit pixels fill one and a half bytes. The first row holds 0, 1, 2, which inverts to
    // 15, 14, 13, or FE D0. The masks below ignore the spare low nibble.
    WriteFixture(path, 3, 2, PHOTOMETRIC_MINISWHITE, 1, 4, {0x01, 0x20, 0xFE, 0xD0});
    PackedBitmapPtr b;
    ASSERT_EQ(ReadTiffFile(b, path, nullptr, nullptr), 1);
    EXPECT_EQ(Row(b.get(), 1)[0], 0xFE);        // first image row is the last stored one
    EXPECT_EQ(Row(b.get(), 1)[1] & 0xF0, 0xD0); // the third pixel, 2 -> 13
    EXPECT_EQ(Row(b.get(), 0)[0], 0x01);
    EXPECT_EQ(Row(b.get(), 0)[1] & 0xF0, 0x20);
    EXPECT_EQ(Entry(b.get(), 15)[0], 255); // grey ramp of 16 entries
    // One step of the ramp is 255 / 15.
    EXPECT_EQ(Entry(b.get(), 1)[0], 17);
}

TEST_F(TiffFile, SmallColorMapValuesAreEightBitColours) {
    std::vector<std::uint16_t> map(3 * 16, 0);
    map[1] = 200;      // red of entry 1
    map[16 + 1] = 100; // green
    map[32 + 1] = 50;  // blue
    const auto path = File("small.tif");
    WriteFixture(path, 2, 1, PHOTOMETRIC_PALETTE, 1, 4, {0x10}, map);
    PackedBitmapPtr b;
    ASSERT_EQ(ReadTiffFile(b, path, nullptr, nullptr), 1);
    // No value in the map exceeds 255, so they are taken as they are and not shifted, which would
    // turn them all into zero.
    const std::uint8_t expected[4] = {50, 100, 200, 0};
    EXPECT_EQ(0, std::memcmp(Entry(b.get(), 1), expected, 4));

    map[1] = 0xAB00; // one value above 255: every value gives its high byte
    WriteFixture(path, 2, 1, PHOTOMETRIC_PALETTE, 1, 4, {0x10}, map);
    ASSERT_EQ(ReadTiffFile(b, path, nullptr, nullptr), 1);
    EXPECT_EQ(Entry(b.get(), 1)[2], 0xAB);
    // The 100 that was used unchanged before now loses its low byte and becomes zero.
    EXPECT_EQ(Entry(b.get(), 1)[1], 0);
}

TEST_F(TiffFile, SeparatedSamplesReadAsRedGreenBlue) {
    const auto path = File("cmyk.tif");
    WriteFixture(path, 2, 1, PHOTOMETRIC_SEPARATED, 4, 8, {10, 20, 30, 99, 40, 50, 60, 99});
    PackedBitmapPtr b;
    ASSERT_EQ(ReadTiffFile(b, path, nullptr, nullptr), 1);
    // The first three samples count as red, green and blue with no conversion from inks, and the
    // fourth, 99, is dropped.
    const std::uint8_t expected[6] = {30, 20, 10, 60, 50, 40};
    EXPECT_EQ(0, std::memcmp(Row(b.get(), 0), expected, 6));

    WriteFixture(path, 2, 1, PHOTOMETRIC_RGB, 3, 8, {1, 2, 3, 4, 5, 6}, {}, 2); // planes
    ASSERT_EQ(ReadTiffFile(b, path, nullptr, nullptr), 1);
    // The planes are red 1, 2, green 3, 4 and blue 5, 6, so the first pixel is 1, 3, 5 and is
    // stored as 5, 3, 1.
    const std::uint8_t planar[6] = {5, 3, 1, 6, 4, 2};
    EXPECT_EQ(0, std::memcmp(Row(b.get(), 0), planar, 6));
}

TEST_F(TiffFile, UnsupportedLayoutsAreRefused) {
    const auto path = File("refused.tif");
    struct Case {
        const char* name;
        int photometric, samples, bits;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"16-bit RGB", PHOTOMETRIC_RGB, 3, 16, 12},
        {"two samples", PHOTOMETRIC_MINISBLACK, 2, 8, 4},
        {"4-bit RGB", PHOTOMETRIC_RGB, 3, 4, 3},
        {"YCbCr", PHOTOMETRIC_YCBCR, 3, 8, 6},
    };
    for (const Case& c : cases) {
        WriteFixture(path, 2, 1, c.photometric, c.samples, c.bits,
                     std::vector<std::uint8_t>(c.bytes, 7));
        PackedBitmapPtr b;
        EXPECT_EQ(ReadTiffFile(b, path, nullptr, nullptr), 0) << c.name;
        EXPECT_EQ(b, nullptr) << c.name;
        EXPECT_FALSE(ReadTiffInfo(path)) << c.name;
    }
    // The layout is plain 8-bit grey, so here only the width can be the reason for the refusal.
    WriteFixture(path, 8193, 1, PHOTOMETRIC_MINISBLACK, 1, 8, std::vector<std::uint8_t>(8193));
    PackedBitmapPtr b;
    EXPECT_EQ(ReadTiffFile(b, path, nullptr, nullptr), 0);
}

TEST_F(TiffFile, StoppedOrRefusedWritesLeaveNoFile) {
    const auto path = File("none.tif");
    testing::StoppedJobHolder stopped;
    auto b = MakeBitmap(4, 4, 24, 0);
    EXPECT_EQ(WriteTiffFile(path, b.get(), stopped.job, false), -1);
    // Four bits is a depth the reader accepts but the writer does not.
    auto four = MakeBitmap(4, 4, 4, 16);
    EXPECT_EQ(WriteTiffFile(path, four.get(), nullptr, false), 0);
    EXPECT_EQ(WriteTiffFile(path, nullptr, nullptr, false), 0);
    // Checks more than the target: a temporary file left by the stopped write would also be found.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}

TEST_F(TiffFile, LibraryMessagesGoToTheSinkOnly) {
    // Static, so that the sink can reach it without a capture.
    static std::string seen;
    SetTiffMessageSink([](const std::string& message) { seen += message; });
    // A little-endian header whose first directory lies at byte 99 of an 8-byte file, which makes
    // libtiff report an error.
    testing::WriteFileBytes(File("bad.tif"), {'I', 'I', 42, 0, 99, 0, 0, 0});
    PackedBitmapPtr b;
    EXPECT_EQ(ReadTiffFile(b, File("bad.tif"), nullptr, nullptr), 0);
    // The sink is shared by the whole process, so it is taken out before the checks.
    SetTiffMessageSink(nullptr);
    EXPECT_NE(seen.find(": "), std::string::npos);
    EXPECT_EQ(seen.substr(seen.size() - 2), ".\n");
}

} // namespace
} // namespace ostra
