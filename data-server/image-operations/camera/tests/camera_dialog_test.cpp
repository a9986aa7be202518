// The camera window's model without a window: the preset captions, the exposure slider's steps,
// the coupled levels, the region preview and its drag, what reaches the driver and when a grab
// is stopped first, and the profile values of a first start.
#include <data-server/image-operations/camera/camera_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/camera_region_preview.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_d.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_p.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include "camera_folder_fixture.h"
#include "logging_grab_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace C = CameraControl;

// Stands in for the window and keeps what the model tells it. The maps hold the last value per
// control id, while `refreshed` keeps the order of calls, so that `back()` names the control
// updated last.
class RecordingControls final : public ICameraDialogControls {
public:
    void RefreshBinding(unsigned id) override { refreshed.push_back(id); }
    void SetBindingRange(unsigned id, double lo, double hi) override { ranges[id] = {lo, hi}; }
    void SetItemText(unsigned id, const std::string& text) override { texts[id] = text; }
    void SetCheck(unsigned id, bool on) override { checks[id] = on; }
    void EnableItem(unsigned id, bool on) override { enabled[id] = on; }
    void RedrawPreview() override { ++redraws; }
    void LayoutForGrabber() override { ++layouts; }

    std::vector<unsigned> refreshed;
    std::map<unsigned, std::pair<double, double>> ranges;
    std::map<unsigned, std::string> texts;
    std::map<unsigned, bool> checks;
    std::map<unsigned, bool> enabled;
    int redraws = 0;
    int layouts = 0;
};

class CameraDialogTest : public testing::CameraFolderTest {
protected:
    // A model over the offline drivers with the driver `name` selected.
    std::unique_ptr<CCameraDialog> Selected(const char* name, bool expectOpen) {
        // With `true` the simulated grabber joins the board drivers, so this one helper can select
        // either kind by name.
        auto dialog = std::make_unique<CCameraDialog>(&m_commands, true);
        dialog->SetControls(&m_controls);
        EXPECT_TRUE(dialog->CreateDrivers());
        EXPECT_TRUE(dialog->FrameGrabberName().Assign(name));
        CSafeString camera;
        // The null check comes first, so an unknown driver name fails the expectation instead of
        // being dereferenced.
        EXPECT_TRUE(dialog->FindDriver(name) != nullptr &&
                    dialog->FindDriver(name)->GetCameraName(0, camera));
        EXPECT_TRUE(dialog->CameraName().Assign(camera.View()));
        EXPECT_TRUE(dialog->ChannelName().Assign("Channel 1"));
        // A board driver without its library does not open, yet it stays the current grabber. That
        // is why the two calls below are expected to succeed even when `expectOpen` is false.
        EXPECT_EQ(dialog->SelectDriver(), expectOpen);
        EXPECT_TRUE(dialog->ApplySettingsToGrabber(dialog->CurrentGrabber()));
        EXPECT_TRUE(dialog->SyncRangesFromGrabber(dialog->CurrentGrabber()));
        // Commands logged during selection are dropped, so a test sees those of its own steps. The
        // recorded controls are not cleared: ranges, texts and refreshes from the sync remain for
        // the tests to read.
        m_commands.log.clear();
        return dialog;
    }
    std::unique_ptr<CCameraDialog> Simulated() {
        return Selected(CSimulatedFrameGrabber::kDeviceName, true);
    }

    // The model receives the addresses of these two members. They outlive it because the tests
    // hold the dialog in a local variable.
    testing::LoggingGrabCommands m_commands;
    RecordingControls m_controls;
};

// Ids 12, 11 and 13 are squares of the largest power of two that fits the sensor, its half and its
// quarter; 15, 14 and 16 are the sensor's own size, half and quarter. For 768 x 576 the power is
// 512, giving 512, 256 and 128. The vectors are compared whole, so the order of the captions
// counts too.
TEST(CameraDialogTables, PresetCaptionsFollowTheSensor) {
    using Captions = std::vector<std::pair<unsigned, std::string>>;
    const struct {
        std::int32_t w, h;
        Captions expected;
    } rows[] = {
        {1280,
         1024,
         {{12, "1024 x 1024"},
          {11, "512 x 512"},
          {13, "256 x 256"},
          {15, "1280 x 1024"},
          {14, "640 x 512"},
          {16, "320 x 256"}}},
        {768,
         576,
         {{12, "512 x 512"},
          {11, "256 x 256"},
          {13, "128 x 128"},
          {15, "768 x 576"},
          {14, "384 x 288"},
          {16, "192 x 144"}}},
        {1,
         1,
         {{12, "1 x 1"},
          {11, "0 x 0"},
          {13, "0 x 0"},
          {15, "1 x 1"},
          {14, "0 x 0"},
          {16, "0 x 0"}}},
    };
    for (const auto& row : rows) {
        Captions shown;
        for (const PresetCaption& c : CCameraDialog::PresetCaptions(row.w, row.h))
            shown.emplace_back(c.id, c.text);
        EXPECT_EQ(shown, row.expected) << row.w << " x " << row.h;
    }
    // 1 << 30 is the largest power of two in a signed 32-bit integer. A search that doubled once
    // more before comparing would overflow here.
    EXPECT_EQ(CCameraDialog::LargestPowerOfTwo(1 << 30, 1 << 30), 1 << 30);
}

