// The off-screen buffer keeps what fits, grows only as needed, and refuses bad rectangles.
#include <data-server/graphics/relief/dib_buffer.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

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
    // Rows are padded to 4 bytes.
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 101, 50), true, true));
    EXPECT_EQ(buffer.Stride(), 304);
}

TEST(DibBuffer, ALargerRequestGrowsOnlyWhereItMust) {
    CDibBuffer buffer;
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 200, 100), true, false));
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 300, 80), true, false));
    EXPECT_EQ(buffer.AllocatedWidth(), 300);
    EXPECT_EQ(buffer.AllocatedHeight(), 100);
    EXPECT_EQ(buffer.UsedHeight(), 80);
}

TEST(DibBuffer, ARectangleOffTheOriginOrTooLargeIsRefused) {
    CDibBuffer buffer;
    ASSERT_TRUE(buffer.Create(QRect(0, 0, 20, 20), true, false));
    EXPECT_FALSE(buffer.Create(QRect(1, 0, 20, 20), true, false));
    EXPECT_FALSE(buffer.IsCreated());
    EXPECT_FALSE(buffer.Create(QRect(0, 0, 2049, 2048), true, false));
    EXPECT_TRUE(buffer.Create(QRect(0, 0, 2048, 2048), true, false));
}

} // namespace
} // namespace ostra
