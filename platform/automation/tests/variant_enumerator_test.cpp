// Tests of the ready enumerator that collections hand out: stepping, skipping, starting over,
// cloning, and holding the items it gives.
#include "sample_object.h"

#include <platform/automation/variant_enumerator.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace platform {
namespace {

using sample::Sample;

ComPtr<IEnumVARIANT> oneTwoThree() {
    return VariantEnumerator::over({Variant(1), Variant("two"), Variant(3.0)});
}

// Takes up to `count` items and joins them with "," ("" when none came).
std::string take(IEnumVARIANT& items, std::size_t count, HResult expected) {
    std::array<Variant, 4> buffer;
    std::uint32_t fetched = 99;
    EXPECT_EQ(items.Next(std::span<Variant>(buffer.data(), count), &fetched), expected);
    std::string out;
    for (std::uint32_t i = 0; i < fetched; ++i) {
        out += (i ? "," : "") + *buffer[i].toString();
    }
    return out;
}

TEST(VariantEnumerator, NextFillsWhatIsLeftAndSaysWhenTheEndCameFirst) {
    auto items = oneTwoThree();
    EXPECT_EQ(take(*items, 2, S_OK), "1,two");
    EXPECT_EQ(take(*items, 2, S_FALSE), "3");
    EXPECT_EQ(take(*items, 1, S_FALSE), "");
    EXPECT_EQ(items->Next({}, nullptr), S_OK); // asking for nothing is always satisfied

    auto empty = VariantEnumerator::over({});
    EXPECT_EQ(take(*empty, 1, S_FALSE), "");
}

TEST(VariantEnumerator, SkipResetAndCloneMoveEachEnumeratorOnItsOwn) {
    auto items = oneTwoThree();
    EXPECT_EQ(items->Skip(1), S_OK);
    auto clone = items->Clone();
    ASSERT_TRUE(clone.ok());
    EXPECT_EQ(take(**clone, 1, S_OK), "two");
    EXPECT_EQ(take(*items, 3, S_FALSE), "two,3");
    EXPECT_EQ(take(**clone, 1, S_OK), "3");

    EXPECT_EQ(items->Reset(), S_OK);
    EXPECT_EQ(items->Skip(5), S_FALSE);
    EXPECT_EQ(take(*items, 1, S_FALSE), "");
    EXPECT_EQ(items->Reset(), S_OK);
    EXPECT_EQ(take(*items, 1, S_OK), "1");
}

TEST(VariantEnumerator, KeepsItsOwnCopyOfTheItemsAndTheObjectsAliveUntilReleased) {
    const int before = Sample::liveCount();
    Variant referred(7);
    auto items = VariantEnumerator::over(
        {Variant::byRef(referred), Variant(ComPtr<IDispatch>(makeCom<Sample>()))});
    referred = Variant(8);
    EXPECT_EQ(Sample::liveCount(), before + 1);

    std::array<Variant, 2> got;
    ASSERT_EQ(items->Next(got, nullptr), S_OK);
    EXPECT_EQ(got[0], Variant(7));
    EXPECT_TRUE(got[1].isObject());
    items.reset();
    EXPECT_EQ(Sample::liveCount(), before + 1); // `got` still holds the object
    got = {};
    EXPECT_EQ(Sample::liveCount(), before);
}

} // namespace
} // namespace platform
