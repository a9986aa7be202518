// The BMP codec: the bytes it writes, what it reads, what it refuses, and Qt's view of both.
#include <data-server/files/formats/bmp_file.h>
#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/tests/bitmap_fixtures.h>
#include <data-server/files/formats/tests/codec_test_support.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace ostra {
namespace {

using testing::FillRandom;
using testing::MakeBitmap;
using testing::ReadFileBytes;
using testing::Row;
using testing::WriteFileBytes;

// Checks the BMP codec by writing packed bitmaps to a folder of the test's own, reading them back,
// and comparing bytes at fixed file offsets. Results follow one scheme throughout: 1 for done, 0
// for refused, -1 for stopped, and a read that fails or stops leaves the caller's pointer null.
// Files the writer does not produce are built by hand: an OS/2 file from zeros, and damaged files
// by patching single fields of a good one. The last test swaps files with Qt, so that the codec is
// not measured against itself alone.
class BmpFile : public testing::CodecFolder {};

TEST_F(BmpFile, WritesHeaderTableAndRowsAndReadsThemBack) {
    struct Case {
        int bits;
        std::uint32_t entries;
        std::size_t fileSize;
        std::uint32_t pixelOffset;
    };
    // Sizes worked out by hand: the 8-bit file has 14 + 40 + 256 * 4 = 1078 bytes before its
    // pixels, then two rows of 3 bytes padded to 4, giving 1086. The 24-bit file has no table, so
    // its pixels start at 54, and each row of 9 bytes is padded to 12.
    for (const Case& c : {Case{8, 256, 1086, 1078}, Case{24, 0, 54 + 2 * 12, 54}}) {
        auto b = MakeBitmap(3, 2, c.bits, c.entries);
        FillRandom(b.get(), 7);
        const auto path = File("out.bmp");
        ASSERT_EQ(WriteBmpFile(path, b.get(), nullptr), 1);
        const auto bytes = ReadFileBytes(path);
        ASSERT_EQ(bytes.size(), c.fileSize) << c.bits;
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(ReadU32(&bytes[2]), c.fileSize);
        EXPECT_EQ(ReadU32(&bytes[10]), c.pixelOffset);
        // Behind the 14-byte file header the file is the packed bitmap byte for byte, header
        // included.
        EXPECT_EQ(0, std::memcmp(&bytes[14], b->Data(), b->Size()));

        PackedBitmapPtr back;
        ASSERT_EQ(ReadBmpFile(back, path, nullptr, nullptr), 1);
        ASSERT_EQ(back->Size(), b->Size());
        BitmapInfoHeader h;
        ASSERT_TRUE(back->ReadHeader(h));
        EXPECT_EQ(h.clrUsed, c.entries); // 0 is read as the table's size
        // The comparison starts behind the header because the colour count there may differ: the
        // 8-bit case is written with 0 and read back as 256.
        EXPECT_EQ(0, std::memcmp(back->Data() + 40, b->Data() + 40, b->Size() - 40));
    }
}

// The first file has 54 + 64 * 192 = 12342 bytes and the second 70, two rows of 6 bytes padded to
// 8. Rows of the first file left behind the second would show in the size.
TEST_F(BmpFile, ShorterImageReplacesALargerFileWhole) {
    const auto path = File("over.bmp");
    auto big = MakeBitmap(64, 64, 24, 0);
    ASSERT_EQ(WriteBmpFile(path, big.get(), nullptr), 1);
    auto small = MakeBitmap(2, 2, 24, 0);
    ASSERT_EQ(WriteBmpFile(path, small.get(), nullptr), 1);
    EXPECT_EQ(std::filesystem::file_size(path), 54u + 16u);
}

TEST_F(BmpFile, StoppedWriteLeavesNoFile) {
    testing::StoppedJobHolder stopped;
    auto b = MakeBitmap(100, 100, 24, 0); // more than one chunk
    const auto path = File("stopped.bmp");
    EXPECT_EQ(WriteBmpFile(path, b.get(), stopped.job), -1);
    EXPECT_FALSE(std::filesystem::exists(path));

    // The file is written again without the job, so that the -1 of the read comes from the stop
    // and not from a missing file.
    ASSERT_EQ(WriteBmpFile(path, b.get(), nullptr), 1);
    PackedBitmapPtr back;
    EXPECT_EQ(ReadBmpFile(back, path, nullptr, stopped.job), -1);
    EXPECT_EQ(back, nullptr);
}

// A 4 x 2, 4-bit OS/2 file with a 16-entry table of 3-byte entries.
std::vector<std::uint8_t> Os2File() {
    // The parts are the file header, the 12-byte core header, 16 table entries of 3 bytes and two
    // rows of 4 bytes. The pixels therefore start at byte 74, the offset stored at byte 10.
    std::vector<std::uint8_t> f(14 + 12 + 48 + 8, 0);
    f[0] = 'B';
    f[1] = 'M';
    WriteU32(&f[2], static_cast<std::uint32_t>(f.size()));
    WriteU32(&f[10], 14 + 12 + 48);
    WriteU32(&f[14], 12);
    WriteU16(&f[18], 4);
    WriteU16(&f[20], 2);
    WriteU16(&f[22], 1);
    WriteU16(&f[24], 4);
    for (int i = 0; i < 16; ++i) {
        f[26 + 3 * i] = static_cast<std::uint8_t>(i);         // blue
        f[26 + 3 * i + 1] = static_cast<std::uint8_t>(2 * i); // green
        f[26 + 3 * i + 2] = static_cast<std::uint8_t>(3 * i); // red
    }
    // Four pixels of 4 bits fill 2 bytes, and two bytes of padding complete each row.
    const std::uint8_t pixels[8] = {0x12, 0x34, 0, 0, 0xF0, 0x0F, 0, 0};
    std::memcpy(&f[74], pixels, 8);
    return f;
}

TEST_F(BmpFile, Os2CoreHeaderBecomesTheFortyByteForm) {
    const auto path = File("os2.bmp");
    WriteFileBytes(path, Os2File());
    const auto header = ReadBmpHeader(path);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 4);
    EXPECT_EQ(header->bitCount, 4);

