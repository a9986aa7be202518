// The 2.5-D palettes entry by entry where their bands and anchors meet.
#include <data-server/panels/bars/pseudo3d_palettes.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// The rainbow entries fit straight lines between anchors: red climbs from 175 to 255 over 32
// entries, 2.5 each, so entry 16 has 215. Entry 48 is halfway to (205, 205, 0), where 102.5 is cut
// to 102, and entry 255 has 255 - 31 * 2.5 = 177.5, cut to 177.
TEST(Pseudo3dPalettes, RainbowAndSixStepEntriesAtAnchorsAndBandEdges) {
    struct Case {
        std::int32_t palette;
        int entry;
        PaletteEntry expected;
    };
    const auto rainbow = BuildRainbowPalette();
    const auto sixStep = BuildSixStepPalette();
    // Both results are dereferenced in the loop, so a failed build has to end the test here.
    ASSERT_TRUE(rainbow && sixStep);
    // The six bands are 256 / 6 = 42.67 entries wide and rise by 3 per entry from 129. Entry 42
    // reaches 129 + 126 = 255, and entry 43 is a third of an entry into the next band, hence 130.
    // Entry 128 falls exactly on a band's start and has 129.
    for (const Case c : {
             Case{PaletteButton::kRainbow, 0, {175, 0, 0}},
             Case{PaletteButton::kRainbow, 16, {215, 0, 0}},
             Case{PaletteButton::kRainbow, 32, {255, 0, 0}},
             Case{PaletteButton::kRainbow, 48, {230, 102, 0}},
             Case{PaletteButton::kRainbow, 64, {205, 205, 0}},
             Case{PaletteButton::kRainbow, 224, {0, 0, 255}},
             Case{PaletteButton::kRainbow, 255, {0, 0, 177}},
             Case{PaletteButton::kSixStep, 0, {129, 0, 0}},
             Case{PaletteButton::kSixStep, 42, {255, 0, 0}},
             Case{PaletteButton::kSixStep, 43, {130, 130, 0}},
             Case{PaletteButton::kSixStep, 128, {0, 129, 129}},
             Case{PaletteButton::kSixStep, 255, {254, 0, 254}},
         }) {
        const PaletteTable& table = c.palette == PaletteButton::kRainbow ? *rainbow : *sixStep;
        const PaletteEntry got = table[std::size_t(c.entry)];
        // The colour parts are 8-bit values, which a stream would print as characters without the
        // casts.
        EXPECT_EQ(got, c.expected) << c.palette << " entry " << c.entry << ": " << int(got.red)
                                   << ", " << int(got.green) << ", " << int(got.blue);
    }
}

TEST(Pseudo3dPalettes, MonoRampsAndOnlyThePaletteButtonsNameATable) {
    const auto mono = BuildPaletteOfButton(PaletteButton::kMono);
    ASSERT_TRUE(mono);
    for (int i : {0, 1, 127, 255})
        EXPECT_EQ((*mono)[std::size_t(i)],
                  (PaletteEntry{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)}));
    EXPECT_TRUE(BuildPaletteOfButton(PaletteButton::kSixStep));
    // Ids without a palette give an empty result, not a default table, so a caller has to test it
    // before use.
    EXPECT_FALSE(BuildPaletteOfButton(1194));
    EXPECT_FALSE(BuildPaletteOfButton(0));
}

} // namespace
} // namespace ostra
