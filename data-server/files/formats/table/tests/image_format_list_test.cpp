// The format table: filter lists in table order, names by export number, the walk that finds
// the entry of a file or a name, the dispatch of an export by content, and file size texts.
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>

#include <tiffio.h>

#include <filesystem>
#include <fstream>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;

// Checks what the table answers when asked by name, by number or by file. A test builds a
// CImageFormatList, either the standard one or one from a function that returns its entries, and
// compares filter texts, entries and return values. Names obtained from an export number are
// handed back to ExportFile, which finds its entry by that text. Refusals are checked through the
// fixture's fake application: boxes pile up in Messages() during one test, so the loops note the
// count before a call and expect it to grow by exactly one.
class FormatListTest : public testing::FormatFolder {};

// A table whose image library offers PNG only.
CImageFormatList PngOnlyList() {
    // Two functions are nested here: the outer one builds the entries for the list, the inner one
    // tells the kit what its library offers. Fixing the inner answer keeps the expected filter
    // texts independent of the image plugins that Qt finds on the machine.
    return CImageFormatList([] {
        return MakeStandardFormatEntries([] {
            return CImagingKit::LibraryFormats{{"png"}, {"png"}};
        });
    });
}

// A filter text is a run of name|pattern| pairs in table order, closed by one more bar. Import
// names a codec format once, while export splits it by how it is written: JPEG appears once for
// import and three times for export, and the LZW variant of TIFF shows up for export alone.
TEST_F(FormatListTest, ImportFiltersStartWithOwnFileThenTheKitAndListEachCodecFormatOnce) {
    CImageFormatList list = PngOnlyList();
    std::string filter;
    ASSERT_TRUE(list.AppendFilters(filter, false));
    EXPECT_EQ(filter, "KYR 7 (*.kyr)|*.kyr|"
                      "TIFF 12-bit (*.tif)|*.tif|"
                      "TIFF 16-bit (*.tif)|*.tif|"
                      "Kyr 6 - TIFF (*.tif)|*.tif|"
                      "PNG - Portable Network Graphics (*.png)|*.png|"
                      "TIF - Tagged Image File (*.tif)|*.tif|"
                      "BMP - Windows Bitmap (*.bmp)|*.bmp|"
                      "GIF - CompuServe (*.gif)|*.gif|"
                      "JPEG - JPEG File Interchange Format (*.jpg)|*.jpg||");
    // The string still holds the import list when it goes in again. The expected text has nothing
    // but the export pairs, so the list starts the string afresh and does not add behind what is
    // there.
    ASSERT_TRUE(list.AppendFilters(filter, true));
    // One pattern in this text is a lone backslash, written as two in the literal, where the
    // others are of the form *.ext.
    EXPECT_EQ(filter, "Kyr 6 - TIFF RGB Planar (*.tif)|*.tif|"
                      "Kyr 6 - TIFF Chunky (*.tif)|*.tif|"
                      "TIFF 12-bit (*.tif)|*.tif|"
                      "TIFF 16-bit (*.tif)|*.tif|"
                      "Attofluor 6.0|\\|"
                      "MetaFluor 3.0 (*.inf)|*.inf|"
                      "PNG - Portable Network Graphics (*.png)|*.png|"
                      "TIF - Tagged Image File (*.tif)|*.tif|"
                      "TIFLZW - Compressed TIFF (*.tif)|*.tif|"
                      "BMP - Windows Bitmap (*.bmp)|*.bmp|"
                      "GIF - CompuServe (*.gif)|*.gif|"
                      "JPEG - Best Quality (*.jpg)|*.jpg|"
                      "JPEG - Medium Quality (*.jpg)|*.jpg|"
                      "JPEG - Highest Compression (*.jpg)|*.jpg||");
}

// The numbers are a contract with callers that store or pass them, so a changed order of the table
// must not move them: 1 is BMP although that entry stands far down in the export filter. Numbers
// outside 1 to 11, here 0 and 99, give false.
TEST_F(FormatListTest, ExportNumbersNameTheirFormats) {
    const struct {
        std::int32_t value;
        const char* name;
    } cases[] = {
        {0, nullptr},
        {1, "BMP - Windows Bitmap (*.bmp)"},
        {2, "JPEG - Highest Compression (*.jpg)"},
        {3, "JPEG - Medium Quality (*.jpg)"},
        {4, "JPEG - Best Quality (*.jpg)"},
        {5, "GIF - CompuServe (*.gif)"},
        {6, "TIF - Tagged Image File (*.tif)"},
        {7, "TIFLZW - Compressed TIFF (*.tif)"},
        {8, "TIFF 12-bit (*.tif)"},
        {9, "TIFF 16-bit (*.tif)"},
        {10, "Kyr 6 - TIFF RGB Planar (*.tif)"},
        {11, "Kyr 6 - TIFF Chunky (*.tif)"},
        {99, nullptr},
    };
    CImageFormatList list;
    for (const auto& c : cases) {
        // A fresh string for each number, so that a failed lookup can be seen to leave it empty
        // and no earlier name is mistaken for the result.
        std::string name;
        EXPECT_EQ(list.GetExportFormatName(name, c.value), c.name != nullptr) << c.value;
        // A null name in the table means that no text is expected. It is turned into an empty one
        // because a std::string cannot be compared with a null pointer.
        EXPECT_EQ(name, c.name != nullptr ? c.name : "");
    }
}