    PackedBitmapPtr b;
    ASSERT_EQ(ReadBmpFile(b, path, nullptr, nullptr), 1);
    BitmapInfoHeader h;
    ASSERT_TRUE(b->ReadHeader(h));
    // The core header holds just size, width, height, planes and bit count, so the colour count,
    // the resolution and the image size checked here have to be supplied by the reader.
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.clrUsed, 16u);
    EXPECT_EQ(h.xPelsPerMeter, 2953);
    EXPECT_EQ(h.sizeImage, 8u);
    // Entry 5 is stored in the file as the three bytes 5, 10, 15 and gains a zero fourth byte,
    // which moves it from a step of 3 to a step of 4.
    const std::uint8_t entry5[4] = {5, 10, 15, 0};
    EXPECT_EQ(0, std::memcmp(b->Data() + 40 + 4 * 5, entry5, 4));
    EXPECT_EQ(Row(b.get(), 0)[0], 0x12);
    EXPECT_EQ(Row(b.get(), 1)[1], 0x0F);
}

TEST_F(BmpFile, TopDownFileKeepsItsNegativeHeight) {
    auto b = MakeBitmap(2, -3, 8, 256);
    const auto path = File("topdown.bmp");
    ASSERT_EQ(WriteBmpFile(path, b.get(), nullptr), 1);
    PackedBitmapPtr back;
    ASSERT_EQ(ReadBmpFile(back, path, nullptr, nullptr), 1);
    BitmapInfoHeader h;
    ASSERT_TRUE(back->ReadHeader(h));
    EXPECT_EQ(h.height, -3);
}

