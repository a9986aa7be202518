// The signal-processor object "Dsp1" on a simulated scan-controller board: start-up, shadows,
// scan control, timing and the automation helpers.
#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/dsp_run_list_sender.h>
#include <hardware-control/dsp/fixed_pixel_clock.h>
#include <hardware-control/dsp/simulated_dsp_board.h>
#include <hardware-control/dsp/tests/dsp_test_support.h>
#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/core/links/scsi_interface.h>
#include <hardware-control/testing/fake_root.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/mapping/named_mapping.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace mavik {
namespace {

using dsp_test::eventually;
using dsp_test::GrabCalls;

using dsp_test::F;
using dsp_test::Words;

// "Dsp1" on a simulated signal-processor board that answers the start-up commands.
class DspObjectTest : public ::testing::Test, protected dsp_test::DspOnBoard {
protected:
    // Image memory of one 8 x 4 channel of one-byte pixels, named after `tag`, bound to
    // `store` as its only channel; the memory lives as long as the returned owner.
    std::unique_ptr<platform::NamedMapping> BindPlaneMemory(CGrabBuffers& store,
                                                            const std::string& tag) {
        const std::string name = "/Temp/~" + tag + std::to_string(::getpid()) + ".tmp";
        auto memory = platform::NamedMapping::create(name, 32);
        EXPECT_TRUE(memory.ok());
        if (!memory.ok())
            return nullptr;
        EXPECT_TRUE(store.SetGrabBuffer(1, 8, 4, 1, 1, 0, name, false));
        EXPECT_TRUE(store.AddChannel(0, 0));
        return std::move(*memory);
    }

    // Every command of `code` the board has received once a marker sent last arrived (the
    // board runs commands in their order).
    std::vector<DspCommand> Received(CDsp& dsp, std::uint32_t code) {
        static std::int32_t marker = 1;
        const std::int32_t mine = ++marker;
        EXPECT_TRUE(dsp.SetAotfBlanking(mine, mine));
        const bool arrived = eventually([&] {
            for (const DspCommand& c : board->commands())
                if (c.GetCode() == 32 && c.GetInt(1) == mine)
                    return true;
            return false;
        });
        EXPECT_TRUE(arrived);
        std::vector<DspCommand> found;
        for (const DspCommand& c : board->commands())
            if (c.GetCode() == code)
                found.push_back(c);
        return found;
    }
};

TEST_F(DspObjectTest, StartUpResetsIdentifiesAndIsConnected) {
    auto dsp = Started();
    EXPECT_EQ(dsp->GetStatusText(), "connected");
    for (std::uint32_t code : {1u, 13u, 3u, 14u})
        EXPECT_EQ(Received(*dsp, code).size(), 1u) << code;
    EXPECT_EQ(Received(*dsp, 1)[0].GetInt(1), 101);
}

TEST_F(DspObjectTest, StartUpKeepsTheProcessorsAnswersAndItsTextIsTheFirmwareVersion) {
    std::vector<std::byte> identity(512);
    const std::string text = "XELB signal processor 4.11";
    std::memcpy(identity.data(), text.data(), text.size());
    board->setAnswer(3, identity);
    board->setAnswer(1, Words({0, 0, 0, 0, 0, 3}));
    auto dsp = Started();
    EXPECT_EQ(dsp->GetResetAnswer()[5], 3);
    EXPECT_EQ(dsp->GetProgramVersion(), 205);
    // The roles the system information asks for, on the processor and on its board link.
    auto* firmware = dynamic_cast<IFirmwareVersion*>(static_cast<CKyrObject*>(dsp.get()));
    ASSERT_NE(firmware, nullptr);
    EXPECT_EQ(firmware->GetFirmwareVersion(), text);
    auto* boardTexts = dynamic_cast<IBoardTexts*>(static_cast<ILinkOperations*>(link.get()));
    ASSERT_NE(boardTexts, nullptr);
    EXPECT_EQ(boardTexts->GetBoardText(0), link->GetBoardInfoText(0));
    EXPECT_EQ(Dummy()->GetFirmwareVersion(), "Dummy");
}

TEST_F(DspObjectTest, GoingAwayTheProcessorClosesTheBeamAndHaltsBeforeItsThreadsStop) {
    test_support::FakeSystemInformation veltan;
    veltan.veltanLaserModule = true;
    root.systemInformation = &veltan;
    auto dsp = Started();
    EXPECT_TRUE(Received(*dsp, 0).empty()); // the start-up's commands are all in
    const std::size_t before = board->commands().size();
    dsp.reset();
    std::vector<std::uint32_t> codes;
    const auto commands = board->commands();
    for (std::size_t i = before; i < commands.size(); ++i)
        codes.push_back(commands[i].GetCode());
    // Beam to the closed position, scanner offsets to the middle, then the halt.
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{74, 44, 0}));
    root.systemInformation = nullptr;
}

