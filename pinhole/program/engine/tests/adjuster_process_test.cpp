// The engine against the real servers: the data server made in this process by its class, over
// a real mavik booted in mode 1 on the simulated instrument. It connects, readies the hardware,
// and its shutdown logs out, leaves the lasers in standby and lets the hardware program end.
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/recording_report.h>

#include <pinhole/engine/adjust_host.h>
#include <pinhole/shared/server_folder.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_root_factory.h>
#include <data-server/module/tests/session_process_fixture.h>

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/simulated_instrument_setup.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/connection.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <set>

namespace irisett {
namespace {

using test_support::RecordingReport;

// The data server's root, with a look at the instrument just before each logout.
class LogoutWatcher : public platform::IDispatch {
public:
    explicit LogoutWatcher(platform::ComPtr<platform::IDispatch> root) : m_root(std::move(root)) {}
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return m_root->GetIDsOfNames(name);
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        if (id == ostra::IOstra::Logout.id && beforeLogout)
            beforeLogout();
        return m_root->Invoke(id, kind, args, result);
    }
    const platform::DispatchMap* GetTypeInfo() const override { return m_root->GetTypeInfo(); }

    std::function<void()> beforeLogout;

private:
    platform::ComPtr<platform::IDispatch> m_root;
};

// The hardware program's objects as the data server hands them out, each keeping the writes it
// was given: the instrument's own readings cannot tell standby from on for a laser without a
// power control, so the test looks at what the engine sent.
class WatchedObject : public platform::IDispatch {
public:
    explicit WatchedObject(platform::ComPtr<platform::IDispatch> target)
        : m_target(std::move(target)) {}
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return m_target->GetIDsOfNames(name);
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        // Objects of the hardware program go back to it as its own.
        for (platform::Variant& arg : args)
            if (arg.deref().type() == platform::VarType::Dispatch)
                if (auto* watched = dynamic_cast<WatchedObject*>(
                        arg.deref().toDispatch().valueOr(nullptr).get()))
                    arg.deref() = platform::Variant(watched->m_target);
        if (kind == platform::InvokeKind::PropertyPut && !args.empty())
            puts.emplace_back(id, args.back().deref());
        platform::Status status = m_target->Invoke(id, kind, args, result);
        if (status && result != nullptr && result->type() == platform::VarType::Dispatch)
            if (auto object = result->toDispatch().valueOr(nullptr))
                *result = platform::Variant(platform::ComPtr<platform::IDispatch>(
                    platform::makeCom<WatchedObject>(std::move(object))));
        return status;
    }
    const platform::DispatchMap* GetTypeInfo() const override { return m_target->GetTypeInfo(); }

    // The values put to a member, in order.
    std::vector<platform::Variant> PutsOf(const platform::MemberInfo& row) const {
        std::vector<platform::Variant> values;
        for (const auto& [id, value] : puts)
            if (id == row.id)
                values.push_back(value);
        return values;
    }

    std::vector<std::pair<platform::DispId, platform::Variant>> puts;

private:
    platform::ComPtr<platform::IDispatch> m_target;
};

platform::ComPtr<platform::IDispatch> Item(const platform::ComPtr<platform::IDispatch>& root,
                                           std::string_view collection,
                                           const platform::Variant& which) {
    auto items = platform::callByName(root, collection);
    if (!items)
        return nullptr;
    auto item = platform::callByName(items->toDispatch().valueOr(nullptr), "pItem", which);
    return item ? item->toDispatch().valueOr(nullptr) : nullptr;
}

platform::Variant Read(const platform::ComPtr<platform::IDispatch>& object,
                       std::string_view member) {
    return platform::callByName(object, member).valueOr(platform::Variant());
}

