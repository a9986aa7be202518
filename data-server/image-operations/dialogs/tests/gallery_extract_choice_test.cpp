// The gallery's "Subset" rules without a window: the whole recording chosen at first, the ends
// of a range kept in order, the "Click" picks of tiles, and what the end of the dialog stores.
#include <data-server/image-operations/dialogs/gallery_extract_choice.h>

#include <data-server/image-operations/tests/logging_profile.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using Choice = GalleryExtractChoice;

// Only the two counts are set. The other fields keep their defaults, so the ranges the tests read
// come from the choice itself.
GalleryExtractParameters Counts(std::int32_t times, std::int32_t planes) {
    GalleryExtractParameters block;
    block.NumberTimePoints = times;
    block.NumberPlanes = planes;
    return block;
}

TEST(GalleryExtractChoice, ChoosesTheWholeRecordingAndOffersTheCurrentOnlyChecksWhereTheyMatter) {
    GalleryExtractParameters caller = Counts(6, 1);
    caller.EveryNthZ = 40; // beyond what the dialog binds
    // The constructor copies the caller's block and brings the steps into StepRange: 40 becomes
    // 16.
    const Choice choice(caller);
    EXPECT_EQ(choice.Block.FirstTime, 1);
    EXPECT_EQ(choice.Block.LastTime, 6);
    EXPECT_EQ(choice.Block.FirstZ, 1);
    EXPECT_EQ(choice.Block.LastZ, 1);
    EXPECT_EQ(choice.Block.EveryNthZ, 16);
    // Ranges count from 1 up to the count in the block, so six time points give 1 to 6.
    EXPECT_EQ(choice.TimeRange(), (Choice::Range{1, 6}));
    EXPECT_EQ(Choice::StepRange(), (Choice::Range{1, 16}));
    EXPECT_TRUE(choice.OffersCurrentTimeOnly());
    // With one plane the current plane is already the whole range, so that check box has nothing
    // to offer.
    EXPECT_FALSE(choice.OffersCurrentPlaneOnly());
}

TEST(GalleryExtractChoice, ClicksOnTilesSetTheEndsAndPullTheOtherEndAlong) {
    struct Case {
        const char* what;
        unsigned button;
        std::int32_t time, plane; // the tile, from 0; -1 not shown
        bool taken;
        std::int32_t firstTime, lastTime, firstZ, lastZ;
    };
    // Each after "Click" 9096 on the fourth tile of a time gallery of 6 time points and 3 planes.
    for (const Case c : {
             // Time 1 is the second tile, so the end becomes 2 and pulls the start down from 4:
             // the range is 2 to 2. In the plane case below, the pick also puts the time range
             // back from 4..6 to 1..6, since that gallery covers all time points.
             Case{"9100 on the second tile lowers the start", Choice::kClickLast, 1, -1, true, 2, 2,
                  1, 3},
             Case{"9100 on the sixth tile", Choice::kClickLast, 5, -1, true, 4, 6, 1, 3},
             Case{"a tile of a plane gallery", Choice::kClickFirst, -1, 2, true, 1, 6, 3, 3},
             Case{"a tile beyond the recording", Choice::kClickLast, 6, -1, false, 4, 6, 1, 3},
             Case{"another button", 9097, 1, -1, false, 4, 6, 1, 3},
         }) {
        SCOPED_TRACE(c.what);
        // A new choice for each case, so no case starts from the ends another one left.
        Choice choice(Counts(6, 3));
        // Tiles count from 0 and the block from 1: tile 3 gives time point 4. Plane -1 leaves the
        // planes at 1 to 3.
        ASSERT_TRUE(choice.Pick(Choice::kClickFirst, 3, -1));
        EXPECT_EQ(choice.Block.FirstTime, 4);
        EXPECT_EQ(choice.Block.FirstZ, 1);
        // A refused pick returns false and must leave all four ends as the first pick set them.
        EXPECT_EQ(choice.Pick(c.button, c.time, c.plane), c.taken);
        EXPECT_EQ(choice.Block.FirstTime, c.firstTime);
        EXPECT_EQ(choice.Block.LastTime, c.lastTime);
        EXPECT_EQ(choice.Block.FirstZ, c.firstZ);
        EXPECT_EQ(choice.Block.LastZ, c.lastZ);
    }

    Choice edits(Counts(6, 3));
    edits.SetFirstTime(5);
    // The start is at 5, so an end of 3 takes it down too: 3 to 3, not an inverted 5 to 3.
    edits.SetLastTime(3);
    EXPECT_EQ(edits.Block.FirstTime, 3);
    EXPECT_EQ(edits.Block.LastTime, 3);
    edits.SetLastZ(1);
    // The end stands at 1. The 9 is first limited to the three planes, then pushes the end up: 3
    // to 3.
    edits.SetFirstZ(9);
    EXPECT_EQ(edits.Block.FirstZ, 3);
    EXPECT_EQ(edits.Block.LastZ, 3);
}

TEST(GalleryExtractChoice, CancelStoresTheCallersUnchangedBlockAndOkTheChoice) {
    testing::LoggingProfile profile;
    GalleryExtractParameters caller = Counts(4, 2);
    caller.EveryNthTime = 3;
    caller.Force8Bit = 1;
    Choice choice(caller);
    choice.Block.EveryNthTime = 2;
    choice.Block.Force8Bit = 0;
    // Cancel drops the edits but still writes to the profile, and what it writes is the caller's
    // block: step 3, not the edited 2.
    choice.Finish(false, caller, profile);
    EXPECT_EQ(caller.EveryNthTime, 3);
    EXPECT_EQ(profile.Stored("GalleryExtract", "EveryNthTime"), "3");
    EXPECT_EQ(profile.Stored("GalleryExtract", "Force8Bit"), "1");

    // The same choice ends a second time, now with OK: its block goes into the caller's and then
    // replaces the stored values.
    choice.Finish(true, caller, profile);
    EXPECT_EQ(caller, choice.Block);
    EXPECT_EQ(profile.Stored("GalleryExtract", "EveryNthTime"), "2");
    EXPECT_EQ(profile.Stored("GalleryExtract", "Force8Bit"), "0");
}

} // namespace
} // namespace ostra
