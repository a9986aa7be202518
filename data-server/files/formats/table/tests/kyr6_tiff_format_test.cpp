// The previous generation's image file: the bytes written, what other readers see, the
// information block, the colour map, numbered sets back as stacks or planes, the files the
// reader refuses, and what a stopped export leaves.
#include <data-server/display/channel_display_table.h>
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/kyr6_tiff_format.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/formats/table/tests/libtiff_view.h>
#include <data-server/files/formats/table/tests/tiff_test_support.h>

#include <tiffio.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;
using testing::ReadSample;
using testing::Sample;

using testing::Bytes;
using testing::Put16;
using testing::Put32;
using testing::ReadAll;
using testing::U16;
using testing::U32;
using testing::WriteAll;

// Writes files with the two export layouts and examines them three ways: as raw bytes at computed
// positions, through libtiff as an independent reader, and through the import side of the same
// format. Several tests patch a good file at known offsets and read it again, which relies on the
// directory standing at byte 8 with entries of 12 bytes. Export goes through the table as a user's
// export would, while m_reader is asked directly where the reader itself is under test.
constexpr const char* kPlanar = "Kyr 6 - TIFF RGB Planar (*.tif)";
constexpr const char* kChunky = "Kyr 6 - TIFF Chunky (*.tif)";

void PutText(Bytes& b, const char* text) {
    // The closing zero is copied too, as TIFF counts it in the length of a text: 24 characters
    // make the count of 25 in the first test.
    b.insert(b.end(), text, text + std::strlen(text) + 1);
}

// The directory entry of `tag` in a file whose directory is at 8: its byte position.
std::optional<std::size_t> FindEntry(const Bytes& b, std::uint16_t tag) {
    // The count takes two bytes at 8, so entry i starts at 10 + 12 * i. Within an entry the tag is
    // at 0, the type at 2, the number of values at 4 and the value or its offset at 8.
    const std::uint16_t count = U16(b, 8);
    for (std::size_t i = 0; i < count; ++i)
        if (U16(b, 10 + 12 * i) == tag)
            return 10 + 12 * i;
    // Absence is a proper answer: one test expects it for the planar configuration.
    return std::nullopt;
}

using LibTiffView = testing::LibTiffView<std::uint8_t>;

LibTiffView ReadWithLibTiff(const std::string& path) {
    return testing::ReadWithLibTiff<std::uint8_t>(path);
}

class Kyr6TiffFormatTest : public testing::FormatFolder {
protected:
    int Export(CImageContainer* c, const char* name, const char* format,
               const ExportSettings& settings) {
        return m_list.ExportFile(c, PathOf(name).c_str(), format, settings, nullptr);
    }

    CImageFormatList m_list;
    // Used directly where this reader must do the work, so that no other TIFF entry of the table
    // can take the file first.
    CKyr6TiffFormat m_reader{CKyr6TiffFormat::Role::kImport};
};

TEST_F(Kyr6TiffFormatTest, OneChannelFilePacksItsTextsBehindTheDirectory) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 3);
    // WriteImage with these arguments writes a file without the entry 34412, which the exports
    // through the table further down do carry. That keeps the expected bytes short enough to spell
    // out.
    CKyr6TiffFormat writer(CKyr6TiffFormat::Role::kPlanarExport);
    ASSERT_EQ(
        writer.WriteImage(c.c, 0, {0, 1, 2}, PathOf("g.tif").c_str(), {}, nullptr, false, false),
        1);

    Bytes expected{'I', 'I'};
    Put16(expected, 42);
    Put32(expected, 8);
    // Twelve entries end at 8 + 2 + 144 + 4 = 158, where the first text begins. The others follow
    // without gaps: 158 + 25 = 183, 183 + 30 = 213, and 213 + 16 = 229.
    testing::PutDirectory(expected, {{254, 4, 1, 0},
                                     {256, 4, 1, 3},
                                     {257, 4, 1, 2},
                                     {258, 3, 1, 8},
                                     {259, 3, 1, 1},
                                     {262, 3, 1, 1},
                                     {271, 2, 25, 158},
                                     {272, 2, 30, 183},
                                     {273, 4, 1, 230},
                                     {277, 3, 1, 1},
                                     {279, 4, 1, 6},
                                     {305, 2, 16, 213}});
    PutText(expected, "Vebo Halmo Moru, Germany");
    PutText(expected, "Laser Scan Microscope - KYR 7");
    PutText(expected, "TVF 1.81 MAR-93");
    expected.push_back(0); // to the even offset 230
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 3; ++x)
            expected.push_back(Sample(0, 0, 0, y, x));
    // The sum is 239, while the pixels take 230 to 235, so three zeros close the file.
    expected.resize(6 + 162 + 71); // the size made up front; zeros behind the pixels
    EXPECT_EQ(ReadAll(PathOf("g.tif")), expected);
}