TEST_F(DspObjectTest, ARebootOfTheBoardLinkStopsTheProcessorBeforeTheBuffersGo) {
    auto dsp = Started();
    ASSERT_TRUE(link->Reboot());
    // The transfer thread had stopped before the link let its buffers and board go, so it
    // never wrote to the new board and nothing failed on the way.
    EXPECT_TRUE(dsp->IsTransferStopped());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(board->requestHeaders().empty());
    const auto reports = root.reports();
    EXPECT_EQ(std::find(reports.begin(), reports.end(), "Write Error Pong"), reports.end());

    // The processor's own reboot starts it on the new board.
    AnswerStartUp();
    ASSERT_TRUE(dsp->Reboot());
    EXPECT_EQ(Received(*dsp, 1).size(), 1u);
}

TEST_F(DspObjectTest, StartUpFailsWithoutThePalRevisionAndWithoutTheLink) {
    board->setAnswer(1, Words({0, 0, 0, 0, 0, 0}));
    auto dsp = platform::makeCom<CDsp>(row);
    EXPECT_FALSE(dsp->Init());
    EXPECT_FALSE(dsp->IsReady());
    row.control = "elsewhere";
    auto lost = platform::makeCom<CDsp>(row);
    EXPECT_FALSE(lost->Init());
    EXPECT_EQ(lost->GetLastErrorCode(), 3);
    const auto reports = root.reports();
    EXPECT_NE(
        std::find(reports.begin(), reports.end(), "Obsolete PAL Rev. in XELB1 Scan impossible!"),
        reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "elsewhere: Interface not found"),
              reports.end());
}

TEST_F(DspObjectTest, ShadowedCommandsGoOutOnlyWhenTheValueChanges) {
    auto dsp = Started();
    struct Case {
        const char* name;
        std::uint32_t code;
        std::function<bool()> call;
        std::size_t sentAfterTwoCalls;
    };
    const Case cases[] = {
        // The fine z shadow starts at -1: the first position always goes out.
        {"fine z", 43, [&] { return dsp->SetFineZPosition(0); }, 1},
        // The input-8 shadow starts at 2, so even 0 goes out once.
        {"input-8 switch", 33, [&] { return dsp->SetTriggerSwitch(0); }, 1},
        // Bidirectional off equals its shadow 0; the scan table selection 1 equals its shadow.
        {"bidirectional off", 51, [&] { return dsp->SetBiDirectional(false); }, 0},
        {"scan table", 61, [&] { return dsp->SetNegatedSwitch(1); }, 0},
        {"bleach count", 59, [&] { return dsp->SetBleachCount(4); }, 1},
        {"register (always sent)", 21, [&] { return dsp->WriteRegister(2, 77); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.call());
        EXPECT_TRUE(c.call());
        EXPECT_EQ(Received(*dsp, c.code).size(), c.sentAfterTwoCalls);
    }
}

TEST_F(DspObjectTest, SetOffsetValueSendsOnceAndRefusesTheUnchangedValue) {
    auto dsp = Started();
    EXPECT_TRUE(dsp->SetOffsetValue(1, 300));
    EXPECT_FALSE(dsp->SetOffsetValue(1, 300));
    EXPECT_TRUE(dsp->SetOffsetValue(0, 300)); // another kind has its own shadow
    const auto sent = Received(*dsp, 22);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].GetInt(1), 1);
    EXPECT_EQ(sent[0].GetInt(2), 300);
}

