// The axis' arithmetic: degenerate ranges, tick steps and labels of linear and logarithmic
// axes, unit choice, titles and the archive round trip.
#include <data-server/core/property_archive.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_axis_presets.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Collects labels from tick 0 up to the first tick that has none. The limit of 100 ends the loop
// even for an axis that never runs out, so a longer list comes back cut.
std::vector<std::string> Labels(CDiagramAxis& axis) {
    std::vector<std::string> labels;
    for (int i = 0; i < 100; ++i) {
        const auto label = axis.GetTickLabel(i);
        if (!label)
            break;
        labels.push_back(*label);
    }
    return labels;
}

// The half-width is not one constant: 1e-9 around 5 but 1e-10 around 0. The displayed range has to
// follow the widened one exactly, not the range passed in.
TEST(DiagramAxisRange, AnEmptyRangeIsWidenedAroundItsValue) {
    CDiagramAxis axis;
    axis.SetRange(5, 5);
    EXPECT_DOUBLE_EQ(axis.FullMin, 5 - 1e-9);
    EXPECT_DOUBLE_EQ(axis.FullMax, 5 + 1e-9);
    axis.SetRange(0, 0);
    EXPECT_DOUBLE_EQ(axis.FullMin, -1e-10);
    EXPECT_DOUBLE_EQ(axis.FullMax, 1e-10);
    EXPECT_EQ(axis.DisplayMin, axis.FullMin);

    // This axis widens much further, to 0.001 in all around the same centre, where the plain axis
    // takes 2e-9.
    CDiagramAxisSeconds seconds;
    seconds.SetRange(5, 5);
    EXPECT_NEAR(seconds.ScaledMax - seconds.ScaledMin, 0.001, 1e-12);
    EXPECT_NEAR((seconds.ScaledMax + seconds.ScaledMin) / 2, 5.0, 1e-12);
}

// `make` is a function because gtest copies its parameters and a unique_ptr cannot be copied; it
// also gives each run a fresh axis. `name` ends up in the test's name, so it must be unique and
// hold only characters gtest accepts there, such as letters and digits.
struct LabelCase {
    const char* name;
    std::function<std::unique_ptr<CDiagramAxis>()> make;
    double min, max;
    std::vector<std::string> labels;
    double step;
};

std::unique_ptr<CDiagramAxis> Plain() {
    return std::make_unique<CDiagramAxis>();
}

class DiagramAxisLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DiagramAxisLabels, TicksAndLabelsFollowTheNiceStep) {
    const LabelCase& c = GetParam();
    std::unique_ptr<CDiagramAxis> axis = c.make();
    axis->SetRange(c.min, c.max);
    EXPECT_EQ(Labels(*axis), c.labels);
    // The step is in the unit shown, not the one passed to SetRange: 0 to 0.002 on the length axis
    // reads 0 to 2 mm, in steps of 0.2.
    EXPECT_NEAR(axis->TickStep, c.step, 1e-12);
}