TEST_F(Kyr6TiffFormatTest, OneChannelOrMonoHasNoPlanarConfiguration) {
    const struct {
        std::uint32_t channels;
        bool mono;
    } cases[] = {{1, false}, {3, true}};
    for (const auto& k : cases) {
        Container c;
        MakeContainer(*c.c, k.channels, 1, 1, 512, 512);
        ExportSettings settings;
        settings.mono = k.mono;
        // Mono writes the channel assigned to red. Choosing the last one, 2 of three, shows that
        // the setting is followed and channel 0 is not simply taken.
        settings.channelForRed = static_cast<std::int32_t>(k.channels) - 1;
        ASSERT_EQ(Export(c.c, "one.tif", kPlanar, settings), 1);
        const LibTiffView v = ReadWithLibTiff(PathOf("one.tif"));
        EXPECT_EQ(v.samples, 1);
        // Looked up in the raw bytes, because a TIFF reader may report a default for a tag that is
        // not there.
        EXPECT_FALSE(FindEntry(ReadAll(PathOf("one.tif")), 284));
        EXPECT_EQ(v.photometric, PHOTOMETRIC_MINISBLACK);
        // The last pixel of the image, so a file that ends early or has wrong row lengths would be
        // caught. For channel 2 the pattern gives 200 + 1533 + 511 = 2244, kept as 196 in eight
        // bits.
        EXPECT_EQ(v.At(0, 511, 511), Sample(k.channels - 1, 0, 0, 511, 511));
    }
}

