// The line-scan pipe of the session root: a drawn line becomes the scan field, and the scanner
// is moved to fixed positions only when the running scan could be dealt with.
#include "fake_root_pipe_host.h"

#include <data-server/session/session_line_scan_pipe.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using test_support::FakeRootPipeHost;

class SessionLineScanPipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two zooms differ on purpose for the check below: X starts at 2 and Y at 3, so equal
        // results show that both were set.
        host.setup.field.samplesPerLine = 200;
        host.setup.field.linesPerPlane = 1;
        host.setup.field.sampleSpacing = 0.25;
        host.setup.field.zoomX = 2.0;
        host.setup.field.zoomY = 3.0;
        host.links.activeLineScan = &view;
    }

    FakeRootPipeHost host;
    test_support::LineScanView view;
    // Declared after the host it refers to, so it is built later and destroyed earlier.
    CSessionLineScanPipe pipe{host};
};

TEST_F(SessionLineScanPipeTest, TheDrawnLineBecomesTheScanField) {
    // The view gives its line in metres while the scan field counts in micrometres: 10e-6 becomes
    // an origin of 10.0, and -5e-6 becomes -5.0.
    view.centreX = 10e-6;
    view.centreY = -5e-6;
    view.angle = 30.0;
    view.length = 25e-6;
    ASSERT_TRUE(pipe.ApplyLineToScanField());

    const ScanField& f = host.setup.field;
    EXPECT_EQ(f.samplesPerLine, 200);
    EXPECT_DOUBLE_EQ(f.rotation, 30.0);
    EXPECT_NEAR(f.originX, 10.0, 1e-9);
    EXPECT_NEAR(f.originY, -5.0, 1e-9);
    // 200 samples of 0.25 µm span 50 µm at the current zoom 2; a line half as long doubles
    // the zoom, in both directions.
    EXPECT_NEAR(f.zoomX, 4.0, 1e-12);
    // Y takes over the zoom worked out for X, going from 3 to 4; scaled by itself it would have
    // reached 6.
    EXPECT_NEAR(f.zoomY, 4.0, 1e-12);
    EXPECT_EQ(host.scans.log, (std::vector<std::string>{"update running scan"}));
    using Event = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(host.events.events, (std::vector<Event>{{8, 0}}));
}

TEST_F(SessionLineScanPipeTest, NoLineNoSetUpOrALineOfNoLengthChangesNothing) {
    view.length = 0.0;
    EXPECT_FALSE(pipe.ApplyLineToScanField()) << "a line of no length";
    host.links.activeLineScan = nullptr;
    // The length is made valid again, so that the missing document is the only reason left for the
    // refusal; the next step restores the document in the same way.
    view.length = 1e-5;
    EXPECT_FALSE(pipe.ApplyLineToScanField()) << "no active document";
    host.links.activeLineScan = &view;
    host.hasSetup = false;
    EXPECT_FALSE(pipe.ApplyLineToScanField()) << "no scan set-up";
    EXPECT_TRUE(host.setup.log.empty());
    EXPECT_TRUE(host.events.events.empty());
}

TEST_F(SessionLineScanPipeTest, MovesTheScannerOnlyWhenTheRunningScanAllowsIt) {
    enum class Scan { Idle, ReadBack, CannotHalt, EndsAfterHalt, KeepsRunning };
    // One row gives the state of the scan, whether correlation stops and a new scan starts, then
    // the expected answer and the exact calls logged by the set-up and the scans.
    struct Case {
        const char* what;
        Scan scan;
        bool correlationStops, startWorks, result;
        std::vector<std::string> setupLog, scansLog;
    };
    const std::string positions = "positions 2 of 2";
    const std::vector<std::string> halted{"halt", positions};
    // The order of checks shows in the logs. Correlation that goes on measuring ends the call
    // before any halt; a failed halt leaves the scanner unmoved; a scan that ended after the halt
    // is started again once the positions are set, and if that start fails the answer is false
    // although the scanner has moved.
    const Case cases[] = {
        {"idle", Scan::Idle, true, true, true, {positions}, {}},
        {"correlation keeps measuring", Scan::Idle, false, true, false, {}, {}},
        {"read-back scan", Scan::ReadBack, true, true, true, {positions}, {}},
        {"scan that cannot be halted", Scan::CannotHalt, true, true, false, {"halt"}, {}},
        {"halted scan ends", Scan::EndsAfterHalt, true, true, true, halted, {"start scan"}},
        {"new scan fails", Scan::EndsAfterHalt, true, false, false, halted, {"start scan"}},
        {"halted scan keeps running", Scan::KeepsRunning, true, true, true, halted, {}},
    };
    // Two positions, x and y each, in metres.
    const std::vector<double> path{-1e-6, 0.0, 1e-6, 2e-6};
    // Each case gets its own host and pipe, because the logs add up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRootPipeHost h;
        CSessionLineScanPipe p{h};
        h.correlationStops = c.correlationStops;
        // A read-back scan counts as scanning too, yet it is not halted: its row logs only the
        // positions.
        h.setup.scanning = c.scan != Scan::Idle;
        h.setup.readBack = c.scan == Scan::ReadBack;
        h.setup.haltWorks = c.scan != Scan::CannotHalt;
        h.setup.scanningPolls = c.scan == Scan::EndsAfterHalt ? 2 : 0;
        h.scans.startWorks = c.startWorks;
        EXPECT_EQ(p.MoveScannerToPositions(path, 2), c.result);
        EXPECT_EQ(h.setup.log, c.setupLog);
        EXPECT_EQ(h.scans.log, c.scansLog);
        // Correlation is waited for once in every case, even with an idle scanner, for at most
        // 10000.
        EXPECT_EQ(h.correlationWaits, (std::vector<std::int32_t>{10000}));
    }
}

TEST_F(SessionLineScanPipeTest, WithoutSetUpNothingIsScanningOrReadBack) {
    // Both values stay set when the set-up is taken away, so the later false and 0 come from its
    // absence alone.
    host.setup.scanning = true;
    host.setup.readBackState = 3;
    EXPECT_TRUE(pipe.IsScanning());
    EXPECT_EQ(pipe.GetReadBackState(), 3);
    host.hasSetup = false;
    EXPECT_FALSE(pipe.IsScanning());
    EXPECT_EQ(pipe.GetReadBackState(), 0);
    EXPECT_FALSE(pipe.MoveScannerToPositions({1e-6, 2e-6}, 1));
    // Without a set-up the move is refused before correlation is even asked to stop.
    EXPECT_TRUE(host.correlationWaits.empty());
}

} // namespace
} // namespace ostra
