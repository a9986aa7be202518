// The own image file: bytes at the places the layout fixes, what libtiff makes of them, round
// trips with reduction, several containers, and the refusal of damaged files.
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/small_file_system.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/tests/codec_test_support.h>
#include <data-server/files/image-file/container_file_parts.h>
#include <data-server/files/image-file/image_rows.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/files/image-file/kyr_image_file_access.h>
#include <data-server/files/image-file/lzw_coder.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/image_memory_pool.h>

#include <platform/sync/event.h>

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace ostra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the image file by writing containers, then reading the bytes at fixed offsets, handing
// the file to libtiff, or loading it back. Make allocates a container and has Fill give each
// sample the value of Pattern or noise, so a check can work out what a place must hold. Container
// gives its counted object up with Release when the test ends, also after a failed assertion.
// EntryOf and InfoBlockOf find places in the saved bytes, and some tests change bytes there before
// loading. Golden files come from the source tree.
struct Container {
    CImageContainer* c = new CImageContainer;
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container() { c->Release(); }
    CImageContainer* operator->() const { return c; }
};

// The sample of a channel at (x, line, plane, stack): a smooth ramp unless noise is asked for.
std::uint32_t Pattern(std::int64_t ch, std::int64_t x, std::int64_t line, std::int64_t plane,
                      std::int64_t stack) {
    return static_cast<std::uint32_t>(ch * 40 + x + 3 * line + 17 * plane + 29 * stack);
}

// The dimensions are read back from the container, which must be allocated before. The seed is
// fixed, and the samples are drawn in the order of the loops, so another nesting would change the
// noise and with it the golden file made from it.
void Fill(CImageContainer& c, bool noise = false) {
    const ImageDimensions d = c.GetDimensions();
    std::mt19937 gen(5);
    for (std::uint32_t ch = 0; ch < d.channels; ++ch) {
        const std::int32_t type = d.GetSampleType(ch);
        for (std::uint32_t t = 0; t < d.stacks; ++t)
            for (std::uint32_t z = 0; z < d.planes; ++z)
                for (std::uint32_t y = 0; y < d.lines; ++y) {
                    // Four bytes per sample hold a line of the widest type, float; narrower types
                    // use the front part.
                    std::vector<std::uint8_t> line(d.samples * 4);
                    for (std::uint32_t x = 0; x < d.samples; ++x) {
                        const std::uint32_t v = noise ? gen() : Pattern(ch, x, y, z, t);
                        if (type == SampleType::k8Bit)
                            line[x] = static_cast<std::uint8_t>(v);
                        else if (type == SampleType::k12Bit) {
                            const auto w = static_cast<std::uint16_t>(v & 0xFFF);
                            std::memcpy(&line[2 * x], &w, 2);
                        } else {
                            // Halving gives values with a fraction, 51 becomes 25.5, so a detour
                            // through integers would show.
                            const float f = static_cast<float>(v) * 0.5f;
                            std::memcpy(&line[4 * x], &f, 4);
                        }
                    }
                    // A fatal assertion leaves only this function; the calling test goes on.
                    ASSERT_TRUE(c.WriteLine(ch, t, z, y, d.samples, type, line.data()));
                }
    }
}

// One type in the list stands for all channels; otherwise the list needs one per channel. The
// voxel sizes differ per axis, 2e-7, 3e-7 and 1e-6, so that a mix-up shows in the file.
void Make(CImageContainer& c, std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
          std::uint32_t lines, std::uint32_t samples, std::vector<std::int32_t> types,
          std::int32_t scanType = 0, bool noise = false) {
    if (types.size() == 1)
        types.resize(channels, types[0]);
    ASSERT_TRUE(c.Allocate(channels, stacks, planes, lines, samples, types,
                           AllocationKind::kCommitted, nullptr));
    c.m_scanType = scanType;
    c.SetVoxelSize(2e-7, 3e-7, 1e-6);
    Fill(c, noise);
}

// A file that cannot be opened gives an empty vector, so a comparison fails and the checked reads
// below throw.
Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary and is closed at the end of the statement, so the file is complete
// when the next line opens it. An older file of that name is cut to the new length.
void WriteAll(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}
// Low byte first: E8 03 reads as 1000. at() throws beyond the end, which GoogleTest reports as a
// failure of that test instead of reading foreign memory.
std::uint32_t U16(const Bytes& b, std::size_t at) {
    return b.at(at) | (b.at(at + 1) << 8);
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}
double F64(const Bytes& b, std::size_t at) {
    double v;
    std::memcpy(&v, &b.at(at), 8);
    return v;
}
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(v >> (8 * i));
}

// The entry of `tag` in the IFD at `ifd`: its offset in the file.
std::size_t EntryOf(const Bytes& b, std::size_t ifd, std::uint32_t tag) {
    // An IFD is a 2-byte entry count and 12-byte entries: tag, type, count, then the value or its
    // offset. Callers therefore add 4 to the result for the count and 8 for the value.
    for (std::uint32_t i = 0; i < U16(b, ifd); ++i)
        if (U16(b, ifd + 2 + 12 * i) == tag)
            return ifd + 2 + 12 * i;
    // The failure is recorded but the test runs on with offset 0, the file header.
    ADD_FAILURE() << "no tag " << tag;
    return 0;
}
// Offsets within a container count from its own first byte, so the container's start is added
// twice: to reach its first IFD, and again to the block offset kept in tag 34412.
std::size_t InfoBlockOf(const Bytes& b, std::size_t container = 0) {
    return container + U32(b, EntryOf(b, container + U32(b, container + 4), 34412) + 8);
}

// GoogleTest makes a fresh object for each test, so a reduction set on m_file in one test does not
// reach the next.
class KyrImageFileTest : public testing::CodecFolder {
protected:
    static void SetUpTestSuite() {
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandler(nullptr);
    }
    std::string Path(const char* name) const { return File(name).string(); }

    CKyrImageFile m_file;
};

TEST_F(KyrImageFileTest, OneChannelStackHasTheDirectoryAndBlockWhereTheLayoutPutsThem) {
    Container c;
    Make(*c.c, 1, 1, 2, 3, 5, {SampleType::k8Bit});
    c->SetTimeInterval(0.25);
    ASSERT_EQ(m_file.Save(Path("a.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    const Bytes b = ReadAll(File("a.kyr"));
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{'I', 'I', 42, 0, 8, 0, 0, 0}));
    // Image IFD 0: 10 entries + 34412; thumbnail IFD 0: 10; image IFD 1: 10; thumbnail IFD 1.
    const std::size_t ifd0 = 8, thumb0 = ifd0 + 2 + 11 * 12 + 4, ifd1 = thumb0 + 126,
                      thumb1 = ifd1 + 126, info = thumb1 + 126;
    // The places follow from the entry counts: 8 + 2 + 11 * 12 + 4 = 146 for the first thumbnail
    // IFD, then 126 bytes for each IFD of ten entries, giving 272, 398 and 524 for the information
    // block.
    ASSERT_EQ(U16(b, ifd0), 11U);
    const std::uint32_t tags[] = {254, 256, 257, 258, 259, 262, 273, 277, 279, 284, 34412};
    for (std::size_t i = 0; i < std::size(tags); ++i)
        EXPECT_EQ(U16(b, ifd0 + 2 + 12 * i), tags[i]) << i;
    // The four bytes behind the last entry link image and thumbnail IFDs into one chain, which
    // ends with 0.
    EXPECT_EQ(U32(b, ifd0 + 2 + 11 * 12), thumb0);
    EXPECT_EQ(U32(b, thumb0 + 2 + 120), ifd1);
    EXPECT_EQ(U32(b, ifd1 + 2 + 120), thumb1);
    EXPECT_EQ(U32(b, thumb1 + 2 + 120), 0U);
    EXPECT_EQ(U32(b, EntryOf(b, ifd0, 34412) + 4), 512U);
    EXPECT_EQ(U32(b, EntryOf(b, ifd0, 34412) + 8), info);
    EXPECT_EQ(U16(b, EntryOf(b, ifd0, 262) + 8), 1U);
    // One strip of 5 x 3 bytes. With a single channel the count fits into the entry itself and no
    // list is needed.
    EXPECT_EQ(U32(b, EntryOf(b, ifd0, 279) + 8), 15U);
    EXPECT_EQ(U32(b, EntryOf(b, thumb0, 254) + 8), 1U);

    EXPECT_EQ(U32(b, info), 0x0400494CU);
    EXPECT_EQ(U32(b, info + 4), 512U);
    // Samples, lines, planes, channels, stacks and the sample type.
    const std::uint32_t dims[] = {5, 3, 2, 1, 1, 1};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(U32(b, info + 8 + 4 * i), dims[i]) << i;
    // 5 x 3 in a box of 8 x 8 (halved four times for 15 samples).
    EXPECT_EQ(U32(b, info + 32), 8U);
    // The thumbnail keeps the proportions, cut to whole lines: 3 * 8 / 5 = 4.8 gives 4.
    EXPECT_EQ(U32(b, info + 36), 4U);
    EXPECT_DOUBLE_EQ(F64(b, info + 40), 2e-7);
    EXPECT_DOUBLE_EQ(F64(b, info + 56), 1e-6);
    EXPECT_DOUBLE_EQ(F64(b, info + 112), 0.25);
    EXPECT_EQ(U32(b, info + 120), 0U); // one sample type
    EXPECT_NE(U32(b, info + 100), 0U); // display tables and colours are always there
    EXPECT_NE(U32(b, info + 104), 0U);
    EXPECT_NE(U32(b, info + 108), 0U);
    EXPECT_EQ(U32(b, info + 148), 0U);
    EXPECT_DOUBLE_EQ(F64(b, info + 152), 1.0);

    // Strip of image 1 (plane 1): rows top to bottom.
    const std::size_t strip = U32(b, EntryOf(b, ifd1, 273) + 8);
    // Rows are adjacent with no padding, row y starting at strip + 5 * y.
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 5; ++x)
            EXPECT_EQ(b.at(strip + 5 * y + x), Pattern(0, x, y, 1, 0));
    // The file ends with the last thumbnail's blue plane.
    const std::size_t lastPlanes = U32(b, EntryOf(b, thumb1, 273) + 8);
    const std::uint32_t planeBytes =
        U32(b, EntryOf(b, thumb1, 256) + 8) * U32(b, EntryOf(b, thumb1, 257) + 8);
    // The third of the three plane offsets; one byte per sample, so width times height is the
    // plane's length.
    EXPECT_EQ(U32(b, lastPlanes + 8) + planeBytes, b.size());
}