TEST_F(Kyr6TiffFormatTest, PlanarAndChunkyRgbLeaveUnassignedColoursZero) {
    for (const char* format : {kPlanar, kChunky}) {
        SCOPED_TRACE(format);
        Container c;
        MakeContainer(*c.c, 2, 1, 1, 3, 5);
        ExportSettings settings; // red 0, green 1, blue 2: there is no channel 2
        ASSERT_EQ(Export(c.c, "rgb.tif", format, settings), 1);
        const LibTiffView v = ReadWithLibTiff(PathOf("rgb.tif"));
        ASSERT_EQ(v.samples, 3);
        // Comparing the pointers is enough here, as format is taken from these same two constants.
        EXPECT_EQ(v.planar, format == kPlanar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
        for (std::uint32_t y = 0; y < 3; ++y)
            for (std::uint32_t x = 0; x < 5; ++x) {
                EXPECT_EQ(v.At(0, x, y), Sample(0, 0, 0, y, x));
                EXPECT_EQ(v.At(1, x, y), Sample(1, 0, 0, y, x));
                // The third colour has no channel behind it but still takes its place in the file,
                // filled with zeros.
                EXPECT_EQ(v.At(2, x, y), 0);
            }
    }
}

TEST_F(Kyr6TiffFormatTest, SetOfTimeSeriesCarriesStackTimeAndImageNumberInItsBlock) {
    Container c;
    MakeContainer(*c.c, 2, 3, 1, 4, 4);
    c->m_scanType = 3;
    // Given in metres; the block holds micrometres, so 0.5e-6 is found there as 0.5.
    c->SetVoxelSize(0.5e-6, 0.25e-6, 2e-6);
    c->SetTimeInterval(1.5);
    ExportSettings settings;
    settings.content = ExportContent::kSeries;
    ASSERT_EQ(Export(c.c, "a.tif", kChunky, settings), 1);
    for (std::uint32_t n = 0; n < 3; ++n) {
        char name[16];
        // The three stacks become a000.tif, a001.tif and a002.tif: the number is put between the
        // name and its extension.
        std::snprintf(name, sizeof name, "a%03u.tif", n);
        const Bytes file = ReadAll(PathOf(name));
        const auto entry = FindEntry(file, 34412);
        ASSERT_TRUE(entry) << name;
        EXPECT_EQ(U32(file, *entry + 4), 416u);
        // The entry's value field holds the offset of the block; the positions below count from
        // there.
        const std::size_t block = U32(file, *entry + 8);
        EXPECT_EQ(U16(file, block), 0x494C);
        EXPECT_EQ(U16(file, block + 2), 2);
        EXPECT_EQ(U32(file, block + 4), 10u | 1u << 5); // two channels, a series in time
        EXPECT_EQ(U16(file, block + 8), 4);
        EXPECT_EQ(U32(file, block + 24), n);
        float z = 0;
        // Copied byte by byte, since the position in the file need not be aligned for a float. For
        // a series in time this place holds the time of stack 1 and not the 2 micrometres set as
        // the third voxel size.
        std::memcpy(&z, &file[block + 40], 4);
        EXPECT_FLOAT_EQ(z, static_cast<float>(c->GetStackTime(1)));
        float x = 0;
        std::memcpy(&x, &file[block + 32], 4);
        EXPECT_FLOAT_EQ(x, 0.5f);
    }

    // Opened at the second file, the set reads from there on, one stack per file.
    ImageDimensions d;
    ASSERT_TRUE(m_list.ReadImageDimensions(d, nullptr, 0, {}, PathOf("a001.tif").c_str(), false));
    EXPECT_EQ(d.stacks, 2u);
    // Two channels went out, but a colour file has three samples per pixel, so three come back.
    EXPECT_EQ(d.channels, 3u);
    Container back;
    ASSERT_EQ(
        m_list.ImportFile(back.c, nullptr, nullptr, PathOf("a001.tif").c_str(), settings, nullptr),
        1);
    ASSERT_EQ(back->GetDimensions().stacks, 2u);
    // Stack 0 of what was read is stack 1 of the source, because reading began at the second file:
    // 100 + 40 + 9 + 2 = 151.
    EXPECT_EQ(ReadSample(*back.c, 1, 0, 0, 3, 2), Sample(1, 1, 0, 3, 2));
    EXPECT_EQ(ReadSample(*back.c, 0, 1, 0, 3, 2), Sample(0, 2, 0, 3, 2));
    EXPECT_EQ(back->m_scanType, 3);
    // The time went through a 32-bit float in the file, so the expected value is rounded the same
    // way before the comparison.
    EXPECT_DOUBLE_EQ(back->GetTimeInterval(), static_cast<float>(c->GetStackTime(1)));
}

TEST_F(Kyr6TiffFormatTest, WriteReadWriteGivesTheSameBytes) {
    for (const char* format : {kPlanar, kChunky}) {
        // Two channels are not tried, since such a file reads back with three. Rows of 9 by 7 give
        // an odd number of bytes per plane, so padding has to come out alike as well.
        for (const std::uint32_t channels : {1u, 3u}) {
            SCOPED_TRACE(::testing::Message() << format << " " << channels);
            Container c;
            MakeContainer(*c.c, channels, 1, 1, 7, 9);
            c->SetVoxelSize(0.2e-6, 0.3e-6, 1e-6);
            ASSERT_EQ(Export(c.c, "a.tif", format, ExportSettings{}), 1);
            Container back;
            ASSERT_EQ(m_list.ImportFile(back.c, nullptr, nullptr, PathOf("a.tif").c_str(),
                                        ExportSettings{}, nullptr),
                      1);
            ASSERT_EQ(Export(back.c, "b.tif", format, ExportSettings{}), 1);
            // Whatever the writer stores and the reader drops or changes, such as the voxel size,
            // would make the second file differ.
            EXPECT_EQ(ReadAll(PathOf("a.tif")), ReadAll(PathOf("b.tif")));
        }
    }
}

TEST_F(Kyr6TiffFormatTest, ChangedDisplayTableTravelsAsColourMap) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    CChannelDisplayTable* table = c->GetChannelDisplayTable();
    ASSERT_NE(table, nullptr);
    std::array<std::uint8_t, 256> red{}, zero{};
    for (std::size_t i = 0; i < 256; ++i)
        red[i] = static_cast<std::uint8_t>(i);
    // The brightness makes the shown palette differ from the ramp that was set, so the test can
    // tell which of the two is stored.
    ASSERT_TRUE(table->SetBrightness(0, 0.7));
    ASSERT_TRUE(table->SetPalette(red.data(), zero.data(), zero.data()));
    // The map holds the palette as the table shows it, brightness included.
    std::array<std::array<std::uint8_t, 256>, 3> shown{};
    ASSERT_TRUE(table->GetPalette(shown[0].data(), shown[1].data(), shown[2].data()));
    ASSERT_EQ(Export(c.c, "map.tif", kPlanar, ExportSettings{}), 1);

    const Bytes file = ReadAll(PathOf("map.tif"));
    const auto entry = FindEntry(file, 320);
    ASSERT_TRUE(entry);
    // 256 values for each of three colours.
    EXPECT_EQ(U32(file, *entry + 4), 768u);
    const std::size_t map = U32(file, *entry + 8);
    // The colours follow one another, 256 values of 16 bits apiece, so entry 100 of blue is at 2 *
    // (512 + 100) = 1224. Multiplying by 257 stretches eight bits to sixteen: 255 becomes 65535
    // and 100 becomes 25700.
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t i : {0u, 100u, 255u})
            EXPECT_EQ(U16(file, map + 2 * (256 * k + i)), 257 * shown[k][i]) << k << " " << i;
    EXPECT_EQ(ReadWithLibTiff(PathOf("map.tif")).photometric, PHOTOMETRIC_PALETTE);

    Container back;
    ASSERT_EQ(m_reader.ImportImages(back.c, nullptr, nullptr, PathOf("map.tif").c_str(),
                                    ExportSettings{}, nullptr),
              1);
    std::array<std::array<std::uint8_t, 256>, 3> read{};
    ASSERT_TRUE(
        back->GetChannelDisplayTable()->GetPalette(read[0].data(), read[1].data(), read[2].data()));
    // Brightness is already part of the stored colours, so the table read back has to show them
    // unchanged and must not apply it a second time.
    EXPECT_EQ(read, shown);
    std::string text;
    ASSERT_TRUE(m_list.GetFileDescription(text, PathOf("map.tif").c_str()));
    EXPECT_EQ(text.substr(0, 21), "2 x 2\n8-bpp, palette\n");
}

