// "Ostra.Document" as its client uses it, against a running hardware control program: log in,
// boot the offline instrument, receive relayed hardware events while calling the session back
// from inside the handler, and log out. Where the program does not yet serve a scan or
// correlation controller, the session's bindings fall back to in-process fakes of them.
#include "../../session/tests/fake_mavik.h"
#include <data-server/module/tests/silent_data_server_host.h>

#include <hardware-control/app/tests/event_probe.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/hardware/mavik_faces.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/data_server_app.h>
#include <data-server/session/fcs_control_binding.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/connection.h>
#include <platform/automation/row_agreement.h>
#include <platform/base/answers.h>
#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

constexpr std::int64_t kGenerous = platform::testing::kWaitDeadline.count();

// The real binding, or an in-process fake controller where the program serves none yet.
class ScanSetupWithFallback : public CScanSetupBinding {
public:
    bool BindToHardware(const CMavikDriver& mavik, const CMavikSystemInfoDriver& info) override {
        usedFake = !CScanSetupBinding::BindToHardware(mavik, info);
        if (!usedFake)
            return true;
        m_fake.Attach(ComPtr<IDispatch>(platform::makeCom<test_support::FakeScanController>()));
        return true;
    }
    bool IsBound() const override { return CScanSetupBinding::IsBound() || m_fake; }
    bool SynchroniseWithHardware() override {
        return usedFake || CScanSetupBinding::SynchroniseWithHardware();
    }
    bool usedFake = false;

private:
    CMavikScanControllerDriver m_fake;
};

class FcsControlWithFallback : public IFcsControl {
public:
    bool ConnectHardware(const CMavikDriver& mavik) override {
        if (m_real.ConnectHardware(mavik)) {
            m_controller = m_real.Controller();
            return true;
        }
        m_controller.Attach(
            ComPtr<IDispatch>(platform::makeCom<test_support::FakeFcsController>()));
        return true;
    }
    void DisconnectHardware() override {
        m_real.DisconnectHardware();
        m_controller.Release();
    }
    const CMavikFcsControllerDriver& Controller() const override { return m_controller; }
    bool StopMeasureAndWait(std::int32_t) override { return true; }
    void SetOnSidePortOfScanningSystem(bool) override {}

private:
    CFcsControlBinding m_real;
    CMavikFcsControllerDriver m_controller;
};

// The client's handler, calling the session back while it handles an event.
class NestingClientHandler : public platform::DispatchObject<NestingClientHandler> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using H = NestingClientHandler;
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<IEventInferface::ThrowEvent>(
                 [](H& h, std::int32_t number, const Variant&) { h.numbers.push_back(number); }),
             platform::bind<IEventInferface::ThrowObjectPropertyChanged>(
                 &H::ThrowObjectPropertyChanged)});
        return map;
    }
    void ThrowObjectPropertyChanged(std::int32_t number, std::string name, std::int32_t property,
                                    const Variant& data) {
        numbers.push_back(number);
        names.push_back(name);
        properties.push_back(property);
        values.push_back(data.toI4().valueOr(-1));
        // Nested calls: the session, and through it the hardware program that is waiting for
        // this very delivery to return.
        nestedVersion = platform::call<IOstra::MavikVersion>(session).valueOr("failed");
        nestedScanning = platform::call<IOstra::IsScanning>(session).valueOr(99);
    }
    ComPtr<IDispatch> session;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> names;
    std::vector<std::int32_t> properties;
    std::vector<std::int32_t> values;
    std::string nestedVersion;
    std::int16_t nestedScanning = 99;
};

class OstraDocumentProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_EVENT_PROBE));
        ASSERT_TRUE(app.InitInstance(&host));
        SessionServices services = COstraSessionRoot::Services();
        services.makeScanSetup = [] { return std::make_unique<ScanSetupWithFallback>(); };
        services.makeFcsControl = [] { return std::make_unique<FcsControlWithFallback>(); };
        COstraSessionRoot::SetServices(std::move(services));
    }

    void TearDown() override {
        app.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    testing::SilentDataServerHost host;
    CDataServerApp app;
};

