// The binary comparison of variants that sorting by values uses.
#include <platform/automation/variant_compare.h>

#include <platform/automation/dispatch.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Runs compareVariants over a table of pairs, then tries a reference and an object separately.
// Numbers of different types compare by value and come before texts, while Empty stands for 0 or
// "" depending on the other side. Null yields Unordered, which is still a successful result and
// not an error.
TEST(VariantCompare, NumbersTextsEmptyAndNullCompareAsSortingNeeds) {
    struct Case {
        Variant a;
        Variant b;
        VariantOrder expected;
    };
    // Empty against -1 is Greater because it counts as 0. "Ä" follows "z" because its encoded form
    // is higher, not by any alphabet.
    const Case cases[] = {
        {Variant(std::int32_t{2}), Variant("1"), VariantOrder::Less}, // a number before a text
        {Variant("1"), Variant(std::int16_t{2}), VariantOrder::Greater},
        {Variant(std::int32_t{2}), Variant(10.5), VariantOrder::Less},
        {Variant(3.0F), Variant(std::uint8_t{3}), VariantOrder::Equal},
        {Variant(), Variant(std::int32_t{0}), VariantOrder::Equal},
        {Variant(), Variant(""), VariantOrder::Equal},
        {Variant(), Variant(), VariantOrder::Equal},
        {Variant(), Variant(std::int32_t{-1}), VariantOrder::Greater},
        {Variant("a"), Variant(), VariantOrder::Greater},
        {Variant("B"), Variant("a"), VariantOrder::Less}, // case counts: 'B' < 'a'
        {Variant("ab"), Variant("abc"), VariantOrder::Less},
        {Variant("Ä"), Variant("z"), VariantOrder::Greater},
        {Variant(true), Variant(std::int32_t{0}), VariantOrder::Less}, // True is -1
        {Variant::null(), Variant(std::int32_t{1}), VariantOrder::Unordered},
        {Variant("x"), Variant::null(), VariantOrder::Unordered},
    };
    for (const Case& test : cases) {
        // Names the two types when a check fails, as all rows share the same checking lines.
        SCOPED_TRACE(varTypeName(test.a.type()) + std::string(" vs ") + varTypeName(test.b.type()));
        auto order = compareVariants(test.a, test.b);
        ASSERT_TRUE(order.ok());
        EXPECT_EQ(*order, test.expected);
    }
    Variant two(std::int32_t{2});
    // The reference is followed, so 2 is compared with 3. The fallback Equal differs from the
    // expected Less, so an error cannot pass unnoticed.
    EXPECT_EQ(
        compareVariants(Variant::byRef(two), Variant(std::int32_t{3})).valueOr(VariantOrder::Equal),
        VariantOrder::Less);
    // An object, even a null one, has no order against a number, and that is an error rather than
    // Unordered.
    EXPECT_EQ(compareVariants(Variant(ComPtr<IDispatch>()), Variant(std::int32_t{1})).error().code,
              DISP_E_TYPEMISMATCH);
}

} // namespace
} // namespace platform
