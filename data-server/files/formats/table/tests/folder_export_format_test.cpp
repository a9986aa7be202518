// The folder export: numbered folders, file names per set and role, the grey TIFF's strips and
// bytes, and the two logs with their closing zero.
#include <data-server/files/formats/table/folder_export_file.h>
#include <data-server/files/formats/table/folder_export_format.h>
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/formats/table/tests/tiff_test_support.h>

#include <tiffio.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;
using testing::Sample;

using testing::Bytes;
using testing::Put16;
using testing::Put32;
using testing::ReadAll;
using testing::WriteAll;

// Exports recordings as numbered folders of grey TIFF files with an image log and an event log,
// and checks the results on disk. Whole exports go through the format list, while single TIFF
// files and the stopped export use the entry directly. TIFF contents are read with libtiff where
// the layout matters and compared byte by byte where the exact file matters. The settings point to
// a recording owned by the fixture, without which an export is refused.
constexpr const char* kFormat = "Attofluor 6.0";

using FakeRecording = testing::FixedRecording;

class FolderExportTest : public testing::FormatFolder {
protected:
    // The returned copy points to m_recording, so it may only be used while the fixture lives.
    ExportSettings Settings() {
        ExportSettings s;
        s.wavelengthChannels[0] = 0; // set 1: numerator 0, denominator 1, no ratio
        s.wavelengthChannels[1] = 1;
        s.recording = &m_recording;
        return s;
    }
    int Export(CImageContainer* c, const ExportSettings& settings) {
        // The last part of the path does not name the folder: the numbered folders are created
        // next to it, in out. It does appear in the head of the image log.
        return m_list.ExportFile(c, PathOf("out/x").c_str(), kFormat, settings, nullptr);
    }

    FakeRecording m_recording;
    CImageFormatList m_list;
    CFolderExportFormat m_entry;
};

TEST_F(FolderExportTest, EachExportClaimsTheNextNumberedFolder) {
    Container c;
    MakeContainer(*c.c, 2, 2, 1, 2, 3);
    ASSERT_EQ(Export(c.c, Settings()), 1);
    ASSERT_EQ(Export(c.c, Settings()), 1);
    for (const char* folder : {"out/00000001", "out/00000002"})
        EXPECT_TRUE(std::filesystem::is_directory(PathOf(folder))) << folder;
    EXPECT_FALSE(std::filesystem::exists(PathOf("out/00000003")));
    // Numerator from channel 0, denominator from channel 1, per time point.
    TIFFSetWarningHandler(nullptr);
    // A name is made of the set, the role (n for numerator, d for denominator) and the time point
    // counted from 1, so 1d000002.tif is channel 1 at stack 1.
    for (const auto& [name, channel, stack] :
         {std::tuple{"1n000001.tif", 0u, 0u}, std::tuple{"1d000001.tif", 1u, 0u},
          std::tuple{"1d000002.tif", 1u, 1u}}) {
        TIFF* tiff = TIFFOpen(PathOf((std::string("out/00000001/") + name).c_str()).c_str(), "r");
        ASSERT_NE(tiff, nullptr) << name;
        // TIFFReadScanline fills a whole row without knowing the buffer's size, so the vector must
        // hold all three samples.
        std::vector<std::uint8_t> row(3);
        ASSERT_EQ(TIFFReadScanline(tiff, row.data(), 1, 0), 1);
        EXPECT_EQ(row[2], Sample(channel, stack, 0, 1, 2)) << name;
        TIFFClose(tiff);
    }
    // The settings choose no ratio for set 1, so no r file may appear.
    EXPECT_FALSE(std::filesystem::exists(PathOf("out/00000001/1r000001.tif")));
}

