// The orthogonal-sections bar: the point-selection button, the distance mode with Mark and the
// read-out, and the repaint rule of the distance.
#include <data-server/panels/bars/ortho_dialog_bar.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostra {
namespace {

TEST(OrthoBar, SelectStaysDownOnASecondClickUntilTheViewReleasesIt) {
    COrthoDialogBar bar;
    std::vector<std::int32_t> posted;
    bar.SetCommandTarget([&](std::int32_t id) { posted.push_back(id); });
    ASSERT_TRUE(bar.Click(OrthoBarButton::kSelect));
    ASSERT_TRUE(bar.Click(OrthoBarButton::kSelect));
    EXPECT_EQ(bar.IsMouseSelection(), 1);
    EXPECT_EQ(posted, (std::vector<std::int32_t>{350, 350}));
    bar.SetMouseSelection(false);
    EXPECT_EQ(bar.IsMouseSelection(), 0);
}

TEST(OrthoBar, DistanceModeEnablesMarkAndShowsTheLastStoredDistance) {
    COrthoDialogBar bar;
    bar.SetDistance(12.345);
    EXPECT_EQ(bar.IsEnabled(OrthoBarButton::kMark), 0);
    EXPECT_EQ(bar.DistanceText(), "") << "no read-out while Dist. is up";
    ASSERT_TRUE(bar.Click(OrthoBarButton::kDistance));
    EXPECT_EQ(bar.IsEnabled(OrthoBarButton::kMark), 1);
    EXPECT_EQ(bar.DistanceText(), "3D Distance: 12.35 \u00b5m");
    ASSERT_TRUE(bar.Click(OrthoBarButton::kDistance));
    EXPECT_EQ(bar.IsEnabled(OrthoBarButton::kMark), 0);
    EXPECT_EQ(bar.DistanceText(), "");
}

TEST(OrthoBar, OnlyADifferentDistanceRepaints) {
    COrthoDialogBar bar;
    int changes = 0;
    bar.SetChangeListener([&] { ++changes; });
    bar.SetDistance(0.0);
    bar.SetDistance(std::nan(""));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bar.DistanceRedraws(), 0);
    bar.SetDistance(3.5);
    bar.SetDistance(3.5);
    EXPECT_EQ(bar.DistanceRedraws(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(OrthoBar, RangesAndValuesAreOneBasedAndLimited) {
    COrthoDialogBar bar;
    bar.SetZRange(0, 29);
    bar.SetZ(0);
    EXPECT_EQ(bar.Z().value, 1);
    bar.SetZ(40);
    EXPECT_EQ(bar.Z().value, 30);
    bar.SetZRange(0, 9);
    EXPECT_EQ(bar.Z().value, 10);
}

} // namespace
} // namespace ostra
