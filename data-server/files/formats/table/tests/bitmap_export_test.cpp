// Export of recordings as bitmap files: which images, in which files, with which rows and
// colours, the window contents from rendered bitmaps, and the reports of failed writes.
#include <data-server/display/channel_display_table.h>
#include <data-server/files/formats/table/codec_formats.h>
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>

#include <QImage>

#include <array>
#include <filesystem>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;
using testing::Sample;

// Exports small recordings with known sample values as bitmaps and reads the files back with Qt,
// so sizes, pixels and palettes are checked by a reader other than the exporter. Exports through
// the format list use the name below; the tests of failed writes and of stopping call a format
// entry directly, to put in a refusing codec or pass a stopped job. Results are 1 for written, 0
// for failed and -1 for stopped. Window contents take another path: their pixels come from a
// bitmap source set in the settings.
constexpr const char* kBmp = "BMP - Windows Bitmap (*.bmp)";

class BitmapExportTest : public testing::FormatFolder {
protected:
    // No progress thread is passed here, so a test that needs a stop request has to call the entry
    // itself.
    int Export(CImageContainer* c, const char* name, const ExportSettings& settings) {
        return m_list.ExportFile(c, PathOf(name).c_str(), kBmp, settings, nullptr);
    }
    // A missing or unreadable file gives a null QImage rather than an error, so check isNull, the
    // size or the format before relying on a pixel.
    QImage Load(const char* name) const { return QImage(QString::fromStdString(PathOf(name))); }

    CImageFormatList m_list;
};

