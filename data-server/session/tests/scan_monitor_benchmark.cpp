// How much a running scan costs the client: the scan monitor's polls per second and the client
// process's CPU time per second of a continuous scan against a separate mavik, beside the same
// four scan-controller calls made by a plain 20 ms loop while nothing scans.
//
// Built, never run by ctest: `scan_monitor_benchmark [seconds]` (default 5).
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/profile.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_controller_monitor_hardware.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/tests/fake_scan_session.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::Put;

// Runs the same counted client twice for g_seconds each, first in a plain polling loop without a
// scan and then under a continuous scan whose monitor does the polling, and prints both rates and
// their ratio. Both runs reach mavik through CountingDispatch, which adds to an atomic counter
// that the test holds as well. Counts and CPU time are divided by the measured elapsed time, not
// by g_seconds, so an overshoot does not distort them. The test thread pumps the UI queue itself
// in both runs.
double g_seconds = 5.0;

// User plus system time of this process over all its threads, so a server running as a separate
// process is not in it. The total runs from process start, so callers subtract two readings. For
// example, 1 s and 250000 us give 1.25.
double ProcessCpuSeconds() {
    rusage usage{};
    (void)::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts the byte-count polls made through a client and through every object reached from it.
class CountingDispatch : public IDispatch {
public:
    CountingDispatch(ComPtr<IDispatch> inner, std::shared_ptr<std::atomic<long>> polls)
        : m_inner(std::move(inner)), m_polls(std::move(polls)) {}
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return m_inner->GetIDsOfNames(name);
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        // Counted before the call is forwarded, so a poll that fails counts too.
        if (id == mavik::IScanController::GetTotalNumberBytesGrabbed.id)
            ++*m_polls;
        const platform::Status status = m_inner->Invoke(id, kind, args, result);
        // The scan controller is reached in steps from the document, so each object handed out
        // must be wrapped as well, or the polls made on it would bypass the counter. The wrapper
        // shares the same counter; a null object is passed on as it is.
        if (result && result->type() == platform::VarType::Dispatch) {
            if (auto object = result->toDispatch(); object && *object)
                *result = Variant(ComPtr<IDispatch>(new CountingDispatch(*object, m_polls)));
        }
        return status;
    }
    const platform::DispatchMap* GetTypeInfo() const override { return m_inner->GetTypeInfo(); }

private:
    ComPtr<IDispatch> m_inner;
    std::shared_ptr<std::atomic<long>> m_polls;
};

// Its monitor's hardware client counts the polls.
class BenchSession : public test_support::FakeScanSession {
public:
    explicit BenchSession(std::shared_ptr<std::atomic<long>> polls) : m_polls(std::move(polls)) {}
    HardwareDocumentFactory GetHardwareDocumentFactory() const override {
        // The lambda captures its own share of the counter and not the session. Each call creates
        // a new document, and a failed creation goes back to the caller unchanged.
        return [polls = m_polls]() -> platform::Expected<ComPtr<IDispatch>> {
            auto document = platform::createObject(mavik::kMavikDocumentProgId);
            if (!document)
                return document;
            return ComPtr<IDispatch>(new CountingDispatch(*document, polls));
        };
    }

private:
    std::shared_ptr<std::atomic<long>> m_polls;
};

class ScanMonitorBenchmark : public mavik::test_support::ServerProcessFixture {};