// Positions are step indices, values tenths of milliseconds.
TEST_F(CameraDialogTest, TheExposureSliderStopsOnTheNearestStepOfTheDriver) {
    auto dialog = Selected(CFrameGrabberP::kDeviceName, false);
    ASSERT_NE(dialog->CurrentGrabber(), nullptr) << "kept although it did not open";
    const struct {
        double seconds;
        // The expected step index. The driver has 28 steps, so 27 is the last one and any longer
        // time, such as 60 s, ends there. 0.0013 s lies 0.0003 from step 3 (0.001) but 0.0002 from
        // step 4 (0.0015), hence 4.
        double position;
    } typed[] = {
        {0.0012, 3},  // 0.001 is nearer than 0.0015
        {0.00015, 0}, // a tie keeps the lower step
        {0.0, 0},     {0.0013, 4}, {9.0, 27}, {60.0, 27},
    };
    // Dividing by 0.0001 turns seconds into the tenths of milliseconds the slider works in: 0.0012
    // s becomes 12.
    for (const auto& t : typed)
        EXPECT_EQ(dialog->ExposureValueToPosition(t.seconds / 0.0001), t.position) << t.seconds;
    // Step 3 is 0.001 s, which is 10 tenths of a millisecond. Positions outside the table take its
    // nearest end: -4 gives the first step, 0.0001 s or 1, and 40 gives the last, 10 s or 100000.
    EXPECT_DOUBLE_EQ(dialog->ExposurePositionToValue(3), 10.0);
    EXPECT_DOUBLE_EQ(dialog->ExposurePositionToValue(-4), 1.0);
    EXPECT_DOUBLE_EQ(dialog->ExposurePositionToValue(40), 100000.0);
    // The edit field counts in seconds, unlike the slider, so its upper limit is the last step's
    // 10 s and not 27 or 100000.
    const auto range = m_controls.ranges.at(C::kExposureEdit);
    EXPECT_EQ(range, std::make_pair(0.0, 10.0));
    EXPECT_EQ(dialog->Settings().FrameSizeX, 2048) << "a driver without a sensor keeps the region";
    EXPECT_EQ(m_controls.ranges.count(C::kSizeXEdit), 0U);
}

// The minimum may not lie above the maximum. When an edit breaks this, the value just edited wins
// and the other one follows it; the id passed to `OnBindingChanged` tells which of the two was
// edited.
TEST_F(CameraDialogTest, ALevelPassingTheOtherPushesIt) {
    auto dialog = Selected(CFrameGrabberM::kDeviceName, false);
    CCameraConfiguration& s = dialog->Settings();
    s.MinimumLevel = 10;
    s.MaximumLevel = 200;
    // The setting is written first and the model told afterwards, the order used throughout these
    // tests. At this moment 230 lies above the maximum of 200, and the call below has to resolve
    // it.
    s.MinimumLevel = 230;
    dialog->OnBindingChanged(C::kMinLevelEdit);
    EXPECT_EQ(s.MaximumLevel, 230);
    // The pushed partner must reach the driver as well as the settings, or the two would disagree
    // about a level the user never touched.
    EXPECT_EQ(dialog->CurrentGrabber()->GetMaxLevel(), 230);
    // The last refresh belongs to the control that was not edited, since its shown number is the
    // one that became stale.
    EXPECT_EQ(m_controls.refreshed.back(), C::kMaxLevelEdit);

    // The same rule downwards: a maximum of 40 falls below the minimum of 230 and pulls it down to
    // 40.
    s.MaximumLevel = 40;
    dialog->OnBindingChanged(C::kMaxLevelEdit);
    EXPECT_EQ(s.MinimumLevel, 40);
    EXPECT_EQ(dialog->CurrentGrabber()->GetMinLevel(), 40);
    EXPECT_EQ(m_controls.refreshed.back(), C::kMinLevelEdit);
}

