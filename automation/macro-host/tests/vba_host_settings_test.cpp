// The macro host's options across starts, against a registry in a temporary folder.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/vba_host_settings.h>

#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <map>

namespace kyr7vba {
namespace {

class VbaHostSettingsTest : public ::testing::Test {
protected:
    platform::RegistryKey SettingsKey() const {
        return *platform::RegistryKey::open(m_store, platform::Hive::CurrentUser,
                                            "Software\\Vebo Halmo Moru GmbH\\Kyr7Vba\\Settings",
                                            true);
    }

    platform::testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_folder.path());
    std::unique_ptr<CTools> tools = std::make_unique<CTools>(m_store);
};

TEST_F(VbaHostSettingsTest, AFirstStartLeavesExactlyThreeValues) {
    CVbaHostSettings settings(*tools);
    settings.Start();
    const platform::RegistryKey key = SettingsKey();
    const auto names = key.valueNames();
    ASSERT_TRUE(names.ok());
    std::map<std::string, std::uint32_t> values;
    for (const std::string& name : *names)
        values[name] = key.queryDword(name).valueOr(99);
    EXPECT_EQ(values, (std::map<std::string, std::uint32_t>{
                          {"AutoColor", 0}, {"DialogDisplayTime", 3}, {"TrackDataForAll", 1}}));
    EXPECT_EQ(settings.GetDialogDisplayTime(), 3);
    EXPECT_EQ(settings.GetTrackDataForAll(), 1);
}

TEST_F(VbaHostSettingsTest, EveryStartForcesTwoValuesAndKeepsTheRest) {
    CVbaHostSettings first(*tools);
    first.Start();
    first.SetAutoColor(1);
    first.SetTrackDataForAll(0);
    first.SetFastTrackSwitch(1);
    first.SetDialogDisplayTime(20);
    first.SetProjectFilePath("/home/user/Macros");

    CVbaHostSettings second(*tools);
    second.Start();
    EXPECT_EQ(second.GetAutoColor(), 0);
    EXPECT_EQ(second.GetTrackDataForAll(), 1);
    EXPECT_EQ(second.GetFastTrackSwitch(), 1);
    EXPECT_EQ(second.GetDialogDisplayTime(), 20);
    EXPECT_EQ(second.GetProjectFilePath(), "/home/user/Macros");

    second.SetProjectFilePath("");
    EXPECT_FALSE(tools->ExistValue("Kyr7Vba\\Settings", "ProjectFilePath"));
    CVbaHostSettings third(*tools);
    third.Start();
    EXPECT_EQ(third.GetProjectFilePath(), "");
}

TEST_F(VbaHostSettingsTest, TheMacroMemoryLimitIsReadAndNeverWritten) {
    for (const auto& [stored, read] :
         {std::pair<std::int32_t, std::int32_t>{64, 64}, {0, 0}, {-5, 0}}) {
        ASSERT_TRUE(
            SettingsKey().setDword("MacroMemoryLimit", static_cast<std::uint32_t>(stored)).ok());
        CVbaHostSettings settings(*tools);
        settings.Start();
        EXPECT_EQ(settings.GetMacroMemoryLimit(), read) << stored;
    }
    ASSERT_TRUE(SettingsKey().deleteValue("MacroMemoryLimit").ok());
    CVbaHostSettings settings(*tools);
    settings.Start();
    EXPECT_EQ(settings.GetMacroMemoryLimit(), 0);
    EXPECT_FALSE(tools->ExistValue("Kyr7Vba\\Settings", "MacroMemoryLimit"));
}

TEST_F(VbaHostSettingsTest, ADisplayTimeStoredAsTextOrZeroBecomesThree) {
    for (const bool asText : {true, false}) {
        SCOPED_TRACE(asText ? "stored as text" : "stored as 0");
        if (asText)
            ASSERT_TRUE(SettingsKey().setString("DialogDisplayTime", "7").ok());
        else
            ASSERT_TRUE(SettingsKey().setDword("DialogDisplayTime", 0).ok());
        CVbaHostSettings settings(*tools);
        settings.Start();
        EXPECT_EQ(settings.GetDialogDisplayTime(), 3);
        EXPECT_EQ(SettingsKey().queryDword("DialogDisplayTime").valueOr(0), 3u);
    }
}

TEST_F(VbaHostSettingsTest, TheApplicationStartsItsSettingsAndLetsEverythingGoAtItsEnd) {
    platform::MessageQueue queue;
    ASSERT_TRUE(queue.attachToCurrentThread());
    auto app = CKyr7VbaApp::Create(queue);
    ASSERT_TRUE(app->InitInstance(m_store));
    ASSERT_NE(app->HostSettings(), nullptr);
    EXPECT_EQ(app->HostSettings()->GetDialogDisplayTime(), 3);
    EXPECT_EQ(SettingsKey().queryDword("TrackDataForAll").valueOr(0), 1u);

    app->SetEventsEnabled(true);
    app->ExitInstance();
    EXPECT_FALSE(app->EventsEnabled());
    EXPECT_EQ(app->HostSettings(), nullptr);
}

} // namespace
} // namespace kyr7vba