// Ticks are multiples of the step and need not reach the maximum: 0 to 37 in steps of 5 ends at
// 35. In the last case the label in the middle must read "0.0", without a minus sign left from the
// negative side.
INSTANTIATE_TEST_SUITE_P(
    Linear, DiagramAxisLabels,
    ::testing::Values(
        LabelCase{
            "Tens", Plain, 0, 10, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 1},
        LabelCase{"Unit",
                  Plain,
                  0,
                  1,
                  {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"},
                  0.1},
        LabelCase{"Fives", Plain, 0, 37, {"0", "5", "10", "15", "20", "25", "30", "35"}, 5},
        LabelCase{"Millimetres",
                  [] { return std::make_unique<CDiagramAxisLength>(); },
                  0,
                  0.002,
                  {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0"},
                  0.2},
        LabelCase{"IntegerTicks",
                  [] {
                      // The flag is set in the factory because the test calls SetRange right after
                      // it, and the step has to take the flag into account.
                      auto a = std::make_unique<CDiagramAxis>();
                      a->IntegerTicks = 1;
                      return a;
                  },
                  0,
                  3,
                  {"0", "1", "2", "3"},
                  1},
        LabelCase{"ZeroKeepsNoSign",
                  Plain,
                  -0.3,
                  0.3,
                  {"-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"},
                  0.1}),
    [](const auto& info) { return std::string(info.param.name); });

// TickCount counts intervals here, not labels: 4 cuts 0 to 1 into steps of 0.25 and gives five
// labels, all with the two decimals that 0.25 needs.
TEST(DiagramAxisLabels, EqualDivisionsCutTheRangeIntoTheTickCount) {
    CDiagramAxis axis;
    axis.TickCount = 4;
    axis.SetRange(0, 1);
    axis.SetEqualDivisions();
    EXPECT_EQ(Labels(axis), (std::vector<std::string>{"0.00", "0.25", "0.50", "0.75", "1.00"}));
    EXPECT_EQ(axis.LabelWidth, 6);
}

// The range is given in metres and multiplied by the active scale: 0.002 * 1e3 = 2. No title is
// set, so the unit in its parentheses stands alone; `true` asks for the short unit name.
TEST(DiagramAxisLabels, ALengthAxisShowsMillimetresInItsTitle) {
    CDiagramAxisLength axis;
    axis.SetRange(0, 0.002);
    EXPECT_DOUBLE_EQ(axis.ActiveScale, 1e3);
    EXPECT_EQ(axis.GetTitleWithUnit(true), "(mm)");
}

// One axis serves all cases, so each SetRange must choose the unit anew. The maxima are in square
// metres: 1e-6 is one square millimetre, and 1e-9 is 1000 square micrometres. The escaped bytes
// are the micro sign in UTF-8, and the trailing space belongs to the expected name.
TEST(DiagramAxisLabels, AnAreaAxisChoosesItsUnitByMagnitude) {
    CDiagramAxisArea axis;
    const std::pair<double, const char*> cases[] = {
        {1, "m x m "}, {1e-6, "mm x mm "}, {1e-9, "\xC2\xB5m x \xC2\xB5m "}};
    for (const auto& [max, unit] : cases) {
        axis.SetRange(0, max);
        EXPECT_EQ(axis.GetUnitName(true), unit) << max;
    }
}

struct LogCase {
    const char* name;
    double min, max;
    std::int32_t mode;
    std::vector<std::string> labels;
};

class DiagramAxisLogarithmic : public ::testing::TestWithParam<LogCase> {};

// Logarithmic is set before SetRange so that the range is worked out in decades. Tick values are
// then base-ten logarithms: the tick labelled 100 has the value 2. The comparison is relative to
// the label, since the labels run from 1 to a million.
TEST_P(DiagramAxisLogarithmic, TicksFollowTheDecadesTheRangeSpans) {
    const LogCase& c = GetParam();
    CDiagramAxis axis;
    axis.Logarithmic = 1;
    axis.SetRange(c.min, c.max);
    EXPECT_EQ(axis.LogMode, c.mode);
    EXPECT_EQ(Labels(axis), c.labels);
    // Ticks lie at the logarithms of the values their labels show.
    for (std::int32_t i = 0; i < axis.LogTickCount; ++i)
        EXPECT_NEAR(std::pow(10.0, axis.GetTickValue(i)), std::stod(c.labels[i]),
                    1e-9 * std::stod(c.labels[i]));
}

// The span in decades decides the mode. 1 to 2e6 covers about 6.3 and shows powers of ten only; 1
// to 900 covers about 2.95 and adds 2 and 5 in between. 2 to 15 covers under 0.9, so it gets even
// steps of 2 although it crosses 10.
INSTANTIATE_TEST_SUITE_P(
    Modes, DiagramAxisLogarithmic,
    ::testing::Values(LogCase{"SixDecades",
                              1,
                              2e6,
                              kLogDecades,
                              {"1", "10", "100", "1000", "10000", "100000", "1e+06"}},
                      LogCase{"ThreeDecades",
                              1,
                              900,
                              kLogDecadesWith25,
                              {"1.0", "2", "5", "10", "20", "50", "100", "200", "500"}},
                      LogCase{"WithinOneDecade",
                              2,
                              15,
                              kLogLinearInOneDecade,
                              {"2", "4", "6", "8", "10", "12", "14"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of the calls is the test. The first call caches the long form, so the second gets
// "seconds" although it asks for the short one. The two-line title is not answered from that text,
// and only after InvalidateLabels does the one-line title appear in the short form.
TEST(DiagramAxisTitle, TheCacheAnswersWithTheFormThatMadeIt) {
    CDiagramAxisSeconds axis;
    axis.SetTitle("Time");
    axis.SetRange(0, 10);
    EXPECT_EQ(axis.GetTitleWithUnit(false), "Time (seconds)");
    EXPECT_EQ(axis.GetTitleWithUnit(true), "Time (seconds)");
    EXPECT_EQ(axis.GetTitleWithUnitTwoLines(true), "Time \n(s)");
    axis.InvalidateLabels();
    EXPECT_EQ(axis.GetTitleWithUnit(true), "Time (s)");
}

TEST(DiagramAxisCalculation, ATickCountOfZeroStillEnds) {
    CDiagramAxis axis;
    axis.TickCount = 0;
    axis.SetRange(0, 10);
    EXPECT_GT(axis.TickStep, 0);
    // A range far beyond the precision of its step keeps a bounded tick walk.
    axis.TickCount = 12;
    // Doubles near 1e20 lie 16384 apart, so 1e20 + 1 is 1e20 again and SetRange receives an empty
    // range. Adding a small step to such a value leaves it unchanged, so a walk that only waits to
    // pass the maximum would not end.
    axis.SetRange(1e20, 1e20 + 1);
    EXPECT_LE(Labels(axis).size(), 100u);
}

TEST(DiagramAxisCalculation, RangesBeyondAnyValueGiveFiniteTicks) {
    const double inf = HUGE_VAL;
    struct Case {
        double min, max;
        bool logarithmic;
    };
    // Each case strains another computation: -1e308 to 1e308 has finite ends but a width beyond
    // the largest double (about 1.8e308), 1e308 to 1e308 must be widened near that limit, and a
    // logarithmic range from 0 starts where the logarithm is minus infinity.
    const Case cases[] = {
        {-inf, inf, false},    {-1e308, 1e308, false},    {0, inf, false},     {-inf, 0, false},
        {1e308, 1e308, false}, {-1.7e308, -1e308, false}, {1e-300, inf, true}, {0, 1e308, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max << " log " << c.logarithmic);
        std::vector<std::unique_ptr<CDiagramAxis>> axes;
        axes.push_back(std::make_unique<CDiagramAxis>());
        // The second axis carries units and widens an empty range differently, so it takes other
        // paths through the same limits.
        axes.push_back(std::make_unique<CDiagramAxisSeconds>());
        for (auto& axis : axes) {
            axis->Logarithmic = c.logarithmic;
            EXPECT_TRUE(axis->SetRange(c.min, c.max));
            EXPECT_TRUE(std::isfinite(axis->ScaledMin) && std::isfinite(axis->ScaledMax));
            EXPECT_LT(axis->ScaledMin, axis->ScaledMax);
            EXPECT_TRUE(std::isfinite(axis->TickStep) && axis->TickStep > 0);
            const std::vector<std::string> labels = Labels(*axis);
            EXPECT_LE(labels.size(), 100u);
            // The letters catch "nan" and "inf" in a label. The e of an exponent, as in 1e+06, is
            // not among them and stays allowed.
            for (const std::string& label : labels)
                EXPECT_EQ(label.find_first_of("naif"), std::string::npos) << label;
        }
    }
    // An axis without a range yet keeps it unknown and still ends.
    CDiagramAxis unknown;
    // A range of NaN is accepted and kept. isnan is needed for the check, since NaN compares
    // unequal even to itself.
    EXPECT_TRUE(unknown.SetRange(std::nan(""), std::nan("")));
    EXPECT_TRUE(std::isnan(unknown.FullMin));
}

TEST(DiagramAxisCalculation, AUnitFactorOfZeroOrInfinityFromAnArchiveStillEnds) {
    for (const bool logarithmic : {false, true})
        for (const double factor : {0.0, std::numeric_limits<double>::infinity(), 1e300}) {
            CDiagramAxis axis;
            // What Exchange reads as it stands: no setter checks it.
            axis.UnitScaleMask = 1;
            // Factor 0 collapses any range to a single point, infinity times the linear minimum 0
            // is NaN, and 1e300 turns 1e-300 to 1e-90 into about 1 to 1e210, some 210 decades.
            axis.UnitScales[0] = factor;
            axis.Logarithmic = logarithmic ? 1 : 0;
            (void)axis.SetRange(logarithmic ? 1e-300 : 0, logarithmic ? 1e-90 : 10);
            // Only the bounds on the ticks count here; whether SetRange accepts such a range is
            // left open, so its result is dropped.
            EXPECT_LE(Labels(axis).size(), std::size_t(CDiagramAxis::kMaxTickLabels) + 1) << factor;
            EXPECT_LE(axis.LogTickCount, CDiagramAxis::kMaxLogTicks);
        }
}

// The same Exchange stores and loads, so the direction must be set before the call. The bytes are
// returned as a copy because the archive ends with this function. The check is an EXPECT, as
// gtest's ASSERT macros need a function returning void.
std::vector<std::uint8_t> Stored(CDiagramAxis& axis) {
    CPropertyArchive archive;
    archive.SetStoring();
    EXPECT_TRUE(axis.Exchange(archive));
    return archive.GetBufferCopy();
}

TEST(DiagramAxisExchange, ARoundTripGivesAnEqualAxis) {
    CDiagramAxisLength axis;
    axis.SetTitle("Depth");
    axis.AxisColor = 0x00FF8040;
    axis.LabelFontSize = 14;
    axis.Logarithmic = 1;
    axis.SetRange(1e-5, 2e-2);
    const std::vector<std::uint8_t> bytes = Stored(axis);

    // A plain axis on purpose: the millimetre scale and unit names can reach it only through the
    // archive, not through its constructor.
    CDiagramAxis read;
    CPropertyArchive archive;
    ASSERT_TRUE(archive.AttachCopy(bytes.data(), bytes.size()));
    archive.SetLoading();
    ASSERT_TRUE(read.Exchange(archive));
    // Works out the scale from the loaded members before the log mode, tick count and labels are
    // compared.
    read.CalculateScale();
    EXPECT_EQ(read.UnitScaleMask, axis.UnitScaleMask);
    EXPECT_EQ(read.UnitScales, axis.UnitScales);
    EXPECT_EQ(read.UnitShortNameIds, axis.UnitShortNameIds);
    EXPECT_EQ(read.AxisColor, axis.AxisColor);
    EXPECT_EQ(read.LabelFontSize, 14);
    EXPECT_STREQ(read.Title.GetString(), "Depth");
    EXPECT_EQ(read.LogMode, axis.LogMode);
    EXPECT_EQ(read.LogTickCount, axis.LogTickCount);
    EXPECT_EQ(Labels(read), Labels(axis));
    EXPECT_EQ(read.GetTitleWithUnit(false), axis.GetTitleWithUnit(false));
}

TEST(DiagramAxisExchange, ATruncatedArchiveEndsFalseAndKeepsTheLaterMembers) {
    CDiagramAxisSeconds axis;
    axis.SetTitle("Stored");
    axis.SetRange(0, 60);
    std::vector<std::uint8_t> bytes = Stored(axis);
    // Half the bytes must end after the long unit names and before the title. A change to the
    // order or size of what Exchange stores can move the cut and with it the expectations below.
    bytes.resize(bytes.size() / 2);

    CDiagramAxis read;
    // Differs from the stored title, so the check below would notice if the failed load had
    // overwritten or cleared it.
    read.SetTitle("Kept");
    read.Visible = 0;
    CPropertyArchive archive;
    ASSERT_TRUE(archive.AttachCopy(bytes.data(), bytes.size()));
    archive.SetLoading();
    EXPECT_FALSE(read.Exchange(archive));
    EXPECT_EQ(read.UnitLongNameIds, axis.UnitLongNameIds); // read before the cut
    EXPECT_STREQ(read.Title.GetString(), "Kept");
    EXPECT_EQ(read.Visible, 0);
}

} // namespace
} // namespace ostra
