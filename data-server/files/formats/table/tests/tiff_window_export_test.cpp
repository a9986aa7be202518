// The TIFF-family entries' export of the bitmaps a recording's views draw: pixels and layout of
// the previous generation's and the 16-bit files, the every-image contents, and refusals.
#include <data-server/files/formats/table/kyr6_tiff_file.h>
#include <data-server/files/formats/table/kyr6_tiff_format.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/formats/table/tests/libtiff_view.h>
#include <data-server/files/formats/table/tests/tiff_test_support.h>
#include <data-server/files/formats/table/tiff16_format.h>

#include <QImage>

#include <cstring>
#include <filesystem>

namespace ostra {
namespace {

using testing::Bytes;
using testing::Container;
using testing::MakeContainer;
using testing::ReadAll;
using testing::U16;
using testing::U32;

// Pixel (x, y) of stack t, plane z: red 10x + 20t, green 30y + z, blue 5 + x + y.
QRgb PixelOf(int x, int y, std::uint32_t t, std::uint32_t z) {
    // Red carries the stack and green the plane, so one pixel at a known place tells which image
    // it came from: (1, 0) of stack 1, plane 1 is red 30, green 1, blue 6. Everything the tests
    // draw stays far below 255, so no component wraps.
    return qRgb(10 * x + 20 * static_cast<int>(t), 30 * y + static_cast<int>(z), 5 + x + y);
}

// A 3 x 2 bitmap for every request, telling stacks and planes apart; none once `left` is used up.
class DrawnViews : public IExportBitmapSource {
public:
    SharedBitmap GetExportBitmap(ExportContent, std::int32_t, std::int32_t, std::uint32_t stack,
                                 std::uint32_t plane) override {
        // Noted before the check below, so a request that gets no bitmap is recorded too.
        requests.push_back({stack, plane});
        // The old value is tested: with 2 left, two requests are served and the third gets an
        // empty bitmap.
        if (left-- <= 0)
            return {};
        QImage image(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixel(x, y, PixelOf(x, y, stack, plane));
        return SharedBitmap(image);
    }
    int left = 1000;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> requests;
};

// Count and value field of the directory entry with `tag` (the directory at 8).
std::pair<std::uint32_t, std::uint32_t> EntryOf(const Bytes& file, std::uint16_t tag) {
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory. U16 and U32 read with
    // a range check, so a truncated file throws and fails the test.
    const std::uint32_t directory = U32(file, 4);
    for (std::uint32_t e = 0; e < U16(file, directory); ++e) {
        // Entries of 12 bytes follow the two-byte entry count: with the directory at 8, entry 1
        // starts at 8 + 2 + 12 = 22. Its count lies 4 bytes in, its value or offset 8 bytes in.
        const std::size_t at = directory + 2 + 12 * std::size_t{e};
        if (U16(file, at) == tag)
            return {U32(file, at + 4), U32(file, at + 8)};
    }
    // A count of 0 stands for a missing tag, which is how the colour map's absence is checked.
    return {0, 0};
}

class TiffWindowExportTest : public testing::FormatFolder {
protected:
    ExportSettings Settings(ExportContent content) {
        ExportSettings settings;
        // Only a pointer to the fixture's views is stored, so the test can still change `left` or
        // read `requests` after the settings are built.
        settings.windowManager = &m_views;
        settings.content = content;
        return settings;
    }

