// The orthogonal-sections bar: the point-selection button, the distance mode with Mark and the
// read-out, and the repaint rule of the distance.
#include <data-server/panels/bars/ortho_dialog_bar.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace ostra {
namespace {

TEST(OrthoBar, SelectStaysDownOnASecondClickUntilTheViewReleasesIt) {
    COrthoDialogBar bar;
    std::vector<std::int32_t> posted;
    bar.SetCommandTarget([&](std::int32_t id) { posted.push_back(id); });
    ASSERT_TRUE(bar.Click(OrthoBarButton::kSelect));
    // The second click does not lift the button, but it is posted like the first, so the view
    // hears both.
    ASSERT_TRUE(bar.Click(OrthoBarButton::kSelect));
    EXPECT_EQ(bar.IsMouseSelection(), 1);
    EXPECT_EQ(posted, (std::vector<std::int32_t>{350, 350}));
    // The view's way to release the button, which a click by the user cannot do.
    bar.SetMouseSelection(false);
    EXPECT_EQ(bar.IsMouseSelection(), 0);
}

TEST(OrthoBar, DistanceModeEnablesMarkAndShowsTheLastStoredDistance) {
    COrthoDialogBar bar;
    // Stored while the mode is off: nothing shows yet, but the value must be there as soon as the
    // mode comes on.
    bar.SetDistance(12.345);
    EXPECT_EQ(bar.IsEnabled(OrthoBarButton::kMark), 0);
    EXPECT_EQ(bar.DistanceText(), "") << "no read-out while Dist. is up";
    ASSERT_TRUE(bar.Click(OrthoBarButton::kDistance));
    EXPECT_EQ(bar.IsEnabled(OrthoBarButton::kMark), 1);
    // Two decimals. The double nearest to 12.345 lies slightly above it, so it rounds up to 12.35.
    EXPECT_EQ(bar.DistanceText(), "3D Distance: 12.35 \u00b5m");
    // Unlike Select, this button is a toggle, and the second click takes Mark and the read-out
    // away again.
    ASSERT_TRUE(bar.Click(OrthoBarButton::kDistance));
    EXPECT_EQ(bar.IsEnabled(OrthoBarButton::kMark), 0);
    EXPECT_EQ(bar.DistanceText(), "");
}

TEST(OrthoBar, OnlyADifferentDistanceRepaints) {
    COrthoDialogBar bar;
    int changes = 0;
    bar.SetChangeListener([&] { ++changes; });
    // Zero is what a new bar already holds, so it is no change.
    bar.SetDistance(0.0);
    // NaN is unequal to every number, itself included, so a plain comparison would take it for a
    // new distance each time. It has to be ignored.
    bar.SetDistance(std::nan(""));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bar.DistanceRedraws(), 0);
    bar.SetDistance(3.5);
    bar.SetDistance(3.5);
    EXPECT_EQ(bar.DistanceRedraws(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(OrthoBar, RangesAndValuesAreOneBasedAndLimited) {
    COrthoDialogBar bar;
    // The range is given from zero and the value is shown from one, so 0 to 29 reads as 1 to 30.
    bar.SetZRange(0, 29);
    bar.SetZ(0);
    EXPECT_EQ(bar.Z().value, 1);
    bar.SetZ(40);
    EXPECT_EQ(bar.Z().value, 30);
    // Narrowing the range pulls the present value along: 30 becomes 10 without another SetZ.
    bar.SetZRange(0, 9);
    EXPECT_EQ(bar.Z().value, 10);
}

// The window shows again only what changed: a repeated value or range is not heard, a point
// is heard once, and each change names its axes.
TEST(OrthoBar, OnlyARealChangeIsHeardAndNamesItsAxes) {
    COrthoDialogBar bar;
    // The ranges are set up and their changes taken before the listener is attached, so the steps
    // start from a clean count.
    bar.SetXRange(0, 511);
    bar.SetYRange(0, 511);
    bar.SetZRange(0, 30);
    (void)bar.TakeChangedAxes();
    int changes = 0;
    bar.SetChangeListener([&] { ++changes; });
    // `axes` is a bit mask with x as 1, y as 2 and z as 4; a move in x and y gives 3.
    struct Step {
        const char* what;
        std::function<void()> act;
        int heard;
        unsigned axes;
    };
    // The steps build on each other, so their order matters. The point step, for example, changes
    // only x and y because z already stands at its end.
    const Step steps[] = {
        {"x moves", [&] { bar.SetX(100); }, 1, 1U},
        {"x again", [&] { bar.SetX(100); }, 0, 0U},
        {"beyond z's end, twice",
         [&] {
             // Both values lie beyond the end and are limited to 31, so the second call finds
             // nothing new and stays silent.
             bar.SetZ(90);
             bar.SetZ(95);
         },
         1, 4U},
        {"the same ranges",
         [&] {
             bar.SetXRange(0, 511);
             bar.SetZRange(0, 30);
         },
         0, 0U},
        {"a point moving in x and y", [&] { bar.SetPoint(101, 7, 30); }, 1, 3U},
        {"the same point", [&] { bar.SetPoint(101, 7, 30); }, 0, 0U},
        {"a smaller z range", [&] { bar.SetZRange(0, 9); }, 1, 4U},
        {"the largest index", [&] { bar.SetY(INT32_MAX); }, 1, 2U},
    };
    for (const Step& step : steps) {
        changes = 0;
        step.act();
        EXPECT_EQ(changes, step.heard) << step.what;
        // Taking the mask also clears it, so each step is judged on its own changes.
        EXPECT_EQ(bar.TakeChangedAxes(), step.axes) << step.what;
    }
    EXPECT_EQ(bar.X().value, 102);
    // Turning INT32_MAX into a value counted from one would overflow if 1 were added before
    // limiting.
    EXPECT_EQ(bar.Y().value, 512) << "limited, not wrapped";
    EXPECT_EQ(bar.Z().value, 10);
}

// Three columns under the title, the strip 20 below the z field and the read-out under it; a tall
// bar pushes fields, strip and read-out to the foot and stretches the sliders down to the fields.
TEST(OrthoBar, LayoutColumnsAndATallBar) {
    COrthoDialogBar bar;
    // The title is 70 wide and the strip 90, so the read-out's 120 further down sets the width.
    bar.SetMeasuredSizes({70, 13}, {{90, 30}});
    OrthoBarSizes sizes;
    sizes.field = {40, 20};
    sizes.labels = {{{7, 13}, {7, 13}, {7, 13}}};
    sizes.distance = {120, 13};
    bar.SetControlSizes(sizes);
    const ControlSize natural = bar.CalcLayout(0, 0);
    // A reference into the bar, so after the second CalcLayout it shows the tall layout. Values
    // needed from the first one are copied out beforehand.
    const OrthoBarLayout& l = bar.ControlLayout();
    // W = 120 (the read-out), c = 40.
    EXPECT_EQ(natural.width, 128);
    EXPECT_EQ(bar.TitleRect().top, 4);
    // Fractions are cut off: 0.1666 of 120 is 19.99 and counts as 19, and the last column gets 99
    // rather than 100.
    const int centres[] = {4 + 19, 64, 4 + 99}; // (width - W) / 2 + 0.1666 W, width / 2, ...
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.labels[i].top, bar.TitleRect().bottom + 12);
        EXPECT_EQ(l.sliders[i].left, centres[i] - 20) << i;
        EXPECT_EQ(l.sliders[i].Width(), 40);
        EXPECT_EQ(l.sliders[i].top, l.labels[i].bottom + 4);
        EXPECT_EQ(l.fields[i].top, l.sliders[i].bottom + 4);
    }
    const ControlRect strip = bar.StripRect(0);
    EXPECT_EQ(strip.left, 4);
    // The strip measured 90 and is stretched to the full inner width.
    EXPECT_EQ(strip.Width(), 120);
    EXPECT_EQ(strip.top, l.fields[2].bottom + 20);
    EXPECT_EQ(l.distance.top, strip.bottom + 4);
    EXPECT_EQ(natural.height, l.distance.bottom + 4);

    const int sliderBottom = l.sliders[0].bottom;
    // The extra 50 goes into the sliders alone. What lies below them moves down by 50 and keeps
    // its height.
    const ControlSize tall = bar.CalcLayout(0, natural.height + 50);
    EXPECT_EQ(tall.height, natural.height + 50);
    EXPECT_EQ(l.distance.bottom, tall.height - 4);
    EXPECT_EQ(bar.StripRect(0).top, strip.top + 50);
    EXPECT_EQ(l.sliders[0].bottom, sliderBottom + 50);
    EXPECT_EQ(l.sliders[0].bottom, l.fields[0].top - 4);
}

} // namespace
} // namespace ostra