TEST_F(Kyr6TiffFormatTest, LineScanAndSingleSampleFilesBecomeStacks) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 3);
    ASSERT_EQ(Export(c.c, "f.tif", kPlanar, ExportSettings{}), 1);
    const Bytes written = ReadAll(PathOf("f.tif"));
    // The place of the block's flags in the file, four bytes behind the start of the block.
    const std::size_t flags = U32(written, *FindEntry(written, 34412) + 8) + 4;
    const struct {
        std::uint32_t flags;
        std::uint32_t stacks, planes, lines, samples;
    } cases[] = {
        {1u << 5 | 1u << 8, 2, 1, 1, 3}, // file row r: stack r
        {1u << 5 | 1u << 9, 3, 2, 1, 1}, // file row r, column x: plane r of stack x
    };
    for (const auto& k : cases) {
        // Starts from the untouched file again, so the flags of the case before do not linger.
        Bytes file = written;
        for (int i = 0; i < 4; ++i)
            file[flags + i] = static_cast<std::uint8_t>(k.flags >> (8 * i));
        WriteAll(PathOf("g.tif"), file);
        Container back;
        ASSERT_EQ(m_reader.ImportImages(back.c, nullptr, nullptr, PathOf("g.tif").c_str(),
                                        ExportSettings{}, nullptr),
                  1);
        const ImageDimensions d = back->GetDimensions();
        EXPECT_EQ((std::array{d.stacks, d.planes, d.lines, d.samples}),
                  (std::array{k.stacks, k.planes, k.lines, k.samples}));
        const bool single = (k.flags & 1u << 9) != 0;
        // The same six samples are looked for in both arrangements. Row 1, column 2 holds 3 + 2 =
        // 5: as lines it is sample 2 of stack 1, as single samples it is plane 1 of stack 2.
        for (std::uint32_t r = 0; r < 2; ++r)
            for (std::uint32_t x = 0; x < 3; ++x)
                EXPECT_EQ(single ? ReadSample(*back.c, 0, x, r, 0, 0)
                                 : ReadSample(*back.c, 0, r, 0, 0, x),
                          Sample(0, 0, 0, r, x));
    }
}

