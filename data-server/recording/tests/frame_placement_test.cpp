// Placing recording frames: screen tiles, the tile a frame goes to, stored centres and keeping a
// frame inside its area.
#include <data-server/recording/frame_centre_store.h>
#include <data-server/recording/frame_placement.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Checks the steps that place a frame: the desktop is split into tiles, one tile is chosen, and
// the frame is clipped to an area. These geometry functions work on plain rectangles and need no
// setup. Remembered centres go through the profile store, so their tests use a fixture that points
// the store at a temporary folder.
TEST(FramePlacement, ADesktopSplitsIntoScreenTiles) {
    struct Case {
        const char* what;
        std::int32_t desktopW, desktopH, screenW, screenH;
        std::vector<FrameRect> expected;
    };
    // Tiles come row by row from the top left, which matters because placement picks by index. A
    // screen as large as the desktop is halved when it is at least about twice as wide as high:
    // 3840 x 1200 splits at 1920, while 2560 x 1440 stays whole.
    const Case cases[] = {
        {"one screen", 1920, 1080, 1920, 1080, {{0, 0, 1920, 1080}}},
        {"two side by side", 3840, 1080, 1920, 1080, {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}},
        {"two stacked", 1280, 2048, 1280, 1024, {{0, 0, 1280, 1024}, {0, 1024, 1280, 2048}}},
        {"a span reported as one screen",
         3840,
         1200,
         3840,
         1200,
         {{0, 0, 1920, 1200}, {1920, 0, 3840, 1200}}},
        {"a wide screen, not twice as wide", 2560, 1440, 2560, 1440, {{0, 0, 2560, 1440}}},
        {"two by two",
         2000,
         1600,
         1000,
         800,
         {{0, 0, 1000, 800}, {1000, 0, 2000, 800}, {0, 800, 1000, 1600}, {1000, 800, 2000, 1600}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenTiles(c.desktopW, c.desktopH, c.screenW, c.screenH), c.expected) << c.what;
}

TEST(FramePlacement, TheFirstPlacementTakesTheSecondTileAndLaterOnesTheMostOverlapped) {
    const auto sideBySide = ScreenTiles(3840, 1080, 1920, 1080);
    const auto stacked = ScreenTiles(1280, 2048, 1280, 1024);
    const FrameRect onTheLeft{100, 100, 700, 500};
    // 220 pixels of its width lie left of 1920 and 580 right of it, so the second tile wins.
    const FrameRect mostlyRight{1700, 100, 2500, 500};
    EXPECT_EQ(PlacementTile(sideBySide, true, onTheLeft), sideBySide[1]);
    EXPECT_EQ(PlacementTile(stacked, true, onTheLeft), (FrameRect{0, 1024, 1280, 2048}));
    EXPECT_EQ(PlacementTile(sideBySide, false, onTheLeft), sideBySide[0]);
    EXPECT_EQ(PlacementTile(sideBySide, false, mostlyRight), sideBySide[1]);
    // With a single tile there is no second one to take, and the answer is empty.
    EXPECT_FALSE(PlacementTile(ScreenTiles(1920, 1080, 1920, 1080), true, onTheLeft));
}

TEST(FramePlacement, FramesAreClippedWithScrollBarsShiftedInsideAndKeptUsable) {
    const FrameRect area{0, 0, 1000, 800};
    struct Case {
        const char* what;
        FrameRect frame;
        FrameRect expected;
    };
    // A bar's thickness is added across the clipped direction: 1200 wide is cut to 1000 and the
    // height grows from 300 to 317. That growth can cause the second clip, as 790 + 17 = 807
    // exceeds 800. Frames that fit but lie outside are shifted with their size kept, and 20 x 10
    // grows to 100 x 100.
    const Case cases[] = {
        {"fits", {10, 20, 410, 320}, {10, 20, 410, 320}},
        {"too wide gains a horizontal bar", {-50, 0, 1150, 300}, {0, 0, 1000, 317}},
        {"too high gains a vertical bar", {0, 0, 500, 900}, {0, 0, 517, 800}},
        {"too wide, then too high", {0, 0, 1200, 790}, {0, 0, 1000, 800}},
        {"past the bottom right", {900, 700, 1100, 900}, {800, 600, 1000, 800}},
        {"above the top left", {-300, -200, -100, 0}, {0, 0, 200, 200}},
        {"tiny", {500, 500, 520, 510}, {500, 500, 600, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipFrameToArea(c.frame, area, 17, 17), c.expected) << c.what;
    // The area may start anywhere on the desktop.
    EXPECT_EQ(ClipFrameToArea({0, 0, 300, 200}, {1920, 0, 3840, 1080}, 17, 17),
              (FrameRect{1920, 0, 2220, 200}));
}

class StoredFrameCentres : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    // The store is global, so it is unset here, before the folder member is destroyed.
    void TearDown() override { SetProfileStore(nullptr); }

    testing::TempFolder m_folder;
};

TEST_F(StoredFrameCentres, NothingStoredMeansTheFrameStaysWhereItIs) {
    EXPECT_FALSE(StoredFrameCentre(false, 20));
    EXPECT_FALSE(StoredFrameCentre(true, 20));
    // A coordinate below -9999 counts as none; -9999 itself is a place on a left-hand screen.
    WriteProfileLong(kMovedFrameSection, "WindowCenterX", -10000);
    // Y is a valid coordinate, so X alone decides the two answers below.
    WriteProfileLong(kMovedFrameSection, "WindowCenterY", 300);
    EXPECT_FALSE(StoredFrameCentre(false, 20));
    WriteProfileLong(kMovedFrameSection, "WindowCenterX", -9999);
    EXPECT_EQ(StoredFrameCentre(false, 20), (FramePoint{-9999, 300}));
}

TEST_F(StoredFrameCentres, AMovedFrameCentresTheNextFirstWindowAndOpenedOnesCascade) {
    // The midpoints are 300.5 and 400.5, and the halves are dropped. The offset of 20 is not added
    // to a moved frame's centre, only to an opened one's: 640 + 20 = 660.
    StoreMovedFrameCentre({100, 200, 501, 601});
    EXPECT_EQ(StoredFrameCentre(false, 20), (FramePoint{300, 400}));
    EXPECT_FALSE(StoredFrameCentre(true, 20));
    StoreOpenedFrameCentre({640, 480});
    EXPECT_EQ(StoredFrameCentre(true, 20), (FramePoint{660, 500}));
    // Half of 400 x 300 is taken off the centre: 660 - 200 = 460 and 500 - 150 = 350.
    EXPECT_EQ(CentredOn({0, 0, 400, 300}, {660, 500}), (FrameRect{460, 350, 860, 650}));
}

} // namespace
} // namespace ostra
