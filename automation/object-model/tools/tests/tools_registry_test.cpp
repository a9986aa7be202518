// CTools' registry access against a registry in a temporary folder: whole texts and key names
// of any length, types that do not match, deletion, subkeys that would leave the settings root,
// doubles in the C locale, window positions, macro buttons; and its file and folder checks.
#include <automation/object-model/tools/tools.h>

#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kyr7vba {
namespace {

// Exercises CTools on a registry store in a temporary folder. Each test gets its own folder and
// CTools, so the registry tests share no keys and can run in any order. The folder is declared
// before the tools because the store is built from its path, and it is therefore destroyed after
// them. Several tests write through one method and read through another, which pins the key and
// value names as well as the round trip. The ToolsFiles tests use static functions and need no
// registry.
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
    // With one subkey only index 0 is valid; an index past the end and a negative one both give an
    // empty text.
    EXPECT_EQ(tools->SubKeyName(5, "UI\\Settings"), "");
    EXPECT_EQ(tools->SubKeyName(-1, "UI\\Settings"), "");
}

TEST_F(ToolsRegistryTest, ValuesOfAnotherTypeOrMissingReadAsEmptyAndEmptyTextDeletes) {
    ASSERT_TRUE(tools->SetString("UI\\Macros", "Macro3", "Scan"));
    ASSERT_TRUE(tools->SetLong("UI\\Macros", "Count", 7));
    // Macro3 holds a text and Count a number, so each getter meets the wrong type and falls back
    // to its default.
    EXPECT_EQ(tools->GetLong("UI\\Macros", "Macro3"), 0);
    EXPECT_EQ(tools->GetString("UI\\Macros", "Count"), "");
    EXPECT_EQ(tools->GetDouble("UI\\Macros", "Macro3"), 0.0) << "a text that is no number";
    // The value was written as Macro3: value names are matched without regard to case.
    EXPECT_TRUE(tools->ExistValue("UI\\Macros", "macro3"));

    // Writing an empty text is the way to delete a value, and it reports success.
    EXPECT_TRUE(tools->SetString("UI\\Macros", "Macro3", ""));
    EXPECT_FALSE(tools->ExistValue("UI\\Macros", "Macro3"));
    EXPECT_EQ(tools->GetString("UI\\Macros", "Macro3"), "");

    // This check has to come before GetLong, which opens the key with creation allowed and so
    // changes the answer.
    EXPECT_FALSE(tools->ExistKey("UI\\Nowhere"));
    EXPECT_EQ(tools->GetLong("UI\\Nowhere", "Value"), 0);
    EXPECT_TRUE(tools->ExistKey("UI\\Nowhere")) << "reading a value creates its key";
    EXPECT_FALSE(tools->ExistValue("UI\\Elsewhere", "Value"));
    EXPECT_FALSE(tools->ExistKey("UI\\Elsewhere")) << "asking for a value does not";
}

TEST_F(ToolsRegistryTest, DoublesKeepSevenDigitsAndThePointInAnyLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the text that the pointer
    // refers to.
    const std::string restore = previous ? previous : "C";
    // When the locale is not installed, setlocale returns null and changes nothing, so the checks
    // run in the locale already set.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ASSERT_TRUE(tools->SetDouble("Kyr7Vba\\Settings", "LastZStepSize", 0.123456789));
    // 0.123456789 is rounded to seven significant digits, so it reads back as 0.1234568. A
    // formatter that followed the German locale would write a comma here.
    EXPECT_EQ(tools->GetString("Kyr7Vba\\Settings", "LastZStepSize"), "1.234568e-01");
    EXPECT_DOUBLE_EQ(tools->GetDouble("Kyr7Vba\\Settings", "LastZStepSize"), 0.1234568);
    // The exponent form matters for small numbers: with six fixed decimals 4.48e-6 would be kept
    // as 0.000004.
    ASSERT_TRUE(tools->SetDouble("Kyr7Vba\\Settings", "Tiny", 4.48e-6));
    EXPECT_DOUBLE_EQ(tools->GetDouble("Kyr7Vba\\Settings", "Tiny"), 4.48e-6);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, restore.c_str());
    if (!comma)
        GTEST_LOG_(INFO) << "no comma locale installed: checked in the C locale only";
}

