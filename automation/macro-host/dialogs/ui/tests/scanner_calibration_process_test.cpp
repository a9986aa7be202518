// The scanner calibration's instrument on the offline instrument in a process of its own, the
// data server in this one: a read-back of a line starts, ends with the signal processor's
// scan-end event and answers its positions, and the configuration and the scanner phases read
// back as they were; the stored sets of the scanners are read as rows.
#include <automation/macro-host/dialogs/mavik_calibration_instrument.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_server_process_fixture.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/events/system_event_listener.h>
#include <automation/object-model/hardware-objects/scanner_calibration.h>

#include <data-server/interface/acquisition_interfaces.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
} // namespace kyr7vba
