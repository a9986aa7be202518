// The render tables: ramps and curves of the colour tables, the primary byte tables in their
// three cases, the palettes.
#include <data-server/display/render/render_tables.h>

#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/recording/image_dimensions.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ostra {
namespace {

using TableEntry = std::vector<std::uint32_t>;

// Returns the four consecutive elements of entry i; entry 255 is elements 1020 to 1023. They are
// widened to 32 bits so that byte tables and the lookup tables, whose values exceed 255, compare
// against the same TableEntry literals.
template <class T>
TableEntry entry(const ScratchArray<T>& table, std::size_t i) {
    return {table[4 * i], table[4 * i + 1], table[4 * i + 2], table[4 * i + 3]};
}

// Owns one display table for the length of a test. The destructor releases the pointer, so copying
// is deleted: two holders would release the same table twice.
struct DisplayTable {
    DisplayTable() { EXPECT_TRUE(t->SetChannelCount(3)); }
    DisplayTable(const DisplayTable&) = delete;
    DisplayTable& operator=(const DisplayTable&) = delete;
    ~DisplayTable() { t->Release(); }
    CChannelDisplayTable* t = new CChannelDisplayTable;
};

struct TableFormat : CDisplayFormat {
    void OnFormatChanged(bool) override {}
};

// The red component sits in the low byte of a colour, while table entries run blue, green, red.
// Full red therefore appears as {0, 0, 255, 0}.
constexpr std::uint32_t kRed = 0x0000FF;

TEST(RenderTables, RampsReachTheFullColour) {
    const auto red8 = BuildColorTable8(0, kRed, nullptr);
    ASSERT_TRUE(red8);
    EXPECT_EQ(entry(red8, 255), (TableEntry{0, 0, 255, 0}));
    EXPECT_EQ(entry(red8, 128), (TableEntry{0, 0, 128, 0}));

    const auto red12 = BuildColorTable12(0, kRed, nullptr);
    EXPECT_EQ(entry(red12, 4095), (TableEntry{0, 0, 255, 0}));
    // Sixteen neighbouring 12-bit samples share one level: 4080 / 16 and 4095 / 16 both truncate
    // to 255, and sample 16 is the first to give 1.
    EXPECT_EQ(entry(red12, 4080), (TableEntry{0, 0, 255, 0}));
    EXPECT_EQ(entry(red12, 16), (TableEntry{0, 0, 1, 0}));

    const auto white = BuildColorLookupTable8(0, 0xFFFFFF, nullptr);
    // Lookup entries are finer than bytes: full intensity is 16 * 255 = 4080. The fourth element
    // stays 0 even for white.
    EXPECT_EQ(entry(white, 255), (TableEntry{4080, 4080, 4080, 0}));
    const auto white12 = BuildColorLookupTable12(0, 0xFFFFFF, nullptr);
    EXPECT_EQ(entry(white12, 4095), (TableEntry{4080, 4080, 4080, 0}));
}

TEST(RenderTables, OneChannelWithACurveSendsEveryChannelThroughItsCurve) {
    DisplayTable display;
    const auto plain = BuildColorTable8(0, kRed, display.t);
    EXPECT_EQ(entry(plain, 255), (TableEntry{0, 0, 255, 0}));

    // The curve goes on channel 1 although the tables below are built for channel 0. The next
    // check confirms that channel 0 itself still counts as identity, so any change in its table
    // comes from the other channel's curve.
    ASSERT_TRUE(display.t->SetContrast(1, 0.75));
    ASSERT_TRUE(display.t->IsIdentity(0));
    const auto curved = BuildColorTable8(0, kRed, display.t);
    // The top of the byte ramp drops from 255 to 254 once any curve exists, whereas the lookup
    // table below still reaches its full 4080.
    EXPECT_EQ(entry(curved, 255), (TableEntry{0, 0, 254, 0}));
    const auto lookup = BuildColorLookupTable8(0, 0xFFFFFF, display.t);
    EXPECT_EQ(entry(lookup, 255), (TableEntry{4080, 4080, 4080, 0}));
}

TEST(RenderTables, PrimaryTablesOnlyWhenSamplesCannotBeCopied) {
    DisplayTable display;
    ImageDimensions d;
    d.channels = 3;
    d.sampleTypes = {1, 1, 1};
    TableFormat format;

    PrimaryByteTables tables;
    // Success and an empty block go together here: 8-bit channels without curves need no table, so
    // callers must not take a missing block for a failure.
    ASSERT_TRUE(BuildPrimaryByteTables(tables, 0, 1, -1, d, format, display.t));
    EXPECT_FALSE(tables.block);
    EXPECT_EQ(tables.channels, (std::array<std::int32_t, 3>{0, 1, -1}));

    // One channel shown alone: all three components take it when none names it.
    format.m_formatWord = 0x40;
    format.m_singleChannel = 2;
    ASSERT_TRUE(BuildPrimaryByteTables(tables, 0, 1, -1, d, format, display.t));
    EXPECT_EQ(tables.channels, (std::array<std::int32_t, 3>{2, 2, 2}));

    // Mono of three components: each table shares the output range.
    format.m_formatWord = FormatWord::kMonoBit;
    // Three different channels each get a truncated third: 200 / 3 gives 66, so equal samples of
    // 200 add up to 198, not 200. The exact sum is only promised when the components share one
    // channel, as the next test checks.
    ASSERT_TRUE(BuildPrimaryByteTables(tables, 0, 1, 2, d, format, display.t));
    ASSERT_TRUE(tables.block);
    for (const std::uint8_t* t : tables.tables)
        EXPECT_EQ(t[200], 66);

    // 12-bit data always needs a table of 4096 entries.
    format.m_formatWord = 0;
    d.sampleTypes = {2, 1, 1};
    ASSERT_TRUE(BuildPrimaryByteTables(tables, 0, -1, -1, d, format, display.t));
    ASSERT_NE(tables.tables[0], nullptr);
    EXPECT_EQ(tables.tables[0][4095], 255);
    EXPECT_EQ(tables.tables[0][16], 1);
}

// In mono display the components' tables add up to the grey level; when all of them show one
// channel (a white channel alone, or the single-channel kind) that sum is the level itself,
// for 8-bit and 12-bit samples alike, so that an output palette shows the level's own colour.
TEST(RenderTables, MonoComponentsOfOneChannelAddUpToItsLevel) {
    struct Case {
        const char* what;
        std::int32_t formatWord;
        std::array<std::int32_t, 3> channels;
    };
    // A channel of -1 leaves that component empty. In the second case neither 1 nor 2 is the
    // single channel 0, so all three components switch to channel 0. In the third, two tables
    // alone have to make up the level.
    const Case cases[] = {
        {"white channel alone", FormatWord::kMonoBit, {0, 0, 0}},
        {"single channel kind", FormatWord::kMonoBit | 0x40, {1, 2, -1}},
        {"two components", FormatWord::kMonoBit, {0, 0, -1}},
    };
    // The levels leave remainders 0, 1 and 2 when divided by three. Plain truncation would lose
    // them: 100 would become 3 * 33 = 99, and 128 would become 3 * 42 = 126.
    constexpr std::array<std::uint32_t, 6> kLevels{0, 1, 100, 128, 230, 255};
    DisplayTable display;
    for (const Case& c : cases) {
        for (const std::int32_t type : {1, 2}) {
            ImageDimensions d;
            d.channels = 3;
            d.sampleTypes = {type, type, type};
            TableFormat format;
            format.m_formatWord = c.formatWord;
            format.m_singleChannel = 0;
            PrimaryByteTables tables;
            ASSERT_TRUE(BuildPrimaryByteTables(tables, c.channels[0], c.channels[1], c.channels[2],
                                               d, format, display.t))
                << c.what;
            ASSERT_TRUE(tables.block) << c.what;
            for (const std::uint32_t level : kLevels) {
                // For 12-bit data this takes the highest of the sixteen samples that share a
                // level: level 100 gives 1615, and level 255 gives 4095, the last table index.
                const std::uint32_t sample = type == 2 ? 16 * level + 15 : level;
                std::uint32_t sum = 0;
                for (const std::uint8_t* t : tables.tables)
                    sum += t == nullptr ? 0 : t[sample];
                EXPECT_EQ(sum, level)
                    << c.what << ", " << (type == 2 ? "12" : "8") << "-bit level " << level;
            }
        }
    }
}

TEST(RenderTables, Palettes) {
    DisplayTable palette;
    EXPECT_FALSE(BuildOutputPalette(nullptr));
    // A display table without curves yields no palette, just like a null one; the contrast set
    // next is what makes a palette necessary.
    EXPECT_FALSE(BuildOutputPalette(palette.t));
    ASSERT_TRUE(palette.t->SetContrast(0, 0.75));
    const auto curved = BuildOutputPalette(palette.t);
    ASSERT_TRUE(curved);
    EXPECT_EQ(entry(curved, 0), (TableEntry{0, 0, 0, 0}));

    const auto density = BuildScatterDensityPalette();
    ASSERT_TRUE(density);
    EXPECT_EQ(entry(density, 0), (TableEntry{0, 0, 0, 0}));
    // Entry 0 is black, but entry 1 is already a strong blue: the colours do not fade in from
    // black. From there they run to red at entry 255.
    const TableEntry low = entry(density, 1);
    EXPECT_GT(low[0], 200u); // blue
    EXPECT_LT(low[2], 30u);
    const TableEntry high = entry(density, 255);
    EXPECT_GT(high[2], 240u); // red
    EXPECT_LT(high[0], 20u);
}

TEST(RenderTables, ScatterTablesRefuseChannelsBeyondTheImage) {
    ImageDimensions d;
    d.channels = 2;
    d.sampleTypes = {1, 2};
    TableFormat format;
    format.m_firstChannel = 0;
    format.m_secondChannel = 1;
    ScatterByteTables tables;
    // The 8-bit channel gets a real table here even without a display table, unlike the primary
    // tables, which may be left out when samples can be copied.
    ASSERT_TRUE(BuildScatterByteTables(tables, format, d, nullptr, true));
    EXPECT_EQ(tables.tables[0][200], 200);
    EXPECT_EQ(tables.tables[1][4095], 255);
    // With two channels the valid indices are 0 and 1, so 2 is the first one refused.
    format.m_secondChannel = 2;
    EXPECT_FALSE(BuildScatterByteTables(tables, format, d, nullptr, true));
    // The same object held tables from the successful call above. A refused call must drop that
    // block, so that stale tables are not mistaken for new ones.
    EXPECT_FALSE(tables.block);
}

} // namespace
} // namespace ostra
