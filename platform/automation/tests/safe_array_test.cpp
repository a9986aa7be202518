// Tests of SafeArray: bounds, two dimensions, element conversion and packed storage.
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Exercises SafeArray from creation to element access. A dimension is given as an element count
// and a lower bound, and indices start at that bound. Values go in through put, which converts
// them to the element type, and come back through get as Variants or through data as a typed view
// of the packed storage. Failures arrive as result codes, which the tests compare exactly.
TEST(SafeArray, HonoursALowerBoundOtherThanZero) {
    // Three elements from -1 give the indices -1, 0 and 1: the upper bound is -1 + 3 - 1 = 1.
    auto array = SafeArray::create1D(VarType::I4, 3, -1);
    ASSERT_TRUE(array.ok());
    EXPECT_EQ(array->lowerBound(0), -1);
    EXPECT_EQ(array->upperBound(0), 1);
    for (std::int32_t i = -1; i <= 1; ++i) {
        ASSERT_TRUE(array->put(i, Variant(i * 10)).ok());
    }
    EXPECT_EQ(array->get(-1)->integerValue(), -10);
    EXPECT_EQ(array->get(1)->integerValue(), 10);
    // The packed view counts from 0 whatever the lower bound, so index -1 is found at position 0.
    EXPECT_EQ(array->data<std::int32_t>()[0], -10);
}

TEST(SafeArray, RefusesIndicesOutsideTheBoundsWithBadIndex) {
    // The first index runs from 1 to 2 and the second from 5 to 7.
    auto array = SafeArray::create2D(VarType::R8, {2, 1}, {3, 5});
    ASSERT_TRUE(array.ok());
    // Steps just past each end of both ranges. With INT32_MIN, subtracting the lower bound 1 in 32
    // bits would overflow.
    const std::array<std::int32_t, 2> outside[] = {{0, 5}, {3, 5}, {1, 4}, {1, 8}, {INT32_MIN, 5}};
    for (const auto& index : outside) {
        auto value = array->get(index);
        ASSERT_FALSE(value.ok()) << index[0] << "," << index[1];
        EXPECT_EQ(value.error().code, DISP_E_BADINDEX);
        EXPECT_EQ(array->put(index, Variant(1.0)).code(), DISP_E_BADINDEX);
    }
    EXPECT_EQ(array->get(1).error().code, DISP_E_BADINDEX) << "one index for two dimensions";
    EXPECT_EQ(array->get(std::array<std::int32_t, 3>{1, 5, 0}).error().code, DISP_E_BADINDEX);
}

TEST(SafeArray, StoresTwoDimensionsWithTheFirstIndexVaryingFastest) {
    auto array = SafeArray::create2D(VarType::I2, {2, 1}, {3, 0});
    ASSERT_TRUE(array.ok());
    EXPECT_EQ(array->elementCount(), 6u);
    for (std::int32_t j = 0; j < 3; ++j) {
        for (std::int32_t i = 1; i <= 2; ++i) {
            ASSERT_TRUE(array->put(i, j, Variant(static_cast<std::int16_t>(10 * j + i))).ok());
        }
    }
    // An element's position is (i - 1) + 2 * j, so the value 12, stored at i = 2 and j = 1, is at
    // position 3.
    const std::vector<std::int16_t> expected{1, 2, 11, 12, 21, 22};
    auto data = array->data<std::int16_t>();
    EXPECT_EQ(std::vector<std::int16_t>(data.begin(), data.end()), expected);
    EXPECT_EQ(array->get(2, 1)->integerValue(), 12);
}

TEST(SafeArray, ConvertsStoredValuesToTheElementType) {
    auto strings = SafeArray::create1D(VarType::Bstr, 2);
    ASSERT_TRUE(strings->put(0, Variant(1.5)).ok());
    EXPECT_EQ(strings->get(0)->stringValue(), "1.5");
    auto bytes = SafeArray::create1D(VarType::UI1, 1);
    // 300 is a number but above 255, the most a UI1 holds, so it overflows; "x" is no number at
    // all and is a type mismatch.
    EXPECT_EQ(bytes->put(0, Variant(300)).code(), DISP_E_OVERFLOW);
    EXPECT_EQ(bytes->put(0, Variant("x")).code(), DISP_E_TYPEMISMATCH);
    auto variants = SafeArray::create1D(VarType::Variant, 1);
    ASSERT_TRUE(variants->put(0, Variant("kept")).ok());
    // An array of Variants keeps the value's own type instead of converting it.
    EXPECT_EQ(variants->get(0)->type(), VarType::Bstr);
}

TEST(SafeArray, GivesPackedDataOnlyForTheMatchingType) {
    const std::vector<std::uint8_t> record{1, 2, 3, 4};
    SafeArray bytes = SafeArray::fromBytes(record);
    EXPECT_EQ(bytes.data<std::uint8_t>().size(), 4u);
    // The four bytes would fill two 16-bit values, but a view of another type comes back empty
    // rather than reinterpreting them.
    EXPECT_TRUE(bytes.data<std::int16_t>().empty());
    EXPECT_TRUE(bytes.data<double>().empty());
    auto strings = SafeArray::create1D(VarType::Bstr, 2);
    EXPECT_TRUE(strings->data<std::uint8_t>().empty());
}

TEST(SafeArray, CountsTheBytesItsElementsTake) {
    auto bytes = SafeArray::create1D(VarType::UI1, 10);
    auto doubles = SafeArray::create2D(VarType::R8, {3, 0}, {2, 1});
    auto texts = SafeArray::create1D(VarType::Bstr, 2);
    ASSERT_TRUE(texts->put(0, Variant("abcdef")).ok());
    auto variants = SafeArray::create1D(VarType::Variant, 2);
    ASSERT_TRUE(variants->put(1, Variant("not counted here")).ok());
    EXPECT_EQ(bytes->storageBytes(), 10u);
    // 3 * 2 elements of 8 bytes each.
    EXPECT_EQ(doubles->storageBytes(), 48u);
    // Text arrays add the characters to the string objects: 6 for "abcdef" and 0 for the element
    // never set.
    EXPECT_EQ(texts->storageBytes(), 2 * sizeof(std::string) + 6);
    EXPECT_EQ(variants->storageBytes(), 2 * sizeof(Variant));
}

TEST(SafeArray, RefusesUnsupportedShapes) {
    EXPECT_EQ(SafeArray::create(VarType::I4, {}).error().code, E_INVALIDARG);
    const SafeArray::Bound three[] = {{1, 0}, {1, 0}, {1, 0}};
    EXPECT_EQ(SafeArray::create(VarType::I4, three).error().code, E_INVALIDARG);
    EXPECT_EQ(SafeArray::create1D(VarType::Null, 1).error().code, DISP_E_BADVARTYPE);
    // The element count is just below 2^64, so multiplying it by 8 bytes overflows a 64-bit size;
    // this has to end as an error, not as a small allocation.
    EXPECT_EQ(SafeArray::create2D(VarType::R8, {0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0}).error().code,
              E_OUTOFMEMORY);
}

} // namespace
} // namespace platform