    // GoogleTest builds a new fixture for each test, so the request list and the supply start
    // afresh; within one test they carry over from export to export.
    DrawnViews m_views;
};

TEST_F(TiffWindowExportTest, PreviousGenerationFileHoldsTheBitmapWithItsBlock) {
    Container c;
    // The recording is 4 x 4 while the bitmap is 3 x 2, so sizes taken from the wrong one show up
    // in the file.
    MakeContainer(*c.c, 1, 1, 1, 4, 4);
    c->SetVoxelSize(0.5e-6, 0.25e-6, 2e-6);
    // Texts 25 + 30 + 16 bytes, block 416: 3 x 3 x 2 + 416 + 26 + 71 + 172, planar 24 more.
    const struct {
        CKyr6TiffFormat::Role role;
        std::uint32_t bitsCount;
        std::uint16_t planar;
        std::uint64_t size;
    } cases[] = {
        {CKyr6TiffFormat::Role::kChunkyExport, 1, PLANARCONFIG_CONTIG, 703},
        {CKyr6TiffFormat::Role::kPlanarExport, 3, PLANARCONFIG_SEPARATE, 727},
    };
    for (const auto& k : cases) {
        CKyr6TiffFormat entry(k.role);
        // Both roles write to the same path. The exact size below also proves that nothing of the
        // longer or shorter earlier file remains.
        ASSERT_EQ(entry.ExportWindowImages(c.c, PathOf("w.tif").c_str(), "",
                                           Settings(ExportContent::kWindowImage), nullptr),
                  1);
        const Bytes file = ReadAll(PathOf("w.tif"));
        EXPECT_EQ(file.size(), k.size);
        EXPECT_EQ(EntryOf(file, 258).first, k.bitsCount);
        EXPECT_EQ(EntryOf(file, 262).second, 2u);
        EXPECT_EQ(EntryOf(file, 320).first, 0u); // no colour map
        // The raw bytes above check the layout; libtiff then reads the pixels independently of the
        // writer.
        const auto view = testing::ReadWithLibTiff<std::uint8_t>(PathOf("w.tif"));
        EXPECT_EQ(view.planar, k.planar);
        ASSERT_EQ(view.samples, 3);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const QRgb p = PixelOf(x, y, 0, 0);
                EXPECT_EQ(view.At(0, x, y), qRed(p));
                EXPECT_EQ(view.At(1, x, y), qGreen(p));
                EXPECT_EQ(view.At(2, x, y), qBlue(p));
            }
        // The block: flags 15, the bitmap's sides and the recording's voxel sizes in um.
        const auto [count, at] = EntryOf(file, 34412);
        // The value field is an offset only because the block is larger than four bytes, so the
        // count is settled before anything is read at `at`.
        ASSERT_EQ(count, kKyr6BlockSize);
        EXPECT_EQ(U16(file, at), 0x494C);
        EXPECT_EQ(U32(file, at + 4), 15u);
        EXPECT_EQ(U16(file, at + 8), 3);
        EXPECT_EQ(U16(file, at + 10), 2);
        float voxel[3];
        std::memcpy(voxel, file.data() + at + 32, sizeof voxel);
        // The sizes were set in metres and are stored as floats in micrometres, 0.5e-6 becoming
        // 0.5, so a few units of rounding are allowed.
        EXPECT_FLOAT_EQ(voxel[0], 0.5f);
        EXPECT_FLOAT_EQ(voxel[1], 0.25f);
        EXPECT_FLOAT_EQ(voxel[2], 2.0f);
    }
}

TEST_F(TiffWindowExportTest, SixteenBitFilesScaleEachComponentByTheEntry) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 4, 4);
    const struct {
        bool twelveBit;
        // An 8-bit component moves to the top of the entry's range: by 4 bits for 12-bit data, by
        // 8 for 16-bit. Blue 8 at (2, 1) is stored as 128 or 2048.
        int factor;
    } cases[] = {{true, 16}, {false, 256}};
    for (const auto& k : cases) {
        CTiff16Format entry(k.twelveBit);
        ASSERT_EQ(entry.ExportWindowImages(c.c, PathOf("w.tif").c_str(), "",
                                           Settings(ExportContent::kXYWindow), nullptr),
                  1);
        const auto view = testing::ReadWithLibTiff<std::uint16_t>(PathOf("w.tif"));
        EXPECT_EQ(view.planar, PLANARCONFIG_CONTIG);
        ASSERT_EQ(view.samples, 3);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const QRgb p = PixelOf(x, y, 0, 0);
                EXPECT_EQ(view.At(0, x, y), qRed(p) * k.factor);
                EXPECT_EQ(view.At(1, x, y), qGreen(p) * k.factor);
                EXPECT_EQ(view.At(2, x, y), qBlue(p) * k.factor);
            }
    }
    // The planar writer of the same rows stores the red, green and blue planes.
    QImage image(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, PixelOf(x, y, 0, 0));
    CTiff16Format twelve(true);
    // QImage pads each row to a multiple of four bytes, so the 9 bytes of three RGB pixels occupy
    // 12. The writer needs the real row distance; stepping by 9 would start the second row inside
    // the padding. The final false selects separate planes.
    ASSERT_EQ(twelve.WriteBitmapRows(image.constBits(), 3, image.bytesPerLine(), 2,
                                     PathOf("p.tif").c_str(), nullptr, false),
              1);
    const auto planar = testing::ReadWithLibTiff<std::uint16_t>(PathOf("p.tif"));
    EXPECT_EQ(planar.planar, PLANARCONFIG_SEPARATE);
    // The last pixel of the second row comes out right only if the padding was skipped: red 20 x
    // 16 = 320, blue 8 x 16 = 128.
    EXPECT_EQ(planar.At(0, 2, 1), qRed(PixelOf(2, 1, 0, 0)) * 16);
    EXPECT_EQ(planar.At(2, 2, 1), qBlue(PixelOf(2, 1, 0, 0)) * 16);
}