class AdjusterProcessTest : public ostra::testing::SessionProcessTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(mavik::test_support::ConfigureSimulatedInstrument(m_sandbox).empty());
        SessionProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        // The engine boots the instrument itself, through a data server of its own, which
        // hands out the hardware program's objects watched.
        m_root->DisconnectHardware();
        ostra::SessionServices services = ostra::COstraSessionRoot::Services();
        services.createHardwareDocument =
            [this]() -> platform::Expected<platform::ComPtr<platform::IDispatch>> {
            return platform::ComPtr<platform::IDispatch>(platform::makeCom<WatchedObject>(m_mavik));
        };
        ostra::COstraSessionRoot::SetServices(std::move(services));
        auto key = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                               "Software\\Classes\\Ostra.Document\\CLSID", true);
        ASSERT_TRUE(key.ok());
        ASSERT_TRUE(key->setString("", ostra::kOstraDocumentClassId).ok());
        ASSERT_TRUE(platform::classRegistry()
                        .registerClass(
                            ostra::kOstraDocumentProgId, ostra::kOstraDocumentClassId,
                            platform::Instancing::MultipleUse,
                            [this]() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
                                auto root = m_factory.CreateInstance();
                                if (!root)
                                    return root.error();
                                m_watcher = platform::makeCom<LogoutWatcher>(
                                    platform::comCast<platform::IDispatch>(*root));
                                return platform::ComPtr<platform::IUnknown>(m_watcher);
                            })
                        .ok());
    }
    void TearDown() override {
        (void)platform::classRegistry().revokeClass(ostra::kOstraDocumentClassId);
        m_watcher.reset();
        SessionProcessTest::TearDown();
    }

    std::string Lines() const {
        std::string text;
        for (const auto& line : m_report.lines.lines)
            text += line.text + "\n";
        return text;
    }

    // An engine connected to both servers with the hardware checked, over channel 2's beam path
    // (the model instrument's splitters that its placements key 2113); null, with the failure
    // recorded, when a step fails.
    std::unique_ptr<CPinholeAdjuster> ChannelTwoEngine() {
        m_report.splitters =
            std::array<std::string, 4>{"HFT UV/488/543/633", "NFT 545", "NFT 635", "Not Used"};
        auto engine = std::make_unique<CPinholeAdjuster>(m_report, m_program);
        if (!engine->AllocateBuffers() || !engine->ConnectServers() ||
            !engine->CheckHardwareState()) {
            ADD_FAILURE() << "the engine is not ready:\n" << Lines();
            return nullptr;
        }
        engine->m_strHardwareFolder = m_sandbox.home().string() + "/";
        return engine;
    }
    static CChannelEntry ChannelTwo() {
        CChannelEntry entry;
        entry.m_lChannel = 1;
        entry.m_lPathIndex = 0;
        entry.m_lKey = 2113;
        return entry;
    }
    // The start-value sweep has begun: the gain is corrected for it by then.
    bool InStartValueSweep() const {
        const auto& panes = m_report.panes;
        return std::find(panes.begin(), panes.end(), "Check X Position") != panes.end();
    }
    // Channel 2's focus drive and detector over a connection of the test's own to the hardware
    // program the engine booted.
    struct OwnDevices {
        platform::ComPtr<platform::IDispatch> document, focus, detector;
    };
    static OwnDevices ChannelTwoDevices() {
        auto own = platform::createObject(mavik::kMavikDocumentProgId);
        if (!own) {
            ADD_FAILURE() << own.error().message;
            return {};
        }
        EXPECT_EQ(Read(*own, "lBootMode"), platform::Variant(std::int32_t{1}))
            << "the hardware program the engine booted";
        const auto hardware = Read(*own, "pHardwareObjects").toDispatch().valueOr(nullptr);
        OwnDevices devices{*own, Item(hardware, "pFocus", platform::Variant(std::int32_t{0})),
                           Item(hardware, "pPhotoDetectors", platform::Variant(std::int32_t{1}))};
        EXPECT_EQ(Read(devices.detector, "strName"), platform::Variant("Pmt2"))
            << "channel 2's detector";
        return devices;
    }

    ostra::CSessionRootFactory m_factory;
    platform::ComPtr<LogoutWatcher> m_watcher;
    RecordingReport m_report;
    ProgramState m_program;
};

