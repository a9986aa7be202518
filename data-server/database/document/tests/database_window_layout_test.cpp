// Where database windows open and how their bars lay out: the stored centres with the caption
// shift of a further window, windows pushed back onto the desktop, the status line's fields and
// the navigation bar with and without its strips.
#include <data-server/database/document/database_window_layout.h>

#include <data-server/core/profile.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ostra {
namespace {

// Tests here run against a profile folder of their own: SetUp makes a fresh temporary folder and
// points KYR_REGISTRY_DIR at it, and TearDown unsets the variable and deletes the folder. Centres
// stored by one test therefore never reach the next one.
class DatabaseWindowPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so it needs the string's own
        // writable buffer.
        std::string folder = (std::filesystem::temp_directory_path() / "dbplace-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(folder.data()));
        m_folder = folder;
        ::setenv("KYR_REGISTRY_DIR", m_folder.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("KYR_REGISTRY_DIR");
        std::filesystem::remove_all(m_folder);
    }
    // A failed ASSERT_TRUE leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    static void Store(const char* section, std::int32_t x, std::int32_t y) {
        ASSERT_TRUE(WriteProfileLong(section, "WindowCenterX", x));
        ASSERT_TRUE(WriteProfileLong(section, "WindowCenterY", y));
    }
    std::filesystem::path m_folder;
};

constexpr FrameRect kDesktop{0, 0, 1280, 1024};
// The size decides where a stored centre puts the window; the position 10, 20 comes back only when
// no usable centre is stored.
constexpr FrameRect kWindow{10, 20, 410, 320}; // 400 x 300

// The centre 600, 500 less half of 400 x 300 gives the corner 400, 350. For a further window 300 -
// 200 + 19 and 250 - 150 + 19 both give 119.
TEST_F(DatabaseWindowPlacement, TheStoredCentresPlaceTheFirstAndTheFurtherWindows) {
    Store(kMovedDatabaseWindowSection, 600, 500);
    Store(kOpenedDatabaseWindowSection, 300, 250);
    const struct {
        const char* what;
        bool othersOpen;
        FrameRect placed;
    } cases[] = {
        {"the first window on the moved centre", false, {400, 350, 800, 650}},
        {"a further one a caption right and down of the last opened", true, {119, 119, 519, 419}},
    };
    // The caption height of 19 is passed in both cases; the first window must come out without it.
    for (const auto& c : cases)
        EXPECT_EQ(PlaceOpenedDatabaseWindow(kWindow, c.othersOpen, 19, kDesktop), c.placed)
            << c.what;
}

// Around 1250 the window would span 1050 ... 1450, which is 170 past the desktop, so its left edge
// goes back to 880; vertically 850 ... 1150 is 126 too low and gives 724. One unusable coordinate
// is enough to leave the window where it was, although the other one is valid.
TEST_F(DatabaseWindowPlacement, WindowsOffTheDesktopArePushedBackAndUnstoredCentresLeaveThem) {
    const struct {
        const char* what;
        std::int32_t x, y;
        FrameRect placed;
    } cases[] = {
        {"past the right and bottom edges", 1250, 1000, {880, 724, 1280, 1024}},
        {"past the left and top edges", -150, -40, {0, 0, 400, 300}},
        {"a centre never stored", -30000, 500, kWindow},
        {"a centre below -9999", 500, -10000, kWindow},
    };
    for (const auto& c : cases) {
        // A case overwrites the pair of the one before. The last pair, 500 and -10000, is still
        // stored after the loop, so the oversized window below starts from its own position and
        // only the push onto the desktop moves it.
        Store(kMovedDatabaseWindowSection, c.x, c.y);
        EXPECT_EQ(PlaceOpenedDatabaseWindow(kWindow, false, 19, kDesktop), c.placed) << c.what;
    }
    // A window larger than the desktop keeps its top-left corner on it.
    EXPECT_EQ(PlaceOpenedDatabaseWindow({-50, -50, 1350, 1100}, false, 19, kDesktop),
              (FrameRect{0, 0, 1400, 1150}));
}

