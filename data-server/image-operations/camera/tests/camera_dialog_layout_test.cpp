// The camera window's layout per driver: which rows show, where the preview goes and how much
// the window grows, from a small description of the controls.
#include <data-server/image-operations/camera/camera_dialog_layout.h>

#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/camera_drivers.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_d.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_p.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace ostra {
namespace {

namespace C = CameraControl;
namespace R = CameraRow;

// Top to bottom order of the described window: Description puts row i at y = 40 + 16 * i, so
// moving an entry moves its controls.
constexpr CameraValueRow kValueRows[] = {
    R::kExposure,    R::kInputGain,       R::kSimStep,       R::kSimOffset,      R::kSimLinearity,
    R::kBrightness,  R::kContrast,        R::kHue,           R::kSaturation,     R::kRedBrightness,
    R::kRedContrast, R::kGreenBrightness, R::kGreenContrast, R::kBlueBrightness, R::kBlueContrast,
    R::kMinLevel,    R::kMaxLevel,        R::kBinning,       R::kSizeX,          R::kSizeY,
    R::kOffsetX,     R::kOffsetY};

// Every control where a description might put it: rows 16 pixels apart, labels 8 high, the
// other controls 12 (the spin 14), buttons on the right.
std::map<unsigned, LayoutRect> Description() {
    std::map<unsigned, LayoutRect> d;
    int y = 40;
    for (const CameraValueRow& row : kValueRows) {
        d[row.label] = {10, y + 2, 80, y + 10};
        // A row without a slider has the id 0 there, which must not become an entry of the map.
        if (row.slider != 0)
            d[row.slider] = {80, y, 180, y + 12};
        d[row.edit] = {180, y, 220, y + 12};
        // One pixel beyond the edit above and below, which makes the spin, 14 high, the tallest
        // control and so the one that sets the row height.
        d[row.spin] = {220, y - 1, 232, y + 13};
        y += 16;
    }
    d[C::kModeLabel] = {10, 24, 50, 32};
    d[C::kModeNormal] = {50, 22, 90, 34};
    d[C::kModeSim] = {90, 22, 130, 34};
    d[C::kModeSimIntensity] = {130, 22, 190, 34};
    // Level with the input gain's edit in the second row: 40 + 16 = 56.
    d[C::kAutoInputGain] = {60, 56, 90, 68};
    d[C::kFrameSizeLabel] = {10, 400, 60, 408};
    int presetTop = 400;
    for (unsigned id : kFrameSizePresets) {
        // The id picks the left or right column, while presetTop runs on through both, so no two
        // presets share a top.
        d[id] = {id < 14 ? 60 : 110, presetTop, id < 14 ? 110 : 160, presetTop + 14};
        presetTop += 14;
    }
    d[C::kOffsetLabel] = {10, 500, 50, 508};
    d[C::kPreview] = {60, 500, 180, 560}; // 120 wide
    d[C::kTopPlaceholder] = {250, 4, 330, 24};
    d[C::kClose] = {250, 30, 330, 44};
    // All eight buttons get the same rectangle, so differing positions in a result come from the
    // layout and not from here.
    for (unsigned id : {C::kNew, C::kSingle, C::kStop, C::kContinuous, C::kExposeDark,
                        C::kExposeWhite, C::kSetup, C::kConfig})
        d[id] = {250, 0, 330, 14};
    // The bottom of 600 is the reference for windowHeightChange in the tests below.
    d[C::kGroupBox] = {4, 20, 240, 600};
    return d;
}

// A control counts as shown only when it is both visible and enabled. at() throws for an id the
// layout left out, so a missing control fails the test instead of passing as hidden.
bool Shown(const CameraLayout& l, unsigned id) {
    const ControlPlace& p = l.controls.at(id);
    return p.visible && p.enabled;
}

// The capabilities come from the driver's entry, without opening a device, and the sensor size is
// filled in by hand. The result of FindDriver is dereferenced unchecked, so the name has to be one
// the list holds.
GrabberCapabilities Of(const char* driver, std::int32_t w, std::int32_t h) {
    const CCameraDrivers drivers(true);
    GrabberCapabilities c = GrabberCapabilities::Of(*drivers.FindDriver(driver));
    c.sensorWidth = w;
    c.sensorHeight = h;
    return c;
}

TEST(CameraDialogLayout, RowsShowByTheDriversCapabilities) {
    GrabberCapabilities colourM = Of(CFrameGrabberM::kDeviceName, 640, 480);
    colourM.hueSaturation = true; // what a colour camera of this board answers once open
    const struct {
        const char* name;
        GrabberCapabilities caps;
        bool sim, exposure, gain, hue, binning;
    } rows[] = {
        {"M", Of(CFrameGrabberM::kDeviceName, 640, 480), false, false, true, false, true},
        {"M colour", colourM, false, false, true, true, true},
        {"D", Of(CFrameGrabberD::kDeviceName, 768, 576), false, false, false, false, true},
        {"P", Of(CFrameGrabberP::kDeviceName, 1280, 1024), true, true, false, false, true},
        {"simulated", Of(CSimulatedFrameGrabber::kDeviceName, 768, 576), false, false, false, false,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Automatic gain is off here, so a visible gain row is enabled too and Shown can stand for
        // both.
        const auto layout = LayoutForGrabber(row.caps, false, Description());
        ASSERT_TRUE(layout.has_value());
        for (unsigned id : {C::kModeLabel, C::kModeNormal, C::kModeSim, C::kModeSimIntensity,
                            R::kSimStep.edit, R::kSimOffset.slider, R::kSimLinearity.label})
            EXPECT_EQ(Shown(*layout, id), row.sim) << id;
        EXPECT_EQ(Shown(*layout, R::kExposure.slider), row.exposure);
        EXPECT_EQ(Shown(*layout, R::kInputGain.edit), row.gain);
        EXPECT_EQ(Shown(*layout, C::kAutoInputGain), row.gain) << "only M has the Auto box";
        EXPECT_EQ(Shown(*layout, R::kHue.edit), row.hue);
        EXPECT_EQ(Shown(*layout, R::kSaturation.spin), row.hue);
        EXPECT_EQ(Shown(*layout, R::kBinning.edit), row.binning);
        EXPECT_TRUE(Shown(*layout, R::kBrightness.edit));
        // The single colour rows and the level rows stay hidden for each of these drivers, even
        // for the colour camera.
        EXPECT_FALSE(Shown(*layout, R::kRedBrightness.edit));
        EXPECT_FALSE(Shown(*layout, R::kMinLevel.edit));
        for (unsigned id :
             {C::kPresetPower, C::kPresetSensorQuarter, R::kSizeY.edit, R::kOffsetX.edit,
              R::kOffsetY.spin, C::kNew, C::kSingle, C::kStop, C::kContinuous})
            EXPECT_TRUE(Shown(*layout, id)) << id;
        // Offsets are set by edit and spin only, so their sliders go although the rest of their
        // rows stays.
        for (unsigned id :
             {R::kOffsetX.slider, R::kOffsetY.slider, C::kExposeDark, C::kExposeWhite})
            EXPECT_FALSE(layout->controls.at(id).visible) << id;
        // The window changes by as much as the box's bottom edge moves away from the described
        // 600, which may be up or down.
        const LayoutRect box = layout->controls.at(C::kGroupBox).rect;
        EXPECT_EQ(layout->windowHeightChange, box.bottom - 600);
        const LayoutRect preview = layout->controls.at(C::kPreview).rect;
        // The width stays at the described 120; only the height adapts to the sensor.
        EXPECT_EQ(preview.Width(), 120);
        EXPECT_GE(box.bottom, preview.bottom);
    }
}

TEST(CameraDialogLayout, VisibleRowsStackWithoutOverlapAndGroupsKeepTheirGap) {
    const auto layout =
        LayoutForGrabber(Of(CFrameGrabberP::kDeviceName, 1280, 1024), false, Description());
    ASSERT_TRUE(layout.has_value());
    const auto edit = [&](const CameraValueRow& row) { return layout->controls.at(row.edit).rect; };
    // Exposure, then the SIM group: the row heights are 14 (the spin).
    EXPECT_EQ(edit(R::kSimStep).top - edit(R::kExposure).top, 14 + kGroupGap);
    EXPECT_EQ(edit(R::kSimOffset).top - edit(R::kSimStep).top, 14);
    EXPECT_EQ(edit(R::kBrightness).top - edit(R::kSimLinearity).top, 14 + kGroupGap);
    // A label 8 high beside an edit 12 high starts (12 - 8) / 2 = 2 lower.
    EXPECT_EQ(layout->controls.at(R::kSimStep.label).rect.top, edit(R::kSimStep).top + 2)
        << "labels centred on their row";
    const LayoutRect setup = layout->controls.at(C::kSetup).rect;
    const LayoutRect config = layout->controls.at(C::kConfig).rect;
    // The two buttons share the placeholder {250, 4, 330, 24}, drawn in by 2 on each side: the
    // width from 252 to 328 is split at 290, giving 38 pixels each.
    EXPECT_EQ(setup, (LayoutRect{252, 6, 290, 22}));
    EXPECT_EQ(config, (LayoutRect{290, 6, 328, 22}));
    // 30 is the described top of the Close button and 14 a button's height, so Single sits two
    // buttons further down.
    EXPECT_EQ(layout->controls.at(C::kSingle).rect.top, 30 + 2 * 14);
}

TEST(CameraDialogLayout, ThePreviewFollowsTheSensorsAspectAndIsAtLeastTwoRowsHigh) {
    // The height is 120 * h / w: 1280 x 1024 gives 96, 768 x 576 gives 90 and 100 x 400 gives 480.
    // 4000 x 100 would give 3, so the minimum of two rows, 2 * 14 = 28, applies, as it does for a
    // sensor size of 0 x 0.
    const struct {
        std::int32_t w, h;
        int height;
    } rows[] = {{1280, 1024, 96}, {768, 576, 90}, {4000, 100, 28}, {0, 0, 28}, {100, 400, 480}};
    int lastChange = 0;
    for (const auto& row : rows) {
        const auto layout =
            LayoutForGrabber(Of(CFrameGrabberD::kDeviceName, row.w, row.h), false, Description());
        ASSERT_TRUE(layout.has_value());
        const LayoutRect preview = layout->controls.at(C::kPreview).rect;
        EXPECT_EQ(preview.Height(), row.height) << row.w << " x " << row.h;
        const LayoutRect x = layout->controls.at(R::kOffsetX.edit).rect;
        const LayoutRect y = layout->controls.at(R::kOffsetY.edit).rect;
        EXPECT_LT(x.bottom, y.bottom);
        // The offset X edit has its middle a quarter of the way down the preview: 24 pixels for a
        // height of 96. The division drops fractions, so 90 gives 22.
        EXPECT_EQ((x.top + x.bottom) / 2 - preview.top, row.height / 4)
            << "centred in the upper half";
        const int box = layout->controls.at(C::kGroupBox).rect.bottom;
        EXPECT_EQ(box, preview.bottom + kGroupBottomMargin);
        // Only the last case is compared with the one before: its preview is 480 high after 28, so
        // the window has to grow more.
        if (row.w == 100) {
            EXPECT_GT(layout->windowHeightChange, lastChange);
        }
        lastChange = layout->windowHeightChange;
    }
}

TEST(CameraDialogLayout, AutoGainDisablesTheGainControlsAndAMissingControlFails) {
    const auto on =
        LayoutForGrabber(Of(CFrameGrabberM::kDeviceName, 640, 480), true, Description());
    ASSERT_TRUE(on.has_value());
    EXPECT_TRUE(on->controls.at(R::kInputGain.edit).visible);
    // Under automatic gain the row keeps its place but takes no input.
    EXPECT_FALSE(on->controls.at(R::kInputGain.edit).enabled);
    // The Auto box itself must stay usable, or automatic gain could not be switched off again.
    EXPECT_TRUE(Shown(*on, C::kAutoInputGain));

    auto description = Description();
    // One missing control is enough to get no layout at all, rather than one with a gap.
    description.erase(C::kPreview);
    EXPECT_FALSE(LayoutForGrabber(Of(CFrameGrabberM::kDeviceName, 640, 480), false, description)
                     .has_value());
}

} // namespace
} // namespace ostra