TEST_F(BitmapExportTest, SeriesWritesOneNumberedFilePerPlaneAndTimePoint) {
    Container c;
    MakeContainer(*c.c, 1, 3, 4, 2, 3);
    ExportSettings settings;
    settings.content = ExportContent::kSeries;
    settings.mono = true;
    ASSERT_EQ(Export(c.c, "a.bmp", settings), 1);
    // Three time points of four planes give the numbers 0 to 11 with the plane running fastest:
    // a007.bmp holds time point 7 / 4 = 1 and plane 7 % 4 = 3.
    for (std::uint32_t k = 0; k < 12; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "a%03u.bmp", k);
        const QImage image = Load(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(qRed(image.pixel(1, 0)), Sample(0, k / 4, k % 4, 0, 1)) << name;
    }
    // Numbering ends after the twelfth image, and the name without a number is only the pattern
    // for the others, so neither file may exist.
    EXPECT_FALSE(std::filesystem::exists(PathOf("a012.bmp")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.bmp")));
}

TEST_F(BitmapExportTest, CurrentImageIsChosenByPlaneAndTimeIndex) {
    Container c;
    MakeContainer(*c.c, 1, 3, 4, 2, 3);
    ExportSettings settings;
    settings.mono = true;
    settings.indexZ = 2;
    settings.indexT = 1;
    // The content is left at its default, which writes the one image picked by indexZ and indexT
    // under the given name, without a number.
    ASSERT_EQ(Export(c.c, "a.bmp", settings), 1);
    const QImage image = Load("a.bmp");
    ASSERT_EQ(image.size(), QSize(3, 2));
    // Image 6 is plane 2 of time point 1; its top row is line 0.
    EXPECT_EQ(qRed(image.pixel(2, 0)), Sample(0, 1, 2, 0, 2));
    // Both rows are checked because bitmap files usually store their rows bottom up; a missed flip
    // would swap them.
    EXPECT_EQ(qRed(image.pixel(2, 1)), Sample(0, 1, 2, 1, 2));
    EXPECT_FALSE(std::filesystem::exists(PathOf("a000.bmp")));
}

TEST_F(BitmapExportTest, LineScanOverTimeBecomesOneXtImageWithStackZeroOnTop) {
    Container c;
    // 500 time points of one plane with a single line of 512 samples: each time point supplies one
    // row, which gives one image 512 wide and 500 high.
    MakeContainer(*c.c, 1, 500, 1, 1, 512);
    ExportSettings settings;
    settings.mono = true;
    ASSERT_EQ(Export(c.c, "xt.bmp", settings), 1);
    const QImage image = Load("xt.bmp");
    ASSERT_EQ(image.size(), QSize(512, 500));
    EXPECT_EQ(qRed(image.pixel(7, 0)), Sample(0, 0, 0, 0, 7));
    EXPECT_EQ(qRed(image.pixel(7, 499)), Sample(0, 499, 0, 0, 7));
}

// A colour component is written as 0 when its channel is -1 or not in the recording. In the first
// case two channels are asked for 0, 1 and 2, so blue stays black; in the second, red asks for
// channel 5 of three.
TEST_F(BitmapExportTest, ColourChannelsGoToRedGreenBlueAndMissingOnesStayBlack) {
    const struct {
        std::uint32_t channels;
        std::array<std::int32_t, 3> chosen;
        std::array<int, 3> expected; // channel per component, -1 black
    } cases[] = {
        {2, {0, 1, 2}, {0, 1, -1}},
        {3, {5, 1, 0}, {-1, 1, 0}},
        {3, {2, -1, 1}, {2, -1, 1}},
    };
    // The container is new for each case but the file name is not, so each export has to replace
    // the file of the case before.
    for (const auto& k : cases) {
        Container c;
        MakeContainer(*c.c, k.channels, 1, 1, 2, 4);
        ExportSettings settings;
        settings.channelForRed = k.chosen[0];
        settings.channelForGreen = k.chosen[1];
        settings.channelForBlue = k.chosen[2];
        ASSERT_EQ(Export(c.c, "rgb.bmp", settings), 1);
        const QImage image = Load("rgb.bmp");
        // Qt widens 24-bit pixels to 32 bits when loading, so this also rules out an 8-bit palette
        // file.
        ASSERT_EQ(image.depth(), 32); // a 24-bit file
        const QRgb pixel = image.pixel(3, 1);
        const std::array<int, 3> got{qRed(pixel), qGreen(pixel), qBlue(pixel)};
        for (std::size_t i = 0; i < 3; ++i) {
            const int want = k.expected[i] < 0
                                 ? 0
                                 : Sample(static_cast<std::uint32_t>(k.expected[i]), 0, 0, 1, 3);
            EXPECT_EQ(got[i], want) << "component " << i << " of case with red " << k.chosen[0];
        }
    }
}

TEST_F(BitmapExportTest, MonoWritesEightBitsWithTheDisplayTablesPalette) {
    Container c;
    MakeContainer(*c.c, 2, 1, 1, 2, 4);
    ExportSettings settings;
    settings.mono = true;
    settings.channelForRed = 1;
    ASSERT_EQ(Export(c.c, "grey.bmp", settings), 1);
    QImage image = Load("grey.bmp");
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    // The stored index is the unchanged sample of channel 1, the one chosen by channelForRed;
    // colours belong in the palette only.
    EXPECT_EQ(image.pixelIndex(2, 0), Sample(1, 0, 0, 0, 2));
    EXPECT_EQ(image.color(200), qRgb(200, 200, 200));

    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};
    // Green stays 0, so entry 200 becomes red 200, green 0 and blue 255 - 200 = 55: three
    // different values that would reveal swapped components.
    for (std::size_t i = 0; i < 256; ++i) {
        red[i] = static_cast<std::uint8_t>(i);
        blue[i] = static_cast<std::uint8_t>(255 - i);
    }
    CChannelDisplayTable* table = c->GetChannelDisplayTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->SetPalette(red.data(), green.data(), blue.data()));
    // With a gamma set, the check below also shows that the exported palette does not include it:
    // entry 200 is still 200, 0, 55.
    ASSERT_TRUE(table->SetGamma(0, 2.0));
    ASSERT_EQ(Export(c.c, "palette.bmp", settings), 1);
    image = Load("palette.bmp");
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.color(200), qRgb(200, 0, 55));
}

TEST_F(BitmapExportTest, MonoWithoutChannelIsRefusedByTheContainer) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    ExportSettings settings;
    settings.mono = true;
    // In colour mode -1 means a black component, but a mono image has no other channel to show, so
    // the export fails with a message.
    settings.channelForRed = -1;
    EXPECT_EQ(Export(c.c, "none.bmp", settings), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("none.bmp")));
    EXPECT_FALSE(Messages().empty());
}

