// The zoom and slice bars' sliders as a user moves them (which scroll codes post their command),
// Auto's lock on the manual controls, and their layouts: the zoom column, a single image's empty
// slice bar, a lone plane column and the two-line field of a long series.
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/slider_scroll_codes.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

namespace Code = SliderScrollCode;

// Each test builds its own bar, feeds it sizes, ranges, clicks or scroll codes, and reads the
// result back through the bar's getters. The slider tests attach a Posted recorder before the
// first scroll, so its ids are the commands sent by the scrolls that follow. The layout tests hand
// over the measured sizes first and then call CalcLayout, because the rectangles they compare
// afterwards are worked out in that call. Expected values are mostly written as sums of the parts,
// with 4 as the gap between them.
TEST(ZoomBarSlider, EveryCodeButEndOfScrollPostsTheSliderAndAllUpdateTheField) {
    CZoomDialogBar bar;
    Posted posted(bar);
    // The loop leans on the codes being consecutive from kLineUp at 0: after code n exactly n + 1
    // commands must have been recorded, which makes 8 once kBottom is done.
    for (std::int32_t code = Code::kLineUp; code <= Code::kBottom; ++code) {
        bar.OnVScroll(code, 6);
        EXPECT_EQ(posted.ids.size(), std::size_t(code + 1)) << code;
    }
    // Position 0 differs from the 6 used in the loop, so the two checks on step and text prove
    // that the release still moves the zoom although it posts nothing.
    bar.OnVScroll(Code::kEndScroll, 0);
    EXPECT_EQ(posted.ids.size(), 8U) << "the release posts nothing";
    EXPECT_EQ(bar.GetZoomStep(), -4) << "the slider's top";
    EXPECT_EQ(bar.GetZoomText(), "1/16");
    // The step is the position less 4 and the zoom is 2 to that step: position 0 gave -4 and
    // "1/16", position 10 gives 6 and "64".
    bar.OnVScroll(Code::kThumbTrack, 10);
    EXPECT_EQ(bar.GetZoomText(), "64");
    EXPECT_EQ(posted.ids.back(), ZoomBarButton::kSlider);
}

TEST(ZoomBarSlider, AutoClickedLocksTheManualControlsAndUnclickedFreesThem) {
    CZoomDialogBar bar;
    // Auto is up on a new bar, so the first click presses it and the second one below releases it;
    // the same id serves for both directions.
    ASSERT_TRUE(bar.Click(ZoomBarButton::kAuto));
    EXPECT_FALSE(bar.IsSliderEnabled());
    EXPECT_EQ(bar.IsEnabled(ZoomBarButton::kOneToOne), 0);
    ASSERT_TRUE(bar.Click(ZoomBarButton::kAuto));
    EXPECT_TRUE(bar.IsSliderEnabled());
    for (std::int32_t id : {ZoomBarButton::kZoomIn, ZoomBarButton::kZoomOut,
                            ZoomBarButton::kOneToOne, ZoomBarButton::kMouse})
        EXPECT_EQ(bar.IsEnabled(id), 1) << id;
}

TEST(ZoomBarLayout, AColumnUnderTheTitleWhoseSliderStretchesToATallBar) {
    CZoomDialogBar bar;
    bar.SetMeasuredSizes({30, 13}, {{60, 150}});
    bar.SetControlSizes({{27, 100}, {40, 21}});
    // The width is the strip's 60 with 4 on either side. Going down, the strip starts at 4 + 13 +
    // 4 = 21, the slider at 171 + 4 = 175 and the field at 275 + 4 = 279, which ends at 300 with 4
    // left below it. Slider and field are centred: (68 - 27) / 2 gives 20 and (68 - 40) / 2 gives
    // 14.
    EXPECT_EQ(bar.CalcLayout(0, 0), (ControlSize{68, 4 + 13 + 4 + 150 + 4 + 100 + 4 + 21 + 4}));
    EXPECT_EQ(bar.StripRect(0), (ControlRect{4, 21, 64, 171}));
    EXPECT_EQ(bar.ControlLayout().slider, (ControlRect{20, 175, 47, 275}));
    EXPECT_EQ(bar.ControlLayout().field, (ControlRect{14, 279, 54, 300}));
    // With a height of 500 the field keeps its size and goes to the foot, 496 - 21 = 475. The
    // slider keeps its top at 175 and takes the space down to 475 - 4 = 471, so it grows from 100
    // to 296.
    EXPECT_EQ(bar.CalcLayout(0, 500), (ControlSize{68, 500}));
    EXPECT_EQ(bar.ControlLayout().field, (ControlRect{14, 475, 54, 496}));
    EXPECT_EQ(bar.ControlLayout().slider, (ControlRect{20, 175, 47, 471}));
}

// Text measured as 6 pixels a character by 10, so sizes follow from the texts.
void Measure(CSliceDialogBar& bar) {
    bar.SetTextMeasure([](const std::string& text) {
        return ControlSize{int(text.size()) * 6, 10};
    });
    bar.SetMeasuredSizes({30, 13}, {});
    // The first two sizes agree with the text rule above for "z" (1 * 6) and "Time" (4 * 6); the
    // last is the slider.
    bar.SetControlSizes({{6, 10}, {24, 10}, {27, 100}});
}

