// The scanner calibration's instrument on the offline instrument in a process of its own, the
// data server in this one: a read-back of a line starts, ends with the signal processor's
// scan-end event and answers its positions, and the configuration and the scanner phases read
// back as they were; the stored sets of the scanners are read as rows; and a calibration run
// from the Tools object's dialog converges on the offline scanner and stores its correction.
#include <automation/macro-host/dialogs/mavik_calibration_instrument.h>
#include <automation/macro-host/dialogs/ui/info_dialog_modal.h>
#include <automation/macro-host/dialogs/ui/scanner_calibration_dialog.h>
#include <automation/macro-host/dialogs/ui/scanner_calibration_graphic.h>
#include <automation/macro-host/dialogs/ui/speed_selection_page.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_server_process_fixture.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/events/system_event_listener.h>
#include <automation/object-model/hardware-objects/scanner_calibration.h>

#include <data-server/interface/acquisition_interfaces.h>

#include <platform/testing/qt_wait_until.h>

#include <automation/interface/kyr7_rows.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <numbers>
#include <span>

namespace kyr7vba {
namespace {

using R = ostra::IOleRecording;
using platform::testing::WaitProcessingEvents;

struct ScanEndCount : CSystemEventListener {
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName, std::int32_t&,
                         platform::Variant&) override {
        if (eventNr == 8 && objectName == "Dsp1")
            ++ends;
    }
    int ends = 0;
};

class ScannerCalibrationProcessTest : public test_support::DialogServerProcessFixture {
protected:
    void SetUp() override {
        DialogServerProcessFixture::SetUp();
        ASSERT_TRUE(Root().Login(1));
        ASSERT_TRUE(m_server.Application()->Listeners().AddDialog(&m_events));
        const std::shared_ptr<IKyrRoot> root = m_services.ScanSetup();
        ASSERT_TRUE(root);
        CalibrationInstrumentLinks links;
        links.dataServer = m_services.DataServer();
        links.configuration = root->GetRecording();
        links.hardware = root->GetHardware();
        m_config.AttachDispatch(links.configuration);
        ASSERT_TRUE(m_config.IsBound());
        ASSERT_TRUE(m_dsps.Attach(links.hardware));
        m_instrument.emplace(std::move(links));
    }
    void TearDown() override {
        m_instrument.reset();
        m_dsps.Release();
        m_config.ReleaseDispatch();
        (void)m_server.Application()->Listeners().RemoveDialog(&m_events);
        DialogServerProcessFixture::TearDown();
    }

    ScanEndCount m_events;
    CDispatchDriver<OleRecordingFace> m_config;
    CMavikDSPs m_dsps;
    std::optional<CMavikCalibrationInstrument> m_instrument;
};

TEST_F(ScannerCalibrationProcessTest, AReadbackAnswersItsLineAndLeavesConfigurationAndPhases) {
    ASSERT_TRUE(SetPhase(m_dsps, 0.5, -0.25));
    const std::string name = m_config.Call<R::Name>();
    const std::int32_t samples = m_config.Call<R::SamplesPerLine>();
    const std::int32_t lines = m_config.Call<R::LinesPerPlane>();
    const std::string mode = m_config.Call<R::ScanMode>();
    const double zoom = m_config.Call<R::ZoomX>();
    const double rotation = m_config.Call<R::Rotation>();

    const ReadbackTiming timing = TimingForLineFrequency(651.04).value();
    ASSERT_TRUE(m_instrument->StartReadback(timing.samples, 9, 0));
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_events.ends > 0; }));
    std::int32_t positions = 0;
    const platform::Variant vector = m_instrument->ReadbackVector(positions);
    EXPECT_EQ(positions, timing.samples);
    const auto values = ReadbackValues(vector);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->size(), 2 * std::size_t(timing.samples));

    EXPECT_EQ(m_config.Call<R::Name>(), name);
    EXPECT_EQ(m_config.Call<R::SamplesPerLine>(), samples);
    EXPECT_EQ(m_config.Call<R::LinesPerPlane>(), lines);
    EXPECT_EQ(m_config.Call<R::ScanMode>(), mode);
    EXPECT_DOUBLE_EQ(m_config.Call<R::ZoomX>(), zoom);
    EXPECT_DOUBLE_EQ(m_config.Call<R::Rotation>(), rotation);
    // As the signal processor keeps them (in single precision).
    EXPECT_NEAR(GetPhase(m_dsps, 1), 0.5, 1e-6);
    EXPECT_NEAR(GetPhase(m_dsps, 2), -0.25, 1e-6);

    // While the phases are both 0 nothing is written back; a second read-back of the same count
    // finds its line again.
    ASSERT_TRUE(SetPhase(m_dsps, 0.0, 0.0));
    const int before = m_events.ends;
    ASSERT_TRUE(m_instrument->StartReadback(timing.samples, 9, 1));
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_events.ends > before; }));
    EXPECT_DOUBLE_EQ(m_config.Call<R::Rotation>(), rotation);
}