TEST_F(AdjusterProcessTest, ConnectsReadiesTheHardwareAndShutsDownToStandby) {
    auto engine = std::make_unique<CPinholeAdjuster>(m_report, m_program);
    ASSERT_TRUE(engine->AllocateBuffers());
    ASSERT_TRUE(engine->ConnectServers()) << Lines();
    EXPECT_TRUE(engine->m_bOwnServer);
    EXPECT_EQ(pinhole::CMavikDriver(m_mavik).Call<mavik::IMavik::lBootMode>(), 1);
    EXPECT_TRUE(m_report.Has(LineList::Protocol, "Device Type : KYR", kNavy)) << Lines();
    const pinhole::COleRecordingDriver& recording = *engine->m_pRecording;
    EXPECT_EQ(recording.Call<ostra::IOleRecording::ScanMode>(), "Line");
    EXPECT_EQ(recording.Call<ostra::IOleRecording::SamplesPerLine>(), 512);
    EXPECT_EQ(recording.Call<ostra::IOleRecording::LinesPerPlane>(), 1);
    EXPECT_DOUBLE_EQ(recording.Call<ostra::IOleRecording::ZoomX>(), 3.0);
    ASSERT_TRUE(engine->m_pCurrentLine);
    EXPECT_GT(engine->m_nChannels, 0);
    ASSERT_TRUE(engine->CheckHardwareState()) << Lines();
    EXPECT_FALSE(m_program.g_bError) << Lines();

    // The lasers the engine switched on go to standby; their power and the detectors' gains
    // go back to what they read before the engine set them.
    std::vector<std::pair<const WatchedObject*, double>> lasers;
    for (std::int32_t i = 0; i < engine->m_nLines; ++i) {
        const LaserLineEntry& line = engine->m_Lines[static_cast<std::size_t>(i)];
        if (line.pOwnLaser) {
            const auto* watched =
                dynamic_cast<const WatchedObject*>(line.pOwnLaser->GetDispatch().get());
            ASSERT_NE(watched, nullptr);
            lasers.emplace_back(watched, line.bPowerSaved ? line.dSavedPower : -1.0);
        }
    }
    const auto* current =
        dynamic_cast<const WatchedObject*>(engine->m_pCurrentLine->pLaser->GetDispatch().get());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(engine->m_pCurrentLine->pLaser->Call<mavik::ILaser::lState>(), eLaserStateOn);
    const auto* detector =
        dynamic_cast<const WatchedObject*>(engine->m_pDetectors[0]->GetDispatch().get());
    ASSERT_NE(detector, nullptr);
    ASSERT_TRUE(engine->m_savedGains[0].has_value());
    const double gain = *engine->m_savedGains[0]; // as the connection found it
    ASSERT_TRUE(m_watcher);
    bool loggedOutLast = false;
    std::size_t currentPuts = 0;
    m_watcher->beforeLogout = [&] {
        loggedOutLast = true;
        currentPuts = current->puts.size();
    };
    engine->Shutdown();
    m_watcher->beforeLogout = nullptr;
    ASSERT_TRUE(loggedOutLast) << Lines();
    const std::vector<platform::Variant> states = current->PutsOf(mavik::ILaser::lState);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), platform::Variant(eLaserStateStandby));
    EXPECT_EQ(current->puts.size(), currentPuts); // nothing after the logout
    for (const auto& [laser, saved] : lasers) {
        if (saved < 0)
            continue;
        const std::vector<platform::Variant> powers = laser->PutsOf(mavik::ILaser::dTotalPowerPerc);
        ASSERT_EQ(powers.size(), 2u);
        EXPECT_EQ(powers[0], platform::Variant(100.0));
        EXPECT_EQ(powers[1], platform::Variant(saved));
    }
    const std::vector<platform::Variant> gains = detector->PutsOf(mavik::IPhotoDetector::dGain);
    ASSERT_FALSE(gains.empty());
    EXPECT_EQ(gains.back(), platform::Variant(gain));

    // Once every client let go, the hardware program ends by itself.
    engine.reset();
    m_recording.reset();
    m_session.reset();
    m_root.reset();
    m_mavik.reset();
    (void)platform::uiQueue().runUntil([] { return platform::remote::liveConnectionCount() == 0; },
                                       kServerWaitMs);
    for (const pid_t pid : mavik::test_support::unreapedChildren())
        EXPECT_TRUE(mavik::test_support::exitsWithin(pid, kServerWaitMs))
            << "the hardware program " << pid << " is still running";
}