// The number goes before the extension, or at the end without one, and is padded to at least three
// digits: 12 becomes 012, while 1000 keeps all four.
TEST_F(BitmapExportTest, NumberedNamesGrowBeyondThreeDigits) {
    const struct {
        const char* path;
        std::uint32_t number;
        const char* name;
    } cases[] = {
        {"/d/cell.tif", 0, "/d/cell000.tif"},
        {"/d/cell.tif", 999, "/d/cell999.tif"},
        {"/d/cell.tif", 1000, "/d/cell1000.tif"},
        {"cell", 12, "cell012"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(NumberedFileName(k.path, k.number), k.name);
}

// Hands out a plain bitmap for every request and counts them.
class FakeWindowManager : public IExportBitmapSource {
public:
    // The colour encodes the request, so a pixel read from a file tells where it came from: stack
    // 1 and plane 1 give red 10, green 1, blue 200.
    SharedBitmap GetExportBitmap(ExportContent, std::int32_t, std::int32_t, std::uint32_t stack,
                                 std::uint32_t plane) override {
        requests.push_back({stack, plane});
        QImage image(5, 4, QImage::Format_RGB32);
        image.fill(qRgb(static_cast<int>(10 * stack), static_cast<int>(plane), 200));
        return SharedBitmap(image);
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> requests;
};

TEST_F(BitmapExportTest, WindowContentsAreWrittenFromRenderedBitmaps) {
    Container c;
    MakeContainer(*c.c, 1, 2, 3, 2, 2);
    FakeWindowManager manager;
    ExportSettings settings;
    settings.windowManager = &manager;
    settings.content = ExportContent::kWindowImage;
    ASSERT_EQ(Export(c.c, "w.bmp", settings), 1);
    // Pixel (4, 3) is the last of the 5 x 4 rendered bitmap and lies outside the 2 x 2 recording,
    // so the size must come from the bitmap.
    EXPECT_EQ(Load("w.bmp").pixel(4, 3), qRgb(0, 0, 200));

    // Drops the request made by the window export, so that the count below covers only the 2 x 3
    // images of the next one.
    manager.requests.clear();
    settings.content = ExportContent::kEveryXYImage;
    ASSERT_EQ(Export(c.c, "e.bmp", settings), 1);
    EXPECT_EQ(manager.requests.size(), 6u);
    // Image 4 is plane 1 of time point 1.
    EXPECT_EQ(Load("e004.bmp").pixel(0, 0), qRgb(10, 1, 200));
    EXPECT_TRUE(std::filesystem::exists(PathOf("e005.bmp")));

    settings.windowManager = nullptr;
    EXPECT_EQ(Export(c.c, "n.bmp", settings), 0);
    EXPECT_EQ(Messages().back(), "No pixel data for file export.");
}

// A codec that refuses every write, on a disk with or without room.
class RefusingFormat : public CBmpFormat {
public:
    explicit RefusingFormat(std::uint64_t free) : m_free(free) {}
    // Fails without a message of its own, so the caller has to work out the cause from the free
    // space.
    int WriteBitmapFile(const char*, const PackedBitmap*, CProgressThread*) override { return 0; }

protected:
    std::uint64_t FreeSpaceOf(const char*) const override { return m_free; }

private:
    std::uint64_t m_free;
};

TEST_F(BitmapExportTest, FailedWriteNamesFullDiskOrMissingFilter) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    ExportSettings settings;
    settings.mono = true;
    const std::string path = PathOf("f.bmp");
    RefusingFormat full(0);
    EXPECT_EQ(full.ExportCurrentImage(c.c, path.c_str(), kBmp, settings, nullptr), 0);
    // One mebibyte is far more than a 2 x 2 picture needs, which rules out the disk and leaves the
    // missing filter as the cause.
    RefusingFormat roomy(1 << 20);
    EXPECT_EQ(roomy.ExportCurrentImage(c.c, path.c_str(), kBmp, settings, nullptr), 0);
    // Compares the whole list, so each failure must report exactly once; the first message starts
    // with the path, the second with the format name.
    EXPECT_EQ(Messages(), (std::vector<std::string>{path + "\nOut of disk space.",
                                                    std::string(kBmp) +
                                                        "\nNo export filter for this format."}));
}

TEST_F(BitmapExportTest, StopRequestWritesNoFile) {
    Container c;
    MakeContainer(*c.c, 3, 1, 1, 2, 2);
    testing::StoppedJobHolder stop;
    CBmpFormat entry;
    const std::string path = PathOf("s.bmp");
    EXPECT_EQ(entry.ExportCurrentImage(c.c, path.c_str(), kBmp, ExportSettings{}, stop.job), -1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace ostra
