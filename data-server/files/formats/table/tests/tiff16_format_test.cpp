// The 16-bit TIFF entries: the bytes they write, the strips other readers see, the value scales
// both ways, the reader's refusal of damaged files, and what a failed or stopped write leaves.
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/formats/table/tests/libtiff_view.h>
#include <data-server/files/formats/table/tests/tiff_test_support.h>
#include <data-server/files/formats/table/tiff16_format.h>

#include <tiffio.h>

#include <sys/resource.h>

#include <array>
#include <csignal>
#include <cstring>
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

// Overwrites four bytes in place, lowest byte first, as the II byte order of these files has it. A
// two-byte field set this way also has the two bytes after it replaced. An offset outside the
// buffer throws.
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// Field type codes of TIFF directory entries, for values of two and of four bytes.
constexpr std::uint16_t kShort = 3, kLong = 4;
using testing::PutDirectory;

// A 12-bit container of one channel; `value` gives (x, line).
template <class Value>
void Make12BitContainer(CImageContainer& c, std::uint32_t samples, std::uint32_t lines,
                        Value value) {
    // The lines are written as 12-bit samples, so the values must stay within 0 to 4095 and reach
    // the writer without being scaled on the way in.
    const std::vector<std::int32_t> types{SampleType::k12Bit};
    ASSERT_TRUE(c.Allocate(1, 1, 1, lines, samples, types, AllocationKind::kCommitted, nullptr));
    std::vector<std::uint16_t> line(samples);
    for (std::uint32_t y = 0; y < lines; ++y) {
        for (std::uint32_t x = 0; x < samples; ++x)
            line[x] = value(x, y);
        ASSERT_TRUE(c.WriteLine(0, 0, 0, y, samples, SampleType::k12Bit, line.data()));
    }
}

// Reads the whole line, as the container hands out lines, and picks one sample. The time index is
// fixed at 0, so planes are the only stack axis a test can reach through it.
std::uint16_t Read12(CImageContainer& c, std::uint32_t ch, std::uint32_t z, std::uint32_t y,
                     std::uint32_t x) {
    std::vector<std::uint16_t> line(c.GetDimensions().samples);
    EXPECT_TRUE(c.ReadLine(ch, 0, z, y, static_cast<std::int64_t>(line.size()), SampleType::k12Bit,
                           line.data()));
    return line.at(x);
}

// What libtiff makes of a file.
using LibTiffView16 = testing::LibTiffView<std::uint16_t>;

LibTiffView16 ReadWithLibTiff16(const std::string& path) {
    return testing::ReadWithLibTiff<std::uint16_t>(path);
}

// A grey 16-bit file written by libtiff, for the import from other programs.
void WriteLibTiffGrey(const std::string& path, std::uint32_t width, std::uint32_t rows,
                      const std::vector<std::uint16_t>& values) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, rows);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    // One row per strip gives a layout our own writer does not produce for such narrow images, so
    // the reader has to follow the strip arrays.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    for (std::uint32_t y = 0; y < rows; ++y) {
        // The row is copied because TIFFWriteScanline takes a pointer to data that is not const.
        std::vector<std::uint16_t> row(values.begin() + y * width,
                                       values.begin() + (y + 1) * width);
        ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), y, 0), 1);
    }
    TIFFClose(tiff);
}

// The two entries differ only in the value scale. m_twelve stores 12-bit samples unchanged and
// 8-bit samples times 16; m_sixteen stores them times 16 and times 256.
class Tiff16FormatTest : public testing::FormatFolder {
protected:
    // Writes image 0 without a job. The channels stand for red, green and blue, and with mono only
    // the first is used. The default {0, 1, 2} also suits a container of one channel, which gives
    // a file of one sample per pixel.
    int Write(CTiff16Format& entry, CImageContainer* c, const char* name, bool chunky,
              std::array<std::int32_t, 3> channels = {0, 1, 2}, bool mono = false) {
        return entry.WriteImage(c, 0, channels, PathOf(name).c_str(), nullptr, chunky, mono);
    }

    CTiff16Format m_twelve{true};
    CTiff16Format m_sixteen{false};
};