TEST(SliceBarLayout, ASingleImageGivesTheBarNoWidth) {
    CSliceDialogBar bar;
    Measure(bar);
    bar.SetTimeRange(1, 1);
    bar.SetPlaneRange(1, 1);
    // The requested width of 50 is ignored when neither range has more than one value, while the
    // height of 300 is kept.
    EXPECT_EQ(bar.CalcLayout(50, 300), (ControlSize{0, 300}));
    EXPECT_TRUE(bar.ControlLayout().planeSlider.IsEmpty());
    EXPECT_TRUE(bar.ControlLayout().timeField.IsEmpty());
}

TEST(SliceBarLayout, AStackWithOneTimePointShowsOnlyThePlaneColumnWithoutLabels) {
    CSliceDialogBar bar;
    Measure(bar);
    bar.SetTimeRange(1, 1);
    bar.SetPlaneRange(1, 25);
    bar.SetPlaneIndex(1, true);
    EXPECT_EQ(bar.Plane().text, "1/25");
    const ControlSize size = bar.CalcLayout(0, 0);
    const SliceBarLayout& c = bar.ControlLayout();
    EXPECT_TRUE(c.planeLabel.IsEmpty() && c.timeLabel.IsEmpty()) << "no \"z\", no \"Time\"";
    EXPECT_TRUE(c.timeSlider.IsEmpty() && c.timeField.IsEmpty());
    // The field is sized for the longest text of the range, not for the "1/25" it shows now, which
    // would need only 4 * 6 + 8 = 32. The width therefore stays put while the user scrolls.
    EXPECT_EQ(c.planeField.Width(), 5 * 6 + 8) << "measured for \"25/25\"";
    // With no label above it, the slider follows the title directly, one gap below.
    EXPECT_EQ(c.planeSlider.top, bar.TitleRect().bottom + 4);
    EXPECT_EQ(size.height, c.planeField.bottom + 4);
}

TEST(SliceBarLayout, ALongSeriesShowsItsFieldOnTwoLinesMeasuredTwoLinesHigh) {
    CSliceDialogBar bar;
    Measure(bar);
    bar.SetPlaneRange(1, 1);
    bar.SetTimeRange(1, 1200);
    bar.SetTimeIndex(5, true);
    EXPECT_EQ(bar.Time().text, "5\r\n1200");
    (void)bar.CalcLayout(0, 0);
    const ControlRect field = bar.ControlLayout().timeField;
    // On two lines the wider line decides: "1200" needs 32, whereas the whole text on one line
    // would need more.
    EXPECT_EQ(field.Width(), 4 * 6 + 8) << "as wide as \"1200\"";
    EXPECT_GE(field.Height(), 2 * 10) << "two lines";
    EXPECT_TRUE(bar.ControlLayout().planeSlider.IsEmpty());
}

TEST(SliceBarLayout, BothColumnsSitSideBySideUnderTheirLabels) {
    CSliceDialogBar bar;
    Measure(bar);
    bar.SetPlaneRange(1, 25);
    bar.SetTimeRange(1, 12);
    const ControlSize size = bar.CalcLayout(0, 400);
    const SliceBarLayout& c = bar.ControlLayout();
    const int x = 5 * 6 + 8; // the field for "25/25" is the widest of a column
    // For x = 38 this is 4 + 38 + 4 + 38 + 4 = 88. "12/12" has as many characters as "25/25", so
    // both columns are equally wide.
    EXPECT_EQ(size, (ControlSize{2 * x + 12, 400}));
    EXPECT_EQ(c.planeLabel.left, bar.TitleRect().left);
    EXPECT_EQ(c.timeLabel.left, c.planeLabel.right + 4);
    EXPECT_EQ(c.planeField.top, c.timeField.top);
    EXPECT_EQ(c.planeField.bottom, 396) << "4 above the foot of a tall bar";
    EXPECT_EQ(c.planeSlider.bottom, c.planeField.top - 4);
    EXPECT_EQ(c.timeSlider.bottom, c.planeSlider.bottom);
}

TEST(SliceBarSlider, AMoveUpdatesBothFieldsAndOnlyEndOfScrollPostsNothing) {
    CSliceDialogBar bar;
    bar.SetPlaneRange(1, 25);
    bar.SetTimeRange(1, 4);
    Posted posted(bar);
    bar.OnVScroll(SliceBarControl::kPlaneSlider, Code::kThumbTrack, 13);
    // The release repeats position 13, so the plane's index does not change here and only the
    // missing command is checked.
    bar.OnVScroll(SliceBarControl::kPlaneSlider, Code::kEndScroll, 13);
    // Position 9 lies above the time range of 1 to 4, so the index ends at 4, and the command is
    // posted all the same.
    bar.OnVScroll(SliceBarControl::kTimeSlider, Code::kPageDown, 9);
    EXPECT_EQ(posted.ids, (std::vector<std::int32_t>{SliceBarControl::kPlaneSlider,
                                                     SliceBarControl::kTimeSlider}));
    EXPECT_EQ(bar.GetPlaneIndex(), 13);
    EXPECT_EQ(bar.GetTimeIndex(), 4) << "limited to the range";
    EXPECT_EQ(bar.Plane().text, "13/25");
    EXPECT_EQ(bar.Time().text, "4/4");
    // Passing false changes the index without rewriting the text; the layout tests pass true to
    // have the text follow.
    bar.SetPlaneIndex(2, false);
    EXPECT_EQ(bar.Plane().text, "13/25") << "the field is left as it was";
}

} // namespace
} // namespace ostra