TEST_F(DspObjectTest, AValueListOfThirteenGoesAsSixSixOneAndAClosingRecord) {
    auto dsp = Started();
    std::vector<std::int32_t> values(13);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(100 + i);
    EXPECT_TRUE(dsp->SendValueList(13, values));
    EXPECT_FALSE(dsp->SendValueList(2, {}));
    const auto sent = Received(*dsp, 60);
    ASSERT_EQ(sent.size(), 4u);
    const std::int32_t counts[] = {6, 6, 1, 0};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i].GetSubcode(), i);
        EXPECT_EQ(sent[i].GetInt(1), counts[i]);
    }
    EXPECT_EQ(sent[1].GetInt(2), 106);
    EXPECT_EQ(sent[2].GetInt(2), 112);
}

TEST_F(DspObjectTest, StopScanTwiceSendsTheStopOnce) {
    auto dsp = Started();
    EXPECT_TRUE(dsp->StopScan());
    EXPECT_TRUE(dsp->IsStopRequested());
    EXPECT_TRUE(dsp->StopScan());
    EXPECT_EQ(Received(*dsp, 7).size(), 1u);
    // A start while the stop is still requested is refused without sending.
    EXPECT_FALSE(dsp->StartScan(0, 1, 512, 0.0));
    EXPECT_TRUE(Received(*dsp, 5).empty());
}

TEST_F(DspObjectTest, AStopWithoutAnswerIsReportedAndStaysRequested) {
    board->setSilent(7);
    auto dsp = Started();
    EXPECT_FALSE(dsp->StopScan(50));
    EXPECT_TRUE(dsp->IsStopRequested());
    const auto reports = root.reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "Time Out ScanStop"), reports.end());
}

TEST_F(DspObjectTest, StopScanOnADataThreadRaisesTheStopEventInsteadOfSending) {
    auto dsp = Started();
    {
        const DspDataThreadScope dataThread;
        EXPECT_TRUE(dsp->StopScan());
    }
    EXPECT_FALSE(dsp->IsStopRequested());
    EXPECT_TRUE(Received(*dsp, 7).empty());
}

TEST_F(DspObjectTest, SwitchingTheIntervalOffAndOnSendsTheGateSequence) {
    auto dsp = Started();
    ASSERT_TRUE(dsp->StartScan(0x0100, 1, 512, 0.0)); // a time series: the gate is relevant
    EXPECT_TRUE(dsp->SetTimeInterval(-5.0f));
    EXPECT_TRUE(dsp->SetTimeInterval(2.5f));
    std::vector<std::pair<std::uint32_t, std::int32_t>> sequence;
    for (const DspCommand& c : Received(*dsp, 8))
        sequence.emplace_back(8, c.GetInt(1));
    for (const DspCommand& c : Received(*dsp, 9))
        sequence.emplace_back(9, c.GetInt(1));
    const std::vector<std::pair<std::uint32_t, std::int32_t>> expected{
        {8, 0}, {8, 1}, {9, static_cast<std::int32_t>(F(2.5f))}};
    EXPECT_EQ(sequence, expected);
    // The same interval again is not sent.
    EXPECT_TRUE(dsp->SetTimeInterval(2.5f));
    EXPECT_EQ(Received(*dsp, 9).size(), 1u);
}

TEST_F(DspObjectTest, StartScanCarriesTheLineWordsUnlessItIsABleachStart) {
    auto dsp = Started();
    DspScanParameters p{};
    p[2] = 512; // samples per line x subdivision
    p[3] = 1;
    p[10] = 4; // line averages
    p[16] = 1;
    p[17] = 1;
    p[19] = 1;
    p[20] = 1;
    ASSERT_TRUE(dsp->SetScanParameters(p));
    ASSERT_TRUE(dsp->SetDataFormat(2, 1, 2, 0));
    ASSERT_TRUE(dsp->StartScan(0x0001, 1, 512, 0.25));
    ASSERT_TRUE(dsp->SetDataFormat(1, 1, 2, 0));
    ASSERT_TRUE(dsp->StartScan(0x0001, 1, 512, 0.0));
    ASSERT_TRUE(dsp->StopScan());
    ASSERT_TRUE(dsp->StartScan(0x0040, 1, 512, 0.0)); // a bleach start clears the stop
    const auto starts = Received(*dsp, 5);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].GetInt(3), 250);
    EXPECT_EQ(starts[0].GetInt(6), 512);         // two bytes per pixel: lines / 1
    EXPECT_EQ(starts[0].GetInt(7), 2 * 4 * 512); // subdivision x line averages x lines
    EXPECT_EQ(starts[1].GetInt(6), 256);
    EXPECT_EQ(starts[2].GetInt(6), 0);
    EXPECT_EQ(starts[2].GetInt(7), 0);
    EXPECT_TRUE(dsp->IsBleachActiveA());
}