TEST_F(Tiff16FormatTest, OneChannelFileHasDataAtEightAndTheDirectoryLast) {
    Container c;
    // The values differ in both bytes from row to row, so swapped bytes or swapped rows would show
    // in the comparison.
    Make12BitContainer(*c.c, 3, 2, [](std::uint32_t x, std::uint32_t y) {
        return static_cast<std::uint16_t>(0x100 * y + x + 1);
    });
    ASSERT_EQ(Write(m_twelve, c.c, "one.tif", true), 1);

    Bytes expected{'I', 'I'};
    Put16(expected, 42);
    // 8 bytes of header and 6 samples of 2 bytes put the directory at 20.
    Put32(expected, 20);
    for (std::uint16_t v : {0x001, 0x002, 0x003, 0x101, 0x102, 0x103})
        Put16(expected, v);
    // The comparison also fixes the order of the entries: 277 stands after 279, not in ascending
    // order. Ten entries make the directory 2 + 120 + 4 bytes long and the file 146.
    PutDirectory(expected, {{254, kLong, 1, 0},
                            {256, kLong, 1, 3},
                            {257, kLong, 1, 2},
                            {258, kShort, 1, 16},
                            {259, kShort, 1, 1},
                            {262, kShort, 1, 1},
                            {273, kLong, 1, 8},
                            {278, kLong, 1, 2},
                            {279, kLong, 1, 12},
                            {277, kShort, 1, 1}});
    EXPECT_EQ(ReadAll(PathOf("one.tif")), expected);
}

TEST_F(Tiff16FormatTest, ChunkyRgbFileCarriesItsBitsBeforeTheDirectory) {
    Container c;
    MakeContainer(*c.c, 3, 1, 1, 1, 1); // samples 0, 100, 200
    ASSERT_EQ(Write(m_sixteen, c.c, "rgb.tif", true), 1);

    Bytes expected{'I', 'I'};
    Put16(expected, 42);
    // The pixel takes 6 bytes from offset 8 and the three bit depths another 6 from offset 14, so
    // the directory starts at 20 here too.
    Put32(expected, 20);
    for (std::uint16_t v : {0, 100 * 256, 200 * 256})
        Put16(expected, static_cast<std::uint16_t>(v));
    for (int i = 0; i < 3; ++i)
        Put16(expected, 16);
    // Three SHORT values do not fit into the four-byte value field, so entry 258 holds the offset
    // 14. The file of one channel has its 16 in the entry itself and carries no entry 284.
    PutDirectory(expected, {{254, kLong, 1, 0},
                            {256, kLong, 1, 1},
                            {257, kLong, 1, 1},
                            {258, kShort, 3, 14},
                            {259, kShort, 1, 1},
                            {262, kShort, 1, 2},
                            {273, kLong, 1, 8},
                            {278, kLong, 1, 1},
                            {279, kLong, 1, 6},
                            {277, kShort, 1, 3},
                            {284, kShort, 1, 1}});
    EXPECT_EQ(ReadAll(PathOf("rgb.tif")), expected);
}