// The rows per strip are 8192 / width rounded down, but not more than the image has. For 100 x 300
// that is 81 rows or 8100 bytes; three such strips cover 243 rows, and the fourth holds the other
// 57 in 5700 bytes. At width 64, 128 rows would fit, so all 10 go into one strip.
TEST_F(FolderExportTest, StripsHoldWholeRowsOfAtMost8192Bytes) {
    const struct {
        std::uint32_t width, rows, rowsPerStrip, strips, first, last;
    } cases[] = {
        {100, 300, 81, 4, 8100, 5700},
        {8192, 3, 1, 3, 8192, 8192},
        {64, 10, 10, 1, 640, 640},
    };
    // The handler is global to libtiff, so this silences its warnings for the rest of the test
    // process too.
    TIFFSetWarningHandler(nullptr);
    for (const auto& k : cases) {
        Container c;
        MakeContainer(*c.c, 1, 1, 1, k.rows, k.width);
        ASSERT_EQ(m_entry.WriteGreyTiffFile(c.c, 0, 0, PathOf("g.tif").c_str(), nullptr), 1);
        // The c in the mode turns off strip chopping, by which libtiff may present one large strip
        // as several; the test needs the strips as they are in the file.
        TIFF* tiff = TIFFOpen(PathOf("g.tif").c_str(), "rc");
        ASSERT_NE(tiff, nullptr);
        std::uint32_t rowsPerStrip = 0;
        toff_t* counts = nullptr;
        TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // The array belongs to the open TIFF, so it must be used before TIFFClose and must not be
        // freed.
        TIFFGetField(tiff, TIFFTAG_STRIPBYTECOUNTS, &counts);
        EXPECT_EQ(rowsPerStrip, k.rowsPerStrip);
        ASSERT_EQ(TIFFNumberOfStrips(tiff), k.strips);
        EXPECT_EQ(counts[0], k.first);
        EXPECT_EQ(counts[k.strips - 1], k.last);
        std::vector<std::uint8_t> row(k.width);
        ASSERT_EQ(TIFFReadScanline(tiff, row.data(), k.rows - 1, 0), 1);
        EXPECT_EQ(row[k.width - 1], Sample(0, 0, 0, k.rows - 1, k.width - 1));
        TIFFClose(tiff);
    }
}

TEST_F(FolderExportTest, GreyFileBytes) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 3);
    ASSERT_EQ(m_entry.WriteGreyTiffFile(c.c, 0, 0, PathOf("g.tif").c_str(), nullptr), 1);
    Bytes expected{'I', 'I'};
    Put16(expected, 42);
    // The directory starts behind everything else: 8 bytes of header, 6 of pixels, 16 for two
    // resolutions, 16 of text and 1 zero byte make 47.
    Put32(expected, 47);
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 3; ++x)
            expected.push_back(Sample(0, 0, 0, y, x));
    // The two resolutions are fractions, 300 / 1 each, and lie at offsets 14 and 22, where tags
    // 282 and 283 point.
    for (std::uint32_t v : {300u, 1u, 300u, 1u})
        Put32(expected, v);
    const char* software = "TVF 1.81 MAR-93";
    // The text has 15 characters; the sixteenth byte copied is its terminating zero, which the
    // count of 16 in tag 305 includes.
    expected.insert(expected.end(), software, software + 16);
    expected.push_back(0);
    // Each row gives tag, type, count and value. Where a value does not fit into the entry it is
    // an offset: the only strip starts at 8, right after the header, and the text at 30.
    testing::PutDirectory(expected, {{254, 4, 1, 0},
                                     {256, 4, 1, 3},
                                     {257, 4, 1, 2},
                                     {258, 3, 1, 8},
                                     {259, 3, 1, 1},
                                     {262, 3, 1, 1},
                                     {273, 4, 1, 8},
                                     {277, 3, 1, 1},
                                     {278, 4, 1, 2},
                                     {279, 4, 1, 6},
                                     {282, 5, 1, 14},
                                     {283, 5, 1, 22},
                                     {296, 3, 1, 2},
                                     {305, 2, 16, 30}});
    EXPECT_EQ(ReadAll(PathOf("g.tif")), expected);
}