TEST_F(DspObjectTest, ScanSpeedIsSentOnceUntilTheScanSetUpChanges) {
    auto dsp = Started();
    EXPECT_FLOAT_EQ(static_cast<float>(dsp->SetScanSpeed(400.0)), 321.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(dsp->SetScanSpeed(400.05)), 321.5f);
    EXPECT_EQ(Received(*dsp, 54).size(), 1u);
    EXPECT_DOUBLE_EQ(dsp->GetPixelClock(), 400000.0);
    EXPECT_FLOAT_EQ(static_cast<float>(dsp->GetSampleObservationTime()), 2e-6f);
    DspScanParameters p{};
    p[10] = 1;
    ASSERT_TRUE(dsp->SetScanParameters(p));
    (void)dsp->SetScanSpeed(400.0);
    const auto sent = Received(*dsp, 54);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FLOAT_EQ(sent[1].GetFloat(1), 400.0f);
    EXPECT_FLOAT_EQ(sent[1].GetFloat(2), 0.7f);
    EXPECT_EQ(sent[1].GetInt(3), 1);
}

TEST_F(DspObjectTest, DummyModeComputesTheScanSpeedAndKeepsTheSetUpWithoutSending) {
    auto dsp = Dummy();
    EXPECT_EQ(dsp->GetStatusText(), "connected");
    DspScanParameters p{};
    p[2] = 512;
    p[3] = 1;
    p[4] = 44;
    p[5] = 44;
    p[10] = 2;
    p[16] = 3;
    p[17] = 4; // frame averages
    p[19] = 2; // stacks
    p[20] = 1;
    ASSERT_TRUE(dsp->SetScanParameters(p));
    const CDsp::ScanGeometry geometry = dsp->GetScanGeometry();
    EXPECT_EQ(geometry.positionsPerLine, 600);
    EXPECT_EQ(geometry.frameAverages, 4);
    EXPECT_EQ(geometry.planesPerVolume, 12);
    EXPECT_EQ(geometry.lineAverages, 2);
    ASSERT_TRUE(dsp->StartScan(0, 1, 512, 0.0));
    EXPECT_EQ(dsp->Transport().GetPlaneCounters().restPlanes, 12);
    EXPECT_EQ(dsp->Transport().GetPlaneCounters().restVolumes, 2);
    // Unidirectional: pixel clock = possible(2 x 600 x 100) = 5 MHz / 42, line rate from it.
    EXPECT_NEAR(dsp->SetScanSpeed(100.0), 5000000.0 / 42 / 600 / 2, 1e-9);
    EXPECT_NEAR(dsp->SetScanSpeed(10000.0), 5000000.0 / 6 / 1200, 1e-9); // limited to 651 Hz
    EXPECT_EQ(dsp->GetSysTime(), 0.0);
    EXPECT_TRUE(board->commands().empty());
}

TEST_F(DspObjectTest, PhaseGoesOutInRadiansAndReadsBackInDegrees) {
    auto dsp = Started();
    dsp->SetPhase(90.0, 0.0);
    EXPECT_NEAR(dsp->GetBidirectionalShiftCorrectionX(), 1.5708, 1e-4);
    EXPECT_NEAR(dsp->GetPhase(1), 90.0, 1e-4);
    EXPECT_EQ(dsp->GetPhase(2), 0.0);
    EXPECT_EQ(dsp->GetPhase(3), 0.0);
    const auto sent = Received(*dsp, 53);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(F(sent[0].GetFloat(1)), 0x3FC90FDBu);
}

TEST_F(DspObjectTest, PhaseCorrectionsSurviveInTheRegistry) {
    {
        auto dsp = Dummy();
        dsp->SetPhase(-45.0, 30.0);
    }
    auto again = Dummy();
    EXPECT_NEAR(again->GetPhase(1), -45.0, 1e-3);
    EXPECT_NEAR(again->GetPhase(2), 30.0, 1e-3);
}

