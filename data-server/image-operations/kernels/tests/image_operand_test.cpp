// The operand checks every kernel makes: the limits of an image, equal volumes of two and three
// operands (a preview's destination of one plane), and float only where every channel is float.
#include <data-server/image-operations/kernels/image_operand.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ostra {
namespace {

// The channel count comes from the list of types, so the two cannot disagree. An empty list gives
// an image of 0 channels.
ImageDimensions Dimensions(std::vector<std::int32_t> types, std::uint32_t stacks,
                           std::uint32_t planes, std::uint32_t lines, std::uint32_t samples) {
    ImageDimensions d;
    d.channels = static_cast<std::uint32_t>(types.size());
    d.stacks = stacks;
    d.planes = planes;
    d.lines = lines;
    d.samples = samples;
    // Moved last, because the channel count above still needs the size of the list.
    d.sampleTypes = std::move(types);
    return d;
}

// An operand with a table that is never read: the checks look at the dimensions only.
ImageOperand Operand(ImageDimensions d) {
    // Static, so the pointer stays valid after the return. It must not be null, as an operand
    // without a table fails the checks.
    static TableWord table[1] = {};
    return {std::move(d), table, nullptr};
}

constexpr std::int32_t kByte = SampleType::k8Bit;
constexpr std::int32_t kWord = SampleType::k12Bit;
constexpr std::int32_t kReal = SampleType::kFloat;

TEST(ImageOperand, TheLimitsOfAnImage) {
    struct Case {
        ImageDimensions d;
        bool valid;
    };
    // The second case sits on every upper limit at once; 9 channels, 10001 stacks and 8193 planes
    // each go one beyond a single limit. Zero lines, no channels and the 16-bit type are refused
    // too.
    const Case cases[] = {
        {Dimensions({kByte, kWord, kReal}, 1, 1, 1, 1), true},
        {Dimensions(std::vector<std::int32_t>(8, kByte), 10000, 8192, 8192, 8192), true},
        {Dimensions(std::vector<std::int32_t>(9, kByte), 1, 1, 1, 1), false},
        {Dimensions({kByte}, 10001, 1, 1, 1), false},
        {Dimensions({kByte}, 1, 8193, 1, 1), false},
        {Dimensions({kByte}, 1, 1, 0, 1), false},
        {Dimensions({SampleType::k16Bit}, 1, 1, 1, 1), false},
        {Dimensions({}, 1, 1, 1, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidImageDimensions(c.d), c.valid) << c.d.channels << " " << c.d.stacks;
}

TEST(ImageOperand, TwoAndThreeOperandsOfOneVolume) {
    const ImageOperand a = Operand(Dimensions({kByte, kWord}, 2, 3, 4, 5));
    // Channel count and integer type may differ between operands; the volume of 2 x 3 x 4 x 5 may
    // not.
    EXPECT_TRUE(CheckTwoOperands(a, Operand(Dimensions({kWord}, 2, 3, 4, 5))));
    EXPECT_FALSE(CheckTwoOperands(a, Operand(Dimensions({kByte}, 2, 4, 4, 5))));
    // Float against integer channels fails although the volumes are equal.
    EXPECT_FALSE(CheckTwoOperands(a, Operand(Dimensions({kReal}, 2, 3, 4, 5))));
    EXPECT_TRUE(CheckTwoOperands(Operand(Dimensions({kReal, kReal}, 2, 3, 4, 5)),
                                 Operand(Dimensions({kReal}, 2, 3, 4, 5))));
    EXPECT_FALSE(
        CheckTwoOperands(a, ImageOperand{Dimensions({kByte}, 2, 3, 4, 5), nullptr, nullptr}))
        << "no table";

    // One stack and one plane, but the full 4 lines of 5 samples.
    const ImageOperand preview = Operand(Dimensions({kByte}, 1, 1, 4, 5));
    EXPECT_TRUE(CheckThreeOperands(a, a, a, false));
    EXPECT_FALSE(CheckThreeOperands(preview, a, a, false));
    EXPECT_TRUE(CheckThreeOperands(preview, a, a, true)) << "a preview's one plane";
    // A preview is excused from stacks and planes only: 6 samples against 5 still fail.
    EXPECT_FALSE(CheckThreeOperands(Operand(Dimensions({kByte}, 1, 1, 4, 6)), a, a, true));
    // The last operand is checked as well: 1 stack against 2.
    EXPECT_FALSE(CheckThreeOperands(a, a, Operand(Dimensions({kByte}, 1, 3, 4, 5)), false));
    const ImageOperand floats = Operand(Dimensions({kReal}, 2, 3, 4, 5));
    EXPECT_TRUE(CheckThreeOperands(floats, floats, floats, false));
    // A single integer operand among floats is enough to fail.
    EXPECT_FALSE(CheckThreeOperands(floats, floats, a, false));
}

} // namespace
} // namespace ostra
