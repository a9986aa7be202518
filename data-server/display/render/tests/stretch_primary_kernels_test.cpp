// The stretched primary-colour and grey kernels: components of white and yellow channels,
// summed thirds, the single-slot kernel, raw values without tables, lines of weight 1 and
// 12-bit indices, every walk's pixels through the palette, mirrored, on both pixel sizes, and
// rows wider than a vector at a scale of one, clipped and mirrored.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/tests/render_test_support.h>

#include <gtest/gtest.h>

#include <numeric>

namespace ostra {
namespace {

using testing::Bgr;
using testing::Surface;
using testing::TestImage;
using Bytes = std::vector<std::uint8_t>;

struct Block {
    explicit Block(const TestImage& image, double scale = 1.0) {
        a.scale = scale;
        a.dimensions = &image.Dimensions();
        a.channels = image.Table();
        a.reverseY = true;
        a.bytesPerSample = bytes.data();
        a.channelIndex = channels.data();
        a.slotCount = 3;
        a.byteTables = tables.data();
    }
    void Into(Surface& s) {
        a.bits = s.target.bits;
        a.width = static_cast<std::uint32_t>(s.target.width);
        a.height = static_cast<std::uint32_t>(s.target.height);
        a.stride = static_cast<std::uint32_t>(s.pitch);
        a.bytesPerPixel = static_cast<std::uint32_t>(s.target.bytesPerPixel);
    }
    StretchKernelArguments a;
    std::array<std::int32_t, 3> bytes{1, 1, 1};
    std::array<std::int32_t, 3> channels{-1, -1, -1};
    std::array<const std::uint8_t*, 3> tables{};
};

Bytes scrambled() {
    Bytes t(256);
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<std::uint8_t>(255 - i);
    return t;
}

TEST(StretchPrimaryKernels, WhiteShowsItsTableAndYellowLeavesBlue) {
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 3), false);
    image.Fill([](auto, auto x, auto y, auto, auto) { return 10 * x + y; });
    const Bytes table = scrambled();
    for (bool horizontal : {false, true}) {
        Block b(image);
        b.tables = {table.data(), table.data(), table.data()};
        Surface white(3, 2, 4);
        b.Into(white);
        ASSERT_TRUE(horizontal ? StretchPrimaryHorizontal(b.a, {0, 0, 0})
                               : StretchPrimaryVertical(b.a, {0, 0, 0}));
        EXPECT_EQ(white.Pixel(2, 1), Bgr(234, 234, 234, 4, 0xEE)) << horizontal;

        Surface yellow(3, 2, 3);
        b.Into(yellow);
        b.a.byteTables = nullptr; // raw values
        ASSERT_TRUE(horizontal ? StretchPrimaryHorizontal(b.a, {0, 0, -1})
                               : StretchPrimaryVertical(b.a, {0, 0, -1}));
        EXPECT_EQ(yellow.Pixel(1, 1), Bgr(0, 11, 11, 3)) << horizontal;
    }
}

TEST(StretchPrimaryKernels, GreyThirdsAddUpAndClip) {
    TestImage image(testing::Dimensions({1, 1, 1}, 1, 1, 1, 2), false);
    image.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 90 : 255; });
    Bytes third(256);
    for (std::size_t i = 0; i < third.size(); ++i)
        third[i] = static_cast<std::uint8_t>(i / 3 + (i == 255 ? 2 : 0)); // 255 gives 87
    Block b(image);
    b.channels = {0, 1, 2};
    b.tables = {third.data(), third.data(), third.data()};
    Surface surface(2, 1, 3);
    b.Into(surface);
    ASSERT_TRUE(StretchGreySumVertical(b.a));
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(90, 90, 90, 3));
    EXPECT_EQ(surface.Pixel(1, 0), Bgr(255, 255, 255, 3)); // 3 x 87 = 261 clips
}

TEST(StretchPrimaryKernels, OneGreySlotEqualsTheSumAndTakesThePalette) {
    TestImage image(testing::Dimensions({1}, 1, 1, 3, 4), false);
    image.Fill([](auto, auto x, auto y, auto, auto) { return 40 * x + 7 * y; });
    const Bytes table = scrambled();
    Block b(image, 1.5);
    b.channels = {-1, 0, -1};
    b.tables = {nullptr, table.data(), nullptr};
    Surface single(4, 4, 4);
    b.Into(single);
    ASSERT_TRUE(StretchGreySingleVertical(b.a, 1));
    Surface summed(4, 4, 4);
    b.Into(summed);
    ASSERT_TRUE(StretchGreySumVertical(b.a));
    EXPECT_EQ(single.bits, summed.bits);
    EXPECT_EQ(summed.Pixel(1, 0), Bgr(215, 215, 215, 4, 0xEE));

    Bytes palette(1024, 0);
    palette[4 * 215 + 2] = 9; // red 9 for level 215
    b.a.outputPalette = palette.data();
    ASSERT_TRUE(StretchGreySumVertical(b.a));
    EXPECT_EQ(summed.Pixel(1, 0), Bgr(0, 0, 9, 4, 0xEE));
}