TEST_F(ToolsRegistryTest, DeletingAKeyRemovesEveryLevelBelowItButNeverTheRoot) {
    // Key A gets two subkeys, so its deletion has to work down the tree, while its neighbour B has
    // to survive.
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
    // Starting from -1 shows that the read really writes zeros when nothing is stored.
    std::int32_t top = -1, left = -1;
    EXPECT_TRUE(tools->ReadWindowPosition("InfoDlg", top, left));
    EXPECT_EQ(top, 0);
    EXPECT_EQ(left, 0);
    // The negative value checks the trip through an unsigned store: -50 is kept as 4294967246 and
    // cast back to -50.
    EXPECT_TRUE(tools->WriteWindowPosition("InfoDlg", 20000, -50));
    EXPECT_TRUE(tools->ReadWindowPosition("InfoDlg", top, left));
    EXPECT_EQ(top, 20000);
    EXPECT_EQ(left, -50);
    EXPECT_EQ(tools->GetLong("UI\\WindowPositions\\InfoDlg", "Left"), -50);
}

TEST_F(ToolsRegistryTest, SubkeysThatLeaveTheRootOrHaveAnEmptySegmentAreRefusedEverywhere) {
    ASSERT_TRUE(tools->SetString("UI\\Macros", "Macro0", "Scan"));
    // The first three have an empty segment through a leading, trailing or doubled backslash; the
    // others contain a \"..\" segment. \"UI\\..\" is refused although it would climb no further
    // than the root.
    const std::string bad[] = {"\\UI", "UI\\", "UI\\\\Macros", "..", "UI\\..", "UI\\..\\..\\Other"};
    for (const std::string& subKey : bad) {
        SCOPED_TRACE(subKey);
        EXPECT_FALSE(tools->CreateKey(subKey));
        EXPECT_FALSE(tools->ExistKey(subKey));
        EXPECT_EQ(tools->CountSubKeys(subKey), 0);
        EXPECT_EQ(tools->SubKeyName(0, subKey), "");
        EXPECT_FALSE(tools->DeleteKey(subKey));
        EXPECT_FALSE(tools->ExistValue(subKey, "Macro0"));
        EXPECT_FALSE(tools->SetString(subKey, "Macro0", "x"));
        EXPECT_EQ(tools->GetString(subKey, "Macro0"), "");
        EXPECT_FALSE(tools->SetLong(subKey, "Count", 1));
        EXPECT_EQ(tools->GetLong(subKey, "Count"), 0);
        EXPECT_FALSE(tools->SetDouble(subKey, "Step", 1.0));
        EXPECT_EQ(tools->GetDouble(subKey, "Step"), 0.0);
        // The draft refuses bad subkeys by itself, before a store is involved. ReplaceKeyWith then
        // has to refuse the bad target, even with a draft that holds nothing.
        CKeyDraft draft;
        EXPECT_FALSE(draft.SetString(subKey, "Macro0", "x"));
        EXPECT_FALSE(draft.SetLong(subKey, "Count", 1));
        EXPECT_FALSE(draft.CreateKey(subKey));
        EXPECT_FALSE(tools->ReplaceKeyWith(subKey, draft));
    }
    EXPECT_FALSE(tools->ReplaceKeyWith("", CKeyDraft())) << "the root every program shares";
    // The refused writes to spellings close to UI\\Macros must not have reached the real value or
    // made new keys.
    EXPECT_EQ(tools->GetString("UI\\Macros", "Macro0"), "Scan");
    EXPECT_EQ(tools->CountSubKeys(""), 1) << "nothing was made beside UI";
    EXPECT_EQ(tools->CountSubKeys("UI"), 1);
    EXPECT_FALSE(tools->DeleteKey("")) << "the root every program shares";
    EXPECT_TRUE(tools->ExistKey("UI\\Macros"));
}