// The program's window as the engine's waits see it: each pass hands out the posted work.
class QueueHost : public pinhole::IAdjustHost {
public:
    QueueHost() { pinhole::InstallAdjustHost(this); }
    ~QueueHost() override { pinhole::InstallAdjustHost(nullptr); }
    QueueHost(const QueueHost&) = delete;
    QueueHost& operator=(const QueueHost&) = delete;

    void Warn(std::string_view) override {}
    bool AskYesNo(std::string_view, std::string_view) override { return false; }
    void Beep() override {}
    void PumpEvents() override { (void)platform::uiQueue().processPending(); }
    bool EscapePressed() override { return false; }
    void ClearEscape() override {}
    platform::Clock& Clock() override { return platform::systemClock(); }
};

// The queue host that presses STOP at the first pass of the events at which `when` holds.
class StoppingHost : public QueueHost {
public:
    void PumpEvents() override {
        QueueHost::PumpEvents();
        if (!stopped && when && when()) {
            stopped = true;
            stop();
        }
    }
    bool stopped = false;
    std::function<bool()> when;
    std::function<void()> stop;
};

TEST_F(AdjusterProcessTest, TheSecondPinholesOptimumIsBrightestAndAStopEndsAServoWait) {
    QueueHost host;
    auto engine = std::make_unique<CPinholeAdjuster>(m_report, m_program);
    ASSERT_TRUE(engine->AllocateBuffers());
    ASSERT_TRUE(engine->ConnectServers()) << Lines();
    ASSERT_TRUE(engine->CheckHardwareState()) << Lines();
    CChannelEntry second;
    second.m_lChannel = 1;
    ASSERT_TRUE(engine->SelectChannel(&second));
    ASSERT_EQ(engine->m_nChannel, 1);
    // The invisible line scan that the adjustment measures with.
    engine->m_pScanDocument->AttachDispatch(
        engine->m_pOstra->Call<ostra::IOstra::StartInvisibleContinuousScan>());
    ASSERT_TRUE(engine->m_pScanDocument->IsBound());
    engine->m_bScanRunning = true;

    constexpr std::int32_t kOptimumX = 119, kOptimumY = 134;
    ASSERT_TRUE(engine->DiameterToAiry(1.0)) << Lines();
    EXPECT_NEAR(engine->m_dAiry, 1.0, 0.2);
    ASSERT_EQ(engine->MovePinholeX(kOptimumX), kOptimumX) << Lines();
    ASSERT_EQ(engine->MovePinholeY(kOptimumY), kOptimumY) << Lines();
    // The simulated board's lines follow a move a few lines later: the settling wait covers it.
    engine->SettleLines(200);
    ASSERT_TRUE(engine->CorrectGain(127)) << Lines();
    const std::int32_t best = engine->GetIntensity(1);
    EXPECT_LE(std::abs(best - 127), 20) << Lines();
    ASSERT_EQ(engine->MovePinholeX(kOptimumX + 20), kOptimumX + 20);
    engine->SettleLines(200);
    const std::int32_t off = engine->GetIntensity(1);
    ASSERT_NE(off, -1) << Lines();
    EXPECT_GT(best, off);

    ASSERT_EQ(engine->MovePinholeX(140), 140);
    EXPECT_EQ(engine->m_pPinhole->Call<mavik::IPinhole::lXPosition>(), 140);
    EXPECT_FALSE(m_program.g_bError) << Lines();

    // A stop posted meanwhile arrives at the wait's first pass of the events, and the next read
    // ends the wait; the move answers its target all the same.
    platform::uiQueue().post([&] { engine->Stop(); });
    EXPECT_EQ(engine->MovePinholeX(100), 100);
    EXPECT_TRUE(engine->m_bStop);
    EXPECT_FALSE(engine->ReadScanLine());
    EXPECT_EQ(engine->GetIntensity(1), 0);
    EXPECT_FALSE(
        m_report.Has(LineList::Error, "Can't adjust : intensity line is not stable", kRed));
    EXPECT_FALSE(m_program.g_bError);
    engine->ClearStop();
    engine->m_bScanRunning = false;
    (void)engine->m_pScanController->Call<mavik::IScanController::Halt>();
    engine->Shutdown();
}

