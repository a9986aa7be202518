// The pinhole panel's automatic adjustment with the real pinhole library, on a real mavik booted
// in mode 1 on the simulated instrument, where the adjustment converges on the light model's
// optimum: a full adjustment stores the position it found and moves there, the fast one calls the
// library's fast member, STOP clicked twice cancels, and a server that ends mid-call is an
// automation error. Every way out leaves the panel usable and the recording's scan set-up as it
// was. Full adjustments append to the history file below the registered mavik's folder; the test
// puts it back as it found it.
#include <user-interface/shell/late_call.h>
#include <user-interface/tests/pinhole_panel_process_fixture.h>

#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <hardware-control/testing/child_processes.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::RunRegsvr;

// The light model's optimum of PH1 ("Simulated X0", "Simulated Y0" of the simulated database).
constexpr std::int32_t kOptimumX = 131;
constexpr std::int32_t kOptimumY = 117;
// The line the library prefers of those the simulated instrument has.
constexpr std::int32_t kExcitationLine = 633;

// Where a full adjustment appends its history line: below the folder of the registered mavik.
std::filesystem::path HistoryFile() {
    return std::filesystem::path(MAVIK_PROGRAM).parent_path() / "bin" / "PINHOLE.ADJ";
}

std::size_t HistoryLineCount() {
    std::ifstream in(HistoryFile(), std::ios::binary);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

class PinholeAdjustmentProcessTest : public test_support::PinholePanelProcessTest {
protected:
    PinholeAdjustmentProcessTest() { m_simulated = true; }
    void SetUp() override {
        std::ifstream in(HistoryFile(), std::ios::binary);
        m_historyExisted = in.good();
        m_history.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        PinholePanelProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
        m_panel = OpenPinholeTab();
        ASSERT_NE(m_panel, nullptr) << Boxes();
        ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
        ASSERT_NO_FATAL_FAILURE(SelectExcitationLine(kExcitationLine));
        m_setUpBefore = ScanSetUp();
        platform::presetAnswer("Requirements for Adjustment", platform::IDOK);
        platform::clearDialogLog();
    }
    void TearDown() override {
        PinholePanelProcessTest::TearDown();
        if (m_historyExisted)
            std::ofstream(HistoryFile(), std::ios::binary | std::ios::trunc) << m_history;
        else
            std::filesystem::remove(HistoryFile());
    }

    // Clicks "Adjust Automatically", which returns once the adjustment has ended. `whileScanning`
    // runs once, from the loop the adjustment pumps, when the adjustment's scan has begun.
    void ClickAdjust(const std::function<void()>& whileScanning = {}) {
        bool ran = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (ran || !whileScanning || !m_panel->Model().Running())
                return;
            const Object& scancontrol = m_shell->state.proxy(HardwareProxy::Scancontrol);
            bool scanning = false;
            try {
                scanning = Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol);
            } catch (const platform::DispatchException&) {
                return;
            }
            if (!scanning)
                return;
            ran = true;
            whileScanning();
        });
        watch.start(20);
        QTest::mouseClick(m_panel->BtnAdjust, Qt::LeftButton);
        watch.stop();
        EXPECT_EQ(ran, static_cast<bool>(whileScanning)) << "the adjustment's scan never ran";
    }
    // What the prerequisites ask in the configuration: the active track excites with the line the
    // library adjusts with. The scan switches every line of the track that it does not acquire
    // off, the one the library switched on included.
    void SelectExcitationLine(std::int32_t nm) {
        using kyr7vba::IOstraIlluminationChannel;
        using kyr7vba::IOstraRecording;
        using kyr7vba::IOstraTrack;
        const Object& recording = m_shell->state.recording;
        ASSERT_TRUE(recording);
        platform::Variant found(std::int16_t{0});
        const Object track = Call<IOstraRecording::TrackObjectByMultiplexOrder>(
            recording, std::int32_t{0}, platform::Variant::byRef(found));
        ASSERT_TRUE(track && found.toI4().valueOr(0) != 0);
        bool selected = false;
        const std::int32_t lines = Call<IOstraTrack::IlluminationChannelCount>(track);
        for (std::int32_t k = 0; k < lines; ++k) {
            const Object line = Call<IOstraTrack::IlluminationObjectByIndex>(
                track, k, platform::Variant::byRef(found));
            if (!line || found.toI4().valueOr(0) == 0)
                continue;
            const bool wanted = Call<IOstraIlluminationChannel::Wavelength>(line) == nm;
            Put<IOstraIlluminationChannel::Acquire>(line, wanted);
            selected = selected || wanted;
        }
        ASSERT_TRUE(selected) << "the active track has no " << nm << " nm illumination channel";
    }
    std::int32_t PinholeX() { return Read("pPinholes", "PH1", "lXPosition").toI4().valueOr(-1); }
    std::int32_t PinholeY() { return Read("pPinholes", "PH1", "lYPosition").toI4().valueOr(-1); }
    // The boxes shown since the last clearing, the prerequisites form's answer left out.
    static std::vector<platform::DialogLogEntry> ErrorBoxes() {
        std::vector<platform::DialogLogEntry> boxes;
        for (const platform::DialogLogEntry& entry : platform::dialogLog())
            if (entry.caption != "Requirements for Adjustment")
                boxes.push_back(entry);
        return boxes;
    }

    PinholePanel* m_panel = nullptr;
    std::vector<std::string> m_setUpBefore;
    bool m_historyExisted = false;
    std::string m_history;
};

