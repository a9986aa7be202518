// The Tools object over a root double: its member table, the registry members on a registry in
// a temporary folder (keys made by reads, types that do not match, seven digits of a double,
// deletion, subkeys that would leave the settings root), the macro buttons and their event, the
// host setting, the beep, file checks and the wait for a scan to end.
#include <automation/object-model/system-objects/tests/fake_root.h>
#include <automation/object-model/system-objects/tools_object.h>

#include <automation/object-model/events/system_event_listener.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeHardware;
using test_support::FakeRoot;

std::string Text(const platform::Expected<Variant>& v) {
    return v ? v->toString().valueOr("?") : "error: " + v.error().message;
}

class ToolsObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto tools = platform::makeCom<Tools>();
        ASSERT_TRUE(tools->SetRoot(root));
        object = ComPtr<IDispatch>(tools);
    }
    std::string Call(DispId id, std::vector<Variant> args = {}) {
        Variant result;
        const platform::Status status =
            object->Invoke(id, platform::InvokeKind::Method, args, &result);
        return status ? result.toString().valueOr("?") : "error: " + status.error().message;
    }

    std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>();
    ComPtr<IDispatch> object;
};

TEST_F(ToolsObjectTest, MembersAnswerByTheirNumbersAndNamesInAnyCase) {
    const std::pair<DispId, const char*> rows[] = {
        {1, "autochannelcolor"},
        {3, "USERPATH"},
        {4, "MsgBeep"},
        {18, "RegCreateKey"},
        {19, "RegExistKey"},
        {20, "RegCountSubKeys"},
        {21, "RegSubkeyName"},
        {22, "RegDeleteKey"},
        {30, "GetSettingKey"},
        {31, "GetMacroButtonKey"},
        {32, "GetDisplayKey"},
        {33, "GetWindowPositionKey"},
        {34, "MacroButtonDelete"},
        {35, "GetTimerKey"},
        {36, "GetMarkerKey"},
        {39, "WaitForScanEnd"},
        {41, "GetRecordConfigurationKey"},
        {47, "GetBleachConfigurationKey"},
        {52, "IsFileExist"},
        {54, "RegStringValue"},
        {55, "RegLongValue"},
        {56, "RegDoubleValue"},
        {57, "MacroButtonCaption"},
        {58, "MacroButtonPath"},
        {59, "MacroButtonName"},
    };
    const auto* info = object->GetTypeInfo();
    ASSERT_TRUE(info->validate().ok()) << info->validate().message();
    EXPECT_EQ(info->interfaceName(), "IKyr7Tools");
    for (const auto& [id, name] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(object->GetIDsOfNames(name).valueOr(-1), id);
    }
    EXPECT_EQ(Text(platform::callByName(object, "InterfaceName")), "Tools");
    const DispId interfaceName = object->GetIDsOfNames("interfacename").valueOr(-1);
    EXPECT_FALSE(platform::putProperty(object, interfaceName, "Other").ok()) << "read-only";
}

TEST_F(ToolsObjectTest, KeyMakersNameTheUserInterfacesSections) {
    const std::pair<DispId, const char*> keys[] = {
        {30, "UI\\Settings"},        {31, "UI\\Macros"},         {32, "UI\\Display"},
        {33, "UI\\WindowPositions"}, {35, "UI\\Timer"},          {36, "UI\\Marker"},
        {41, "UI\\RecordSettings"},  {47, "UI\\BleachSettings"},
    };
    for (const auto& [id, key] : keys)
        EXPECT_EQ(Call(id), key) << id;
}