// The autofocus on the simulated instrument's mirror, then the start from the position the
// hardware program stored for the present splitters.
TEST_F(AdjusterProcessTest, TheAutofocusFindsTheModelsFocusAndAStoredPositionIsReturnedTo) {
    QueueHost host;
    auto engine = std::make_unique<CPinholeAdjuster>(m_report, m_program);
    ASSERT_TRUE(engine->AllocateBuffers());
    ASSERT_TRUE(engine->ConnectServers()) << Lines();
    ASSERT_TRUE(engine->CheckHardwareState()) << Lines();
    ASSERT_TRUE(engine->SelectChannel(nullptr));
    engine->m_pScanDocument->AttachDispatch(
        engine->m_pOstra->Call<ostra::IOstra::StartInvisibleContinuousScan>());
    ASSERT_TRUE(engine->m_pScanDocument->IsBound());
    engine->m_bScanRunning = true;
    // As the run's scan does, the focus may pass its limits meanwhile.
    engine->m_pFocus->Put<mavik::IFocus::bLimits>(std::int16_t{0});
    ASSERT_TRUE(engine->m_bUprightStand) << "the model's stand scans in steps of 250 µm";

    // The model's spot is sharpest at 2 µm of the drive's travel, and a new zero moves no light.
    // The autofocus begins 40 µm away from it, and the stand's travel (250 µm upwards on the
    // model) is raised for the seven steps up to +750 µm from there.
    constexpr double kModelFocus = 2.0, kStart = kModelFocus + 40.0;
    const auto* focus = dynamic_cast<const WatchedObject*>(engine->m_pFocus->GetDispatch().get());
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(
        platform::put<mavik::IFocus::dUpperLimit>(engine->m_pFocus->GetDispatch(), 1000.0).ok());
    ASSERT_DOUBLE_EQ(engine->MoveFocus(kStart), kStart) << Lines();
    const std::size_t before = focus->puts.size();
    ASSERT_TRUE(engine->AutoFocus()) << Lines();
    EXPECT_FALSE(m_program.g_bError) << Lines();
    EXPECT_TRUE(engine->m_bFocusZeroed);
    EXPECT_NEAR(engine->m_pFocus->Call<mavik::IFocus::dPosition>(), 0.0, 0.5);
    // The seven steps of 250 µm from the zero the autofocus began at; the place it zeroed at
    // last is the last focus it was sent to, each reached within half a micrometre.
    std::vector<double> sent;
    for (std::size_t i = before; i < focus->puts.size(); ++i)
        if (focus->puts[i].first == mavik::IFocus::dPosition.id)
            sent.push_back(focus->puts[i].second.toR8().valueOr(0.0));
    for (const double step : {-750.0, -500.0, -250.0, 0.0, 250.0, 500.0, 750.0})
        EXPECT_NE(std::find(sent.begin(), sent.end(), step), sent.end()) << step;
    ASSERT_FALSE(sent.empty());
    // The zero lies within the focus search's step, 2 Airy units of the open pinhole in µm.
    EXPECT_NEAR(kStart + sent.back(), kModelFocus, 2.0 * engine->m_dAiry) << Lines();

    // The hardware program stores the pinhole's position for the present splitters; the engine
    // comes back to it from elsewhere.
    ASSERT_EQ(engine->MovePinholeX(131), 131);
    ASSERT_EQ(engine->MovePinholeY(117), 117);
    // It writes in its folder, which the document tells the engine.
    engine->m_strHardwareFolder = m_sandbox.home().string() + "/";
    ASSERT_NE(engine->m_pPinhole->Call<mavik::IPinhole::bStoreCurrentPosition>(), 0) << Lines();
    const std::filesystem::path file =
        pinhole::FindHardwareFile(engine->m_strHardwareFolder, "bin/PH1.pos");
    ASSERT_FALSE(file.empty());
    std::ifstream stored(file);
    std::int32_t code = -1;
    ASSERT_TRUE(stored >> code);
    CChannelEntry entry;
    entry.m_lChannel = 0;
    entry.m_lKey = 1000 + code;
    engine->m_pEntry = &entry;
    ASSERT_EQ(engine->MovePinholeX(90), 90);
    ASSERT_EQ(engine->MovePinholeY(160), 160);
    EXPECT_TRUE(engine->MoveToStoredPosition()) << Lines();
    EXPECT_EQ(engine->m_pPinhole->Call<mavik::IPinhole::lXPosition>(), 131);
    EXPECT_EQ(engine->m_pPinhole->Call<mavik::IPinhole::lYPosition>(), 117);
    EXPECT_FALSE(m_program.g_bError) << Lines();
    engine->m_pEntry = nullptr;

    engine->m_bScanRunning = false;
    (void)engine->m_pScanController->Call<mavik::IScanController::Halt>();
    engine->Shutdown();
}

