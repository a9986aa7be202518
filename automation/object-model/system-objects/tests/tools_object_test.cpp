// The Tools object over a root double: its member table, the registry members on a registry in
// a temporary folder (keys made by reads, types that do not match, seven digits of a double,
// deletion, subkeys that would leave the settings root), the macro buttons and their event, the
// host setting, the beep, file checks and the wait for a scan to end.
#include <automation/object-model/system-objects/tests/tools_object_fixture.h>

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

// Turns a failed call into a text with its message, so that a comparison shows the reason and a
// failure cannot pass for an empty answer. A value with no text form becomes "?".
std::string Text(const platform::Expected<Variant>& v) {
    return v ? v->toString().valueOr("?") : "error: " + v.error().message;
}

using ToolsObjectTest = test_support::ToolsObjectFixture;

TEST_F(ToolsObjectTest, MembersAnswerByTheirNumbersAndNamesInAnyCaseWithTheirKindsAndTypes) {
    using V = platform::VarType;
    constexpr auto M = platform::kMethod;
    constexpr auto P = platform::kProperty;
    // A property's argument count leaves out the value being put: RegStringValue has 2, the key
    // and the value name, and MacroButtonCaption has 1, the button number.
    const test_support::ToolsMemberRow rows[] = {
        {1, "autochannelcolor", P, V::I2, 0},
        {3, "USERPATH", M, V::Bstr, 0},
        {4, "MsgBeep", M, V::Empty, 1},
        {18, "RegCreateKey", M, V::I4, 1},
        {19, "RegExistKey", M, V::I4, 1},
        {20, "RegCountSubKeys", M, V::I4, 1},
        {21, "RegSubkeyName", M, V::Bstr, 2},
        {22, "RegDeleteKey", M, V::I4, 1},
        {30, "GetSettingKey", M, V::Bstr, 0},
        {31, "GetMacroButtonKey", M, V::Bstr, 0},
        {32, "GetDisplayKey", M, V::Bstr, 0},
        {33, "GetWindowPositionKey", M, V::Bstr, 0},
        {34, "MacroButtonDelete", M, V::I4, 1},
        {35, "GetTimerKey", M, V::Bstr, 0},
        {36, "GetMarkerKey", M, V::Bstr, 0},
        {39, "WaitForScanEnd", M, V::I4, 2},
        {41, "GetRecordConfigurationKey", M, V::Bstr, 0},
        {47, "GetBleachConfigurationKey", M, V::Bstr, 0},
        {52, "IsFileExist", M, V::I4, 2},
        {54, "RegStringValue", P, V::Bstr, 2},
        {55, "RegLongValue", P, V::I4, 2},
        {56, "RegDoubleValue", P, V::R8, 2},
        {57, "MacroButtonCaption", P, V::Bstr, 1},
        {58, "MacroButtonPath", P, V::Bstr, 1},
        {59, "MacroButtonName", P, V::Bstr, 1},
        {38, "SelectChannelColor", M, V::I4, 3},
        {44, "LoadSaveConfiguration", M, V::I4, 2},
    };
    test_support::ExpectToolsMembers(*object, rows);
    EXPECT_EQ(Text(platform::callByName(object, "InterfaceName")), "Tools");
    // InterfaceName has no row in the table above, so its number is looked up by name, again in
    // another case.
    const DispId interfaceName = object->GetIDsOfNames("interfacename").valueOr(-1);
    EXPECT_FALSE(platform::putProperty(object, interfaceName, "Other").ok()) << "read-only";
}

TEST_F(ToolsObjectTest, KeyMakersNameTheUserInterfacesSections) {
    const std::pair<DispId, const char*> keys[] = {
        {30, "UI\\Settings"},        {31, "UI\\Macros"},         {32, "UI\\Display"},
        {33, "UI\\WindowPositions"}, {35, "UI\\Timer"},          {36, "UI\\Marker"},
        {41, "UI\\RecordSettings"},  {47, "UI\\BleachSettings"},
    };
    // The answers are paths below the settings root, the form in which the registry members take a
    // subkey.
    for (const auto& [id, key] : keys)
        EXPECT_EQ(Call(id), key) << id;
}

