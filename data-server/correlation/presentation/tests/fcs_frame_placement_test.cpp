// Where correlation frames go: the placement area, the stored size and centre, and the frame's
// growth arithmetic.
#include <data-server/correlation/presentation/fcs_frame_placement.h>

#include <data-server/core/profile.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Builds the surface of a frame on the desktop: inMdiClient keeps its default, and the desktop
// rectangle starts at (0, 0), so its right and bottom edges equal dw and dh. sw and sh give the
// size of a single screen, which may be smaller than the desktop.
FcsPlacementSurface Desktop(std::int32_t dw, std::int32_t dh, std::int32_t sw, std::int32_t sh) {
    FcsPlacementSurface s;
    s.desktop = {0, 0, dw, dh};
    s.desktopWidth = dw;
    s.desktopHeight = dh;
    s.screenWidth = sw;
    s.screenHeight = sh;
    return s;
}

TEST(FcsPlacementAreaTest, AreaTable) {
    struct Case {
        const char* name;
        FcsPlacementSurface surface;
        FrameRect frame;
        bool first;
        FrameRect area;
        bool firstAfter;
    };
    // Its desktop and screen sizes stay unset. The case expects the client rectangle as the area
    // and the first flag left as it was.
    FcsPlacementSurface mdi;
    mdi.inMdiClient = true;
    mdi.mdiClient = {0, 0, 900, 700};
    // Tiles have the size of one screen. In "counts round up", 3000 / 1280 = 2.3 gives three
    // columns, so the third tile runs from 2560 to 3840, past the desktop's edge at 3000. In
    // "overlapped most", the frame from 1000 to 1400 has 280 pixels on the first tile and 120 on
    // the second.
    const Case cases[] = {
        {"MDI client", mdi, {10, 10, 50, 50}, true, {0, 0, 900, 700}, true},
        {"one screen", Desktop(1280, 1024, 1280, 1024), {}, true, {0, 0, 1280, 1024}, true},
        {"2560 x 1024 as one screen: right half",
         Desktop(2560, 1024, 2560, 1024),
         {},
         true,
         {1280, 0, 2560, 1024},
         false},
        {"two rows: the lower",
         Desktop(1280, 2048, 1280, 1024),
         {},
         true,
         {0, 1024, 1280, 2048},
         false},
        {"counts round up",
         Desktop(3000, 1024, 1280, 1024),
         {2600, 10, 2900, 300},
         false,
         {2560, 0, 3840, 1024},
         false},
        {"later: the tile overlapped most",
         Desktop(2560, 1024, 1280, 1024),
         {1000, 0, 1400, 100},
         false,
         {0, 0, 1280, 1024},
         false},
        {"later, on no tile: the first",
         Desktop(2560, 1024, 1280, 1024),
         {-900, 0, -500, 100},
         false,
         {0, 0, 1280, 1024},
         false},
        {"no screen size", Desktop(2560, 1024, 0, 0), {}, true, {0, 0, 2560, 1024}, true},
    };
    for (const Case& c : cases) {
        // FcsPlacementArea takes the flag by reference and may clear it, so a copy goes in and is
        // compared afterwards. It is cleared where the area is a part of the desktop, and stays
        // set where the area is the whole desktop or the MDI client.
        bool first = c.first;
        EXPECT_EQ(FcsPlacementArea(c.surface, c.frame, first), c.area) << c.name;
        EXPECT_EQ(first, c.firstAfter) << c.name;
    }
}

class FcsStoredPlacementTest : public testing::DialogProfileTest {};

