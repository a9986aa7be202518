// Bytes as a VARIANT byte array: what is accepted, and that the array is let go either way.
#include <correlation-module/byte_array_variant.h>

#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <array>

namespace fluctor {
namespace {

using platform::SafeArray;
using platform::Variant;
using platform::VarType;

TEST(ByteArrayVariant, BytesTravelThereAndBackAndTheVariantEndsEmpty) {
    // Holds 0 and 255, the ends of a byte's range, so a stop at zero or a sign error would show.
    const std::array<std::uint8_t, 5> bytes{9, 0, 255, 4, 1};
    Variant carried;
    ASSERT_TRUE(VariantFromBytes(&carried, bytes));
    EXPECT_EQ(carried.vt(), platform::VT_ARRAY | static_cast<std::uint16_t>(VarType::UI1));
    const auto back = BytesFromVariant(carried);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // Reading consumes the variant: the bytes are copied out and the array is let go, so a second
    // read finds nothing.
    EXPECT_TRUE(carried.isEmpty());
    EXPECT_FALSE(VariantFromBytes(nullptr, bytes));
}

TEST(ByteArrayVariant, ARefusedByteArrayIsLetGoAndOtherValuesStay) {
    // The element type is right, but the array is created with an extra 1 that shifts it; it is
    // refused and still destroyed.
    Variant shifted(SafeArray::create1D(VarType::UI1, 4, 1).value());
    EXPECT_FALSE(BytesFromVariant(shifted));
    EXPECT_TRUE(shifted.isEmpty());

    // An array of another element type is refused too, but stays with its owner.
    Variant words(SafeArray::create1D(VarType::I4, 2).value());
    EXPECT_FALSE(BytesFromVariant(words));
    EXPECT_TRUE(words.isArray()) << "only a byte array is destroyed";

    EXPECT_FALSE(ClearByteArrayVariant(nullptr));
    // A value that is no byte array counts as success and is left alone.
    Variant text("kept");
    EXPECT_TRUE(ClearByteArrayVariant(&text));
    EXPECT_EQ(text.toString().valueOr(""), "kept");
}

} // namespace
} // namespace fluctor