TEST_F(KyrImageFileTest, TwoChannelsListThreeStripsAndThreeThumbnailPlanes) {
    Container c;
    Make(*c.c, 2, 1, 1, 4, 6, {SampleType::k8Bit});
    ASSERT_EQ(m_file.Save(Path("two.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    const Bytes b = ReadAll(File("two.kyr"));
    const std::size_t ifd = 8;
    // Two samples per pixel, yet the strip tags list three: the unused third has 0 bits and 0
    // bytes and repeats the second offset.
    EXPECT_EQ(U32(b, EntryOf(b, ifd, 277) + 8), 2U);
    EXPECT_EQ(U16(b, EntryOf(b, ifd, 262) + 8), 2U);
    EXPECT_EQ(U32(b, EntryOf(b, ifd, 273) + 4), 3U);
    // Three values do not fit into the four bytes of an entry, which then holds the offset of a
    // list.
    const std::size_t bits = U32(b, EntryOf(b, ifd, 258) + 8);
    const std::size_t counts = U32(b, EntryOf(b, ifd, 279) + 8);
    const std::size_t offsets = U32(b, EntryOf(b, ifd, 273) + 8);
    EXPECT_EQ(bits, InfoBlockOf(b) + 512); // right behind the info block, no colour map
    EXPECT_EQ((std::vector<std::uint32_t>{U16(b, bits), U16(b, bits + 2), U16(b, bits + 4)}),
              (std::vector<std::uint32_t>{8, 8, 0}));
    EXPECT_EQ((std::vector<std::uint32_t>{U32(b, counts), U32(b, counts + 4), U32(b, counts + 8)}),
              (std::vector<std::uint32_t>{24, 24, 0}));
    EXPECT_EQ(U32(b, offsets + 8), U32(b, offsets + 4));
    EXPECT_EQ(U32(b, offsets + 4), U32(b, offsets) + 24);
    const std::size_t thumb = U32(b, ifd + 2 + 11 * 12);
    EXPECT_EQ(U32(b, EntryOf(b, thumb, 277) + 8), 3U);
    EXPECT_EQ(U16(b, EntryOf(b, thumb, 262) + 8), 2U);
    // The painter's red, green and blue planes, one after the other.
    const std::size_t planes = U32(b, EntryOf(b, thumb, 273) + 8);
    const std::uint32_t planeBytes =
        U32(b, EntryOf(b, thumb, 256) + 8) * U32(b, EntryOf(b, thumb, 257) + 8);
    EXPECT_EQ(U32(b, planes + 4), U32(b, planes) + planeBytes);
    EXPECT_EQ(U32(b, planes + 8), U32(b, planes + 4) + planeBytes);
}

// Compressed images are left out: their byte counts give the uncompressed size, which a plain
// reader takes literally (see CodeStreamsDecodeWithLibtiff for the coder itself).
struct LibtiffCase {
    // The test name's ending, so letters and digits only, and unique in the list.
    const char* name;
    std::uint32_t channels;
    std::int32_t type;
    bool compress;
};

class KyrImageFileLibtiff : public KyrImageFileTest,
                            public ::testing::WithParamInterface<LibtiffCase> {};

TEST_P(KyrImageFileLibtiff, LibtiffReadsTheFirstContainersStripsAndThumbnails) {
    const LibtiffCase& p = GetParam();
    Container c;
    Make(*c.c, p.channels, 2, 1, 16, 24, {p.type});
    ASSERT_EQ(m_file.Save(Path("t.kyr").c_str(), c.c, nullptr, nullptr, nullptr, p.compress), 1);
    TIFF* tif = TIFFOpen(Path("t.kyr").c_str(), "r");
    ASSERT_NE(tif, nullptr);
    const std::int32_t bps = SampleTypeToBytes(p.type);
    for (std::uint32_t stack = 0; stack < 2; ++stack) {
        // Image and thumbnail directories alternate, so with one plane per stack the image of
        // stack n is directory 2 * n.
        ASSERT_TRUE(TIFFSetDirectory(tif, static_cast<tdir_t>(2 * stack)));
        std::uint16_t compression = 0;
        TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
        EXPECT_EQ(compression, p.compress ? 5 : 1);
        for (std::uint32_t ch = 0; ch < p.channels; ++ch) {
            // Room for four bytes a sample; libtiff returns how many it wrote, 384 for 8 bits, 768
            // for 12 and 1536 for float.
            std::vector<std::uint8_t> strip(16 * 24 * 4);
            ASSERT_EQ(
                TIFFReadEncodedStrip(tif, ch, strip.data(), static_cast<tmsize_t>(strip.size())),
                16 * 24 * bps)
                << ch;
            Bytes expected(16 * 24 * 4);
            // First and last line suffice to show a strip stored upside down or shifted.
            ASSERT_TRUE(c->ReadLine(ch, stack, 0, 0, 24, p.type, expected.data()));
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 24 * bps, strip.begin()));
            ASSERT_TRUE(c->ReadLine(ch, stack, 0, 15, 24, p.type, expected.data()));
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 24 * bps,
                                   strip.begin() + 15 * 24 * bps));
        }
        ASSERT_TRUE(TIFFReadDirectory(tif));
        std::uint32_t w = 0, h = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
        // 24 x 16 (384 samples) in a box of 8 x 8.
        EXPECT_EQ(w, 8U);
        EXPECT_EQ(h, 5U);
        std::vector<std::uint8_t> thumb(w * h);
        EXPECT_EQ(TIFFReadEncodedStrip(tif, 0, thumb.data(), static_cast<tmsize_t>(thumb.size())),
                  static_cast<tmsize_t>(w * h));
    }
    TIFFClose(tif);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrImageFileLibtiff,
                         ::testing::Values(LibtiffCase{"Grey8", 1, SampleType::k8Bit, false},
                                           LibtiffCase{"Grey12", 1, SampleType::k12Bit, false},
                                           LibtiffCase{"Float", 1, SampleType::kFloat, false},
                                           LibtiffCase{"Rgb8", 3, SampleType::k8Bit, false},
                                           LibtiffCase{"Rgb12", 3, SampleType::k12Bit, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Our code streams as the strips of a TIFF written here with exact byte counts: libtiff's
// decoder must give the bytes back, also where a stream ends on a width change.
TEST_F(KyrImageFileTest, CodeStreamsDecodeWithLibtiff) {
    std::mt19937 gen(9);
    CLzwCoder coder;
    ASSERT_TRUE(coder.AllocTables());
    // Widths around 253 matter because noise yields about one code per byte and the table grows
    // from 258 on, so it nears 511 entries, where codes go from 9 to 10 bits.
    for (const std::uint32_t width : {1U, 7U, 250U, 251U, 252U, 253U, 254U, 765U, 1788U, 9000U}) {
        Bytes row(width);
        // Long rows draw from 7 values only, so strings repeat and longer table entries are used.
        for (auto& v : row)
            v = static_cast<std::uint8_t>(gen() % (width > 1000 ? 7 : 256));
        // Noise grows when coded, up to 12 bits for a byte; twice the width covers that, and the
        // 16 bytes cover the clear and end codes of a very short row.
        Bytes stream(2 * width + 16);
        stream.resize(coder.Encode(row.data(), stream.data(), row.size(), stream.size()));
        ASSERT_FALSE(stream.empty());
        TIFF* out = TIFFOpen(Path("lzw.tif").c_str(), "w");
        ASSERT_NE(out, nullptr);
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, 1U);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, 1U);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        ASSERT_EQ(TIFFWriteRawStrip(out, 0, stream.data(), static_cast<tmsize_t>(stream.size())),
                  static_cast<tmsize_t>(stream.size()));
        TIFFClose(out);
        TIFF* in = TIFFOpen(Path("lzw.tif").c_str(), "r");
        ASSERT_NE(in, nullptr);
        Bytes back(width);
        EXPECT_EQ(TIFFReadEncodedStrip(in, 0, back.data(), static_cast<tmsize_t>(width)),
                  static_cast<tmsize_t>(width));
        EXPECT_EQ(back, row) << width;
        TIFFClose(in);
    }
}

