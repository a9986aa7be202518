// The "Camera" window offscreen: what a first start shows, the rows laid out for the chosen
// driver, the region frame painted where the model puts it, "Setup" choosing a driver as the
// user picks it, a preview drag by the mouse, and closing through the owner.
#include <data-server/image-operations/camera/ui/camera_dialog_window.h>

#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>
#include <data-server/image-operations/camera/ui/camera_setup_dialog.h>

#include "../../tests/camera_folder_fixture.h"
#include "../../tests/logging_grab_commands.h"

#include <data-server/core/profile.h>
#include <data-server/ui/binding_host.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <platform/ui/tests/cut_texts.h>

#include <gtest/gtest.h>

#include <QPushButton>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>

#include <string>
#include <vector>

namespace ostra {
namespace {

namespace C = CameraControl;

// The tests drive a real window by routed clicks, sent mouse events and direct changes to the
// model, then look at the controls' texts, painted pixels, the profile and the log of grab
// commands. Those that need a driver from the start store a choice in the profile or pass the
// offline flag before Open.
class CameraDialogWindowTest : public testing::CameraFolderTest {
protected:
    // Each test runs with the non-interactive mode off, since it opens a real window and one of
    // them a modal dialog. TearDown turns the mode on again.
    void SetUp() override { platform::setNonInteractive(false); }
    void TearDown() override { platform::setNonInteractive(true); }

    // Must run before Open so that the window finds a complete choice: driver, camera and channel.
    void StoreSimulatedChoice() {
        ASSERT_TRUE(
            WriteProfileStringValue("Camera", "FrameGrabber", CSimulatedFrameGrabber::kDeviceName));
        ASSERT_TRUE(WriteProfileStringValue("Camera", "Camera", "Test pattern camera A"));
        ASSERT_TRUE(WriteProfileStringValue("Camera", "Channel", "Channel 1"));
    }
    bool Shown(CCameraDialogWindow& w, unsigned id) { return w.IsItemVisible(id); }
    // The command is routed straight to the window, so a test can also click a button that is
    // hidden or that the mouse could not reach.
    void Click(CCameraDialogWindow& w, unsigned id) {
        (void)w.routeCommand(id, BN_CLICKED, platform::findControl(&w, int(id)));
    }

