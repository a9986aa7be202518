// The cut bar's state: 1-based centres limited to their ranges, the negated angles, the
// orientation picture's inputs, the Mid, 0 and Reset All buttons and what a user's change posts.
#include <data-server/panels/bars/cut_dialog_bar.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace ostra {
namespace {

using namespace CutBarControl;

// Records the command ids a bar posts, in order and with repeats, so a test can check both what
// was posted and that nothing else was. The callback holds the address of this object, which
// therefore has to stay in place while the bar can post.
struct CutBarPosts {
    explicit CutBarPosts(CDialogBarWithPipes& bar) {
        bar.SetCommandTarget([this](std::int32_t id) { ids.push_back(id); });
    }
    std::vector<std::int32_t> ids;
};

// SetZ and SetX take 0-based planes and the fields show them plus one. The picture uses the shown
// number times the scale, 42 x 0.5 = 21 for X, but counts Z from the other end: (30 planes - shown
// 1) x 2.0 = 58, with the end of the axis at 60.
TEST(CutBar, ZCountsDownwardInTheOrientationPictureAndTheFieldShowsOneBased) {
    CCutDialogBar bar;
    bar.SetScales(0.5, 0.5, 2.0);
    bar.SetZRange(0, 29);
    bar.SetZ(0);
    EXPECT_EQ(bar.Z().value, 1);
    EXPECT_FLOAT_EQ(bar.GetOrientation().z, 29 * 2.0F);
    EXPECT_FLOAT_EQ(bar.GetOrientation().zLast, 30 * 2.0F);
    bar.SetXRange(0, 99);
    bar.SetX(41);
    EXPECT_EQ(bar.X().value, 42);
    EXPECT_FLOAT_EQ(bar.GetOrientation().x, 21.0F);
}

// Limits apply to the setter, to a new range and to the field alike. SetY counts from 0, so 50
// ends at the last plane 9, shown as 10, whereas ChangeValue takes the shown number and raises 0
// to 1.
TEST(CutBar, CentresStayInTheirRangeWhateverTheyAreGiven) {
    CCutDialogBar bar;
    bar.SetYRange(0, 9);
    bar.SetY(-1);
    EXPECT_EQ(bar.Y().value, 1);
    bar.SetY(50);
    EXPECT_EQ(bar.Y().value, 10);
    bar.SetYRange(0, 4);
    EXPECT_EQ(bar.Y().value, 5) << "a smaller range limits the value";
    EXPECT_TRUE(bar.ChangeValue(kYField, 0.0));
    EXPECT_EQ(bar.Y().value, 1);
}

// The setters take the picture's sign and GetPitch and GetYaw return the shown sign. The negation
// comes with the limit: -200 turns to 200 and is held to 180.
TEST(CutBar, AnglesAreShownNegatedAndLimited) {
    CCutDialogBar bar;
    bar.SetPitch(30);
    EXPECT_DOUBLE_EQ(bar.GetPitch(), -30);
    EXPECT_DOUBLE_EQ(bar.GetOrientation().pitch, 30);
    bar.SetYaw(-200);
    EXPECT_DOUBLE_EQ(bar.GetYaw(), 180);
    // Sliders run against the shown angle, so position and value are each other's negative; for a
    // centre the position is the 0-based plane, 1 becoming 0.
    EXPECT_DOUBLE_EQ(CCutDialogBar::SliderPosition(kPitchSlider, 30), -30);
    EXPECT_DOUBLE_EQ(CCutDialogBar::SliderPosition(kXSlider, 1), 0);
    EXPECT_DOUBLE_EQ(CCutDialogBar::SliderValue(kYawSlider, 45), -45);
}

TEST(CutBar, AUsersChangeIsStoredFollowedByThePictureAndPosted) {
    CCutDialogBar bar;
    CutBarPosts posted(bar);
    // ChangeValue takes the number as shown, so GetPitch returns it unchanged and only the picture
    // gets the opposite sign. This is the reverse of SetPitch, where 30 is read back as -30.
    EXPECT_TRUE(bar.ChangeValue(kPitchSlider, 30));
    EXPECT_DOUBLE_EQ(bar.GetPitch(), 30);
    EXPECT_DOUBLE_EQ(bar.GetOrientation().pitch, -30);
    EXPECT_TRUE(bar.ChangeValue(kYawField, 500));
    EXPECT_DOUBLE_EQ(bar.GetYaw(), 180);
    // Text that is no number reaches the bar as NaN: it becomes the range's nearest value.
    EXPECT_TRUE(bar.ChangeValue(kPitchField, std::nan("")));
    EXPECT_DOUBLE_EQ(bar.GetPitch(), 0);
    bar.SetXRange(0, 9);
    // Zero is not in the range 1 ... 10 of this field, so here NaN ends at 1, while the pitch
    // could take 0.
    EXPECT_TRUE(bar.ChangeValue(kXField, std::nan("")));
    EXPECT_EQ(bar.X().value, 1);
    // A button id carries no value: the call is refused and posts nothing, which the list of four
    // ids below confirms. Slider and field of one value post their own ids.
    EXPECT_FALSE(bar.ChangeValue(kResetAll, 1));
    EXPECT_EQ(posted.ids,
              (std::vector<std::int32_t>{kPitchSlider, kYawField, kPitchField, kXField}));
}

// The middle is taken from the 0-based ends and then shown plus one: 0 ... 3 gives 3 / 2 = 1,
// shown as 2, and 0 ... 4 gives 2, shown as 3. A range of one plane gives that plane.
TEST(CutBar, MidTakesTheRangesMiddleRoundedDown) {
    struct Case {
        std::int32_t first, last, value;
    };
    for (const Case c : {Case{0, 3, 2}, Case{0, 4, 3}, Case{9, 9, 10}}) {
        CCutDialogBar bar;
        CutBarPosts posted(bar);
        bar.SetXRange(c.first, c.last);
        EXPECT_TRUE(bar.OnButton(kXMid));
        EXPECT_EQ(bar.X().value, c.value) << c.first << " ... " << c.last;
        // The command is that of the field, not of the Mid button, so the receiver handles it like
        // a typed value.
        EXPECT_EQ(posted.ids, (std::vector<std::int32_t>{kXField}));
    }
}

// The setters before the button post nothing, or the list would hold more than five ids. The
// middles follow the same rule as Mid: 0 ... 99 gives 49, shown as 50.
TEST(CutBar, ResetAllCentresAndLevelsInOrderPostingEachField) {
    CCutDialogBar bar;
    CutBarPosts posted(bar);
    bar.SetXRange(0, 99);
    bar.SetYRange(0, 49);
    bar.SetZRange(0, 9);
    bar.SetPitch(20);
    bar.SetYaw(-70);
    EXPECT_TRUE(bar.OnButton(kResetAll));
    EXPECT_EQ(posted.ids,
              (std::vector<std::int32_t>{kXField, kYField, kZField, kPitchField, kYawField}));
    EXPECT_EQ(bar.X().value, 50);
    EXPECT_EQ(bar.Y().value, 25);
    EXPECT_EQ(bar.Z().value, 5);
    EXPECT_DOUBLE_EQ(bar.GetPitch(), 0);
    EXPECT_DOUBLE_EQ(bar.GetYaw(), 0);
    EXPECT_FALSE(bar.OnButton(kTrilinear)) << "a plain check button";
}

TEST(CutBar, TrilinearIsACheckButtonThatPostsItsCommand) {
    CCutDialogBar bar;
    CutBarPosts posted(bar);
    EXPECT_EQ(bar.IsTrilinear(), 0);
    EXPECT_TRUE(bar.Click(kTrilinear));
    EXPECT_EQ(bar.IsTrilinear(), 1);
    EXPECT_EQ(posted.ids, (std::vector<std::int32_t>{kTrilinear}));
    // Five strips of value buttons, one for Reset All and one for Trilinear.
    EXPECT_EQ(bar.StripCount(), 7);
}

// A binding writes the shown value itself: the picture follows (angles negated, z downward).
TEST(CutBar, ABoundValueWrittenByAControlMovesThePicture) {
    CCutDialogBar bar;
    bar.SetZRange(0, 9);
    *bar.CentreVariable(2) = 3;
    *bar.PitchVariable() = 25.0;
    // Writing through the variable's pointer changes the number alone; the picture moves only when
    // the bar is told which field was written.
    EXPECT_TRUE(bar.OnBoundValueChanged(kZField));
    EXPECT_TRUE(bar.OnBoundValueChanged(kPitchField));
    // Shown 3 is plane 2, and plane 2 of 0 ... 9 counted from the far end is 7; no scale was set,
    // so 7 is also the picture's value.
    EXPECT_FLOAT_EQ(bar.GetOrientation().z, 10 + 1 - 3 - 1);
    EXPECT_DOUBLE_EQ(bar.GetOrientation().pitch, -25.0);
    EXPECT_DOUBLE_EQ(bar.GetPitch(), 25.0);
    EXPECT_FALSE(bar.OnBoundValueChanged(kZSlider)) << "bindings report their fields";
}

// Five columns at 0.1 ... 0.9 of W, the value buttons under the fields, Reset All and Trilinear
// across them and the orientation window at the foot; a tall bar pushes all but the sliders down.
TEST(CutBar, LayoutColumnsAndATallBar) {
    // The columns stand at fractions of W = 216 cut down to whole pixels: 0.1 x 216 = 21.6 gives
    // 21, so the first centre is 4 + 21 = 25 and its field starts at 5. Strips are stretched to
    // the 40 pixel cell although they measured 30 or 22, and Reset All and Trilinear are fitted to
    // the span of the five columns whatever they measured.
    CCutDialogBar bar;
    bar.SetMeasuredSizes({20, 13},
                         {{30, 22}, {30, 22}, {30, 22}, {22, 22}, {22, 22}, {60, 22}, {140, 22}});
    CutBarSizes sizes;
    sizes.field = {40, 20};
    sizes.labels = {{{7, 13}, {7, 13}, {7, 13}, {28, 13}, {24, 13}}};
    bar.SetControlSizes(sizes);
    const ControlSize natural = bar.CalcLayout(0, 0);
    const CutBarLayout& l = bar.ControlLayout();
    // Cell 40 x 22; W = 5 x 40 + 16 = 216.
    EXPECT_EQ(natural.width, 224);
    for (int i = 0; i < 5; ++i) {
        const int centre = 4 + int(std::array{0.1, 0.3, 0.5, 0.7, 0.9}[std::size_t(i)] * 216);
        EXPECT_EQ(l.fields[std::size_t(i)].left, centre - 20) << i;
        EXPECT_EQ(l.sliders[std::size_t(i)].top, l.labels[0].bottom + 4);
        EXPECT_EQ(bar.StripRect(i).left, l.fields[std::size_t(i)].left + 1);
        EXPECT_EQ(bar.StripRect(i).top, l.fields[0].bottom + 4);
        EXPECT_EQ(bar.StripRect(i).Width(), 40);
    }
    // The strip rectangles are copied here, so they still hold the natural positions when the tall
    // layout is compared with them.
    const ControlRect reset = bar.StripRect(CCutDialogBar::kResetAllStrip);
    const ControlRect trilinear = bar.StripRect(CCutDialogBar::kTrilinearStrip);
    EXPECT_EQ(reset.left, bar.StripRect(0).left);
    EXPECT_EQ(reset.right, bar.StripRect(4).right);
    EXPECT_EQ(reset.top, bar.StripRect(4).bottom + 4);
    EXPECT_EQ(trilinear.top, reset.bottom + 4);
    EXPECT_EQ(trilinear.Width(), reset.Width());
    EXPECT_EQ(l.orientation, (ControlRect{4, trilinear.bottom + 4, 220, trilinear.bottom + 124}));
    EXPECT_EQ(natural.height, l.orientation.bottom + 4);

    // The reference l shows the new layout after the next CalcLayout, so the old slider top has to
    // be saved first. The 30 extra pixels all go into the sliders: their top stays and what stands
    // below moves down by 30.
    const int sliderTop = l.sliders[3].top;
    const ControlSize tall = bar.CalcLayout(0, natural.height + 30);
    EXPECT_EQ(l.orientation.bottom + 4, tall.height);
    EXPECT_EQ(l.sliders[3].top, sliderTop);
    EXPECT_EQ(l.sliders[3].bottom, l.fields[3].top - 4);
    EXPECT_EQ(bar.StripRect(CCutDialogBar::kTrilinearStrip).top, trilinear.top + 30);
}

} // namespace
} // namespace ostra
