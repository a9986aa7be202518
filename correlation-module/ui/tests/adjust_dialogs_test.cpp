// The Carrier Position, Camera and Pinhole Adjustment windows over a scripted data server: what
// their controls show of the rules, clicks on the map and the buttons reaching the stage, the
// focus height kept in the profile on OK only, the camera window following its camera, and the
// pinhole controls of a channel without light.
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/tests/fake_stage.h>
#include <correlation-module/ui/camera_dialog.h>
#include <correlation-module/ui/carrier_position_dialog.h>
#include <correlation-module/ui/pinhole_adjust_dialog.h>
#include <correlation-module/ui/tests/noninteractive_fixture.h>

#include <correlation-module/fcs_doc.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/fluctor_app.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/up_down_control.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace fluctor {
namespace {

using platform::Variant;
using BeamPath = ostra::IOleFcsBeamPath;
using Carrier = ostra::IOleFcsSampleCarrier;
using Device = ostra::IOleFcsDevice;

// Each test gets a fresh scripted server with a stage and one carrier of 4 rows by 6 columns,
// 0.018 m apart in both directions, with its reference position at x = 0.010 and y = 0.050. The
// expected stage positions below are worked out from these numbers.
class AdjustDialogTest : public test_support::NonInteractiveTest {
protected:
    AdjustDialogTest() {
        stage.Install(*fake.ostra);
        auto plate = fake.AddCarrier("Plate 24");
        plate->Set(Carrier::Rows.id, Variant(std::int32_t{4}));
        plate->Set(Carrier::Columns.id, Variant(std::int32_t{6}));
        plate->Set(Carrier::RowGap.id, Variant(0.018));
        plate->Set(Carrier::ColumnGap.id, Variant(0.018));
        plate->Set(Carrier::ReferencePositionX.id, Variant(0.010));
        plate->Set(Carrier::ReferencePositionY.id, Variant(0.050));
    }
    // Reads labels and buttons alike. Any other control, or a null one, gives an empty string, so
    // a wrong id shows up as a text mismatch rather than a crash.
    QString TextOf(QWidget* control) const {
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        return {};
    }

    // Declared before the profile because the profile's registry store is created from this path;
    // it is also destroyed after it.
    platform::testing::TempFolder folder;
    std::shared_ptr<CFluctorProfile> profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(folder.path() / "fluctor"));
    test_support::FakeMethodDatabase fake;
    test_support::FakeStage stage;
};

