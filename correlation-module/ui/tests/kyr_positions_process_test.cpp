// Correlation positions picked in a scan window, from end to end: the data server in this process
// with its own windows, its hardware a separate mavik on the offline instrument with a scanning
// head and the correlation unit. A plane is scanned into an XY window; in the Method Measurement
// dialog "Kyr" and "Select" are switched on, a click in the image picks a position and "Add Pos"
// lists it, its mark appears over the image; the measurement started through
// IOstra.FcsStartMeasure measures that one position into a correlation window with one curve, and
// "Mark Pos" burns a cross into the recording's own overlay. On a display (the Xvfb run) the
// clicks are the real pointer's, and with KYR_POSITIONS_SHOT set the screen is kept as a PNG.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/correlation/dialogs/ui/tests/dialog_test_support.h>
#include <data-server/correlation/dialogs/ui/tests/fcs_session_process_fixture.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_data_set.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/fcs_method_settings.h>
#include <data-server/correlation/model/fcs_sample_carrier.h>
#include <data-server/correlation/model/ole_fcs_document.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/module/message_dialog_host.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>
#include <data-server/views/painter_overlay_records.h>
#include <data-server/views/ui/recording_view.h>

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/tests/fake_fcs_objects.h>
#include <correlation-module/ui/method_measure_dialog.h>
#include <correlation-module/ui/tests/measurement_wait.h>
#include <correlation-module/ui/tests/pointer_click.h>
#include <correlation-module/ui/tests/windowed_host.h>

#include <platform/base/answers.h>
#include <platform/ui/application.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <cstdlib>

namespace fluctor {
namespace {

using ostra::testing::PumpUntil;
using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using P = ostra::IOleFcsMeasureParameters;

using KyrProcess = ostra::testing::FcsSessionProcess<test_support::WindowedHost>;

// On a display, a click with the real pointer (xdotool) at the widget's point; offscreen, the
// same click sent to the widget.
void ClickAt(QWidget* widget, QPoint point) {
    ASSERT_NE(widget, nullptr);
    // Layouts that a change asked for are done first, so that the point is where it is shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        ASSERT_TRUE(PumpUntil(
            [&] { return QApplication::widgetAt(widget->mapToGlobal(point)) == widget; }, 5000))
            << "nothing covers the point";
        const QPoint at = widget->mapToGlobal(point);
        ASSERT_TRUE(test_support::XdotoolClick(at));
    } else {
        // The views read the pointer's place: it goes there first, as a person's would.
        QCursor::setPos(widget->mapToGlobal(point));
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    }
}

void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ClickAt(widget, widget->rect().center());
}

// The pixels that differ between two grabs of one widget, and the box around them.
struct Change {
    int pixels = 0;
    QRect box;
};
Change Difference(const QImage& before, const QImage& after) {
    Change change;
    if (before.size() != after.size())
        return change;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++change.pixels;
                change.box |= QRect(x, y, 1, 1);
            }
    return change;
}

