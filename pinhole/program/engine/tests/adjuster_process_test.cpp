// The engine against the real servers: the data server made in this process by its class, over
// a real mavik booted in mode 1 on the simulated instrument. It connects, readies the hardware,
// and its shutdown logs out, leaves the lasers in standby and lets the hardware program end.
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/recording_report.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_root_factory.h>
#include <data-server/module/tests/session_process_fixture.h>

#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/simulated_instrument_setup.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/remote/connection.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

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

} // namespace
} // namespace irisett
