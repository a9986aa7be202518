// The transfer functions' tables and cache, and the value arrays with a default.
#include <data-server/graphics/volume/texture_brick_renderer.h>
#include <data-server/graphics/volume/transfer_functions.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Checks the per-channel colour and opacity parameters, the lookup tables derived from them, and
// the growing arrays with a default value. Parameters go in through the setters, and a table is
// built when it is first asked for, then kept until its channel changes. A colour entry packs
// opacity into the top byte, which Opacity extracts, above red, green and blue. The last tests
// cover the integer array by itself and the renderer's reciprocal table, which is returned as such
// an array.
std::uint32_t Opacity(std::uint32_t entry) {
    return entry >> 24;
}

TEST(TransferFunctions, ANewListAnswersWithItsDefaultAndMakesEntriesOnFirstUse) {
    CTransferFunctionList list;
    // Reading through GetAt leaves the list empty, whereas GetColour and GetTransparency below
    // create entries. Asking for channel 2 also creates channel 1, hence the count of 3.
    EXPECT_EQ(list.GetAt(0), &list.GetDefault());
    EXPECT_EQ(list.GetCount(), 0);
    float r = 0, g = 0, b = 0;
    ASSERT_TRUE(list.GetColour(0, r, g, b));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 1.0f);
    EXPECT_EQ(b, 1.0f);
    float a = 0, o = 0, m = 0;
    ASSERT_TRUE(list.GetTransparency(2, a, o, m));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(o, -0.5f);
    EXPECT_EQ(m, 1.0f);
    EXPECT_FALSE(list.SetColour(-1, 0, 0, 0));
    EXPECT_EQ(list.GetBackgroundColour(), 0u);
}

TEST(TransferFunctions, TheColourTableRampsColourAndOpacityAsTheParametersSay) {
    CTransferFunctionList list;
    ASSERT_TRUE(list.SetTransparency(0, 0.5f, -0.5f, 1.0f));
    const std::uint32_t* t = list.GetColourTable(0, 256);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i <= 128; ++i)
        EXPECT_EQ(Opacity(t[i]), 0u) << i;
    // The offset is added to the intensity before the ascent multiplies it: 0.5 * (1 - 0.5) =
    // 0.25, and 0.25 * 255 = 63.75 gives 64. Up to entry 128 the result is below half a step, so
    // the opacity is 0.
    EXPECT_EQ(t[255], 64u << 24 | 0xFFFFFFu);
    EXPECT_EQ(t[0] & 0xFFFFFF, 0u) << "black at intensity 0";

    struct Row {
        float ascent, offset, maximum;
        int entry;
        std::uint32_t opacity;
    };
    // The rows cover the limits: a maximum of 0.5 stops at 127, a maximum of 2 still ends at 255,
    // and a negative sum or a negative maximum gives 0.
    const Row rows[] = {
        {1.0f, 0.0f, 0.5f, 0, 0},     {1.0f, 0.0f, 0.5f, 1, 1},     {1.0f, 0.0f, 0.5f, 127, 127},
        {1.0f, 0.0f, 0.5f, 128, 127}, {1.0f, 0.0f, 0.5f, 255, 127}, {8.0f, 0.0f, 2.0f, 255, 255},
        {8.0f, 0.0f, 2.0f, 100, 255}, {1.0f, -2.0f, 1.0f, 255, 0},  {1.0f, 0.0f, -1.0f, 200, 0},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(list.SetTransparency(1, row.ascent, row.offset, row.maximum));
        const std::uint32_t* table = list.GetColourTable(1, 256);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(Opacity(table[row.entry]), row.opacity)
            << row.ascent << " " << row.offset << " " << row.maximum << " at " << row.entry;
    }
    // Colour bytes: blue, green, red in the low three bytes.
    ASSERT_TRUE(list.SetColour(2, 1.0f, 0.5f, 0.0f));
    const std::uint32_t* orange = list.GetColourTable(2, 256);
    ASSERT_NE(orange, nullptr);
    // Half of 255 is 127.5, which a colour byte takes up to 0x80, unlike the opacity limit of 0.5
    // above, which ends at 127.
    EXPECT_EQ(orange[255] & 0xFFFFFF, 0xFF8000u) << std::hex << orange[255];
}