// One beam-path channel entry adjusted as the run adjusts it: channel 2 of the model instrument,
// from the start-value sweep to the stored position.
TEST_F(AdjusterProcessTest, ChannelTwoIsAdjustedOntoItsSpotAndItsPositionStored) {
    QueueHost host;
    auto engine = ChannelTwoEngine();
    ASSERT_TRUE(engine);
    const std::int16_t limits = engine->m_pFocus->Call<mavik::IFocus::bLimits>();
    CChannelEntry entry = ChannelTwo();
    EXPECT_TRUE(engine->Adjust(entry)) << Lines();
    EXPECT_FALSE(m_program.g_bError) << Lines();
    EXPECT_EQ(entry.m_strRemark, "ok") << Lines();
    EXPECT_GE(entry.m_dIntensity, 0.5);
    EXPECT_LE(std::abs(entry.m_lX - 119), 2) << entry.m_lX;
    EXPECT_LE(std::abs(entry.m_lY - 134), 2) << entry.m_lY;
    EXPECT_EQ(engine->m_pFocus->Call<mavik::IFocus::bLimits>(), limits) << "back as they were";
    // The hardware program stored the position for the configuration of the splitters.
    const std::filesystem::path file =
        pinhole::FindHardwareFile(engine->m_strHardwareFolder, "bin/PH2.pos");
    ASSERT_FALSE(file.empty());
    std::ifstream stored(file);
    std::int32_t code = -1, x = -1, y = -1;
    ASSERT_TRUE(stored >> code >> x >> y);
    EXPECT_EQ(x, entry.m_lX);
    EXPECT_EQ(y, entry.m_lY);
    engine->Shutdown();
}

// A stop pressed in the middle of channel 2's sequence: the adjustment ends with the focus
// limits as the drive had them before the scan started and the detector's gain as it was, both
// read back over a connection of the test's own to the hardware program.
TEST_F(AdjusterProcessTest, AStopMidSequenceLeavesTheLimitsAndTheGainAsTheyWere) {
    StoppingHost host;
    auto engine = ChannelTwoEngine();
    ASSERT_TRUE(engine);
    ASSERT_EQ(mavik::test_support::unreapedChildren().size(), 1u);
    const OwnDevices own = ChannelTwoDevices();
    ASSERT_TRUE(own.focus && own.detector);
    const platform::Variant limits = Read(own.focus, "bLimits");
    const platform::Variant gain = Read(own.detector, "dGain");
    CChannelEntry entry = ChannelTwo();
    host.when = [this] { return InStartValueSweep(); };
    platform::Variant meanwhile;
    host.stop = [&] {
        meanwhile = Read(own.detector, "dGain");
        engine->Stop();
    };
    EXPECT_FALSE(engine->Adjust(entry)) << Lines();
    EXPECT_TRUE(engine->m_bStop);
    EXPECT_TRUE(host.stopped) << "stopped while it ran";
    EXPECT_EQ(Read(own.focus, "bLimits"), limits);
    EXPECT_NE(meanwhile, gain) << "the engine had corrected the gain";
    EXPECT_EQ(Read(own.detector, "dGain"), gain);
    engine->Shutdown();
}