TEST_F(FcsStoredPlacementTest, StoredValuesTable) {
    struct Case {
        const char* name;
        const char* sizeX;
        const char* centreX;
        const char* openedX;
        bool others;
        ControlSize size;
        std::optional<FramePoint> centre;
    };
    // A null string means that the value is not written. In the second-document cases the centre
    // comes from MROpenedFcsDocument, moved by the caption height of 20: 700 + 20 = 720 and 600 +
    // 20 = 620. Without an opened centre there is none, even though 400 is stored for the first
    // document.
    const Case cases[] = {
        {"nothing stored but the height", nullptr, nullptr, nullptr, false, {0, 300}, std::nullopt},
        {"size clamped", "2500", "400", nullptr, false, {2000, 300}, FramePoint{400, 200}},
        {"size not a number counts as missing",
         "wide",
         "400",
         nullptr,
         false,
         {0, 300},
         FramePoint{400, 200}},
        {"centre -10000: none", "500", "-10000", nullptr, false, {500, 300}, std::nullopt},
        {"centre -9999 stands", "500", "-9999", nullptr, false, {500, 300}, FramePoint{-9999, 200}},
        {"centre not a number: none", "500", "left", nullptr, false, {500, 300}, std::nullopt},
        {"centre clamped", "500", "250000", nullptr, false, {500, 300}, FramePoint{100000, 200}},
        {"a second document: opened centre plus a caption",
         "500",
         "400",
         "700",
         true,
         {500, 300},
         FramePoint{720, 620}},
        {"a second document without opened centre",
         "500",
         "400",
         nullptr,
         true,
         {500, 300},
         std::nullopt},
    };
    // The profile tree is deleted before a case writes its values. Otherwise a value from the case
    // before, such as an opened centre, would still be there for a case that expects it to be
    // missing.
    for (const Case& c : cases) {
        (void)platform::deleteKeyTree(*GetProfileStore(), platform::Hive::CurrentUser,
                                      ProfileRootKey());
        if (c.sizeX)
            WriteProfileStringValue("FirstFcsDocument", "WindowSizeX", c.sizeX);
        WriteProfileLong("FirstFcsDocument", "WindowSizeY", 300);
        if (c.centreX)
            WriteProfileStringValue("FirstFcsDocument", "WindowCenterX", c.centreX);
        WriteProfileLong("FirstFcsDocument", "WindowCenterY", 200);
        if (c.openedX) {
            WriteProfileStringValue("MROpenedFcsDocument", "WindowCenterX", c.openedX);
            WriteProfileLong("MROpenedFcsDocument", "WindowCenterY", 600);
        }
        const FcsStoredPlacement stored = ReadFcsStoredPlacement(c.others, 20);
        EXPECT_EQ(stored.size, c.size) << c.name;
        EXPECT_EQ(stored.centre, c.centre) << c.name;
    }
}

// The width is 501 - 100 = 401 and the centre (100 + 501) / 2 = 300.5, stored as 300. The reads
// default to 0, so a value that was not stored fails the comparison.
TEST_F(FcsStoredPlacementTest, AUserMoveStoresSizeAndCentre) {
    StoreFcsFrameGeometry({100, 50, 501, 350});
    EXPECT_EQ(GetProfileLong("FirstFcsDocument", "WindowSizeX", 0, 0, 5000), 401);
    EXPECT_EQ(GetProfileLong("FirstFcsDocument", "WindowSizeY", 0, 0, 5000), 300);
    EXPECT_EQ(GetProfileLong("FirstFcsDocument", "WindowCenterX", 0, 0, 5000), 300);
    EXPECT_EQ(GetProfileLong("FirstFcsDocument", "WindowCenterY", 0, 0, 5000), 200);
}

// The larger value counts in each direction: 500 x 100 stored and 300 x 200 present give 500 x
// 200, laid around (1000, 500). Without a centre the frame stays as it is, its size included.
TEST(FcsFrameGeometryTest, StoredPlacementEnlargesAndCentres) {
    const FrameRect frame{0, 0, 300, 200};
    EXPECT_EQ(ApplyStoredPlacement(frame, {{500, 100}, FramePoint{1000, 500}}),
              (FrameRect{750, 400, 1250, 600}));
    EXPECT_EQ(ApplyStoredPlacement(frame, {{500, 100}, std::nullopt}), frame);
}

TEST(FcsFrameGeometryTest, GrowingKeepsTheTopRightCorner) {
    // A view of 300 x 200 that wants 500 x 260: 200 more to the left, 60 more downward.
    const FrameRect view{104, 120, 404, 320};
    EXPECT_EQ(GrowFrameForView({100, 100, 408, 346}, view, view, {500, 260}),
              (FrameRect{-100, 100, 408, 406}));
    // A new view laid out 10 pixels lower and 5 to the left moves back to the old one's corner.
    EXPECT_EQ(GrowFrameForView({100, 100, 408, 346}, view, {99, 130, 399, 330}, {300, 200}),
              (FrameRect{105, 90, 413, 336}));
}

TEST(FcsFrameGeometryTest, APaneKeepsItsPlaceWhileABarAppears) {
    // The second and third rectangles are the pane before and after the bar. It lost 496 - 416 =
    // 80 pixels on its right, so the frame's right edge goes from 500 to 580.
    EXPECT_EQ(KeepPaneInPlace({100, 100, 500, 400}, {104, 120, 496, 374}, {104, 120, 416, 374}),
              (FrameRect{100, 100, 580, 400}));
    // The right edge lies 100 beyond the area, so the frame moves left by 100 and keeps its width
    // of 400.
    EXPECT_EQ(ShiftIntoArea({900, 100, 1300, 400}, {0, 0, 1200, 900}),
              (FrameRect{800, 100, 1200, 400}));
    EXPECT_EQ(ShiftIntoArea({-50, -20, 350, 280}, {0, 0, 1200, 900}), (FrameRect{0, 0, 400, 300}));
}

} // namespace
} // namespace ostra