TEST_F(ScanMonitorBenchmark, PollsAndClientCpuPerSecond) {
    platform::uiQueue().attachToCurrentThread();
    // mkdtemp writes the final name over the X characters in place, so afterwards the string names
    // the folder that exists. The profile store is put there and is replaced before the folder is
    // removed at the end.
    std::string folder = (std::filesystem::temp_directory_path() / "ostrabench-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(folder.data()));
    SetProfileStore(std::make_shared<platform::RegistryStore>(folder));
    ComPtr<IDispatch> mavik = startBootedServer(MAVIK_PROGRAM);
    ASSERT_TRUE(mavik);
    SessionServices services = DefaultSessionServices();
    // The session gets the server already booted above instead of creating a document. The lambda
    // keeps its own reference to it, and the services are set before the root is made.
    services.createHardwareDocument = [mavik]() -> platform::Expected<ComPtr<IDispatch>> {
        return mavik;
    };
    COstraSessionRoot::SetServices(services);
    auto root = platform::makeCom<COstraSessionRoot>();
    auto* setup = dynamic_cast<CScanSetupBinding*>(root->EnsureScanSetup());
    ASSERT_TRUE(setup && root->ConnectHardware(true));
    ComPtr<COleRecording> recording(setup->GetLiveRecording());
    Put(recording.get(), "ScanMode", Variant("Plane"));
    Put(recording.get(), "SamplesPerLine", Variant(512));
    Put(recording.get(), "LinesPerPlane", Variant(512));
    // A fatal failure inside the helper returns from the helper alone; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*recording));

    // Baseline: the monitor's four calls every 20 ms through a client of its own, no scan.
    double baselinePolls = 0.0;
    double baselineCpu = 0.0;
    {
        // The block keeps the baseline's client and counter local, so they are released before the
        // scan starts.
        auto polls = std::make_shared<std::atomic<long>>(0);
        auto client = platform::createObject(mavik::kMavikDocumentProgId);
        ASSERT_TRUE(client);
        CScanControllerMonitorHardware hardware(
            CMavikDriver(ComPtr<IDispatch>(new CountingDispatch(*client, polls)))
                .Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>()
                .Step<MavikScanControllerFace, mavik::IHardware::pScanController>());
        const double cpu = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration<double>(g_seconds);
        // The end is tested before each pass, so the last pass may run over. With the full 20 ms
        // spent in the queue, a pass takes 20 ms plus the calls, which keeps the rate below 50
        // polls per second.
        while (std::chrono::steady_clock::now() < end) {
            // The UI queue is served meanwhile, as during the scan.
            (void)platform::uiQueue().runFor(20);
            std::uint64_t count = 0;
            (void)hardware.GetTotalNumberBytesGrabbed(count);
            (void)hardware.GetReadBackState();
            (void)hardware.GetNumberEvents();
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        baselinePolls = static_cast<double>(polls->load()) / elapsed;
        baselineCpu = (ProcessCpuSeconds() - cpu) / elapsed;
    }

    // A continuous scan with its monitor, the UI queue pumped as the program's loop would.
    double scanPolls = 0.0;
    double scanCpu = 0.0;
    {
        auto polls = std::make_shared<std::atomic<long>>(0);
        // Declared before the job, which refers to it, so that the job is destroyed first.
        BenchSession session(polls);
        CScanJob job(session);
        ASSERT_TRUE(job.StartContinuous(nullptr, recording.get(), true));
        const double cpu = ProcessCpuSeconds();
        // The predicate below never holds, so the queue is pumped for the whole time given: 5.0 s
        // becomes 5000 ms.
        const auto start = std::chrono::steady_clock::now();
        (void)platform::uiQueue().runUntil([] { return false; },
                                           static_cast<std::int64_t>(g_seconds * 1000));
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Both rates are taken before the halt, so stopping the scan is not part of them.
        scanPolls = static_cast<double>(polls->load()) / elapsed;
        scanCpu = (ProcessCpuSeconds() - cpu) / elapsed;
        // After the halt the queue is pumped for another 200 ms, while job and session still exist
        // for whatever is still queued.
        ASSERT_TRUE(recording->HaltAndWait(10000));
        (void)platform::uiQueue().runUntil([] { return false; }, 200);
    }
    std::printf("scan monitor, continuous 512 x 512 scan: %.1f polls/s, client CPU %.2f%% of a "
                "core\n",
                scanPolls, scanCpu * 100.0);
    std::printf("baseline, same calls in a 20 ms loop, no scan: %.1f polls/s, client CPU %.2f%% "
                "of a core\n",
                baselinePolls, baselineCpu * 100.0);
    // A baseline CPU of zero prints a ratio of 0 instead of dividing by zero.
    std::printf("ratio scan / baseline: polls %.2f, CPU %.2f\n", scanPolls / baselinePolls,
                baselineCpu > 0.0 ? scanCpu / baselineCpu : 0.0);

    // The recording and the root go before the services and the profile store they were set up
    // with are replaced.
    recording.reset();
    root.reset();
    mavik.reset();
    COstraSessionRoot::SetServices(DefaultSessionServices());
    SetProfileStore(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace ostra

int main(int argc, char** argv) {
    // GoogleTest takes its own flags out of argv, so this must come first for argv[1] to be the
    // seconds.
    testing::InitGoogleTest(&argc, argv);
    // Text that is not a number reads as 0 and, like 0.1, is raised to 0.5.
    if (argc > 1)
        ostra::g_seconds = std::max(0.5, std::atof(argv[1]));
    return RUN_ALL_TESTS();
}
