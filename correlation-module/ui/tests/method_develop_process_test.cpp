// The Method Optimization window from end to end: the data server with its own windows in this
// process, its hardware a separate mavik on the offline instrument. On the pages the measure time
// and channel 1's pinhole diameter are changed and a chamber of an orientated carrier is chosen;
// "Measure" runs a one-position measurement whose data set's copy of the method holds those
// values, and its correlation window opens. "Save" stores the method under the name on the
// instrumentation page, and the Method Selection dialog lists it. On a display (the Xvfb run)
// the clicks are the real pointer's, and FLUCTOR_DEVELOP_SHOT_1 ... _3 keep the screen with each
// page as a PNG.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/correlation/dialogs/ui/fcs_save_dialogs.h>
#include <data-server/correlation/dialogs/ui/tests/dialog_test_support.h>
#include <data-server/correlation/dialogs/ui/tests/fcs_session_process_fixture.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_data_set.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/session/session_root.h>

#include <correlation-module/carrier_definition.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/tests/fake_fcs_objects.h>
#include <correlation-module/ui/develop_conf_page.h>
#include <correlation-module/ui/develop_evaluate_page.h>
#include <correlation-module/ui/develop_meas_page.h>
#include <correlation-module/ui/method_develop_frame.h>
#include <correlation-module/ui/method_select_dialog.h>
#include <correlation-module/ui/tests/measurement_wait.h>
#include <correlation-module/ui/tests/pointer_click.h>
#include <correlation-module/ui/tests/process_shots.h>
#include <correlation-module/ui/tests/windowed_host.h>