TEST_F(BmpFile, DamagedFilesAreRefused) {
    auto b = MakeBitmap(3, 2, 8, 256);
    const auto good = File("good.bmp");
    ASSERT_EQ(WriteBmpFile(good, b.get(), nullptr), 1);
    // The undamaged bytes are kept in memory and each case patches a fresh copy, so that one fault
    // is tested at a time. The file has 1086 bytes, with pixels from 1078.
    const auto bytes = ReadFileBytes(good);
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
        int width;
    };
    // Offsets count from the start of the file, so the width at byte 4 of the info header is at
    // 18. 0xFFFFDFFF is -8193 as a signed number, one past the limit for a top-down image. A pixel
    // offset of 1080 leaves 6 bytes for 8 bytes of rows.
    const Case cases[] = {
        {"type", 0, 0x4D43, 2},
        {"header size", 14, 20, 4},
        {"width 8193", 18, 8193, 4},
        {"height -8193", 22, 0xFFFFDFFF, 4},
        {"zero width", 18, 0, 4},
        {"pixel offset past the end", 10, 1080, 4},
        {"colours past the end", 46, 0x40000000, 4},
        {"RLE codes past the end", 30, 1, 4}, // with image size 8 but offset moved
        // 8192 x 2 rows of 8192-bit pixels: 16 GiB, 0 in the header's 32 bits.
        {"image size beyond 32 bits", 28, 8192, 2},
    };
    for (const Case& c : cases) {
        auto damaged = bytes;
        if (c.width == 2)
            WriteU16(&damaged[c.offset], static_cast<std::uint16_t>(c.value));
        else
            WriteU32(&damaged[c.offset], c.value);
        // Compression 1 makes the reader go by the stored image size, and 100 bytes from 1078 run
        // past the end at 1086.
        if (std::string(c.name) == "RLE codes past the end")
            WriteU32(&damaged[34], 100);
        // With both sides at 8192, a row of 8192-bit pixels takes 2^23 bytes and all rows 2^36.
        // The low 32 bits of that are zero, so a size computed in 32 bits would look like an empty
        // image.
        if (std::string(c.name) == "image size beyond 32 bits") {
            WriteU32(&damaged[18], 8192);
            WriteU32(&damaged[22], 8192);
        }
        const auto path = File("damaged.bmp");
        WriteFileBytes(path, damaged);
        PackedBitmapPtr out;
        EXPECT_EQ(ReadBmpFile(out, path, nullptr, nullptr), 0) << c.name;
        EXPECT_EQ(out, nullptr) << c.name;
    }
    auto cut = bytes;
    // Six bytes short of the full 1086, so the header and table are whole but the rows are not.
    cut.resize(1080);
    WriteFileBytes(File("cut.bmp"), cut);
    PackedBitmapPtr out;
    EXPECT_EQ(ReadBmpFile(out, File("cut.bmp"), nullptr, nullptr), 0);
    EXPECT_FALSE(ReadBmpHeader(File("missing.bmp")));
    auto notBm = bytes;
    notBm[1] = 'A';
    WriteFileBytes(File("ba.bmp"), notBm);
    EXPECT_FALSE(ReadBmpHeader(File("ba.bmp")));
}

TEST_F(BmpFile, QtAndWeReadEachOthersFiles) {
    auto b = MakeBitmap(5, 3, 24, 0);
    FillRandom(b.get(), 11);
    const auto ours = File("ours.bmp");
    ASSERT_EQ(WriteBmpFile(ours, b.get(), nullptr), 1);
    const QImage image(QString::fromStdString(ours.string()));
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t* p = Row(b.get(), 2 - y) + 3 * x; // stored bottom-up
            EXPECT_EQ(image.pixel(x, y), qRgb(p[2], p[1], p[0])) << x << "," << y;
        }

    QImage qt(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            qt.setPixel(x, y, qRgb(10 * x, 20 * y, 30 + x + y));
    const auto theirs = File("theirs.bmp");
    ASSERT_TRUE(qt.save(QString::fromStdString(theirs.string()), "BMP"));
    PackedBitmapPtr read;
    ASSERT_EQ(ReadBmpFile(read, theirs, nullptr, nullptr), 1);
    BitmapInfoHeader h;
    ASSERT_TRUE(read->ReadHeader(h));
    // Qt chooses the depth of the file it saves, so the pixel step comes from the header. Blue,
    // green and red are the first three bytes at 24 and at 32 bits.
    const int bytesPerPixel = h.bitCount / 8;
    ASSERT_GE(bytesPerPixel, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Either row order is accepted: a positive height means that the top line is stored
            // last.
            const int row = h.height > 0 ? 2 - y : y;
            const std::uint8_t* p = Row(read.get(), row) + bytesPerPixel * x;
            EXPECT_EQ(qRgb(p[2], p[1], p[0]), qt.pixel(x, y)) << x << "," << y;
        }
}

} // namespace
} // namespace ostra
