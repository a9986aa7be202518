// The bands a running scan's progress redraws, row by row of both kinds of progress, on images of
// every shape: from a previous snapshot to a new one.
#include <data-server/views/scan_progress_redraw.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace ostra {

// Runs pairs of progress snapshots through CScanProgressFollower and compares the bands it returns
// with lists written out by hand. Rows of Case go through Check, which seeds a new follower with
// the old position and tests what the second Follow call gives. The order of the two calls
// matters, because the bands depend on the position the follower kept from the first. The last two
// tests drive one follower through several calls, to see what it keeps, ignores and forgets. The
// stream operator makes a failed comparison print bands as text such as "lines(t1 p9 500-512)".
std::ostream& operator<<(std::ostream& os, const RedrawBand& b) {
    return os << (b.kind == RedrawBand::Kind::kPlanes ? "planes" : "lines") << "(t" << b.time
              << " p" << b.plane << " " << b.first << "-" << b.last << ")";
}

namespace {

// As the rows below use them, the values are lines, planes, time points and tracks, then a flag
// that is true for the image with one line per plane. The counts supply the upper bounds of the
// expected bands, such as 512 for a finished plane.
constexpr ScanProgressImage kFillingSinglePlane{512, 1, 1, 2, false};
constexpr ScanProgressImage kFillingStack{512, 10, 1, 2, false};
constexpr ScanProgressImage kFillingStackSeries{512, 10, 5, 2, false};
constexpr ScanProgressImage kFillingPlaneSeries{512, 1, 5, 2, false};
constexpr ScanProgressImage kFillingLinePerPlane{1, 100, 3, 2, true};

struct Position {
    std::uint32_t line = 0;
    std::uint32_t plane = 0;
    std::uint32_t time = 0;
    std::int32_t track = 0;
    std::int32_t pass = 0;
};

// The snapshot takes the track before the time, the reverse of Position, so the members are passed
// by name here instead of in their own order.
ScanProgressSnapshot Snapshot(std::int32_t kind, Position p) {
    return {kind, p.line, p.plane, p.track, p.time, p.pass, false};
}

// The plane comes before the time here, but the band stores the time first. Lines(9, 1, 500, 512)
// therefore means plane 9 at time 1.
RedrawBand Lines(std::uint32_t plane, std::uint32_t time, std::uint32_t first, std::uint32_t last) {
    return {RedrawBand::Kind::kLines, time, plane, first, last};
}
// For this kind, first and last are themselves planes, so the band's own plane member is set to 0.
RedrawBand Planes(std::uint32_t time, std::uint32_t first, std::uint32_t last) {
    return {RedrawBand::Kind::kPlanes, time, 0, first, last};
}

// The vectors are compared element by element, so the bands must be listed in the order the
// follower returns them. An empty list means that nothing is redrawn.
struct Case {
    const char* what;
    ScanProgressImage image;
    Position was;
    Position now;
    std::vector<RedrawBand> bands;
};

void Check(std::int32_t kind, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A new follower for each row keeps the position of one row from affecting the next.
        CScanProgressFollower follower;
        const ScanProgressSnapshot was = Snapshot(kind, c.was);
        const ScanProgressSnapshot now = Snapshot(kind, c.now);
        // This call only plants the old position, so its bands are not looked at.
        follower.Follow(c.image, &was);
        EXPECT_EQ(follower.Follow(c.image, &now), c.bands) << c.what;
        // The new position must be kept even when no band results. In "stack: back to plane 0" the
        // list is empty, yet the kept line has to be 10.
        EXPECT_EQ(follower.Previous().line, c.now.line) << c.what << ": kept";
    }
}

