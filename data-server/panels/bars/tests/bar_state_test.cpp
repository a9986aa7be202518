// The tool bars' state as the views and a user's clicks change it: check, enable and show rules,
// radio groups, the commands a click posts, the zoom and slice values and texts, and the scaled
// channel colours.
#include <data-server/panels/bars/axis_ratio_dialog_bars.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>

#include <data-server/display/channel_color_table.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// A click on a disabled button returns false, posts no command and leaves the check alone. Once
// enabled, each click toggles the check and posts the button's id.
TEST(SelectBar, StartsDisabledAndAClickOnADisabledButtonPostsNothing) {
    CDialogBarSelectDialogBar bar;
    Posted posted(bar);
    for (std::int32_t id : {1000, 1001, 1002, 1003, 1005, 1007, 1008, 1009, 1010, 1011, 1012, 1013})
        EXPECT_EQ(bar.IsEnabled(id), 0) << id;
    EXPECT_FALSE(bar.Click(SelectBarButton::kChannels));
    EXPECT_TRUE(posted.ids.empty());
    bar.EnableChannelsButton(true);
    EXPECT_TRUE(bar.Click(SelectBarButton::kChannels));
    // A receiver of the command can therefore ask the bar for its state and get the new one.
    EXPECT_EQ(bar.IsChannelsChecked(), 1) << "the check changes before the command goes";
    EXPECT_EQ(posted.ids, std::vector<std::int32_t>{1003});
    EXPECT_TRUE(bar.Click(SelectBarButton::kChannels));
    EXPECT_EQ(bar.IsChannelsChecked(), 0);
}

// The check is stored on its own, and IsCropChecked combines it with the enabled and shown states.
// A check set while the button is disabled is kept, so it shows up as soon as the button is
// enabled.
TEST(SelectBar, CropCountsAsCheckedOnlyWhileEnabledAndShown) {
    CDialogBarSelectDialogBar bar;
    bar.SetCropCheck(true);
    EXPECT_EQ(bar.IsCropChecked(), 0) << "disabled";
    bar.EnableCropButton(true);
    EXPECT_EQ(bar.IsCropChecked(), 1);
    // The result tells whether the visibility changed: 1 for the first hiding, 0 for repeating it,
    // and 0 for showing the slice button, which is visible already.
    EXPECT_EQ(bar.ShowCropButton(false), 1);
    EXPECT_EQ(bar.IsCropChecked(), 0) << "hidden";
    EXPECT_EQ(bar.ShowCropButton(false), 0) << "no change, no new layout";
    EXPECT_EQ(bar.ShowSliceButton(true), 0);
}

TEST(DisplayBar, ModeButtonsAreOneRadioGroupThatInfoIsNotPartOf) {
    CDisplayDialogBar bar;
    // The mode buttons are enabled first because the click further down would otherwise be
    // refused.
    for (const DisplayModeButton& mode : DisplayModeButtons())
        bar.EnableButton(mode.button.id, true);
    bar.EnableInfoButton(true);
    bar.SetInfoCheck(true);
    bar.SelectDisplay(DisplayBarButton::kXy);
    bar.SelectDisplay(DisplayBarButton::kGallery);
    EXPECT_EQ(bar.IsChecked(DisplayBarButton::kXy), 0);
    EXPECT_EQ(bar.IsChecked(DisplayBarButton::kGallery), 1);
    EXPECT_EQ(bar.IsInfoChecked(), 1) << "the spacer ends the group";
    // Recording starts here, after the selections made from code, so the list holds just the id of
    // the click that follows.
    Posted posted(bar);
    EXPECT_TRUE(bar.Click(DisplayBarButton::kXt));
    EXPECT_EQ(bar.IsChecked(DisplayBarButton::kGallery), 0);
    EXPECT_EQ(posted.ids, std::vector<std::int32_t>{1106});
    // The posted command id is turned into a window type by a separate function; 1106 gives 3, and
    // 1112 gives 0.
    EXPECT_EQ(WindowTypeOfDisplayCommand(1106), 3);
    EXPECT_EQ(WindowTypeOfDisplayCommand(1112), 0);
}

// Switching the form on and off must restore the original texts. Gallery (1099) is checked in
// between because its label does not belong to the six and has to stay.
TEST(DisplayBar, XzLabelsReplaceSixLabelsAndComeBack) {
    CDisplayDialogBar bar;
    // Searches the strip by command id and returns an empty string when no item has it, so a
    // missing button shows up as a label mismatch.
    const auto label = [&](std::int32_t id) {
        for (int i = 0; i < bar.Strip(0).Count(); ++i)
            if (bar.Strip(0).At(i).commandId == id)
                return std::string(static_cast<const CBarButton&>(bar.Strip(0).At(i)).Label());
        return std::string();
    };
    bar.SetXzLabels(true);
    EXPECT_EQ(label(1095), "XZ");
    EXPECT_EQ(label(1096), "Split xz");
    EXPECT_EQ(label(1109), "Split tz");
    EXPECT_EQ(label(1099), "Gallery");
    bar.SetXzLabels(false);
    EXPECT_EQ(label(1095), "xy");
    EXPECT_EQ(label(1107), "tx");
}

