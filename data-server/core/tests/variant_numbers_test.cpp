// Tests of the numbers taken from automation values and of the one-block matrices.
#include <data-server/core/matrix_block.h>
#include <data-server/core/variant_numbers.h>

#include <platform/automation/variant.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::Variant;

TEST(VariantNumbers, AcceptOnlyTheirTypes) {
    struct Case {
        Variant value;
        bool isNumber;
        double real;
        std::int32_t integer;
    };
    // Fractions are cut toward zero, so -2.75 gives -2 and not -3. Text, booleans, empty values
    // and dates are refused even when they would read as a number.
    const Case cases[] = {
        {Variant(std::int16_t{-3}), true, -3, -3},
        {Variant(std::int32_t{70000}), true, 70000, 70000},
        {Variant(2.75f), true, 2.75, 2},
        {Variant(-2.75), true, -2.75, -2},
        {Variant("5"), false, 0, 0},
        {Variant(true), false, 0, 0},
        {Variant(), false, 0, 0},
        {Variant::fromDate(1.5), false, 0, 0},
    };
    for (const Case& c : cases) {
        // No row expects 99, so a conversion that reports success without writing its output fails
        // the comparison.
        double real = 99;
        std::int32_t integer = 99;
        EXPECT_EQ(VariantToDouble(real, c.value), c.isNumber);
        EXPECT_EQ(VariantToLong(integer, c.value), c.isNumber);
        if (c.isNumber) {
            EXPECT_DOUBLE_EQ(real, c.real);
            EXPECT_EQ(integer, c.integer);
        }
    }
    std::int32_t integer = 0;
    // The type is accepted but the value is not: 3e10 lies above 2147483647.
    EXPECT_FALSE(VariantToLong(integer, Variant(3e10))) << "out of the 32-bit range";

    std::int32_t flag = 0;
    EXPECT_TRUE(VariantToBool(flag, Variant(true)));
    // True is stored as -1, with all bits set. The false case then has to overwrite that -1 with
    // 0.
    EXPECT_EQ(flag, -1);
    EXPECT_TRUE(VariantToBool(flag, Variant(false)));
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(VariantToBool(flag, Variant(std::int32_t{1})));

    double days = 0;
    EXPECT_TRUE(VariantDateToDouble(days, Variant::fromDate(45000.25)));
    EXPECT_DOUBLE_EQ(days, 45000.25);
    // The same 45000.25 as a plain double is refused: the value's type decides, not its size.
    EXPECT_FALSE(VariantDateToDouble(days, Variant(45000.25)));
}

TEST(MatrixBlock, RowsFollowThePointerTableInOneBlock) {
    MatrixBlock<double> matrix(AllocDoubleMatrix(3, 5));
    ASSERT_NE(matrix, nullptr);
    double** rows = matrix.get();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            rows[r][c] =
                r * 10 + c; // every element lies inside the block (checked by the sanitizer build)
    // The elements start right behind the three row pointers, and rows lie five elements apart.
    EXPECT_EQ(reinterpret_cast<char*>(rows[0]), reinterpret_cast<char*>(rows + 3));
    EXPECT_EQ(rows[2] - rows[1], 5);
    EXPECT_DOUBLE_EQ(rows[2][4], 24);

    MatrixBlock<std::int16_t> shorts(AllocShortMatrix(2, 3));
    ASSERT_NE(shorts, nullptr);
    shorts.get()[1][2] = 7;
    EXPECT_EQ(shorts.get()[1] - shorts.get()[0], 3);

    EXPECT_EQ(AllocDoubleMatrix(0, 5), nullptr);
    EXPECT_EQ(AllocDoubleMatrix(5, -1), nullptr);
    // The element count alone is near 2^62, and eight bytes for each exceeds 64 bits, so the size
    // has to be checked before it is multiplied out.
    EXPECT_EQ(AllocDoubleMatrix(0x7FFFFFFF, 0x7FFFFFFF), nullptr);
}

} // namespace
} // namespace ostra
