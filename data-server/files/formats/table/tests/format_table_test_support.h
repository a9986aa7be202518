// Shared fixtures of the format table's tests: a container holder with a pattern that tells
// every image apart, a temporary folder with a fake application that records message boxes, and
// small bitmap files written through the codecs.
#pragma once

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/files/formats/bmp_file.h>
#include <data-server/files/formats/packed_bitmap.h>
#include <data-server/files/formats/tests/codec_test_support.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_memory_pool.h>

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace ostra::testing {

struct Container {
    CImageContainer* c = new CImageContainer;
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container() { c->Release(); }
    CImageContainer* operator->() const { return c; }
};

// The 8-bit sample at (channel, stack, plane, line, x): distinct for every image of a few.
inline std::uint8_t Sample(std::uint32_t ch, std::uint32_t t, std::uint32_t z, std::uint32_t y,
                           std::uint32_t x) {
    return static_cast<std::uint8_t>(100 * ch + 40 * t + 10 * z + 3 * y + x);
}

inline void MakeContainer(CImageContainer& c, std::uint32_t channels, std::uint32_t stacks,
                          std::uint32_t planes, std::uint32_t lines, std::uint32_t samples) {
    const std::vector<std::int32_t> types(channels, SampleType::k8Bit);
    ASSERT_TRUE(c.Allocate(channels, stacks, planes, lines, samples, types,
                           AllocationKind::kCommitted, nullptr));
    std::vector<std::uint8_t> line(samples);
    for (std::uint32_t ch = 0; ch < channels; ++ch)
        for (std::uint32_t t = 0; t < stacks; ++t)
            for (std::uint32_t z = 0; z < planes; ++z)
                for (std::uint32_t y = 0; y < lines; ++y) {
                    for (std::uint32_t x = 0; x < samples; ++x)
                        line[x] = Sample(ch, t, z, y, x);
                    ASSERT_TRUE(c.WriteLine(ch, t, z, y, samples, SampleType::k8Bit, line.data()));
                }
}

inline std::uint8_t ReadSample(CImageContainer& c, std::uint32_t ch, std::uint32_t t,
                               std::uint32_t z, std::uint32_t y, std::uint32_t x) {
    std::vector<std::uint8_t> line(c.GetDimensions().samples);
    EXPECT_TRUE(c.ReadLine(ch, t, z, y, static_cast<std::int64_t>(line.size()), SampleType::k8Bit,
                           line.data()));
    return line.at(x);
}

// A folder for the files of one test and a fake application whose boxes the test reads.
class FormatFolder : public CodecFolder {
protected:
    std::string PathOf(const char* name) const { return File(name).string(); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const ShownBox& box : m_app.host.boxes())
            texts.push_back(box.text);
        return texts;
    }

    RegisteredFakeHost m_app;
};

// An uncompressed bottom-up bitmap; `pixel` gives the bytes of (x, row from top).
template <class Pixel>
PackedBitmapPtr MakeBitmap(std::int32_t width, std::int32_t height, std::uint16_t bits,
                           std::uint32_t entries, Pixel pixel) {
    BitmapInfoHeader header;
    header.width = width;
    header.height = height;
    header.bitCount = bits;
    header.clrUsed = entries;
    PackedBitmapPtr bitmap = PackedBitmap::Create(header, entries);
    const std::int64_t rowSize = BitmapRowSize(bits, width);
    std::uint8_t* rows = GetBitmapBits(bitmap.get());
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            pixel(rows + (height - 1 - y) * rowSize, x, y);
    return bitmap;
}

inline PackedBitmapPtr GreyBitmap(std::int32_t width, std::int32_t height, std::uint8_t base) {
    PackedBitmapPtr bitmap = MakeBitmap(width, height, 8, 256,
                                        [base](std::uint8_t* row, std::int32_t x, std::int32_t y) {
                                            row[x] = static_cast<std::uint8_t>(base + x + 2 * y);
                                        });
    FillGreyRampTable(bitmap.get(), 256);
    return bitmap;
}

inline void WriteBmp(const std::string& path, const PackedBitmap* bitmap) {
    ASSERT_EQ(WriteBmpFile(path, bitmap, nullptr), 1) << path;
}

} // namespace ostra::testing