// A step is an exponent of two: -4 is 1/16, 0 is 1 and 6 is 64. Steps outside -4 to 6 are clamped,
// so 9 is stored as 6 and -7 as -4.
TEST(ZoomBar, StepsRunFromOneSixteenthTo64AndAutoLocksTheManualControls) {
    CZoomDialogBar bar;
    struct Case {
        std::int32_t step;
        std::int32_t stored;
        const char* text;
    };
    for (const Case c : {Case{-4, -4, "1/16"}, Case{-1, -1, "1/2"}, Case{0, 0, "1"},
                         Case{6, 6, "64"}, Case{9, 6, "64"}, Case{-7, -4, "1/16"}}) {
        bar.SetZoomStep(c.step);
        EXPECT_EQ(bar.GetZoomStep(), c.stored);
        EXPECT_EQ(bar.GetZoomText(), c.text);
    }
    bar.SetMouseZoom(true);
    EXPECT_EQ(bar.IsMouseZoom(), 1);
    bar.SetAuto(true);
    EXPECT_EQ(bar.IsAuto(), 1);
    // Mouse zoom was switched on just before, yet it no longer counts while Auto is on. Code that
    // needs the effective mode must ask IsMouseZoom and not rely on the last setting.
    EXPECT_EQ(bar.IsMouseZoom(), 0) << "Mouse stays down but Auto wins";
    for (std::int32_t id : {ZoomBarButton::kZoomIn, ZoomBarButton::kZoomOut,
                            ZoomBarButton::kOneToOne, ZoomBarButton::kMouse})
        EXPECT_EQ(bar.IsEnabled(id), 0) << id;
    EXPECT_EQ(bar.IsEnabled(ZoomBarButton::kResize), 1);
    EXPECT_FALSE(bar.IsSliderEnabled());
    Posted posted(bar);
    bar.MoveSlider(0);
    EXPECT_TRUE(posted.ids.empty()) << "the slider is disabled";
    bar.SetAuto(false);
    // The same move works once Auto is off. Slider positions start at 0 while steps start at -4,
    // so position 0 selects step -4, or 1/16.
    bar.MoveSlider(0);
    EXPECT_EQ(bar.GetZoomStep(), -4);
    EXPECT_EQ(posted.ids, std::vector<std::int32_t>{ZoomBarButton::kSlider});
}

// Index and range setters both limit the position: 40 is lowered to 25 on entry, and a stored 25
// is lowered to 10 when the range shrinks.
TEST(SliceBar, RangesLimitThePositionsAndLargeMaximaTakeTwoLines) {
    CSliceDialogBar bar;
    bar.SetPlaneRange(1, 25);
    bar.SetPlaneIndex(40, true);
    EXPECT_EQ(bar.GetPlaneIndex(), 25);
    bar.SetPlaneRange(1, 10);
    EXPECT_EQ(bar.GetPlaneIndex(), 10) << "lowered to the new maximum";
    bar.SetPlaneIndex(1, true);
    EXPECT_EQ(bar.PlaneText(), "1/10");
    bar.SetTimeRange(1, 1200);
    bar.SetTimeIndex(5, true);
    // The maximum alone decides on two lines: 1200 is at least 1000, so even the position 5 is
    // followed by a line break.
    EXPECT_EQ(bar.TimeText(), "5\r\n1200");
    EXPECT_TRUE(bar.Plane().TakesPart());
    // TakesPart needs the minimum to be strictly below the maximum, so a range of 1 to 1 drops the
    // column although it is still wanted.
    bar.SetTimeRange(1, 1);
    EXPECT_FALSE(bar.Time().TakesPart()) << "an empty range";
}

TEST(SliceBar, AFlagLaysTheBarOutOnlyWhenItChanges) {
    CSliceDialogBar bar;
    // The count is compared with this starting value and not with 0, so the test does not depend
    // on layouts done during construction.
    const int layouts = bar.LayoutCount();
    // Both flags start as true, so these two calls change nothing and must not cause a layout; the
    // later change to false causes exactly one.
    bar.SetTimeEnabled(true);
    bar.SetPlaneWanted(true);
    EXPECT_EQ(bar.LayoutCount(), layouts);
    bar.SetTimeEnabled(false);
    EXPECT_EQ(bar.LayoutCount(), layouts + 1);
    Posted posted(bar);
    bar.MoveTimeSlider(1);
    EXPECT_TRUE(posted.ids.empty()) << "a disabled slider";
}

class Control final : public CChannelColorSelectModel {};

TEST(ChannelsBar, ScalesEachColourPartAndSaturatesAbove255) {
    CChannelsDialogBar bar;
    Control control;
    TableImage image;
    bar.SetControl(&control);
    // The bar reads the colours through its image pipe, so the fake image has to be connected
    // before a scaled colour is asked for.
    bar.ImagePipe().SetPeer(&image);
    ASSERT_TRUE(image.table.SetChannelColor(0, 64 | 128 << 8 | 255U << 16));
    EXPECT_EQ(bar.GetScaledChannelColor(0.5, 0), 32U | 64U << 8 | 127U << 16);
    EXPECT_EQ(bar.GetScaledChannelColor(2.0, 0), 128U | 255U << 8 | 255U << 16)
        << "bright parts do not wrap to dark ones";
    Posted posted(bar);
    bar.OnChannelColorsChanged();
    EXPECT_EQ(posted.ids, std::vector<std::int32_t>{1231});
}

