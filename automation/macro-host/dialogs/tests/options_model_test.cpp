// The Options dialog's values in the host settings and its display-time field.
#include <automation/macro-host/dialogs/options_model.h>

#include <automation/macro-host/vba_host_settings.h>

#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

TEST(OptionsModel, WrittenValuesReachTheRegistryAsGivenZeroIncluded) {
    platform::testing::TempFolder folder;
    CTools tools(std::make_shared<platform::RegistryStore>(folder.path()));
    CVbaHostSettings settings(tools);
    settings.Start();
    ASSERT_EQ(settings.GetDialogDisplayTime(), 3);

    WriteOptions(settings, {true, true, 0});
    EXPECT_EQ(tools.GetLong(kHostSettingsKey, "DialogDisplayTime"), 0);
    EXPECT_EQ(tools.GetLong(kHostSettingsKey, "AutoStart"), 1);
    EXPECT_EQ(tools.GetLong(kHostSettingsKey, "DontShowLogo"), 1);
    const OptionsValues read = ReadOptions(settings);
    EXPECT_TRUE(read.autoStart);
    EXPECT_TRUE(read.dontShowLogo);
    EXPECT_EQ(read.dialogDisplayTime, 0);

    WriteOptions(settings, {false, false, -7});
    EXPECT_EQ(tools.GetLong(kHostSettingsKey, "DialogDisplayTime"), -7);
    EXPECT_EQ(tools.GetLong(kHostSettingsKey, "AutoStart"), 0);
}

TEST(OptionsModel, TheDisplayTimeFieldTakesAnyWholeNumberAndNothingElse) {
    struct Row {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Row rows[] = {
        {"0", 0},
        {"3", 3},
        {" 20 ", 20},
        {"-5", -5},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"3.5", std::nullopt},
        {"3s", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseDisplayTime(row.text), row.value);
    }
}

} // namespace
} // namespace kyr7vba
