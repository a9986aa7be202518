// The channel display tables: the lookup tables that brightness, contrast and each curve give,
// curve editing with its knot rules, and the parameter errors.
#include <data-server/display/channel_display_table.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ostra {
namespace {

// Sets parameters or knots on a channel display table and checks the lookup tables built from
// them. A Table starts with one channel, and its lut() and the knots() helper both read channel 0,
// so a test can edit a curve and compare the result at chosen levels. Tests of refused calls
// register a fake host beforehand, and several of them count the error boxes it collected. Many
// expected levels are worked out by hand and depend on fractions being cut off, not rounded.
constexpr const char* kInvalidText = "Invalid parameter for lookup table.";

// Holds the table's one reference and releases it at the end. The channel is made first because a
// table without channels refuses parameter changes, as the test with "none" shows.
struct Table {
    Table() { EXPECT_TRUE(t->SetChannelCount(1)); }
    ~Table() { t->Release(); }
    CChannelDisplayTable* operator->() const { return t; }
    std::array<std::uint8_t, 256> lut() const {
        std::array<std::uint8_t, 256> out{};
        // With false the table includes the adjustments; the contrast test passes true and gets
        // level 100 back unchanged.
        EXPECT_TRUE(t->GetOutputLut(0, out.data(), false));
        return out;
    }
    CChannelDisplayTable* t = new CChannelDisplayTable;
};

// The x and y of each knot of channel 0, in knot order.
std::vector<std::array<std::int32_t, 2>> knots(const Table& table) {
    std::vector<std::array<std::int32_t, 2>> out(static_cast<std::size_t>(table->GetKnotCount()));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_TRUE(table->GetKnot(0, static_cast<std::int32_t>(i), out[i].data()));
    return out;
}

TEST(ChannelDisplayTable, DefaultChannelMapsValuesUnchanged) {
    Table table;
    // Channel -1 stands for all channels.
    EXPECT_TRUE(table->IsIdentity(-1));
    const auto lut = table.lut();
    std::array<std::uint8_t, 4096> lut12to8{};
    std::array<std::uint16_t, 4096> lut12{};
    ASSERT_TRUE(table->GetOutputLut12(0, lut12to8.data(), false));
    ASSERT_TRUE(table->GetInputLut12(0, lut12.data()));
    for (std::size_t i = 0; i < 256; ++i)
        ASSERT_EQ(lut[i], i);
    for (std::size_t i = 0; i < 4096; ++i) {
        // Sixteen 12-bit values share one 8-bit level: 4095 / 16 = 255.
        ASSERT_EQ(lut12to8[i], i / 16) << i;
        ASSERT_EQ(lut12[i], i) << i;
    }
    // Values outside 0 to 4095 are held at the nearer end.
    EXPECT_EQ(table->LookupOutput12(0, 5000), 4095);
    EXPECT_EQ(table->LookupOutput12(0, -3), 0);
    EXPECT_EQ(table->LookupOutput(7, 300), 255); // no such channel: clamped value
}

TEST(ChannelDisplayTable, BrightnessAndContrastGiveGainAndOffset) {
    EXPECT_EQ(ContrastGain(0.75), 2.0);
    EXPECT_EQ(ContrastGain(0.999), 10000.0);

    Table contrast;
    ASSERT_TRUE(contrast->SetContrast(0, 0.75));
    // A gain of 2 about the middle of the range takes 100 down to 72, and 200 beyond the top,
    // where it is held at 255.
    EXPECT_EQ(contrast.lut()[100], 72);
    EXPECT_EQ(contrast.lut()[200], 255);
    EXPECT_FALSE(contrast->IsIdentity(0));
    std::array<std::uint8_t, 256> raw{};
    ASSERT_TRUE(contrast->GetOutputLut(0, raw.data(), true));
    EXPECT_EQ(raw[100], 100);

    Table bright;
    ASSERT_TRUE(bright->SetBrightness(0, 0.6));
    // Brightness 0.6 is 0.1 above the neutral 0.5 and lifts every level by 51, a fifth of 255.
    EXPECT_EQ(bright.lut()[0], 51);

    Table steep;
    ASSERT_TRUE(steep->SetContrast(0, 1.0));
    // The setter accepts 1.0 but stores 0.99.
    EXPECT_EQ(steep->GetContrast(0), 0.99);
}

TEST(ChannelDisplayTable, AdjustingAllChannelsAndReadingTheirMean) {
    Table table;
    ASSERT_TRUE(table->SetChannelCount(2));
    ASSERT_TRUE(table->SetGamma(-1, 2.0));
    ASSERT_TRUE(table->SetGamma(1, 4.0));
    EXPECT_EQ(table->GetGamma(0), 2.0);
    // For a channel that does not exist the getter gives the mean over the channels: (2 + 4) / 2 =
    // 3.
    EXPECT_EQ(table->GetGamma(9), 3.0);
    EXPECT_EQ(table->GetBrightness(0), 0.5);

    testing::RegisteredFakeHost host;
    CChannelDisplayTable* none = new CChannelDisplayTable;
    // Even "all channels" is refused when there are none, with a single error box.
    EXPECT_FALSE(none->SetGamma(-1, 2.0));
    none->Release();
    ASSERT_EQ(host.host.boxes().size(), 1u);
    EXPECT_EQ(host.host.boxes()[0].text, kInvalidText);
}

TEST(ChannelDisplayTable, RampCurve) {
    Table table;
    table->SetCurveMode(CurveMode::kRamp);
    ASSERT_TRUE(table->SetKnot(0, 1, 100, 255));
    ASSERT_TRUE(table->SetKnot(0, 0, 50, 0));
    const auto lut = table.lut();
    EXPECT_EQ(lut[49], 0);
    // Halfway from 50 to 100 gives 127.5, cut to 127.
    EXPECT_EQ(lut[75], 127);
    EXPECT_EQ(lut[100], 255);
    EXPECT_EQ(lut[255], 255);
    // A start beyond the end drags the end along.
    ASSERT_TRUE(table->SetKnot(0, 0, 120, 0));
    std::int32_t end[2] = {};
    ASSERT_TRUE(table->GetKnot(0, 1, end));
    EXPECT_EQ(end[0], 120);
}

TEST(ChannelDisplayTable, MovedKnotPushesItsNeighboursToKeepXIncreasing) {
    Table table;
    table->SetCurveMode(CurveMode::kPolyline);
    // Knot 2 moves from x 127 to 10, past knot 1 at 63. Knot 1 is pushed to x 9, just below it,
    // and keeps its y of 63.
    ASSERT_TRUE(table->SetKnot(0, 2, 10, 200));
    using P = std::array<std::int32_t, 2>;
    EXPECT_EQ(knots(table), (std::vector<P>{{0, 0}, {9, 63}, {10, 200}, {191, 191}, {255, 255}}));
    // The ends keep their x.
    ASSERT_TRUE(table->SetKnot(0, 4, 3, 100));
    // Of the requested (3, 100) only the y is taken, since the last knot stays at x 255.
    EXPECT_EQ(knots(table).back(), (P{255, 100}));
    EXPECT_EQ(table.lut()[10], 200);
}

TEST(ChannelDisplayTable, GammaKnotSetsTheGammaOfTheCurveThroughIt) {
    Table table;
    table->SetCurveMode(CurveMode::kGamma);
    ASSERT_TRUE(table->SetKnot(0, 0, 128, 64));
    // The curve through (128, 64) solves (128/255)^g = 64/255, so g is the ratio of the
    // logarithms, about 2.006.
    EXPECT_NEAR(table->GetGamma(0), std::log(64.0 / 255) / std::log(128.0 / 255), 1e-12);
    EXPECT_NEAR(table->GetGamma(0), 2.0, 0.01);
    // Computed with the same cut to an integer instead of written as 64, because the product may
    // land just below it.
    EXPECT_EQ(table.lut()[128], static_cast<int>(std::pow(128.0 / 255, table->GetGamma(0)) * 255));
}

TEST(ChannelDisplayTable, ChangingTheKnotCount) {
    Table table;
    table->SetCurveMode(CurveMode::kSpline);
    ASSERT_TRUE(table->SetKnot(0, 1, 63, 63)); // makes the five diagonal knots
    ASSERT_TRUE(table->SetKnotCount(6));
    using P = std::array<std::int32_t, 2>;
    // The added knot lies halfway between 63 and 127, on the line joining them, so the curve keeps
    // its shape.
    EXPECT_EQ(knots(table),
              (std::vector<P>{{0, 0}, {63, 63}, {95, 95}, {127, 127}, {191, 191}, {255, 255}}));
    ASSERT_TRUE(table->SetKnotCount(4));
    EXPECT_EQ(knots(table).size(), 4u);
    // The knots that remain still lie on the diagonal.
    EXPECT_TRUE(table->IsIdentity(0));

    testing::RegisteredFakeHost host;
    EXPECT_FALSE(table->SetKnotCount(1));
    // A refused count leaves the earlier one in force.
    EXPECT_EQ(table->GetKnotCount(), 4);
}

TEST(ChannelDisplayTable, OutputTableOfAMissingChannelGrowsTheCount) {
    Table table;
    ASSERT_TRUE(table->SetChannelCount(3));
    std::array<std::uint8_t, 256> lut{};
    ASSERT_TRUE(table->GetOutputLut(5, lut.data(), false));
    // Asking for index 5 makes channels up to it, six in all, and the new one maps levels
    // unchanged.
    EXPECT_EQ(table->GetChannelCount(), 6);
    EXPECT_EQ(lut[77], 77);

    // The largest index has no count one above it: refused, and the channels stay.
    testing::RegisteredFakeHost host;
    std::array<std::uint16_t, 4096> row{};
    EXPECT_FALSE(table->GetOutputLut(INT32_MAX, lut.data(), false));
    EXPECT_FALSE(table->SetDirectTable12(INT32_MAX, row.data()));
    EXPECT_EQ(table->GetChannelCount(), 6);
    EXPECT_EQ(host.host.boxes().size(), 2u);
}

TEST(ChannelDisplayTable, DirectTablesHoldTwelveBitValues) {
    Table table;
    std::array<std::uint8_t, 256> identity{};
    for (std::size_t i = 0; i < 256; ++i)
        identity[i] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(table->SetDirectTable8(0, identity.data()));
    EXPECT_TRUE(table->IsIdentity(0));

    // A free-hand edit writes the level scaled to 12 bits, which the builders read back.
    ASSERT_TRUE(table->SetKnot(0, 0, 10, 200));
    EXPECT_EQ(table.lut()[10], 200);
    // The 12-bit value 165 falls in level 165 / 16 = 10, the one just edited, and gives 200 x 16 =
    // 3200.
    EXPECT_EQ(table->LookupOutput12(0, 165), 200 * 16);
    EXPECT_FALSE(table->IsIdentity(0));

    testing::RegisteredFakeHost host;
    // Unlike the request for an output table, this does not create the missing channel; it is
    // refused with an error box, as is the null table after it.
    EXPECT_FALSE(table->SetDirectTable8(4, identity.data()));
    EXPECT_FALSE(table->SetDirectTable8(0, nullptr));
    EXPECT_EQ(host.host.boxes().size(), 2u);
}

TEST(ChannelDisplayTable, PaletteTablesRoundTrip) {
    Table table;
    std::array<std::uint16_t, 256> red{}, green{}, blue{};
    for (std::size_t i = 0; i < 256; ++i) {
        // The factor 257 spreads 0 to 255 over the full 16 bits: 255 x 257 = 65535. Red falls
        // while green rises, so exchanged channels would be noticed.
        red[i] = static_cast<std::uint16_t>((255 - i) * 257);
        green[i] = static_cast<std::uint16_t>(i * 257);
        blue[i] = 0;
    }
    ASSERT_TRUE(table->SetPalette16(red.data(), green.data(), blue.data()));
    EXPECT_EQ(table->GetCurveMode(), 1);
    // The single channel has become three, one for each colour.
    EXPECT_EQ(table->GetChannelCount(), 3);
    std::array<std::uint16_t, 256> r{}, g{}, b{};
    ASSERT_TRUE(table->GetPalette16(r.data(), g.data(), b.data()));
    EXPECT_EQ(r, red);
    EXPECT_EQ(g, green);
    EXPECT_EQ(b, blue);
    // The reversed red and the all-zero blue each keep the table from being the identity.
    EXPECT_FALSE(table->IsIdentity(-1));
}

} // namespace
} // namespace ostra