TEST_F(Tiff16FormatTest, StripsFollowTheWidthAndOtherReadersSeeThePixels) {
    // A strip holds as many rows as fit into 16384 bytes of one channel, but no more than the
    // image has. 100 samples take 200 bytes, so 81 rows fit, and the last of 300 rows leave 57 x
    // 200 = 11400 bytes. Chunky RGB keeps the row count of one channel and gets strips three times
    // as large: 16 x 512 x 6 = 49152.
    const struct {
        std::uint32_t width, rows, channels;
        bool chunky;
        std::uint32_t rowsPerStrip, strips;
        std::uint64_t full, last;
    } cases[] = {
        {512, 512, 1, true, 16, 32, 16384, 16384},  {64, 64, 3, true, 64, 1, 24576, 24576},
        {512, 512, 3, true, 16, 32, 49152, 49152},  {100, 300, 1, true, 81, 4, 16200, 11400},
        {100, 300, 3, false, 81, 12, 16200, 11400}, // each plane ends in its own short strip
        {8192, 3, 1, true, 1, 3, 16384, 16384},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.width << " x " << k.rows << " x " << k.channels);
        Container c;
        MakeContainer(*c.c, k.channels, 1, 1, k.rows, k.width);
        ASSERT_EQ(Write(m_twelve, c.c, "s.tif", k.chunky), 1);
        const LibTiffView16 v = ReadWithLibTiff16(PathOf("s.tif"));
        EXPECT_EQ(v.rowsPerStrip, k.rowsPerStrip);
        // The strip count is asserted because front and back below need a list that is not empty.
        ASSERT_EQ(v.strips, k.strips);
        EXPECT_EQ(v.byteCounts.front(), k.full);
        EXPECT_EQ(v.byteCounts.back(), k.last);
        EXPECT_EQ(v.bits, 16);
        EXPECT_EQ(v.samples, k.channels);
        // Last row and column of the last channel, through the strips other readers follow.
        const std::uint32_t x = k.width - 1, y = k.rows - 1, ch = k.channels - 1;
        // The container holds 8-bit samples, and the 12-bit entry brings them into its range by a
        // factor of 16.
        EXPECT_EQ(v.At(ch, x, y), Sample(ch, 0, 0, y, x) * 16);
        EXPECT_EQ(v.At(0, 1, 0), Sample(0, 0, 0, 0, 1) * 16);
    }
}

TEST_F(Tiff16FormatTest, SixteenBitScalesByWhatTheEntryNames) {
    Container eight;
    MakeContainer(*eight.c, 1, 1, 1, 2, 200);
    ASSERT_EQ(Write(m_sixteen, eight.c, "8.tif", true), 1);
    const LibTiffView16 v8 = ReadWithLibTiff16(PathOf("8.tif"));
    // 8-bit data in steps of 256: 0 .. 65280.
    for (std::uint32_t x : {0u, 1u, 199u})
        EXPECT_EQ(v8.At(0, x, 1), Sample(0, 0, 0, 1, x) * 256);

    Container twelve;
    Make12BitContainer(*twelve.c, 2, 1, [](std::uint32_t x, std::uint32_t) {
        // The two ends of the 12-bit range: the 16-bit entry turns 4095 into 65520 and 1 into 16,
        // while the 12-bit entry leaves 4095 as it is.
        return static_cast<std::uint16_t>(x == 0 ? 4095 : 1);
    });
    ASSERT_EQ(Write(m_sixteen, twelve.c, "16.tif", true), 1);
    ASSERT_EQ(Write(m_twelve, twelve.c, "12.tif", true), 1);
    EXPECT_EQ(ReadWithLibTiff16(PathOf("16.tif")).At(0, 0, 0), 65520);
    EXPECT_EQ(ReadWithLibTiff16(PathOf("16.tif")).At(0, 1, 0), 16);
    EXPECT_EQ(ReadWithLibTiff16(PathOf("12.tif")).At(0, 0, 0), 4095);
}

TEST_F(Tiff16FormatTest, MonoAndMissingChannelsDecideTheSamples) {
    Container c;
    MakeContainer(*c.c, 2, 1, 1, 3, 4);
    // The first channel is 1, so the file must follow the channel list and not simply take channel
    // 0.
    ASSERT_EQ(Write(m_twelve, c.c, "mono.tif", true, {1, 0, 0}, true), 1);
    const LibTiffView16 mono = ReadWithLibTiff16(PathOf("mono.tif"));
    EXPECT_EQ(mono.samples, 1);
    EXPECT_EQ(mono.At(0, 3, 2), Sample(1, 0, 0, 2, 3) * 16);

    // Blue unassigned, green beyond the channels: zero planes.
    ASSERT_EQ(Write(m_twelve, c.c, "rgb.tif", false, {1, 5, -1}), 1);
    const LibTiffView16 rgb = ReadWithLibTiff16(PathOf("rgb.tif"));
    ASSERT_EQ(rgb.samples, 3);
    EXPECT_EQ(rgb.At(0, 3, 2), Sample(1, 0, 0, 2, 3) * 16);
    EXPECT_EQ(rgb.At(1, 3, 2), 0);
    EXPECT_EQ(rgb.At(2, 3, 2), 0);
}