// The control measures 70 by 120, so the bar needs 70 + 8 = 78 by 145. At 100 by 400 the control
// is centred at (100 - 70) / 2 = 15 and its foot moves down to 400 - 4 = 396; its width stays 70.
TEST(ChannelsBar, TheControlSitsUnderTheTitleAndStretchesToATallBarsFoot) {
    CChannelsDialogBar bar;
    bar.SetMeasuredSizes({50, 13}, {});
    bar.SetControlMeasure([] { return ControlSize{70, 120}; });
    EXPECT_EQ(bar.CalcLayout(0, 0), (ControlSize{78, 4 + 13 + 4 + 120 + 4}));
    EXPECT_EQ(bar.ControlRectangle(), (ControlRect{4, 21, 74, 141}));
    EXPECT_EQ(bar.CalcLayout(100, 400), (ControlSize{100, 400}));
    EXPECT_EQ(bar.ControlRectangle(), (ControlRect{15, 21, 85, 396}));
    EXPECT_EQ(bar.CalcLayout(0, 144), (ControlSize{78, 145})) << "below the control's foot";
}

// Hiding disables the drawing tools and the line widths but keeps the chosen tool, so the
// selection tool is active again once the overlay is shown.
TEST(OverlayBar, HidingTheOverlayLocksTheToolsButNotMultiDrawOrTheRegions) {
    COverlayDialogBar bar;
    bar.SelectSelectionTool();
    bar.SetOverlayShown(false);
    EXPECT_EQ(bar.IsOverlayShown(), 0);
    for (std::int32_t id : {OverlayBarButton::kSelection, OverlayBarButton::kPalette,
                            OverlayBarButton::kText, OverlayBarButton::kMeasure, 1035, 1040})
        EXPECT_EQ(bar.IsEnabled(id), 0) << id;
    for (std::int32_t id : {OverlayBarButton::kMultiDraw, OverlayBarButton::kHide,
                            OverlayBarButton::kCopyRoi, OverlayBarButton::kExtractRegion})
        EXPECT_EQ(bar.IsEnabled(id), 1) << id;
    bar.SetOverlayShown(true);
    EXPECT_EQ(bar.IsSelectionTool(), 1);
    bar.UncheckAllTools();
    EXPECT_EQ(bar.IsNoToolSelected(), 1);
}

// Button ids 1035 to 1040 stand for widths 1 to 6, so width 4 checks 1038. Width 7 has no button
// and is kept as given, unlike the line-scan bar, which clamps it to 6.
TEST(OverlayBar, AWidthOutsideOneToSixUnchecksEveryWidthButtonAndIsKept) {
    COverlayDialogBar bar;
    bar.SetLineWidth(4);
    EXPECT_EQ(bar.IsChecked(1038), 1);
    bar.SetLineWidth(7);
    EXPECT_EQ(bar.GetLineWidth(), 7);
    for (std::int32_t id = 1035; id <= 1040; ++id)
        EXPECT_EQ(bar.GetCheck(id), 0) << id;
}

// SetRatio clamps to 0.01 and 10.0 and stays silent, so a view can update the bar without
// receiving a command back. User actions post the id of the control that was used: 1191 for the
// slider, 1192 for the field.
TEST(AspectBars, TheRatioStaysWithinItsRangeAndAUserChangePostsItsControl) {
    CAspectRatioDialogBarXZ bar;
    Posted posted(bar);
    bar.SetRatio(40.0);
    EXPECT_DOUBLE_EQ(bar.GetRatio(), 10.0);
    bar.SetRatio(0.0);
    EXPECT_DOUBLE_EQ(bar.GetRatio(), 0.01);
    EXPECT_TRUE(posted.ids.empty()) << "a view's setting posts nothing";
    // Position 4 stands for 8 hundredths in the slider's table, hence 0.08.
    bar.MoveSlider(4);
    EXPECT_DOUBLE_EQ(bar.GetRatio(), 0.08);
    bar.EnterRatio(2.5);
    EXPECT_EQ(posted.ids, (std::vector<std::int32_t>{1191, 1192}));
    // A reset posts two commands in this order: 1192 for the field, then 1259 for the button
    // itself.
    EXPECT_TRUE(bar.Click(AspectBarControl::kReset));
    EXPECT_DOUBLE_EQ(bar.GetRatio(), 1.0);
    EXPECT_TRUE(bar.Click(AspectBarControl::kReset));
    EXPECT_EQ(posted.ids, (std::vector<std::int32_t>{1191, 1192, 1192, 1259, 1192, 1259}))
        << "the field's command goes even when the ratio was 1.0 already";
    // One entry for each slider position from 0 to 40.
    EXPECT_EQ(CAspectRatioDialogBar::RatioTable().size(), 41U);
}

} // namespace
} // namespace ostra