TEST_F(FolderExportTest, LogsListFilesAndEventsWithAClosingZero) {
    Container c;
    MakeContainer(*c.c, 2, 3, 1, 2, 3);
    c->SetTimeInterval(2.0); // stacks at 0, 2 and 4 seconds
    ASSERT_TRUE(c->AddEvent(2.0, "at two"));
    // Lies after the last image at 4 seconds, to show that events beyond the images are logged as
    // well.
    ASSERT_TRUE(c->AddEvent(9.5, "late"));
    ExportSettings settings = Settings();
    // Without a denominator there is one file per time point, so the image log has three lines,
    // all with 1n names.
    settings.wavelengthChannels[1] = -1;
    ASSERT_EQ(Export(c.c, settings), 1);
    const std::string folder = PathOf("out/00000001/");
    const std::string date = ":Thu Dec 17 10:11:12 2026\r\n\r\n";
    std::string imageLog = ":IMAGE LOG\r\n:(" + PathOf("out/x") + ")\r\n" + date;
    for (int t = 1; t <= 3; ++t) {
        // The line contains the full folder path, so the buffer has to leave room for a long test
        // folder.
        char line[512];
        std::snprintf(
            line, sizeof line,
            "%6d : %10.2f sec : %6d : %s1n%06d.tif : ? : ?nm : ?nm :   0 :   0 :   3 :   2\r\n", t,
            2.0 * (t - 1), t, folder.c_str(), t);
        imageLog += line;
    }
    const Bytes log = ReadAll(folder + "imagelog.txt");
    // The + 1 takes in the string's terminating zero, because the log must end with a zero byte.
    EXPECT_EQ(log, Bytes(imageLog.c_str(), imageLog.c_str() + imageLog.size() + 1));

    // Unlike the image log, which names the path given to the export, this head names the log file
    // itself.
    const std::string experLog = ":EXPERIMENTAL LOG\r\n:(" + folder + "experlog.txt)\r\n" + date +
                                 "        2.00 sec. :      1 : at two \r\n"
                                 "        9.50 sec. :      2 : late \r\n";
    const Bytes exper = ReadAll(folder + "experlog.txt");
    EXPECT_EQ(exper, Bytes(experLog.c_str(), experLog.c_str() + experLog.size() + 1));
}

TEST_F(FolderExportTest, StopKeepsFinishedFilesAndWritesNoLogs) {
    Container c;
    MakeContainer(*c.c, 2, 2, 1, 2, 3);
    testing::StoppedJobHolder stop;
    // The job is stopped before the first image, so nothing has been written when the export
    // returns -1.
    EXPECT_EQ(m_entry.ExportImageLogFolder(c.c, PathOf("out/x").c_str(), Settings(), stop.job), -1);
    const std::string folder = PathOf("out/00000001/");
    // The folder is claimed before the stop takes effect and stays behind empty; is_empty would
    // throw if it did not exist.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(std::filesystem::exists(folder + "imagelog.txt"));
}

TEST_F(FolderExportTest, EntryIsAFolderFormatOfFourRatioSets) {
    std::int32_t wavelengths = 0, ratios = 0;
    EXPECT_TRUE(m_list.IsFolderFormat(kFormat));
    EXPECT_TRUE(m_entry.GetRatioChannelCounts(&wavelengths, &ratios, kFormat));
    // Each of the four sets takes two wavelengths, a numerator and a denominator, and one ratio: 4
    // * 2 = 8 and 4.
    EXPECT_EQ(wavelengths, 8);
    EXPECT_EQ(ratios, 4);
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    ExportSettings noRecording = Settings();
    noRecording.recording = nullptr;
    EXPECT_EQ(Export(c.c, noRecording), 0);
    EXPECT_EQ(Messages().back(), "No pixel data for file export.");
}

} // namespace
} // namespace ostra