TEST(TransferFunctions, TablesAreCachedUntilTheChannelChanges) {
    CTransferFunctionList list;
    const std::uint32_t* first = list.GetColourTable(0, 256);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.GetColourTable(0, 256), first);
    EXPECT_EQ(list.GetColourTable(0, 1), nullptr);
    EXPECT_EQ(list.GetAt(0)->colourTable.GetCount(), 256) << "a refused request keeps the cache";
    ASSERT_TRUE(list.SetColour(0, 0.0f, 1.0f, 0.0f));
    // Setting a colour empties the table, so a pointer from an earlier GetColourTable must not be
    // used after it.
    EXPECT_EQ(list.GetAt(0)->colourTable.GetCount(), 0);
    const std::uint32_t* green = list.GetColourTable(0, 256);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green[255] & 0xFFFFFF, 0x00FF00u);

    const std::uint8_t* values = list.GetValueTable(0, 4096);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values[4095], 255);
    // The 4096 values are scaled by 255 / 4095 and cut off: 16 gives 0.996 and so 0, 17 gives 1.06
    // and so 1. A shift by four bits would already give 1 at 16.
    EXPECT_EQ(values[16], 0);
    EXPECT_EQ(values[17], 1);
    EXPECT_EQ(list.GetValueTable(0, 4096), values);
    const std::uint8_t* identity = list.GetValueTable(0, 256);
    ASSERT_NE(identity, nullptr);
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(identity[v], v);
    EXPECT_EQ(list.GetValueTable(0, 0), nullptr);
}

TEST(TransferFunctions, CopyFromTakesTheParametersAndNoTables) {
    CTransferFunctionList source;
    ASSERT_TRUE(source.SetTransparency(1, 2.0f, -0.25f, 0.75f));
    ASSERT_TRUE(source.SetColour(1, 0.2f, 0.4f, 0.6f));
    // Both source tables are built before the copy, so the empty tables found in the copy show
    // that they were left out.
    ASSERT_NE(source.GetColourTable(1, 256), nullptr);
    ASSERT_NE(source.GetValueTable(1, 4096), nullptr);
    CTransferFunctionList copy;
    ASSERT_TRUE(copy.CopyFrom(source));
    ASSERT_EQ(copy.GetCount(), 2);
    const CTransferFunction& f = *copy.GetAt(1);
    EXPECT_EQ(f.transparencyAscent, 2.0f);
    EXPECT_EQ(f.transparencyOffset, -0.25f);
    EXPECT_EQ(f.transparencyMaximum, 0.75f);
    EXPECT_EQ(f.red, 0.2f);
    EXPECT_EQ(f.green, 0.4f);
    EXPECT_EQ(f.blue, 0.6f);
    EXPECT_EQ(f.colourTable.GetCount(), 0);
    EXPECT_EQ(f.valueTable.GetCount(), 0);
    const std::uint32_t* rebuilt = copy.GetColourTable(1, 256);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt[200], source.GetColourTable(1, 256)[200]);
}

TEST(ValueArrays, GrowWithTheDefaultAndAnswerItOutside) {
    CIntArray a(7);
    EXPECT_FALSE(a.SetSize(0));
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_FALSE(a.SetAt(-1, 3));
    // Writing past the end grows the array to six entries and fills the gap 0 to 4 with the
    // default 7.
    ASSERT_TRUE(a.SetAt(5, 9));
    ASSERT_EQ(a.GetCount(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.GetAt(i), 7);
    EXPECT_EQ(a.GetAt(5), 9);
    EXPECT_EQ(a.GetAt(6), 7);
    EXPECT_EQ(a.GetAt(-1), 7);
    ASSERT_TRUE(a.SetAt(2, 4));
    // Later entries move down by one: 7 7 4 7 7 9 becomes 7 4 7 7 9.
    ASSERT_TRUE(a.RemoveAt(1));
    EXPECT_EQ(a.GetCount(), 5);
    EXPECT_EQ(a.GetAt(1), 4);
    EXPECT_EQ(a.GetAt(4), 9);
    EXPECT_FALSE(a.RemoveAt(5));
}

TEST(ValueArrays, TheReciprocalTableHoldsTheWeightsInverses) {
    CTextureBrickRenderer renderer;
    ASSERT_TRUE(renderer.BuildReciprocalTable(2));
    const CIntArray& r = renderer.GetReciprocalTable();
    // Two channels give 2 * 256 entries, each 65536 / i cut to an integer, as 65536 / 3 = 21845.
    // Entry 0 cannot be a quotient and holds 65536.
    ASSERT_EQ(r.GetCount(), 512);
    EXPECT_EQ(r.GetAt(0), 65536);
    EXPECT_EQ(r.GetAt(1), 65536);
    EXPECT_EQ(r.GetAt(3), 21845);
    EXPECT_EQ(r.GetAt(511), 128);
    EXPECT_FALSE(renderer.BuildReciprocalTable(0));
}

} // namespace
} // namespace ostra