TEST_F(ToolsObjectTest, RegistryValuesThroughTheObject) {
    const auto get = [&](DispId id, const char* subKey, const char* name) {
        return Text(platform::getProperty(object, id, subKey, name));
    };
    // A read creates the key.
    EXPECT_EQ(Call(19, {Variant("UI\\Fresh")}), "0");
    EXPECT_EQ(get(54, "UI\\Fresh", "Any"), "");
    EXPECT_EQ(Call(19, {Variant("UI\\Fresh")}), "1");

    ASSERT_TRUE(platform::putProperty(object, 55, "UI\\Settings", "Count", 7).ok());
    ASSERT_TRUE(platform::putProperty(object, 54, "UI\\Settings", "Title", "Scan").ok());
    EXPECT_EQ(get(55, "UI\\Settings", "Count"), "7");
    EXPECT_EQ(get(54, "UI\\Settings", "Count"), "") << "a REG_DWORD read as text";
    EXPECT_EQ(get(55, "UI\\Settings", "Title"), "0") << "a text read as a number";

    ASSERT_TRUE(platform::putProperty(object, 56, "UI\\Settings", "Step", 0.123456789).ok());
    EXPECT_EQ(get(54, "UI\\Settings", "Step"), "1.234568e-01");
    EXPECT_DOUBLE_EQ(platform::getProperty(object, 56, "UI\\Settings", "Step")->toR8().valueOr(0),
                     0.1234568);

    // The empty text deletes, by value and by macro button.
    ASSERT_TRUE(platform::putProperty(object, 54, "UI\\Settings", "Title", "").ok());
    EXPECT_FALSE(root->app->Tools()->ExistValue("UI\\Settings", "Title"));
    ASSERT_TRUE(platform::putProperty(object, 57, 3, "Stack").ok());
    EXPECT_EQ(get(54, "UI\\Macros", "Macro3"), "Stack");
    ASSERT_TRUE(platform::putProperty(object, 57, 3, "").ok());
    EXPECT_FALSE(root->app->Tools()->ExistValue("UI\\Macros", "Macro3"));
}

TEST_F(ToolsObjectTest, KeysAreCountedNamedAndDeletedWithEverythingBelow) {
    ASSERT_EQ(Call(18, {Variant("UI\\RecordSettings\\A\\Track1\\D1")}), "1");
    ASSERT_EQ(Call(18, {Variant("UI\\RecordSettings\\A\\Track2")}), "1");
    ASSERT_EQ(Call(18, {Variant("UI\\RecordSettings\\B")}), "1");
    EXPECT_EQ(Call(20, {Variant("UI\\RecordSettings")}), "2");
    EXPECT_EQ(Call(21, {Variant(std::int32_t{1}), Variant("UI\\RecordSettings")}), "B");
    EXPECT_EQ(Call(21, {Variant(std::int32_t{5}), Variant("UI\\RecordSettings")}), "");

    EXPECT_EQ(Call(22, {Variant("UI\\RecordSettings\\A")}), "1") << "two levels below it";
    EXPECT_EQ(Call(19, {Variant("UI\\RecordSettings\\A")}), "0");
    EXPECT_EQ(Call(20, {Variant("UI\\RecordSettings")}), "1");

    // The settings root is shared by every program: nothing reaches past or at it.
    for (const char* subKey : {"", "..", "UI\\..", "UI\\\\RecordSettings", "\\UI", "UI\\"}) {
        SCOPED_TRACE(subKey);
        EXPECT_EQ(Call(22, {Variant(subKey)}), "0");
        EXPECT_EQ(Call(18, {Variant(std::string(subKey) + "\\New")}), "0");
    }
    EXPECT_EQ(Call(19, {Variant("UI\\RecordSettings\\B")}), "1");
}

class EventCounter : public CSystemEventListener {
public:
    void OnSystemEvent(std::int32_t& eventNr, Variant&) override { events.push_back(eventNr); }
    void OnPropertyEvent(std::int32_t&, std::string_view, std::int32_t&, Variant&) override {}
    std::vector<std::int32_t> events;
};

