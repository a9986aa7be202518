// The gallery following a scan: the tiles redrawn per progress report and the strips of new
// events.
#include <data-server/views/gallery_scan_redraw.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

ScanProgressSnapshot PlainAt(std::uint32_t line, std::uint32_t plane, std::uint32_t time) {
    ScanProgressSnapshot s;
    s.kind = kScanProgressPlain;
    s.line = line;
    s.plane = plane;
    s.time = time;
    return s;
}

std::vector<GalleryTileRedraw> Follow(CScanProgressFollower& follower,
                                      const ScanProgressImage& image, const GalleryShape& shape,
                                      const ScanProgressSnapshot& at) {
    return GalleryRedrawsOfBands(shape, follower.Follow(image, &at));
}

using Lines = RedrawBand::Kind;

TEST(GalleryScanRedraw, ZStackRedrawsTheNewLinesOfEachPlanesTile) {
    const ScanProgressImage image{64, 6, 1, 1, false};
    const GalleryShape shape = MakeGalleryShape(GalleryKind::kOther, 0, 6, 1, 0, 0);
    CScanProgressFollower follower;
    Follow(follower, image, shape, PlainAt(10, 2, 0));
    // The same position twice redraws nothing.
    EXPECT_TRUE(Follow(follower, image, shape, PlainAt(10, 2, 0)).empty());
    EXPECT_EQ(Follow(follower, image, shape, PlainAt(30, 2, 0)),
              (std::vector<GalleryTileRedraw>{{2, {Lines::kLines, 0, 2, 10, 30}}}));
    // A smaller line on the same image: a new pass over it.
    EXPECT_EQ(Follow(follower, image, shape, PlainAt(5, 2, 0)),
              (std::vector<GalleryTileRedraw>{{2, {Lines::kLines, 0, 2, 30, 64}},
                                              {2, {Lines::kLines, 0, 2, 0, 5}}}));
    // On to the next plane: the rest of plane 2, then the start of plane 3.
    EXPECT_EQ(Follow(follower, image, shape, PlainAt(7, 3, 0)),
              (std::vector<GalleryTileRedraw>{{2, {Lines::kLines, 0, 2, 5, 64}},
                                              {3, {Lines::kLines, 0, 3, 0, 7}}}));
}

TEST(GalleryScanRedraw, TimeAndZTilesAndLineOverPlaneSeries) {
    // A stack time series of 3 planes x 4 time points in mode 2: tile = time + 4 x plane.
    const ScanProgressImage stack{32, 3, 4, 1, false};
    const GalleryShape both = MakeGalleryShape(GalleryKind::kStackTimeSeries, 2, 3, 4, 0, 0);
    CScanProgressFollower follower;
    Follow(follower, stack, both, PlainAt(4, 1, 2));
    const auto redraws = Follow(follower, stack, both, PlainAt(9, 1, 2));
    ASSERT_EQ(redraws.size(), 1U);
    EXPECT_EQ(redraws[0].tile, 6U);

    // Lines over planes in time (one line per plane): plane ranges on the time point's tile.
    const ScanProgressImage xz{1, 40, 5, 1, true};
    const GalleryShape time = MakeGalleryShape(GalleryKind::kXzTimeSeries, 1, 40, 5, 0, 0);
    CScanProgressFollower xzFollower;
    Follow(xzFollower, xz, time, PlainAt(0, 10, 3));
    const auto planes = Follow(xzFollower, xz, time, PlainAt(0, 20, 3));
    ASSERT_EQ(planes.size(), 1U);
    EXPECT_EQ(planes[0].tile, 3U);
    EXPECT_EQ(planes[0].band.kind, RedrawBand::Kind::kPlanes);
    EXPECT_EQ(planes[0].band.first, 9U); // both bounds lowered by one
    EXPECT_EQ(planes[0].band.last, 19U);
}

TEST(GalleryScanRedraw, ATimeGalleryOfAStackSeriesLeavesAFinishedTimePointOnItsLastPlane) {
    // 3 planes x 5 time points of 32 lines; the time gallery's tile i is time point i.
    const ScanProgressImage stack{32, 3, 5, 1, false};
    const auto run = [&](std::int32_t mode, std::span<const ScanProgressSnapshot> reports) {
        const GalleryShape shape =
            MakeGalleryShape(GalleryKind::kStackTimeSeries, mode, 3, 5, 0, 0);
        CScanProgressFollower follower;
        std::vector<GalleryTileRedraw> last;
        for (const ScanProgressSnapshot& at : reports) {
            const ScanProgressSnapshot was = follower.Previous();
            last = GalleryRedrawsOfBands(
                shape, GalleryBandsOfProgress(GalleryKind::kStackTimeSeries, mode, stack, was, at,
                                              follower.Follow(stack, &at)));
        }
        return last;
    };
    // Left in plane 1 of time 0: all of plane 2 on tile 0, then the start of time 1.
    const ScanProgressSnapshot leftEarly[] = {PlainAt(5, 1, 0), PlainAt(3, 0, 1)};
    EXPECT_EQ(run(kGalleryTime, leftEarly),
              (std::vector<GalleryTileRedraw>{{0, {Lines::kLines, 0, 2, 0, 32}},
                                              {1, {Lines::kLines, 1, 0, 0, 3}}}));
    // Left in the last plane, and time point 2 passed over: the rest of plane 2 from line 10,
    // all of plane 2 on tile 2.
    const ScanProgressSnapshot skipped[] = {PlainAt(10, 2, 1), PlainAt(4, 0, 3)};
    EXPECT_EQ(run(kGalleryTime, skipped),
              (std::vector<GalleryTileRedraw>{{1, {Lines::kLines, 1, 2, 10, 32}},
                                              {2, {Lines::kLines, 2, 2, 0, 32}},
                                              {3, {Lines::kLines, 3, 0, 0, 4}}}));
    // Within one time point, and in a time-and-z gallery, the follower's bands stand.
    const ScanProgressSnapshot sameTime[] = {PlainAt(5, 1, 2), PlainAt(9, 2, 2)};
    EXPECT_EQ(run(kGalleryTime, sameTime),
              (std::vector<GalleryTileRedraw>{{2, {Lines::kLines, 2, 1, 5, 32}},
                                              {2, {Lines::kLines, 2, 2, 0, 9}}}));
    const auto both = run(kGalleryTimeAndZ, leftEarly);
    ASSERT_FALSE(both.empty());
    EXPECT_EQ(both[0].band.plane, 2U);
    EXPECT_EQ(both[0].band.first, 3U) << "the follower's own band";
}

TEST(GalleryScanRedraw, NewEventsRedrawStripsFromTheSmallestToTheLargestTime) {
    struct Case {
        std::vector<std::uint32_t> events;
        std::size_t drawn;
        std::optional<GalleryStripRange> strips;
    };
    const Case cases[] = {
        {{1, 4, 2}, 0, GalleryStripRange{1, 4}},
        {{1, 4, 2}, 1, GalleryStripRange{2, 4}},
        {{1, 4, 2}, 3, std::nullopt},         // all drawn
        {{3, 9}, 0, GalleryStripRange{3, 5}}, // limited to the 6 time points
        {{7, 9}, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GalleryStripsOfNewEvents(c.events, c.drawn, 6), c.strips) << c.drawn;
}

} // namespace
} // namespace ostra
