// The load-reduction choices in the profile: defaults, clamping and the round trip.
#include <data-server/display/render/load_reduction_settings.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Runs the load-reduction reader and writer against a registry store in a temporary folder, so
// profile entries can be planted and read back. The store is installed before each test and
// uninstalled before the fixture's members go, the store first and its folder last.
class LoadReductionSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { SetProfileStore(m_store); }
    void TearDown() override { SetProfileStore(nullptr); }

    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_folder.path());
};

TEST_F(LoadReductionSettingsTest, MissingEntriesGiveDefaultsAndStoredOnesAreClamped) {
    WriteProfileStringValue("LoadReduction", "Force8Bit", "5");
    WriteProfileStringValue("LoadReduction", "EveryNthPlane", "0");
    WriteProfileStringValue("LoadReduction", "EveryNthStack", "x");
    // The nines match no expected result, so a field the reader left alone would show. The missing
    // pixel entry and the unreadable x both give 2; 0 is raised to 1 and 5 lowered to 1.
    LoadReductionSettings s{9, 9, 9, 9};
    ReadLoadReductionSettings(s);
    EXPECT_EQ(s.everyNthPixel, 2);
    EXPECT_EQ(s.everyNthPlane, 1);
    EXPECT_EQ(s.everyNthStack, 2);
    EXPECT_EQ(s.force8Bit, 1);
}

TEST_F(LoadReductionSettingsTest, SavedValuesReadBack) {
    SaveLoadReductionSettings({3, 16, 1, 1});
    LoadReductionSettings s;
    ReadLoadReductionSettings(s);
    EXPECT_EQ(s.everyNthPixel, 3);
    EXPECT_EQ(s.everyNthPlane, 16);
    EXPECT_EQ(s.everyNthStack, 1);
    EXPECT_EQ(s.force8Bit, 1);
}

} // namespace
} // namespace ostra
