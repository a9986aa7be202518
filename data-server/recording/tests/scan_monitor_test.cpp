// The scan monitor on a worker thread against a scripted scan controller: where it ends and
// with which exit code, what it stores per poll, how it brings in the hardware's events, and
// how its notices reach the UI thread.
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/scan_progress_notices.h>
#include <data-server/recording/scan_progress_snapshot.h>

#include <platform/automation/variant.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ostra {
namespace {

// What one poll of the scan controller answers.
struct PollAnswer {
    std::uint64_t count = 0;
    bool grabbing = true;
    std::int32_t readBackState = 0;
    std::int32_t events = 0;
};

// Answers its script poll by poll and then repeats the last answer.
class ScriptedScanController : public IScanMonitorHardware {
public:
    explicit ScriptedScanController(std::vector<PollAnswer> script) : m_script(std::move(script)) {}

    bool GetTotalNumberBytesGrabbed(std::uint64_t& count) override {
        if (failWith)
            throw std::runtime_error("lost");
        m_current = m_script[std::min(m_next++, m_script.size() - 1)];
        count = m_current.count;
        return m_current.grabbing;
    }
    std::int32_t GetReadBackState() override { return m_current.readBackState; }
    std::int32_t GetNumberEvents() override { return m_current.events; }
    platform::Variant GetEvents(std::int32_t first, std::int32_t last) override {
        eventRanges.emplace_back(first, last);
        return {};
    }
    void Halt() override { ++halts; }

    bool failWith = false;
    int halts = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> eventRanges;

private:
    std::vector<PollAnswer> m_script;
    std::size_t m_next = 0;
    PollAnswer m_current;
};

// The progress record as the monitor left it at each redraw request.
struct Snapshot {
    std::int32_t line, plane, timePoint, completed;
    std::uint32_t messageId;
};

class MonitorJob;

class RecordingTarget : public IScanMonitorTarget {
public:
    explicit RecordingTarget(MonitorJob& job) : m_job(job) {}
    void AddEvents(const platform::Variant&, std::int32_t count) override {
        addedEvents.push_back(count);
    }
    void MirrorMeanOfRoiEvents() override { ++mirrors; }
    void OnProgress() override;

    std::vector<std::int32_t> addedEvents;
    int mirrors = 0;
    std::vector<Snapshot> snapshots;
    std::vector<ScanProgressSnapshot> viewSnapshots; // as the views read them
    std::atomic<int> progressCalls{0};

private:
    MonitorJob& m_job;
};

class MonitorJob : public CSharedObjectThread {
public:
    MonitorJob(std::vector<PollAnswer> script, ScanMonitorSettings settings)
        : hardware(std::move(script)), target(*this), m_settings(settings) {
        m_operationKind.store(CScanJob::kScanOperationKind);
    }

