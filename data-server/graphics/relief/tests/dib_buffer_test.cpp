// The off-screen buffer keeps what fits, grows only as needed, pads its rows to 4 bytes in both
// pixel sizes, and refuses bad rectangles with its message.
#include <data-server/graphics/relief/dib_buffer.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Third flag false: a smaller request reuses the memory, so the pointer stays and the stride
// remains 200 * 3 = 600 although 100 pixels are used. Rows must therefore be stepped by Stride(),
// not by the used width. Third flag true: the buffer is cut to the request, 100 * 3 = 300.
TEST(DibBuffer, ASmallerRequestKeepsTheBufferUnlessExact) {
    CDibBuffer buffer;
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 200, 100), true, false));
    EXPECT_EQ(buffer.Stride(), 600);
    const std::uint8_t* bits = buffer.Bits();
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 100, 50), true, false));
    EXPECT_EQ(buffer.Bits(), bits);
    EXPECT_EQ(buffer.UsedWidth(), 100);
    EXPECT_EQ(buffer.UsedHeight(), 50);
    EXPECT_EQ(buffer.Stride(), 600);

    ASSERT_TRUE(buffer.Create(QRect(0, 0, 100, 50), true, true));
    EXPECT_EQ(buffer.AllocatedWidth(), 100);
    EXPECT_EQ(buffer.Stride(), 300);
}

TEST(DibBuffer, RowsArePaddedToFourBytesInBothPixelSizes) {
    struct Case {
        std::int32_t bytesPerPixel, width, stride;
    };
    // The stride is width times pixel size, rounded up to a multiple of 4: 101 * 3 = 303 becomes
    // 304, 5 * 1 becomes 8, and 4 * 3 = 12 needs no padding.
    for (const Case c : {Case{3, 101, 304}, Case{3, 1, 4}, Case{3, 4, 12}, Case{1, 101, 104},
                         Case{1, 4, 4}, Case{1, 5, 8}}) {
        CDibBuffer buffer;
        buffer.BytesPerPixel = c.bytesPerPixel;
        ASSERT_TRUE(buffer.Create(QRect(0, 0, c.width, 3), true, true));
        EXPECT_EQ(buffer.Stride(), c.stride) << c.bytesPerPixel << " x " << c.width;
    }
    // One byte a pixel is a grey level.
    CDibBuffer grey;
    grey.BytesPerPixel = 1;
    ASSERT_TRUE(grey.Create(QRect(0, 0, 8, 2), true, false));
    grey.Bits()[3] = 200;
    // 200 is 0xC8, repeated in the three channels; the mask drops the alpha byte.
    EXPECT_EQ(grey.Image().pixel(3, 0) & 0xFFFFFF, 0xC8C8C8u);
}

// Width and height grow separately: 300 x 80 after 200 x 100 widens the buffer and keeps the 100
// rows, of which 80 count as used.
TEST(DibBuffer, ALargerRequestGrowsOnlyWhereItMust) {
    CDibBuffer buffer;
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 200, 100), true, false));
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 300, 80), true, false));
    EXPECT_EQ(buffer.AllocatedWidth(), 300);
    EXPECT_EQ(buffer.AllocatedHeight(), 100);
    EXPECT_EQ(buffer.UsedHeight(), 80);
}

// A refusal also drops the buffer held before, and a later valid request creates one again. With
// the second flag true nothing is shown; with false the message appears. 2048 x 2048 still fits,
// one more column does not.
TEST(DibBuffer, ARectangleOffTheOriginOrTooLargeIsRefused) {
    testing::RegisteredFakeHost app;
    CDibBuffer buffer;
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 20, 20), true, false));
    EXPECT_FALSE(buffer.Create(QRect(1, 0, 20, 20), true, false));
    EXPECT_FALSE(buffer.IsCreated());
    EXPECT_TRUE(app.host.boxes().empty()) << "quiet";
    EXPECT_FALSE(buffer.Create(QRect(0, 0, 2049, 2048), false, false));
    ASSERT_EQ(app.host.texts(), std::vector<std::string>{"Invalid parameter on painting image."});
    EXPECT_TRUE(buffer.Create(QRect(0, 0, 2048, 2048), true, false));
}

} // namespace
} // namespace ostra