TEST_F(AdjustDialogTest, AClickOnTheMapSendsTheStageAndTheFocusHeightIsKeptOnOkOnly) {
    // Cancel has to come first. Both rounds share one profile, and a height stored by the OK round
    // would make the checks for an empty, disabled Reuse button fail in the round after it.
    for (const bool ok : {false, true}) {
        // Set again in each round because the focus button pressed below moves the height. The
        // window shows metres as micrometres: 0.0015 reads "1500.0".
        stage.z = 0.0015;
        CCarrierPositionDlg dialog(profile);
        dialog.AttachDataServer(fake.server.get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_EQ(qobject_cast<QComboBox*>(dialog.Control(kCarrierComboId))->currentText(),
                  "Plate 24");
        EXPECT_TRUE(dialog.Control(kOrientationButtonId)->isVisible());
        EXPECT_FALSE(dialog.Control(kPositionXSliderId)->isVisible());
        EXPECT_FALSE(dialog.Control(kReuseFocusId)->isEnabled());
        EXPECT_EQ(TextOf(dialog.Control(kReuseFocusId)), "Reuse ");
        EXPECT_EQ(TextOf(dialog.Control(kFocusTextId)), "1500.0");
        EXPECT_TRUE(dialog.CameraControl()->Widget()->IsLive());
        // Drops moves recorded while the window opened, so the count of one below belongs to the
        // click alone.
        stage.moves.clear();
        // Chambers are numbered from zero along the rows: row B has index 1 and skips 6 chambers,
        // column 3 has index 2, which makes 8.
        const int b3 = 6 + 2;
        QTest::mouseClick(dialog.MapFrame(), Qt::LeftButton, {}, dialog.ChamberPoint(b3));
        ASSERT_EQ(stage.moves.size(), 1u);
        // Two columns from the reference give x = 0.010 + 0.036 = 0.046. One row down gives y =
        // 0.050 - 0.018 = 0.032, since y falls as the row number rises.
        EXPECT_NEAR(stage.moves[0].first, 0.010 + 2 * 0.018, 1e-12);
        EXPECT_NEAR(stage.moves[0].second, 0.050 - 0.018, 1e-12);
        EXPECT_EQ(TextOf(dialog.Control(kCurrentChamberId)), "B - 3");
        // One click raises the focus from 1500 to 1700, and storing it puts that height on the
        // Reuse button at once, before the dialog is closed.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(kFocusUpId)),
                          Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(kStoreFocusId)),
                          Qt::LeftButton);
        EXPECT_EQ(TextOf(dialog.Control(kReuseFocusId)), "Reuse 1700.0");
        EXPECT_TRUE(dialog.Control(kReuseFocusId)->isEnabled());
        if (ok)
            dialog.accept();
        else
            dialog.reject();
        EXPECT_FALSE(dialog.CameraControl()->Widget()->IsLive());
        // The profile holds the height in millimetres, so 1700 micrometres come back as 1.7. After
        // Cancel nothing was written and the default, kNoStoredZ, is returned.
        const double kept =
            dialog.ReadProfileDouble(std::string(kLastSettingsSection), std::string(kStoredZKey),
                                     kNoStoredZ, kStoredZMinimum, kStoredZMaximum);
        EXPECT_DOUBLE_EQ(kept, ok ? 1.7 : kNoStoredZ) << (ok ? "OK" : "Cancel");
        EXPECT_EQ(stage.mirror.back(), 0);
    }
}

TEST_F(AdjustDialogTest, WithoutAnInitialisedStageTheOrientationButtonIsHidden) {
    // Set before the window opens, as the visibility of the orientation button is checked right
    // after showing. The click on the map must then leave the list of moves empty.
    stage.initialised = false;
    CCarrierPositionDlg dialog(profile);
    dialog.AttachDataServer(fake.server.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.Control(kOrientationButtonId)->isVisible());
    EXPECT_FALSE(dialog.Control(kFocusUpId)->isEnabled());
    QTest::mouseClick(dialog.MapFrame(), Qt::LeftButton, {}, dialog.ChamberPoint(0));
    EXPECT_TRUE(stage.moves.empty());
}

TEST_F(AdjustDialogTest, StageAndFocusEventsRelayedToTheModuleReachTheWindow) {
    CCarrierPositionDlg dialog(profile);
    dialog.AttachDataServer(fake.server.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    stage.z = 0.0042;
    // The event carries no value, so the new text can only come from the window reading the stage
    // again: 0.0042 m is shown as "4200.0".
    fake.server->BroadcastPropertyEvent(0, "FOCUS", 1, nullptr);
    EXPECT_EQ(TextOf(dialog.Control(kFocusTextId)), "4200.0");
    // The position texts are hidden until the orientation button is pressed, so it is pressed
    // before the stage event is tried. The position appears in millimetres with three decimals,
    // 0.0123 m as "12.300".
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(kOrientationButtonId)),
                      Qt::LeftButton);
    ASSERT_TRUE(dialog.Control(kPositionXTextId)->isVisible());
    stage.x = 0.0123;
    fake.server->BroadcastPropertyEvent(0, "Stage", 2, nullptr);
    EXPECT_EQ(TextOf(dialog.Control(kPositionXTextId)), "12.300");
    dialog.reject();
}

