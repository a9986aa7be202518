// The byte-array helpers: a block goes out and comes back; arrays of the wrong shape from a
// client are refused before a byte is copied and leave everything as it was.
#include <data-server/correlation/model/byte_array_variant.h>

#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {
namespace {

using platform::SafeArray;
using platform::Variant;
using platform::VarType;

// The sizes are checked in both modes: a copy without clear leaves the array for a second copy,
// and the copy with clear then empties the same variant.
TEST(ByteArrayVariant, ABlockMadeIntoAnArrayCopiesBackAndClears) {
    const std::array<std::uint8_t, 6> block{1, 2, 3, 250, 0, 7};
    Variant v;
    ASSERT_TRUE(MakeByteArrayVariant(&v, block.data(), static_cast<std::int64_t>(block.size())));
    EXPECT_EQ(v.vt(), platform::VT_ARRAY | static_cast<std::uint16_t>(VarType::UI1));
    ASSERT_NE(v.array(), nullptr);
    EXPECT_EQ(v.array()->lowerBound(0), 0);

    // Starting from -1 means the 6 checked below must have been written by the call.
    std::int64_t size = -1;
    auto kept = CopyFromByteArrayVariant(&v, size, false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(*kept, std::vector<std::uint8_t>(block.begin(), block.end()));
    EXPECT_TRUE(v.isArray()) << "without clear the array stays";

    // The element size of 3 is accepted because 6 bytes are two whole elements.
    auto taken = CopyFromByteArrayVariant(&v, size, true, 3);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(v.isEmpty());
    // Clearing a variant that is already empty succeeds, while a null target is refused.
    EXPECT_TRUE(ClearByteArrayVariant(&v));
    EXPECT_FALSE(ClearByteArrayVariant(nullptr));
}

TEST(ByteArrayVariant, MakingRefusesMissingBuffersAndImpossibleSizes) {
    const std::uint8_t byte = 1;
    // The number put in beforehand would be lost if a refused call emptied or half-filled its
    // target.
    Variant v(std::int32_t{5});
    EXPECT_FALSE(MakeByteArrayVariant(nullptr, &byte, 1));
    EXPECT_FALSE(MakeByteArrayVariant(&v, nullptr, 1));
    EXPECT_FALSE(MakeByteArrayVariant(&v, &byte, -1));
    // 2^33 bytes is more than a 32-bit element count can hold. The size must be refused before the
    // copy, because the buffer behind it is a single byte.
    EXPECT_FALSE(MakeByteArrayVariant(&v, &byte, std::int64_t{1} << 33));
    EXPECT_EQ(v, Variant(std::int32_t{5})) << "a refused block leaves the target as it was";
}

TEST(ByteArrayVariant, ArraysOfTheWrongShapeAreRefusedAndLeftAsTheyAre) {
    struct Case {
        const char* what;
        Variant value;
        std::size_t elementSize;
    };
    std::vector<Case> cases;
    cases.push_back({"lower bound 1", Variant(*SafeArray::create1D(VarType::UI1, 4, 1)), 1});
    cases.push_back(
        {"two dimensions", Variant(*SafeArray::create2D(VarType::UI1, {2, 0}, {2, 0})), 1});
    cases.push_back({"not bytes", Variant(*SafeArray::create1D(VarType::I4, 4, 0)), 1});
    // 30 bytes are one element of 28 and 2 bytes over, so the array is no whole number of
    // elements.
    cases.push_back({"a partial element", Variant(*SafeArray::create1D(VarType::UI1, 30, 0)), 28});
    cases.push_back({"no array", Variant("text"), 1});
    // The array itself is well formed here, and the element size of 0 is the sole reason to refuse
    // it.
    cases.push_back({"element size 0", Variant(*SafeArray::create1D(VarType::UI1, 4, 0)), 0});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Variant before = c.value;
        std::int64_t size = -5;
        // Clear is asked for on purpose: the unchanged value afterwards shows that a refusal comes
        // before the clearing.
        EXPECT_FALSE(CopyFromByteArrayVariant(&c.value, size, true, c.elementSize));
        EXPECT_EQ(size, -5);
        EXPECT_EQ(c.value, before);
    }
}

TEST(ByteArrayVariant, AnArrayPassedByReferenceIsReadThroughTheReference) {
    // 56 bytes make two elements of 28, so the element check passes through the reference as well.
    Variant held(SafeArray::fromBytes(std::vector<std::uint8_t>(56, 9)));
    Variant reference = Variant::byRef(held);
    std::int64_t size = 0;
    auto bytes = CopyFromByteArrayVariant(&reference, size, false, 28);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(size, 56);
    EXPECT_TRUE(held.isArray());
}

} // namespace
} // namespace ostra
