// The animation dialog's buttons: the one-slice steps within the play range (wrapping ranges
// included), first and last slice, the play commands and speeds the owner is told of, and Close,
// which keeps the settings in the profile.
#include <data-server/panels/dialogs/animate_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

TEST(AnimateStepping, StepsStayInThePlayRange) {
    struct Case {
        std::int32_t current, start, end, count, increment;
        std::int32_t forward, back;
    };
    const Case cases[] = {
        // 1 ... 10 by 3: past the end back to the start (not 3), past the start to the end.
        {10, 1, 10, 10, 3, 1, 7},
        {2, 1, 10, 10, 3, 5, 10},
        {5, 1, 10, 10, 1, 6, 4},
        // The wrapping range 8 ... 10, 1 ... 3 of 10 slices.
        {10, 8, 3, 10, 1, 1, 9},
        {3, 8, 3, 10, 1, 8, 2},
        {8, 8, 3, 10, 1, 9, 3},
        {1, 8, 3, 10, 1, 2, 10},
        // One slice: nothing moves.
        {1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.current << " in " << c.start << "..."
                                          << c.end << " of " << c.count << " by " << c.increment);
        EXPECT_EQ(StepSliceForward(c.current, c.start, c.end, c.count, c.increment), c.forward);
        EXPECT_EQ(StepSliceBack(c.current, c.start, c.end, c.count, c.increment), c.back);
    }
}

class AnimateButtons : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    void TearDown() override { SetProfileStore(nullptr); }
    testing::TempFolder m_folder;
};

TEST_F(AnimateButtons, EveryButtonTellsTheOwnerAndCloseKeepsTheSettings) {
    CAnimateDialog dialog;
    std::vector<std::int32_t> posted;
    dialog.SetCommandTarget([&](std::int32_t id) { posted.push_back(id); });
    dialog.SetSliceCount(10);
    namespace Id = AnimateCommandId;
    struct Case {
        std::int32_t id;
        std::int32_t current, command, speedIndex;
    };
    const Case cases[] = {
        {Id::kStepForward, 2, Id::kBackAndForth, 0},
        {Id::kGoToEnd, 10, Id::kBackAndForth, 0},
        {Id::kStepForward, 1, Id::kBackAndForth, 0},
        {Id::kStepBack, 10, Id::kBackAndForth, 0},
        {Id::kGoToStart, 1, Id::kBackAndForth, 0},
        {Id::kForward, 1, Id::kForward, 0},
        {Id::kStop, 1, Id::kStop, 0},
        {Id::kSpeed2, 1, Id::kStop, 1},
        {Id::kSpeed1, 1, Id::kStop, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        posted.clear();
        EXPECT_TRUE(dialog.OnCommand(c.id));
        EXPECT_EQ(dialog.GetCurrent(), c.current);
        EXPECT_EQ(dialog.GetCommand(), c.command);
        EXPECT_EQ(dialog.GetSpeedIndex(), c.speedIndex);
        EXPECT_EQ(posted, std::vector<std::int32_t>{Id::kShowCurrent});
    }
    EXPECT_FALSE(dialog.OnCommand(9015)) << "not a button";

    // Close writes the four settings though none changed, and clears the request.
    ASSERT_EQ(GetProfileLong("Animate", "Increment", -5, -10, 2000), -5) << "nothing stored yet";
    (void)dialog.SetRequested(true);
    EXPECT_TRUE(dialog.OnCommand(Id::kClose));
    EXPECT_FALSE(dialog.IsRequested());
    EXPECT_EQ(GetProfileLong("Animate", "SpeedIndex", -5, -10, 10), 0);
    EXPECT_EQ(GetProfileLong("Animate", "SlicesPerSecond1", -5, -10, 100), 25);
    EXPECT_EQ(GetProfileLong("Animate", "SlicesPerSecond2", -5, -10, 100), 10);
    EXPECT_EQ(GetProfileLong("Animate", "Increment", -5, -10, 2000), 1);
}

} // namespace
} // namespace ostra
