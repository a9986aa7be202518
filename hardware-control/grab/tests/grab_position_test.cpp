// Track, volume, plane, line and pass from the number of raw bytes received.
#include <hardware-control/grab/grab_position.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

// S = 4 samples, B = 1, so one raw line of one channel is 4 bytes; 3 lines, 2 planes, 2 volumes.
GrabPositionLayout layout(std::vector<std::int64_t> tracks, std::int32_t multiplex,
                          std::int64_t passes = 1, bool perVolume = false,
                          bool wholeVolume = false) {
    // With tracks {2, 1} and multiplex 1, track 0 fills 2 x 3 x 4 = 24 bytes of a plane and track
    // 1 fills 12. A plane is then 36 bytes, a volume 72 and a record 144, and the offsets in the
    // table below are sums of these sizes.
    GrabPositionLayout l;
    l.rawLineBytes = 4;
    l.planes = 2;
    l.storedLines = 3;
    l.volumes = 2;
    l.passes = passes;
    l.perVolumePasses = perVolume;
    l.trackMultiplex = multiplex;
    l.wholeVolumeSwitching = wholeVolume;
    l.plainChannelsPerTrack = std::move(tracks);
    return l;
}

struct Case {
    const char* what;
    GrabPositionLayout layout;
    std::uint64_t received;
    GrabPosition expected; // track, volume, plane, line, pass
};

TEST(GrabPositionTest, FollowsTheDeliveryOrder) {
    const auto frame2 = layout({2, 1}, 1);
    const auto line2 = layout({2, 1}, 2);
    // Three passes of 12 bytes follow each other inside a plane, so a plane takes 36 bytes. With
    // perVolume set, a pass covers both planes first: 24 bytes a pass, 72 a volume.
    const auto perPlane3 = layout({1}, 1, 3);
    const auto perVolume3 = layout({1}, 1, 3, true);
    const auto whole = layout({2, 1}, 1, 1, false, true);
    const auto wholePerVolume = layout({1, 1}, 1, 2, true, true);
    const Case cases[] = {
        {"start", frame2, 0, {0, 0, 0, 0, 0}},
        {"track 0: 2 channels x 3 lines x 4 bytes", frame2, 23, {0, 0, 0, 2, 0}},
        {"track 0, second line group", frame2, 8, {0, 0, 0, 1, 0}},
        {"next byte starts track 1 in the same plane", frame2, 24, {1, 0, 0, 0, 0}},
        {"track 1 line 2", frame2, 24 + 8, {1, 0, 0, 2, 0}},
        {"plane 1 starts with track 0 again", frame2, 36, {0, 0, 1, 0, 0}},
        {"volume 1", frame2, 72, {0, 1, 0, 0, 0}},
        {"a complete record wraps", frame2, 144 + 36 + 24 + 4, {1, 0, 1, 1, 0}},
        {"line multiplex: all channels in every line", line2, 12, {0, 0, 0, 1, 0}},
        {"line multiplex plane 1", line2, 36 + 25, {0, 0, 1, 2, 0}},
        {"per-plane passes cycle inside the plane", perPlane3, 12, {0, 0, 0, 0, 1}},
        {"per-plane pass 2, line 1", perPlane3, 24 + 4, {0, 0, 0, 1, 2}},
        {"plane advances after the passes", perPlane3, 36, {0, 0, 1, 0, 0}},
        {"per-volume passes: pass after both planes", perVolume3, 24, {0, 0, 0, 0, 1}},
        {"per-volume pass 2 plane 1", perVolume3, 48 + 12, {0, 0, 1, 0, 2}},
        {"per-volume next volume", perVolume3, 72, {0, 1, 0, 0, 0}},
        {"whole volume: track 0 plane 1", whole, 24, {0, 0, 1, 0, 0}},
        {"whole volume: track 1 after all planes of track 0", whole, 48, {1, 0, 0, 0, 0}},
        {"whole volume: track 1 plane 1 line 2", whole, 48 + 12 + 8, {1, 0, 1, 2, 0}},
        {"whole volume per-volume pass 1 starts with track 0", wholePerVolume, 48, {0, 0, 0, 0, 1}},
        {"whole volume per-volume pass 1 track 1", wholePerVolume, 48 + 24 + 16, {1, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto p = computeGrabPosition(c.layout, c.received);
        // The assertion ends the test before an empty optional could be dereferenced below.
        ASSERT_TRUE(p.has_value()) << c.what;
        EXPECT_EQ(*p, c.expected) << c.what << ": got track " << p->track << " volume " << p->volume
                                  << " plane " << p->plane << " line " << p->line << " pass "
                                  << p->pass;
    }
}

TEST(GrabPositionTest, TracksWithoutPlainChannelsAreSkippedAndEmptyLayoutsFail) {
    const auto gap = layout({1, 0, 1}, 1);
    // Track 0 owns bytes 0 to 11 and track 1 owns none, so byte 12 already belongs to track 2.
    EXPECT_EQ(computeGrabPosition(gap, 12)->track, 2);
    EXPECT_FALSE(computeGrabPosition(layout({}, 1), 0));
    EXPECT_FALSE(computeGrabPosition(layout({0, 0}, 1), 0));
    auto zero = layout({1}, 1);
    // No lines means a record of zero bytes, which cannot serve as a divisor, so even a count of 0
    // must give no position.
    zero.storedLines = 0;
    EXPECT_FALSE(computeGrabPosition(zero, 0));
}

// A geometry whose record size is 2^64 + 2^16 bytes: wrapped, every later division would be
// by a fraction of 65536 bytes, down to zero.
TEST(GrabPositionTest, ARecordSizeBeyondSixtyFourBitsHasNoPosition) {
    for (const std::int32_t multiplex : {1, 2}) {
        auto huge = layout({1}, multiplex);
        // The size factors as (128 x 22253377) x (32 x 65537) x (16 x 193), which is 2^16 x (2^48
        // + 1). The ull suffix matters because the product 2848432256 does not fit a signed 32-bit
        // int.
        huge.rawLineBytes = 2ull * 1424216128; // 2 bytes per pixel
        huge.storedLines = 2097184;
        huge.planes = 3088;
        huge.volumes = 1;
        // A count of 0 would look valid in a wrapped record, and 65536 would be exactly one such
        // record; the layout must be refused whatever the count.
        for (const std::uint64_t received : {0ull, 65536ull, 1ull << 40})
            EXPECT_FALSE(computeGrabPosition(huge, received)) << multiplex << "/" << received;
    }
}

} // namespace
} // namespace mavik
