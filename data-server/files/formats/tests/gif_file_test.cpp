// The GIF codec: the bytes it writes, its LZW codes, what it reads and refuses, and Qt's view.
#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/gif_file.h>
#include <data-server/files/formats/gif_lzw.h>
#include <data-server/files/formats/tests/bitmap_fixtures.h>
#include <data-server/files/formats/tests/codec_test_support.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace ostra {
namespace {

using testing::Entry;
using testing::FillRandom;
using testing::MakeBitmap;
using testing::ReadFileBytes;
using testing::Row;
using testing::SetEntry;
using testing::WriteFileBytes;

// Checks the GIF codec at three levels: fixed bytes of the file, the LZW codes inside it, and the
// decoded pixels. Files from the writer are taken apart by JoinSubBlocks, which gathers the image
// data, and ReadCodes, which splits it into codes as a decoder would. MakeGif builds the files for
// the reader tests, with screens, offsets and sizes chosen freely, and its output is also patched
// into damaged ones. Qt decodes some of the written files as an independent view. A result of 1
// means done, 0 refused and -1 stopped.
class GifFile : public testing::CodecFolder {};

// The LZW codes of 8-bit image data (sub-blocks joined), read with the widths a decoder uses.
struct CodeStream {
    std::vector<int> codes;
    std::vector<int> widths;
};

// Walks the codes without decoding pixels, tracking just what sets the code width. It starts in
// the state that follows a clear: 9-bit codes, with 258 as the first free entry because 256 is
// clear and 257 is end. It stops at the end code or when too few bits remain.
CodeStream ReadCodes(const std::vector<std::uint8_t>& data) {
    CodeStream s;
    std::size_t bit = 0;
    int width = 9, next = 258;
    bool afterClear = true;
    while (bit + width <= 8 * data.size()) {
        int code = 0;
        // Codes are packed from the lowest bit up and may cross byte boundaries.
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        s.codes.push_back(code);
        s.widths.push_back(width);
        if (code == 257)
            break;
        if (code == 256) {
            width = 9;
            next = 258;
            afterClear = true;
            continue;
        }
        // The first code after a clear makes no entry, as it has no predecessor; each later one
        // adds one until 4096. The width grows as soon as the next free entry no longer fits: the
        // 254th such code moves next from 511 to 512 and the width from 9 to 10. It stays at 12
        // once there.
        if (!afterClear && next < 4096 && ++next == (1 << width) && width < 12)
            ++width;
        afterClear = false;
    }
    return s;
}

// Expects pos on the first length byte. Each sub-block is a length followed by that many bytes,
// and a length of zero ends the chain. A chain whose next length lies past the end of the file
// makes at() throw, which fails the test.
std::vector<std::uint8_t> JoinSubBlocks(const std::vector<std::uint8_t>& file, std::size_t pos) {
    std::vector<std::uint8_t> data;
    while (file.at(pos) != 0) {
        data.insert(data.end(), file.begin() + pos + 1, file.begin() + pos + 1 + file[pos]);
        pos += 1 + file[pos];
    }
    return data;
}

TEST_F(GifFile, EightBitExportBytes) {
    auto b = MakeBitmap(3, 2, 8, 256);
    SetEntry(b.get(), 1, 10, 20, 30);
    Row(b.get(), 1)[0] = 1; // top-left pixel
    const auto path = File("out.gif");
    ASSERT_EQ(WriteGifFile(b.get(), path, nullptr, true, true), 1);
    const auto f = ReadFileBytes(path);
    // 13 bytes of signature and screen descriptor, 256 table entries of 3 bytes, then 10 bytes of
    // image descriptor and the code size.
    ASSERT_GT(f.size(), 13u + 768u + 11u);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 6), "GIF87a");
    EXPECT_EQ(ReadU16(&f[6]), 3);
    EXPECT_EQ(ReadU16(&f[8]), 2);
    // The top bit announces a global table, and the low three bits, 7, give its size as 2 << 7 =
    // 256 entries.
    EXPECT_EQ(f[10], 0xF7);
    EXPECT_EQ(f[13 + 3], 10); // entry 1 as red, green, blue
    EXPECT_EQ(f[13 + 5], 30);
    const std::size_t image = 13 + 768;
    EXPECT_EQ(f[image], 0x2C);
    // Bit 0x40 marks interlaced rows; bit 0x80 is clear, so the image has no table of its own.
    EXPECT_EQ(f[image + 9], 0x47);
    EXPECT_EQ(f[image + 10], 8); // minimum code size
    const CodeStream s = ReadCodes(JoinSubBlocks(f, image + 11));
    ASSERT_GE(s.codes.size(), 2u);
    EXPECT_EQ(s.codes.front(), 256);
    EXPECT_EQ(s.widths.front(), 9);
    EXPECT_EQ(s.codes.back(), 257);
    // The first code after the clear is the top-left pixel's index, which shows that the bottom-up
    // rows were turned over.
    EXPECT_EQ(s.codes[1], 1);
    EXPECT_EQ(f.back(), 0x3B);
}

