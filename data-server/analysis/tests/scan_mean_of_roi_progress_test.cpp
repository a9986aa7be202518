// The scan mean-of-regions display's progress bookkeeping: a burst of reports queues one rebuild,
// repeated reports none, the end of a scan forgets the stored report, and the image pane's copy
// carries the adjusted pass count while the report stays as it was.
#include <data-server/analysis/scan_mean_of_roi_progress.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace ostra {
namespace {

ScanProgressSnapshot At(std::uint32_t time, std::int32_t pass = 0) {
    ScanProgressSnapshot s;
    s.kind = 1;
    s.time = time;
    s.pass = pass;
    return s;
}

TEST(ScanMeanOfRoiProgress, ABurstOfReportsQueuesOneRebuild) {
    CScanMeanOfRoiProgress progress;
    int posts = 0;
    std::uint32_t shown = 0;
    // 1000 reports from the monitor's thread before the event loop runs.
    std::thread monitor([&] {
        for (std::uint32_t t = 1; t <= 1000; ++t) {
            const ScanProgressSnapshot s = At(t);
            const CScanMeanOfRoiProgress::Outcome o = progress.OnSnapshot(&s);
            posts += o.post ? 1 : 0;
            if (o.timePoints)
                shown = *o.timePoints;
        }
    });
    monitor.join();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(shown, 1000u);
    EXPECT_TRUE(progress.IsRebuildPending());
    // The same report again is no new data; after the rebuild new data post again.
    const ScanProgressSnapshot same = At(1000);
    EXPECT_FALSE(progress.OnSnapshot(&same).timePoints);
    progress.RebuildDone();
    const ScanProgressSnapshot next = At(1000, 1);
    EXPECT_TRUE(progress.OnSnapshot(&next).post);
}

TEST(ScanMeanOfRoiProgress, TheEndOfAScanClearsTheStoredReport) {
    CScanMeanOfRoiProgress progress;
    const ScanProgressSnapshot s = At(5);
    (void)progress.OnSnapshot(&s);
    EXPECT_TRUE(progress.HasStoredSnapshot());
    EXPECT_FALSE(progress.OnSnapshot(nullptr).post);
    EXPECT_FALSE(progress.HasStoredSnapshot());
    progress.RebuildDone();
    // The next scan's first report is new data again.
    EXPECT_TRUE(progress.OnSnapshot(&s).timePoints);
}

TEST(ScanMeanOfRoiProgress, TheImagePanesCopyAddsTheTimeIndexToThePassCount) {
    const ScanProgressSnapshot report = At(12, 3);
    EXPECT_EQ(CScanMeanOfRoiProgress::ForImagePane(report, 10).pass, 15);
    EXPECT_EQ(CScanMeanOfRoiProgress::ForImagePane(report, 12).pass, 3);
    EXPECT_EQ(report.pass, 3) << "the report itself is left as it was";
}

} // namespace
} // namespace ostra