TEST_F(ToolsObjectTest, RegistryValuesThroughTheObject) {
    // Members 54, 55 and 56 read a value as text, whole number and double. The number is a
    // parameter so that a value put through one member can be read through another.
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
    // A double is kept as text in exponent form with six decimals: 0.123456789 becomes
    // 1.234568e-01, and the digits after the seventh are lost. Reading it back as a double
    // therefore gives 0.1234568.
    EXPECT_EQ(get(54, "UI\\Settings", "Step"), "1.234568e-01");
    EXPECT_DOUBLE_EQ(platform::getProperty(object, 56, "UI\\Settings", "Step")->toR8().valueOr(0),
                     0.1234568);

    // The empty text deletes, by value and by macro button.
    ASSERT_TRUE(platform::putProperty(object, 54, "UI\\Settings", "Title", "").ok());
    // ExistValue is asked because an empty value and a missing one would both read as the empty
    // text.
    EXPECT_FALSE(root->app->Tools()->ExistValue("UI\\Settings", "Title"));
    ASSERT_TRUE(platform::putProperty(object, 57, 3, "Stack").ok());
    // Button 3 keeps its caption in the value Macro3 of the macro key, so the plain registry
    // members see it as well.
    EXPECT_EQ(get(54, "UI\\Macros", "Macro3"), "Stack");
    ASSERT_TRUE(platform::putProperty(object, 57, 3, "").ok());
    EXPECT_FALSE(root->app->Tools()->ExistValue("UI\\Macros", "Macro3"));
}

TEST_F(ToolsObjectTest, KeysAreCountedNamedAndDeletedWithEverythingBelow) {
    // One call makes the whole chain: A and Track1 come into being on the way to D1.
    ASSERT_EQ(Call(18, {Variant("UI\\RecordSettings\\A\\Track1\\D1")}), "1");
    ASSERT_EQ(Call(18, {Variant("UI\\RecordSettings\\A\\Track2")}), "1");
    ASSERT_EQ(Call(18, {Variant("UI\\RecordSettings\\B")}), "1");
    // A and B are counted; the track keys and D1 lie deeper and are not.
    EXPECT_EQ(Call(20, {Variant("UI\\RecordSettings")}), "2");
    // Indexes start at 0, so 1 is the second key, B, while 5 is past the end and gives the empty
    // text.
    EXPECT_EQ(Call(21, {Variant(std::int32_t{1}), Variant("UI\\RecordSettings")}), "B");
    EXPECT_EQ(Call(21, {Variant(std::int32_t{5}), Variant("UI\\RecordSettings")}), "");

    EXPECT_EQ(Call(22, {Variant("UI\\RecordSettings\\A")}), "1") << "two levels below it";
    EXPECT_EQ(Call(19, {Variant("UI\\RecordSettings\\A")}), "0");
    EXPECT_EQ(Call(20, {Variant("UI\\RecordSettings")}), "1");

    // The settings root is shared by every program: nothing reaches past or at it.
    for (const char* subKey : {"", "..", "UI\\..", "UI\\\\RecordSettings", "\\UI", "UI\\"}) {
        SCOPED_TRACE(subKey);
        // Each of these texts has an empty part or a ".." part, and the empty text would name the
        // settings root itself.
        EXPECT_EQ(Call(22, {Variant(subKey)}), "0");
        // Adding a further part does not make such a path acceptable: after a trailing backslash,
        // for example, an empty part now stands in the middle.
        EXPECT_EQ(Call(18, {Variant(std::string(subKey) + "\\New")}), "0");
    }
    // B has to survive the refused deletes, one of which differs from its parent key by just a
    // doubled backslash.
    EXPECT_EQ(Call(19, {Variant("UI\\RecordSettings\\B")}), "1");
}

// Keeps the numbers of system events in order of arrival, so a test can check both which ones came
// and how often. Property events are ignored.
class EventCounter : public CSystemEventListener {
public:
    void OnSystemEvent(std::int32_t& eventNr, Variant&) override { events.push_back(eventNr); }
    void OnPropertyEvent(std::int32_t&, std::string_view, std::int32_t&, Variant&) override {}
    std::vector<std::int32_t> events;
};

TEST_F(ToolsObjectTest, DeletingAMacroButtonRemovesItsThreeTextsAndAnnouncesItOnce) {
    // Attached to the test's own thread, so that processPending below can deliver the events here.
    ASSERT_TRUE(root->queue.attachToCurrentThread());
    root->app->SetEventsEnabled(true);
    EventCounter listener;
    root->app->Listeners().AddExternalInterface(&listener);
    for (DispId id : {57, 58, 59})
        ASSERT_TRUE(platform::putProperty(object, id, 20, "x").ok());

    EXPECT_EQ(Call(34, {Variant(std::int32_t{20})}), "1");
    // The queue is emptied for the first time here, so an event queued by the three puts would be
    // in the list too. The single number shows that the delete alone is announced, once for all
    // three texts.
    root->queue.processPending();
    EXPECT_EQ(listener.events, std::vector<std::int32_t>{1003});
    for (DispId id : {57, 58, 59})
        EXPECT_EQ(Text(platform::getProperty(object, id, 20)), "") << id;
    // listener is a local whose address was handed to the list, so the list is cleared before it
    // goes out of scope.
    root->app->Listeners().Clear();
}