    // A member, so it outlives the window each test creates as a local; the window's destructor
    // may still reach its commands.
    testing::LoggingGrabCommands m_commands;
};

// Nothing is stored in the profile here. The offline flag alone has to lead to the simulated
// driver, without a message.
TEST_F(CameraDialogWindowTest, AFirstStartOnTheOfflineInstrumentOpensWithTheSimulatedGrabber) {
    CCameraDialogWindow window(&m_commands, true);
    ASSERT_TRUE(window.Open());
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    ASSERT_NE(window.Model().CurrentGrabber(), nullptr);
    EXPECT_EQ(window.Model().FrameGrabberName().View(), CSimulatedFrameGrabber::kDeviceName);
}

TEST_F(CameraDialogWindowTest, EveryLabelAndButtonTextShowsWhole) {
    StoreSimulatedChoice();
    CCameraDialogWindow window(&m_commands, true);
    ASSERT_TRUE(window.Open());
    // CutTexts gives the first list of texts that do not fit; the loop adds the push buttons to
    // it.
    std::vector<std::string> cut = platform::testing::CutTexts(window);
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        const QString text = button->text();
        // Texts of several lines are skipped because their width as one line says nothing about
        // the fit. Empty and hidden buttons have nothing to cut.
        if (text.isEmpty() || text.contains('\n') || !button->isVisible())
            continue;
        // The & marks the shortcut key and takes no room, so it is removed before measuring. Four
        // pixels are left for the edges: a text 47 wide needs 51 and counts as cut on a button 50
        // wide.
        const int needs = button->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 4;
        if (needs > button->width())
            cut.push_back(QString("%1 (needs %2, has %3)")
                              .arg(text)
                              .arg(needs)
                              .arg(button->width())
                              .toStdString());
    }
    // Comparing with an empty list, not just its size, makes a failure print the texts that were
    // cut.
    EXPECT_EQ(cut, std::vector<std::string>{});
}

TEST_F(CameraDialogWindowTest, AFirstStartReportsOnceAndOpensWithoutAGrabber) {
    // With the offline flag false no driver stands in for the missing choice, so the window opens
    // without one.
    CCameraDialogWindow window(&m_commands, false);
    ASSERT_TRUE(window.Open());
    EXPECT_EQ(Texts(), std::vector<std::string>{"No frame grabber is chosen yet.\nChoose the "
                                                "frame grabber, its camera and channel with "
                                                "\"Setup\"."});
    EXPECT_EQ(window.Model().CurrentGrabber(), nullptr);
    // Without a driver these clicks must neither start a grab nor add a message; the log and the
    // message count below check both.
    for (unsigned id : {C::kSingle, C::kContinuous, C::kNew, C::kPresetSensor})
        Click(window, id);
    EXPECT_EQ(m_commands.log, std::vector<std::string>{"stop"}) << "only the driver selection";
    EXPECT_TRUE(Shown(window, C::kModeLabel)) << "the description's rows, not laid out";
    EXPECT_EQ(window.Model().Settings().OffsetX, 0) << "a centred region stays centred";
    EXPECT_EQ(window.GetItemText(CameraRow::kOffsetY.edit).value_or(""), "0");
    // Still the one message from Open: the four clicks added none.
    EXPECT_EQ(Texts().size(), 1U);
}

TEST_F(CameraDialogWindowTest, TheRowsFollowTheDriverAndTheRegionFrameIsPaintedWherePredicted) {
    StoreSimulatedChoice();
    CCameraDialogWindow window(&m_commands, true);
    ASSERT_TRUE(window.Open());
    ASSERT_NE(window.Model().CurrentGrabber(), nullptr);
    // The previous test shows this label without a driver. Here it is hidden, which proves that
    // the layout ran for the chosen driver.
    EXPECT_FALSE(Shown(window, C::kModeLabel));
    EXPECT_FALSE(Shown(window, CameraRow::kSimStep.edit));
    EXPECT_FALSE(Shown(window, CameraRow::kInputGain.edit));
    EXPECT_FALSE(Shown(window, C::kAutoInputGain));
    EXPECT_FALSE(Shown(window, CameraRow::kExposure.slider)) << "one exposure step";
    EXPECT_TRUE(Shown(window, CameraRow::kBrightness.edit));
    EXPECT_TRUE(Shown(window, C::kSingle));
    EXPECT_FALSE(Shown(window, C::kExposeDark));
    // The sensor is 768 x 576: 512 is the largest power of two that fits both sides, and half the
    // sensor is 384 x 288.
    EXPECT_EQ(window.GetItemText(C::kPresetPower).value_or(""), "512 x 512");
    EXPECT_EQ(window.GetItemText(C::kPresetSensorHalf).value_or(""), "384 x 288");

    const LayoutRect preview = window.PreviewRect();
    // The preview keeps the sensor's shape: a width of 400 would give a height of 400 * 576 / 768
    // = 300.
    EXPECT_EQ(preview.Height(), preview.Width() * 576 / 768);
    const QRect box = window.GetItemRect(C::kGroupBox);
    // QRect::bottom() is the last row inside the box, while LayoutRect's bottom lies one past it;
    // the + 1 brings both to the same measure.
    EXPECT_GE(box.bottom() + 1, preview.bottom);
    // If the layout moves the box's bottom from 300 to 340, the window must be 40 higher than
    // described.
    EXPECT_EQ(window.height() - window.DescribedHeight(),
              (box.bottom() + 1) - window.DescribedRect(C::kGroupBox).bottom)
        << "the window grows as the group box does";
    // Without this the check above would also pass if nothing had moved, as 0 equals 0.
    EXPECT_NE(window.height(), window.DescribedHeight());

    window.Model().Settings().FrameSizeX = 384;
    window.Model().Settings().FrameSizeY = 288;
    window.Model().Settings().OffsetX = 100;
    // The settings were written directly, so these calls stand in for edits by the user. The sizes
    // go first because the offset's limit depends on them: (768 - 384) / 2 = 192, so 100 fits.
    window.Model().OnBindingChanged(C::kSizeXEdit);
    window.Model().OnBindingChanged(C::kSizeYEdit);
    window.Model().OnBindingChanged(C::kOffsetXEdit);
    const auto region = window.Model().PreviewRegion(preview);
    ASSERT_TRUE(region.has_value());
    // Rendering the window into an image runs paintEvent, so the pixels can be compared without a
    // screen.
    const QImage shot = window.grab().toImage();
    const QColor red(255, 0, 0);
    EXPECT_EQ(shot.pixelColor(region->left, (region->top + region->bottom) / 2), red);
    // The right edge is exclusive, so the last painted column is right - 1.
    EXPECT_EQ(shot.pixelColor(region->right - 1, region->top), red);
    // The region covers half the sensor each way and is moved by 100 of at most 192, so it stays
    // clear of the preview's corners and they must be black.
    EXPECT_EQ(shot.pixelColor(preview.left, preview.top), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(preview.right - 1, preview.bottom - 1), QColor(Qt::black));
    // Two pixels to the left of the frame nothing may be red, or the frame would be drawn outside
    // its region.
    EXPECT_NE(shot.pixelColor(region->left - 2, region->top + 2), red);
}

TEST_F(CameraDialogWindowTest, SetupChoosesADriverAndTheRowsAreLaidOutAgain) {
    CCameraDialogWindow window(&m_commands, true);
    ASSERT_TRUE(window.Open());
    // The click on Setup does not return until the modal dialog ends. The timer is therefore
    // queued first and fires inside the dialog's own event loop.
    QTimer::singleShot(0, &window, [] {
        auto* setup = qobject_cast<CCameraSetupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        auto* grabbers = qobject_cast<QComboBox*>(platform::findControl(setup, int(kGrabberCombo)));
        ASSERT_NE(grabbers, nullptr);
        ASSERT_EQ(grabbers->count(), 4);
        grabbers->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, which is the signal the dialog listens to, so
        // the test emits it as a user's pick would.
        emit grabbers->activated(3);
        // The camera comes before the channel, as each pick fills the lists again. The channel
        // combo is checked for entries after the camera is chosen.
        for (unsigned id : {kCameraCombo, kChannelCombo}) {
            auto* combo = qobject_cast<QComboBox*>(platform::findControl(setup, int(id)));
            ASSERT_NE(combo, nullptr);
            ASSERT_GT(combo->count(), 0);
            combo->setCurrentIndex(0);
            emit combo->activated(0);
        }
        // Ends the modal loop with OK, which lets the click below return with the names taken
        // over.
        setup->routeCommand(kIdOk, BN_CLICKED, nullptr);
    });
    Click(window, C::kSetup);
    CCameraDialog& m = window.Model();
    EXPECT_EQ(m.FrameGrabberName().View(), CSimulatedFrameGrabber::kDeviceName);
    ASSERT_NE(m.CurrentGrabber(), nullptr);
    EXPECT_EQ(m.CameraName().View(), "Test pattern camera A");
    // The settings must name the same camera as the model after Setup.
    EXPECT_EQ(m.Settings().ConfigurationCamera.View(), m.CameraName().View());
    EXPECT_FALSE(Shown(window, C::kModeLabel));
    EXPECT_EQ(window.GetItemText(C::kPresetSensor).value_or(""), "768 x 576");
}

TEST_F(CameraDialogWindowTest, DraggingThePreviewWithTheMouseMovesTheOffsets) {
    StoreSimulatedChoice();
    CCameraDialogWindow window(&m_commands, true);
    ASSERT_TRUE(window.Open());
    CCameraDialog& m = window.Model();
    m.Settings().FrameSizeX = 384;
    m.Settings().FrameSizeY = 288;
    m.OnBindingChanged(C::kSizeXEdit);
    m.OnBindingChanged(C::kSizeYEdit);
    const LayoutRect preview = window.PreviewRect();
    const auto region = m.PreviewRegion(preview);
    ASSERT_TRUE(region.has_value());
    // The centre of the region is sure to lie inside it, so the press takes hold of the region.
    const QPointF start((region->left + region->right) / 2, (region->top + region->bottom) / 2);
    // The last argument group follows Qt's rule that the held buttons no longer include the one
    // being released, hence NoButton for the release.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, window.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // 2000 pixels lead far outside the preview; the offsets must stop at their maximum.
    send(QEvent::MouseMove, start + QPointF(2000, 2000), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPointF(2000, 2000), Qt::NoButton);
    CFrameGrabber* g = m.CurrentGrabber();
    EXPECT_EQ(m.Settings().OffsetX, g->GetOffsetXMax());
    EXPECT_EQ(m.Settings().OffsetY, g->GetOffsetYMax());
    // The offset counts from the centred position, so the limit is (768 - 384) / 2 = 192. The
    // driver and the edit must both show it.
    EXPECT_EQ(g->GetOffsetX(), 192);
    EXPECT_EQ(window.GetItemText(CameraRow::kOffsetX.edit).value_or(""), "192");
    // No grab ran before the drag, so the drag must not leave a live one behind.
    EXPECT_TRUE(m_commands.log.empty() || m_commands.log.back() != "live");
}

TEST_F(CameraDialogWindowTest, ClosingAsksTheOwnerAndTheDestructorKeepsTheValues) {
    StoreSimulatedChoice();
    int closed = 0;
    {
        CCameraDialogWindow window(&m_commands, true);
        window.SetClosedHandler([&] { ++closed; });
        ASSERT_TRUE(window.Open());
        // A value written straight to the model, to be found in the profile once the window is
        // gone.
        window.Model().SimStep() = 1234;
        Click(window, C::kClose);
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(window.isVisible()) << "the owner decides";
        // Drops what opening and closing logged, so the next check sees just what Shutdown does.
        m_commands.log.clear();
        window.Shutdown();
        EXPECT_EQ(m_commands.log, std::vector<std::string>{"stop"});
    }
    CSafeString text;
    // The inner block has ended and the window is destroyed, so the values must have reached the
    // profile by now.
    ASSERT_TRUE(GetProfileStringValue(text, "Camera", "SimStep"));
    EXPECT_EQ(text.View(), "1234");
    ASSERT_TRUE(GetProfileStringValue(text, "Camera", "WindowCenterX"));
    // The single entry is the stop from Shutdown; the destructor must add no second one.
    EXPECT_EQ(m_commands.log.size(), 1U) << "no grab stopped after the session went";
}

} // namespace
} // namespace ostra