// Each edge is worked out in sensor pixels, scaled to the preview, truncated and then clamped on
// its own. For the centred quarter the top is (600 - 300) / 2 = 150, so 20 + 150 x 150 / 600 =
// 57.5 becomes 57, and the bottom is 20 + 150 x 450 / 600 = 132.5, which becomes 132.
TEST(CameraRegionPreview, TheRegionFollowsTheSensorAndStaysInThePreview) {
    const LayoutRect preview{10, 20, 210, 170}; // 200 x 150
    const struct {
        // The fields are the sensor's width and height, the region's width and height, and the
        // offsets of the region's centre from the sensor's centre. A negative vertical offset
        // moves the region up.
        SensorRegion region;
        LayoutRect expected;
    } rows[] = {
        // Whole sensor.
        {{800, 600, 800, 600, 0, 0}, {10, 20, 210, 170}},
        // A centred quarter: (800 - 400) / 2 = 200 -> 10 + 200 x 200 / 800 = 60.
        {{800, 600, 400, 300, 0, 0}, {60, 57, 160, 132}},
        // Moved right and up: left 10 + 200 x 300 / 800 = 85, top 20 + 150 x 100 / 600 = 45.
        {{800, 600, 400, 300, 100, -50}, {85, 45, 185, 120}},
        // Odd sizes truncate the halves: (801 - 401) / 2 = 200, (801 + 401) / 2 = 601.
        {{801, 601, 401, 301, 0, 0}, {59, 57, 160, 132}},
        // Past the right and bottom edges: right 10 + 200 x 900 / 800 = 235, clamped.
        {{800, 600, 400, 300, 300, 200}, {135, 107, 210, 170}},
        // Past the left and top edges: top 20 + trunc(150 x -50 / 600) = 8, clamped.
        {{800, 600, 400, 300, -300, -200}, {10, 20, 85, 82}},
        // Wholly outside: collapses onto the edge.
        {{800, 600, 400, 300, -700, -600}, {10, 20, 10, 20}},
    };
    for (const auto& row : rows) {
        const auto r = RegionRectangle(preview, row.region);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, row.expected) << row.region.sizeX << " " << row.region.offsetX;
    }
    // A sensor width of zero leaves nothing to scale by, so there is no rectangle at all rather
    // than an empty one.
    EXPECT_FALSE(RegionRectangle(preview, {0, 600, 10, 10, 0, 0}).has_value());
}

TEST_F(CameraDialogTest, DraggingTheRegionMovesTheOffsetsAndStopsAtTheDriversLimits) {
    auto dialog = Simulated(); // 768 x 576
    CCameraConfiguration& s = dialog->Settings();
    s.FrameSizeX = 256;
    s.FrameSizeY = 192;
    // The new sizes have to reach the driver before the drag, because the offset limits follow
    // from them: (768 - 256) / 2 = 256 to either side and (576 - 192) / 2 = 192 up and down.
    dialog->OnBindingChanged(C::kSizeXEdit);
    dialog->OnBindingChanged(C::kSizeYEdit);
    CFrameGrabber* g = dialog->CurrentGrabber();
    // One pixel of border on each side leaves 101 to 293 across and 101 to 245 down. The region of
    // 256 x 192 is drawn 64 x 48 in its middle, from 165 to 229 and from 149 to 197, so (101, 101)
    // misses it and (197, 173) is its centre.
    const LayoutRect preview{100, 100, 294, 246}; // inner 192 x 144: 4 sensor pixels a pixel
    ASSERT_FALSE(dialog->BeginPreviewDrag(101, 101, preview)) << "outside the region";
    ASSERT_TRUE(dialog->BeginPreviewDrag(197, 173, preview));
    // Ten preview pixels to the right and five up make 10 x 4 = 40 and -5 x 4 = -20 sensor pixels.
    ASSERT_TRUE(dialog->DragPreviewTo(207, 168, preview));
    EXPECT_EQ(s.OffsetX, 40);
    EXPECT_EQ(s.OffsetY, -20);
    EXPECT_EQ(g->GetOffsetX(), 40);
    EXPECT_EQ(g->GetOffsetY(), -20);
    // Far outside the preview the drag still counts but the offsets stop at the limits: (900 -
    // 197) x 4 = 2812 is cut to 256.
    ASSERT_TRUE(dialog->DragPreviewTo(900, 900, preview));
    EXPECT_EQ(s.OffsetX, g->GetOffsetXMax());
    EXPECT_EQ(s.OffsetY, g->GetOffsetYMax());
    ASSERT_TRUE(dialog->DragPreviewTo(1, 1, preview));
    EXPECT_EQ(s.OffsetX, g->GetOffsetXMin());
    EXPECT_EQ(s.OffsetY, g->GetOffsetYMin());
    EXPECT_EQ(g->GetOffsetXMin(), -256);
    dialog->EndPreviewDrag();
    // Once the drag has ended, further mouse moves are refused and cannot shift the region.
    EXPECT_FALSE(dialog->DragPreviewTo(200, 200, preview));
}

