// The curve plot's geometry and value rules, and the drawing pane's tool cache: the layout of a
// 400 x 600 plot, the slider pixels and their tolerance, the value texts, the message box, the
// curve's points with hostile input, and one tool made per description.
#include <pinhole/program/controls/pane_tools.h>
#include <pinhole/program/controls/plot_layout.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace irisett {
namespace {

// Checks the plot's arithmetic and the drawing pane's tool cache without a window, against
// whole-pixel results worked out for a 400 x 600 area. A layout supplies the boxes, labels and
// sliders; the slider functions turn a value into a pixel on its track and that pixel into a
// rectangle. The curve function maps samples to points with the same cut toward zero. Input that
// has no meaningful pixel gives an empty result or a fixed fallback, and the tests pin down which.
TEST(PlotLayout, A400By600PlotHasItsGridBoxesTracksAndWidgetsWhereTheFormPutsThem) {
    const PlotLayout layout = BuildPlotLayout(400, 600, 4, 4);
    EXPECT_EQ(layout.columnLines, (std::vector<std::int32_t>{100, 200, 300}));
    EXPECT_EQ(layout.rowLines, (std::vector<std::int32_t>{150, 300, 450}));
    ASSERT_EQ(layout.boxes.size(), 6u);
    const struct {
        PlotRect box;
        const char* caption;
        PlotPoint at;
        bool rising;
    } boxes[] = {
        {{10, 10, 40, 510}, "Focus (\xC2\xB5m)", {12, 505}, true},
        {{50, 10, 80, 510}, "Y Coordinate", {52, 505}, true},
        {{90, 520, 390, 550}, "X Coordinate", {95, 522}, false},
        {{90, 560, 390, 590}, "Diameter(Airy)", {95, 562}, false},
        {{10, 520, 80, 550}, "Intensity", {15, 522}, false},
        {{10, 560, 80, 590}, "Channel", {15, 562}, false},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(boxes[i].caption);
        EXPECT_EQ(layout.boxes[i].box, boxes[i].box);
        EXPECT_EQ(layout.boxes[i].caption, boxes[i].caption);
        EXPECT_EQ(layout.boxes[i].at, boxes[i].at);
        EXPECT_EQ(layout.boxes[i].rising, boxes[i].rising);
    }
    // The middle halves of the position tracks are the values 62.5 .. 187.5 of 0 .. 250.
    const PlotSlider& y = layout.sliders[1];
    const PlotSlider& x = layout.sliders[2];
    EXPECT_EQ(layout.yMiddle, (PlotRect{55, 111, 75, 304}));
    EXPECT_EQ(layout.xMiddle, (PlotRect{246, 525, 339, 545}));
    // The rectangles hold whole pixels and SliderPixel cuts its fraction off, so the two may
    // differ by one.
    EXPECT_NEAR(*SliderPixel(y, 62.5), layout.yMiddle.bottom, 1);
    EXPECT_NEAR(*SliderPixel(y, 187.5), layout.yMiddle.top, 1);
    EXPECT_NEAR(*SliderPixel(x, 62.5), layout.xMiddle.left, 1);
    EXPECT_NEAR(*SliderPixel(x, 187.5), layout.xMiddle.right, 1);
    EXPECT_EQ(layout.labels.back().text, "???");
    EXPECT_EQ(layout.labels.front().text, "-40.0");

    // Zero sizes and zero divisions must give no grid lines rather than a division by zero.
    const PlotLayout empty = BuildPlotLayout(0, 0, 0, 0);
    EXPECT_TRUE(empty.columnLines.empty());
    EXPECT_TRUE(empty.rowLines.empty());
}

TEST(PlotSliders, ThePixelIsTruncatedTowardZeroAndClampedToTheTrack) {
    const PlotLayout layout = BuildPlotLayout(400, 600, 4, 4);
    // A copy, because MoveSlider changes the slider; the layout's own one stays as built.
    PlotSlider focus = layout.sliders[0]; // 400 at -40, 15 at +40
    EXPECT_EQ(SliderPixel(focus, 50.0), 15) << "beyond the maximum: its end";
    EXPECT_EQ(SliderPixel(focus, -100.0), 400);
    // Zero is halfway from -40 to +40, so it lies 385 / 2 = 192.5 above the lower end: 207.5, cut
    // to 207.
    EXPECT_EQ(SliderPixel(focus, 0.0), 207) << "400 - 192.5";
    // Below zero, truncation and flooring differ.
    const PlotSlider signedTrack{0, 0, 20, 20, -10, 10, 0.0, 8.0, false};
    EXPECT_EQ(SliderPixel(signedTrack, 3.0), -2) << "-2.5 toward zero";
    ASSERT_TRUE(MoveSlider(focus, 40.0));
    EXPECT_EQ(focus.y, 15);
    EXPECT_EQ(SliderRect(focus), (PlotRect{15, 5, 35, 25})) << "upright: offset (0, -h/2)";
    // A level slider is centred on its x instead: 200 - 20 / 2 = 190, with its top at its y.
    EXPECT_EQ(SliderRect(layout.sliders[2]), (PlotRect{190, 525, 210, 545}));

    // The tolerance lies between the two differences tried here, 0.00005 and 0.0002, so rounding
    // noise does not count as a new value.
    EXPECT_FALSE(SliderValueChanges(12.0, 12.00005));
    EXPECT_TRUE(SliderValueChanges(12.0, 12.0002));
    EXPECT_TRUE(SliderValueChanges(-1000.0, 0.0)) << "a new slider's first value";

    // No range, or no value: nothing to move to.
    PlotSlider flat{0, 50, 20, 20, 10, 100, 5.0, 5.0, true};
    EXPECT_FALSE(SliderPixel(flat, 5.0));
    EXPECT_FALSE(MoveSlider(flat, 5.0));
    EXPECT_EQ(flat.y, 50);
    // NaN compares false with both ends, so clamping alone would let it through; it needs its own
    // empty answer.
    EXPECT_FALSE(SliderPixel(focus, std::nan("")));
}

TEST(PlotTexts, ValuesAreRoundedHalfAwayFromZero) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } rows[] = {{0.04, 1, "0.0"}, {-0.06, 1, "-0.1"}, {127.5, 0, "128"}, {50.0, 1, "50.0"}};
    for (const auto& row : rows)
        EXPECT_EQ(PlotValueText(row.value, row.decimals), row.text) << row.value;
}