TEST(ScanProgressFollower, PlainProgressRedrawsWhatEachRowAdds) {
    // A new time point finishes the last plane of the time before, and a new pass finishes the
    // last plane of the last time. With one line per plane the same steps count planes: from plane
    // 90 to plane 5 the bands are 89-100 and 0-4.
    Check(kScanProgressPlain,
          {
              {"plane: more lines", kFillingSinglePlane, {100}, {116}, {Lines(0, 0, 100, 116)}},
              {"plane: same line", kFillingSinglePlane, {100}, {100}, {}},
              {"plane: a smaller line finishes the plane, then starts again",
               kFillingSinglePlane,
               {500},
               {20},
               {Lines(0, 0, 500, 512), Lines(0, 0, 0, 20)}},
              {"plane: new pass",
               kFillingSinglePlane,
               {400, 0, 0, 0, 0},
               {30, 0, 0, 0, 1},
               {Lines(0, 0, 400, 512), Lines(0, 0, 0, 30)}},
              {"stack: next plane",
               kFillingStack,
               {500, 2},
               {10, 3},
               {Lines(2, 0, 500, 512), Lines(3, 0, 0, 10)}},
              {"stack: planes skipped",
               kFillingStack,
               {500, 2},
               {10, 5},
               {Lines(4, 0, 10, 512), Lines(5, 0, 0, 10)}},
              {"stack: back to an earlier plane",
               kFillingStack,
               {500, 5},
               {10, 2},
               {Lines(1, 0, 10, 512), Lines(2, 0, 0, 10)}},
              {"stack: back to plane 0", kFillingStack, {500, 5}, {10, 0}, {}},
              {"stack: new pass after the last plane",
               kFillingStack,
               {400, 9, 0, 0, 0},
               {30, 0, 0, 0, 1},
               {Lines(9, 0, 400, 512), Lines(0, 0, 0, 30)}},
              {"stack: new pass from another plane",
               kFillingStack,
               {400, 4, 0, 0, 0},
               {30, 0, 0, 0, 1},
               {Lines(9, 0, 30, 512), Lines(0, 0, 0, 30)}},
              {"stack series: next time after the last plane",
               kFillingStackSeries,
               {500, 9, 1},
               {12, 0, 2},
               {Lines(9, 1, 500, 512), Lines(0, 2, 0, 12)}},
              {"stack series: next time from another plane",
               kFillingStackSeries,
               {500, 3, 1},
               {12, 0, 2},
               {Lines(9, 1, 12, 512), Lines(0, 2, 0, 12)}},
              {"stack series: same time, same plane",
               kFillingStackSeries,
               {100, 4, 2},
               {140, 4, 2},
               {Lines(4, 2, 100, 140)}},
              {"stack series: same time, next plane",
               kFillingStackSeries,
               {500, 4, 2},
               {40, 5, 2},
               {Lines(4, 2, 500, 512), Lines(5, 2, 0, 40)}},
              {"plane series: new pass after the last time",
               kFillingPlaneSeries,
               {500, 0, 4, 0, 0},
               {8, 0, 0, 0, 1},
               {Lines(0, 4, 500, 512), Lines(0, 0, 0, 8)}},
              {"plane series: new pass from another time",
               kFillingPlaneSeries,
               {500, 0, 2, 0, 0},
               {8, 0, 0, 0, 1},
               {Lines(0, 4, 8, 512), Lines(0, 0, 0, 8)}},
              {"plane series: next time",
               kFillingPlaneSeries,
               {500, 0, 1},
               {8, 0, 2},
               {Lines(0, 1, 500, 512), Lines(0, 2, 0, 8)}},
              {"plane series: same time, smaller line",
               kFillingPlaneSeries,
               {500, 0, 3},
               {8, 0, 3},
               {Lines(0, 3, 500, 512), Lines(0, 3, 0, 8)}},
              // One line per plane: both bounds lowered by one above 0, the last only below the
              // plane count.
              {"line per plane: more planes",
               kFillingLinePerPlane,
               {0, 10, 1},
               {0, 20, 1},
               {Planes(1, 9, 19)}},
              {"line per plane: planes wrapped",
               kFillingLinePerPlane,
               {0, 90, 1},
               {0, 5, 1},
               {Planes(1, 89, 100), Planes(1, 0, 4)}},
              {"line per plane: next time",
               kFillingLinePerPlane,
               {0, 95, 0},
               {0, 3, 1},
               {Planes(0, 94, 100), Planes(1, 0, 2)}},
              {"line per plane: time skipped",
               kFillingLinePerPlane,
               {0, 95, 0},
               {0, 3, 2},
               {Planes(1, 2, 100), Planes(2, 0, 2)}},
              {"line per plane: new pass after the last time",
               kFillingLinePerPlane,
               {0, 99, 2, 0, 0},
               {0, 4, 0, 0, 1},
               {Planes(2, 98, 100), Planes(0, 0, 3)}},
              {"line per plane: new pass from another time",
               kFillingLinePerPlane,
               {0, 99, 1, 0, 0},
               {0, 4, 0, 0, 1},
               {Planes(2, 3, 100), Planes(0, 0, 3)}},
          });
}