TEST_F(CameraDialogTest, RegionSizeAndBinningStopTheGrabFirstOtherValuesDoNot) {
    auto dialog = Simulated();
    CCameraConfiguration& s = dialog->Settings();
    s.FrameSizeX = 400; // offsets -184 .. 184
    dialog->OnBindingChanged(C::kSizeXEdit);
    // Comparing the whole log shows that the grab is stopped once and not started again by the
    // model.
    EXPECT_EQ(m_commands.log, std::vector<std::string>{"stop"});
    m_commands.log.clear();
    s.Binning = 2;
    dialog->OnBindingChanged(C::kBinningEdit);
    EXPECT_EQ(m_commands.log, std::vector<std::string>{"stop"});
    // The single binning setting goes to both axes, so the vertical factor is checked as well.
    EXPECT_EQ(dialog->CurrentGrabber()->GetBinningY(), 2);

    m_commands.log.clear();
    s.OffsetX = 30;
    s.ExposureTime = 0.02;
    s.Brightness = 0.7;
    // These values reach the driver while a grab goes on, so changing them must leave the log
    // empty.
    for (unsigned id : {C::kOffsetXEdit, C::kExposureEdit, C::kBrightnessEdit})
        dialog->OnBindingChanged(id);
    EXPECT_TRUE(m_commands.log.empty());
    EXPECT_EQ(dialog->CurrentGrabber()->GetOffsetX(), 30);
    EXPECT_DOUBLE_EQ(dialog->CurrentGrabber()->GetBrightness(), 0.7);

    // A smaller region narrows the offset range and pulls the offset into it.
    s.OffsetX = 150;
    // 150 still fits the range of -184 to 184, so it is taken as it is and sets up the narrowing
    // below.
    dialog->OnBindingChanged(C::kOffsetXEdit);
    m_commands.log.clear();
    // At a width of 600 the offset range shrinks to (768 - 600) / 2 = 84. The 150 is pulled to 84,
    // and this correction adds no second stop.
    s.FrameSizeX = 600;
    dialog->OnBindingChanged(C::kSizeXEdit);
    EXPECT_EQ(m_commands.log, std::vector<std::string>{"stop"});
    EXPECT_EQ(s.OffsetX, 84);
    EXPECT_EQ(m_controls.ranges.at(C::kOffsetXEdit), std::make_pair(-84.0, 84.0));
}

TEST_F(CameraDialogTest, PresetsSetTheRegionAndSyncFitsItToTheSensor) {
    auto dialog = Simulated();
    EXPECT_EQ(m_controls.texts.at(C::kPresetPower), "512 x 512");
    EXPECT_EQ(m_controls.ranges.at(C::kSizeXEdit), std::make_pair(1.0, 768.0));
    EXPECT_EQ(m_controls.ranges.at(C::kMaxLevelEdit), std::make_pair(0.0, 255.0));
    CCameraConfiguration& s = dialog->Settings();
    EXPECT_EQ(s.FrameSizeX, 768) << "the stored 2048 does not fit";
    EXPECT_EQ(s.FrameSizeY, 576);
    ASSERT_TRUE(dialog->OnCommand(C::kPresetSensorQuarter, false));
    EXPECT_EQ(s.FrameSizeX, 192);
    EXPECT_EQ(s.FrameSizeY, 144);
    EXPECT_EQ(dialog->CurrentGrabber()->GetSizeY(), 144);
    // Half of the sensor's power of two, 512 / 2 = 256, although the region is 192 x 144 at this
    // point: presets start from the sensor and not from the current region, so they can enlarge it
    // again.
    ASSERT_TRUE(dialog->OnCommand(C::kPresetPowerHalf, false));
    EXPECT_EQ(s.FrameSizeX, 256);
    EXPECT_EQ(s.FrameSizeY, 256);
}

