// The scanner calibration dialog without an instrument: its speed selection page behind "More"
// and the access password, the page's rules, the warning before a run (Cancel changes nothing,
// OK starts a run that fails at once here and says so), "&Close" outside a run, and the graphic's
// colours and frame.
#include <automation/macro-host/dialogs/ui/scanner_calibration_dialog.h>
#include <automation/macro-host/dialogs/ui/scanner_calibration_graphic.h>
#include <automation/macro-host/dialogs/ui/speed_selection_page.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/info_dialog_modal.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <platform/ui/render.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <numbers>

namespace kyr7vba {
namespace {

using test_support::FakeServerObject;
using test_support::OnceOpen;

class ScannerCalibrationDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            platform::makeCom<FakeServerObject>(std::make_shared<FakeServerObject::Log>(), "root");
        // The dialog asks for the password through the root object, so no password window opens in
        // these tests. The fake refuses until a test changes this value, which it can do while the
        // dialog is open because the fixture keeps its own reference to root.
        root->values[IKyr7::DoPasswordCheckDialog.id] = platform::Variant(false);
        services.root = root;
    }
    // Runs the dialog, acting on it once it is open; its answer.
    int Run(std::function<void(CScannerCalibrationDialog&)> act) {
        // Registered before DoModal, which blocks until act or something it triggers ends the
        // dialog. An act that leaves the dialog open would hang the test.
        OnceOpen<CScannerCalibrationDialog>(std::move(act));
        CScannerCalibrationDialog dialog(services, nullptr);
        return dialog.DoModal();
    }

    platform::ComPtr<FakeServerObject> root;
    test_support::TestDialogServices services;
};

TEST_F(ScannerCalibrationDialogTest,
       MoreShowsThePageOnlyAfterThePasswordAndLessSwitchesAutoOnAgain) {
    const int answer = Run([&](CScannerCalibrationDialog& dialog) {
        auto* more = Control<QPushButton>(dialog, kCalibrationMoreId);
        CSpeedSelectionPage& page = *dialog.Page();
        EXPECT_EQ(dialog.windowTitle(), "Scanner Calibration");
        // The page exists from the start and is merely hidden, so this reference stays good
        // through More and Less.
        EXPECT_FALSE(page.isVisible());
        EXPECT_TRUE(Control<QWidget>(dialog, kProgressBarId)->isVisible()) << "auto at first";
        const int closedHeight = dialog.height();

        more->click();
        EXPECT_FALSE(page.isVisible()) << "a refused password";
        EXPECT_EQ(more->text(), "More");

        // Changes the answer while the dialog is open. The next click on More asks again, so an
        // earlier refusal is not remembered.
        root->values[IKyr7::DoPasswordCheckDialog.id] = platform::Variant(true);
        more->click();
        EXPECT_TRUE(page.isVisible());
        EXPECT_EQ(more->text(), "Less");
        EXPECT_GT(dialog.height(), closedHeight);
        EXPECT_GT(page.geometry().top(),
                  Control<QWidget>(dialog, kCalibrationStatusFrameId)->geometry().bottom());

        // Auto calibration off: the index, axis and phase shift can be chosen, no progress.
        Control<QCheckBox>(page, kSpeedAutoId)->click();
        EXPECT_FALSE(page.Model().AutoCalibration());
        EXPECT_FALSE(Control<QWidget>(dialog, kProgressBarId)->isVisible());
        EXPECT_TRUE(Control<QComboBox>(page, kSpeedIndexId)->isEnabled());
        // Indexes count from 0, so 9 is the tenth speed. Frequency and phase shift are not typed
        // here; the page fills them in from the chosen speed.
        Control<QComboBox>(page, kSpeedIndexId)->setCurrentIndex(9);
        Control<QRadioButton>(page, kSpeedAxisYId)->click();
        EXPECT_EQ(page.Model().SpeedIndex(), 9);
        EXPECT_EQ(page.Model().Axis(), 1);
        EXPECT_EQ(Control<QLineEdit>(page, kSpeedFrequencyId)->text(), "651.042");
        EXPECT_EQ(Control<QLineEdit>(page, kSpeedPhaseShiftId)->text(), "2.40");
        const QImage shot = test_support::Shot(dialog, "scanner_calibration_page");
        EXPECT_TRUE(test_support::DrawsText(shot, dialog, *Control<QWidget>(page, kSpeedAutoId)));

        // Less does more than hide the page: it puts the model back to automatic, first speed and
        // x axis, so choices made on the page do not stay in force unseen.
        more->click();
        EXPECT_FALSE(page.isVisible());
        EXPECT_EQ(more->text(), "More");
        EXPECT_TRUE(page.Model().AutoCalibration());
        EXPECT_EQ(page.Model().SpeedIndex(), 0) << "back to the first speed and axis";
        EXPECT_EQ(page.Model().Axis(), 0);
        EXPECT_TRUE(Control<QWidget>(dialog, kProgressBarId)->isVisible());
        EXPECT_EQ(dialog.height(), closedHeight);
        Control<QPushButton>(dialog, kCalibrationCloseId)->click();
    });
    EXPECT_EQ(answer, platform::IDOK) << "\"&Close\" outside a run ends with OK";
}