TEST_F(DspObjectTest, TriggerNamesAndTriggerOutTimes) {
    EXPECT_EQ(CDspOle::TriggerName(2, 1), "Trigger2");
    EXPECT_EQ(CDspOle::TriggerName(4, 0), "Trigger4");
    EXPECT_EQ(CDspOle::TriggerName(5, 0), "");
    EXPECT_EQ(CDspOle::TriggerName(0, 1), "");
    auto dsp = Started();
    EXPECT_EQ(dsp->GetTriggerOutTime(3), 0.10000000149011612);
    EXPECT_EQ(dsp->GetTriggerOutTime(9), 0.0);
    EXPECT_FALSE(dsp->SetTriggerOutTime(9, 1.0));
    EXPECT_FALSE(dsp->SetTriggerOutTime(2, 121.0));
    EXPECT_TRUE(dsp->SetTriggerOutTime(2, 2.5));
    EXPECT_EQ(dsp->GetTriggerOutTime(2), 2.5);
    const auto sent = Received(*dsp, 40);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetInt(1), 1);
}

TEST_F(DspObjectTest, GetSysTimeMasksTheElapsedTicks) {
    auto dsp = Started();
    // Start-up read 0x0:FFFFFFF0; now 0x1:00000010 is 0x20 ticks later, 0.1 us each at 40 MHz.
    board->setAnswer(14, Words({0x10, 1, 0xFFFFFFFFu, 0x3FFF}));
    EXPECT_NEAR(dsp->GetSysTime(), 0x20 * 0.0001, 1e-12);
    board->setSilent(14);
    EXPECT_EQ(dsp->GetSysTime(), 0.0);
}

TEST_F(DspObjectTest, TestCommandsCheckTheirValuesBeforeAnythingIsStoredOrSent) {
    auto dsp = Started();
    struct Case {
        std::int32_t type, value;
        bool accepted;
    } cases[] = {{1, 2, false},   {1, 1, true},      {2, 4096, false},
                 {2, 4095, true}, {4, -1, false},    {4, 600, true},
                 {5, 601, true},  {7, 70000, false}, {14, 0, true /* unknown, reported */}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.value);
        EXPECT_EQ(dsp->TestCmd(c.type, c.value), c.accepted);
    }
    EXPECT_TRUE(dsp->TestCmd(8, 0));
    const auto beam = Received(*dsp, 74);
    ASSERT_EQ(beam.size(), 1u);
    const std::int32_t expected[] = {1, 4095, 0, 0, 600, 601, 0};
    for (int w = 1; w <= 7; ++w)
        EXPECT_EQ(beam[0].GetInt(w), expected[w - 1]) << w;
    const auto reports = root.reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "Unknown Test Cmd"), reports.end());
}

TEST_F(DspObjectTest, AClockOfZeroIsReportedAtStartUpAndTimingStaysFinite) {
    row.clockMhz = 0.0;
    row.status = "Dummy";
    auto dsp = platform::makeCom<CDsp>(row);
    EXPECT_TRUE(dsp->Init());
    const auto reports = root.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"Clock\" must be above 0 MHz"), std::string::npos);
    EXPECT_EQ(dsp->GetPossiblePixelClock(400000.0), 0.0);
    EXPECT_TRUE(std::isfinite(dsp->SetScanSpeed(100.0)));
    EXPECT_TRUE(std::isfinite(dsp->CalculateSampleObservationTime(1e-5, 1)));
    EXPECT_EQ(dsp->GetSysTime(), 0.0);
}

TEST_F(DspObjectTest, CorrelationModeHoldsBackRegisterOffsetFineZAndPhase) {
    auto dsp = Started();
    ASSERT_TRUE(dsp->EnterFcsMode());
    EXPECT_FALSE(dsp->WriteRegister(0, 5));
    EXPECT_FALSE(dsp->SetOffsetValue(2, 5));
    EXPECT_FALSE(dsp->SetFineZPosition(9));
    EXPECT_FALSE(dsp->SetBiDirShift(0.5f, 0.0f));
    EXPECT_TRUE(dsp->StartFcs());
    EXPECT_TRUE(dsp->LeaveFcsMode()); // sends the pending phase
    for (std::uint32_t code : {21u, 22u, 43u})
        EXPECT_TRUE(Received(*dsp, code).empty()) << code;
    EXPECT_EQ(Received(*dsp, 76).size(), 1u);
    EXPECT_EQ(Received(*dsp, 53).size(), 1u);
    EXPECT_FALSE(dsp->StopFcs());
}