TEST_F(CameraDialogTest, GrabButtonsGoToTheSessionAndNewDoesNothing) {
    auto dialog = Simulated();
    const CCameraConfiguration before = dialog->Settings();
    // These buttons return true, so they count as handled even though they change nothing.
    for (unsigned id : {C::kNew, C::kExposeDark, C::kExposeWhite})
        EXPECT_TRUE(dialog->OnCommand(id, false));
    EXPECT_TRUE(m_commands.log.empty());
    // The recorder still holds the refreshes of the selection, so one more from the three buttons
    // would raise the count.
    EXPECT_EQ(m_controls.refreshed.size(), 18U) << "only Sync's refreshes";
    EXPECT_EQ(dialog->Settings().FrameSizeX, before.FrameSizeX);
    for (unsigned id : {C::kSingle, C::kContinuous, C::kStop})
        EXPECT_TRUE(dialog->OnCommand(id, false));
    EXPECT_EQ(m_commands.log, (std::vector<std::string>{"single", "live", "stop"}));
    // False tells the caller that the model did not handle the setup button, unlike the ones
    // above.
    EXPECT_FALSE(dialog->OnCommand(C::kSetup, false));
}

TEST_F(CameraDialogTest, AFirstStartHasNoGrabberAndHandlersDoNothing) {
    {
        // The dialog lives in an inner scope and is gone before the profile is read back below.
        CCameraDialog dialog(&m_commands, false);
        dialog.SetControls(&m_controls);
        dialog.LoadProfile();
        ASSERT_TRUE(dialog.CreateDrivers());
        EXPECT_EQ(dialog.GetDriverCount(), 3);
        EXPECT_FALSE(dialog.SelectDriver());
        EXPECT_EQ(Texts(), std::vector<std::string>{"No frame grabber is chosen yet.\nChoose the "
                                                    "frame grabber, its camera and channel with "
                                                    "\"Setup\"."});
        EXPECT_EQ(dialog.CurrentGrabber(), nullptr);
        // Both calls accept a null grabber and answer false, which lets them be used when no
        // driver was selected.
        EXPECT_FALSE(dialog.SyncRangesFromGrabber(nullptr));
        EXPECT_FALSE(dialog.ApplySettingsToGrabber(nullptr));
        m_commands.log.clear();
        dialog.Settings().Binning = 4;
        for (unsigned id : {C::kBinningEdit, C::kSizeXEdit, C::kMinLevelEdit})
            dialog.OnBindingChanged(id);
        // The buttons are still handled, but without a grabber no command may reach the session.
        for (unsigned id : {C::kSingle, C::kContinuous, C::kPresetSensor})
            EXPECT_TRUE(dialog.OnCommand(id, false));
        EXPECT_TRUE(m_commands.log.empty());
        EXPECT_FALSE(dialog.PreviewRegion({0, 0, 100, 100}).has_value());
        EXPECT_FALSE(dialog.BeginPreviewDrag(50, 50, {0, 0, 100, 100}));
        EXPECT_EQ(m_controls.redraws, 0);
        // The message from `SelectDriver` remains the only one: handlers without a grabber stay
        // silent instead of repeating it.
        EXPECT_EQ(Texts().size(), 1U);
    }
    const std::map<std::string, std::string> expected{
        {"FrameGrabber", ""}, {"Camera", ""},        {"Channel", ""},
        {"IputGain", "0.50"}, {"AutoIputGain", "0"}, {"SimMode", "0"},
        {"SimStep", "4000"},  {"SimOffset", "0"},    {"SimLinearity", "0"}};
    // The key spellings belong to the stored profile, so a renamed key would no longer find its
    // value. Each key must exist, even where its text is empty.
    for (const auto& [key, text] : expected) {
        CSafeString stored;
        ASSERT_TRUE(GetProfileStringValue(stored, "Camera", key.c_str())) << key;
        EXPECT_EQ(stored.View(), text) << key;
    }
}

