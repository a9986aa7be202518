// The decisions of a recording save before the dialog: overwrite questions, save-as after No,
// automatic names from the auto-save count, and the dialog when the auto-save database fails.
#include <data-server/files/conversion/save_recording_choice.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/options/options_store.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Feeds ChooseSaveRecording with options, a prepared answer and a naming callback, and checks
// which way the save goes: overwrite, automatic name or dialog. The options rest on a profile
// store that belongs to the test, and the callback stands in for opening the database, so no
// database file is needed. The auto-save count is checked along with the automatic names, because
// it moves on exactly when the database could be opened.
class SaveRecordingChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { SetProfileStore(m_registry); }
    // Members are destroyed after TearDown, so without the reset the options would outlive the
    // profile store they were created on.
    void TearDown() override {
        m_options.reset();
        SetProfileStore(nullptr);
    }
    // Created at first use and not with the fixture, since the profile store is installed in
    // SetUp, after the members are built.
    COptionsStore& Options() {
        if (!m_options)
            m_options = std::make_unique<COptionsStore>();
        return *m_options;
    }
    std::vector<std::string> Messages() {
        m_app.host.queue.processPending();
        return m_app.host.texts();
    }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    std::unique_ptr<COptionsStore> m_options;
};

TEST_F(SaveRecordingChoiceTest, AStoredRecordingIsOverwrittenOrSavedAsAfterNo) {
    struct Case {
        bool warn;
        int answer;
        bool saveAs, overwrite;
    };
    const Case cases[] = {
        {false, 0, false, true},
        {true, platform::IDYES, false, true},
        {true, platform::IDNO, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warn ? c.answer : -1);
        Options().SetFlag(OptionId::DatabaseWarnOverwrite, c.warn);
        // An answer is prepared only when a question will come; otherwise it would be left over
        // for a later case. The 0 in the first case is therefore never used.
        if (c.warn)
            m_app.host.answerNext(c.answer);
        // Automatic naming is not switched on here, so no callback is passed.
        const SaveRecordingChoice choice = ChooseSaveRecording(false, true, Options(), nullptr);
        EXPECT_EQ(choice.saveAs, c.saveAs);
        EXPECT_EQ(choice.overwriteRecord, c.overwrite);
        // Overwriting needs no further input; save-as after No leads to the dialog.
        EXPECT_EQ(choice.showDialog(), !c.overwrite);
    }
}

TEST_F(SaveRecordingChoiceTest, AutomaticNamingCountsUpAndSkipsTheDialog) {
    Options().SetLong(OptionId::UseAutoSave, 1);
    ASSERT_TRUE(Options().SetText(OptionId::AutoSaveBaseName, "Cell"));
    ASSERT_TRUE(Options().SetText(OptionId::AutoSaveDatabasePath, "/data/Auto.mdb"));
    Options().SetLong(OptionId::AutoSaveCount, 7);
    std::string named, database;
    const SaveRecordingChoice choice = ChooseSaveRecording(
        false, false, Options(), [&](const std::string& n, const std::string& d) {
            named = n;
            database = d;
            return AutoSaveNamed::kNamed;
        });
    // The name is the base name, a space and the count before it moves on: 7 gives "Cell 7" and
    // leaves 8 for the next recording.
    EXPECT_EQ(choice.automaticName, "Cell 7");
    EXPECT_EQ(named, "Cell 7");
    EXPECT_EQ(database, "/data/Auto.mdb");
    EXPECT_FALSE(choice.showDialog());
    EXPECT_EQ(Options().GetLong(OptionId::AutoSaveCount), 8);
    EXPECT_TRUE(Messages().empty());

    // Auto-save is still on, yet save-as passes over it: the missing callback is not needed and no
    // number is used up.
    EXPECT_TRUE(ChooseSaveRecording(true, false, Options(), nullptr).showDialog())
        << "save-as always asks";
    EXPECT_EQ(Options().GetLong(OptionId::AutoSaveCount), 8);
}

TEST_F(SaveRecordingChoiceTest, AFailedAutomaticNameFallsBackToTheDialog) {
    Options().SetLong(OptionId::UseAutoSave, 1);
    ASSERT_TRUE(Options().SetText(OptionId::AutoSaveBaseName, "Cell"));
    ASSERT_TRUE(Options().SetText(OptionId::AutoSaveDatabasePath, "/gone/Auto.mdb"));
    const std::string notOpened = "\"Autosave\" is active but the specified database\n\" "
                                  "/gone/Auto.mdb \"\ncould not be opened.";
    struct Case {
        AutoSaveNamed named;
        std::int32_t countAfter; // from 7: the count moves on once the database opened
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {AutoSaveNamed::kDatabaseNotOpened, 7, {notOpened}},
        {AutoSaveNamed::kNameRefused, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.named));
        // Set again for each case, so that the expected count does not depend on the order of the
        // cases.
        Options().SetLong(OptionId::AutoSaveCount, 7);
        // The host keeps the texts of earlier cases. Their number is taken before the call, and
        // only what was added after it is compared.
        const std::size_t shown = Messages().size();
        const SaveRecordingChoice choice =
            ChooseSaveRecording(false, false, Options(),
                                [&](const std::string&, const std::string&) { return c.named; });
        // Both failures end in the dialog. A refused name adds no message here, but its number is
        // spent: the count goes from 7 to 8.
        EXPECT_TRUE(choice.showDialog());
        EXPECT_EQ(Options().GetLong(OptionId::AutoSaveCount), c.countAfter);
        const auto messages = Messages();
        EXPECT_EQ(
            std::vector<std::string>(messages.begin() + static_cast<long>(shown), messages.end()),
            c.messages);
    }
}

} // namespace
} // namespace ostra
