// JPEG files through libjpeg: what we hand the library, what we read, and Qt's view of both.
#include <data-server/files/formats/jpeg_file.h>
#include <data-server/files/formats/tests/bitmap_fixtures.h>
#include <data-server/files/formats/tests/codec_test_support.h>

#include <QImage>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace ostra {
namespace {

using testing::FillRandom;
using testing::MakeBitmap;
using testing::ReadFileBytes;
using testing::Row;
using testing::SetEntry;
using testing::SetGreyRamp;
using testing::WriteFileBytes;

// Checks the JPEG code from both sides of the library. Written files are opened with libjpeg
// directly to see the tables, components and density they carry, and read results are compared
// with Qt's decoding of the same file. Since the format is lossy, pixels are compared between two
// decoders and not with the source bitmap. Refusals use files made by libjpeg or patched byte by
// byte, and as in the other codecs 1 means done, 0 refused and -1 stopped.
class JpegFile : public testing::CodecFolder {};

// What libjpeg finds in a file's header.
struct JpegHeader {
    int components = 0;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
    std::vector<int> luminance; // first row of the first quantisation table, natural order
};

// Reads the header without decoding pixels. libjpeg's standard error handler ends the process on a
// fatal error, so this is for files that are expected to be good.
JpegHeader ReadHeaderOf(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // The library reads straight from this memory, so bytes has to stay alive until the
    // decompressor is destroyed.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The values are copied out here because the quantisation tables belong to info and go with
    // it.
    JpegHeader h{info.num_components, info.density_unit, info.X_density, info.Y_density, {}};
    for (int i = 0; i < 8; ++i)
        h.luminance.push_back(info.quant_tbl_ptrs[0]->quantval[i]);
    jpeg_destroy_decompress(&info);
    return h;
}

TEST_F(JpegFile, QualityFactorsGiveTheBaselineTables) {
    // The first row of the luminance table of the JPEG standard, scaled as quality q asks:
    // 5000 / q below 50, 200 - 2q above, per cent, rounded, kept within 1..255.
    const int standard[8] = {16, 11, 10, 16, 24, 40, 51, 61};
    struct Case {
        double factor;
        int quality;
    };
    for (const Case& c : {Case{1.0, 100}, Case{0.78, 78}, Case{0.15, 15}}) {
        auto b = MakeBitmap(16, 8, 24, 0);
        FillRandom(b.get(), 5);
        const auto path = File("q.jpg");
        ASSERT_EQ(WriteJpegFile(path, b.get(), c.factor, nullptr), 1);
        const JpegHeader h = ReadHeaderOf(path);
        // Quality 78 scales by 44 per cent, turning 16 into (16 * 44 + 50) / 100 = 7. Quality 15
        // scales by 333 per cent, turning 61 into 203. Quality 100 scales by 0, and the lower
        // bound makes each entry 1.
        const int scale = c.quality < 50 ? 5000 / c.quality : 200 - 2 * c.quality;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(h.luminance[i], std::clamp((standard[i] * scale + 50) / 100, 1, 255))
                << "quality " << c.quality << ", entry " << i;
        // Unit 2 is dots per centimetre.
        EXPECT_EQ(h.densityUnit, 2);
        EXPECT_EQ(h.xDensity, 29);
        EXPECT_EQ(h.yDensity, 29);
    }
}

TEST_F(JpegFile, GreyRampGivesOneComponentAnyOtherTableThree) {
    auto b = MakeBitmap(8, 8, 8, 256);
    SetGreyRamp(b.get());
    FillRandom(b.get(), 9);
    const auto grey = File("grey.jpg");
    ASSERT_EQ(WriteJpegFile(grey, b.get(), 1.0, nullptr), 1);
    EXPECT_EQ(ReadHeaderOf(grey).components, 1);
    PackedBitmapPtr back;
    ASSERT_EQ(ReadJpegFile(back, grey, nullptr, nullptr), 1);
    BitmapInfoHeader h;
    ASSERT_TRUE(back->ReadHeader(h));
    EXPECT_EQ(h.bitCount, 8);
    EXPECT_EQ(h.clrUsed, 256u);
    // The green byte of entry 77, behind the 40-byte header.
    EXPECT_EQ(back->Data()[40 + 4 * 77 + 1], 77); // grey ramp
    const auto info = ReadJpegInfo(grey);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bitsPerPixel, 8);

    // One entry whose blue is 6 instead of 5 is enough to end the grey ramp, so the same pixels
    // now have to be written in colour and come back as 24 bits.
    SetEntry(b.get(), 5, 5, 5, 6);
    const auto colour = File("colour.jpg");
    ASSERT_EQ(WriteJpegFile(colour, b.get(), 1.0, nullptr), 1);
    EXPECT_EQ(ReadHeaderOf(colour).components, 3);
    ASSERT_EQ(ReadJpegFile(back, colour, nullptr, nullptr), 1);
    ASSERT_TRUE(back->ReadHeader(h));
    EXPECT_EQ(h.bitCount, 24);
}