TEST(StretchPrimaryKernels, LineOfWeightOneShowsItsOwnLine) {
    // Scale 200: the second row of the first run has weight 256 / 200 = 1.
    TestImage image(testing::Dimensions({1}, 1, 1, 2, 1), false);
    image.Fill([](auto, auto, auto y, auto, auto) { return y == 0 ? 10 : 0; });
    Block b(image, 200.0);
    Surface surface(1, 3, 3);
    b.Into(surface);
    b.a.byteTables = nullptr;
    ASSERT_TRUE(StretchPrimaryVertical(b.a, {0, -1, -1}));
    EXPECT_EQ(surface.Pixel(0, 1), Bgr(0, 0, 10, 3)); // not 10 + floor(-10 / 256) = 9
    EXPECT_EQ(surface.Pixel(0, 2), Bgr(0, 0, 9, 3));  // weight 2
    b.channels = {0, -1, -1};
    ASSERT_TRUE(StretchGreySumVertical(b.a)); // the grey path interpolates every weight
    EXPECT_EQ(surface.Pixel(0, 1), Bgr(9, 9, 9, 3));
}

TEST(StretchPrimaryKernels, WordsIndexTheirTableModulo4096) {
    TestImage image(testing::Dimensions({2}, 1, 1, 1, 2), false);
    image.Fill([](auto, auto x, auto, auto, auto) { return x == 0 ? 4096 + 5 : 5; });
    Bytes table(4096, 0);
    table[5] = 77;
    Block b(image);
    b.bytes = {2, 0, 0};
    b.tables = {table.data(), nullptr, nullptr};
    Surface surface(2, 1, 3);
    b.Into(surface);
    ASSERT_TRUE(StretchPrimaryVertical(b.a, {0, -1, -1}));
    EXPECT_EQ(surface.Pixel(0, 0), Bgr(0, 0, 77, 3));
    EXPECT_EQ(surface.Pixel(1, 0), Bgr(0, 0, 77, 3));
    // A 16-bit slot without its table draws nothing.
    b.tables = {};
    Surface untouched(2, 1, 3);
    b.Into(untouched);
    ASSERT_TRUE(StretchPrimaryVertical(b.a, {0, -1, -1}));
    EXPECT_EQ(untouched.Pixel(0, 0), Bgr(0, 0, 0, 3));
}

TEST(StretchPrimaryKernels, EveryWalkWritesItsRunsThroughThePaletteAndMirrored) {
    // Two samples at scale 2: runs of 2 and 1 show 10, 20, 30 (+ the position across) along
    // the stretched axis; only three bytes of a 4-byte pixel are written.
    enum class Walk { kVertical, kColumns, kRows };
    struct Case {
        Walk walk;
        std::int32_t bytesPerPixel;
        bool palette;
        bool mirrored;
    };
    const Case cases[] = {
        {Walk::kVertical, 4, false, false}, {Walk::kVertical, 3, true, true},
        {Walk::kColumns, 4, false, false},  {Walk::kColumns, 3, false, true},
        {Walk::kColumns, 4, true, true},    {Walk::kRows, 3, true, false},
        {Walk::kRows, 4, false, true},
    };
    Bytes palette(1024);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<std::uint8_t>(3 * (i / 4) + i % 4 + 1);
    const auto shown = [&](std::uint32_t value, std::size_t component, bool mapped) {
        return static_cast<std::uint8_t>(mapped ? palette[4 * value + component] : value);
    };
    for (const Case& c : cases) {
        const bool vertical = c.walk == Walk::kVertical;
        TestImage image(testing::Dimensions({1}, 1, 1, 2, 2), false);
        image.Fill([&](auto, auto x, auto y, auto, auto) {
            return vertical ? 10 + 20 * y + x : 10 + 20 * x + y;
        });
        Block b(image, 2.0);
        b.a.byteTables = nullptr;
        b.a.outputPalette = c.palette ? palette.data() : nullptr;
        if (vertical)
            b.a.reverseY = !c.mirrored;
        else
            b.a.reverseX = c.mirrored;
        Surface surface(vertical ? 2 : 3, vertical ? 3 : 2, c.bytesPerPixel);
        b.Into(surface);
        const std::array<std::int32_t, 3> red{0, -1, -1};
        ASSERT_TRUE(c.walk == Walk::kVertical  ? StretchPrimaryVertical(b.a, red)
                    : c.walk == Walk::kColumns ? StretchPrimaryColumns(b.a, red)
                                               : StretchPrimaryRows(b.a, red));
        for (std::int32_t along = 0; along < 3; ++along)
            for (std::int32_t across = 0; across < 2; ++across) {
                const auto value =
                    static_cast<std::uint32_t>(10 + 10 * (c.mirrored ? 2 - along : along) + across);
                const auto pixel =
                    vertical ? surface.Pixel(across, along) : surface.Pixel(along, across);
                EXPECT_EQ(pixel, Bgr(shown(0, 0, c.palette), shown(0, 1, c.palette),
                                     shown(value, 2, c.palette), c.bytesPerPixel, 0xEE))
                    << static_cast<int>(c.walk) << " " << c.bytesPerPixel << c.palette << c.mirrored
                    << " at " << along << "," << across;
            }
    }
}