TEST_F(FormatListTest, ExportByNumberSevenWritesAnLzwTiffThroughTheCodec) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 4, 6);
    CImageFormatList list;
    std::string name;
    // ExportFile takes the format's name and not its number, so the number is translated first. A
    // failure here ends the test before a wrong name reaches the export.
    ASSERT_TRUE(list.GetExportFormatName(name, eExportTiffLzw));
    ExportSettings settings;
    settings.mono = true;
    const std::string path = PathOf("lzw.tif");
    ASSERT_EQ(list.ExportFile(c.c, path.c_str(), name.c_str(), settings, nullptr), 1);
    // The file is opened with libtiff directly, so the check does not lean on the reader of the
    // code under test.
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    // Zero is no TIFF compression scheme, so if the tag were missing and the variable stayed
    // untouched, the comparison below would still fail.
    std::uint16_t compression = 0;
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tiff);
    EXPECT_EQ(compression, COMPRESSION_LZW);
}

TEST_F(FormatListTest, UnknownFileIsRefusedWithItsPathUnlessQuiet) {
    const std::string path = PathOf("notes.txt");
    std::ofstream(path) << "not a picture";
    CImageFormatList list;
    // The quiet call comes first: the empty record after it proves that it showed no box, which
    // could not be told once the second call has added its own.
    EXPECT_EQ(list.FindFormatOfFile(path.c_str(), true), nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(list.FindFormatOfFile(path.c_str(), false), nullptr);
    // Comparing the whole vector checks the number of boxes as well as the text.
    EXPECT_EQ(Messages(), std::vector<std::string>{path + "\nNo import filter for this format."});
}

// What no format reads is told as what it is, and none of it blocks: a pipe without a writer
// and an endless device are refused before any entry opens them. A file that begins as an
// image file but is cut short is told as one that cannot be imported.
TEST_F(FormatListTest, WhatIsNoFileWithBytesIsToldAsWhatItIs) {
    // The made-up paths end in .tif or .gif, so their extensions promise an image and the refusal
    // has to come from what is found at the path.
    const std::string missing = PathOf("gone.tif");
    const std::string folder = PathOf("folder.tif");
    const std::string empty = PathOf("empty.tif");
    const std::string pipe = PathOf("pipe.tif");
    const std::string cutTiff = PathOf("cut.tif");
    const std::string cutGif = PathOf("cut.gif");
    std::filesystem::create_directory(folder);
    std::ofstream(empty).close();
    // A directory of nine entries that ends after its count; a GIF that ends in its header.
    std::ofstream(cutTiff, std::ios::binary) << std::string("II*\0\x08\0\0\0\x09\0", 10);
    // Seven bytes: the six of the signature and half of the 16-bit screen width. The signature is
    // enough to recognise a GIF, so the text is about a failed import and not about an unknown
    // format.
    std::ofstream(cutGif, std::ios::binary) << "GIF89a\x10";
    // Opening a pipe for reading waits until somebody opens it for writing. An entry that tried
    // would hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string text;
    } cases[] = {
        {missing, missing + "\nCan not open file.\nNo such file or directory"},
        {folder, folder + "\nis not a file: a folder, a device or a pipe holds no image."},
        {pipe, pipe + "\nis not a file: a folder, a device or a pipe holds no image."},
        {"/dev/zero", "/dev/zero\nis not a file: a folder, a device or a pipe holds no image."},
        {empty, empty + "\nThe file is empty."},
        {cutTiff, cutTiff + "\nUnable to import this TIFF file."},
        {cutGif, cutGif + "\nUnable to import from this file."},
    };
    CImageFormatList list;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Boxes of the earlier cases are still in the record, hence the count taken before the
        // call.
        const std::size_t before = Messages().size();
        EXPECT_EQ(list.FindFormatOfFile(c.path.c_str(), false), nullptr);
        const std::vector<std::string> shown = Messages();
        // This must be an ASSERT: with no box at all, back() below would be called on an empty
        // vector.
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back(), c.text);
    }
}