TEST_F(Tiff16FormatTest, WriteReadWriteGivesTheSameBytes) {
    for (const bool chunky : {true, false}) {
        SCOPED_TRACE(chunky ? "chunky" : "planar");
        Container c;
        MakeContainer(*c.c, 3, 1, 1, 300, 100); // largest value above 127: nothing is rescaled
        ASSERT_EQ(Write(m_sixteen, c.c, "a.tif", chunky), 1);
        Container back;
        ExportSettings settings;
        ASSERT_EQ(m_sixteen.ImportImages(back.c, nullptr, nullptr, PathOf("a.tif").c_str(),
                                         settings, nullptr),
                  1);
        // Followed through for a sample of 100: the file holds 25600, the import divides by 16 and
        // stores 1600, and the second write multiplies by 16 again. No bits are lost, so both
        // files agree byte for byte.
        EXPECT_EQ(Read12(*back.c, 2, 0, 299, 99), Sample(2, 0, 0, 299, 99) * 16);
        ASSERT_EQ(Write(m_sixteen, back.c, "b.tif", chunky), 1);
        EXPECT_EQ(ReadAll(PathOf("a.tif")), ReadAll(PathOf("b.tif")));
    }
}

TEST_F(Tiff16FormatTest, ImportBringsTheLargestValueIntoTwelveBits) {
    // The import scales by the power of two that brings the largest value to 12 bits. 255 has 8
    // bits and is multiplied by 16, 65535 has 16 and is divided by 16, 4095 stays. All values of a
    // file share this factor, and an image of zeros has none to find.
    const struct {
        std::vector<std::uint16_t> file;
        std::vector<std::uint16_t> imported;
    } cases[] = {
        {{0, 1, 17, 255}, {0, 16, 272, 4080}},     // 8-bit values x 16
        {{0, 16, 4096, 65535}, {0, 1, 256, 4095}}, // 16-bit values / 16
        {{0, 7, 2048, 4095}, {0, 7, 2048, 4095}},  // already 12-bit
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& k : cases) {
        WriteLibTiffGrey(PathOf("in.tif"), 2, 2, k.file);
        Container c;
        ASSERT_EQ(m_twelve.ImportImages(c.c, nullptr, nullptr, PathOf("in.tif").c_str(),
                                        ExportSettings{}, nullptr),
                  1);
        // The four values fill a 2 x 2 image row by row, so index i lies in row i / 2 and column i
        // % 2.
        for (std::uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(Read12(*c.c, 0, 0, i / 2, i % 2), k.imported[i]) << k.file[i];
    }
}

TEST_F(Tiff16FormatTest, RowsReadBeforeTheLargestValueAreScaledByIt) {
    // 64 x 3000 samples span several of the reader's blocks; every row holds 7 but one, which
    // holds the largest value: the rows before it were read while smaller values set the scale.
    constexpr std::uint32_t kWidth = 64, kRows = 3000;
    // The bright row comes first, in the middle and last, so that none, half or nearly all rows
    // are read before it.
    for (const std::uint32_t brightRow : {0U, 1500U, kRows - 1}) {
        std::vector<std::uint16_t> values(std::size_t{kWidth} * kRows, 7);
        // Only column 5 is bright. Column 0 holds 7 in the bright row as well, which lets the loop
        // below expect one value for every row.
        values[std::size_t{brightRow} * kWidth + 5] = 65535;
        WriteLibTiffGrey(PathOf("tall.tif"), kWidth, kRows, values);
        Container c;
        ASSERT_EQ(m_twelve.ImportImages(c.c, nullptr, nullptr, PathOf("tall.tif").c_str(),
                                        ExportSettings{}, nullptr),
                  1);
        // With 65535 as the largest value the divisor is 16, and 7 / 16 is 0. A row still scaled
        // by the smaller values read before would hold something else.
        for (const std::uint32_t y : {0U, 700U, 1499U, 2999U})
            EXPECT_EQ(Read12(*c.c, 0, 0, y, 0), 0) << "row " << y << ", bright " << brightRow;
        EXPECT_EQ(Read12(*c.c, 0, 0, brightRow, 5), 4095) << brightRow;
    }
}

TEST_F(Tiff16FormatTest, NumberedSetImportsFromTheChosenFileOn) {
    Container c;
    MakeContainer(*c.c, 1, 3, 1, 2, 2); // three time points: a000 .. a002
    ExportSettings settings;
    settings.content = ExportContent::kSeries;
    CImageFormatList list;
    ASSERT_EQ(
        list.ExportFile(c.c, PathOf("a.tif").c_str(), "TIFF 16-bit (*.tif)", settings, nullptr), 1);
    ImageDimensions d;
    // The set is read from the chosen number upwards: a001 and a002 count, a000 does not. The
    // files become planes of the container, although they were written from time points.
    ASSERT_TRUE(list.ReadImageDimensions(d, nullptr, 0, {}, PathOf("a001.tif").c_str(), false));
    EXPECT_EQ(d.planes, 2u);
    EXPECT_EQ(d.GetSampleType(0), SampleType::k12Bit);
    Container back;
    ASSERT_EQ(
        list.ImportFile(back.c, nullptr, nullptr, PathOf("a001.tif").c_str(), settings, nullptr),
        1);
    ASSERT_EQ(back->GetDimensions().planes, 2u);
    // Time point 2 holds 80 + x + 3y at its largest 84: the import scales it by 2^3 / 2^4.
    EXPECT_EQ(Read12(*back.c, 0, 1, 1, 1), Sample(0, 2, 0, 1, 1) * 16 * 2);
}

TEST_F(Tiff16FormatTest, DescriptionGivesSizeKindAndFileSize) {
    CImageFormatList list;
    Container c;
    Make12BitContainer(*c.c, 3, 2, [](std::uint32_t, std::uint32_t) { return std::uint16_t{9}; });
    ASSERT_EQ(Write(m_twelve, c.c, "d.tif", true), 1);
    std::string text;
    ASSERT_TRUE(list.GetFileDescription(text, PathOf("d.tif").c_str()));
    // 146 bytes are 8 of header, 12 of pixels and 126 of directory.
    EXPECT_EQ(text, "3 x 2\n16-bit, no palette\n146 Bytes");
}

// Byte offsets of the one-channel golden file (3 x 2, directory at 20) and of a file with
// strip arrays (100 x 300: 4 strips, arrays at 8 + 60000).
constexpr std::size_t kDirectory = 20;
// Skips the two-byte entry count and the entries before, each 12 bytes long, then the tag, type
// and count of the entry itself, 8 bytes together.
constexpr std::size_t EntryValue(std::size_t entry) {
    return kDirectory + 2 + 12 * entry + 8;
}

TEST_F(Tiff16FormatTest, DamagedFilesAreRefusedBeforeAnyPixelIsRead) {
    Container small;
    Make12BitContainer(*small.c, 3, 2,
                       [](std::uint32_t, std::uint32_t) { return std::uint16_t{1}; });
    ASSERT_EQ(Write(m_twelve, small.c, "g.tif", true), 1);
    const Bytes good = ReadAll(PathOf("g.tif"));
    Container large;
    MakeContainer(*large.c, 1, 1, 1, 300, 100);
    ASSERT_EQ(Write(m_twelve, large.c, "m.tif", true), 1);
    const Bytes multi = ReadAll(PathOf("m.tif"));
    // The strip offsets follow the pixels, four of 4 bytes each, and then the four byte counts.
    // Together they take 32 bytes, and the directory comes next.
    const std::size_t arrays = 8 + 100 * 300 * 2;
    const std::size_t multiDirectory = arrays + 32;

    // Each row damages one field of a good file, or cuts the file when truncate is not 0, in which
    // case at and value are not used. The numbers lie just beyond what is allowed where possible:
    // offset 146 is the length of the small file, a strip of 12 bytes from 140 ends at 152, and 3
    // strips of 81 rows cover only 243 of 300. The last row also serves the import after the loop.
    const struct {
        const char* what;
        const Bytes* base;
        std::size_t at;
        std::uint32_t value;
        std::size_t truncate = 0;
    } cases[] = {
        {"directory beyond the end", &good, 4, 146},
        {"entries beyond the end", &good, kDirectory, 0xFFFF},
        {"eight bits", &good, EntryValue(3), 8},
        {"compressed", &good, EntryValue(4), 5},
        {"width beyond the container", &good, EntryValue(1), 9000},
        {"strip beyond the end", &good, EntryValue(6), 140},
        {"strip offsets not LONG", &good, kDirectory + 2 + 12 * 6 + 2, 3},
        {"no rows per strip", &good, EntryValue(7), 0},
        {"cut short", &good, 0, 0, 100},
        {"offset array beyond the end", &multi, multiDirectory + 2 + 12 * 6 + 8, 0xFFFFFFF0},
        {"fewer strips than rows", &multi, multiDirectory + 2 + 12 * 6 + 4, 3},
        {"last strip beyond the end", &multi, arrays + 16 + 12, 0x7FFFFFFF},
    };
    for (const auto& k : cases) {
        // Works on a copy, as several rows start from the same good file.
        Bytes damaged = *k.base;
        if (k.truncate != 0)
            damaged.resize(k.truncate);
        else
            Set32(damaged, k.at, k.value);
        WriteAll(PathOf("bad.tif"), damaged);
        bool found = true;
        // A damaged file is an answer, not a failed check: the call returns true and clears found,
        // which starts as true.
        EXPECT_TRUE(m_twelve.IsFileOfFormat(PathOf("bad.tif").c_str(), &found)) << k.what;
        EXPECT_FALSE(found) << k.what;
    }
    // bad.tif still holds the last case of the table, a byte count that runs past the end. Import
    // refuses it with a message and the result 0.
    Container target;
    EXPECT_EQ(m_twelve.ImportImages(target.c, nullptr, nullptr, PathOf("bad.tif").c_str(),
                                    ExportSettings{}, nullptr),
              0);
    EXPECT_EQ(Messages().back(), PathOf("bad.tif") + "\nis not a valid 16-bit TIFF file.");
}

TEST_F(Tiff16FormatTest, StoppedOrFailedWriteLeavesNoFile) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 64, 64);
    // A stopped job gives -1 and a fault gives 0. In both cases the folder must be empty
    // afterwards, which also makes the second check independent of the first.
    testing::StoppedJobHolder stop;
    EXPECT_EQ(
        m_sixteen.WriteImage(c.c, 0, {0, 1, 2}, PathOf("s.tif").c_str(), stop.job, true, false),
        -1);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));

    // A file size limit refuses the space: a write fault with room left on the disk.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered, so the process may raise it again. The image needs 64 x 64 x
    // 2 = 8192 bytes of pixels, far more than the 1024 allowed.
    struct rlimit small = old;
    small.rlim_cur = 1024;
    // Going over the limit raises SIGXFSZ, which ends the process by default. It has to be ignored
    // before the limit is set, so that the write fails with an error the writer can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // that whatever the test program writes to files itself is not cut off.
    const int result =
        m_sixteen.WriteImage(c.c, 0, {0, 1, 2}, PathOf("f.tif").c_str(), nullptr, true, false);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
    EXPECT_EQ(Messages().back(), PathOf("f.tif") + "\nUnable to write to image file.");
}