TEST_F(AdjustDialogTest, TheCameraWindowIsThePictureAndFollowsItsCamera) {
    CCameraDlg camera;
    camera.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&camera));
    EXPECT_EQ(camera.size(),
              QSize(CFcsCameraWidget::kPictureWidth, CFcsCameraWidget::kPictureHeight));
    EXPECT_TRUE(camera.CameraControl()->Widget()->IsLive());
    // The four numbers are left, top, right and bottom, so this asks for 200 by 150. In the second
    // call right and bottom lie before left and top, which would make a size of -5 by -5.
    camera.ResizeTo(0, 0, 200, 150);
    EXPECT_EQ(camera.size(), QSize(200, 150));
    camera.ResizeTo(10, 10, 5, 5); // an empty rectangle changes nothing
    EXPECT_EQ(camera.size(), QSize(200, 150));
    // A double click on the picture is the camera's "close with OK".
    QTest::mouseDClick(camera.CameraControl()->Widget(), Qt::LeftButton);
    EXPECT_EQ(camera.result(), QDialog::Accepted);
    EXPECT_FALSE(camera.isVisible());
}

TEST_F(AdjustDialogTest, PinholeControlsOfAChannelWithoutLightAreDisabledAndStepsStayInRange) {
    // Both channels get the same limits, so a difference between them further down comes from the
    // beam path and not from the device. X runs from 1 to 10.
    for (std::int32_t c = 0; c < 2; ++c) {
        fake.device->Set(Device::GetPinholeMaximumDiameter.id, c, Variant(0.0002));
        fake.device->Set(Device::GetPinholeMinimumPositionX.id, c, Variant(std::int32_t{1}));
        fake.device->Set(Device::GetPinholeMaximumPositionX.id, c, Variant(std::int32_t{10}));
        fake.device->Set(Device::GetPinholeMaximumPositionY.id, c, Variant(std::int32_t{10}));
        fake.device->Set(Device::GetPinholeMaximumPositionZ.id, c, Variant(std::int32_t{10}));
    }
    auto path = fake.AddBeamPath("Red Only");
    path->Set(BeamPath::BeamSplitterCount.id, Variant(std::int32_t{2}));
    path->Set(BeamPath::BeamSplitterFilterName.id, 1, Variant("Mirror"));
    path->Set(BeamPath::DetectorCount.id, Variant(std::int32_t{2}));
    // Index 1 is the second channel. Its X position starts at the upper limit set above, which
    // lets one click test the end of the range and the next an ordinary step.
    path->Set(BeamPath::DetectorPinholePositionX.id, 1, Variant(10.0));
    CPinholeAdjustDlg dialog(profile);
    dialog.AttachDataServer(fake.server.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const int id : {kDiameterSliderId, kAdjustXButtonId, kAdjustZButtonId, kUpDownXId})
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
    EXPECT_FALSE(dialog.Control(kChannel1NoteId)->isVisible());
    // The first channel has its controls disabled, yet the radio button still works; choosing the
    // second channel enables them and shows that channel's note.
    qobject_cast<QAbstractButton*>(dialog.Control(kChannel2RadioId))->click();
    EXPECT_TRUE(dialog.Control(kAdjustXButtonId)->isEnabled());
    EXPECT_TRUE(dialog.Control(kChannel2NoteId)->isVisible());
    EXPECT_EQ(TextOf(dialog.Control(kPinholeXTextId)), "10");
    // The upper arrow at the top of the range changes nothing.
    platform::UpDownControl* upDown = dialog.UpDown(PinholeAxis::X);
    // Two pixels from the top edge hits the upper arrow, two pixels from the bottom edge the lower
    // one.
    QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, 2));
    EXPECT_EQ(TextOf(dialog.Control(kPinholeXTextId)), "10");
    QTest::mouseClick(upDown, Qt::LeftButton, {},
                      QPoint(upDown->width() / 2, upDown->height() - 2));
    EXPECT_EQ(TextOf(dialog.Control(kPinholeXTextId)), "9");
    // The step from 10 to 9 is already in the database's beam path while the dialog is still open,
    // so storing does not wait for the window to be closed.
    EXPECT_EQ(path->Value(BeamPath::DetectorPinholePositionX.id, 1).toR8().valueOr(0), 9);
    dialog.reject();
}

} // namespace
} // namespace fluctor