// Little-endian bytes of a 16- or 32-bit value, for the hostile files below.
void Put(std::string& bytes, std::uint32_t value, int width) {
    // The lowest byte goes first: 1u << 30 with width 4 becomes 00 00 00 40. Width may be 4 at
    // most, as a shift of a 32-bit value by 32 or more is undefined.
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Files of a few hundred bytes whose headers claim gigabytes of image are refused before any
// memory is taken for them.
TEST_F(FormatListTest, AFileThatClaimsMoreImageThanItHoldsIsRefused) {
    // The zero byte is pushed on its own because a string built from a plain literal ends at the
    // first zero.
    std::string tiff = "II*";
    tiff.push_back('\0');
    Put(tiff, 8, 4);
    // The rows are tag, type and value. They describe one line of 1u << 30 samples with 8 bits,
    // held in a strip of as many bytes, in a file of 198 bytes.
    const std::uint32_t tags[][3] = {{256, 4, 1u << 30}, {257, 4, 1}, {258, 3, 8},
                                     {259, 3, 1},        {262, 3, 1}, {273, 4, 200},
                                     {277, 3, 1},        {278, 4, 1}, {279, 4, 1u << 30}};
    Put(tiff, 9, 2);
    for (const auto& tag : tags) {
        Put(tiff, tag[0], 2);
        Put(tiff, tag[1], 2);
        Put(tiff, 1, 4);
        // Type 3 is a 16-bit value, yet four bytes are written for it too. With the low byte
        // first, the value lands in the first two bytes of the field, where TIFF expects it.
        Put(tiff, tag[2], 4);
    }
    Put(tiff, 0, 4);
    // The header, the count, nine entries of 12 bytes and the closing offset make 8 + 2 + 108 + 4
    // = 122 bytes, so 76 bytes of filler follow.
    tiff.resize(198, '\x55');

    std::string bmp = "BM";
    // 54 bytes of headers, 1024 for a palette of 256 four-byte entries and 64 bytes of pixels give
    // 1142. The sizes in the header are true to the file; the width of 0x7FFFFFFF is what cannot
    // be, since one 8-bit row of it needs about 2 GiB.
    Put(bmp, 54 + 1024 + 64, 4);
    Put(bmp, 0, 4);
    Put(bmp, 54 + 1024, 4);
    for (const std::uint32_t field : {40u, 0x7FFFFFFFu, 1u})
        Put(bmp, field, 4);
    Put(bmp, 1, 2);
    Put(bmp, 8, 2);
    for (int i = 0; i < 6; ++i)
        Put(bmp, 0, 4);
    bmp.resize(54 + 1024 + 64, '\0');

    // Screen and image both claim 65535 by 65535, over four billion pixels, with a few bytes of
    // data behind them. The literals that contain zero bytes are given an explicit length, or they
    // would be cut at the first zero.
    std::string gif = "GIF89a";
    Put(gif, 65535, 2);
    Put(gif, 65535, 2);
    gif += std::string("\x00\x00\x00", 3);
    gif += ',';
    for (const std::uint32_t field : {0u, 0u, 65535u, 65535u})
        Put(gif, field, 2);
    gif += std::string("\x00\x08\x02\x00\x01\x00\x3B", 7);

    // The rows refer to the three strings above and copy nothing, which works because those
    // strings outlive the array.
    const struct {
        const char* name;
        const std::string& bytes;
    } files[] = {{"huge.tif", tiff}, {"wide.bmp", bmp}, {"screen.gif", gif}};
    CImageFormatList list;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the list reads the file.
        std::ofstream(PathOf(f.name), std::ios::binary) << f.bytes;
        const std::size_t before = Messages().size();
        ImageDimensions dimensions;
        double x = 0, y = 0, z = 0;
        EXPECT_FALSE(list.ReadImageDimensions(dimensions, nullptr, 0, {&x, &y, &z},
                                              PathOf(f.name).c_str(), false));
        const std::vector<std::string> shown = Messages();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back(), PathOf(f.name) + "\nis damaged: it claims an image far larger than "
                                                 "its data can hold.");
    }
}

TEST_F(FormatListTest, UnknownExportNameAndMissingPixelsAreReported) {
    CImageFormatList list;
    ExportSettings settings;
    // The container is null in this call too, yet the box is about the name: the format is looked
    // up before the pixels are checked.
    EXPECT_EQ(list.ExportFile(nullptr, PathOf("a.bmp").c_str(), "PCX", settings, nullptr), 0);
    EXPECT_EQ(list.ExportFile(nullptr, PathOf("a.bmp").c_str(), "BMP - Windows Bitmap (*.bmp)",
                              settings, nullptr),
              0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"PCX\nNo export filter for this format.",
                                                    "No pixel data for file export."}));
}