TEST_F(DspObjectTest, RunListRecordsAreNumberedFromZeroAgainAfterEachClosingRecord) {
    auto dsp = Started();
    DspRunListSender sender(*dsp);
    std::array<RunPair, kRunPairsPerCommand> pairs;
    pairs.fill({-2, 0});
    pairs[0] = {200, 200};
    pairs[1] = {624, 0};
    std::array<RunPair, kRunPairsPerCommand> closing;
    closing.fill({-1, 0});
    for (int list = 0; list < 2; ++list) {
        EXPECT_TRUE(sender.SendRunList(false, 100, pairs));
        EXPECT_TRUE(sender.SendRunList(false, 0, closing));
    }
    EXPECT_TRUE(sender.SendRunList(true, 1, pairs));
    const auto first = Received(*dsp, 57);
    ASSERT_EQ(first.size(), 4u);
    const std::uint32_t subcodes[] = {0, 1, 0, 1};
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].GetSubcode(), subcodes[i]) << i;
    EXPECT_EQ(first[0].GetInt(1), 100 + 2 * 65536) << "repeat and two pairs";
    EXPECT_EQ(first[0].GetInt(2), 200 | (200 << 16));
    EXPECT_EQ(first[1].GetInt(1), 0);
    const auto second = Received(*dsp, 58);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].GetSubcode(), 0u) << "the second list counts on its own";
}

TEST_F(DspObjectTest, AGrabEndsCleanlyWhenTheTransferStopsUnderIt) {
    auto dsp = Started();
    CGrabBuffers store;
    ASSERT_TRUE(store.AddChannel(0, -1));
    store.SetScanGeometry(8, 4, 1, 1);
    ASSERT_TRUE(store.AllocateChannelPlanes(1));
    GrabCalls calls;
    ASSERT_TRUE(dsp->StartGrab(&store, false, &calls));
    ASSERT_TRUE(eventually([&] { return !calls.calls().empty(); }));
    // The link goes away in the middle of the plane: no block will ever come.
    dsp->Transport().StopThreads();
    ASSERT_TRUE(eventually([&] { return !store.IsScanning(); }));
    EXPECT_EQ(calls.calls(), (std::vector<std::string>{"start", "end"}));
}

// The controller's side of back-to-back runs (as the automatic adjustments drive them): each
// run starts a scan on the processor, and the grab runs again until `runs` have ended.
class RepeatedRuns : public ScanRunCallbacks {
public:
    RepeatedRuns(CDsp& dsp, int runs) : m_dsp(dsp), m_runs(runs) {}
    void OnScanStart() override { (void)m_dsp.StartScan(0, 1, 4, 0.0); }
    void OnPlaneDone() override { ++planes; }
    void OnStackDone() override {}
    void OnRecordDone() override {}
    bool OnGrabEnd(bool result) override {
        if (!result)
            ++failed;
        return ++ended < m_runs;
    }
    std::atomic<int> planes{0};
    std::atomic<int> ended{0};
    std::atomic<int> failed{0};

private:
    CDsp& m_dsp;
    int m_runs;
};

