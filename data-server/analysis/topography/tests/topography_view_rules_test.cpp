// The topography window's headless rules: pane visibility, the command table, the threshold
// range, the profile line, the depth palette and its shift, the height legend, the tilt bars and
// the parameter table.
#include <data-server/analysis/topography/topography_depth_palette.h>
#include <data-server/analysis/topography/topography_parameter_table.h>
#include <data-server/analysis/topography/topography_tilt_bar.h>
#include <data-server/analysis/topography/topography_view_rules.h>
#include <data-server/display/channel_display_table.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

namespace ostra {
namespace {

using Visible = std::array<bool, TopographyPane::kCount>;

// Which of the seven panes show, as a row of 0s and 1s in pane order.
Visible Panes(const char* bits) {
    Visible shown{};
    // Stops at the end of the string too, so a short row leaves the remaining panes hidden.
    for (std::size_t i = 0; i < shown.size() && bits[i] != 0; ++i)
        shown[i] = bits[i] == '1';
    return shown;
}

TEST(TopographyPanes, VisibilityFollowsTheDisplayAndDiagramChoices) {
    // A diagram choice that opens no diagram pane.
    constexpr std::int32_t kOff = 1388;
    struct Case {
        std::int32_t display, diagram;
        bool show;
        Visible visible;
    };
    // The display id picks one of the first two panes, the diagram id picks at most one of the
    // next four, and the flag alone decides the last. Row 1076, 1389, true therefore shows panes
    // 0, 3 and 6.
    const Case cases[] = {
        {1077, kOff, false, Panes("1000000")}, // "Profiles"
        {1075, 1315, false, Panes("1010000")}, // "Grid", "Profile"
        {1076, 1389, true, Panes("1001001")},  // "Filled", "z Histo", "Show"
        {1343, 1391, false, Panes("1000100")}, // "Shaded", "Curve of tp"
        {1309, 1390, false, Panes("0100010")}, // 2D "Height", "Grad. Histo"
        {1310, kOff, true, Panes("0100001")},  // 2D "Intensity"
        {1311, 1315, false, Panes("0110000")}, // "Gradient"
        {1334, kOff, false, Panes("0100000")}, // Iso-lines "Black"
        {1335, 1389, false, Panes("0101000")},
        {1336, 0, false, Panes("0100000")}, // no diagram chosen at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(TopographyPaneVisibility(c.display, c.diagram, c.show), c.visible)
            << c.display << " " << c.diagram;
}

TEST(TopographyCommands, EachIdHasOneActionAndTheBarsCommandsAreDispatched) {
    std::set<std::int32_t> ids;
    for (const TopographyCommandRow& row : TopographyCommands()) {
        // insert reports false in second when the id is already in the set, which exposes a
        // duplicate row.
        EXPECT_TRUE(ids.insert(row.id).second) << "twice: " << row.id;
        EXPECT_NE(row.action, TopographyAction::None) << row.id;
    }
    using A = TopographyAction;
    // No row may carry None, as checked above, so None as an answer means that the table has no
    // row for the id. Ids 1343 and 1 cover that.
    const std::pair<std::int32_t, A> cases[] = {
        {1298, A::RecomputeSurface},
        {1317, A::RecomputeSurface},
        {1475, A::RecomputeSurface},
        {1499, A::RecomputeSurface},
        {1331, A::Refilter},
        {1327, A::SurfaceReady},
        {1385, A::SurfaceReady},
        {1386, A::ManualTilt},
        {1476, A::TiltEnded},
        {1326, A::Channel},
        {1333, A::IsoLines},
        {1337, A::DisplayChoice},
        {1343 /* not a command: an item */, A::None},
        {1387, A::DiagramChoice},
        {1312, A::ShowTable},
        {1202, A::ProfileLine},
        {1400, A::Scaling},
        {4059, A::TablesChanged},
        {1014, A::Zoom},
        {1, A::None},
    };
    for (const auto& [id, action] : cases)
        EXPECT_EQ(TopographyActionOf(id), action) << id;
}

TEST(TopographyCommands, TwelveBitChannelsGetTheFullThresholdRange) {
    // Only a depth of 12 gives 2^12 = 4096 levels. The other depths tried here, 16 included, get
    // 256.
    EXPECT_EQ(TopographyThresholdLevels(12), 4096);
    EXPECT_EQ(TopographyThresholdLevels(8), 256);
    EXPECT_EQ(TopographyThresholdLevels(16), 256);
}

TEST(TopographyProfileLine, ModesPositionsAndTheDrawnLine) {
    const TopographyLine drawn{3, 4, 50, 60};
    TopographyProfileInput in;
    in.width = 200;
    in.height = 100;
    in.horizontalPosition = 7;
    in.verticalPosition = 30;
    in.drawn = drawn;

    in.horizontal = true;
    // The horizontal mode fixes x and runs over the full height. Positions count from 1, so 7
    // becomes x = 6.
    EXPECT_EQ(TopographyProfileLine(in), (TopographyLine{6, 0, 6, 100}));
    in.horizontal = false;
    in.vertical = true;
    // The vertical mode fixes y and runs over the full width. Its position counts from the bottom:
    // 100 - 30 = 70.
    EXPECT_EQ(TopographyProfileLine(in), (TopographyLine{0, 70, 200, 70}));
    in.vertical = false;
    EXPECT_EQ(TopographyProfileLine(in), drawn) << "neither mode: the drawn line";
    // Without a drawn line and without a mode there is nothing to return, and the result is an
    // empty optional.
    in.drawn.reset();
    EXPECT_FALSE(TopographyProfileLine(in)) << "none drawn: the panes keep theirs";
}

TEST(TopographyImageChoice, ImagesLinesColoursAndLegendOfEachChoice) {
    using K = TopographyImageKind;
    struct Case {
        std::int32_t choice;
        K image;
        bool iso;
        std::uint32_t colour;
        bool black, legend;
    };
    // Colours keep red in the low byte, so 0x0000FF is red and not blue. Rows without iso-lines
    // hold 0 merely to fill the field.
    const Case cases[] = {
        {1309, K::Display, false, 0, false, true},
        {1335, K::Display, true, 0x000000, false, true},
        {1336, K::SurfaceIntensity, true, 0x0000FF, false, false}, // red
        {1334, K::SurfaceIntensity, true, 0xFFFFFF, true, false},  // white on black
        {1311, K::Gradient, false, 0, false, false},
        {1310, K::SurfaceIntensity, false, 0, false, false},
        {1076, K::SurfaceIntensity, false, 0, false, false},
    };
    for (const Case& c : cases) {
        const TopographyImageChoice got = TopographyImageChoiceOf(c.choice);
        EXPECT_EQ(got.image, c.image) << c.choice;
        EXPECT_EQ(got.isoLines, c.iso) << c.choice;
        // The line colour is compared only where lines are drawn; for the other choices its value
        // is left open.
        if (c.iso) {
            EXPECT_EQ(got.lineColour, c.colour) << c.choice;
        }
        EXPECT_EQ(got.blackBackground, c.black) << c.choice;
        EXPECT_EQ(got.legend, c.legend) << c.choice;
    }
}

TEST(TopographyParameters, CutLevelLiesBetweenBaseAndTop) {
    EXPECT_EQ(TopographyCutLevel(0, 0.0), 0);
    EXPECT_EQ(TopographyCutLevel(100, 0.5), 100 + 77); // trunc(0.5 * 155)
    // The fraction applies to what is left above the base: trunc(255 / 256 * 5) = 4, so the cut is
    // 254 and stays below 255.
    EXPECT_EQ(TopographyCutLevel(250, 255.0 / 256.0), 254);
    EXPECT_EQ(TopographyCutLevel(0, 128.0 / 256.0), 127);
}

// ---- depth palette ----------------------------------------------------------------------------

TEST(TopographyDepthPalette, KnotsGiveBlackBlueCyanGreenYellowRed) {
    auto* table = new CChannelDisplayTable;
    ASSERT_TRUE(ApplyTopographyDepthPalette(*table));
    EXPECT_EQ(table->GetCurveMode(), CurveMode::kPolyline);
    std::uint8_t lut[3][256];
    // Channels 0, 1 and 2 are read as red, green and blue, each into its own row of 256 entries.
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(table->GetOutputLut(c, lut[c], true));
    struct Case {
        int index;
        int r, g, b;
    };
    // Entry 0 is black and entry 1 already full blue, so the colour of "no surface" does not blend
    // into that of the lowest height.
    const Case cases[] = {{0, 0, 0, 0},     {1, 0, 0, 255},     {64, 0, 255, 255},
                          {128, 0, 255, 0}, {192, 255, 255, 0}, {255, 255, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(lut[0][c.index], c.r) << c.index;
        EXPECT_EQ(lut[1][c.index], c.g) << c.index;
        EXPECT_EQ(lut[2][c.index], c.b) << c.index;
    }
    // Between knots the colours run linearly: half way from blue to cyan.
    EXPECT_NEAR(lut[1][32], 255.0 * 31 / 63, 1.0);
    // The table was made with new but is given up through Release, not delete.
    table->Release();
}

// A palette whose entries can be told apart: red equals its own index, so the red of a shifted
// palette names the entry it came from.
TopographyPalette Ramp() {
    TopographyPalette p;
    for (int h = 0; h < 256; ++h) {
        p.red[std::size_t(h)] = std::uint8_t(h);
        p.green[std::size_t(h)] = std::uint8_t(255 - h);
        p.blue[std::size_t(h)] = std::uint8_t(h / 2);
    }
    return p;
}

TEST(TopographyDepthPalette, FillLevelShiftsUpBlueBelowForVolumeElseRotated) {
    const TopographyPalette ramp = Ramp();
    const double fraction = 64.0 / 256.0; // p = trunc(0.25 * 255) = 63
    const TopographyPalette volume = ShiftTopographyPalette(ramp, fraction, true);
    const TopographyPalette rotated = ShiftTopographyPalette(ramp, fraction, false);
    // Entries below the fill level are where the two modes differ. Rotated entry 0 takes ramp
    // entry 0 + 256 - 63 = 193, while the volume mode paints plain blue.
    for (int h = 0; h < 63; ++h) {
        EXPECT_EQ(volume.red[std::size_t(h)], 0);
        EXPECT_EQ(volume.green[std::size_t(h)], 0);
        EXPECT_EQ(volume.blue[std::size_t(h)], 255);
        EXPECT_EQ(rotated.red[std::size_t(h)], h + 256 - 63) << h;
    }
    // From the fill level up both modes agree: entry 63 takes ramp entry 0 and entry 255 takes
    // ramp entry 192.
    for (int h = 63; h < 256; ++h) {
        EXPECT_EQ(volume.red[std::size_t(h)], h - 63);
        EXPECT_EQ(volume.green[std::size_t(h)], 255 - (h - 63));
        EXPECT_EQ(rotated.blue[std::size_t(h)], (h - 63) / 2);
    }
    // With a shift of 0 no entry lies below the fill level, so even the volume mode returns the
    // ramp as it is.
    const TopographyPalette none = ShiftTopographyPalette(ramp, 0.0, true);
    EXPECT_EQ(none.red, ramp.red);
    // A fraction beyond 1 shifts by 255 at most: only the top entry keeps a colour of the ramp.
    const TopographyPalette top = ShiftTopographyPalette(ramp, 2.0, true);
    // Entry 254 is the last blue one, and entry 255 takes ramp entry 0, whose green is 255.
    EXPECT_EQ(top.blue[254], 255);
    EXPECT_EQ(top.green[255], 255);
}

// ---- legend -------------------------------------------------------------------------------------

TEST(TopographyLegend, TicksStepsDecimalsAndBoxes) {
    struct Case {
        double rangeUm;
        double step;
        int decimals, width, count;
        const char* top;
    };
    // The step follows from m, the range divided by 1.2. For 2.55 m is 2.125, which gives a step
    // of 0.5, and floor(2.55 / 0.5) + 1 = 6 ticks from 0 to 2.5.
    const Case cases[] = {
        {10.0, 1.0, 0, 2, 11, "10 \xC2\xB5m"},   {2.55, 0.5, 1, 3, 6, "2.5 \xC2\xB5m"},
        {1.0, 0.1, 1, 3, 11, "1.0 \xC2\xB5m"},   // m = 0.83: 10^-1
        {255.0, 50.0, 0, 3, 6, "250 \xC2\xB5m"}, // m = 212.5: 0.5 x 100
        {0.3, 0.05, 2, 4, 7, "0.30 \xC2\xB5m"},  // m = 0.25: 0.5 x 0.1
    };
    for (const Case& c : cases) {
        // The range spans 255 height levels and is given in micrometres, while the legend expects
        // metres per level.
        const double dz = c.rangeUm * 1e-6 / 255.0;
        const TopographyLegend legend = MakeTopographyLegend(dz);
        EXPECT_NEAR(legend.step, c.step, 1e-12) << c.rangeUm;
        EXPECT_EQ(legend.decimals, c.decimals) << c.rangeUm;
        EXPECT_EQ(legend.width, c.width) << c.rangeUm;
        // Fatal on purpose: back() below needs at least one tick.
        ASSERT_EQ(legend.ticks.size(), std::size_t(c.count)) << c.rangeUm;
        EXPECT_EQ(legend.Label(legend.ticks.back()), c.top) << c.rangeUm;
        // Height 0 belongs to entry 1, because entry 0 is kept for "no surface".
        EXPECT_EQ(legend.PaletteIndex(0.0), 1);
        // A tick's box shows the palette at its own height level, one above "no surface".
        for (double tick : legend.ticks)
            EXPECT_EQ(legend.PaletteIndex(tick),
                      std::min(255, int(std::floor(tick / c.rangeUm * 255.0 + 1e-9)) + 1))
                << c.rangeUm << " " << tick;
    }
    // A range of 10 needs two digits, so a one-digit tick is padded with a blank to keep the
    // labels aligned.
    EXPECT_EQ(MakeTopographyLegend(10e-6 / 255.0).Label(3.0), " 3 \xC2\xB5m");
    EXPECT_TRUE(MakeTopographyLegend(0.0).ticks.empty());
    EXPECT_TRUE(MakeTopographyLegend(std::nan("")).ticks.empty());
}

// ---- tilt bars --------------------------------------------------------------------------------

TEST(TopographyTiltBar, PositionsSlopesDragsAndReadout) {
    // Position 80 is level and each position is one degree. 125 therefore means 45 degrees and a
    // slope of tan(45) = 1, and 35 the same downwards.
    EXPECT_DOUBLE_EQ(TiltBarSlope(80), 0.0);
    EXPECT_NEAR(TiltBarSlope(125), 1.0, 1e-12);
    EXPECT_NEAR(TiltBarSlope(35), -1.0, 1e-12);
    // Huge slopes come close to 90 degrees and stop at the bar's ends, 160 and 0. A slope of 0.2
    // is 11.3 degrees and lands on the whole position 91.
    const std::pair<double, int> positions[] = {{0.0, 80},  {1.0, 125}, {-1.0, 35},
                                                {1e9, 160}, {-1e9, 0},  {0.2, 91}};
    for (const auto& [slope, position] : positions)
        EXPECT_EQ(TiltBarPosition(slope), position) << slope;
    // The ends stand for 80 degrees either way, where the tangent is still finite, so each
    // position can be recovered from its slope.
    for (int p = 0; p <= 160; ++p)
        EXPECT_EQ(TiltBarPosition(TiltBarSlope(p)), std::clamp(p, 0, 160)) << "round trip " << p;
    // A drag of 200 adds 1 to the slope, so -40 adds -0.2. The drag is linear in the slope, not in
    // the angle.
    EXPECT_NEAR(TiltSlopeAfterDrag(0.25, 200), 1.25, 1e-12);
    EXPECT_NEAR(TiltSlopeAfterDrag(0.0, -40), -0.2, 1e-12);
    // The readout is the position minus 80 in degrees: 125 gives 45 and 70 gives -10.
    EXPECT_EQ(TiltAngleText(125), "  45  ");
    EXPECT_EQ(TiltAngleText(70), "  -10  ");
}

// ---- parameter table --------------------------------------------------------------------------

TopographyRoughness SomeParameters() {
    // Lengths, areas and volumes are in metres and their powers, and tp is a fraction. The table
    // converts them, for example 1.5e-6 to 1.5 micrometres and 0.5 to 50 percent.
    TopographyRoughness p;
    p.Z = 1.5e-6;
    p.Vu = 2e-12;
    p.Vl = 5e-6;
    p.Au = 2e-3;
    p.tp = 0.5;
    p.zm = 1.5e-6;
    p.Rq = 0.25e-6;
    p.Ra = 0.2e-6;
    p.Rt = 3e-6;
    p.Rmax = 2.5e-6;
    p.Rz = 2e-6;
    return p;
}

// Splits at CR LF and drops the line ends. Text after the last CR LF is not returned but fails the
// check: "a", CR LF, "b" stops at 3 while the size is 4. An empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
    return lines;
}

TEST(TopographyParameterTable, VolumeOnlyShowsAndCopiesSixRowsOfThreeFields) {
    // The last two arguments switch the roughness group and the volume group, in that order. The
    // 0.125 comes back as 12.500 percent in the sixth row.
    const TopographyParameterTable t =
        MakeTopographyParameterTable(SomeParameters(), 0.125, false, true);
    const std::array<bool, 8> shown{true, false, false, false, false, true, true, true};
    EXPECT_EQ(t.shown, shown);
    const std::vector<std::string> lines = Lines(TopographyParametersText(t));
    // Units are chosen for each value: 2e-12 is written in cubic micrometres and 5e-6 in cubic
    // millimetres, although both are volumes.
    const char* expected[] = {
        "Z : \t 1.5 \t\xC2\xB5m", "Vu : \t 2000000 \t\xC2\xB5m^3",
        "Vl : \t 5000 \tmm^3",    "Au : \t 2000 \tmm^2",
        "tp : \t 50.000 \t%",     "Rdr : \t 12.500 \t%",
    };
    // Fatal, because the loop below indexes six lines.
    ASSERT_EQ(lines.size(), 6u);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(lines[std::size_t(r)], expected[r]);
}

TEST(TopographyParameterTable, BothGroupsAreSeparatedByATabAndNeitherCopiesNothing) {
    const TopographyParameterTable both =
        MakeTopographyParameterTable(SomeParameters(), 0.0, true, true);
    EXPECT_TRUE(both.shown[0] && both.shown[4]);
    const std::vector<std::string> lines = Lines(TopographyParametersText(both));
    ASSERT_EQ(lines.size(), 6u);
    // The roughness fields come first, then a tab, then the volume fields. The same 1.5e-6 reads
    // 1.500 in one group and 1.5 in the other.
    EXPECT_EQ(lines[0], "zm :\t 1.500 \t\xC2\xB5m\tZ : \t 1.5 \t\xC2\xB5m");
    EXPECT_EQ(lines[4], "Rmax : \t 2.500 \t\xC2\xB5m\ttp : \t 50.000 \t%");
    const TopographyParameterTable roughness =
        MakeTopographyParameterTable(SomeParameters(), 0.0, true, false);
    EXPECT_FALSE(roughness.shown[4]);
    EXPECT_EQ(Lines(TopographyParametersText(roughness))[5], "Rz : \t 2.000 \t\xC2\xB5m");
    // With both groups off the text is empty, without even bare line ends.
    EXPECT_EQ(
        TopographyParametersText(MakeTopographyParameterTable(SomeParameters(), 0.0, false, false)),
        "");
}

TEST(TopographyFlatPaneZoom, PrintStepAndZoomFactor) {
    struct Case {
        std::int64_t samples, lines;
        std::int32_t step;
    };
    // Each step down halves both sides until the pixel count fits the limit. 2101 x 2100 is
    // 4,412,100 and needs one step; 100000 a side is still 6250 at -4, where the steps end.
    const Case cases[] = {
        {2100, 2100, 0},     // exactly 4,410,000 pixels
        {2101, 2100, -1},    // one column more
        {8400, 8400, -2},    // 2100 x 2100 at a quarter
        {100000, 100000, -4} // too large even at -4: the smallest step
    };
    for (const Case& c : cases)
        EXPECT_EQ(TopographyPrintZoomStep(c.samples, c.lines), c.step) << c.samples;
    // Without fitting, the factor is 2 to the power of the step: 1 gives 2 and -2 gives 0.25.
    EXPECT_EQ(TopographyZoomFactor(false, 1, 80, 60, 700, 300), 2.0);
    EXPECT_EQ(TopographyZoomFactor(false, -2, 80, 60, 700, 300), 0.25);
    // Fitting takes the smaller ratio, here 300 / 60 = 5 against 700 / 80 = 8.75, so that the
    // whole image stays visible.
    EXPECT_EQ(TopographyZoomFactor(true, 0, 80, 60, 700, 300), 5.0) << "the lines limit";
    // An image without samples has no ratio to fit, so the factor falls back to 1.
    EXPECT_EQ(TopographyZoomFactor(true, 0, 0, 60, 700, 300), 1.0);
}

} // namespace
} // namespace ostra