TEST_F(ScannerCalibrationProcessTest, TrialSetsReachBothScannersAndTheStoredOnesReadAsRows) {
    const auto set = InitialCoefficients(4.069, 10, DefaultScannerResponse()).value();
    for (const int axis : {0, 1}) {
        SCOPED_TRACE(axis);
        EXPECT_TRUE(m_instrument->LoadCoefficients(axis, 0, 9765, set));
        // Without a stored set the run falls back to the first one; a stored one has its rows.
        if (const auto stored = m_instrument->ReadStoredCoefficients(axis, 0)) {
            EXPECT_LE(stored->set.count, kMaxCalibrationRows);
            for (int k = stored->set.count; k < kMaxCalibrationRows; ++k)
                EXPECT_EQ(stored->set.rows[std::size_t(k)].gain, 0.0);
        }
    }
    const auto speed = m_instrument->CurrentScanSpeed();
    ASSERT_TRUE(speed);
    EXPECT_GE(*speed, 1);
    EXPECT_LE(*speed, 10);
    if (const auto response = m_instrument->ReadResponse()) {
        for (const CalibrationRow& row : *response)
            EXPECT_TRUE(std::isfinite(row.gain));
    }
}

// The pixels of one colour in a picture: how many, and their highest and lowest rows.
struct ColourBand {
    int count = 0;
    int top = 1 << 30;
    int bottom = -1;
};

ColourBand BandOf(const QImage& shot, const QRect& area, QColor colour) {
    ColourBand band;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixelColor(x, y) == colour) {
                ++band.count;
                band.top = std::min(band.top, y);
                band.bottom = std::max(band.bottom, y);
            }
    return band;
}

TEST_F(ScannerCalibrationProcessTest, ACalibrationOfTheFirstSpeedOnXConvergesAndIsStored) {
    ASSERT_TRUE(SetPhase(m_dsps, 0.5, -0.25));
    const std::string name = m_config.Call<R::Name>();
    const std::int32_t samples = m_config.Call<R::SamplesPerLine>();
    const std::string mode = m_config.Call<R::ScanMode>();
    const double rotation = m_config.Call<R::Rotation>();

    // The dialog as the Tools object opens it: speed 1 on x alone, with the graphic.
    std::string status;
    QImage shot;
    QRect graphic;
    test_support::OnceOpen<CScannerCalibrationDialog>([&](CScannerCalibrationDialog& dialog) {
        CSpeedSelectionPage& page = *dialog.Page();
        page.SetAutoCalibration(false);
        page.Model().SelectSpeed(0);
        page.Model().SetAxis(0);
        Control<QCheckBox>(dialog, kDisplayGraphicId)->click();
        test_support::OnceOpen<CInfoDialogModal>(
            [](CInfoDialogModal& box) { box.done(platform::IDOK); });
        Control<QPushButton>(dialog, kCalibrateId)->click();
        CScannerCalibration& run = *dialog.Calibration();
        EXPECT_TRUE(run.IsRunning());
        EXPECT_TRUE(
            WaitProcessingEvents([&] { return !run.IsRunning(); }, std::chrono::seconds(60)));
        status = Control<QLabel>(dialog, kCalibrationStatusTextId)->text().toStdString();
        shot = test_support::Shot(dialog, "scanner_calibration");
        graphic = QRect(dialog.Graphic()->mapTo(&dialog, QPoint()), dialog.Graphic()->size());
        Control<QPushButton>(dialog, kCalibrationCloseId)->click();
    });
    platform::Expected<platform::Variant> opened = platform::invokeDispatch(
        m_server.Root().get(), IKyr7::ShowScannerCalibDialog.id, platform::InvokeKind::Method, {});
    ASSERT_TRUE(opened.ok());
    EXPECT_TRUE(opened->toBool().valueOr(false)) << "closed with OK";
    EXPECT_EQ(status, "ready");

    // The graphic: the model (green, drawn last) spans the triangle of 1401 about the middle of
    // 0 .. 4095 and covers most of the measured line (red) and the ideal one (black), whose
    // sharp turns stand out beyond it; the error (blue) stays about the middle.
    ASSERT_FALSE(shot.isNull());
    const QRect inside = graphic.adjusted(1, 1, -1, -1);
    const auto row = [&](double position) {
        return graphic.bottom() - 1 - static_cast<int>((graphic.height() - 3) * position / 4095.0);
    };
    const ColourBand model = BandOf(shot, inside, QColor(0, 255, 0));
    EXPECT_GT(model.count, graphic.width());
    EXPECT_NEAR(model.top, row(2048 + 1401 * 1.2), graphic.height() / 20);
    EXPECT_NEAR(model.bottom, row(2048 - 1401 * 1.2), graphic.height() / 20);
    const ColourBand ideal = BandOf(shot, inside, Qt::black);
    EXPECT_GT(ideal.count, 10);
    EXPECT_LE(ideal.top, model.top);
    EXPECT_GE(ideal.bottom, model.bottom);
    const ColourBand measured = BandOf(shot, inside, Qt::red);
    EXPECT_GT(measured.count, 10);
    EXPECT_GE(measured.top, ideal.top);
    EXPECT_LE(measured.bottom, ideal.bottom);
    const ColourBand error = BandOf(shot, inside, Qt::blue);
    EXPECT_GT(error.count, graphic.width() / 2);
    EXPECT_GE(error.top, row(2048 + 1401));
    EXPECT_LE(error.bottom, row(2048 - 1401));

    const auto stored = m_instrument->ReadStoredCoefficients(0, 0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pixelClock, 9765);
    ASSERT_EQ(stored->set.count, 10);
    // Each harmonic's phase is ahead of the scanner's lag at its frequency (a resonance at
    // 1450 Hz damped 0.4 and 20 us, the offline x scanner) by the speed's phase shift, 0.15
    // degrees in the harmonic's own period; the gains make up for the scanner's gain.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const auto& stored_row = stored->set.rows[std::size_t(k)];
        const double h = 2 * k + 1;
        const double r = h * 4.069 / 1450.0;
        const double lag =
            std::atan2(0.8 * r, 1 - r * r) * 180 / std::numbers::pi + 360 * h * 4.069 * 20e-6;
        const double gain = 1 / std::hypot(1 - r * r, 0.8 * r);
        const std::span<const double> taper = TaperWeights(10);
        EXPECT_NEAR(stored_row.frequency, h * 4.069, 0.01);
        EXPECT_NEAR(stored_row.phase, -lag + h * 0.15, 0.5);
        EXPECT_NEAR(stored_row.gain / (gain * taper[0] / taper[std::size_t(k)]), 1.0, 0.03);
    }

    EXPECT_EQ(m_config.Call<R::Name>(), name);
    EXPECT_EQ(m_config.Call<R::SamplesPerLine>(), samples);
    EXPECT_EQ(m_config.Call<R::ScanMode>(), mode);
    EXPECT_DOUBLE_EQ(m_config.Call<R::Rotation>(), rotation);
    EXPECT_NEAR(GetPhase(m_dsps, 1), 0.5, 1e-6);
    EXPECT_NEAR(GetPhase(m_dsps, 2), -0.25, 1e-6);
}