TEST_F(OstraDocumentProcessTest, AClientLogsInBootsTheDummyReceivesEventsAndLogsOut) {
    auto created = platform::createObject(kOstraDocumentProgId);
    ASSERT_TRUE(created.ok()) << created.error().message;
    ComPtr<IDispatch> session = *created;
    auto handler = platform::makeCom<NestingClientHandler>();
    handler->session = session;
    ASSERT_EQ(
        platform::call<IOstra::SetEventHandler>(session, ComPtr<IDispatch>(handler)).valueOr(0),
        -1);
    ASSERT_EQ(platform::call<IOstra::Login>(session).valueOr(0), -1);
    ASSERT_EQ(platform::call<IOstra::BootHardware>(session, std::int16_t{1}).valueOr(0), -1)
        << (host.shown.empty() ? "" : host.shown.back());
    const std::string version = platform::call<IOstra::MavikVersion>(session).valueOr("");
    EXPECT_FALSE(version.empty());

    // The hardware program files an event; it reaches the client through the session.
    auto probe = platform::createObject(mavik::app_test::kEventProbeProgId);
    ASSERT_TRUE(probe.ok()) << probe.error().message;
    ASSERT_EQ(platform::call<mavik::app_test::IEventProbe::bFireEvent>(
                  *probe, std::int32_t{5}, "EventProbe", 3, Variant(std::int32_t{42}))
                  .valueOr(0),
              1);
    // The boot's own devices (shutters, servos, focus) file events of their own; the probe's is
    // found by its name.
    const auto probeEvents = [&] {
        return std::count(handler->names.begin(), handler->names.end(), "EventProbe");
    };
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return probeEvents() > 0; }, kGenerous));
    const auto found = std::find(handler->names.begin(), handler->names.end(), "EventProbe");
    const auto at = static_cast<std::size_t>(found - handler->names.begin());
    EXPECT_EQ(handler->numbers[at], 5);
    EXPECT_EQ(handler->properties[at], 3);
    EXPECT_EQ(handler->values[at], 42);
    EXPECT_EQ(handler->nestedVersion, version) << "a nested call failed or deadlocked";
    EXPECT_EQ(handler->nestedScanning, 0);

    // Logging out shuts the hardware program's tree down.
    EXPECT_EQ(platform::call<IOstra::Logout>(session).valueOr(0), -1);
    auto observer = platform::createObject(mavik::kMavikDocumentProgId);
    ASSERT_TRUE(observer.ok());
    EXPECT_EQ(platform::call<mavik::IMavik::lBootMode>(*observer).valueOr(-1), 0);
    EXPECT_EQ(platform::call<IOstra::MavikVersion>(session).valueOr("x"), "");

    // Connected again, with the handler released: events are no longer relayed.
    ASSERT_EQ(platform::call<IOstra::BootHardware>(session, std::int16_t{1}).valueOr(0), -1);
    ASSERT_EQ(platform::call<IOstra::ReleaseEventHandler>(session).ok(), true);
    ASSERT_EQ(platform::call<mavik::app_test::IEventProbe::bFireEvent>(
                  *probe, std::int32_t{5}, "Focus", 4, Variant(std::int32_t{1}))
                  .valueOr(0),
              1);
    platform::uiQueue().runFor(300);
    EXPECT_EQ(probeEvents(), 1);
    handler->session.reset();
}

// Every face the data server calls by resolves, by name, to the same DISPIDs on the running
// program; faces of objects the offline instrument does not serve, and members an object does
// not serve yet, are named in the output.
TEST_F(OstraDocumentProcessTest, TheProxiesFacesAgreeWithTheRunningProgram) {
    auto created = platform::createObject(mavik::kMavikDocumentProgId);
    ASSERT_TRUE(created.ok()) << created.error().message;
    const CMavikDriver document(*created);
    ASSERT_EQ(document.Call<mavik::IMavik::bBootAll>(2).valueOr(0), 1);
    const auto hardware = document.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    ASSERT_TRUE(hardware);

    std::set<std::string> checked;
    std::string absent;
    std::string partly;
    for (const MavikFace& face : kMavikFaces) {
        SCOPED_TRACE(face.name);
        ComPtr<IDispatch> object;
        if (!face.hardwareMember) {
            if (std::string_view(face.name) != MavikDocumentFace::kName)
                continue; // an item, reached through its collection
            object = document.GetDispatch();
        } else if (face.hardwareMember == &mavik::IMavik::pHardwareObjects) {
            object = hardware.GetDispatch();
        } else {
            auto member =
                platform::invokeDispatch(hardware.GetDispatch().get(), face.hardwareMember->id,
                                         platform::InvokeKind::Method, {});
            object = member ? member->toDispatch().valueOr(nullptr) : nullptr;
        }
        if (!object) {
            absent += std::string(" ") + face.name;
            continue;
        }
        std::vector<std::string> unknown;
        const platform::Status agreed =
            platform::checkRowsAnswer(object.get(), face.rows, &unknown);
        EXPECT_TRUE(agreed.ok()) << agreed.message();
        checked.insert(face.name);
        if (!unknown.empty()) {
            partly += std::string(" ") + face.name + " (" + std::to_string(unknown.size()) +
                      " of " + std::to_string(face.rows.size()) + " not yet)";
        }
    }
    for (const char* mustExist : {"IMavik", "IHardware", "ISystemInfo", "IDsp"})
        EXPECT_TRUE(checked.count(mustExist)) << mustExist;
    if (!absent.empty())
        std::printf("Not served by the offline instrument yet:%s\n", absent.c_str());
    if (!partly.empty())
        std::printf("Served in part:%s\n", partly.c_str());
}

} // namespace
} // namespace ostra
