// Automatic naming whose auto-save database cannot be opened: the save falls back to the dialog,
// which proposes the automatic name, and the count stays for the next save.
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using AutoSaveFallbackTest = testing::SessionFileCommandsFixture;

TEST_F(AutoSaveFallbackTest, TheDialogProposesTheAutomaticNameWhenItsDatabaseDoesNotOpen) {
    Options().SetLong(OptionId::UseAutoSave, 1);
    ASSERT_TRUE(Options().SetText(OptionId::AutoSaveBaseName, "Cell"));
    ASSERT_TRUE(Options().SetText(OptionId::AutoSaveDatabasePath, PathOf("gone/auto.mdb").c_str()));
    Options().SetLong(OptionId::AutoSaveCount, 7);
    PatternDocument();
    CRecordingDocument& document = *Documents().back();
    dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments()).ActivateDocument(document);
    std::vector<std::string> proposed;
    Commands().SetSaveDialog([&](CRecordingDocument& shown, bool) {
        proposed.push_back(shown.GetAcquisitionParameters()->m_name.GetString());
        return std::optional<CSessionCommands::SaveTarget>(); // Cancel
    });

    EXPECT_EQ(m_root->SaveRecording(), 0);
    EXPECT_EQ(proposed, std::vector<std::string>{"Cell 7"});
    EXPECT_EQ(Options().GetLong(OptionId::AutoSaveCount), 7);
    m_app.host.queue.processPending();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front().rfind("\"Autosave\" is active but the specified database", 0), 0u)
        << Messages().front();
    EXPECT_NE(Messages().front().find(PathOf("gone/auto.mdb")), std::string::npos);
}

} // namespace
} // namespace ostra