TEST_F(JpegFile, QtAndWeDecodeTheSamePixels) {
    auto b = MakeBitmap(13, 7, 24, 0);
    // Random pixels and sides that are no multiple of 8 make the decoders agree on partly filled
    // blocks too.
    FillRandom(b.get(), 21);
    const auto ours = File("ours.jpg");
    ASSERT_EQ(WriteJpegFile(ours, b.get(), 0.78, nullptr), 1);
    PackedBitmapPtr read;
    ASSERT_EQ(ReadJpegFile(read, ours, nullptr, nullptr), 1);
    const QImage qtRead(QString::fromStdString(ours.string()));
    ASSERT_FALSE(qtRead.isNull());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            const std::uint8_t* p = Row(read.get(), 6 - y) + 3 * x;
            EXPECT_EQ(qtRead.pixel(x, y), qRgb(p[2], p[1], p[0])) << x << "," << y;
        }

    QImage qt(9, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            qt.setPixel(x, y, qRgb(20 * x, 40 * y, 100));
    const auto theirs = File("theirs.jpg");
    ASSERT_TRUE(qt.save(QString::fromStdString(theirs.string()), "JPEG", 90));
    // Qt's file is decoded by Qt again, because after compression its pixels need not equal those
    // set above.
    const QImage qtBack(QString::fromStdString(theirs.string()));
    ASSERT_EQ(ReadJpegFile(read, theirs, nullptr, nullptr), 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x) {
            const std::uint8_t* p = Row(read.get(), 4 - y) + 3 * x;
            EXPECT_EQ(qtBack.pixel(x, y), qRgb(p[2], p[1], p[0])) << x << "," << y;
        }
}

// A 4 x 4 CMYK file made with libjpeg itself.
std::vector<std::uint8_t> CmykJpeg() {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and leaves it to the caller, hence the free below
    // once the bytes are copied.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 4;
    info.image_height = 4;
    info.input_components = 4;
    // The input colour space has to be set before the defaults, which choose the file's colour
    // space from it.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(16, 100);
    for (int y = 0; y < 4; ++y) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    // Finishing flushes the last data and sets out and size, so they are not to be read earlier.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

TEST_F(JpegFile, RefusalsAndStops) {
    const auto cmyk = File("cmyk.jpg");
    WriteFileBytes(cmyk, CmykJpeg());
    PackedBitmapPtr out;
    EXPECT_EQ(ReadJpegFile(out, cmyk, nullptr, nullptr), 0);
    EXPECT_EQ(out, nullptr);

    auto b = MakeBitmap(8, 8, 24, 0);
    const auto good = File("good.jpg");
    ASSERT_EQ(WriteJpegFile(good, b.get(), 1.0, nullptr), 1);
    auto bytes = ReadFileBytes(good);
    // Bytes 0 and 1 are the start marker and byte 2 is the 0xFF that opens the next one; without
    // it the header is refused.
    bytes[2] = 0xFE;
    const auto comment = File("fe.jpg");
    WriteFileBytes(comment, bytes);
    EXPECT_FALSE(ReadJpegInfo(comment));
    EXPECT_FALSE(ReadJpegInfo(File("missing.jpg")));

    auto cut = ReadFileBytes(good);
    cut.resize(20); // inside the header
    WriteFileBytes(File("cut.jpg"), cut);
    EXPECT_EQ(ReadJpegFile(out, File("cut.jpg"), nullptr, nullptr), 0);

    auto wide = ReadFileBytes(good); // SOF0 width 8 -> 8193
    // Looks for the frame header. Behind its marker come two bytes of length, one of precision and
    // two of height, so the width is at i + 7, high byte first: 0x20, 0x01 is 8193.
    for (std::size_t i = 0; i + 8 < wide.size(); ++i)
        if (wide[i] == 0xFF && wide[i + 1] == 0xC0) {
            wide[i + 7] = 0x20;
            wide[i + 8] = 0x01;
            break;
        }
    WriteFileBytes(File("wide.jpg"), wide);
    EXPECT_EQ(ReadJpegFile(out, File("wide.jpg"), nullptr, nullptr), 0);

    testing::StoppedJobHolder stopped;
    const auto path = File("stopped.jpg");
    EXPECT_EQ(WriteJpegFile(path, b.get(), 1.0, stopped.job), -1);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The file is good, so the -1 comes from the stop alone.
    EXPECT_EQ(ReadJpegFile(out, good, nullptr, stopped.job), -1);
    EXPECT_EQ(out, nullptr);
    auto sixteen = MakeBitmap(2, 2, 16, 0);
    EXPECT_EQ(WriteJpegFile(path, sixteen.get(), 1.0, nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace ostra