// The simulated grabber is a choice for an empty entry only. A stored name that is not offered,
// such as "Board Z", is reported and left without a grabber, even offline.
TEST_F(CameraDialogTest, WithoutAStoredChoiceTheOfflineInstrumentTakesTheSimulatedGrabber) {
    const struct {
        const char* stored; // the profile's frame grabber, null for none
        bool offline;
        const char* chosen; // the current grabber's name, null for none
        std::vector<std::string> said;
    } rows[] = {
        {nullptr, true, CSimulatedFrameGrabber::kDeviceName, {}},
        {"Board Z",
         true,
         nullptr,
         {"The frame grabber \"Board Z\" is not offered here.\nChoose one with \"Setup\"."}},
        {CSimulatedFrameGrabber::kDeviceName,
         false,
         nullptr,
         {std::string("The frame grabber \"") + CSimulatedFrameGrabber::kDeviceName +
          "\" is not offered here.\nChoose one with \"Setup\"."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "none");
        // The texts of earlier rows stay in the list, so a row compares just those added after
        // this count.
        const std::size_t before = Texts().size();
        // Written for every row, as an empty text where nothing is stored, so a choice left by the
        // row before has no effect.
        ASSERT_TRUE(
            WriteProfileStringValue("Camera", "FrameGrabber", row.stored ? row.stored : ""));
        CCameraDialog dialog(&m_commands, row.offline);
        dialog.LoadProfile();
        ASSERT_TRUE(dialog.CreateDrivers());
        EXPECT_EQ(dialog.SelectDriver(), row.chosen != nullptr);
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + std::ptrdiff_t(before), texts.end()),
                  row.said);
        if (row.chosen == nullptr) {
            EXPECT_EQ(dialog.CurrentGrabber(), nullptr);
            continue;
        }
        ASSERT_NE(dialog.CurrentGrabber(), nullptr);
        EXPECT_EQ(dialog.FrameGrabberName().View(), row.chosen);
        CSafeString camera;
        ASSERT_TRUE(dialog.CurrentGrabber()->GetCameraName(0, camera));
        EXPECT_EQ(dialog.CameraName().View(), camera.View()) << "its first camera";
        EXPECT_EQ(dialog.ChannelName().View(), "Channel 1");
        EXPECT_EQ(dialog.Settings().ConfigurationCamera.View(), camera.View());
    }
}

TEST_F(CameraDialogTest, TheProfileValuesComeBackClampedToTheirRanges) {
    ASSERT_TRUE(WriteProfileStringValue("Camera", "IputGain", "7"));
    ASSERT_TRUE(WriteProfileStringValue("Camera", "SimStep", "-3"));
    ASSERT_TRUE(WriteProfileStringValue("Camera", "SimLinearity", "2500"));
    // Loading keeps an unknown name as it is. Whether a driver of that name is offered is decided
    // later, in `SelectDriver`.
    ASSERT_TRUE(WriteProfileStringValue("Camera", "FrameGrabber", "Board Z"));
    CCameraDialog dialog(&m_commands, false);
    dialog.LoadProfile();
    // 7 lies above the gain's upper limit of 1, -3 below the step's lower limit of 0 and 2500
    // above the linearity's 2000, so each comes back as the limit it passed.
    EXPECT_DOUBLE_EQ(dialog.Settings().InputGain, 1.0);
    EXPECT_EQ(dialog.SimStep(), 0);
    EXPECT_EQ(dialog.SimLinearity(), 2000);
    EXPECT_EQ(dialog.FrameGrabberName().View(), "Board Z");
}

TEST_F(CameraDialogTest, AutoGainEnablesTheGainControlsOnlyForADriverWithIt) {
    auto board = Selected(CFrameGrabberD::kDeviceName, false);
    board->OnCommand(C::kAutoInputGain, true);
    EXPECT_EQ(board->Settings().AutoInputGain, 1);
    // The setting changes, but the controls are left alone. An empty map is proof of that only
    // before the second driver below enables or disables anything.
    EXPECT_TRUE(m_controls.enabled.empty()) << "this board has no automatic gain";

    auto dialog = Selected(CFrameGrabberM::kDeviceName, false);
    CFrameGrabber* g = dialog->CurrentGrabber();
    dialog->OnCommand(C::kAutoInputGain, true);
    // With automatic gain on, the manual gain is locked; switching it off below frees it again.
    // The edit field and the slider are each looked at once.
    EXPECT_FALSE(m_controls.enabled.at(CameraRow::kInputGain.edit));
    EXPECT_EQ(g->GetAutoInputGain(), 1);
    dialog->OnCommand(C::kAutoInputGain, false);
    EXPECT_TRUE(m_controls.enabled.at(CameraRow::kInputGain.slider));
    EXPECT_EQ(g->GetAutoInputGain(), 0);
}

} // namespace
} // namespace ostra