// The focus drive stops answering in the middle of channel 2's sequence, left at 120 µm: the wait
// for it ends the adjustment through the error flag, the focus goes back to 0, nothing is stored,
// and the limits and the gain are as they were, read back over the test's own connection.
TEST_F(AdjusterProcessTest, AHangingFocusEndsTheAdjustmentThroughTheErrorFlag) {
    using mavik::test_support::SimulatedFocus;
    StoppingHost host;
    auto engine = ChannelTwoEngine();
    ASSERT_TRUE(engine);
    const OwnDevices own = ChannelTwoDevices();
    ASSERT_TRUE(own.focus && own.detector);
    const platform::Variant limits = Read(own.focus, "bLimits");
    const platform::Variant gain = Read(own.detector, "dGain");
    const auto* sent = dynamic_cast<const WatchedObject*>(engine->m_pFocus->GetDispatch().get());
    ASSERT_NE(sent, nullptr);
    CChannelEntry entry = ChannelTwo();
    host.when = [this] { return InStartValueSweep(); };
    platform::Variant meanwhile;
    std::size_t putsBefore = 0;
    host.stop = [&] {
        meanwhile = Read(own.detector, "dGain");
        ASSERT_TRUE(platform::put<mavik::IFocus::dPosition>(own.focus, 120.0).ok());
        ASSERT_TRUE(platform::uiQueue().runUntil(
            [&] { return Read(own.focus, "bIsBusy") == platform::Variant(std::int16_t{0}); },
            kServerWaitMs));
        putsBefore = sent->PutsOf(mavik::IFocus::dPosition).size();
        ASSERT_TRUE(mavik::test_support::SetSimulatedFocus(SimulatedFocus::Busy));
    };
    EXPECT_FALSE(engine->Adjust(entry)) << Lines();
    ASSERT_TRUE(host.stopped) << "the focus hung while it ran";
    EXPECT_TRUE(m_program.g_bError);
    EXPECT_FALSE(engine->m_bStop);
    EXPECT_TRUE(m_report.Has(LineList::Error, "Can't adjust : focus hangs (timeout)", kRed))
        << Lines();
    // The engine sent the focus nowhere while it hung, and from 120 µm back to 0 at the end.
    const std::vector<platform::Variant> puts = sent->PutsOf(mavik::IFocus::dPosition);
    ASSERT_EQ(puts.size(), putsBefore + 1) << Lines();
    EXPECT_EQ(puts.back(), platform::Variant(0.0));
    ASSERT_TRUE(mavik::test_support::SetSimulatedFocus(SimulatedFocus::Answers));
    EXPECT_NEAR(Read(own.focus, "dPosition").toR8().valueOr(-1.0), 0.0, 0.1);
    EXPECT_EQ(Read(own.focus, "bLimits"), limits);
    EXPECT_NE(meanwhile, gain) << "the engine had corrected the gain";
    EXPECT_EQ(Read(own.detector, "dGain"), gain);
    EXPECT_TRUE(pinhole::FindHardwareFile(engine->m_strHardwareFolder, "bin/PH2.pos").empty())
        << "nothing stored";
    engine->Shutdown();
}