TEST_F(ScannerCalibrationDialogTest, APhaseShiftIsLimitedToTenDegreesAndWhatIsNoNumberIsUndone) {
    CSpeedSelectionPage page(nullptr);
    auto* phase = Control<QLineEdit>(page, kSpeedPhaseShiftId);
    Control<QCheckBox>(page, kSpeedAutoId)->click();
    // The rows act on one field in turn, so their order matters. 12 is cut to 10.00 and 3.456 is
    // rounded to 3.46; "x" is no number and brings back the 3.46 of the row before; -1 shows that
    // negative shifts are allowed.
    for (const auto& [typed, shown] : std::vector<std::pair<const char*, const char*>>{
             {"12", "10.00"}, {"3.456", "3.46"}, {"x", "3.46"}, {"-1", "-1.00"}}) {
        SCOPED_TRACE(typed);
        phase->setText(typed);
        // QLineEdit does not send editingFinished for a text set by code, so the test sends it as
        // Return or leaving the field would.
        emit phase->editingFinished();
        EXPECT_EQ(phase->text(), shown);
    }
    EXPECT_DOUBLE_EQ(page.Model().PhaseShift(), -1.0);
    EXPECT_TRUE(page.Model().Changed());
}

TEST_F(ScannerCalibrationDialogTest,
       CancelOnTheWarningChangesNothingAndOkWithoutAnInstrumentFails) {
    Run([&](CScannerCalibrationDialog& dialog) {
        auto* calibrate = Control<QPushButton>(dialog, kCalibrateId);
        std::string caption;
        // The click on Calibrate opens the warning and returns after it has closed, so caption is
        // filled in when it is compared below.
        OnceOpen<CInfoDialogModal>([&](CInfoDialogModal& box) {
            caption = box.windowTitle().toStdString();
            box.done(platform::IDCANCEL);
        });
        calibrate->click();
        EXPECT_EQ(caption, "Warning");
        EXPECT_EQ(dialog.Calibration()->StatusText(), "") << "nothing ran";
        EXPECT_TRUE(dialog.Page()->Model().AutoCalibration());

        // The first handler has served its one box, so the second warning needs its own.
        OnceOpen<CInfoDialogModal>([](CInfoDialogModal& box) { box.done(platform::IDOK); });
        calibrate->click();
        // Checked straight after the click without waiting for events: the run fails while
        // starting and is already idle again.
        EXPECT_EQ(dialog.Calibration()->GetState(), CScannerCalibration::State::Idle);
        EXPECT_EQ(Control<QLabel>(dialog, kCalibrationStatusTextId)->text(), "error");
        const QImage icon = Control<QLabel>(dialog, kCalibrationStatusIconId)->pixmap().toImage();
        // QImage compares unequal when the formats differ, so the expected icon is first converted
        // to the format of the one shown.
        EXPECT_EQ(icon, DialogIconImage(kCalibrationErrorIconId).convertToFormat(icon.format()));
        EXPECT_TRUE(calibrate->isEnabled());
        EXPECT_FALSE(Control<QWidget>(dialog, kCalibrationStopId)->isEnabled());
        // Escape is "&Close".
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Delivered at once, without the event queue. It also ends the dialog, so that Run can
        // return.
        QApplication::sendEvent(&dialog, &escape);
    });
}

TEST_F(ScannerCalibrationDialogTest, TheGraphicDrawsEachCurveInItsColourInsideAWhiteFramedGround) {
    // The calibration needs an instrument to be built, but no run is started here, so these
    // answers just satisfy the interface.
    struct NoInstrument : ICalibrationInstrument {
        bool IsScanningOrBleaching() override { return false; }
        std::optional<int> CurrentScanSpeed() override { return std::nullopt; }
        bool StartReadback(int, int, int) override { return false; }
        platform::Variant ReadbackVector(std::int32_t&) override { return {}; }
        bool LoadCoefficients(int, int, int, const CoefficientSet&) override { return true; }
        bool StoreCoefficients(int, int, int, const CoefficientSet&) override { return false; }
        std::optional<StoredCalibration> ReadStoredCoefficients(int, int) override { return {}; }
        void RestoreScanSettings(int) override {}
    } instrument;
    CSpeedSelectionModel page;
    CScannerCalibration calibration(instrument, page);
    // Four flat lines a quarter of the range apart over a line of 100 ms.
    const std::pair<CPlotSeries*, double> curves[] = {{&calibration.Ideal, 800},
                                                      {&calibration.Measured, 1600},
                                                      {&calibration.ErrorSeries, 2400},
                                                      {&calibration.Model, 3200}};
    for (const auto& [series, y] : curves) {
        // Room for 101 points, because the loop below adds x from 0 to 100 inclusive.
        ASSERT_TRUE(series->Allocate(101));
        for (int i = 0; i <= 100; ++i)
            series->Add(i, y);
    }
    QImage image(401, 201, QImage::Format_RGB32);
    // Grey is neither the frame's colour nor the ground's, so the black and white found below must
    // have been painted.
    image.fill(Qt::gray);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        PaintCalibrationGraphic(painter, image.rect(), calibration, 100.0);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << "the frame";
    EXPECT_EQ(image.pixelColor(400, 200), QColor(Qt::black));
    // Row 20 lies above the highest curve, which is drawn at about row 45, so no line can cover
    // the ground here.
    EXPECT_EQ(image.pixelColor(200, 20), QColor(Qt::white)) << "the ground";
    const QColor expected[] = {Qt::black, Qt::red, Qt::blue, QColor(0, 255, 0)};
    // The colours follow the order of curves. For c = 0 the value is 800: 198 * 800 / 4095 is
    // 38.7, cut to 38, which gives row 161. For c = 3 it is 3200, which gives row 45.
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        // y counts up from the bottom: 4095 at the top line inside the frame.
        const int row = 199 - static_cast<int>(198.0 * (c + 1) * 800 / 4095.0);
        // Looks one row to either side to allow for rounding in the drawing. The curves lie about
        // 39 rows apart, so a neighbour cannot be counted. Exactly one hit means that the line is
        // there and one pixel thick.
        int found = 0;
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(200, row + dy) == expected[c])
                ++found;
        EXPECT_EQ(found, 1);
    }
}

} // namespace
} // namespace kyr7vba