#include <hardware-control/interface/family_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/mavik_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/ui/application.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_slider.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace fluctor {
namespace {

using ostra::testing::PumpUntil;
using platform::Variant;
using BeamPath = ostra::IOleFcsBeamPath;
using Carrier = ostra::IOleFcsSampleCarrier;
using Database = ostra::IOleFcsMethodDatabase;
using Parameters = ostra::IOleFcsMeasureParameters;

using DevelopProcess = ostra::testing::FcsSessionProcess<test_support::WindowedHost>;
using test_support::KeepShot;

constexpr int kWaitMs = 20000;

bool ClickThenWait(QWidget* widget, const std::function<bool()>& done) {
    return widget && test_support::ClickAndWait(widget, widget->rect().center(), done, kWaitMs);
}

// The offline instrument's lasers start off: a person switches them on in the hardware
// control program, as this does through a document of its own.
bool SwitchOnLasers() {
    auto document = platform::createObject(mavik::kMavikDocumentProgId);
    if (!document.ok())
        return false;
    auto hardware = platform::call<mavik::IMavik::pHardwareObjects>(*document);
    if (!hardware.ok() || !*hardware)
        return false;
    auto lasers = platform::call<mavik::IHardware::pLasers>(*hardware);
    if (!lasers.ok() || !*lasers)
        return false;
    using Lasers = mavik::FamilyCommonRows<mavik::kLaserIds>;
    const std::int32_t count = platform::call<Lasers::lCount>(*lasers).valueOr(0);
    for (std::int32_t i = 0; i < count; ++i) {
        auto laser = platform::call<Lasers::pItem>(*lasers, Variant(i));
        if (!laser.ok() || !*laser ||
            !platform::put<mavik::ILaser::lState>(*laser, std::int32_t{1}).ok())
            return false;
    }
    return count > 0;
}

// Replaces an edit's text as a person types it.
void Retype(QWidget* control, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

TEST_F(DevelopProcess, ValuesChangedOnThePagesAreMeasuredAndTheMethodIsSaved) {
    auto* root = dynamic_cast<ostra::COstraSessionRoot*>(m_session.get());
    ASSERT_NE(root, nullptr) << "the data server runs in this process";
    auto kyr = test_support::MakeFake("Kyr7");
    CFcsDataServer server(m_session, test_support::Dispatch(kyr));
    auto profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(m_folder / "fluctor"));
    const auto parameters = server.MeasureParameters().Driver();
    auto& database = server.MethodDatabase();

    // ---- the stage initialised (the warning before it answered OK), an orientated carrier ----
    platform::presetAnswer("Warning", 1);
    ASSERT_EQ(Call("FcsCheckStageInitialization").toI2().valueOr(0), -1) << LastShown();
    ASSERT_NE(StoreCarrierDefinition(server, "Develop Plate", {12, 9.0, 8, 9.0}),
              StoreOutcome::Failed);
    ASSERT_TRUE(database.Driver().Call<Database::SampleCarrierMoveSilent>("Develop Plate"));
    database.SampleCarrier().Driver().Put<Carrier::ReferencePositionX>(-0.040);
    database.SampleCarrier().Driver().Put<Carrier::ReferencePositionY>(0.030);
    ASSERT_TRUE(server.SelectSampleCarrier("Develop Plate"));
    parameters.Put<Parameters::MethodName>(std::string("Develop Start"));

    // ---- the window ----
    CMethodDevelopFrame frame(profile);
    frame.AttachDataServer(&server);
    frame.resize(640, 900);
    ASSERT_TRUE(frame.CreateModeless());
    // Clear of the hardware program's error log, which opens at the display's bottom left.
    frame.move(300, 20);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_TRUE(
        PumpUntil([&] { return frame.frameGeometry().topLeft() == QPoint(300, 20); }, 5000));
    ASSERT_NE(frame.Model(), nullptr) << test_support::ShownBoxes();
    // The data server's own windows (its error log among them) go beside the window.
    const auto clear = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &frame && w->isVisible() &&
                w->frameGeometry().intersects(frame.frameGeometry()))
                w->move(0, w->y());
    };
    clear();
    CMethodDevelopment& model = *frame.Model();
    CDevelopConfPage& conf = *frame.ConfPage();

    // The first delivered beam path that lights channel 1, made adjusted for its channels.
    auto* paths = qobject_cast<QComboBox*>(conf.Control(kConfBeamPathCombo));
    ASSERT_NE(paths, nullptr);
    ASSERT_GT(paths->count(), 0);
    ASSERT_TRUE(SwitchOnLasers());
    const auto device = server.Device().Driver();
    const auto usable = [&] {
        if ((model.Conf().ChannelMask() & 1) == 0)
            return false;
        for (int k = 0; k < 2; ++k) {
            const std::string& laser = model.Conf().LaserName(k);
            if (!laser.empty() && !device.Call<ostra::IOleFcsDevice::IsLaserOn>(laser))
                return false;
        }
        return true;
    };
    std::string tried;
    for (int i = 0; i < paths->count() && !usable(); ++i) {
        paths->setCurrentIndex(i);
        emit paths->activated(i);
        tried += paths->itemText(i).toStdString() + " (" + model.Conf().LaserName(0) + ", " +
                 model.Conf().LaserName(1) + ") ";
    }
    ASSERT_TRUE(usable()) << tried << test_support::ShownBoxes();
    const std::string pathName = model.Conf().values.beamPath;
    ASSERT_TRUE(database.Driver().Call<Database::BeamPathMoveSilent>(pathName));
    const auto path = database.BeamPath().Driver();
    path.Put<BeamPath::PinholeAdjustment>(platform::OleDate{46000.5});
    for (std::int32_t c = 0; c < path.Call<BeamPath::DetectorCount>(); ++c) {
        path.Put<BeamPath::DetectorPinholePositionX>(c, 100.0);
        path.Put<BeamPath::DetectorPinholePositionY>(c, 100.0);
        path.Put<BeamPath::DetectorPinholePositionZ>(c, 100.0);
    }
    std::int32_t visible = 0, ultraviolet = 0;
    server.CollimatorDefaults(visible, ultraviolet);
    if (path.Call<BeamPath::CollimatorCount>() > 0)
        path.Put<BeamPath::CollimatorPosition>(std::int32_t{0}, visible);
    if (path.Call<BeamPath::CollimatorCount>() > 1)
        path.Put<BeamPath::CollimatorPosition>(std::int32_t{1}, ultraviolet);
    // Channel 1 only, so that the measurement needs one laser line.
    for (const int box : {kConfChannel2Box, kConfCrossBox}) {
        auto* control = qobject_cast<QCheckBox*>(conf.Control(box));
        if (control && control->isVisible() && control->isChecked()) {
            ASSERT_TRUE(ClickThenWait(control, [&] { return !control->isChecked(); }));
        }
    }

    // ---- channel 1's pinhole to 150 µm, the method's name ----
    auto* pinhole = qobject_cast<platform::PackSlider*>(conf.Control(kConfPinhole1Slider));
    ASSERT_NE(pinhole, nullptr);
    ASSERT_TRUE(pinhole->isVisible());
    EXPECT_LE(model.Conf().PinholeMaximum(0), 200.0);
    pinhole->simulateDrag({120.0, 150.0});
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(model.Conf().values.pinhole[0] - 150.0) < 0.5; },
                          kWaitMs));
    EXPECT_NEAR(
        server.MeasureParameters().BeamPath().Driver().Call<BeamPath::DetectorPinholeDiameter>(
            std::int32_t{0}),
        150e-6, 1e-9);
    Retype(conf.Control(kConfNameEdit), "Developed E2E");
    clear();
    KeepShot(frame, "FLUCTOR_DEVELOP_SHOT_1");

    // ---- the analysis procedure: 2 s, once, at chamber "A - 2" ----
    ASSERT_TRUE(ClickThenWait(frame.PageRadio(kAnalysisPage),
                              [&] { return model.VisiblePage() == kAnalysisPage; }));
    CDevelopMeasPage& meas = *frame.MeasPage();
    Retype(meas.Control(kMeasTimeEdit), "2");
    Retype(meas.Control(kMeasRepeatEdit), "1");
    ASSERT_TRUE(model.Meas().CarrierLoaded()) << test_support::ShownBoxes();
    ASSERT_TRUE(model.Meas().Map().IsOrientated());
    clear();
    const MapPoint a2 = model.Meas().Map().ChamberCentrePixels(1);
    ASSERT_TRUE(test_support::ClickAndWait(
        meas.MapArea(), QPoint(a2.x, a2.y), [&] { return model.Meas().GetMeasurePosition() == 1; },
        kWaitMs))
        << test_support::ShownBoxes();
    KeepShot(frame, "FLUCTOR_DEVELOP_SHOT_2");
    ASSERT_TRUE(ClickThenWait(frame.PageRadio(kResultPage),
                              [&] { return model.VisiblePage() == kResultPage; }));
    KeepShot(frame, "FLUCTOR_DEVELOP_SHOT_3");

    // ---- "Measure" ----
    platform::clearDialogLog();
    const QWidgetList shownBefore = QApplication::topLevelWidgets();
    ostra::CFcsDocument* measured = nullptr;
    ASSERT_TRUE(ClickThenWait(
        frame.Button(kDevelopMeasure),
        [&] { return (measured = test_support::FirstCorrelationDocument(*root)) != nullptr; }))
        << "Measure was refused: " << test_support::ShownBoxes() << LastShown();
    ASSERT_TRUE(PumpUntil([&] { return test_support::MeasurementEnded(*root, *measured); }, 90000))
        << LastShown();
    ostra::CFcsDataContainer* container = measured->GetDataContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->GetDataSet(0), nullptr);
    ostra::CFcsMeasureParameters* copy = container->GetDataSet(0)->GetMeasureParameters();
    ASSERT_NE(copy, nullptr);
    const COleFcsMeasureParametersDriver method{platform::ComPtr<platform::IDispatch>(copy)};
    EXPECT_EQ(method.Call<Parameters::MeasureTime>(), 2.0);
    EXPECT_EQ(method.Call<Parameters::MeasureRepeatCount>(), 1);
    const auto copiedPath = method.Step<FcsBeamPathFace, Parameters::BeamPath>();
    EXPECT_NEAR(copiedPath.Call<BeamPath::DetectorPinholeDiameter>(std::int32_t{0}), 150e-6, 1e-9);
    EXPECT_EQ(copiedPath.Call<BeamPath::Name>(), pathName);
    EXPECT_TRUE(measured->GetWindowManager().HasUsableFrame()) << "the correlation window opened";
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !shownBefore.contains(w))
            w->setGeometry(0, 20, 290, 400);

    // ---- "Save": the data server asks for the name, a person takes the one on the page ----
    QTimer taker;
    int asked = 0;
    QObject::connect(&taker, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* save = qobject_cast<ostra::CSaveMethodDialog*>(w);
                save && save->isVisible()) {
                ++asked;
                save->OnCmdMsg(ostra::kIdOk, 0, nullptr);
            }
    });
    taker.start(50);
    platform::setNonInteractive(false);
    ASSERT_TRUE(ClickThenWait(frame.Button(kDevelopSave), [&] {
        return database.Driver().Call<Database::MethodMoveSilent>("Developed E2E");
    })) << test_support::ShownBoxes();
    platform::setNonInteractive(true);
    taker.stop();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(model.MethodLoaded());
    EXPECT_EQ(parameters.Call<Parameters::MethodName>(), "Developed E2E");

    CMethodSelectDlg selection(profile);
    selection.AttachDataServer(&server);
    selection.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&selection));
    bool listed = false;
    for (const MethodRow& row : selection.Rows())
        listed = listed || (row.name == "Developed E2E" && row.beamPath == pathName);
    EXPECT_TRUE(listed);
    selection.reject();

    ASSERT_TRUE(ClickThenWait(frame.Button(kDevelopClose), [&] { return !frame.isVisible(); }));
    // What the windows posted to one another is delivered while they all exist.
    (void)PumpUntil([] { return false; }, 500);
    kyr->values.clear();
}

} // namespace
} // namespace fluctor

int main(int argc, char** argv) {
    // Offscreen unless the run gives a display of its own (the Xvfb run).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
