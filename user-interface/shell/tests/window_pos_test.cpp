// Tests of where windows open and of what is stored, on a desktop of 1280 x 1024 pixels.
#include <user-interface/shell/window_pos.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kyr710 {
namespace {

// Positions are in twips, 15 to the pixel here, so the desktop is 19200 wide. The first two tests
// check with tables the pure rules for placing a window on restore and for rounding a coordinate
// on save. The fixture then runs WindowPos against a fake store and checks both rules together:
// what SaveFormPosition writes under a window's key is what RestoreFormPosition reads back and
// holds within the screen.
constexpr int kScreenWidth = 1280 * 15;
// 15360 twips. A restored window may start at most 1000 twips before the edge, so the largest left
// is 18200 and the largest top 14360.
constexpr int kScreenHeight = 1024 * 15;

TEST(WindowPosition, RestoredPlaceFollowsTheStoredOneWithinTheScreen) {
    struct Case {
        const char* name;
        TwipsPoint stored;
        TwipsPoint place;
    };
    // When neither coordinate is positive the window gets its default, {1, 2000}, or {0, 0} for
    // ExpertMainFrm. One positive coordinate is enough to keep the stored place, with a negative
    // partner raised to 0. {18200, 14360} lies exactly on the limits and stays.
    const Case cases[] = {
        {"AskMsgForm", {0, 0}, {1, 2000}},
        {"ExpertMainFrm", {0, 0}, {0, 0}},
        {"AskMsgForm", {-200, 300}, {0, 300}},
        {"AskMsgForm", {-200, -5}, {1, 2000}},
        {"AskMsgForm", {500, 0}, {500, 0}},
        {"AskMsgForm", {0, 700}, {0, 700}},
        {"AskMsgForm", {30000, 700}, {kScreenWidth - 1000, 700}},
        {"AskMsgForm", {18200, 14360}, {18200, 14360}},
        {"AskMsgForm", {400, 32767}, {400, kScreenHeight - 1000}},
        {"ExpertMainFrm", {-100, 20000}, {0, kScreenHeight - 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestoredPosition(c.name, c.stored, kScreenWidth, kScreenHeight), c.place)
            << c.name << " " << c.stored.left << "," << c.stored.top;
}

TEST(WindowPosition, StoredCoordinatesAreRoundedToEvenAndHeldToSixteenBits) {
    // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4. Values beyond sixteen bits
    // stop at 32767 or -32768, and NaN becomes 0.
    const std::pair<double, int> cases[] = {{40000, 32767}, {-40000, -32768}, {32767.4, 32767},
                                            {2.5, 2},       {3.5, 4},         {-2.5, -2},
                                            {1e12, 32767},  {NAN, 0}};
    for (const auto& [twips, stored] : cases)
        EXPECT_EQ(StoredCoordinate(twips), stored) << twips;
}

class WindowPosTest : public testing::Test {
protected:
    WindowPosTest() { state.kyr7Tools = server.tools; }
    std::int32_t Stored(const char* value) {
        // The key is written out in full here, so the test fails if the window's name is not
        // appended to the base key.
        return server.tools->longs[{"UI\\WindowPositions\\InfoMsgForm", value}];
    }

    test_support::FakeKyr7 server;
    ShellState state;
    WindowPos positions{state};
};

TEST_F(WindowPosTest, PositionsGoUnderTheWindowsOwnKeyOnlyInTheNormalState) {
    server.tools->values[kyr7vba::IKyr7Tools::GetWindowPositionKey.id] =
        platform::Variant("UI\\WindowPositions");
    // The top of 40000 is limited twice: to 32767 when stored, then to 15360 - 1000 = 14360 when
    // restored.
    positions.SaveFormPosition("InfoMsgForm", 600, 40000, true);
    EXPECT_EQ(Stored("Left"), 600);
    EXPECT_EQ(Stored("Top"), 32767);
    EXPECT_EQ(positions.RestoreFormPosition("InfoMsgForm", kScreenWidth, kScreenHeight),
              (TwipsPoint{600, kScreenHeight - 1000}));

    // The last argument is false, so the call must leave the earlier 600 in place.
    positions.SaveFormPosition("InfoMsgForm", 9000, 9000, false);
    EXPECT_EQ(Stored("Left"), 600) << "a maximised or minimised window stores nothing";

    // Another window has its own key, so it gets the default and not the place saved for
    // InfoMsgForm.
    EXPECT_EQ(positions.RestoreFormPosition("AskMsgForm", kScreenWidth, kScreenHeight),
              (TwipsPoint{1, 2000}))
        << "never stored";
}

} // namespace
} // namespace kyr710