TEST_F(GifFile, FullTableIsFollowedByATwelveBitClear) {
    auto b = MakeBitmap(120, 100, 8, 256);
    testing::SetGreyRamp(b.get());
    // 12000 random pixels hold few repeats, so nearly every pixel costs a code and the table of
    // 4096 entries fills up.
    FillRandom(b.get(), 4096);
    const auto path = File("big.gif");
    ASSERT_EQ(WriteGifFile(b.get(), path, nullptr, true, false), 1);
    const auto f = ReadFileBytes(path);
    const CodeStream s = ReadCodes(JoinSubBlocks(f, 13 + 768 + 11));
    // Each code after the first clear makes an entry until 4095; the code that would make one
    // more is followed by a clear in 12 bits, and 9-bit codes after it.
    const std::size_t second = 1 + (4096 - 258) + 1;
    // Counted in codes: index 0 is the first clear, index 1 makes no entry, and indices 2 to 3839
    // make the 3838 entries from 258 to 4095. The second clear is therefore at 3840.
    ASSERT_GT(s.codes.size(), second + 1);
    EXPECT_EQ(s.codes[second], 256);
    EXPECT_EQ(s.widths[second], 12);
    EXPECT_EQ(s.widths[second + 1], 9);
    EXPECT_EQ(std::count(s.codes.begin() + 1, s.codes.begin() + second, 256), 0);

    PackedBitmapPtr back;
    ASSERT_EQ(ReadGifFile(back, path, nullptr, nullptr), 1);
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(0, std::memcmp(Row(back.get(), y), Row(b.get(), y), 120)) << y;
    const QImage qt(QString::fromStdString(path.string()));
    ASSERT_FALSE(qt.isNull());
    // With a grey ramp as the table, the red value Qt returns is the index itself. Sampling every
    // 7th row and 5th column is enough beside the full comparison above.
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 120; x += 5)
            EXPECT_EQ(qRed(qt.pixel(x, y)), Row(b.get(), 99 - y)[x]) << x << "," << y;
}

TEST_F(GifFile, TwentyFourBitsGoThroughTheMedianCutPalette) {
    auto b = MakeBitmap(9, 13, 24, 0);
    FillRandom(b.get(), 3);
    auto before = DuplicateBitmap(b.get());
    const auto path = File("rgb.gif");
    ASSERT_EQ(WriteGifFile(b.get(), path, nullptr, true, true), 1);
    EXPECT_EQ(0, std::memcmp(b->Data(), before->Data(), b->Size())); // source left alone
    // The expected palette and indices come from reducing the untouched copy directly, so this
    // checks that the file carries that result, not how good the palette is.
    auto expected = ReduceBitmap24To8(before.get(), false);
    const auto f = ReadFileBytes(path);
    EXPECT_EQ(f[10], 0xF7); // 256-entry global table
    const QImage qt(QString::fromStdString(path.string()));
    ASSERT_FALSE(qt.isNull());
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 9; ++x) {
            const std::uint8_t* e = Entry(expected.get(), Row(expected.get(), 12 - y)[x]);
            EXPECT_EQ(qt.pixel(x, y), qRgb(e[2], e[1], e[0])) << x << "," << y;
        }
}