// The files of the cases below as they were first written and checked against the layout;
// KYR_UPDATE_GOLDENS=1 writes them anew after an intended change of the format's bytes.
void ExpectGolden(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path golden = std::filesystem::path(KYR_TEST_SOURCE_DIR) /
                                         "data-server/files/image-file/tests/golden" /
                                         (name + ".kyr");
    // Only the presence of the variable counts, so any value, even an empty one, rewrites the
    // files, and then nothing is compared.
    if (std::getenv("KYR_UPDATE_GOLDENS") != nullptr) {
        std::filesystem::create_directories(golden.parent_path());
        WriteAll(golden, bytes);
        return;
    }
    // A missing golden file reads as empty and so fails here.
    EXPECT_EQ(ReadAll(golden), bytes) << golden;
}

// Three different ramps, so swapped colours show: entry 30 is red 225, green 15, blue 30.
void SetTestPalette(CImageContainer& c) {
    std::array<std::uint8_t, 256> red{}, green{}, blue{};
    for (int i = 0; i < 256; ++i) {
        red[i] = static_cast<std::uint8_t>(255 - i);
        green[i] = static_cast<std::uint8_t>(i / 2);
        blue[i] = static_cast<std::uint8_t>(i);
    }
    ASSERT_TRUE(c.GetPaletteDisplayTable()->SetPalette(red.data(), green.data(), blue.data()));
}