// With track-sequential progress each plane is scanned once per track, so the track decides what
// is redrawn. A higher track finishes the plane and starts it again, while a return to the first
// track redraws all 512 lines, except on plane 0, or at time 0 of a plane series, where nothing is
// drawn. A smaller line on the same track gives just the band from 0, without finishing the plane
// as plain progress does.
TEST(ScanProgressFollower, TrackSequentialProgressRedrawsWhatEachRowAdds) {
    // When planes are skipped, the plane finished is the one the scan left, not the one before the
    // new plane: from plane 2 to plane 6 it is plane 2. The old line is the start only when the
    // last track moves on to the very next plane; from track 0 the band is 30-512, from track 1 it
    // is 500-512.
    Check(kScanProgressTrackSequential,
          {
              {"same line, track and plane", kFillingStack, {300, 2, 0, 1}, {300, 2, 0, 1}, {}},
              {"same track: more lines",
               kFillingStack,
               {300, 2, 0, 1},
               {340, 2, 0, 1},
               {Lines(2, 0, 300, 340)}},
              {"same track: smaller line",
               kFillingStack,
               {300, 2, 0, 1},
               {40, 2, 0, 1},
               {Lines(2, 0, 0, 40)}},
              {"next track restarts the plane",
               kFillingStack,
               {500, 2, 0, 0},
               {30, 2, 0, 1},
               {Lines(2, 0, 500, 512), Lines(2, 0, 0, 30)}},
              {"first track again: the whole plane",
               kFillingStack,
               {500, 3, 0, 1},
               {30, 3, 0, 0},
               {Lines(3, 0, 0, 512)}},
              {"first track again on plane 0: nothing",
               kFillingStack,
               {500, 0, 0, 1},
               {30, 0, 0, 0},
               {}},
              {"next plane after the last track",
               kFillingStack,
               {500, 2, 0, 1},
               {30, 3, 0, 0},
               {Lines(2, 0, 500, 512), Lines(3, 0, 0, 30)}},
              {"next plane from another track",
               kFillingStack,
               {500, 2, 0, 0},
               {30, 3, 0, 0},
               {Lines(2, 0, 30, 512), Lines(3, 0, 0, 30)}},
              {"planes skipped",
               kFillingStack,
               {500, 2, 0, 1},
               {30, 6, 0, 0},
               {Lines(2, 0, 30, 512), Lines(6, 0, 0, 30)}},
              {"an earlier plane",
               kFillingStack,
               {500, 6, 0, 1},
               {30, 2, 0, 0},
               {Lines(2, 0, 0, 30)}},
              {"stack series: next time",
               kFillingStackSeries,
               {500, 9, 1, 1},
               {30, 0, 2, 0},
               {Lines(9, 1, 30, 512), Lines(0, 2, 0, 30)}},
              {"plane series: same track",
               kFillingPlaneSeries,
               {100, 0, 2, 1},
               {200, 0, 2, 1},
               {Lines(0, 2, 100, 200)}},
              {"plane series: next track",
               kFillingPlaneSeries,
               {500, 0, 2, 0},
               {20, 0, 2, 1},
               {Lines(0, 2, 500, 512), Lines(0, 2, 0, 20)}},
              {"plane series: first track again",
               kFillingPlaneSeries,
               {500, 0, 2, 1},
               {20, 0, 2, 0},
               {Lines(0, 2, 0, 512)}},
              {"plane series: first track again at time 0",
               kFillingPlaneSeries,
               {500, 0, 0, 1},
               {20, 0, 0, 0},
               {}},
              {"plane series: next time after the last track",
               kFillingPlaneSeries,
               {500, 0, 2, 1},
               {20, 0, 3, 0},
               {Lines(0, 2, 500, 512), Lines(0, 3, 0, 20)}},
              {"plane series: next time from another track",
               kFillingPlaneSeries,
               {500, 0, 2, 0},
               {20, 0, 3, 0},
               {Lines(0, 2, 20, 512), Lines(0, 3, 0, 20)}},
              {"plane series: time skipped",
               kFillingPlaneSeries,
               {500, 0, 1, 1},
               {20, 0, 3, 0},
               {Lines(0, 1, 20, 512), Lines(0, 3, 0, 20)}},
              {"plane series: an earlier time",
               kFillingPlaneSeries,
               {500, 0, 3, 1},
               {20, 0, 1, 0},
               {Lines(0, 1, 0, 20)}},
          });
}