    ScriptedScanController hardware;
    RecordingTarget target;

protected:
    std::uint32_t Run() override { return RunScanMonitor(*this, hardware, target, m_settings); }

private:
    ScanMonitorSettings m_settings;
};

void RecordingTarget::OnProgress() {
    snapshots.push_back({m_job.GetCounter(ScanProgressCounter::kLine),
                         m_job.GetCounter(ScanProgressCounter::kPlane),
                         m_job.GetCounter(ScanProgressCounter::kTimePoint),
                         m_job.GetCounter(ScanProgressCounter::kCompleted),
                         m_job.m_messageId.load()});
    viewSnapshots.push_back(ReadScanProgress(&m_job));
    ++progressCalls;
}

const std::int32_t kOneByteChannel[] = {1};

// A 4 x 4 plane of one 8-bit channel: 16 bytes per acquisition.
ScanMonitorSettings SmallPlane(bool endless, std::uint64_t cycles = 1) {
    ScanMonitorSettings settings;
    settings.shape.samples = 4;
    settings.shape.lines = 4;
    settings.shape.planes = 1;
    settings.shape.timePoints = 1;
    settings.shape.cycles = cycles;
    settings.shape.channelBytes = kOneByteChannel;
    settings.endless = endless;
    settings.cycleText = cycles > 1;
    settings.pollMilliseconds = 1;
    return settings;
}

// Runs the job to its end and returns its exit code; the job stays for inspection.
struct RunJob {
    explicit RunJob(std::vector<PollAnswer> script, ScanMonitorSettings settings)
        : job(new MonitorJob(std::move(script), settings)) {}
    ~RunJob() { job->Release(); }
    // Waits for a monitor that ends by itself (a Stop before would halt it).
    std::uint32_t RunToEnd() {
        EXPECT_TRUE(job->Start());
        EXPECT_TRUE(platform::testing::WaitUntil([&] { return job->IsFinished(); }));
        return job->Stop(5000);
    }
    MonitorJob* job;
};

TEST(ScanMonitor, ASingleScanEndsAtItsFirstWholeAcquisitionWithoutStoringThatPoll) {
    RunJob run({{4}, {8}, {16}, {20}}, SmallPlane(false));
    EXPECT_EQ(run.RunToEnd(), 1u);
    MonitorJob& job = *run.job;
    ASSERT_EQ(job.target.snapshots.size(), 2u);
    EXPECT_EQ(job.target.snapshots[0].line, 1);
    EXPECT_EQ(job.target.snapshots[1].line, 2);
    EXPECT_EQ(job.GetCounter(ScanProgressCounter::kCompleted), 0);
    EXPECT_DOUBLE_EQ(job.GetProgress(), 0.5);
    EXPECT_EQ(job.hardware.halts, 0);
}

TEST(ScanMonitor, AnEndlessScanRunsUntilTheHardwareStopsGrabbingAndThenHaltsIt) {
    RunJob run({{16}, {40}, {48, false}}, SmallPlane(true));
    EXPECT_EQ(run.RunToEnd(), 1u);
    MonitorJob& job = *run.job;
    ASSERT_EQ(job.target.snapshots.size(), 2u);
    EXPECT_EQ(job.target.snapshots[1].completed, 2);
    EXPECT_EQ(job.target.snapshots[1].line, 2);
    EXPECT_EQ(job.GetProgress(), 0.0);
    EXPECT_EQ(job.hardware.halts, 1);
}

TEST(ScanMonitor, AStopRequestHaltsTheHardwareAndEndsWithZero) {
    RunJob run({{0}}, SmallPlane(true));
    EXPECT_TRUE(run.job->Start());
    EXPECT_TRUE(
        platform::testing::WaitUntil([&] { return run.job->target.progressCalls.load() >= 3; }));
    EXPECT_EQ(run.job->Stop(5000), 0u);
    EXPECT_EQ(run.job->hardware.halts, 1);
}

TEST(ScanMonitor, EventsComeInOnceEachAndTheReadBackStateLastsOnePoll) {
    RunJob run({{0, true, 2, 2}, {4, true, 0, 3}, {8, true, 3, 3}, {16}}, SmallPlane(false));
    EXPECT_EQ(run.RunToEnd(), 1u);
    MonitorJob& job = *run.job;
    using Range = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(job.hardware.eventRanges, (std::vector<Range>{{0, 1}, {2, 2}}));
    EXPECT_EQ(job.target.addedEvents, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(job.target.mirrors, 4);
    ASSERT_EQ(job.target.snapshots.size(), 3u);
    EXPECT_EQ(job.target.snapshots[0].messageId, 596u);
    EXPECT_EQ(job.target.snapshots[1].messageId, 0u);
    EXPECT_EQ(job.target.snapshots[2].messageId, 597u);
}

TEST(ScanMonitor, RepeatedPlanesNameTheCurrentCycle) {
    // Three cycles per plane of 16 bytes: 20 bytes are in the second one.
    RunJob run({{20}, {48}}, SmallPlane(false, 3));
    EXPECT_EQ(run.RunToEnd(), 1u);
    EXPECT_EQ(std::string(run.job->GetProgressText().GetString()), " cycle: 2");
}

TEST(ScanMonitor, TheViewsReadPlainProgressExceptForTrackGroupsScannedFrameByFrame) {
    RunJob plain({{20}, {40, false}}, SmallPlane(true));
    EXPECT_EQ(plain.RunToEnd(), 1u);
    ASSERT_EQ(plain.job->target.viewSnapshots.size(), 1u);
    const ScanProgressSnapshot& p = plain.job->target.viewSnapshots[0];
    EXPECT_EQ(p.kind, kScanProgressPlain);
    EXPECT_EQ(p.line, 1u);
    EXPECT_EQ(p.pass, 1) << "the second pass of a continuous scan";

    // Two planes of two track groups of one 8-bit channel, frame by frame: the first group's
    // volume is 32 bytes, so 44 bytes lie in line 1 of plane 0 of the second track.
    static const std::int32_t twoChannels[] = {1, 1};
    static const std::int32_t twoGroups[] = {1, 1};
    ScanMonitorSettings tracks = SmallPlane(false);
    tracks.shape.planes = 2;
    tracks.shape.channelBytes = twoChannels;
    tracks.shape.groupChannels = twoGroups;
    tracks.shape.interleaveMode = 3;
    RunJob grouped({{44}, {64}}, tracks);
    EXPECT_EQ(grouped.RunToEnd(), 1u);
    ASSERT_EQ(grouped.job->target.viewSnapshots.size(), 1u);
    const ScanProgressSnapshot& g = grouped.job->target.viewSnapshots[0];
    EXPECT_EQ(g.kind, kScanProgressTrackSequential);
    EXPECT_EQ(g.track, 1);
    EXPECT_EQ(g.plane, 0u);
    EXPECT_EQ(g.line, 1u);

    // Another operation's counters are nothing to follow.
    grouped.job->m_operationKind.store(0);
    EXPECT_EQ(ReadScanProgress(grouped.job).kind, 0);
    EXPECT_EQ(ReadScanProgress(nullptr).kind, 0);
}

TEST(ScanMonitor, AFailureInsideIsReportedAndEndsWithZero) {
    testing::RegisteredFakeHost app;
    RunJob run({{0}}, SmallPlane(false));
    run.job->hardware.failWith = true;
    EXPECT_EQ(run.RunToEnd(), 0u);
    app.host.queue.processPending();
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("System is low on memory."), std::string::npos);
}

TEST(ScanProgressNotices, KeepOneProgressNoticeWaitingAndAlwaysDeliverTheFinalOne) {
    ASSERT_TRUE(platform::uiQueue().attachToCurrentThread());
    (void)platform::uiQueue().processPending();
    std::vector<bool> delivered;
    CScanProgressNotices notices([&](bool final) { delivered.push_back(final); });

    std::thread monitor([&] {
        for (int i = 0; i < 1000; ++i)
            notices.PostProgress();
        notices.PostFinal();
    });
    monitor.join();
    EXPECT_EQ(platform::uiQueue().pendingCount(), 2u);
    (void)platform::uiQueue().processPending();
    EXPECT_EQ(delivered, (std::vector<bool>{false, true}));

    // Once delivered, the next progress asks again.
    notices.PostProgress();
    (void)platform::uiQueue().processPending();
    EXPECT_EQ(delivered, (std::vector<bool>{false, true, false}));
}

} // namespace
} // namespace ostra
