// The work buffer of rows: block layout, what a resize keeps, and sizes that do not fit.
#include <data-server/display/row_buffer.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <numeric>

namespace ostra {
namespace {

// The expected block sizes are written in pointer sizes, so they hold for 32-bit and 64-bit
// builds.
constexpr std::size_t kWord = sizeof(void*);

// The block holds a null word, the three row pointers and then the 12 data bytes. With 8-byte
// pointers that is 3 * (4 + 8) + 8 = 44 bytes.
TEST(RowBuffer, NewBlockIsZeroedBehindItsRowTable) {
    CRowBuffer buffer;
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.m_shown, 1);
    ASSERT_TRUE(buffer.Resize(4, 3, 1, false));
    EXPECT_EQ(buffer.GetBlockSize(), 3 * (4 + kWord) + kWord);
    EXPECT_TRUE(buffer.IsChanged());
    EXPECT_EQ(buffer.GetData(), buffer.m_rows[0]);
    // The data starts right after the last row pointer, so table and data share one block. A
    // resize therefore has to set the row pointers anew.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.m_rows + 3), buffer.GetData());
    EXPECT_EQ(buffer.m_rows[-1], nullptr);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(buffer.m_rows[i], buffer.GetData() + 4 * i);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(buffer.GetData()[i], 0);
}

// Rows keep their content by position, not by offset: byte 5 starts row 1 at width 4 and still
// starts it at width 6, although its offset moves from 4 to 6.
TEST(RowBuffer, ResizeKeepsTheOverlapInPlace) {
    CRowBuffer buffer;
    ASSERT_TRUE(buffer.Resize(4, 3, 1, false));
    std::iota(buffer.GetData(), buffer.GetData() + 12, 1);

    ASSERT_TRUE(buffer.Resize(6, 5, 1, false));
    // The empty braces stand for rows of zeros, the expected content of the added rows 3 and 4.
    const std::uint8_t grown[5][6] = {
        {1, 2, 3, 4, 0, 0}, {5, 6, 7, 8, 0, 0}, {9, 10, 11, 12, 0, 0}, {}, {}};
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(buffer.m_rows[y][x], grown[y][x]) << x << "," << y;

    // Shrinking cuts each row to its first two bytes, so 1, 2 and 5, 6 remain and not the first
    // four bytes of the block.
    ASSERT_TRUE(buffer.Resize(2, 2, 1, false));
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + 4),
              (std::vector<std::uint8_t>{1, 2, 5, 6}));

    buffer.m_changed = 0;
    ASSERT_TRUE(buffer.Resize(2, 2, 4, false));
    EXPECT_EQ(buffer.m_elementSize, 1);
    EXPECT_FALSE(buffer.IsChanged());
}

TEST(RowBuffer, SizeThatDoesNotFitFailsAndKeepsTheBuffer) {
    // Collects the error boxes raised during the test, so their number and text can be checked.
    testing::RegisteredFakeHost host;
    CRowBuffer buffer;
    ASSERT_TRUE(buffer.Resize(2, 2, 1, false));
    buffer.GetData()[3] = 9;
    // 2^31 x 2^31 x 2^30 overflows even 64 bits.
    EXPECT_FALSE(buffer.Resize(0x7FFFFFFF, 0x7FFFFFFF, 0x40000000, true));
    EXPECT_TRUE(host.host.boxes().empty());
    // The same request with the last argument false raises one box, whereas true above failed
    // silently. Both leave the 2 x 2 buffer with its last byte 9 untouched.
    EXPECT_FALSE(buffer.Resize(0x7FFFFFFF, 0x7FFFFFFF, 0x40000000, false));
    ASSERT_EQ(host.host.boxes().size(), 1u);
    EXPECT_EQ(host.host.boxes()[0].text, "System is low on memory.");
    EXPECT_EQ(buffer.m_width, 2);
    EXPECT_EQ(buffer.GetData()[3], 9);
}

} // namespace
} // namespace ostra