TEST_F(Tiff16FormatTest, WriterRefusesImagesAndChannelsTheContainerLacks) {
    Container c;
    MakeContainer(*c.c, 1, 2, 1, 2, 2);
    // The container has two time points, so 2 is the first image index it lacks.
    EXPECT_EQ(m_twelve.WriteImage(c.c, 2, {0, 1, 2}, PathOf("x.tif").c_str(), nullptr, true, false),
              0);
    // Red names channel 1 of a container that has only channel 0. A missing green or blue channel
    // becomes a zero plane, but the first channel has to exist.
    EXPECT_EQ(m_twelve.WriteImage(c.c, 0, {1, 0, 0}, PathOf("x.tif").c_str(), nullptr, true, false),
              0);
    // The whole list is compared, so each refusal gives exactly one message.
    EXPECT_EQ(Messages(), (std::vector<std::string>(2, "Invalid parameter on write tiff file.")));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}

TEST_F(Tiff16FormatTest, ImportAdvancesOnceOverTheImageOrEndsWhenStopped) {
    // 3 x 100 x 300 chunky spans several of the reader's blocks, and its first block changes the
    // scale, so that block is scaled twice but counted once.
    class RunningJob : public CProgressThread {
    public:
        // Never asks to stop, so the import runs to its end and the job only gathers progress.
        bool WaitForStopRequest(std::int64_t) override { return false; }
    };
    Container c;
    MakeContainer(*c.c, 3, 1, 1, 300, 100);
    for (const bool chunky : {true, false}) {
        SCOPED_TRACE(chunky ? "chunky" : "planar");
        ASSERT_EQ(Write(m_sixteen, c.c, "p.tif", chunky), 1);
        // The job is new for each layout, so its progress starts afresh. It is given up with
        // Release, and only after GetProgress has been read.
        auto* job = new RunningJob;
        Container back;
        EXPECT_EQ(m_sixteen.ImportImages(back.c, nullptr, nullptr, PathOf("p.tif").c_str(),
                                         ExportSettings{}, job),
                  1);
        EXPECT_NEAR(job->GetProgress(), 1.0, 1e-9);
        job->Release();
        EXPECT_EQ(Read12(*back.c, 1, 0, 299, 99), Sample(1, 0, 0, 299, 99) * 16);

        // A stopped import returns -1. It gets its own container, so the one checked above plays
        // no part in it.
        testing::StoppedJobHolder stop;
        Container stopped;
        EXPECT_EQ(m_sixteen.ImportImages(stopped.c, nullptr, nullptr, PathOf("p.tif").c_str(),
                                         ExportSettings{}, stop.job),
                  -1);
    }
}