TEST_F(DspObjectTest, BackToBackRunsEachReceiveTheirFrame) {
    // Each scan start has the board acquire one frame of 8 x 4 one-byte pixels. The next run
    // starts as soon as the last block of a run is stored, while the transfer thread may still
    // be finishing the cycle that carried it.
    auto dsp = Started();
    CGrabBuffers store;
    const auto memory = BindPlaneMemory(store, "RUNS");
    ASSERT_TRUE(memory);
    board->setUnitSize(8);
    board->queuePixelsOnCommand(5, std::vector<std::byte>(32, std::byte{7}));

    constexpr int kRuns = 8;
    RepeatedRuns runs(*dsp, kRuns);
    ASSERT_TRUE(dsp->StartGrab(&store, false, &runs));
    EXPECT_TRUE(eventually([&] { return runs.ended.load() == kRuns; }))
        << runs.ended.load() << " runs ended";
    // A grab that hangs must not outlive the store and the callbacks: the transfer stops
    // under it, and it ends.
    if (runs.ended.load() != kRuns)
        dsp->Transport().StopThreads();
    EXPECT_TRUE(dsp->AbandonGrab(5000));
    EXPECT_EQ(runs.planes.load(), kRuns);
    EXPECT_EQ(runs.failed.load(), 0);
    const DspPlaneCounters counters = dsp->Transport().GetPlaneCounters();
    EXPECT_EQ(counters.restBytes, 0);
    for (const std::string& text : root.reports())
        EXPECT_EQ(text.find("Time Out"), std::string::npos) << text;
    for (const auto& posted : root.posted())
        EXPECT_EQ(posted.text.find("Time Out"), std::string::npos) << posted.text;
}

// An integrator and an amplifier that keep what a grab at a fixed pixel clock does to them.
class ModeIntegrator : public CIntegratorsColl {
public:
    ModeIntegrator() : CIntegratorsColl("ModeIntegrator") {}
    bool WriteMode(std::int32_t mode) override {
        modes.push_back(mode);
        return true;
    }
    std::vector<std::int32_t> modes;
};

class CorrectedAmplifier : public CAmplifierColl {
public:
    explicit CorrectedAmplifier(double correction)
        : CAmplifierColl("CorrectedAmplifier"), correction(correction) {}
    double ReadGainCorrection() override { return correction; }
    bool WriteGainCorrection(double value) override {
        correction = value;
        writes.push_back(value);
        return true;
    }
    double correction;
    std::vector<double> writes;
};

