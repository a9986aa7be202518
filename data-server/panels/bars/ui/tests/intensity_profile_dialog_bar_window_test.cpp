// The intensity profile bar's window: its palette pictures and channel buttons, a slider dragged
// past the other end pulling it along with what the frame hears, the colour picked from the
// colour button's palette on its swatch, and the rows that the slice modes and the style enable.
#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/ui/intensity_profile_dialog_bar_window.h>
#include <data-server/panels/bars/ui/palette_bitmap.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/controls/ui/color_palette_window.h>

#include <platform/registry/registry.h>

#include <QLineEdit>
#include <QPointer>
#include <QSlider>

#include <algorithm>
#include <cstdlib>

namespace ostra {
namespace {

namespace Profile = IntensityProfileBarId;
namespace ProfileRows = IntensityProfileRow;

// Drives an intensity profile bar's window over a bar whose channel names come from a fake image
// table, and checks both the controls and the commands that reach the frame. SetUp works in a
// fixed order: profile store, channel names, strips, window, extents. It empties the frame's
// command list last, so a test counts only what its own steps cause. The tests then act through
// sliders, clicks or commands and read the outcome back from the bar, the widgets and the profile.
class IntensityProfileWindow : public testing::BarWindowTest {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        image.table.Reset(4);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(image.table.SetChannelName(i, ("Dye " + std::to_string(i)).c_str()));
        bar.ImagePipe().SetPeer(&image);
        ASSERT_TRUE(bar.FillStrips(ProgramBarResources()));
        Show(profile = new CIntensityProfileDialogBarWindow(bar), bar, 900);
        // The tests rely on both extents: 256 is the line end's text and slider maximum, and 50
        // time points put the slice at 25.
        bar.SetLineCount(256);
        bar.SetTimeCount(50);
        frame.commands.clear();
    }
    void TearDown() override {
        // The base teardown runs while the temporary store is still set, so a profile access made
        // there does not miss it.
        BarWindowTest::TearDown();
        SetProfileStore(nullptr);
    }
    std::size_t Count(std::int32_t id) const {
        return std::size_t(std::count(frame.commands.begin(), frame.commands.end(), id));
    }

