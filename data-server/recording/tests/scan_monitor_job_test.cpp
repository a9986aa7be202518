// The scan monitor's thread: it makes a hardware client of its own and polls through it, and
// whatever ends it (the hardware, a missing client, a missing document) it tells the UI thread
// that the scan stopped and sends the final redraw.
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/recording/scan_monitor_job.h>
#include <data-server/session/tests/fake_mavik.h>

#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace ostra {
namespace {

using platform::ComPtr;

// Takes the monitor's findings and drops them: these tests look at how the job starts and ends,
// and need a target only because a job without one refuses to run.
class NoTarget : public IScanMonitorTarget {
public:
    void AddEvents(const platform::Variant&, std::int32_t) override {}
    void MirrorMeanOfRoiEvents() override {}
    void OnProgress() override {}
};

// What one run left behind, copied into plain values once the job has ended, so the tests need no
// locking to read it.
struct Outcome {
    std::uint32_t exitCode = 0;
    std::vector<bool> notices;
    int scanStopped = 0;
    int clientsMade = 0;
    std::vector<std::string> boxes;
};

// How the job's request for a hardware client goes: it gets the fake, gets an error back, or meets
// an exception.
enum class Client { Working, Refused, Throws };

// Runs one monitor job from start to end and gathers everything it reported. The calling thread
// plays the UI thread: it owns the queue and handles the posted messages itself after the job is
// done.
Outcome RunMonitor(Client client, bool withTarget, test_support::FakeMavik* mavik) {
    testing::RegisteredFakeHost app; // reports from the thread go to its queue
    EXPECT_TRUE(platform::uiQueue().attachToCurrentThread());
    Outcome out;
    // Atomic because the job calls the functions that count here from its own thread.
    std::atomic<int> clients{0};
    std::atomic<int> stopped{0};
    CScanMonitorJob::Parts parts;
    parts.createHardwareDocument = [&,
                                    client]() -> platform::Expected<ComPtr<platform::IDispatch>> {
        ++clients;
        if (client == Client::Refused)
            return platform::Error{1, "refused"};
        if (client == Client::Throws)
            throw std::runtime_error("activation failed");
        return ComPtr<platform::IDispatch>(mavik);
    };
    // Without a target the pointer stays null, which the job reports as a missing document.
    if (withTarget)
        parts.target = std::make_unique<NoTarget>();
    // An endless scan, so that the end comes from the hardware or from a failed start, with a
    // short poll interval to keep the test quick.
    parts.settings.endless = true;
    parts.settings.pollMilliseconds = 1;
    parts.postScanStopped = [&] { ++stopped; };
    // A plain vector is enough here, unlike the counters above: notices are posted to the UI queue
    // and arrive while this thread processes it.
    parts.notices = CScanProgressNotices([&](bool final) { out.notices.push_back(final); });

    // The functions moved into the job refer to locals of this function, so the job has to be
    // finished and released before the function returns.
    auto* job = new CScanMonitorJob(std::move(parts));
    EXPECT_TRUE(job->Start());
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return job->IsFinished(); }));
    // The job has already finished by itself; stopping it here yields its exit code.
    out.exitCode = job->Stop(5000);
    job->Release();
    (void)platform::uiQueue().processPending();
    (void)app.host.queue.processPending();
    out.scanStopped = stopped.load();
    out.clientsMade = clients.load();
    // Read only after both queues have been processed, because a report from the job's thread
    // waits in the host's queue until then.
    for (const auto& box : app.host.boxes())
        out.boxes.push_back(box.text);
    return out;
}

TEST(ScanMonitorJob, PollsThroughItsOwnClientUntilTheHardwareStopsGrabbing) {
    auto mavik = platform::makeCom<test_support::FakeMavik>();
    // With mode 1 the fake's hardware tree is booted and a scan controller can be found.
    mavik->mode = 1;
    // This controller has no byte count to give: to the monitor the grab is over.
    const Outcome out = RunMonitor(Client::Working, true, mavik.get());
    // 1 is the exit code of a monitor that got to poll; the runs that fail at the start end with
    // 0.
    EXPECT_EQ(out.exitCode, 1u);
    EXPECT_EQ(out.clientsMade, 1);
    // The controller is halted once when the grab is found to be over.
    EXPECT_EQ(mavik->hardware->scanController->calls, std::vector<std::string>{"Halt"});
    EXPECT_EQ(out.scanStopped, 1);
    // Exactly one notice, and it is flagged as the final one.
    EXPECT_EQ(out.notices, std::vector<bool>{true});
    EXPECT_TRUE(out.boxes.empty());
}

TEST(ScanMonitorJob, EndsWithItsReasonAndStillTellsTheScanStopped) {
    struct Case {
        const char* name;
        Client client;
        bool withTarget;
        int mavikMode; // 0: the hardware tree is not booted
        const char* message;
    };
    // The rows reach the failure at different points: before a client is of use, while getting
    // one, and with a client in hand whose hardware has no scan controller. The last three share
    // one message.
    const Case cases[] = {
        {"no document", Client::Working, false, 1, "Invalid information for scan display thread."},
        {"no client", Client::Refused, true, 1,
         "Can't get no connetction to hardware for scan display"},
        {"client throws", Client::Throws, true, 1,
         "Can't get no connetction to hardware for scan display"},
        {"no scan controller", Client::Working, true, 0,
         "Can't get no connetction to hardware for scan display"},
    };
    for (const Case& c : cases) {
        auto mavik = platform::makeCom<test_support::FakeMavik>();
        mavik->mode = c.mavikMode;
        const Outcome out = RunMonitor(c.client, c.withTarget, mavik.get());
        EXPECT_EQ(out.exitCode, 0u) << c.name;
        // The stop and the final notice must come on failure as well, exactly once each, or the UI
        // would go on treating the scan as running.
        EXPECT_EQ(out.scanStopped, 1) << c.name;
        EXPECT_EQ(out.notices, std::vector<bool>{true}) << c.name;
        ASSERT_EQ(out.boxes.size(), 1u) << c.name;
        // The message is searched for and not compared whole, so the box may carry more text
        // around it.
        EXPECT_NE(out.boxes[0].find(c.message), std::string::npos) << out.boxes[0];
    }
}

} // namespace
} // namespace ostra