TEST_F(ToolsObjectTest, AutoChannelColorIsTheHostSettingStoredAsOneOrZero) {
    // A macro's True arrives as -1.
    ASSERT_TRUE(platform::putProperty(object, 1, std::int16_t{-1}).ok());
    EXPECT_EQ(Text(platform::getProperty(object, 1)), "1");
    // Read from the registry and not through the property, to show that the setting was really
    // stored under the host's key.
    EXPECT_EQ(root->app->Tools()->GetLong("Kyr7Vba\\Settings", "AutoColor"), 1);
    ASSERT_TRUE(platform::putProperty(object, 1, std::int16_t{0}).ok());
    EXPECT_EQ(root->app->Tools()->GetLong("Kyr7Vba\\Settings", "AutoColor"), 0);

    // Takes the host settings away while the object stays bound to its root, as happens when a
    // macro holds Tools longer than the host runs.
    root->app->ExitInstance();
    EXPECT_EQ(Text(platform::getProperty(object, 1)), "0") << "without host settings";
}

TEST_F(ToolsObjectTest, BeepFileChecksAndHomeFolder) {
    EXPECT_EQ(Call(4, {Variant(std::int16_t{-1})}), "");
    EXPECT_EQ(Call(4, {Variant(std::int16_t{48})}), "");
    // The 16-bit argument is widened with its sign, so -1 becomes 0xFFFFFFFF and 48 stays 48.
    // MsgBeep has no result, hence the empty texts above.
    EXPECT_EQ(root->ui.beeps, (std::vector<unsigned>{0xFFFFFFFFu, 48u}));

    const std::string readOnly = (root->folder.path() / "ro.txt").string();
    std::ofstream(readOnly) << "x";
    // Mode 0444 lets the file be read but not written, which is what tells the two checks below
    // apart: mode 0 answers 1 and mode 1 answers 0.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_EQ(Call(52, {Variant(readOnly), Variant(std::int16_t{0})}), "1");
    EXPECT_EQ(Call(52, {Variant(readOnly), Variant(std::int16_t{1})}), "0");
    // The folder exists but is not a file.
    EXPECT_EQ(Call(52, {Variant(root->folder.path().string()), Variant(std::int16_t{0})}), "0");
    EXPECT_EQ(Call(3), CTools::UserPath());
}

TEST_F(ToolsObjectTest, WaitForScanEndAsksTheLoginsScanController) {
    EXPECT_EQ(Call(39, {Variant(std::int16_t{1}), Variant(std::int32_t{20})}), "1")
        << "logged out: no scan runs";

    FakeHardware hardware;
    // This collection plays the scan controller. Its values are keyed by member number and can be
    // changed between calls, which lets the scan end further down.
    auto& controller = hardware.AddCollection({11, {}}, {});
    controller.values[49] = Variant(std::int16_t{1}); // IsScanning
    controller.values[67] = Variant(std::int16_t{0}); // IsBleaching
    root->LogIn(hardware);
    const std::int64_t start = root->clock.tickMilliseconds();
    // Just 3 s are asked for, yet the wait lasts at least 8 s on the root's clock. The scan still
    // runs after that, so the answer is 0.
    EXPECT_EQ(Call(39, {Variant(std::int16_t{0}), Variant(std::int32_t{3})}), "0");
    EXPECT_GE(root->clock.tickMilliseconds() - start, 8000) << "at least 8 s";
    EXPECT_FALSE(controller.wasCalled(48)) << "no Halt without WithStop";

    controller.values[49] = Variant(std::int16_t{0});
    // The stop flag is set this time, but both states read 0, so the answer is 1 without a call of
    // member 48.
    EXPECT_EQ(Call(39, {Variant(std::int16_t{1}), Variant(std::int32_t{20})}), "1");
    EXPECT_FALSE(controller.wasCalled(48)) << "idle: nothing to halt";
}

TEST(ToolsObject, ANullRootIsRefusedAndTheRegistryStillWorksWithoutOne) {
    auto tools = platform::makeCom<Tools>();
    EXPECT_FALSE(tools->SetRoot(nullptr));
    const ComPtr<IDispatch> object(tools);
    // Without a root there is no application to ask, and the getter turns that into 0 instead of
    // an error.
    EXPECT_EQ(Text(platform::getProperty(object, 1)), "0");
    // The key names are constants and need neither root nor registry.
    EXPECT_EQ(Text(platform::callMethod(object, 31)), "UI\\Macros");
}

} // namespace
} // namespace kyr7vba