TEST(StretchPrimaryKernels, EveryWalkAtScaleOneShowsEachSampleInItsOwnComponent) {
    // Red and blue from two channels of 8- or 12-bit samples (12-bit ones above 4095 too), rows
    // of 37 pixels so that the vector placing runs and leaves a tail; a clip cuts both axes, and
    // half size averages pairs across the unstretched axis.
    enum class Walk { kVertical, kColumns, kRows };
    struct Case {
        Walk walk;
        std::int32_t bpp;
        bool mirrored, clipped, half;
    };
    std::vector<Case> cases;
    for (const Walk walk : {Walk::kVertical, Walk::kColumns, Walk::kRows})
        for (int flags = 0; flags < 16; ++flags)
            cases.push_back({walk, (flags & 1) != 0 ? 4 : 3, (flags & 2) != 0, (flags & 4) != 0,
                             (flags & 8) != 0});
    constexpr std::int32_t kWide = 37;
    constexpr std::int32_t kTall = 4;
    const StretchClipRange clip{3, 1, 33, 2};
    for (std::int32_t type : {1, 2}) {
        TestImage image(testing::Dimensions({type, type}, 1, 1, kTall, kWide), false);
        image.Fill([&](auto c, auto x, auto y, auto, auto) {
            const std::uint32_t v = x * 977 + y * 131 + c * 3001;
            return type == 2 ? v & 0xFFFF : v & 0xFF;
        });
        const std::uint32_t mask = type == 2 ? 0x0FFF : 0xFF;
        Bytes redTable(mask + 1);
        Bytes blueTable(mask + 1);
        for (std::size_t i = 0; i <= mask; ++i) {
            redTable[i] = static_cast<std::uint8_t>(255 - i % 251);
            blueTable[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        const auto at = [&](std::uint32_t c, std::int32_t x, std::int32_t y) {
            return image.Get(c, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 0, 0);
        };
        for (const Case& c : cases) {
            Block b(image);
            b.bytes = {type, type, type};
            // Without a table 8-bit blue shows its samples unchanged.
            b.tables = {redTable.data(), nullptr, type == 2 ? blueTable.data() : nullptr};
            b.a.reverseX = c.mirrored;
            b.a.clip = c.clipped ? &clip : nullptr;
            b.a.halfSize = c.half;
            Surface surface(kWide, kTall, c.bpp);
            b.Into(surface);
            const std::array<std::int32_t, 3> channels{0, -1, 1};
            ASSERT_TRUE(c.walk == Walk::kVertical  ? StretchPrimaryVertical(b.a, channels)
                        : c.walk == Walk::kColumns ? StretchPrimaryColumns(b.a, channels)
                                                   : StretchPrimaryRows(b.a, channels));
            // The vertical walk stretches y and shows x across (halved at half size), the
            // others the other way round; the stretched axis keeps its last clipped index.
            const bool vertical = c.walk == Walk::kVertical;
            const std::int32_t wide = vertical && c.half ? kWide / 2 : kWide;
            const std::int32_t tall = !vertical && c.half ? kTall / 2 : kTall;
            const std::int32_t halved = c.half ? 2 : 1;
            for (std::int32_t sy = 0; sy < kTall; ++sy)
                for (std::int32_t sx = 0; sx < kWide; ++sx) {
                    const std::int32_t x = c.mirrored ? wide - 1 - sx : sx;
                    const bool shown = sx < wide && sy < tall;
                    const bool inside =
                        !c.clipped ||
                        (vertical ? x >= clip.left / halved && x < clip.right / halved &&
                                        sy >= clip.top && sy <= clip.bottom
                                  : x >= clip.left && x <= clip.right && sy >= clip.top / halved &&
                                        sy < clip.bottom / halved);
                    const auto sample = [&](std::uint32_t channel) {
                        if (!c.half)
                            return at(channel, x, sy) & mask;
                        const std::uint32_t sum =
                            vertical ? at(channel, 2 * x, sy) + at(channel, 2 * x + 1, sy)
                                     : at(channel, x, 2 * sy) + at(channel, x, 2 * sy + 1);
                        return ((type == 2 ? sum & 0xFFFF : sum) >> 1) & mask;
                    };
                    const auto expected =
                        shown && inside ? Bgr(static_cast<std::uint8_t>(
                                                  type == 2 ? blueTable[sample(1)] : sample(1)),
                                              0, redTable[sample(0)], c.bpp, 0xEE)
                                        : Bgr(0xEE, 0xEE, 0xEE, c.bpp, 0xEE);
                    ASSERT_EQ(surface.Pixel(sx, sy), expected)
                        << "type " << type << " walk " << static_cast<int>(c.walk) << " bpp "
                        << c.bpp << (c.mirrored ? " mirrored" : "") << (c.clipped ? " clipped" : "")
                        << (c.half ? " half" : "") << " at " << sx << "," << sy;
                }
        }
    }
}

} // namespace
} // namespace ostra
