// CTools' registry access against a registry in a temporary folder: whole texts and key names
// of any length, types that do not match, deletion, doubles in the C locale, window positions.
#include <automation/object-model/tools/tools.h>

#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace kyr7vba {
namespace {

class ToolsRegistryTest : public ::testing::Test {
protected:
    platform::testing::TempFolder folder;
    std::unique_ptr<CTools> tools =
        std::make_unique<CTools>(std::make_shared<platform::RegistryStore>(folder.path()));
};

TEST_F(ToolsRegistryTest, LongTextsAndLongKeyNamesAreWrittenAndReadBackWhole) {
    const std::string text(300, 't');
    const std::string longName = "UI\\Settings\\" + std::string(150, 'k');
    EXPECT_TRUE(tools->SetString(longName, "Caption", text));
    EXPECT_EQ(tools->GetString(longName, "Caption"), text);
    EXPECT_EQ(tools->CountSubKeys("UI\\Settings"), 1);
    EXPECT_EQ(tools->SubKeyName(0, "UI\\Settings"), std::string(150, 'k'));
    EXPECT_EQ(tools->SubKeyName(5, "UI\\Settings"), "");
    EXPECT_EQ(tools->SubKeyName(-1, "UI\\Settings"), "");
}

TEST_F(ToolsRegistryTest, ValuesOfAnotherTypeOrMissingReadAsEmptyAndEmptyTextDeletes) {
    ASSERT_TRUE(tools->SetString("UI\\Macros", "Macro3", "Scan"));
    ASSERT_TRUE(tools->SetLong("UI\\Macros", "Count", 7));
    EXPECT_EQ(tools->GetLong("UI\\Macros", "Macro3"), 0);
    EXPECT_EQ(tools->GetString("UI\\Macros", "Count"), "");
    EXPECT_EQ(tools->GetDouble("UI\\Macros", "Macro3"), 0.0) << "a text that is no number";
    EXPECT_TRUE(tools->ExistValue("UI\\Macros", "macro3"));

    EXPECT_TRUE(tools->SetString("UI\\Macros", "Macro3", ""));
    EXPECT_FALSE(tools->ExistValue("UI\\Macros", "Macro3"));
    EXPECT_EQ(tools->GetString("UI\\Macros", "Macro3"), "");

    EXPECT_FALSE(tools->ExistKey("UI\\Nowhere"));
    EXPECT_EQ(tools->GetLong("UI\\Nowhere", "Value"), 0);
    EXPECT_TRUE(tools->ExistKey("UI\\Nowhere")) << "reading a value creates its key";
    EXPECT_FALSE(tools->ExistValue("UI\\Elsewhere", "Value"));
    EXPECT_FALSE(tools->ExistKey("UI\\Elsewhere")) << "asking for a value does not";
}

TEST_F(ToolsRegistryTest, DoublesKeepSevenDigitsAndThePointInAnyLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string restore = previous ? previous : "C";
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ASSERT_TRUE(tools->SetDouble("Kyr7Vba\\Settings", "LastZStepSize", 0.123456789));
    EXPECT_EQ(tools->GetString("Kyr7Vba\\Settings", "LastZStepSize"), "1.234568e-01");
    EXPECT_DOUBLE_EQ(tools->GetDouble("Kyr7Vba\\Settings", "LastZStepSize"), 0.1234568);
    ASSERT_TRUE(tools->SetDouble("Kyr7Vba\\Settings", "Tiny", 4.48e-6));
    EXPECT_DOUBLE_EQ(tools->GetDouble("Kyr7Vba\\Settings", "Tiny"), 4.48e-6);
    std::setlocale(LC_NUMERIC, restore.c_str());
    if (!comma)
        GTEST_LOG_(INFO) << "no comma locale installed: checked in the C locale only";
}

TEST_F(ToolsRegistryTest, DeletingAKeyRemovesEveryLevelBelowItButNeverTheRoot) {
    ASSERT_TRUE(tools->SetLong("UI\\RecordSettings\\A\\Track1", "Kind", 1));
    ASSERT_TRUE(tools->SetLong("UI\\RecordSettings\\A\\Track2", "Kind", 2));
    ASSERT_TRUE(tools->SetLong("UI\\RecordSettings\\B", "Kind", 0));
    EXPECT_TRUE(tools->DeleteKey("UI\\RecordSettings\\A"));
    EXPECT_FALSE(tools->ExistKey("UI\\RecordSettings\\A"));
    EXPECT_EQ(tools->CountSubKeys("UI\\RecordSettings"), 1);
    EXPECT_FALSE(tools->DeleteKey("UI\\RecordSettings\\A")) << "already gone";
    EXPECT_FALSE(tools->DeleteKey(""));
    EXPECT_TRUE(tools->ExistKey("UI\\RecordSettings\\B"));
}

TEST_F(ToolsRegistryTest, WindowPositionsAreKeptPerNameAndReadZeroWhenMissing) {
    std::int32_t top = -1, left = -1;
    EXPECT_TRUE(tools->ReadWindowPosition("InfoDlg", top, left));
    EXPECT_EQ(top, 0);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(tools->WriteWindowPosition("InfoDlg", 20000, -50));
    EXPECT_TRUE(tools->ReadWindowPosition("InfoDlg", top, left));
    EXPECT_EQ(top, 20000);
    EXPECT_EQ(left, -50);
    EXPECT_EQ(tools->GetLong("UI\\WindowPositions\\InfoDlg", "Left"), -50);
}

} // namespace
} // namespace kyr7vba