TEST(PlotLabelsAndMessages, LayersFollowTheirLinesAndTheBoxIsCentred) {
    // The last field is true for level text here, the opposite sense of a box's rising. The text
    // measured is the second argument, not the one stored in the label.
    EXPECT_EQ(LabelRect({100, 535, "0", true}, "0"), (PlotRect{100, 535, 160, 547}));
    EXPECT_EQ(LabelRect({25, 505, "0", false}, "a\nb"), (PlotRect{25, 445, 49, 505}))
        << "rising: 12 per line wide, 60 high above its point";
    // "Laser is in warming up phase,\nplease wait ...": two lines of a 15 pixel font.
    const std::int32_t widths[] = {203, 105};
    // The wider line sets the width, 203 + 2 * 8 = 219, and the halves are cut to whole pixels:
    // left is 181 / 2 = 90, top is 552 / 2 = 276.
    const PlotMessageBox message = MessageBoxFor(widths, 15, 400, 600);
    EXPECT_EQ(message.lineHeight, 16);
    EXPECT_EQ(message.margin, 8);
    EXPECT_EQ(message.box.Width(), 203 + 16);
    EXPECT_EQ(message.box.Height(), 2 * 16 + 16);
    EXPECT_EQ(message.box.left, (400 - 219) / 2);
    EXPECT_EQ(message.box.top, (600 - 48) / 2);
}

TEST(PlotCurve, SamplesMapOntoThePlotAndHostileInputStaysOnIt) {
    std::vector<double> samples(512);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<double>(i % 256);
    const std::vector<PlotPoint> points = CurvePoints(400, 436, 0, 255, 512, samples);
    ASSERT_EQ(points.size(), 512u);
    const double a = 436.0 / 255.0;
    // Uses the same double product as the largest sample does. Even if 255 * a lands just under
    // 436, both are cut alike and the difference is exactly 0.
    const auto base = static_cast<std::int32_t>(std::trunc(255 * a));
    for (const std::size_t i : {0u, 1u, 100u, 255u, 511u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].x, static_cast<std::int32_t>(std::trunc(400.0 / 512.0 * i)));
        EXPECT_EQ(points[i].y, base - static_cast<std::int32_t>(std::trunc(a * samples[i])));
    }
    EXPECT_EQ(points[255].y, 0) << "the largest sample at the top";

    EXPECT_TRUE(CurvePoints(400, 436, 7, 7, 512, samples).empty()) << "an empty range";
    EXPECT_EQ(CurvePoints(400, 436, 0, 255, 16, samples).size(), 16u) << "more samples than count";
    EXPECT_EQ(CurvePoints(400, 436, 0, 255, 0, samples).size(), 1u) << "a count of 0 counts as 1";
    // Converting a double that does not fit the integer type is undefined in C++, so such samples
    // have to be caught before the cast. They fall to the base line, and 1e12 does so too instead
    // of being held at the top.
    const double hostile[] = {std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e12};
    for (const PlotPoint& point : CurvePoints(400, 436, 0, 255, 4, hostile))
        EXPECT_EQ(point.y, base);
}

TEST(PaneTools, EachDescriptionIsMadeOnce) {
    int made = 0;
    // The factory returns a running number, so a second call for a known key would show both in
    // the tool's value and in Created.
    PaneToolCache<int> tools([&](const PaneToolKey&) -> std::optional<int> { return ++made; });
    const int* pen = tools.Get(PenKey(0xFFFF00, 1));
    EXPECT_EQ(tools.Get(PenKey(0xFFFF00, 1)), pen);
    EXPECT_NE(tools.Get(PenKey(0xFFFF00, 2)), pen) << "another width";
    EXPECT_NE(tools.Get(BrushKey(0xFFFF00)), pen) << "a brush is not a pen";
    // Font names are compared without regard to case, so both spellings share one tool.
    EXPECT_EQ(tools.Get(FontKey("Lucida Console", 10, true, true)),
              tools.Get(FontKey("LUCIDA console", 10, true, true)));
    EXPECT_NE(tools.Get(FontKey("Lucida Console", 10, true, false)),
              tools.Get(FontKey("Lucida Console", 10, true, true)))
        << "rising text is another font";
    // Two pens, one brush and two fonts; the repeated requests made nothing.
    EXPECT_EQ(tools.Created(), 5);

    PaneToolCache<int> failing([](const PaneToolKey&) -> std::optional<int> { return {}; });
    // A factory that yields nothing gives the caller a null pointer, and the failure is not
    // counted as a tool made.
    EXPECT_EQ(failing.Get(PenKey(0, 1)), nullptr);
    EXPECT_EQ(failing.Created(), 0);
}

} // namespace
} // namespace irisett