TEST_F(FormatListTest, FileSizeTextSwitchesUnitsAtKilobyteAndMegabyte) {
    // The values sit on both sides of each switch. 1048575 / 1024 is 1023.99902, shown with three
    // decimals as 1023.999, and one byte more moves to the next unit.
    const struct {
        std::uintmax_t size;
        const char* text;
    } cases[] = {
        {1, "1 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.000 kByte"},
        {1048575, "1023.999 kByte"},
        {1048576, "1.000 MByte"},
        // Beyond 4 GiB the whole size counts, not its low 32 bits ("10 Bytes").
        {(std::uintmax_t{1} << 32) + 10, "4096.000 MByte"},
    };
    CImageFormatList list;
    // The size text is asked of an entry and not of the list; BMP merely serves as one that
    // exists.
    CImageFileFormat* entry = list.FindExportFormat("BMP - Windows Bitmap (*.bmp)");
    ASSERT_NE(entry, nullptr);
    for (const auto& c : cases) {
        const std::string path = PathOf("sized");
        // Reopening the same path cuts it to zero length, then resize_file sets the wanted size
        // without this test writing gigabytes of data.
        std::ofstream(path).close();
        std::filesystem::resize_file(path, c.size);
        std::string text;
        ASSERT_TRUE(entry->GetFileSizeText(text, path.c_str())) << c.size;
        EXPECT_EQ(text, c.text);
    }
    std::ofstream(PathOf("empty")).close();
    std::string text;
    // An empty and a missing file both give false, so there is no text of zero bytes to expect.
    EXPECT_FALSE(entry->GetFileSizeText(text, PathOf("empty").c_str()));
    EXPECT_FALSE(entry->GetFileSizeText(text, PathOf("missing").c_str()));
}

// Records which export operation the table chose.
class RecordingEntry : public CImageFileFormat {
public:
    // The string is not owned and must outlive the entry, which writes its choice there.
    RecordingEntry(std::string* called, bool ratio) : m_called(called), m_ratio(ratio) {}
    const char* GetName() const override { return "Fake"; }
    bool CanImport() const override { return false; }
    bool CanExport() const override { return true; }
    bool GetRatioChannelCounts(std::int32_t* wavelengths, std::int32_t* ratios,
                               const char*) override {
        // The counts are written just for a ratio format; otherwise the caller's values stay as
        // they were.
        if (m_ratio) {
            *wavelengths = 3;
            *ratios = 1;
        }
        return m_ratio;
    }
    int ExportAllImages(CImageContainer*, const char*, const char*, const ExportSettings&,
                        CProgressThread*) override {
        *m_called = "all";
        // 1 is the result for success, which ExportFile hands on to its caller.
        return 1;
    }
    int ExportCurrentImage(CImageContainer*, const char*, const char*, const ExportSettings&,
                           CProgressThread*) override {
        *m_called = "current";
        return 1;
    }
    int ExportWindowImages(CImageContainer*, const char*, const char*, const ExportSettings&,
                           CProgressThread*) override {
        *m_called = "window";
        return 1;
    }

protected:
    const char* GetPattern() const override { return "*.x"; }

private:
    std::string* m_called;
    bool m_ratio;
};

TEST_F(FormatListTest, ExportContentChoosesTheOperationAndRatioFormatsAlwaysWriteAll) {
    // Without ratios the content decides: the current image, the series as a whole, or one of the
    // window kinds. With ratios the two contents tried here, which would give "current" and
    // "window", both turn into "all".
    const struct {
        ExportContent content;
        bool ratio;
        const char* called;
    } cases[] = {
        {ExportContent::kCurrentImage, false, "current"},
        {ExportContent::kSeries, false, "all"},
        {ExportContent::kGalleryBitmap, false, "window"},
        {ExportContent::kWindowImage, false, "window"},
        {ExportContent::kEveryXYImage, false, "window"},
        {ExportContent::kXYWindow, false, "window"},
        {ExportContent::kEveryXYWindow, false, "window"},
        {ExportContent::kCurrentImage, true, "all"},
        {ExportContent::kXYWindow, true, "all"},
    };
    // A real container is needed although the fake entry ignores it, since ExportFile refuses a
    // null one before it chooses an operation.
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    for (const auto& k : cases) {
        // Declared ahead of the list, so it is destroyed after the entry that points to it. It
        // starts empty, so a case in which no operation ran would fail the comparison.
        std::string called;
        CImageFormatList list([&] {
            std::vector<std::unique_ptr<CImageFileFormat>> entries;
            entries.push_back(std::make_unique<RecordingEntry>(&called, k.ratio));
            return entries;
        });
        ExportSettings settings;
        settings.content = k.content;
        EXPECT_EQ(list.ExportFile(c.c, "x", "Fake", settings, nullptr), 1);
        EXPECT_EQ(called, k.called) << static_cast<int>(k.content) << " ratio " << k.ratio;
        std::int32_t wavelengths = 0;
        std::int32_t ratios = 0;
        EXPECT_EQ(list.GetRatioChannelCounts(&wavelengths, &ratios, "Fake"), k.ratio);
    }
}

} // namespace
} // namespace ostra