TEST_F(Tiff16FormatTest, ImportIntoAContainerKeptOnDiskFillsEveryLine) {
    Container c;
    MakeContainer(*c.c, 3, 1, 1, 300, 100);
    // The paging folder lies inside the folder of the test and is created before the container is
    // told to use it.
    const std::filesystem::path paging = m_folder / "paging";
    std::filesystem::create_directories(paging);
    for (const bool chunky : {true, false}) {
        SCOPED_TRACE(chunky ? "chunky" : "planar");
        ASSERT_EQ(Write(m_sixteen, c.c, "d.tif", chunky), 1);
        Container back;
        // Both settings are made before the import, because the import allocates the container and
        // they decide where its lines are kept.
        back->SetUseDisk(true);
        back->SetTemporaryFolder(paging.string());
        ASSERT_EQ(m_sixteen.ImportImages(back.c, nullptr, nullptr, PathOf("d.tif").c_str(),
                                         ExportSettings{}, nullptr),
                  1);
        std::string mapping;
        bool paged = false;
        // Confirms that the line really is paged. Without this check the test would also pass with
        // a container in memory and show nothing new.
        ASSERT_TRUE(back->GetMappingOfLine(mapping, 0, 0, 0, nullptr, &paged));
        EXPECT_TRUE(paged);
        std::vector<std::uint16_t> line(100);
        for (std::uint32_t ch = 0; ch < 3; ++ch)
            for (std::uint32_t y = 0; y < 300; ++y) {
                // All 3 x 300 x 100 samples are compared, since a block missed at a page or strip
                // border could lie anywhere. The factor 16 is the 256 of the writer divided by the
                // 16 of the import.
                ASSERT_TRUE(back->ReadLine(ch, 0, 0, y, 100, SampleType::k12Bit, line.data()));
                for (std::uint32_t x = 0; x < 100; ++x)
                    ASSERT_EQ(line[x], Sample(ch, 0, 0, y, x) * 16) << ch << " " << y << " " << x;
            }
    }
}

} // namespace
} // namespace ostra