TEST_F(TiffWindowExportTest, EveryImageContentWritesOneNumberedFilePerImage) {
    Container c;
    MakeContainer(*c.c, 1, 2, 3, 2, 2); // 2 stacks of 3 planes
    CKyr6TiffFormat kyr6(CKyr6TiffFormat::Role::kChunkyExport);
    ASSERT_EQ(kyr6.ExportWindowImages(c.c, PathOf("e.tif").c_str(), "",
                                      Settings(ExportContent::kEveryXYImage), nullptr),
              1);
    // One request for each plane of each stack, 2 x 3, and none beyond the last image.
    EXPECT_EQ(m_views.requests.size(), 6u);
    // File 4 is plane 1 of stack 1.
    const auto view = testing::ReadWithLibTiff<std::uint8_t>(PathOf("e004.tif"));
    // Numbers count from 000 with the planes running fastest: 1 x 3 + 1 = 4. Red 10 + 20 = 30
    // proves the stack here, and green 30 + 1 = 31 below proves the plane.
    EXPECT_EQ(view.At(0, 1, 0), qRed(PixelOf(1, 0, 1, 1)));
    EXPECT_EQ(view.At(1, 1, 1), qGreen(PixelOf(1, 1, 1, 1)));
    EXPECT_TRUE(std::filesystem::exists(PathOf("e005.tif")));

    // The views run out of bitmaps after the second image: the export ends there.
    m_views.left = 2;
    CTiff16Format sixteen(false);
    // The result is 0 although two files were finished; they stay on disk, and the image without a
    // bitmap leaves no file.
    EXPECT_EQ(sixteen.ExportWindowImages(c.c, PathOf("s.tif").c_str(), "",
                                         Settings(ExportContent::kEveryXYWindow), nullptr),
              0);
    EXPECT_EQ(Messages().back(), "No pixel data for file export.");
    EXPECT_TRUE(std::filesystem::exists(PathOf("s001.tif")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("s002.tif")));
}

TEST_F(TiffWindowExportTest, ExportWithoutViewsOrPixelsIsRefused) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    CKyr6TiffFormat kyr6(CKyr6TiffFormat::Role::kPlanarExport);
    CTiff16Format sixteen(true);
    ExportSettings none = Settings(ExportContent::kWindowImage);
    // Each refusal lacks one thing only: first the views, then the container, then a content that
    // has a bitmap to draw.
    none.windowManager = nullptr;
    EXPECT_EQ(kyr6.ExportWindowImages(c.c, PathOf("a.tif").c_str(), "", none, nullptr), 0);
    EXPECT_EQ(sixteen.ExportWindowImages(nullptr, PathOf("b.tif").c_str(), "",
                                         Settings(ExportContent::kWindowImage), nullptr),
              0);
    EXPECT_EQ(kyr6.ExportWindowImages(c.c, PathOf("c.tif").c_str(), "",
                                      Settings(ExportContent::kSeries), nullptr),
              0);
    for (const std::string& text : Messages())
        EXPECT_EQ(text, "No pixel data for file export.");
    // The loop above would also pass on an empty list; the count shows that each refused export
    // gave exactly one message.
    EXPECT_EQ(Messages().size(), 3u);
    // Null rows with otherwise plausible sizes, 9 bytes being three unpadded RGB pixels, are
    // refused with a message of their own.
    EXPECT_EQ(sixteen.WriteBitmapRows(nullptr, 3, 9, 2, PathOf("d.tif").c_str(), nullptr, true), 0);
    EXPECT_EQ(Messages().back(), "Invalid parameter on write tiff file.");
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("")));
}

} // namespace
} // namespace ostra