    ::ostra::testing::TempFolder m_folder;
    TableImage image;
    CIntensityProfileDialogBar bar;
    CIntensityProfileDialogBarWindow* profile = nullptr;
};

TEST_F(IntensityProfileWindow, ThePaletteButtonsShowTheirStripsAndEachChannelHasAButton) {
    EXPECT_EQ(window->Title(), "Intensity Profile");
    for (std::int32_t id :
         {Profile::kMonoPalette, Profile::kRainbowPalette, Profile::kSixStepPalette}) {
        const QImage strip = CreatePaletteBitmap(QRect(0, 0, 50, 10), id);
        // QImage's equality also compares the pixel format, so both sides are brought to RGB32
        // first; that leaves alpha out of the comparison.
        EXPECT_EQ(profile->ButtonPicture(id).convertToFormat(QImage::Format_RGB32),
                  strip.convertToFormat(QImage::Format_RGB32))
            << id;
    }
    // Made before the window, the buttons share one id and keep each its own name.
    CKyrToolbarControl* channels = window->StripWindow(IntensityProfileStrip::kChannels);
    ASSERT_EQ(channels->ButtonCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(channels->Button(i).Label(), "Dye " + std::to_string(i));
    EXPECT_EQ(profile->Edit(ProfileRows::kLineEnd)->text(), "256");
    EXPECT_EQ(profile->Slider(ProfileRows::kLineEnd)->maximum(), 256);
    // The picture is saved only when the variable names a folder, and a failed save is ignored, so
    // it cannot fail the test.
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)Shot().save(QString::fromUtf8(shots) + "/intensity-profile-bar.png");
}

TEST_F(IntensityProfileWindow, DraggingTheLineEndBelowTheStartPullsTheStartDown) {
    // The setter counts lines from 0, while the slider and LineStart() count from 1: 99 here reads
    // as 100, and the start pulled to 80 reads as 80.
    bar.SetLineStart(99); // 100
    QSlider* end = profile->Slider(ProfileRows::kLineEnd);
    QSlider* start = profile->Slider(ProfileRows::kLineStart);
    ASSERT_EQ(start->value(), 100);
    // With the start at 100, 120 leaves it alone, 90 pulls it to 90 and 80 to 80. The frame must
    // hear the same two commands at each step, the range change before the edit, even when the
    // start does not move.
    for (int value : {120, 90, 80}) {
        const std::size_t heard = frame.commands.size();
        end->setValue(value); // a step of the drag
        ASSERT_TRUE(Heard(heard + 2));
        EXPECT_EQ(frame.commands[heard], Profile::kRangeChanged);
        EXPECT_EQ(frame.commands[heard + 1], Profile::kLineEndEdit);
    }
    EXPECT_EQ(bar.LineStart(), 80);
    EXPECT_EQ(start->value(), 80);
    EXPECT_EQ(profile->Edit(ProfileRows::kLineStart)->text(), "80");
}

TEST_F(IntensityProfileWindow, TheColourPickedPutsANewSwatchOnTheButtonAndTellsTheFrame) {
    ASSERT_TRUE(bar.Click(Profile::kShowImage));
    ASSERT_TRUE(profile->OnCommand(unsigned(Profile::kLineColor), 0, nullptr));
    // A QPointer turns null if the picker is deleted, so the check below cannot pass on a dangling
    // pointer.
    QPointer<CDropDownPicker> picker = profile->OpenPicker(Profile::kLineColor);
    ASSERT_TRUE(picker);
    auto* palette = dynamic_cast<CColorPaletteWindow*>(picker.data());
    ASSERT_TRUE(palette);
    const QPoint blue = palette->ItemRect(12).center();
    QTest::mousePress(palette->windowHandle(), Qt::LeftButton, {}, blue);
    QTest::mouseRelease(palette->windowHandle(), Qt::LeftButton, {}, blue);
    ASSERT_TRUE(
        platform::testing::WaitProcessingEvents([&] { return Count(Profile::kLineChanged) == 1; }));
    // The colour is packed with red in the low byte and blue in the high one, so 0xFF0000 is blue
    // and matches QColor(0, 0, 255) below.
    EXPECT_EQ(bar.LineColor(), 0xFF0000U);
    // The colour is kept in the MeanOfLineFlags section, the one that also holds the mean-of-line
    // bar's line width.
    EXPECT_EQ(GetProfileLong("MeanOfLineFlags", "Color", -1, -1, 0xFFFFFF), 0xFF0000);
    const QRect button = ButtonRect(Profile::kLineColor);
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(button.center()), QColor(0, 0, 255)) << "the blue swatch";
}

TEST_F(IntensityProfileWindow, TheSliceRowWorksInASliceModeAndTheFillLevelNotOnAGrid) {
    QLineEdit* slice = profile->Edit(ProfileRows::kSlice);
    EXPECT_FALSE(slice->isEnabled());
    Click(Profile::kTimeSlice);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return slice->isEnabled(); }));
    // An even range has two middle values, 25 and 26; the lower one is expected.
    EXPECT_EQ(slice->text(), "25") << "the middle of 1 … 50";
    EXPECT_TRUE(profile->Slider(ProfileRows::kSlice)->isEnabled());
    Click(Profile::kGridStyle);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !profile->Edit(ProfileRows::kFillLevel)->isEnabled(); }));
    EXPECT_FALSE(profile->Slider(ProfileRows::kFillLevel)->isEnabled());
    // The grid turns off the fill level alone of these two rows: the distance must stay usable.
    EXPECT_TRUE(profile->Edit(ProfileRows::kDistance)->isEnabled());
}

} // namespace
} // namespace ostra