TEST_F(DspObjectTest, AFixedPixelClockGrabHoldsTheDetectorsStillAndAnswersTheMeanOfItsPixels) {
    auto integrator = platform::makeCom<ModeIntegrator>();
    auto first = platform::makeCom<CorrectedAmplifier>(0.8);
    auto second = platform::makeCom<CorrectedAmplifier>(1.25);
    auto dsp = Started();
    dsp->SetFixedClockDetectorSource([&] {
        return FixedClockDetectors{{integrator}, {first, second}};
    });
    // 8 samples x 4 lines of one 8-bit channel, the pixels 0 ... 31 (mean 15.5).
    CGrabBuffers store;
    const auto memory = BindPlaneMemory(store, "FIXEDCLOCK");
    ASSERT_TRUE(memory);
    std::vector<std::byte> pixels(32);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::byte>(i);
    board->setUnitSize(8);
    board->queuePixels(pixels);
    dsp->Transport().ConfigurePlanes({0, 1, 1, 1, 0}, false, false); // as a scan start does

    dsp->SetFixedPixelClockScan(400000.0, 3);
    ASSERT_TRUE(dsp->IsFixedPixelClock());
    // A scan set-up of 600 positions per line comes after the request: the grab sends the
    // speed of the clock again.
    DspScanParameters p{};
    p[2] = 600;
    p[3] = 1;
    p[10] = 1;
    ASSERT_TRUE(dsp->SetScanParameters(p));
    ASSERT_EQ(dsp->GetTotalPosPerLine(), 600);
    const std::size_t speedsBefore = Received(*dsp, 54).size();
    GrabCalls calls;
    ASSERT_TRUE(dsp->StartGrab(&store, false, &calls));
    ASSERT_TRUE(eventually([&] { return calls.count("end") == 1; }));
    EXPECT_EQ(calls.calls(),
              (std::vector<std::string>{"start", "plane", "stack", "record", "end"}));

    EXPECT_EQ(integrator->modes, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(first->writes, (std::vector<double>{1.0, 0.8})) << "held at 1, then given back";
    EXPECT_EQ(second->writes, (std::vector<double>{1.0, 1.25}));
    EXPECT_FALSE(dsp->IsFixedPixelClock()) << "for one grab only";
    ASSERT_TRUE(eventually([&] { return !store.IsScanning(); }));
    EXPECT_DOUBLE_EQ(dsp->GetMeanPixelValue(), 15.5);

    // The line rate of the clock: 384615.38 Hz over 2 x 600 positions. After the grab the next
    // speed goes out even where it equals it.
    const auto speeds = Received(*dsp, 54);
    ASSERT_EQ(speeds.size(), speedsBefore + 1);
    EXPECT_NEAR(speeds.back().GetFloat(1), 5000000.0 / 13 / 1200, 1e-3);
    dsp->SetScanSpeed(speeds.back().GetFloat(1));
    EXPECT_EQ(Received(*dsp, 54).size(), speedsBefore + 2);
}

// A receiver that counts what the correlation grab hands it, on the grab thread.
class CountingReceiver : public ICorrelationReceiver {
public:
    bool OnAcquisitionStart() override {
        started = true;
        return true;
    }
    bool OnAcquisitionData(const std::uint16_t*, std::int32_t count) override {
        words += count;
        return true;
    }
    void OnAcquisitionEnd() override { ended = true; }
    void ResetOperationFlags() override { reset = true; }
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> reset{false};
    std::atomic<std::int64_t> words{0};
};

TEST_F(DspObjectTest, ADummyProcessorStreamsSimulatedPhotonsToItsReceiverUntilTheStop) {
    auto dsp = Dummy();
    EXPECT_EQ(dsp->GetSimulationFrequency(0), row.simulationFrequencyA) << "the row's until set";
    dsp->SetSimulationFrequency(1, 1000.0);
    EXPECT_EQ(dsp->GetSimulationFrequency(0), row.simulationFrequencyA) << "kept as it was";
    EXPECT_EQ(dsp->GetSimulationFrequency(1), 1000.0);

    CountingReceiver receiver;
    ASSERT_TRUE(dsp->EnterFcsMode());
    ASSERT_TRUE(dsp->StartFcsGrab(receiver));
    EXPECT_TRUE(dsp->IsFcsGrabRunning());
    ASSERT_TRUE(eventually([&] { return receiver.words.load() > 0; }));
    ASSERT_TRUE(dsp->StopFcs());
    ASSERT_TRUE(eventually([&] { return receiver.reset.load(); }));
    EXPECT_TRUE(receiver.started && receiver.ended);
    EXPECT_FALSE(dsp->IsFcsGrabRunning());
}

// The grab says it no longer runs before it hands its receiver the last call: a new grab
// started in between waits for that thread, so two grab threads never overlap.
TEST_F(DspObjectTest, AGrabStartedAsThePreviousOneEndsWaitsForItsThread) {
    class SlowResetReceiver : public CountingReceiver {
    public:
        bool OnAcquisitionStart() override {
            overlapped = overlapped || resetting.load();
            ++starts;
            return CountingReceiver::OnAcquisitionStart();
        }
        void ResetOperationFlags() override {
            resetting = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            resetting = false;
            CountingReceiver::ResetOperationFlags();
        }
        std::atomic<bool> resetting{false};
        std::atomic<bool> overlapped{false};
        std::atomic<int> starts{0};
    };
    SlowResetReceiver receiver; // outlives the processor, whose end waits for the grab
    auto dsp = Dummy();
    ASSERT_TRUE(dsp->EnterFcsMode());
    ASSERT_TRUE(dsp->StartFcsGrab(receiver));
    ASSERT_TRUE(eventually([&] { return receiver.words.load() > 0; }));
    ASSERT_TRUE(dsp->StopFcs());
    ASSERT_TRUE(eventually([&] { return !dsp->IsFcsGrabRunning(); }));
    EXPECT_TRUE(dsp->StartFcsGrab(receiver));
    ASSERT_TRUE(eventually([&] { return receiver.starts.load() == 2; }));
    EXPECT_TRUE(receiver.reset.load()) << "the first grab had ended";
    EXPECT_FALSE(receiver.overlapped.load());
    ASSERT_TRUE(dsp->StopFcs());
}

TEST_F(DspObjectTest, AProcessorThatGoesAwayEndsItsRunningCorrelationGrabFirst) {
    CountingReceiver receiver;
    {
        auto dsp = Dummy();
        ASSERT_TRUE(dsp->StartFcsGrab(receiver));
        ASSERT_TRUE(eventually([&] { return receiver.words.load() > 0; }));
    }
    EXPECT_TRUE(receiver.ended);
    EXPECT_TRUE(receiver.reset);
}

} // namespace
} // namespace mavik