TEST_F(ToolsRegistryTest, ADraftKeepsValuesAsTheSettersDoAndReplacesTheWholeKey) {
    // The old subkey is there to be lost: a replacement that merged the draft into the key would
    // leave it behind.
    ASSERT_TRUE(tools->SetString("UI\\Settings\\Cells\\Old", "Gone", "x"));
    CKeyDraft draft;
    // Subkeys in a draft are relative to the later target, so the empty one means
    // UI\\Settings\\Cells itself.
    ASSERT_TRUE(draft.SetString("", "Name", "Cells"));
    ASSERT_TRUE(draft.SetString("", "Empty", "text"));
    ASSERT_TRUE(draft.SetString("", "Empty", ""));
    ASSERT_TRUE(draft.SetLong("DCh1", "Color", -1));
    ASSERT_TRUE(draft.SetDouble("DCh1", "Pinhole", 0.123456789));
    // HT gets no values, so only CreateKey can bring it into the result.
    ASSERT_TRUE(draft.CreateKey("HT"));
    ASSERT_TRUE(tools->ReplaceKeyWith("UI\\Settings\\Cells", draft));

    EXPECT_FALSE(tools->ExistKey("UI\\Settings\\Cells\\Old"));
    EXPECT_TRUE(tools->ExistKey("UI\\Settings\\Cells\\HT"));
    EXPECT_EQ(tools->GetString("UI\\Settings\\Cells", "Name"), "Cells");
    EXPECT_FALSE(tools->ExistValue("UI\\Settings\\Cells", "Empty"));
    EXPECT_EQ(tools->GetLong("UI\\Settings\\Cells\\DCh1", "Color"), -1);
    EXPECT_EQ(tools->GetString("UI\\Settings\\Cells\\DCh1", "Pinhole"), "1.234568e-01");
}

TEST_F(ToolsRegistryTest, MacroButtonsKeepThreeTextsAndDeleteThemTogether) {
    ASSERT_TRUE(tools->SetMacroButtonCaption(20, "Stack"));
    ASSERT_TRUE(tools->SetMacroButtonPath(20, "/home/u/stack.kmp"));
    ASSERT_TRUE(tools->SetMacroButtonName(20, "RunStack"));
    // A second button shows that deleting button 20 leaves the others alone.
    ASSERT_TRUE(tools->SetMacroButtonCaption(3, "Other"));
    EXPECT_EQ(tools->GetString("UI\\Macros", "Macro20"), "Stack");
    EXPECT_EQ(tools->GetString("UI\\Macros", "Macro20File"), "/home/u/stack.kmp");
    EXPECT_EQ(tools->GetString("UI\\Macros", "Macro20Name"), "RunStack");

    tools->DeleteMacroButton(20);
    for (const char* value : {"Macro20", "Macro20File", "Macro20Name"})
        EXPECT_FALSE(tools->ExistValue("UI\\Macros", value)) << value;
    EXPECT_EQ(tools->GetMacroButtonCaption(3), "Other");
}

TEST(ToolsFiles, IsFileExistOpensFilesOnlyAndHonoursTheMode) {
    platform::testing::TempFolder folder;
    const std::string writable = (folder.path() / "rw.txt").string();
    const std::string readOnly = (folder.path() / "ro.txt").string();
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before it is checked.
    std::ofstream(writable) << "x";
    std::ofstream(readOnly) << "x";
    // Mode 0444 clears all write bits; the superuser could still open such a file for writing,
    // which the last check relies on.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_FALSE(CTools::IsFileExist((folder.path() / "missing.txt").string(), 0));
    EXPECT_FALSE(CTools::IsFileExist(folder.path().string(), 0)) << "a folder";
    EXPECT_TRUE(CTools::IsFileExist(writable, 0));
    EXPECT_TRUE(CTools::IsFileExist(writable, 1));
    EXPECT_TRUE(CTools::IsFileExist(readOnly, 0));
    EXPECT_FALSE(CTools::IsFileExist(readOnly, 1)) << "also for the superuser";
}

TEST(ToolsFiles, UserPathIsTheHomeFolderOrEmpty) {
    const char* saved = std::getenv("HOME");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string home = saved ? saved : "";
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(CTools::UserPath(), "/home/someone");
    ::unsetenv("HOME");
    EXPECT_EQ(CTools::UserPath(), "");
    // If HOME was not set at the start, the unsetenv above has already restored that state.
    if (saved)
        ::setenv("HOME", home.c_str(), 1);
}

} // namespace
} // namespace kyr7vba
