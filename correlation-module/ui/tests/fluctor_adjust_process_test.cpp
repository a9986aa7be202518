// The Carrier Position and Pinhole Adjustment dialogs in one process with the data server, whose
// hardware is a separate mavik on the offline instrument: an 8 x 12 carrier orientated on the
// simulated stage, the stage sent to chamber "B - 3" by a click on the map and the focus moved
// one step; then an automatic z adjustment of a stored beam path, after which the database's
// beam path holds the new z and, with every channel set, an adjustment date. On a display (the
// Xvfb run) the clicks are made with the real pointer, and FLUCTOR_CARRIER_POSITION_SHOT and
// FLUCTOR_PINHOLE_SHOT keep the screen with each dialog as a PNG.
#include <correlation-module/carrier_definition.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/tests/fake_fcs_objects.h>
#include <correlation-module/ui/carrier_position_dialog.h>
#include <correlation-module/ui/pinhole_adjust_dialog.h>
#include <correlation-module/ui/tests/pointer_click.h>
#include <correlation-module/ui/tests/process_shots.h>

#include <data-server/correlation/dialogs/ui/auto_pinhole_adjust_dialog.h>
#include <data-server/correlation/dialogs/ui/fcs_control_windows.h>
#include <data-server/correlation/dialogs/ui/tests/fcs_session_process_fixture.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace fluctor {
namespace {

using platform::Variant;
using BeamPath = ostra::IOleFcsBeamPath;
using Carrier = ostra::IOleFcsSampleCarrier;
using Database = ostra::IOleFcsMethodDatabase;
using Ostra = ostra::IOstra;

// Message boxes kept and answered OK, the correlation control's windows (the automatic
// adjustment's among them) shown.
class AdjustingHost final : public ostra::testing::SilentDataServerHost {
public:
    std::unique_ptr<ostra::IFcsControlDialogs> MakeFcsControlDialogs() override {
        return std::make_unique<ostra::CFcsControlWindows>();
    }
};

using FluctorAdjustProcess = ostra::testing::FcsSessionProcess<AdjustingHost>;

using test_support::KeepShot;

constexpr int kAdjustWaitMs = 30000;
constexpr int kOkId = 1;

bool ClickThenWait(QWidget* widget, QPoint point, const std::function<bool()>& done) {
    return test_support::ClickAndWait(widget, point, done, kAdjustWaitMs);
}

bool ClickThenWait(QWidget* widget, const std::function<bool()>& done) {
    return widget && ClickThenWait(widget, widget->rect().center(), done);
}

bool NearMetres(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

TEST_F(FluctorAdjustProcess, ACarrierOrientatedAndVisitedThenAPinholeAdjustedInZ) {
    auto kyr = test_support::MakeFake("Kyr7");
    CFcsDataServer server(m_session, test_support::Dispatch(kyr));
    auto profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(m_folder / "fluctor"));
    const auto ostra = server.Ostra();
    const auto stageAt = [&](double& x, double& y) {
        Variant vx(0.0), vy(0.0);
        const bool read =
            ostra.Call<Ostra::FcsGetCurrentStagePosition>(Variant::byRef(vx), Variant::byRef(vy));
        x = vx.toR8().valueOr(NAN);
        y = vy.toR8().valueOr(NAN);
        return read;
    };
    const auto focusAt = [&] {
        Variant z(0.0);
        return ostra.Call<Ostra::FcsGetCurrentFocusPosition>(Variant::byRef(z))
                   ? z.toR8().valueOr(NAN)
                   : NAN;
    };

    // ---- an 8 x 12 carrier at 9 mm, not orientated yet ----
    ASSERT_NE(StoreCarrierDefinition(server, "E2E Plate", {12, 9.0, 8, 9.0}), StoreOutcome::Failed);
    // The stage's initialisation asks first; a person answers OK.
    platform::presetAnswer("Warning", 1, 1);

    CCarrierPositionDlg position(profile);
    position.AttachDataServer(&server);
    position.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&position));
    CCarrierPositionModel& model = *position.Model();
    ASSERT_TRUE(model.IsStageAvailable()) << LastShown();
    auto* combo = qobject_cast<QComboBox*>(position.Control(kCarrierComboId));
    ASSERT_NE(combo, nullptr);
    const int plate = combo->findText("E2E Plate");
    ASSERT_GE(plate, 0);
    combo->setCurrentIndex(plate);
    position.OnCarrierChanged();
    ASSERT_TRUE(model.IsCarrierLoaded());
    ASSERT_TRUE(position.Control(kOrientationButtonId)->isVisible());

    // ---- orientation: "A - 1" is where the person leaves the stage ----
    ASSERT_TRUE(ClickThenWait(position.Control(kOrientationButtonId),
                              [&] { return model.IsOrientationMode(); }));
    EXPECT_EQ(model.View().currentChamber, "A - 1");
    // The X slider dragged to -40 mm moves the stage there.
    auto* sliderX = qobject_cast<platform::PackSlider*>(position.Control(kPositionXSliderId));
    ASSERT_NE(sliderX, nullptr);
    ASSERT_TRUE(sliderX->isVisible());
    sliderX->simulateDrag({-42.0, -40.0});
    const double a1y = model.CurrentY() / 1000;
    double x = 0, y = 0;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return stageAt(x, y) && NearMetres(x, -0.040); }, kAdjustWaitMs))
        << x << " " << y;
    ASSERT_TRUE(ClickThenWait(position.Control(kOrientationButtonId),
                              [&] { return !model.IsOrientationMode(); }));
    ASSERT_TRUE(model.Map().IsOrientated());
    auto& database = server.MethodDatabase();
    const auto stored = database.SampleCarrier().Driver();
    EXPECT_NEAR(stored.Call<Carrier::ReferencePositionX>(), -0.040, 1e-6);
    EXPECT_NEAR(stored.Call<Carrier::ReferencePositionY>(), a1y, 1e-6);

    // ---- a click on "B - 3" sends the stage to its centre ----
    const int b3 = 12 + 2;
    double cx = 0, cy = 0;
    model.Map().ChamberCentre(b3, cx, cy);
    EXPECT_NEAR(cx, -40 + 2 * 9, 1e-9);
    EXPECT_NEAR(cy, a1y * 1000 - 9, 1e-9);
    ASSERT_TRUE(ClickThenWait(
        position.MapFrame(), position.ChamberPoint(b3),
        [&] { return stageAt(x, y) && NearMetres(x, cx / 1000) && NearMetres(y, cy / 1000); }))
        << x << " " << y << " " << LastShown();
    EXPECT_EQ(model.View().currentChamber, "B - 3");

    // ---- the focus one step up ----
    const double z0 = focusAt();
    ASSERT_TRUE(std::isfinite(z0));
    ASSERT_TRUE(position.Control(kFocusUpId)->isEnabled());
    double z = NAN;
    ASSERT_TRUE(ClickThenWait(position.Control(kFocusUpId),
                              [&] {
                                  z = focusAt();
                                  return NearMetres(z, z0 + 0.0002);
                              }))
        << z0 << " " << z << " " << LastShown();
    KeepShot(position, "FLUCTOR_CARRIER_POSITION_SHOT");
    ASSERT_TRUE(ClickThenWait(position.Control(1), [&] { return !position.isVisible(); }));
    EXPECT_EQ(server.MeasureParameters().SampleCarrier().Driver().Call<Carrier::Name>(),
              "E2E Plate");

    // ---- an automatic z adjustment of a delivered beam path ----
    EXPECT_TRUE(m_host.shown.empty()) << ::testing::PrintToString(m_host.shown);
    CPinholeAdjustDlg pinhole(profile);
    pinhole.AttachDataServer(&server);
    pinhole.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pinhole));
    CPinholeAdjustModel& adjust = *pinhole.Model();
    auto* paths = qobject_cast<QComboBox*>(pinhole.Control(kBeamPathComboId));
    ASSERT_NE(paths, nullptr);
    // The first beam path whose channel 1 receives light.
    for (int i = 0; i < paths->count() && (adjust.Mask() & 1) == 0; ++i) {
        paths->setCurrentIndex(i);
        pinhole.OnBeamPathChanged();
    }
    ASSERT_TRUE(adjust.IsLoaded());
    ASSERT_NE(adjust.Mask() & 1, 0) << "a delivered beam path lights channel 1";
    const std::string name = adjust.BeamPathName();
    // Every other channel of the mask set by a step.
    if ((adjust.Mask() & 2) != 0) {
        pinhole.OnChannel(1);
        ASSERT_TRUE(adjust.Step(PinholeAxis::X, adjust.Position(PinholeAxis::X) + 1));
        pinhole.OnChannel(0);
    }
    // Nothing asked the beam paths for an entry they do not have.
    EXPECT_TRUE(m_host.shown.empty()) << ::testing::PrintToString(m_host.shown);
    // The data server's adjustment runs in a window of its own; a person takes its result.
    QTimer taker;
    int runs = 0;
    QObject::connect(&taker, &QTimer::timeout, [&] {
        // The reminder that comes first (the tube slider's position) is read and closed.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* note = qobject_cast<QDialog*>(modal);
            note && note != &pinhole && !qobject_cast<ostra::CAutoPinholeAdjustDialog*>(note))
            note->accept();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* run = qobject_cast<ostra::CAutoPinholeAdjustDialog*>(w);
            if (!run || !run->isVisible())
                continue;
            ++runs;
            if (run->IsRunning())
                continue;
            auto* ok = qobject_cast<QAbstractButton*>(platform::findControl(run, kOkId));
            if (ok && ok->isEnabled() && run->Painted().history.valid[ostra::kAxisZ][0])
                ok->click();
            else if (!m_host.shown.empty())
                run->reject();
        }
    });
    taker.start(50);
    ASSERT_TRUE(database.Driver().Call<Database::BeamPathMoveSilent>(name));
    const double dateBefore =
        database.BeamPath().Driver().Call<BeamPath::PinholeAdjustment>().value;
    platform::clearDialogLog();
    QWidget* adjustZ = pinhole.Control(kAdjustZButtonId);
    ASSERT_TRUE(adjustZ && adjustZ->isEnabled());
    // The click runs the adjustment's window modal, shown to a person: the click returns once
    // it closed.
    platform::setNonInteractive(false);
    QTest::mouseClick(adjustZ, Qt::LeftButton);
    platform::setNonInteractive(true);
    taker.stop();
    ASSERT_GT(runs, 0) << "the data server's adjustment ran\n"
                       << test_support::ShownBoxes() << ::testing::PrintToString(m_host.shown);
    const std::int32_t found = adjust.ChannelRecord(0).position[2];
    EXPECT_GT(found, 0) << LastShown();
    const auto sent = server.MeasureParameters().BeamPath().Driver();
    EXPECT_EQ(found, static_cast<std::int32_t>(
                         std::trunc(sent.Call<BeamPath::DetectorPinholePositionZ>(0))));
    ASSERT_TRUE(database.Driver().Call<Database::BeamPathMoveSilent>(name));
    const auto kept = database.BeamPath().Driver();
    EXPECT_EQ(kept.Call<BeamPath::DetectorPinholePositionZ>(0), found);
    const double date = kept.Call<BeamPath::PinholeAdjustment>().value;
    EXPECT_GT(date, dateBefore) << "every channel of the mask is set\n"
                                << test_support::ShownBoxes();
    EXPECT_NEAR(date, platform::oleDateNowLocal(), 1.0 / 24) << "today, this hour";
    EXPECT_FALSE(pinhole.Control(kLastAdjustmentTextId)->property("text").toString().isEmpty());
    KeepShot(pinhole, "FLUCTOR_PINHOLE_SHOT");
    pinhole.close();
    kyr->values.clear();
}

} // namespace
} // namespace fluctor
