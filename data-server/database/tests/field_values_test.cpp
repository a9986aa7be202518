// Tests of how stored column values read as typed values and how blocks are laid out.
#include <data-server/database/field_values.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostra {
namespace {

using platform::Value;

// Each value is put through all five readers, so the table also fixes what each reader must
// refuse.
TEST(FieldValues, EachTypedReadAcceptsOnlyItsKinds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An empty optional means that the reader refuses the value, which differs from reading a zero
    // or an empty text.
    struct Case {
        Value value;
        std::optional<std::int32_t> asLong;
        std::optional<double> asDouble;
        std::optional<std::int32_t> asBool;
        std::optional<std::string> asText;
        std::optional<double> asDate;
    };
    // NULL is accepted only as text, where it is empty. Reals lose their fraction towards zero, so
    // -2.9 gives -2, and 1e12 stops at the largest 32-bit number instead of wrapping round.
    const Case cases[] = {
        {Value(), {}, {}, {}, std::string(), {}},
        {Value(-7), -7, -7.0, {}, {}, {}},
        {Value(2.9), 2, 2.9, {}, {}, {}},
        {Value(-2.9), -2, -2.9, {}, {}, {}},
        {Value(1e12), std::numeric_limits<std::int32_t>::max(), 1e12, {}, {}, {}},
        {Value(-1e12), std::numeric_limits<std::int32_t>::min(), -1e12, {}, {}, {}},
        {Value::yesNo(true), {}, {}, -1, {}, {}},
        {Value::yesNo(false), {}, {}, 0, {}, {}},
        {Value::date(45000.5), {}, {}, {}, {}, 45000.5},
        {Value("12"), {}, {}, {}, std::string("12"), {}},
        {Value(std::vector<std::uint8_t>{1, 0}), {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const std::string what(platform::valueTypeName(c.value.type()));
        EXPECT_EQ(LongFromValue(c.value), c.asLong) << what;
        EXPECT_EQ(DoubleFromValue(c.value), c.asDouble) << what;
        EXPECT_EQ(BoolFromValue(c.value), c.asBool) << what;
        EXPECT_EQ(TextFromValue(c.value), c.asText) << what;
        EXPECT_EQ(DateFromValue(c.value), c.asDate) << what;
    }
    // NaN is tested apart from the table because it never equals itself, so its expected double
    // would not compare equal.
    EXPECT_EQ(LongFromValue(Value(nan)), 0);
}

TEST(FieldValues, ClampingRaisesToTheMinimumThenLowersToTheMaximum) {
    EXPECT_EQ(ClampLong(3, 5, 9), 5);
    EXPECT_EQ(ClampLong(12, 5, 9), 9);
    EXPECT_EQ(ClampLong(7, 5, 9), 7);
    // NaN fails every comparison, so it has to be caught by asking whether the value is at least
    // the minimum; asking whether it is below would let it through.
    EXPECT_EQ(ClampDouble(std::numeric_limits<double>::quiet_NaN(), 0, 1), 0);
    EXPECT_EQ(ClampDouble(-0.5, 0, 1), 0);
    EXPECT_EQ(ClampDouble(1.5, 0, 1), 1);
    EXPECT_EQ(ClampDouble(std::numeric_limits<double>::infinity(), 0, 1), 1);
}

TEST(FieldValues, BlocksAreStoredWithOneTrailingByteAndReadBackExactly) {
    const std::vector<std::uint8_t> block{0, 1, 2, 3, 4, 5, 6, 7, 8, 255};
    const auto stored = StoredArrayFromBlock(block);
    // Ten bytes of data and the one added byte.
    ASSERT_EQ(stored.size(), 11u);
    EXPECT_EQ(stored.back(), 0);
    EXPECT_EQ(BlockFromStoredArray(Value(stored)), block);
    // An array written elsewhere with a single element is an empty block; an empty one is
    // not a block at all, nor is any other kind of value.
    EXPECT_EQ(BlockFromStoredArray(Value(std::vector<std::uint8_t>{42})),
              std::vector<std::uint8_t>{});
    // One element less the trailing byte leaves a valid block of length zero, but an empty array
    // has no trailing byte to remove. Callers can tell the two apart by nullopt.
    EXPECT_EQ(BlockFromStoredArray(Value(std::vector<std::uint8_t>{})), std::nullopt);
    EXPECT_EQ(BlockFromStoredArray(Value("text")), std::nullopt);
    EXPECT_EQ(BlockFromStoredArray(Value()), std::nullopt);
}

TEST(FieldValues, EmptyTextsAreStoredAsOneBlank) {
    // A null pointer is accepted and treated like an empty text.
    EXPECT_EQ(StoredText(nullptr), " ");
    EXPECT_EQ(StoredText(""), " ");
    EXPECT_EQ(StoredText("a"), "a");
}

} // namespace
} // namespace ostra