TEST_F(ScannerCalibrationProcessTest, ClosingOrEndingTheDialogDuringARunPutsEverythingBack) {
    ASSERT_TRUE(SetPhase(m_dsps, 0.5, -0.25));
    const std::string name = m_config.Call<R::Name>();
    const std::int32_t samples = m_config.Call<R::SamplesPerLine>();
    struct Case {
        const char* how;
        bool endedWithOk;
    };
    for (const Case& c : {Case{"&Close", true}, Case{"ended from outside", false}}) {
        SCOPED_TRACE(c.how);
        bool openAfterClose = false;
        test_support::OnceOpen<CScannerCalibrationDialog>([&](CScannerCalibrationDialog& dialog) {
            dialog.Page()->SetAutoCalibration(false);
            test_support::OnceOpen<CInfoDialogModal>(
                [](CInfoDialogModal& box) { box.done(platform::IDOK); });
            Control<QPushButton>(dialog, kCalibrateId)->click();
            EXPECT_TRUE(dialog.Calibration()->IsRunning());
            if (c.endedWithOk) {
                // The dialog stays until the read-back under way has ended.
                Control<QPushButton>(dialog, kCalibrationCloseId)->click();
                openAfterClose = dialog.isVisible();
            } else {
                (void)platform::endActiveModal(platform::IDCANCEL);
            }
        });
        platform::Expected<platform::Variant> opened =
            platform::invokeDispatch(m_server.Root().get(), IKyr7::ShowScannerCalibDialog.id,
                                     platform::InvokeKind::Method, {});
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(opened->toBool().valueOr(false), c.endedWithOk);
        EXPECT_EQ(openAfterClose, c.endedWithOk);
        EXPECT_EQ(m_config.Call<R::Name>(), name);
        EXPECT_EQ(m_config.Call<R::SamplesPerLine>(), samples);
        EXPECT_NEAR(GetPhase(m_dsps, 1), 0.5, 1e-6);
        EXPECT_NEAR(GetPhase(m_dsps, 2), -0.25, 1e-6);
        // Nothing was stored.
        const auto stored = m_instrument->ReadStoredCoefficients(0, 0);
        EXPECT_TRUE(!stored || stored->set.count == 0);
        // The read-back started then ends before the next dialog starts.
        ASSERT_TRUE(WaitProcessingEvents([&] { return !m_instrument->IsScanningOrBleaching(); }));
    }
}

} // namespace
} // namespace kyr7vba