// The centres are (100 + 300) / 2 = 200, (100 + 200) / 2 = 150 and (0 + 50) / 2 = 25. The moved
// centre is written second and the opened one read afterwards, so a shared section would show as a
// wrong value.
TEST_F(DatabaseWindowPlacement, OpeningAndMovingStoreTheirOwnCentres) {
    StoreOpenedDatabaseWindowCentre({100, 100, 300, 200});
    StoreMovedDatabaseWindowCentre({0, 0, 50, 50});
    EXPECT_EQ(GetProfileLong(kOpenedDatabaseWindowSection, "WindowCenterX", 0, -100000, 100000),
              200);
    EXPECT_EQ(GetProfileLong(kOpenedDatabaseWindowSection, "WindowCenterY", 0, -100000, 100000),
              150);
    EXPECT_EQ(GetProfileLong(kMovedDatabaseWindowSection, "WindowCenterX", 0, -100000, 100000), 25);
}

// Margins and gaps are 5 pixels: 425 - 10 - 15 leaves 400, or 100 for a field, and a height of 30
// leaves 20.
TEST(DatabaseStatusLine, FieldsShareTheInnerWidthAndTheLastReachesItsEdge) {
    const auto fields = StatusFieldRects({0, 0, 425, 30});
    const FrameRect expected[] = {
        {5, 5, 105, 25}, {110, 5, 210, 25}, {215, 5, 315, 25}, {320, 5, 420, 25}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fields[i], expected[i]) << i;
    // 418 - 15 leaves 403 / 4 = 100 pixels each; the last field takes the rest.
    EXPECT_EQ(StatusFieldRects({0, 0, 428, 30})[3], (FrameRect{320, 5, 423, 25}));
}

// Items stand 4 pixels apart from x = 4 and are centred in the height of 29, which is the slider's
// 27 plus 2. The label of 13 gets y = (29 - 13) / 2 = 8, and the edit field of 20 gets 4, rounded
// down.
TEST(DatabaseNavigationBar, ControlsFollowEachOtherAndTheSliderTakesTheFramesWidth) {
    const NavigationBarItems natural{{0, 0, 60, 13}, {0, 0, 50, 20},  {0, 0, 70, 13},
                                     {0, 0, 46, 22}, {0, 0, 100, 27}, {0, 0, 46, 22}};
    // The natural sizes already need more than the frame's 300 pixels: the second strip ends at
    // 396, and 60 more make the width 456. The slider keeps its natural 100 pixels.
    const NavigationBarLayout narrow = LayOutNavigationBar(natural, 0, 300, true);
    EXPECT_EQ(narrow.height, 29);
    EXPECT_EQ(narrow.items.label, (FrameRect{4, 8, 64, 21}));
    EXPECT_EQ(narrow.items.edit, (FrameRect{68, 4, 118, 24}));
    EXPECT_EQ(narrow.items.countLabel, (FrameRect{122, 8, 192, 21}));
    EXPECT_EQ(narrow.items.firstStrip, (FrameRect{196, 3, 242, 25}));
    EXPECT_EQ(narrow.items.slider, (FrameRect{246, 1, 346, 28}));
    EXPECT_EQ(narrow.items.secondStrip, (FrameRect{350, 3, 396, 25}));
    EXPECT_EQ(narrow.width, 456);

    // The strip's right edge moves from 396 to 742, and the slider takes up those 346 pixels,
    // growing from 100 to 446.
    const NavigationBarLayout wide = LayOutNavigationBar(natural, 0, 800, true);
    EXPECT_EQ(wide.items.secondStrip.right, 742) << "60 pixels before the frame's width + 2";
    EXPECT_EQ(wide.items.slider, (FrameRect{246, 1, 692, 28}));
    EXPECT_EQ(wide.width, 802);

    // Without the strips the controls to their left keep their places, and the strips and the
    // slider get empty rectangles.
    const NavigationBarLayout hidden = LayOutNavigationBar(natural, 0, 800, false);
    EXPECT_EQ(hidden.items.countLabel, wide.items.countLabel);
    for (const FrameRect& gone :
         {hidden.items.firstStrip, hidden.items.slider, hidden.items.secondStrip})
        EXPECT_EQ(gone, FrameRect{});
}

} // namespace
} // namespace ostra