TEST_F(PinholeAdjustmentProcessTest,
       TheFullAdjustmentStoresAndMovesToItsPositionTheFastOneFollows) {
    const std::size_t linesBefore = HistoryLineCount();
    ClickAdjust();
    EXPECT_TRUE(ErrorBoxes().empty()) << Boxes();
    EXPECT_NEAR(PinholeX(), kOptimumX, 2);
    EXPECT_NEAR(PinholeY(), kOptimumY, 2);
    EXPECT_EQ(HistoryLineCount(), std::max<std::size_t>(linesBefore, 2) + 1);
    EXPECT_TRUE(Usable(*m_panel));
    EXPECT_EQ(ScanSetUp(), m_setUpBefore);

    // The position found is the stored one: moved away, "Move to Stored Position" returns.
    const std::int32_t found = PinholeX();
    const std::int32_t elsewhere = MoveSlider(*m_panel, 2, "PH1X");
    ASSERT_NE(elsewhere, found);
    QTest::mouseClick(m_panel->BtnMovePos, Qt::LeftButton);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return PinholeX() == found; }))
        << "PH1X stands at " << PinholeX() << ", stored " << found;

    // "Fast Adjust Mode": the library's fast member starts at the stored position, converges
    // and writes no history line.
    const std::size_t linesAfterFull = HistoryLineCount();
    QTest::mouseClick(m_panel->ChkFastAdjust, Qt::LeftButton);
    ASSERT_TRUE(m_panel->Model().Shown().fastAdjustChecked);
    platform::clearDialogLog();
    ClickAdjust();
    EXPECT_TRUE(ErrorBoxes().empty()) << Boxes();
    EXPECT_NEAR(PinholeX(), kOptimumX, 2);
    EXPECT_NEAR(PinholeY(), kOptimumY, 2);
    EXPECT_EQ(HistoryLineCount(), linesAfterFull);
    EXPECT_TRUE(Usable(*m_panel));
    EXPECT_EQ(ScanSetUp(), m_setUpBefore);
}

TEST_F(PinholeAdjustmentProcessTest, StopClickedTwiceCancelsAndPutsTheServosBack) {
    const std::int32_t x = PinholeX();
    const std::int32_t y = PinholeY();
    const std::size_t linesBefore = HistoryLineCount();
    std::vector<QString> captions;
    ClickAdjust([&] {
        for (int click = 0; click < 2; ++click) {
            captions.push_back(m_panel->BtnAdjust->caption());
            QTest::mouseClick(m_panel->BtnAdjust, Qt::LeftButton);
        }
    });
    EXPECT_EQ(captions, (std::vector<QString>{kStopCaption, kStopCaption}));
    // Cancelled: the library answers 0, puts X and Y back, writes no line; nothing is stored.
    EXPECT_TRUE(ErrorBoxes().empty()) << Boxes();
    EXPECT_EQ(PinholeX(), x);
    EXPECT_EQ(PinholeY(), y);
    EXPECT_EQ(HistoryLineCount(), linesBefore);
    EXPECT_TRUE(Usable(*m_panel));
    EXPECT_EQ(ScanSetUp(), m_setUpBefore);
}

TEST_F(PinholeAdjustmentProcessTest, AServerEndedMidCallIsAnAutomationErrorAndThePanelStaysUsable) {
    const std::set<pid_t> servers = mavik::test_support::unreapedChildren();
    ASSERT_EQ(servers.size(), 1U);
    const std::size_t linesBefore = HistoryLineCount();
    ClickAdjust([&] { ASSERT_EQ(::kill(*servers.begin(), SIGKILL), 0); });
    const std::vector<platform::DialogLogEntry> boxes = ErrorBoxes();
    ASSERT_FALSE(boxes.empty()) << Boxes();
    EXPECT_EQ(boxes.back().caption, "Pinhole Adjustment for Channel 1") << Boxes();
    EXPECT_EQ(boxes.back().text.rfind("Error by call for: ", 0), 0U) << Boxes();
    EXPECT_EQ(HistoryLineCount(), linesBefore);
    EXPECT_TRUE(Usable(*m_panel));
    EXPECT_EQ(ScanSetUp(), m_setUpBefore);
}

TEST_F(PinholeAdjustmentProcessTest, TheLibrarysNoLaserRefusalLeavesThePinholeAsItWas) {
    ASSERT_NO_FATAL_FAILURE(SwitchLasers(false));
    // A diameter of its own, set as a person sets it: the slider.
    const std::int32_t value = MoveSlider(*m_panel, 1, "PH1D");
    const double diameter = Read("pPinholes", "PH1", "dDiameter").toR8().valueOr(-1);
    const std::int32_t x = PinholeX();
    // The servo's target: a write sets it at once, while the move it starts ends later.
    const double target = Read("pServos", "PH1D", "dPosition").toR8().valueOr(-1);
    const std::size_t linesBefore = HistoryLineCount();
    ClickAdjust();
    const std::vector<platform::DialogLogEntry> boxes = ErrorBoxes();
    ASSERT_EQ(boxes.size(), 1U) << Boxes();
    EXPECT_EQ(boxes[0].text.rfind("No matching laser", 0), 0U) << Boxes();
    EXPECT_EQ(Read("pServos", "PH1D", "dPosition").toR8().valueOr(-1), target);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return ServoValue("PH1D") == value;
    })) << "PH1D stands at "
        << ServoValue("PH1D");
    EXPECT_NEAR(Read("pPinholes", "PH1", "dDiameter").toR8().valueOr(-1), diameter, 0.05);
    EXPECT_EQ(PinholeX(), x);
    EXPECT_EQ(HistoryLineCount(), linesBefore);
    EXPECT_TRUE(Usable(*m_panel));
    EXPECT_EQ(ScanSetUp(), m_setUpBefore);
}

} // namespace
} // namespace kyr710
