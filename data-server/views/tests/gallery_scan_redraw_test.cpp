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

using BandKind = RedrawBand::Kind;

TEST(GalleryScanRedraw, ZStackRedrawsTheNewLinesOfEachPlanesTile) {
    const ScanProgressImage image{64, 6, 1, 1, false};
    const GalleryShape shape = MakeGalleryShape(GalleryKind::kOther, 0, 6, 1, 0, 0);
    CScanProgressFollower follower;
    Follow(follower, image, shape, PlainAt(10, 2, 0));
    // The same position twice redraws nothing.
    EXPECT_TRUE(Follow(follower, image, shape, PlainAt(10, 2, 0)).empty());
    EXPECT_EQ(Follow(follower, image, shape, PlainAt(30, 2, 0)),
              (std::vector<GalleryTileRedraw>{{2, {BandKind::kLines, 0, 2, 10, 30}}}));
    // A smaller line on the same image: a new pass over it.
    EXPECT_EQ(Follow(follower, image, shape, PlainAt(5, 2, 0)),
              (std::vector<GalleryTileRedraw>{{2, {BandKind::kLines, 0, 2, 30, 64}},
                                              {2, {BandKind::kLines, 0, 2, 0, 5}}}));
    // On to the next plane: the rest of plane 2, then the start of plane 3.
    EXPECT_EQ(Follow(follower, image, shape, PlainAt(7, 3, 0)),
              (std::vector<GalleryTileRedraw>{{2, {BandKind::kLines, 0, 2, 5, 64}},
                                              {3, {BandKind::kLines, 0, 3, 0, 7}}}));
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
              (std::vector<GalleryTileRedraw>{{0, {BandKind::kLines, 0, 2, 0, 32}},
                                              {1, {BandKind::kLines, 1, 0, 0, 3}}}));
    // Left in the last plane, and time point 2 passed over: the rest of plane 2 from line 10,
    // all of plane 2 on tile 2.
    const ScanProgressSnapshot skipped[] = {PlainAt(10, 2, 1), PlainAt(4, 0, 3)};
    EXPECT_EQ(run(kGalleryTime, skipped),
              (std::vector<GalleryTileRedraw>{{1, {BandKind::kLines, 1, 2, 10, 32}},
                                              {2, {BandKind::kLines, 2, 2, 0, 32}},
                                              {3, {BandKind::kLines, 3, 0, 0, 4}}}));
    // Within one time point the follower's bands stand; a time-and-z gallery finishes each plane
    // on its own tile (tile = time + 5 x plane).
    const ScanProgressSnapshot sameTime[] = {PlainAt(5, 1, 2), PlainAt(9, 2, 2)};
    EXPECT_EQ(run(kGalleryTime, sameTime),
              (std::vector<GalleryTileRedraw>{{2, {BandKind::kLines, 2, 1, 5, 32}},
                                              {2, {BandKind::kLines, 2, 2, 0, 9}}}));
    EXPECT_EQ(run(kGalleryTimeAndZ, leftEarly),
              (std::vector<GalleryTileRedraw>{{5, {BandKind::kLines, 0, 1, 5, 32}},
                                              {10, {BandKind::kLines, 0, 2, 0, 32}},
                                              {1, {BandKind::kLines, 1, 0, 0, 3}}}));
}

TEST(GalleryScanRedraw, ZAndTimeAndZGalleriesOfAStackSeriesRedrawEveryPlaneTheScanPassed) {
    // 3 planes x 4 time points of 32 lines, bands written as {time, plane, first, last}.
    const ScanProgressImage stack{32, 3, 4, 2, false};
    struct Band {
        std::uint32_t time, plane, first, last;
    };
    struct Case {
        const char* what;
        std::int32_t mode;
        ScanProgressSnapshot was, now;
        std::vector<Band> want;
    };
    const auto trackAt = [](std::uint32_t line, std::uint32_t plane, std::uint32_t time,
                            std::int32_t track) {
        ScanProgressSnapshot s = PlainAt(line, plane, time);
        s.kind = kScanProgressTrackSequential;
        s.track = track;
        return s;
    };
    const auto passAt = [](std::uint32_t line, std::uint32_t plane, std::uint32_t time) {
        ScanProgressSnapshot s = PlainAt(line, plane, time);
        s.pass = 1;
        return s;
    };
    const Case cases[] = {
        {"a plane passed over within a time point",
         kGalleryTimeAndZ,
         PlainAt(5, 0, 1),
         PlainAt(7, 2, 1),
         {{1, 0, 5, 32}, {1, 1, 0, 32}, {1, 2, 0, 7}}},
        {"the next time point: the planes left of the previous one",
         kGalleryTimeAndZ,
         PlainAt(5, 0, 1),
         PlainAt(4, 0, 2),
         {{1, 0, 5, 32}, {1, 1, 0, 32}, {1, 2, 0, 32}, {2, 0, 0, 4}}},
        {"a time point passed over, then planes of the new one",
         kGalleryTimeAndZ,
         PlainAt(9, 2, 0),
         PlainAt(3, 1, 2),
         {{0, 2, 9, 32}, {1, 0, 0, 32}, {1, 1, 0, 32}, {1, 2, 0, 32}, {2, 0, 0, 32}, {2, 1, 0, 3}}},
        {"a z gallery keeps only the latest picture of each plane's tile",
         kGalleryZ,
         PlainAt(9, 2, 0),
         PlainAt(3, 1, 2),
         {{1, 1, 0, 32}, {1, 2, 0, 32}, {2, 0, 0, 32}, {2, 1, 0, 3}}},
        {"a new pass: the last time point, then the start of the first",
         kGalleryTimeAndZ,
         PlainAt(20, 2, 3),
         passAt(6, 0, 0),
         {{3, 2, 20, 32}, {0, 0, 0, 6}}},
        {"a track-sequential scan left its plane before the last track",
         kGalleryTimeAndZ,
         trackAt(8, 0, 0, 0),
         trackAt(2, 1, 0, 0),
         {{0, 0, 0, 32}, {0, 1, 0, 2}}},
        {"a track-sequential scan left its plane after the last track",
         kGalleryTimeAndZ,
         trackAt(8, 0, 0, 1),
         trackAt(2, 2, 0, 0),
         {{0, 0, 8, 32}, {0, 1, 0, 32}, {0, 2, 0, 2}}},
        {"on the same image the follower's band stands",
         kGalleryTimeAndZ,
         PlainAt(5, 1, 1),
         PlainAt(9, 1, 1),
         {{1, 1, 5, 9}}},
    };
    for (const Case& c : cases) {
        CScanProgressFollower follower;
        (void)follower.Follow(stack, &c.was);
        const std::vector<RedrawBand> got =
            GalleryBandsOfProgress(GalleryKind::kStackTimeSeries, c.mode, stack, c.was, c.now,
                                   follower.Follow(stack, &c.now));
        std::vector<RedrawBand> want;
        for (const Band& b : c.want)
            want.push_back({BandKind::kLines, b.time, b.plane, b.first, b.last});
        EXPECT_EQ(got, want) << c.what;
    }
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