TEST_F(ToolsObjectTest, DeletingAMacroButtonRemovesItsThreeTextsAndAnnouncesItOnce) {
    ASSERT_TRUE(root->queue.attachToCurrentThread());
    root->app->SetEventsEnabled(true);
    EventCounter listener;
    root->app->Listeners().AddExternalInterface(&listener);
    for (DispId id : {57, 58, 59})
        ASSERT_TRUE(platform::putProperty(object, id, 20, "x").ok());

    EXPECT_EQ(Call(34, {Variant(std::int32_t{20})}), "1");
    root->queue.processPending();
    EXPECT_EQ(listener.events, std::vector<std::int32_t>{1003});
    for (DispId id : {57, 58, 59})
        EXPECT_EQ(Text(platform::getProperty(object, id, 20)), "") << id;
    root->app->Listeners().Clear();
}

TEST_F(ToolsObjectTest, AutoChannelColorIsTheHostSettingStoredAsOneOrZero) {
    ASSERT_TRUE(platform::putProperty(object, 1, std::int16_t{-1}).ok());
    EXPECT_EQ(Text(platform::getProperty(object, 1)), "1");
    EXPECT_EQ(root->app->Tools()->GetLong("Kyr7Vba\\Settings", "AutoColor"), 1);
    ASSERT_TRUE(platform::putProperty(object, 1, std::int16_t{0}).ok());
    EXPECT_EQ(root->app->Tools()->GetLong("Kyr7Vba\\Settings", "AutoColor"), 0);

    root->app->ExitInstance();
    EXPECT_EQ(Text(platform::getProperty(object, 1)), "0") << "without host settings";
}

TEST_F(ToolsObjectTest, BeepFileChecksAndHomeFolder) {
    EXPECT_EQ(Call(4, {Variant(std::int16_t{-1})}), "");
    EXPECT_EQ(Call(4, {Variant(std::int16_t{48})}), "");
    EXPECT_EQ(root->ui.beeps, (std::vector<unsigned>{0xFFFFFFFFu, 48u}));

    const std::string readOnly = (root->folder.path() / "ro.txt").string();
    std::ofstream(readOnly) << "x";
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_EQ(Call(52, {Variant(readOnly), Variant(std::int16_t{0})}), "1");
    EXPECT_EQ(Call(52, {Variant(readOnly), Variant(std::int16_t{1})}), "0");
    EXPECT_EQ(Call(52, {Variant(root->folder.path().string()), Variant(std::int16_t{0})}), "0");
    EXPECT_EQ(Call(3), CTools::UserPath());
}

TEST_F(ToolsObjectTest, WaitForScanEndAsksTheLoginsScanController) {
    EXPECT_EQ(Call(39, {Variant(std::int16_t{1}), Variant(std::int32_t{20})}), "1")
        << "logged out: no scan runs";

    FakeHardware hardware;
    auto& controller = hardware.AddCollection({11, {}}, {});
    controller.values[49] = Variant(std::int16_t{1}); // IsScanning
    controller.values[67] = Variant(std::int16_t{0}); // IsBleaching
    root->LogIn(hardware);
    const std::int64_t start = root->clock.tickMilliseconds();
    EXPECT_EQ(Call(39, {Variant(std::int16_t{0}), Variant(std::int32_t{3})}), "0");
    EXPECT_GE(root->clock.tickMilliseconds() - start, 8000) << "at least 8 s";
    EXPECT_FALSE(controller.wasCalled(48)) << "no Halt without WithStop";

    controller.values[49] = Variant(std::int16_t{0});
    EXPECT_EQ(Call(39, {Variant(std::int16_t{1}), Variant(std::int32_t{20})}), "1");
    EXPECT_FALSE(controller.wasCalled(48)) << "idle: nothing to halt";
}

TEST(ToolsObject, ANullRootIsRefusedAndTheRegistryStillWorksWithoutOne) {
    auto tools = platform::makeCom<Tools>();
    EXPECT_FALSE(tools->SetRoot(nullptr));
    const ComPtr<IDispatch> object(tools);
    EXPECT_EQ(Text(platform::getProperty(object, 1)), "0");
    EXPECT_EQ(Text(platform::callMethod(object, 31)), "UI\\Macros");
}

} // namespace
} // namespace kyr7vba
