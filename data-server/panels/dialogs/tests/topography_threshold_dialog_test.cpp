// The topography thresholds: fractions from the profile that never cross, levels of 8-bit and
// 12-bit data, the lower and upper thresholds dragging each other, and fractions written with 8
// decimals.
#include <data-server/panels/dialogs/topography_threshold_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// Gives every test an empty profile store, so a dialog built without prior writes starts from the
// fractions 0 and 1.
class Thresholds : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    void TearDown() override { SetProfileStore(nullptr); }
    // Returns the stored text and not a parsed number, so that a test can check the decimals as
    // written.
    static std::string Stored(const char* key) {
        CSafeString text;
        EXPECT_TRUE(GetProfileStringValue(text, "Topography", key, ""));
        return std::string(text.View());
    }
    testing::TempFolder m_folder;
};

TEST_F(Thresholds, AHighFractionBelowTheLowOneIsRaisedToIt) {
    ASSERT_TRUE(WriteProfileDouble("Topography", "IntensityThresholdLow", 0.7, 8));
    ASSERT_TRUE(WriteProfileDouble("Topography", "IntensityThresholdHigh", 0.4, 8));
    // The constructor reads the profile, so both writes have to come first.
    CTopographyThresholdDialog dialog;
    EXPECT_DOUBLE_EQ(dialog.GetLowFraction(), 0.7);
    EXPECT_DOUBLE_EQ(dialog.GetHighFraction(), 0.7);
    EXPECT_EQ(dialog.GetLevels(), 4096);
    // Levels are not rounded: 0.7 * 4095 + 1 is 2867.5.
    EXPECT_DOUBLE_EQ(dialog.GetHighLevel(), 0.7 * 4095 + 1);
}

TEST_F(Thresholds, LevelsFollowTheDataDepthAndKeepTheFractions) {
    CTopographyThresholdDialog dialog;
    dialog.SetLevels(256);
    std::vector<std::int32_t> posted;
    dialog.SetCommandTarget([&](std::int32_t id) { posted.push_back(id); });
    // Levels 1 and 256 are where the thresholds already stand, yet each call still tells the
    // owner. Together with the change to 101 this makes the three posts expected below.
    dialog.OnLowLevelChanged(1);
    dialog.OnHighLevelChanged(256);
    EXPECT_DOUBLE_EQ(dialog.GetLowFraction(), 0.0);
    EXPECT_DOUBLE_EQ(dialog.GetHighFraction(), 1.0);
    dialog.OnHighLevelChanged(101);
    EXPECT_EQ(Stored("IntensityThresholdHigh"), "0.39215686") << "100 of 255 steps";
    EXPECT_EQ(posted, (std::vector<std::int32_t>{1475, 1475, 1475}));
    // 12-bit data: the same fractions as levels up to 4096.
    dialog.SetLevels(4096);
    // The fraction in memory keeps its full precision; only the profile text is cut to 8 decimals.
    // The level becomes about 1606.88 of 4096.
    EXPECT_DOUBLE_EQ(dialog.GetHighFraction(), 100.0 / 255);
    EXPECT_DOUBLE_EQ(dialog.GetHighLevel(), 100.0 / 255 * 4095 + 1);
    EXPECT_DOUBLE_EQ(dialog.GetLowLevel(), 1);
    dialog.SetLevels(1);
    EXPECT_EQ(dialog.GetLevels(), 4096) << "fewer than 2 levels are ignored";
    EXPECT_EQ(posted.size(), 3u) << "a change of depth is no user change";
}

TEST_F(Thresholds, TheThresholdsNeverCross) {
    CTopographyThresholdDialog dialog;
    dialog.SetLevels(256);
    dialog.OnLowLevelChanged(100);
    // 50 lies below the lower threshold of 100, so the value just set wins and the other one moves
    // to it.
    dialog.OnHighLevelChanged(50);
    EXPECT_DOUBLE_EQ(dialog.GetLowLevel(), 50) << "the upper one drags the lower one down";
    EXPECT_DOUBLE_EQ(dialog.GetHighLevel(), 50);
    dialog.OnLowLevelChanged(200);
    EXPECT_DOUBLE_EQ(dialog.GetHighLevel(), 200) << "and the lower one the upper one up";
    EXPECT_DOUBLE_EQ(dialog.GetLowFraction(), dialog.GetHighFraction());
}

} // namespace
} // namespace ostra