TEST_F(GifFile, WriterRefusalsAndStopsLeaveNoFile) {
    const auto path = File("refused.gif");
    auto sixteen = MakeBitmap(2, 2, 16, 0);
    EXPECT_EQ(WriteGifFile(sixteen.get(), path, nullptr, true, true), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(WriteGifFile(nullptr, path, nullptr, true, true), 0);

    testing::StoppedJobHolder stopped;
    auto b = MakeBitmap(4, 4, 8, 256);
    EXPECT_EQ(WriteGifFile(b.get(), path, stopped.job, true, true), -1);
    EXPECT_FALSE(std::filesystem::exists(path));

    // A file larger than the next one goes to the same path first; the last byte must then be the
    // small file's own trailer.
    auto big = MakeBitmap(200, 200, 8, 256);
    FillRandom(big.get(), 1);
    ASSERT_EQ(WriteGifFile(big.get(), path, nullptr, true, true), 1);
    ASSERT_EQ(WriteGifFile(b.get(), path, nullptr, true, true), 1);
    const auto f = ReadFileBytes(path);
    EXPECT_EQ(f.back(), 0x3B); // nothing of the larger file behind the trailer
}

// A GIF with a screen of the given size and one image, coded by our encoder.
std::vector<std::uint8_t> MakeGif(const char* signature, int screenW, int screenH, int n, int left,
                                  int top, int w, int h, int codeSize,
                                  const std::vector<std::uint8_t>& pixels, bool extension = false) {
    std::string out(signature);
    auto u16 = [&](int v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    u16(screenW);
    u16(screenH);
    // n gives the table size as 2 << n entries: 0 makes 2 entries and 7 makes 256.
    out.push_back(static_cast<char>(0x80 | n));
    out.push_back(0);
    out.push_back(0);
    // The three factors differ so that swapped colour components show. Large products keep just
    // their low byte.
    for (int i = 0; i < (2 << n); ++i) {
        out.push_back(static_cast<char>(i * 3));
        out.push_back(static_cast<char>(i * 5));
        out.push_back(static_cast<char>(i * 7));
    }
    // The length is passed because the block ends in a zero byte, which a plain C string would
    // lose.
    if (extension)
        out += std::string("\x21\xF9\x04\x01\x02\x03\x04\x00", 8);
    out.push_back(0x2C);
    u16(left);
    u16(top);
    u16(w);
    u16(h);
    out.push_back(0);
    out.push_back(static_cast<char>(codeSize));
    // The encoder appends to the same string, so the code size byte has to be in place before it
    // starts, and Finish has to run before the trailer is added.
    GifLzwEncoder encoder(codeSize, out);
    encoder.Add(pixels);
    encoder.Finish();
    out.push_back(0x3B);
    return {out.begin(), out.end()};
}

TEST_F(GifFile, ReadsOneBitAndEightyNineFiles) {
    const auto path = File("one.gif");
    WriteFileBytes(path,
                   MakeGif("GIF89a", 10, 2, 0, 0, 0, 10, 2, 2,
                           {1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, true));
    const auto info = ReadGifInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bitsPerPixel, 1);
    PackedBitmapPtr b;
    ASSERT_EQ(ReadGifFile(b, path, nullptr, nullptr), 1);
    BitmapInfoHeader h;
    ASSERT_TRUE(b->ReadHeader(h));
    EXPECT_EQ(h.bitCount, 1);
    EXPECT_EQ(h.clrUsed, 2u);
    // The ten pixels 1,0,1,1,0,0,0,0,0,1 are packed from the highest bit: eight fill the first
    // byte, and the last two become the top bits of the second.
    EXPECT_EQ(Row(b.get(), 1)[0], 0b1011'0000); // top row
    EXPECT_EQ(Row(b.get(), 1)[1], 0b0100'0000);
    EXPECT_EQ(Row(b.get(), 0)[0], 0b0100'0000);
    EXPECT_EQ(Entry(b.get(), 1)[2], 3); // red of entry 1
}

TEST_F(GifFile, ImagePastTheScreenIsCut) {
    const auto path = File("cut.gif");
    std::vector<std::uint8_t> px(4 * 3);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<std::uint8_t>(10 + i);
    // The 4 x 3 image is placed at column 2, row 1 of a 4 x 2 screen. Its first row alone lands on
    // the screen, and of that the pixels 10 and 11; what the image does not cover reads as 0.
    WriteFileBytes(path, MakeGif("GIF87a", 4, 2, 7, 2, 1, 4, 3, 8, px));
    PackedBitmapPtr b;
    ASSERT_EQ(ReadGifFile(b, path, nullptr, nullptr), 1);
    const std::uint8_t top[4] = {0, 0, 0, 0};
    const std::uint8_t bottom[4] = {0, 0, 10, 11};
    EXPECT_EQ(0, std::memcmp(Row(b.get(), 1), top, 4));
    EXPECT_EQ(0, std::memcmp(Row(b.get(), 0), bottom, 4));
}

TEST_F(GifFile, DamagedFilesAreRefused) {
    const std::vector<std::uint8_t> px = {1, 2, 3, 4, 5, 6};
    const auto good = MakeGif("GIF87a", 3, 2, 7, 0, 0, 3, 2, 8, px);
    const std::size_t image = 13 + 768;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Overwrites bytes of a copy without changing its length, so the patch has to fit inside the
    // good file.
    auto with = [&](std::size_t offset, std::vector<std::uint8_t> patch) {
        auto b = good;
        std::copy(patch.begin(), patch.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
        return b;
    };
    auto cut = good;
    // Keeps the image descriptor, the code size, one block length and two data bytes, fewer than
    // that length announces.
    cut.resize(image + 14);
    // The bytes 0x01, 0x20 are 0x2001 = 8193 in little-endian order, one above the limit. The
    // start column of 3 is the first one outside a screen 3 wide.
    const Case cases[] = {
        {"GIF88a", with(0, {'G', 'I', 'F', '8', '8', 'a'})},
        {"screen 8193 wide", with(6, {0x01, 0x20})},
        {"screen of no rows", with(8, {0, 0})},
        {"image 8193 high", with(image + 7, {0x01, 0x20})},
        {"image starts right of the screen", with(image + 1, {3, 0})},
        {"code size 12", with(image + 10, {12})},
        {"code above the next free", with(image + 11, {2, 0x00, 0xFF})},
        {"data cut short", cut},
        {"unknown block", with(image, {0x55})},
    };
    for (const Case& c : cases) {
        const auto path = File("damaged.gif");
        WriteFileBytes(path, c.bytes);
        PackedBitmapPtr b;
        EXPECT_EQ(ReadGifFile(b, path, nullptr, nullptr), 0) << c.name;
        EXPECT_EQ(b, nullptr) << c.name;
    }
    WriteFileBytes(File("88.gif"), cases[0].bytes);
    EXPECT_FALSE(ReadGifInfo(File("88.gif")));
}

TEST(GifRowOrder, InterlacedPasses) {
    // Four passes: every 8th row from 0, every 8th from 4, every 4th from 2, then every 2nd from
    // 1. With ten rows, the first pass gives 0 and 8 and the second just 4.
    EXPECT_EQ(GifRowOrder(10, true), (std::vector<std::int32_t>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
    EXPECT_EQ(GifRowOrder(3, false), (std::vector<std::int32_t>{0, 1, 2}));
}

} // namespace
} // namespace ostra