TEST_F(Kyr6TiffFormatTest, ReaderRefusesWhatItCannotPlaceInTheFile) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 3);
    CKyr6TiffFormat writer(CKyr6TiffFormat::Role::kPlanarExport);
    ASSERT_EQ(
        writer.WriteImage(c.c, 0, {0, 1, 2}, PathOf("g.tif").c_str(), {}, nullptr, false, false),
        1);
    const Bytes good = ReadAll(PathOf("g.tif"));
    // The return value tells that the file could be examined, and found carries the verdict. The
    // good file has to pass first, or the refusals below would prove nothing.
    bool found = false;
    ASSERT_TRUE(m_reader.IsFileOfFormat(PathOf("g.tif").c_str(), &found));
    ASSERT_TRUE(found);

    // Entry k's value field is at 10 + 12k + 8.
    const struct {
        // Four bytes are overwritten at the given place. 239 is the length of the file and so the
        // first offset outside it; the width, in entry 1, has its value at 10 + 12 + 8 = 30.
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"directory beyond the end", 4, 239},
        {"entries beyond the end", 8, 0xFFFF},
        {"sixteen bits", 10 + 12 * 3 + 8, 16},
        {"compressed", 10 + 12 * 4 + 8, 5},
        {"width beyond the container", 10 + 12 * 1 + 8, 9000},
        {"rows per strip equal to the height", 10 + 12 * 9, 278 | 4u << 16},
    };
    for (const auto& k : cases) {
        Bytes damaged = good;
        for (int i = 0; i < 4; ++i)
            damaged.at(k.at + i) = static_cast<std::uint8_t>(k.value >> (8 * i));
        // This case needs a whole new entry: the table supplied its tag and type, and count and
        // value are filled in here. The image is 2 lines high, so 2 rows per strip is its full
        // height.
        if (std::strcmp(k.what, "rows per strip equal to the height") == 0) {
            // SamplesPerPixel's slot becomes RowsPerStrip 2 (count 1).
            for (int i = 0; i < 4; ++i) {
                damaged.at(k.at + 4 + i) = i == 0 ? 1 : 0;
                damaged.at(k.at + 8 + i) = i == 0 ? 2 : 0;
            }
        }
        WriteAll(PathOf("bad.tif"), damaged);
        // Set to true before the call, so a reader that forgot to give a verdict would fail the
        // check.
        found = true;
        EXPECT_TRUE(m_reader.IsFileOfFormat(PathOf("bad.tif").c_str(), &found)) << k.what;
        EXPECT_FALSE(found) << k.what;
    }

    // Pixels that run past the end are refused at import, before the container grows.
    Bytes cut = good;
    // The pixels begin at 230, so two of the six remain while the directory stays whole.
    cut.resize(232);
    WriteAll(PathOf("cut.tif"), cut);
    Container target;
    EXPECT_EQ(m_reader.ImportImages(target.c, nullptr, nullptr, PathOf("cut.tif").c_str(),
                                    ExportSettings{}, nullptr),
              0);
    EXPECT_EQ(Messages().back(), PathOf("cut.tif") + "\nUnable to import this TIFF file.");
    // No channels means that the container was left unallocated by the refused import.
    EXPECT_EQ(target->GetDimensions().channels, 0u);
}