TEST(ScanProgressFollower, OtherKindsAreIgnoredAndTheEndForgetsThePosition) {
    CScanProgressFollower follower;
    const ScanProgressSnapshot first = Snapshot(kScanProgressPlain, {100, 0, 0, 0, 0});
    follower.Follow(kFillingSinglePlane, &first);
    const ScanProgressSnapshot other = Snapshot(3, {300});
    EXPECT_TRUE(follower.Follow(kFillingSinglePlane, &other).empty());
    EXPECT_EQ(follower.Previous().line, 100U) << "another kind is not kept";

    // A null snapshot stands for the end of the scan and resets the kept position.
    follower.Follow(kFillingSinglePlane, nullptr);
    EXPECT_EQ(follower.Previous().line, 0U);
    const ScanProgressSnapshot again = Snapshot(kScanProgressPlain, {50});
    EXPECT_EQ(follower.Follow(kFillingSinglePlane, &again), (std::vector{Lines(0, 0, 0, 50)}));
}

// The follower looks just at events added since its previous call, so the list has to grow between
// calls for the answer to become true again.
TEST(ScanProgressFollower, NewEventsRedrawTheStripsOnlyOnTheReportedTimePoint) {
    CScanProgressFollower follower;
    std::vector<std::uint32_t> events = {1};
    EXPECT_FALSE(follower.NewEventOnTimePoint(kFillingPlaneSeries, events, 2)) << "not on time 2";
    events.push_back(2);
    EXPECT_TRUE(follower.NewEventOnTimePoint(kFillingPlaneSeries, events, 2));
    EXPECT_FALSE(follower.NewEventOnTimePoint(kFillingPlaneSeries, events, 2))
        << "looked at already";
    // Two events arrive at once and the first is for another time, so a look at the first new
    // event alone would miss the match.
    events.push_back(3);
    events.push_back(2);
    EXPECT_TRUE(follower.NewEventOnTimePoint(kFillingPlaneSeries, events, 2))
        << "the second new one";

    // The event on time 3 was already passed over by the call before. It counts as new again
    // because the null snapshot also resets how far the list has been read.
    follower.Follow(kFillingPlaneSeries, nullptr);
    EXPECT_TRUE(follower.NewEventOnTimePoint(kFillingPlaneSeries, events, 3))
        << "forgotten at the end";

    CScanProgressFollower single;
    EXPECT_FALSE(single.NewEventOnTimePoint(kFillingSinglePlane, events, 0)) << "one time point";
    // This list does contain the time asked for, and the answer is still false because the image
    // has a single time point.
    const std::vector<std::uint32_t> atZero = {0};
    EXPECT_FALSE(single.NewEventOnTimePoint(kFillingSinglePlane, atZero, 0)) << "one time point";
}

} // namespace
} // namespace ostra