TEST_F(KyrProcess, APositionPickedInTheScanWindowIsMeasuredAndBurned) {
    auto* root = dynamic_cast<ostra::COstraSessionRoot*>(m_session.get());
    ASSERT_NE(root, nullptr) << "the data server runs in this process";
    // The correlation control comes with the first of its members.
    const ComPtr<IDispatch> parameters = Call("FcsMeasureParameters").toDispatch().valueOr(nullptr);
    auto* method = dynamic_cast<ostra::CFcsMeasureParameters*>(parameters.get());
    ASSERT_NE(method, nullptr);
    ASSERT_EQ(Call("IsFcsKyr").toI2().valueOr(0), -1) << "a scanning head with the unit";

    // The stage and the focus initialised (the warning before it answered OK), so that the scan
    // records where it lies.
    platform::presetAnswer("Warning", 1);
    ASSERT_EQ(Call("FcsCheckStageInitialization").toI2().valueOr(0), -1) << LastShown();

    // ---- a plane scanned into its XY window ----
    auto* setup = dynamic_cast<ostra::CScanSetupBinding*>(root->GetScanSetup());
    ASSERT_NE(setup, nullptr);
    ComPtr<ostra::COleRecording> live(setup->GetLiveRecording());
    ostra::test_support::Put(live.get(), "ScanMode", Variant("Plane"));
    ostra::test_support::Put(live.get(), "SamplesPerLine", Variant(128));
    ostra::test_support::Put(live.get(), "LinesPerPlane", Variant(128));
    ostra::test_support::AddScanTrack(*live);
    ASSERT_TRUE(Call("StartScan").toDispatch().valueOr(nullptr)) << LastShown();
    ASSERT_TRUE(PumpUntil(
        [&] { return Call("IsScanning").toI2().valueOr(-1) == 0 && !live->IsHardwareScanning(); },
        60000));
    auto& recordings = dynamic_cast<ostra::CSessionRecordingSet&>(*root->GetSessionDocuments());
    ASSERT_EQ(recordings.GetDocuments().size(), 1U);
    ostra::CRecordingDocument* document = recordings.GetDocuments().front();
    auto* windows = dynamic_cast<ostra::CRecordingWindowManager*>(&document->GetWindowManager());
    ASSERT_NE(windows, nullptr);
    ostra::CRecordingView* xy = windows->View(ostra::RecordingWindowType::kXy);
    ASSERT_NE(xy, nullptr);
    QWidget* frame = xy->window();
    frame->resize(500, 500);
    frame->show();
    frame->raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));

    // ---- the dialog: "Kyr", then "Select" ----
    auto kyr = test_support::MakeFake("Kyr7");
    CFcsDataServer server(m_session, test_support::Dispatch(kyr));
    auto profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(m_folder / "fluctor"));
    CMethodMeasureDlg dialog(profile);
    dialog.AttachDataServer(&server);
    ASSERT_TRUE(dialog.CreateModeless());
    const QPoint beside = frame->frameGeometry().topRight() + QPoint(10, 0);
    dialog.move(beside);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The real pointer clicks where the window lies on the display: it has got there first.
    ASSERT_TRUE(PumpUntil([&] { return dialog.frameGeometry().topLeft() == beside; }, 5000));
    ASSERT_NE(dialog.Model(), nullptr);
    Click(dialog.Control(kMeasureKyrCheck));
    ASSERT_TRUE(PumpUntil([&] { return dialog.Model()->ImagePositions(); }, 20000));
    Click(dialog.Control(kMeasurePickButton));
    ASSERT_TRUE(PumpUntil([&] { return dialog.Model()->Picking(); }, 20000));
    ASSERT_TRUE(PumpUntil([&] { return xy->GetMouseMode() == 7; }, 20000))
        << "the view picks positions";

    // ---- a click in the image picks a position; "Add Pos" lists it and shows its mark ----
    const QImage before = xy->grab().toImage();
    const QPoint pickAt(xy->width() / 3, xy->height() / 3);
    ClickAt(xy, pickAt);
    ASSERT_TRUE(PumpUntil(
        [&] {
            double x = 0, y = 0, z = 0;
            return root->FcsGetKyrCoordinates(x, y, z) != 0 && (x != 0.0 || y != 0.0);
        },
        20000));
    ASSERT_TRUE(PumpUntil([&] { return dialog.Control(kMeasureAddPosition)->isEnabled(); }, 5000));
    Click(dialog.Control(kMeasureAddPosition));
    ASSERT_TRUE(PumpUntil([&] { return dialog.Model()->Positions().GetUsedCount() == 1; }, 20000));
    ostra::CFcsSampleCarrier* carrier = method->GetSampleCarrierObject();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->GetNumberSamplePositions(), 1);
    ostra::CVectorOverlayModel* marks =
        xy->Links().Overlay().GetEditModel(ostra::OverlayEditMode::kPosition);
    ASSERT_NE(marks, nullptr) << "the marks are attached to the view";
    EXPECT_GE(marks->GetNumberElements(), 2) << "the listed position's and the picked one's";
    (void)PumpUntil([] { return false; }, 300);
    const QImage after = xy->grab().toImage();
    const Change change = Difference(before, after);
    EXPECT_GT(change.pixels, 20) << "the marks are drawn";
    EXPECT_TRUE(change.box.adjusted(-30, -30, 30, 30).contains(pickAt))
        << "around the picked point; changed " << change.box.x() << "," << change.box.y() << " "
        << change.box.width() << "x" << change.box.height();
    if (const char* shot = std::getenv("KYR_POSITIONS_SHOT"); shot && *shot)
        (void)QGuiApplication::primaryScreen()->grabWindow(0).save(shot);

    // ---- the measurement of that position, started by "Start" ----
    // One auto-correlation of channel 1 for half a second, on an adjusted beam path of the
    // method database.
    method->PutInteger(ostra::SettingIndex(P::KineticsCount), 1);
    method->PutInteger(ostra::SettingIndex(P::MeasureRepeatCount), 1);
    method->PutReal(ostra::SettingIndex(P::MeasureTime), 0.5);
    method->PutEntryCount<ostra::CFcsCorrelationEntry>(1);
    method->PutEntryInteger<ostra::CFcsCorrelationEntry>(0, 0, 1);
    method->PutEntryInteger<ostra::CFcsCorrelationEntry>(0, 1, 0);
    ASSERT_TRUE(server.MethodDatabase().Driver().Call<ostra::IOleFcsMethodDatabase::BeamPathAdd>());
    const auto path = server.MethodDatabase().BeamPath().Driver();
    path.Put<ostra::IOleFcsBeamPath::Name>(std::string("Picking Path"));
    path.Put<ostra::IOleFcsBeamPath::PinholeAdjustment>(platform::OleDate{46000.5});
    ASSERT_TRUE(server.SelectBeamPath("Picking Path"));
    auto* task = dialog.Control(kMeasureTaskEdit);
    ASSERT_NE(task, nullptr);
    QTest::keyClicks(task, "  Picked ");
    const QWidgetList shownBefore = QApplication::topLevelWidgets();
    platform::clearDialogLog();
    Click(dialog.Control(kMeasureStart));
    ostra::CFcsDocument* measured = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] { return (measured = test_support::FirstCorrelationDocument(*root)) != nullptr; },
        20000))
        << "Start was refused: "
        << (platform::dialogLog().empty() ? LastShown() : platform::dialogLog().back().text);
    EXPECT_EQ(method->GetText(ostra::SettingIndex(P::MeasureTask)), "Picked") << "trimmed";
    ASSERT_TRUE(PumpUntil([&] { return test_support::MeasurementEnded(*root, *measured); }, 90000))
        << LastShown();
    ostra::CFcsDataContainer* container = measured->GetDataContainer();
    ASSERT_NE(container, nullptr);
    std::int32_t channels = 0, correlations = 0, repeats = 0, kinetics = 0, positions = 0;
    ASSERT_TRUE(
        container->GetDataSetDimensions(0, channels, correlations, repeats, kinetics, positions));
    EXPECT_EQ(positions, 1) << "the one picked position";
    EXPECT_EQ(container->GetTotalNumberCorrelations(), 1) << "one curve";
    std::vector<double> values, lags;
    EXPECT_GT(container->GetDataSet(0)->GetCorrelation(0, 0, 0, 0, values, lags), 10);
    EXPECT_EQ(measured->GetTitle().rfind("Picked", 0), 0U) << measured->GetTitle();
    EXPECT_TRUE(measured->GetWindowManager().HasUsableFrame()) << "the correlation window opened";

    // The correlation window goes below the scan window, clear of the dialog.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !shownBefore.contains(w))
            w->setGeometry(0, frame->frameGeometry().bottom() + 40, 480, 400);

    // ---- "Mark Pos" burns a cross into the recording's overlay ----
    ASSERT_TRUE(dialog.Control(kMeasureMarkPositions)->isEnabled());
    Click(dialog.Control(kMeasureMarkPositions));
    ostra::CVectorOverlayModel* image = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            image = xy->Links().Painter()->GetOverlayModel(xy->Links().GetImageContainer(), false);
            return image && image->GetNumberElements() == 2;
        },
        20000));
    EXPECT_EQ(image->GetElementType(0), ostra::OverlayMode::kLine);
    EXPECT_EQ(image->GetElementType(1), ostra::OverlayMode::kLine);
    EXPECT_FALSE(image->IsElementMovable(0)) << "burned crosses stay where they are";
    EXPECT_EQ(marks->GetNumberElements(), 4) << "the normal marks are back";

    dialog.reject();
    (void)Call("FcsStopMeasureAndWait");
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