TEST_F(Kyr6TiffFormatTest, PlanesThatDoNotFollowEachOtherAreReadFromTheirOwnStrips) {
    Container c;
    MakeContainer(*c.c, 3, 1, 1, 4, 6);
    ASSERT_EQ(Export(c.c, "planes.tif", kPlanar, ExportSettings{}), 1);
    Bytes b = ReadAll(PathOf("planes.tif"));
    // The red and the blue plane trade places, and their strip offsets with them.
    const std::optional<std::size_t> strips = FindEntry(b, 273);
    ASSERT_TRUE(strips);
    ASSERT_EQ(U32(b, *strips + 4), 3u);
    // With three strips the entry holds the offset of a list of three 32-bit offsets: red at 0,
    // green at 4 and blue at 8.
    const std::size_t list = U32(b, *strips + 8);
    const std::size_t red = U32(b, list), blue = U32(b, list + 8), plane = 4 * 6;
    // Pixels and offsets are both exchanged, so the file still describes the same picture and just
    // the order of the planes in it has changed.
    std::swap_ranges(b.begin() + std::ptrdiff_t(red), b.begin() + std::ptrdiff_t(red + plane),
                     b.begin() + std::ptrdiff_t(blue));
    for (int i = 0; i < 4; ++i)
        std::swap(b.at(list + std::size_t(i)), b.at(list + 8 + std::size_t(i)));
    WriteAll(PathOf("planes.tif"), b);
    // libtiff confirms that before the reader is tried, so a failure below lies with the reader
    // and not with the patched file.
    const LibTiffView v = ReadWithLibTiff(PathOf("planes.tif"));
    ASSERT_EQ(v.At(0, 2, 1), Sample(0, 0, 0, 1, 2)) << "the file is sound";

    Container back;
    ASSERT_EQ(m_reader.ImportImages(back.c, nullptr, nullptr, PathOf("planes.tif").c_str(),
                                    ExportSettings{}, nullptr),
              1);
    // A reader that found the first plane and simply read on would get wrong colours here; this
    // one has to follow the offset of each plane.
    for (std::uint32_t ch = 0; ch < 3; ++ch)
        for (std::uint32_t y = 0; y < 4; ++y)
            for (std::uint32_t x = 0; x < 6; ++x)
                ASSERT_EQ(ReadSample(*back.c, ch, 0, 0, y, x), Sample(ch, 0, 0, y, x))
                    << ch << " " << x << "," << y;
}

TEST_F(Kyr6TiffFormatTest, StoppedSetLeavesNoPartialFile) {
    Container c;
    MakeContainer(*c.c, 1, 3, 1, 4, 4);
    ExportSettings settings;
    settings.content = ExportContent::kSeries;
    testing::StoppedJobHolder stop;
    // -1 marks a stopped export and is distinct from 1 for success and 0 for failure.
    EXPECT_EQ(m_list.ExportFile(c.c, PathOf("a.tif").c_str(), kChunky, settings, stop.job), -1);
    // The whole folder is checked and not just a000.tif, so neither a finished nor a begun file of
    // the set may remain under another name.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}

} // namespace
} // namespace ostra