// The hardware program killed in the middle of channel 2's sequence: the adjustment ends soon
// with the error flag and stores nothing, and the next one, against a freshly started hardware
// program, adjusts the channel.
TEST_F(AdjusterProcessTest, AHardwareProgramKilledMidAdjustmentEndsItAndAFreshOneAdjusts) {
    StoppingHost host;
    auto engine = ChannelTwoEngine();
    ASSERT_TRUE(engine);
    const std::set<pid_t> children = mavik::test_support::unreapedChildren();
    ASSERT_EQ(children.size(), 1u);
    const pid_t hardwareProgram = *children.begin();
    CChannelEntry entry = ChannelTwo();
    host.when = [this] { return InStartValueSweep(); };
    std::chrono::steady_clock::time_point killed;
    host.stop = [&] {
        ASSERT_EQ(::kill(hardwareProgram, SIGKILL), 0);
        ASSERT_TRUE(mavik::test_support::exitsWithin(hardwareProgram, kServerWaitMs));
        killed = std::chrono::steady_clock::now();
    };
    EXPECT_FALSE(engine->Adjust(entry)) << Lines();
    ASSERT_TRUE(host.stopped) << "killed while it ran";
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(30));
    EXPECT_TRUE(m_program.g_bError) << Lines();
    EXPECT_TRUE(pinhole::FindHardwareFile(engine->m_strHardwareFolder, "bin/PH2.pos").empty())
        << "nothing stored";
    engine->Shutdown();
    engine.reset();

    // A fresh hardware program, and a fresh engine over it.
    m_mavik = startBootedServer(MAVIK_PROGRAM);
    ASSERT_TRUE(m_mavik);
    m_program.g_bError = false;
    m_report.lines.lines.clear();
    host.when = nullptr;
    engine = ChannelTwoEngine();
    ASSERT_TRUE(engine);
    CChannelEntry again = ChannelTwo();
    EXPECT_TRUE(engine->Adjust(again)) << Lines();
    EXPECT_FALSE(m_program.g_bError) << Lines();
    EXPECT_EQ(again.m_strRemark, "ok") << Lines();
    EXPECT_FALSE(pinhole::FindHardwareFile(engine->m_strHardwareFolder, "bin/PH2.pos").empty());
    engine->Shutdown();
}

// The hardware program killed in the middle of channel 2's sequence: the adjustment ends at
// once with the error flag and its red line, stores nothing, and the shutdown that follows
// returns though nobody answers.
TEST_F(AdjusterProcessTest, AHardwareProgramKilledMidSequenceEndsTheAdjustmentInRed) {
    StoppingHost host;
    m_report.splitters =
        std::array<std::string, 4>{"HFT UV/488/543/633", "NFT 545", "NFT 635", "Not Used"};
    auto engine = std::make_unique<CPinholeAdjuster>(m_report, m_program);
    ASSERT_TRUE(engine->AllocateBuffers());
    ASSERT_TRUE(engine->ConnectServers()) << Lines();
    ASSERT_TRUE(engine->CheckHardwareState()) << Lines();
    engine->m_strHardwareFolder = m_sandbox.home().string() + "/";
    const std::set<pid_t> children = mavik::test_support::unreapedChildren();
    ASSERT_EQ(children.size(), 1u);
    const pid_t hardware = *children.begin();
    CChannelEntry entry;
    entry.m_lChannel = 1;
    entry.m_lPathIndex = 0;
    entry.m_lKey = 2113;
    host.when = [this] {
        const auto& panes = m_report.panes;
        return std::find(panes.begin(), panes.end(), "Check X Position") != panes.end();
    };
    host.stop = [&] { ASSERT_EQ(::kill(hardware, SIGKILL), 0); };
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(engine->Adjust(entry)) << Lines();
    EXPECT_TRUE(host.stopped) << "killed while it ran";
    EXPECT_TRUE(m_program.g_bError) << Lines();
    bool red = false;
    for (const auto& line : m_report.lines.lines)
        red = red || (line.list == LineList::Error && line.colour == kRed &&
                      line.text.starts_with("Can't adjust"));
    EXPECT_TRUE(red) << Lines();
    EXPECT_TRUE(pinhole::FindHardwareFile(engine->m_strHardwareFolder, "bin/PH2.pos").empty())
        << "no position stored";
    engine->Shutdown();
    engine.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    EXPECT_TRUE(mavik::test_support::exitsWithin(hardware, kServerWaitMs));
    // The fixture's own connection to it is gone too.
    m_recording.reset();
    m_session.reset();
    m_root.reset();
    m_mavik.reset();
}

} // namespace
} // namespace irisett