TEST_F(KyrImageFileTest, WriteLoadWriteGivesTheSameBytes) {
    // The name labels failures and is also the golden file's name, so renaming a case needs its
    // file renamed too.
    struct Case {
        const char* name;
        std::uint32_t channels, stacks, planes, lines, samples;
        std::vector<std::int32_t> types;
        std::int32_t scanType;
        bool compress;
        bool noise = false;
        bool palette = false;
    };
    const std::vector<Case> cases{
        {"one-channel-8bit", 1, 1, 2, 5, 7, {SampleType::k8Bit}, 0, false},
        {"two-channels-12bit", 2, 1, 1, 5, 7, {SampleType::k12Bit}, 0, false},
        {"three-channels-float", 3, 1, 1, 5, 7, {SampleType::kFloat}, 0, false},
        {"eight-channels", 8, 1, 2, 5, 7, {SampleType::k8Bit}, 0, false},
        {"mixed-lzw",
         3,
         1,
         1,
         6,
         6,
         {SampleType::k8Bit, SampleType::k12Bit, SampleType::kFloat},
         0,
         true},
        {"x-t-line", 2, 5, 1, 1, 9, {SampleType::k12Bit}, 2, false},
        {"x-z-sections-lzw", 1, 3, 4, 1, 9, {SampleType::k8Bit}, 1, true},
        {"stack-series", 2, 2, 3, 4, 4, {SampleType::k8Bit}, 5, false},
        {"mean-of-rois", 2, 6, 4, 1, 1, {SampleType::kFloat}, 6, false},
        {"colour-map", 1, 1, 1, 4, 4, {SampleType::k8Bit}, 0, false, false, true},
        {"noise-lzw", 1, 1, 1, 16, 16, {SampleType::k8Bit}, 0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Container c;
        Make(*c.c, k.channels, k.stacks, k.planes, k.lines, k.samples, k.types, k.scanType,
             k.noise);
        // Before the save, since a palette makes the file a colour-mapped one with the map's bytes
        // added.
        if (k.palette)
            SetTestPalette(*c.c);
        ASSERT_EQ(m_file.Save(Path("w1.kyr").c_str(), c.c, nullptr, nullptr, nullptr, k.compress),
                  1);
        ExpectGolden(k.name, ReadAll(File("w1.kyr")));
        Container back;
        // Both loads go into the same container, as the second save needs the samples and also
        // what stands beside them, such as palette and scan type.
        ASSERT_EQ(m_file.Load(back.c, Path("w1.kyr").c_str(), true, 0, true), 1);
        ASSERT_EQ(
            m_file.LoadImages(Path("w1.kyr").c_str(), back.c, nullptr, nullptr, nullptr, true), 1);
        EXPECT_EQ(back->m_scanType, k.scanType);
        ASSERT_EQ(
            m_file.Save(Path("w2.kyr").c_str(), back.c, nullptr, nullptr, nullptr, k.compress), 1);
        // Equal bytes mean that nothing saved was lost or changed by loading.
        EXPECT_EQ(ReadAll(File("w1.kyr")), ReadAll(File("w2.kyr")));
    }
}

TEST_F(KyrImageFileTest, GeometryAndThumbnailBoxFollowTheScanForm) {
    struct Geometry {
        std::int64_t x, y, z, t;
        std::int32_t scan;
        KyrImageGeometry expected;
    };
    // Given as x, y, z, t and scan type. Type 0 makes one image per plane and stack, 3 * 2 = 6.
    // Type 2 stacks the 5 times as rows, type 1 the 4 planes as rows of 3 images, and type 5 takes
    // planes as columns and times as rows.
    for (const auto& g : std::vector<Geometry>{{9, 4, 3, 2, 0, {9, 4, 6}},
                                               {9, 1, 1, 5, 2, {9, 5, 1}},
                                               {9, 1, 4, 3, 1, {9, 4, 3}},
                                               {1, 1, 4, 6, 5, {4, 6, 1}}}) {
        const KyrImageGeometry out = ImageGeometryOf(g.x, g.y, g.z, g.t, g.scan);
        EXPECT_EQ(out.width, g.expected.width);
        EXPECT_EQ(out.height, g.expected.height);
        EXPECT_EQ(out.images, g.expected.images);
    }
    struct Thumb {
        std::int64_t w, h;
        std::int32_t tw, th;
    };
    // The box shrinks with the sample count: 512 x 512 gets 128, 20 x 20 gets 8. The shorter side
    // is scaled along, 256 * 128 / 512 = 64, and held at 1 where it would fall to 0, as for 1000 x
    // 1. Even an empty image gets 1 x 1, so the result has no zero side.
    for (const auto& t : std::vector<Thumb>{{512, 512, 128, 128},
                                            {100, 100, 32, 32},
                                            {20, 20, 8, 8},
                                            {512, 256, 128, 64},
                                            {1000, 1, 128, 1},
                                            {40, 1, 16, 1},
                                            {3, 1, 3, 1},
                                            {0, 5, 1, 1}}) {
        const KyrThumbnailSize s = FitThumbnail(t.w, t.h, ThumbnailBox(t.w, t.h));
        EXPECT_EQ(s.width, t.tw) << t.w << " x " << t.h;
        EXPECT_EQ(s.height, t.th) << t.w << " x " << t.h;
    }
}

TEST_F(KyrImageFileTest, MixedSampleTypesAreListedAndComeBack) {
    Container c;
    Make(*c.c, 2, 1, 1, 3, 4, {SampleType::k12Bit, SampleType::kFloat});
    ASSERT_EQ(m_file.Save(Path("m.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    const Bytes b = ReadAll(File("m.kyr"));
    const std::size_t info = InfoBlockOf(b);
    // The one type field is 0 when the channels differ; the offset at info + 120, which is 0 in a
    // file of one type, then leads to the list of types.
    EXPECT_EQ(U32(b, info + 28), 0U);
    const std::size_t list = U32(b, info + 120);
    EXPECT_EQ(U32(b, list), 2U);
    EXPECT_EQ(U32(b, list + 4), 5U);
    ImageDimensions d;
    ASSERT_EQ(m_file.ReadDimensions(&d, nullptr, nullptr, nullptr, Path("m.kyr").c_str(), 0, true),
              1);
    EXPECT_EQ(d.Types()[0], SampleType::k12Bit);
    EXPECT_EQ(d.Types()[1], SampleType::kFloat);
}

TEST_F(KyrImageFileTest, PaletteBecomesTheColorMapAndIsSetBackWithoutItsBlock) {
    Container c;
    Make(*c.c, 1, 1, 1, 4, 4, {SampleType::k8Bit});
    std::array<std::uint8_t, 256> red{}, green{}, blue{};
    for (int i = 0; i < 256; ++i) {
        red[i] = static_cast<std::uint8_t>(255 - i);
        green[i] = static_cast<std::uint8_t>(i / 2);
        blue[i] = static_cast<std::uint8_t>(i);
    }
    ASSERT_TRUE(c->GetPaletteDisplayTable()->SetPalette(red.data(), green.data(), blue.data()));
    ASSERT_EQ(m_file.Save(Path("p.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    Bytes b = ReadAll(File("p.kyr"));
    // Photometric 3 is palette colour: the one 8-bit plane holds indexes into the map of tag 320.
    EXPECT_EQ(U16(b, EntryOf(b, 8, 262) + 8), 3U);
    const std::size_t map = U32(b, EntryOf(b, 8, 320) + 8);
    // 3 x 256 values of 16 bits, all red ones first, then green, then blue.
    EXPECT_EQ(U32(b, EntryOf(b, 8, 320) + 4), 768U);
    EXPECT_EQ(map, InfoBlockOf(b) + 512);
    // Times 257 spreads 8 bits over 16, 255 becoming 65535; entry 10 has red 245, so 62965.
    EXPECT_EQ(U16(b, map + 2 * 10), (255U - 10) * 257);
    EXPECT_EQ(U16(b, map + 2 * (256 + 10)), 5U * 257);
    EXPECT_EQ(U16(b, map + 2 * (512 + 10)), 10U * 257);

    // Without the palette block the colour map sets the palette.
    PutU32(b, InfoBlockOf(b) + 104, 0);
    WriteAll(File("p2.kyr"), b);
    Container back;
    ASSERT_EQ(m_file.Load(back.c, Path("p2.kyr").c_str(), false, 0, true), 1);
    std::array<std::uint8_t, 256> r{}, g{}, bl{};
    ASSERT_TRUE(back->GetPaletteDisplayTable()->GetPalette(r.data(), g.data(), bl.data()));
    // Exact equality holds because a multiple of 257 goes back to its 8-bit value without
    // rounding.
    EXPECT_EQ(r, red);
    EXPECT_EQ(g, green);
    EXPECT_EQ(bl, blue);
}

TEST_F(KyrImageFileTest, CompressionIsKeptOnlyWhereItPays) {
    Container smooth, noise;
    Make(*smooth.c, 2, 1, 1, 32, 32, {SampleType::k12Bit});
    Make(*noise.c, 1, 1, 1, 32, 32, {SampleType::k8Bit}, 0, true);
    // One file with a container that gains by coding and one that does not; the flag asks for
    // compression in both.
    ASSERT_EQ(m_file.Save(Path("s.kyr").c_str(), smooth.c, noise.c, nullptr, nullptr, true), 1);
    const Bytes b = ReadAll(File("s.kyr"));
    EXPECT_EQ(U16(b, EntryOf(b, 8, 259) + 8), 5U);
    EXPECT_EQ(U16(b, EntryOf(b, 8, 317) + 8), 2U);
    const std::size_t second = U32(b, InfoBlockOf(b) + 148);
    const std::size_t ifd = second + U32(b, second + 4);
    // Noise is stored uncompressed, while the predictor tag stays at 2. The comparison below shows
    // that the loader does not undo differences on such strips.
    EXPECT_EQ(U16(b, EntryOf(b, ifd, 259) + 8), 1U);
    EXPECT_EQ(U16(b, EntryOf(b, ifd, 317) + 8), 2U);
    for (std::int32_t index : {0, 1}) {
        Container back;
        CKyrImageFile file;
        InputFile in(File("s.kyr"));
        ASSERT_EQ(
            file.LoadImagesFrom(in, "s", *back.c, index, CodecProgress(nullptr, nullptr), true), 1);
        CImageContainer& original = index == 0 ? *smooth.c : *noise.c;
        const std::int32_t type = index == 0 ? SampleType::k12Bit : SampleType::k8Bit;
        for (std::uint32_t y = 0; y < 32; ++y) {
            // 64 bytes hold 32 samples of 12 bits in 2 bytes each; with 8 bits the rear half stays
            // 0 in both buffers.
            Bytes a(64), r(64);
            ASSERT_TRUE(original.ReadLine(0, 0, 0, y, 32, type, a.data()));
            ASSERT_TRUE(back->ReadLine(0, 0, 0, y, 32, type, r.data()));
            ASSERT_EQ(a, r) << index << " line " << y;
        }
    }
}

TEST_F(KyrImageFileTest, FloatStripsAreCodedWithoutDifferencingAndSayTheySo) {
    Container c;
    Make(*c.c, 1, 6, 1, 8, 64, {SampleType::kFloat});
    ASSERT_EQ(m_file.Save(Path("f.kyr").c_str(), c.c, nullptr, nullptr, nullptr, true), 1);
    const Bytes b = ReadAll(File("f.kyr"));
    ASSERT_EQ(U16(b, EntryOf(b, 8, 259) + 8), 5U);
    // No predictor: another reader would undo one on the 32-bit values.
    EXPECT_EQ(U16(b, EntryOf(b, 8, 317) + 8), 1U);
    const std::size_t strip = U32(b, EntryOf(b, 8, 273) + 8);
    Bytes decoded(8 * 64 * 4), expected(8 * 64 * 4);
    // The input length runs to the end of the file, because the byte count in the directory is the
    // uncompressed size and not the stream's.
    ASSERT_TRUE(LzwDecode(b.data() + strip, decoded.data(), b.size() - strip, decoded.size()));
    for (std::uint32_t y = 0; y < 8; ++y)
        ASSERT_TRUE(c->ReadLine(0, 0, 0, y, 64, SampleType::kFloat, expected.data() + y * 256));
    EXPECT_EQ(decoded, expected);

    // libtiff reads the first image as it was; it refuses a coded strip whose byte count, the
    // image's uncompressed size as the layout fixes it, runs past the file's end, as the last
    // images' do.
    TIFF* tif = TIFFOpen(Path("f.kyr").c_str(), "r");
    ASSERT_NE(tif, nullptr);
    Bytes read(decoded.size());
    EXPECT_EQ(TIFFReadEncodedStrip(tif, 0, read.data(), static_cast<tmsize_t>(read.size())),
              static_cast<tmsize_t>(read.size()));
    TIFFClose(tif);
    EXPECT_EQ(read, expected);

    // A file written before, float strips announcing Predictor 2, still reads right here.
    Bytes older = b;
    // Changes the announcement only; the strips stay undifferenced, so a loader that obeyed the
    // tag for floats would spoil the values.
    Put16(older, EntryOf(older, 8, 317) + 8, 2);
    WriteAll(File("older.kyr"), older);
    Container back;
    ASSERT_EQ(m_file.LoadImages(Path("older.kyr").c_str(), back.c, nullptr, nullptr, nullptr, true),
              1);
    ASSERT_TRUE(back->ReadLine(0, 0, 0, 3, 64, SampleType::kFloat, read.data()));
    EXPECT_TRUE(std::equal(read.begin(), read.begin() + 256, expected.begin() + 3 * 256));
}

TEST_F(KyrImageFileTest, ThreeContainersAreChainedAndTheThirdLoads) {
    Container a, b2, c3;
    Make(*a.c, 1, 1, 1, 4, 4, {SampleType::k8Bit});
    Make(*b2.c, 2, 1, 1, 5, 3, {SampleType::k12Bit});
    Make(*c3.c, 3, 2, 1, 6, 7, {SampleType::k8Bit}, 3);
    c3->SetTimeInterval(1.5);
    // One stamp per stack. The pointer leads into the container's own table, so the value written
    // through it below is what gets saved.
    double* stamps = c3->GetTimeStamps().SetTimeStampCount(2, false);
    ASSERT_NE(stamps, nullptr);
    stamps[1] = 0.75;
    ASSERT_EQ(c3->GetTimeStamps().AddEvent(0.5, 1, "mark"), 0);
    ASSERT_EQ(m_file.Save(Path("3.kyr").c_str(), a.c, b2.c, c3.c, nullptr, false), 1);
    const Bytes b = ReadAll(File("3.kyr"));
    ExpectGolden("three-containers", b);
    const std::size_t second = U32(b, InfoBlockOf(b) + 148);
    ASSERT_GT(second, 0U);
    EXPECT_EQ(Bytes(b.begin() + static_cast<std::ptrdiff_t>(second),
                    b.begin() + static_cast<std::ptrdiff_t>(second) + 4),
              (Bytes{'I', 'I', 42, 0}));
    // Links between containers count from the start of the file, unlike the offsets inside a
    // container, which is why third is compared with second and then passed on as it is.
    const std::size_t third = U32(b, InfoBlockOf(b, second) + 148);
    ASSERT_GT(third, second);
    EXPECT_EQ(U32(b, InfoBlockOf(b, third) + 148), 0U);
    // The second container's offsets count from its own start.
    EXPECT_EQ(U32(b, second + 4), 8U);

    Container back;
    ASSERT_EQ(m_file.Load(back.c, Path("3.kyr").c_str(), false, 2, true), 1);
    // The first two slots are null, so only the third container's images are read, into the object
    // that Load filled before.
    ASSERT_EQ(m_file.LoadImages(Path("3.kyr").c_str(), nullptr, nullptr, back.c, nullptr, true), 1);
    EXPECT_EQ(back->m_scanType, 3);
    EXPECT_DOUBLE_EQ(back->GetTimeInterval(), 1.5);
    EXPECT_EQ(back->GetTimeStamps().GetTimeStampCount(), 2);
    EXPECT_EQ(back->GetTimeStamps().GetEventCount(), 1);
    const ImageDimensions d = back->GetDimensions();
    EXPECT_EQ(d.channels, 3U);
    EXPECT_EQ(d.stacks, 2U);
    EXPECT_EQ(d.samples, 7U);
    Bytes line(7);
    ASSERT_TRUE(back->ReadLine(2, 1, 0, 5, 7, SampleType::k8Bit, line.data()));
    EXPECT_EQ(line[6], Pattern(2, 6, 5, 0, 1));
}

TEST_F(KyrImageFileTest, ReductionAndEightBitLoading) {
    Container c;
    Make(*c.c, 1, 1, 1, 512, 512, {SampleType::k12Bit});
    ASSERT_EQ(m_file.Save(Path("r.kyr").c_str(), c.c, nullptr, nullptr, nullptr, true), 1);
    m_file.SetReductionXY(3);
    m_file.SetLoad8Bit(true);
    Container back;
    ASSERT_EQ(m_file.Load(back.c, Path("r.kyr").c_str(), false, 0, true), 1);
    ASSERT_EQ(m_file.LoadImages(Path("r.kyr").c_str(), back.c, nullptr, nullptr, nullptr, true), 1);
    const ImageDimensions d = back->GetDimensions();
    // Each third sample from 0 to 510 is kept, 171 of 512: the division rounds up.
    EXPECT_EQ(d.samples, 171U);
    EXPECT_EQ(d.lines, 171U);
    EXPECT_EQ(d.GetSampleType(0), SampleType::k8Bit);
    // Samples now lie three apart, so the voxel grows to 3 * 2e-7 in the plane and stays the same
    // in depth.
    EXPECT_DOUBLE_EQ(back->GetVoxelSizeX(), 6e-7);
    EXPECT_DOUBLE_EQ(back->GetVoxelSizeZ(), 1e-6);
    Bytes line(171);
    ASSERT_TRUE(back->ReadLine(0, 0, 0, 10, 171, SampleType::k8Bit, line.data()));
    for (std::uint32_t x : {0U, 1U, 170U})
        EXPECT_EQ(line[x], (Pattern(0, 3 * x, 30, 0, 0) & 0xFFF) >> 4) << x;
}

TEST_F(KyrImageFileTest, FailedOrStoppedSaveLeavesTheOldFile) {
    Container c;
    Make(*c.c, 1, 1, 1, 8, 8, {SampleType::k8Bit});
    WriteAll(File("old.kyr"), Bytes(5000, 7));
    testing::StoppedJobHolder stop;
    // A stopped save returns -1, a failed one 0 as below, and a good one 1.
    EXPECT_EQ(m_file.Save(Path("old.kyr").c_str(), c.c, nullptr, nullptr, stop.job, false), -1);
    EXPECT_EQ(ReadAll(File("old.kyr")), Bytes(5000, 7));
    // One directory entry means that no half-written temporary file stays beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
    Container empty;
    EXPECT_EQ(m_file.Save(Path("old.kyr").c_str(), empty.c, nullptr, nullptr, nullptr, false), 0);
    EXPECT_EQ(ReadAll(File("old.kyr")), Bytes(5000, 7));
    // A successful save over a longer file leaves no tail.
    ASSERT_EQ(m_file.Save(Path("old.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    EXPECT_LT(ReadAll(File("old.kyr")).size(), 5000U);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
}

TEST_F(KyrImageFileTest, SavesPastFourGigabytesOrPastTheDiskAreRefusedAndLeaveNothing) {
    const std::filesystem::path folder = File("small");
    testing::SmallFileSystem disk(folder, "64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (" << disk.Error()
                     << "); the full-disk path needs one";
    testing::RegisteredFakeHost app;
    // 4 GiB of float samples, past what 32-bit offsets reach; never touched, so never resident.
    Container huge;
    ASSERT_TRUE(huge->Allocate(1, 1, 16, 8192, 8192, std::vector<std::int32_t>{SampleType::kFloat},
                               AllocationKind::kCommitted, nullptr));
    // 256 kB, four times the disk.
    Container large;
    Make(*large.c, 1, 1, 4, 256, 256, {SampleType::k8Bit});
    const std::string path = (folder / "big.kyr").string();
    struct Case {
        CImageContainer* container;
        std::string message;
    };
    for (const Case& c : {Case{huge.c, "Invalid parameter on write image file."},
                          Case{large.c, path + "\nOut of disk space."}}) {
        SCOPED_TRACE(c.message);
        // Texts add up over the cases, so only those above this count belong to the current one.
        const std::size_t shown = app.host.texts().size();
        EXPECT_EQ(m_file.Save(path.c_str(), c.container, nullptr, nullptr, nullptr, false), 0);
        // Messages are queued, so they have to be worked off before the texts are read.
        app.host.queue.processPending();
        const std::vector<std::string> texts = app.host.texts();
        ASSERT_EQ(texts.size(), shown + 1);
        EXPECT_EQ(texts.back(), c.message);
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a partial file is left";
    }
}

// Damage at offsets taken from a sound two-container file; every load must fail cleanly.
TEST_F(KyrImageFileTest, DamagedFilesAreRefused) {
    Container a, b2;
    Make(*a.c, 2, 1, 2, 8, 8, {SampleType::k12Bit});
    // Noise stays uncompressed, so its strip runs right up to the thumbnails.
    Make(*b2.c, 1, 1, 1, 8, 8, {SampleType::k8Bit}, 0, true);
    ASSERT_EQ(m_file.Save(Path("good.kyr").c_str(), a.c, b2.c, nullptr, nullptr, true), 1);
    const Bytes good = ReadAll(File("good.kyr"));
    const std::size_t info = InfoBlockOf(good);
    const std::size_t ifd = 8;
    // The low width bytes of value are written at offset at, lowest first; the rest of the file
    // stays sound, so a refusal comes from that one change.
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;
    };
    // Offsets come from the sound file's own entries. With two channels an entry holds the offset
    // of its list, so one U32 gives the place of the first strip's offset and a second one the
    // strip's data. The stream that ends early, worked out in bits: 80 40 40 starts with 100000000
    // and 100000001, the codes 256 and 257.
    const std::vector<Damage> damages{
        {"big-endian header", 0, 0x4D4D, 2},
        {"magic", info, 0x0500494C, 4},
        {"channel count", info + 20, 9, 4},
        {"thumbnail height", info + 36, 0, 4},
        {"stack count", info + 24, 131073, 4},
        {"info block count", EntryOf(good, ifd, 34412) + 4, 63, 4},
        {"info block offset", EntryOf(good, ifd, 34412) + 8, 0xFFFFFF00, 4},
        {"IFD entry count", ifd, 0xFFFF, 2},
        {"first IFD offset", 4, 0x7FFFFFF0, 4},
        {"strip list offset", EntryOf(good, ifd, 273) + 8, 0xFFFFFFF0, 4},
        {"bits per sample count", EntryOf(good, ifd, 258) + 4, 9, 4},
        {"strip byte count list", EntryOf(good, ifd, 279) + 8, 0xFFFFFFF0, 4},
        {"strip offset", U32(good, EntryOf(good, ifd, 273) + 8), 0xFFFFFF00, 4},
        {"IFD chain backwards", ifd + 2 + 12 * U16(good, ifd), 8, 4},
        {"next container backwards", info + 148, 0, 4},
        {"width", EntryOf(good, ifd, 256) + 8, 9, 4},
        {"planar configuration", EntryOf(good, ifd, 284) + 8, 1, 2},
        {"compression", EntryOf(good, ifd, 259) + 8, 7, 2},
        // The first code is then 511, beyond the table.
        {"code stream", U32(good, U32(good, EntryOf(good, ifd, 273) + 8)), 0xFFFF, 2},
        // Clear, End: a sound stream that leaves the strip empty.
        {"code stream ends early", U32(good, U32(good, EntryOf(good, ifd, 273) + 8)), 0x404080, 3},
        {"time stamp block length", info + 132, 0xFFFFFFF0, 4},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        Bytes bad = good;
        for (int i = 0; i < d.width; ++i)
            bad.at(d.at + static_cast<std::size_t>(i)) =
                static_cast<std::uint8_t>(d.value >> (8 * i));
        InputFile in(bad.data(), bad.size());
        CKyrImageFile file;
        Container back;
        // A broken link to the next container shows only when the second one is asked for.
        const int index = std::string(d.what) == "next container backwards" ? 1 : 0;
        const int load = file.LoadFrom(in, "bad", *back.c, true, index, true);
        const int images =
            file.LoadImagesFrom(in, "bad", *back.c, index, CodecProgress(nullptr, nullptr), true);
        // Some damage concerns only one of the two loads, so it is enough that one of them
        // refuses.
        EXPECT_TRUE(load == 0 || images == 0);
    }
    // Every file cut short of the last image strip fails.
    const std::size_t second = U32(good, info + 148);
    // The second container's first IFD has 12 entries, the predictor among them, and its next-IFD
    // field leads to the thumbnail IFD.
    const std::size_t secondThumbnail = second + U32(good, second + 8 + 2 + 10 * 12 + 2 * 12);
    const std::size_t thumbnailData = second + U32(good, EntryOf(good, secondThumbnail, 273) + 8);
    // Up to, not including, the start of the thumbnails: from there on the last strip is whole.
    // The step of 7 keeps the number of loads down.
    for (std::size_t size = 0; size < thumbnailData; size += 7) {
        InputFile in(good.data(), size);
        CKyrImageFile file;
        Container back;
        const int images =
            file.LoadImagesFrom(in, "short", *back.c, 1, CodecProgress(nullptr, nullptr), true);
        ASSERT_EQ(images, 0) << size << " of " << good.size() << ", thumbnails from "
                             << thumbnailData;
    }
}

// The process's resident memory: now, and the peak since the last ResetPeakResident. Zero where
// /proc does not tell.
std::int64_t ResidentKilobytes(const char* field) {
    // The lines look like "VmRSS: 1234 kB"; atoll skips the blanks and stops at the unit.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atoll(line.c_str() + std::strlen(field));
    return 0;
}
bool ResetPeakResident() {
    // Writing 5 there makes Linux set the peak, VmHWM, back to the present size. The flush brings
    // a refused write to light before the state is tested.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
// The figures are in kB, so 64 * kMiB is 65536 kB.
constexpr std::int64_t kMiB = 1024;

// A line scan over time (x-t) as the reader sees it: a genuine small file whose directory and
// information block are made to announce `samples` x `times` and the given compression.
Bytes LineScanAnnouncing(const Bytes& genuine, std::uint32_t samples, std::uint32_t times,
                         std::uint32_t compression) {
    Bytes b = genuine;
    // All places that tell the size must agree, or the file could be refused for the contradiction
    // and not for holding too little. A line scan's times are stacks in the information block and
    // rows in the directory.
    const std::size_t info = InfoBlockOf(b);
    PutU32(b, info + 8, samples);
    PutU32(b, info + 24, times);
    PutU32(b, EntryOf(b, 8, 256) + 8, samples);
    PutU32(b, EntryOf(b, 8, 257) + 8, times);
    PutU32(b, EntryOf(b, 8, 279) + 8, samples * times);
    PutU32(b, EntryOf(b, 8, 259) + 8, compression);
    return b;
}

TEST_F(KyrImageFileTest, FilesAnnouncingMoreThanTheyHoldAreRefusedBeforeMemoryIsTaken) {
    if (!ResetPeakResident())
        GTEST_SKIP() << "the peak resident memory cannot be reset here";
    testing::RegisteredFakeHost app;
    Container c;
    // With one channel and one image the strip's byte count stands in the entry itself, where
    // LineScanAnnouncing patches it.
    Make(*c.c, 1, 4, 1, 1, 8, {SampleType::k8Bit}, 2);
    ASSERT_EQ(m_file.Save(Path("line.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    const Bytes genuine = ReadAll(File("line.kyr"));
    ASSERT_LT(genuine.size(), 2048U);
    struct Case {
        std::uint32_t times;
        std::uint32_t compression;
    };
    // 8192 samples x 16384 times are 128 MiB, x 131072 times 1 GiB, each announced as uncompressed
    // and as LZW, while the file is below 2 kB.
    for (const Case k : {Case{16384, 1}, Case{16384, 5}, Case{131072, 1}, Case{131072, 5}}) {
        SCOPED_TRACE(std::to_string(k.times) + " times, compression " +
                     std::to_string(k.compression));
        const std::string path = Path("announcing.kyr");
        WriteAll(path, LineScanAnnouncing(genuine, 8192, k.times, k.compression));
        const std::size_t shown = app.host.texts().size();
        ASSERT_TRUE(ResetPeakResident());
        const std::int64_t before = ResidentKilobytes("VmRSS:");
        Container back;
        // The last argument is false here, so that each refused call shows its message; two calls,
        // two texts.
        EXPECT_EQ(m_file.LoadImages(path.c_str(), back.c, nullptr, nullptr, nullptr, false), 0);
        ImageDimensions announced;
        EXPECT_EQ(
            m_file.ReadDimensions(&announced, nullptr, nullptr, nullptr, path.c_str(), 0, false),
            0);
        // Half of the smallest announced image, so even one buffer of that size, once touched,
        // would be noticed.
        EXPECT_LT(ResidentKilobytes("VmHWM:") - before, 64 * kMiB);
        app.host.queue.processPending();
        const std::vector<std::string> texts = app.host.texts();
        ASSERT_EQ(texts.size(), shown + 2);
        EXPECT_EQ(texts[shown], "\"" + path + "\" is not a valid KYR - file.");
    }
}

TEST_F(KyrImageFileTest, AnEightBitLineScanLoadsWithAScratchOfItsOwnSampleSize) {
    if (!ResetPeakResident())
        GTEST_SKIP() << "the peak resident memory cannot be reset here";
    constexpr std::uint32_t kSamples = 4096, kTimes = 8192; // 32 MiB of 8-bit samples
    {
        // In a scope of its own, so that the source image is given back before the peak is reset.
        Container c;
        Make(*c.c, 1, kTimes, 1, 1, kSamples, {SampleType::k8Bit}, 2);
        ASSERT_EQ(m_file.Save(Path("long.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    }
    ASSERT_TRUE(ResetPeakResident());
    [[maybe_unused]] const std::int64_t before = ResidentKilobytes("VmRSS:");
    Container back;
    ASSERT_EQ(m_file.LoadImages(Path("long.kyr").c_str(), back.c, nullptr, nullptr, nullptr, true),
              1);
    // The loaded image and one strip of it: a scratch of four bytes a sample would be 128 MiB.
    // Under the thread sanitizer every byte touched takes four of shadow, which the peak counts
    // too: there the figure says nothing of the load.
#if !defined(__SANITIZE_THREAD__)
    EXPECT_LT(ResidentKilobytes("VmHWM:") - before, 80 * kMiB);
#endif
    EXPECT_EQ(back->GetDimensions().stacks, kTimes);
    std::vector<std::uint8_t> line(kSamples);
    ASSERT_TRUE(back->ReadLine(0, kTimes - 1, 0, 0, kSamples, SampleType::k8Bit, line.data()));
    // 100 + 29 * 8191 = 237639, of which the low byte, 71, is kept. The last line shows that the
    // image was read to its end.
    EXPECT_EQ(line[100], static_cast<std::uint8_t>(Pattern(0, 100, 0, 0, kTimes - 1)));
}

TEST_F(KyrImageFileTest, AccessObjectClampsReductionsAndHandsThemToEveryRead) {
    Container c;
    Make(*c.c, 1, 4, 3, 10, 10, {SampleType::k12Bit});
    CKyrImageFileAccess access;
    ASSERT_EQ(access.Save(Path("acc.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    // Reductions are held between 1 and 10: 0 becomes 1 and 25 becomes 10.
    access.SetReductionXY(0);
    EXPECT_EQ(access.GetReductionXY(), 1);
    access.SetReductionXY(25);
    EXPECT_EQ(access.GetReductionXY(), 10);
    access.SetReductionXY(4);
    access.SetReductionZ(2);
    access.SetReductionT(3);
    access.SetLoad8Bit(true);
    ImageDimensions d;
    double vx = 0;
    ASSERT_EQ(access.ReadDimensions(&d, &vx, nullptr, nullptr, Path("acc.kyr").c_str(), 0, true),
              1);
    // Counts round up: samples 0, 4, 8 of 10, planes 0 and 2 of 3, stacks 0 and 3 of 4.
    EXPECT_EQ(d.samples, 3U);
    EXPECT_EQ(d.planes, 2U);
    EXPECT_EQ(d.stacks, 2U);
    EXPECT_EQ(d.GetSampleType(0), SampleType::k8Bit);
    EXPECT_DOUBLE_EQ(vx, 8e-7);
    Container back;
    ASSERT_EQ(access.LoadImages(Path("acc.kyr").c_str(), back.c, nullptr, nullptr, nullptr, true),
              1);
    EXPECT_TRUE(back->GetDimensions().SameShape(d));
    // Stack 1 of the load is stack 3 of the file, plane 1 is plane 2.
    Bytes line(3);
    ASSERT_TRUE(back->ReadLine(0, 1, 1, 2, 3, SampleType::k8Bit, line.data()));
    EXPECT_EQ(line[1], (Pattern(0, 4, 8, 2, 3) & 0xFFF) >> 4);
    EXPECT_EQ(access.Load(nullptr, Path("acc.kyr").c_str(), false, 0, true), 0);
}

// The picture's top-left pixel: the last row of a bottom-up bitmap.
const std::uint8_t* TopLeft(const PackedBitmap& bitmap) {
    BitmapInfoHeader h;
    EXPECT_TRUE(bitmap.ReadHeader(h));
    // A colour table of clrUsed entries stands between header and rows. The pointer leads into the
    // bitmap, so it is valid only as long as that lives.
    return bitmap.Data() + kBitmapInfoHeaderSize + 4 * h.clrUsed +
           (h.height - 1) * BitmapRowSize(h.bitCount, h.width);
}

TEST_F(KyrImageFileTest, ThumbnailBitmapPicksThePlaneAndItsColours) {
    Container stack;
    Make(*stack.c, 1, 2, 3, 8, 8, {SampleType::k8Bit});
    ASSERT_EQ(m_file.Save(Path("st.kyr").c_str(), stack.c, nullptr, nullptr, nullptr, false), 1);
    struct Pick {
        std::int32_t time, plane, expectedTime, expectedPlane;
    };
    // Plane -1 gives plane 1 of 3 and time -1 gives time 1 of 2, the count halved; an index past
    // the last, plane 3 or time 2, falls back to 0.
    for (const Pick& p :
         std::vector<Pick>{{0, 2, 0, 2}, {1, -1, 1, 1}, {-1, 3, 1, 0}, {2, 0, 0, 0}}) {
        const PackedBitmapPtr bitmap = m_file.GetThumbnailBitmap(
            Path("st.kyr").c_str(), p.time, p.plane, 0, 0, 0, 0, nullptr, true);
        ASSERT_TRUE(bitmap);
        BitmapInfoHeader h;
        ASSERT_TRUE(bitmap->ReadHeader(h));
        EXPECT_EQ(h.bitCount, 24); // the painter's picture
        EXPECT_EQ(h.height, 8);    // 8 x 8 thumbnails, bottom-up
        // Channel 0 is shown in red: blue, green, red of the picked image's first sample.
        const std::uint8_t* topLeft = TopLeft(*bitmap);
        // Channel 0 at the origin is 17 * plane + 29 * time, so the second pick must show 17 + 29
        // = 46.
        const int value =
            static_cast<int>(Pattern(0, 0, 0, p.expectedPlane, p.expectedTime) & 0xFF);
        EXPECT_EQ(std::vector<int>(topLeft, topLeft + 3), (std::vector<int>{0, 0, value}))
            << p.time << " " << p.plane;
    }
}

// A file whose one-channel previews were sampled from the channel (one plane) shows them through
// the colour map of the file (the test palette: red 255 - i, green i / 2, blue i).
TEST_F(KyrImageFileTest, OnePlaneThumbnailTakesTheColourMap) {
    // This sample is not among the files ExpectGolden writes, so KYR_UPDATE_GOLDENS leaves it as
    // it is.
    const std::filesystem::path file = std::filesystem::path(KYR_TEST_SOURCE_DIR) /
                                       "data-server/files/image-file/tests/golden" /
                                       "one-plane-thumbnail-colour-map.kyr";
    const PackedBitmapPtr palette =
        m_file.GetThumbnailBitmap(file.string().c_str(), 0, 0, 0, 0, 0, 0, nullptr, true);
    ASSERT_TRUE(palette);
    BitmapInfoHeader h;
    ASSERT_TRUE(palette->ReadHeader(h));
    EXPECT_EQ(h.bitCount, 8);
    // The colour table follows the header with 4 bytes per entry; entry 30 is looked at, whose
    // three colours differ.
    const std::uint8_t* entry = palette->Data() + kBitmapInfoHeaderSize + 4 * 30;
    EXPECT_EQ(entry[0], 30); // blue, green, red
    EXPECT_EQ(entry[1], 15);
    EXPECT_EQ(entry[2], 225);
}

TEST_F(KyrImageFileTest, ThumbnailBitmapOfTwoAndThreeChannels) {
    for (const std::uint32_t channels : {2U, 3U}) {
        Container c;
        Make(*c.c, channels, 1, 1, 8, 8, {SampleType::k8Bit});
        ASSERT_EQ(m_file.Save(Path("rgb.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
        const PackedBitmapPtr bitmap =
            m_file.GetThumbnailBitmap(Path("rgb.kyr").c_str(), 0, 0, 0, 0, 0, 0, nullptr, true);
        ASSERT_TRUE(bitmap);
        BitmapInfoHeader h;
        ASSERT_TRUE(bitmap->ReadHeader(h));
        EXPECT_EQ(h.bitCount, 24);
        const std::uint8_t* pixel = TopLeft(*bitmap);
        // Pixels are blue, green, red, the channels the other way round: 80, 40, 0 for three
        // channels. With two nothing is painted in blue.
        EXPECT_EQ(pixel[0], channels == 2 ? 0U : Pattern(2, 0, 0, 0, 0)) << channels;
        EXPECT_EQ(pixel[1], Pattern(1, 0, 0, 0, 0));
        EXPECT_EQ(pixel[2], Pattern(0, 0, 0, 0, 0));
    }
}

// Files whose preview is a diagram: kyr_image_file_thumbnail_test.cpp.
TEST_F(KyrImageFileTest, ThumbnailBitmapGivesNothingWhenCancelled) {
    Container c;
    Make(*c.c, 1, 1, 1, 8, 8, {SampleType::k8Bit});
    ASSERT_EQ(m_file.Save(Path("c.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    platform::Event cancel(true, true);
    EXPECT_FALSE(m_file.GetThumbnailBitmap(Path("c.kyr").c_str(), 0, 0, 0, 0, 0, 0, &cancel, true));
    // A thumbnail strip beyond the file's end is refused.
    Bytes b = ReadAll(File("c.kyr"));
    const std::size_t thumb = U32(b, 8 + 2 + 11 * 12);
    // The entry leads to three offsets of 4 bytes, and only 10 of those 12 bytes would be left.
    PutU32(b, EntryOf(b, thumb, 273) + 8, static_cast<std::uint32_t>(b.size()) - 10);
    WriteAll(File("bad.kyr"), b);
    EXPECT_FALSE(
        m_file.GetThumbnailBitmap(Path("bad.kyr").c_str(), 0, 0, 0, 0, 0, 0, nullptr, true));
}

TEST_F(KyrImageFileTest, PredictorDifferencesRowsByTheirSampleSize) {
    // Two rows of three 8-bit samples: each row starts afresh, differences wrap modulo 256.
    Bytes eight{10, 12, 9, 200, 0, 255};
    // Each row is worked on alone: 9 - 12 = -3 is kept as 253, 0 - 200 as 56, while 10 and 200
    // stay as first samples. Undoing adds up modulo 256 and so needs no wider type.
    ApplyPredictor(eight.data(), 3, 2, 1);
    EXPECT_EQ(eight, (Bytes{10, 2, 0xFD, 200, 56, 255}));
    UndoPredictor(eight.data(), 3, 2, 1);
    EXPECT_EQ(eight, (Bytes{10, 12, 9, 200, 0, 255}));
    // 16-bit samples, little-endian: 1000, 999 -> 1000, 0xFFFF.
    Bytes sixteen{0xE8, 0x03, 0xE7, 0x03};
    // 999 - 1000 = -1 is stored as FF FF: the difference is taken over the whole 16-bit value.
    // Byte by byte it would be FF 00.
    ApplyPredictor(sixteen.data(), 2, 1, 2);
    EXPECT_EQ(sixteen, (Bytes{0xE8, 0x03, 0xFF, 0xFF}));
    // Four-byte samples stay as they are.
    Bytes floats{1, 2, 3, 4, 9, 9, 9, 9};
    ApplyPredictor(floats.data(), 2, 1, 4);
    EXPECT_EQ(floats, (Bytes{1, 2, 3, 4, 9, 9, 9, 9}));
}

TEST_F(KyrImageFileTest, OlderBlocksKeepTheirSectionsInTheLineCount) {
    // An older z-scan kept its planes as lines: the same 9 x 4 image reads as 4 planes of one
    // line.
    Container c;
    Make(*c.c, 1, 1, 1, 4, 9, {SampleType::k8Bit}, 1);
    ASSERT_EQ(m_file.Save(Path("old.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    Bytes b = ReadAll(File("old.kyr"));
    // Only the first word of the block changes, and it decides how the four lines are understood.
    PutU32(b, InfoBlockOf(b), 0x0300494C);
    WriteAll(File("older.kyr"), b);
    Container back;
    ASSERT_EQ(m_file.LoadImages(Path("older.kyr").c_str(), back.c, nullptr, nullptr, nullptr, true),
              1);
    const ImageDimensions d = back->GetDimensions();
    EXPECT_EQ(d.planes, 4U);
    EXPECT_EQ(d.lines, 1U);
    Bytes line(9);
    ASSERT_TRUE(back->ReadLine(0, 0, 3, 0, 9, SampleType::k8Bit, line.data()));
    EXPECT_EQ(line[5], Pattern(0, 5, 3, 0, 0));
}

TEST_F(KyrImageFileTest, SaveRunsTheProgressFromZeroToOne) {
    // A job that nobody stops.
    struct Job : CProgressThread {
        bool WaitForStopRequest(std::int64_t) override { return false; }
    };
    Container a, b;
    // Two containers of different size and scan type, so the steps of both must add up to 1.
    Make(*a.c, 2, 2, 3, 8, 8, {SampleType::k8Bit});
    Make(*b.c, 1, 4, 1, 1, 16, {SampleType::k12Bit}, 2);
    Job* job = new Job;
    ASSERT_EQ(m_file.Save(Path("pr.kyr").c_str(), a.c, b.c, nullptr, job, true), 1);
    EXPECT_NEAR(job->GetProgress(), 1.0, 1e-9);
    job->Release();
}

// Overlays that keep a block of a 200-byte header (element count, then the block's length) and
// one byte per element, and a recording whose scan information is a fixed block.
class FakeOverlay : public IStoredOverlay {
public:
    bool HasElements() const override { return elements > 0; }
    // A block exists even without elements, 200 bytes long; three elements make 203.
    std::vector<std::byte> SaveToMemory() const override {
        std::vector<std::byte> block(200 + elements, std::byte{0x5A});
        const std::uint32_t head[2] = {elements, static_cast<std::uint32_t>(block.size())};
        std::memcpy(block.data(), head, sizeof head);
        return block;
    }
    bool LoadFromMemory(std::span<const std::byte> block, double scaleX, double scaleY) override {
        // Takes the count from the head as written; the block must hold at least its first 4
        // bytes. The size is noted so that the test can see how much of the file was handed over.
        std::uint32_t count = 0;
        std::memcpy(&count, block.data(), 4);
        elements = count;
        loadedSize = block.size();
        scale = scaleX;
        EXPECT_EQ(scaleX, scaleY);
        return true;
    }
    void RemoveAll() override {
        elements = 0;
        removed = true;
    }

    std::uint32_t elements = 0;
    std::size_t loadedSize = 0;
    double scale = 0;
    bool removed = false;
};

class FakeParts : public IContainerFileParts {
public:
    // The kind is the index, so its values must stay below 7. The pointer leads into this object,
    // which has to live as long as loads and saves use it.
    IStoredOverlay* GetOverlay(CImageContainer&, StoredOverlayKind kind) override {
        return &overlays[static_cast<std::size_t>(kind)];
    }
    std::vector<std::byte> WriteScanInformation(CImageContainer&) override {
        return std::vector<std::byte>(256, std::byte{7});
    }
    // The bytes are copied, as the span does not own them and the test looks at them after the
    // load.
    void ReadScanInformation(CImageContainer&, std::span<const std::byte> block) override {
        scanBlock.assign(block.begin(), block.end());
    }

    std::array<FakeOverlay, 7> overlays;
    std::vector<std::byte> scanBlock;
};

TEST_F(KyrImageFileTest, OverlaysAndScanInformationTravelThroughTheirOwners) {
    Container c;
    Make(*c.c, 1, 1, 1, 9, 9, {SampleType::k8Bit});
    FakeParts parts;
    parts.overlays[static_cast<std::size_t>(StoredOverlayKind::kTopography)].elements = 3;
    parts.overlays[static_cast<std::size_t>(StoredOverlayKind::kPreset)].elements = 2;
    parts.overlays[static_cast<std::size_t>(StoredOverlayKind::kRoiList)].elements = 4;
    m_file.SetContainerParts(&parts);
    ASSERT_EQ(m_file.Save(Path("ov.kyr").c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    const Bytes b = ReadAll(File("ov.kyr"));
    const std::size_t info = InfoBlockOf(b);
    // The drawing overlay always, the others only with elements.
    EXPECT_NE(U32(b, info + 96), 0U);
    EXPECT_EQ(U32(b, info + 184), 0U);
    EXPECT_NE(U32(b, info + 188), 0U);
    EXPECT_NE(U32(b, info + 192), 0U);
    EXPECT_EQ(U32(b, info + 196), 0U);
    EXPECT_NE(U32(b, info + 140), 0U);
    EXPECT_EQ(U32(b, info + 144), 0U);
    EXPECT_EQ(U32(b, U32(b, info + 188) + 4), 203U);
    // Sub-blocks in their order: drawing, topography, preset, display tables, colours, scan
    // information, ROI list.
    // They follow the strip arrays of the three-plane thumbnail (bits 6, counts 12, offsets 12).
    EXPECT_EQ(U32(b, info + 96), 512U + info + 30);
    // Each block starts where the one before ends: 200 bytes for the empty drawing, 203 for
    // topography, 202 for the preset and 256 for the scan information.
    EXPECT_EQ(U32(b, info + 188), U32(b, info + 96) + 200);
    EXPECT_EQ(U32(b, info + 192), U32(b, info + 188) + 203);
    EXPECT_EQ(U32(b, info + 100), U32(b, info + 192) + 202);
    EXPECT_EQ(U32(b, info + 140), U32(b, info + 124) + 256);

    FakeParts loaded;
    // Elements left from before the load; the file has no such block, so the load must remove
    // them.
    loaded.overlays[static_cast<std::size_t>(StoredOverlayKind::kMeanOfRoi)].elements = 9;
    CKyrImageFile reader;
    reader.SetContainerParts(&loaded);
    reader.SetReductionXY(3);
    Container back;
    ASSERT_EQ(reader.Load(back.c, Path("ov.kyr").c_str(), true, 0, true), 1);
    const auto& topography =
        loaded.overlays[static_cast<std::size_t>(StoredOverlayKind::kTopography)];
    EXPECT_EQ(topography.elements, 3U);
    EXPECT_EQ(topography.loadedSize, 203U);
    EXPECT_DOUBLE_EQ(topography.scale, 1.0 / 3);
    // Topography and ROI list are scaled by 1 / 3 with the reduction, the preset is handed over
    // with 1.
    EXPECT_DOUBLE_EQ(loaded.overlays[static_cast<std::size_t>(StoredOverlayKind::kPreset)].scale,
                     1.0);
    EXPECT_DOUBLE_EQ(loaded.overlays[static_cast<std::size_t>(StoredOverlayKind::kRoiList)].scale,
                     1.0 / 3);
    EXPECT_TRUE(loaded.overlays[static_cast<std::size_t>(StoredOverlayKind::kMeanOfRoi)].removed);
    // The scan information reaches at most to the next block.
    ASSERT_EQ(loaded.scanBlock.size(), 256U);
    EXPECT_EQ(loaded.scanBlock.front(), std::byte{7});
    // Without the flag the recording is left alone.
    FakeParts quiet;
    // Replaces the earlier parts; the third argument of Load, false this time, leaves
    // ReadScanInformation uncalled.
    reader.SetContainerParts(&quiet);
    ASSERT_EQ(reader.Load(back.c, Path("ov.kyr").c_str(), false, 0, true), 1);
    EXPECT_TRUE(quiet.scanBlock.empty());
}

} // namespace
} // namespace ostra
