// A status window whose poller is in the middle of a poll when the session goes: the session
// and its window go at once, and the poller, once its poll ends, reaches nothing of them.
#include "loaded_data_server.h"

#include <data-server/hardware/scan_controller_client.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/recording/ui/status_dialog.h>
#include <data-server/session/session_root.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_map.h>
#include <platform/ui/noninteractive.h>

#include <hardware-control/interface/mavik_interface.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;

// Holds the poller inside its scan-time read until the test opens it.
struct Gate {
    // Runs on the poller's thread. It reports its arrival before it waits, and the wait releases
    // the mutex so that Open can get in. The limit of 20 seconds lets the poller go even if the
    // test ends without opening the gate.
    void Enter() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
    }
    // Gives up after 10 seconds, while a poller that has arrived is held for up to 20. An arrival
    // before this call counts as well, because the flag is tested first.
    bool WaitEntered() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return entered; });
    }
    // The gate stays open from here on: later reads of the scan time pass straight through.
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Guards both flags; the counter below is atomic and does without it.
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
    // Counts the fake scan controllers alive. The last reference to one may be dropped on the
    // poller's thread while the test reads the number.
    std::atomic<int> liveObjects{0};
};

// Stands at the end of the chain from mavik through hardware to scan controller. Each object holds
// the next, so this one dies only when the whole chain has been let go, and the counter falls with
// it.
class FakeScanController : public platform::DispatchObject<FakeScanController> {
public:
    explicit FakeScanController(std::shared_ptr<Gate> gate) : m_gate(std::move(gate)) {
        ++m_gate->liveObjects;
    }
    ~FakeScanController() override { --m_gate->liveObjects; }
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IScanController",
            {platform::bind<IScanController::TotalTimePerFrame>([](FakeScanController& f) {
                // The gate comes before the answer, so the caller stays inside this very call
                // while the session is taken down.
                f.m_gate->Enter();
                return 0.5;
            })});
        return map;
    }

private:
    std::shared_ptr<Gate> m_gate;
};

// The middle link: it makes its scan controller once and hands out the same one on every read.
class FakeHardware : public platform::DispatchObject<FakeHardware> {
public:
    explicit FakeHardware(std::shared_ptr<Gate> gate)
        : m_scanController(platform::makeCom<FakeScanController>(std::move(gate))) {}
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IHardware", {platform::bind<mavik::IHardware::pScanController>([](FakeHardware& f) {
                return ComPtr<IDispatch>(f.m_scanController);
            })});
        return map;
    }

private:
    ComPtr<FakeScanController> m_scanController;
};

// What the session gets in place of the real hardware program; it answers just the one property
// the way to the scan controller needs.
class FakeMavik : public platform::DispatchObject<FakeMavik> {
public:
    explicit FakeMavik(std::shared_ptr<Gate> gate)
        : m_hardware(platform::makeCom<FakeHardware>(std::move(gate))) {}
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IMavik", {platform::bind<mavik::IMavik::pHardwareObjects>(
                          [](FakeMavik& f) { return ComPtr<IDispatch>(f.m_hardware); })});
        return map;
    }

private:
    ComPtr<FakeHardware> m_hardware;
};

// The cast gives null for any other kind of window, so each comparison adds 1 for a status window
// and 0 otherwise.
int CountStatusWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += dynamic_cast<CStatusDialog*>(widget) != nullptr;
    return count;
}

TEST(StatusPollOutlivesSession, APollInFlightWhenTheSessionGoesReachesNothingOfIt) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    // The poller that does not end in time is reported; the report takes its preset answer.
    platform::setNonInteractive(true);
    // Shared, because the poller may still be inside the gate after the session has gone; each
    // fake scan controller keeps the gate alive for itself.
    auto gate = std::make_shared<Gate>();
    ASSERT_TRUE(platform::classRegistry()
                    .registerClass(mavik::kMavikDocumentProgId, mavik::kMavikDocumentClassId,
                                   platform::Instancing::MultipleUse,
                                   [gate]() -> platform::Expected<ComPtr<platform::IUnknown>> {
                                       // Each connection gets a chain of its own, but all of them
                                       // meet at the same gate and counter.
                                       return ComPtr<platform::IUnknown>(
                                           platform::makeCom<FakeMavik>(gate));
                                   })
                    .ok());
    {
        // Two references to one session: both have to be reset below before it can go.
        auto root = platform::makeCom<COstraSessionRoot>();
        ComPtr<IDispatch> client(root);
        ASSERT_TRUE(platform::call<IOstra::ShowStatusDialog>(client, std::int16_t{-1}).ok());
        // Without this wait the session could go before the poll has begun, and the test would
        // pass without trying the case it is for.
        ASSERT_TRUE(gate->WaitEntered()) << "the poller reads the scan time while visible";
        client.reset();
        root.reset(); // the session, its options and its window go while the poll is held
    }
    // Counted while the gate is still shut, which shows that the window did not wait for the poll
    // to end.
    EXPECT_EQ(CountStatusWindows(), 0);
    gate->Open(); // the poll goes on: the layout and the option rows, then the poller ends

    QElapsedTimer clock;
    clock.start();
    // Handles events while it waits, so that work the poller's end leaves to this thread can run.
    // The loop ends when the last fake scan controller is gone or after 10 seconds, and the check
    // below tells the two apart.
    while (gate->liveObjects.load() > 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(gate->liveObjects.load(), 0) << "the poller ended and let its connection go";
    // The registry belongs to the whole process; without this the fake, and the gate its factory
    // holds, would stay registered for whatever runs next.
    EXPECT_TRUE(platform::classRegistry().revokeClass(mavik::kMavikDocumentProgId).ok());
}

} // namespace
} // namespace ostra
