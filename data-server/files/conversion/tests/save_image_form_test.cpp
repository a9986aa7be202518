// The save-to-database form: the profile values it keeps, the texts it proposes, the database
// list, and what OK does with names, databases and file names.
#include <data-server/files/conversion/save_image_form.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/module_info.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <fstream>

namespace ostra {
namespace {

using Outcome = CSaveImageForm::Outcome;

// Exercises the save form without its dialog: building it reads the profile, ProposeTexts and
// ListDatabases prepare what is shown, and Accept or AcceptFileName judges the answer. Each
// fixture test has its own registry store in a temporary folder, so profile values written by one
// test do not reach the next. Refusals show in the returned Outcome and in the texts collected by
// the fake host. The second-set rule needs none of this and is tested without the fixture.
class SaveImageFormTest : public ::testing::Test {
protected:
    void SetUp() override { SetProfileStore(m_registry); }
    // The profile store is set through a free function and outlasts the test object, so it is
    // taken out here, before the fixture's registry and folder are destroyed.
    void TearDown() override {
        m_recording->Disconnect();
        SetProfileStore(nullptr);
    }
    static std::int32_t Stored(const char* section, const char* key) {
        return GetProfileLong(section, key, -1, -1, 10);
    }
    static std::string StoredText(const char* section, const char* key) {
        CSafeString text;
        (void)GetProfileStringValue(text, section, key, "");
        return text.GetString();
    }
    std::vector<std::string> Messages() const { return m_app.host.texts(); }

    // Declared before m_registry, which takes its path from it; members are destroyed in reverse
    // order, so the folder also outlives the fixture's hold on the registry.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    testing::RegisteredFakeHost m_app;
    platform::ComPtr<COleRecording> m_recording = platform::makeCom<COleRecording>();
    const std::string m_database = testing::pathIn(m_folder, "Images.mdb");
};

TEST_F(SaveImageFormTest, CancelKeepsTheStoredChoicesAndOkStoresTheNewOnes) {
    ASSERT_TRUE(WriteProfileLong("Save", "Compression", 1));
    ASSERT_TRUE(WriteProfileLong("Save", "SaveBackground", 1));
    {
        // The form reads both values when it is built and writes them back when it is destroyed.
        // The inner scope ends its life before the profile is checked.
        CSaveImageForm cancelled;
        EXPECT_TRUE(cancelled.m_compress);
        EXPECT_TRUE(cancelled.m_saveSecondSet);
    }
    EXPECT_EQ(Stored("Save", "Compression"), 1);
    EXPECT_EQ(Stored("Save", "SaveBackground"), 1);
    {
        CSaveImageForm accepted;
        // No call follows this assignment: the 0 read below comes from the form's destructor. The
        // second flag was not touched and goes back as the 1 it was read as.
        accepted.m_compress = false;
    }
    EXPECT_EQ(Stored("Save", "Compression"), 0);
    EXPECT_EQ(Stored("Save", "SaveBackground"), 1);
}

TEST_F(SaveImageFormTest, ProposesRememberedEntriesOnlyWhenAskedAndCutsTheName) {
    ASSERT_TRUE(WriteProfileStringValue("SaveFlags", "MruDescription", "previous description"));
    ASSERT_TRUE(WriteProfileStringValue("SaveFlags", "MruNotes", "previous notes"));
    const SaveImageTexts recording{std::string(60, 'n'), "", "own notes", "anna"};
    CSaveImageForm form;

    // The remembered description is in the profile but the option is not set yet, so the empty
    // description stays empty. The name of 60 letters is cut to 50.
    SaveImageTexts texts = form.ProposeTexts(recording);
    EXPECT_EQ(texts.description, "");
    EXPECT_EQ(texts.name, std::string(50, 'n'));

    // The same form sees the option change, so it is read at each proposal and not when the form
    // is built. Remembered texts fill empty entries and never replace the recording's own: the
    // description is filled in, while "own notes" wins over "previous notes".
    ASSERT_TRUE(WriteProfileLong("SaveFlags", "RememberDialogEntries", 1));
    texts = form.ProposeTexts(recording);
    EXPECT_EQ(texts.description, "previous description");
    EXPECT_EQ(texts.notes, "own notes");
    EXPECT_EQ(texts.user, "anna");
    CSafeString login;
    (void)GetUserLoginName(login);
    // A recording without a user is proposed under the login name.
    EXPECT_EQ(form.ProposeTexts({"x", "", "", ""}).user, login.GetString());
}

TEST_F(SaveImageFormTest, ListsEachDatabaseOnceAndSelectsTheRequestedOne) {
    const std::vector<std::string> open = {"/data/A.mdb", "/data/B.mdb"};
    const struct {
        const char* title;
        std::vector<std::string> open;
        int current;
        std::vector<std::string> recent;
        std::string requested;
        std::vector<std::string> items;
        int selected;
    } cases[] = {
        {"recent also open",
         open,
         1,
         {"/DATA/b.mdb", "/data/C.mdb"},
         "",
         {"/data/A.mdb", "/data/B.mdb", "/data/C.mdb"},
         1},
        {"requested",
         open,
         1,
         {"/data/C.mdb"},
         "/data/c.mdb",
         {"/data/A.mdb", "/data/B.mdb", "/data/C.mdb"},
         2},
        {"requested missing", open, -1, {}, "/data/X.mdb", open, 0},
        {"recent only", {}, -1, {"/data/C.mdb"}, "", {"/data/C.mdb"}, 0},
        {"none", {}, -1, {}, "", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Paths are compared without regard to case: "/DATA/b.mdb" is the open "/data/B.mdb" and
        // is listed once, in the open spelling, while C.mdb is appended at row 2. A requested path
        // goes before the current one, so "/data/c.mdb" selects row 2 although row 1 is current. A
        // requested path found in neither list is not added, and with no current database either
        // the first row is taken. An empty list selects -1.
        const DatabaseChoice choice =
            CSaveImageForm::ListDatabases(c.open, c.current, c.recent, c.requested);
        EXPECT_EQ(choice.items, c.items);
        EXPECT_EQ(choice.selected, c.selected);
    }
}

TEST_F(SaveImageFormTest, OkNamesTheImageFileInsideTheDatabaseFolder) {
    ASSERT_TRUE(WriteProfileLong("SaveFlags", "RememberDialogEntries", 1));
    CSaveImageForm form;
    const SaveImageTexts texts{"cells", "a description", "notes", "anna"};
    ASSERT_EQ(form.Accept(texts, m_database, *m_recording), Outcome::kSaved);
    EXPECT_EQ(form.GetImageFilePath(), testing::pathIn(m_folder, "IMAGES/cells.kyr"));
    EXPECT_EQ(form.GetDatabasePath(), m_database);
    // The recording refers to its file relative to the database through a placeholder, while
    // GetImageFilePath gives the full path in the temporary folder.
    EXPECT_STREQ(m_recording->m_sampleData.GetString(), "%DatabasePath%\\IMAGES/cells.kyr");
    EXPECT_STREQ(m_recording->m_name.GetString(), "cells");
    EXPECT_STREQ(m_recording->m_user.GetString(), "anna");
    EXPECT_EQ(StoredText("SaveFlags", "MruDescription"), "a description");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SaveImageFormTest, OkStaysOpenWithoutDatabaseOrWithANameThatIsNoFileName) {
    // This name must survive all the refusals below: Accept may write to the recording only once
    // database and name are both accepted.
    ASSERT_TRUE(m_recording->m_name.Assign("kept"));
    CSaveImageForm form;
    EXPECT_EQ(form.Accept({"cells", "", "", ""}, "", *m_recording), Outcome::kStayOpen);
    EXPECT_EQ(Messages().back(), "No database specified!\n\nUse the \"New Database\" and \"Open "
                                 "Database\" - buttons!");
    // A name that climbs out of the folder, one with a separator, and an empty one: none can name
    // a file inside the database folder.
    for (const char* name : {"../up", "a\\b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(form.Accept({name, "", "", ""}, m_database, *m_recording), Outcome::kStayOpen);
        // A result of 0 from rfind at position 0 means that the text starts with these words.
        EXPECT_EQ(Messages().back().rfind("Unable to \"", 0), 0u) << Messages().back();
    }
    EXPECT_STREQ(m_recording->m_name.GetString(), "kept");
    EXPECT_TRUE(form.GetImageFilePath().empty());
}

TEST_F(SaveImageFormTest, ChosenFileNameMustBeNew) {
    CSaveImageForm form;
    const std::string taken = testing::pathIn(m_folder, "taken.kyr");
    // The temporary stream is closed at the end of the statement, so the file exists before the
    // form looks for it.
    std::ofstream(taken) << "x";
    EXPECT_EQ(form.AcceptFileName(taken, *m_recording), Outcome::kStayOpen);
    EXPECT_EQ(Messages().back(), "Unable to \"" + taken + "\" this path for image file name.");
    const std::string fresh = testing::pathIn(m_folder, "fresh.kyr");
    // The refusal leaves the form usable: the same object accepts a new name straight away.
    EXPECT_EQ(form.AcceptFileName(fresh, *m_recording), Outcome::kSaved);
    EXPECT_EQ(form.GetImageFilePath(), fresh);
}

TEST(SaveImageFormSecondSet, IsOfferedForRegionAndSelectionScansWithASecondSet) {
    constexpr std::uint32_t kRois = 428, kSelection = 429; // the two captions' text numbers
    struct Case {
        std::int32_t primary;
        std::optional<std::int32_t> second;
        bool enabled;
        std::uint32_t caption;
    };
    // A 6 on either side selects the regions caption, also when the option is disabled for want of
    // a second set; the other pairs get the selection caption. Having a second set is not enough,
    // as the pairs 0, 0 and 1, 3 show.
    const Case cases[] = {
        {6, 0, true, kRois},       {0, 6, true, kRois},       {7, 0, true, kSelection},
        {2, 1, true, kSelection},  {0, 0, false, kSelection}, {6, std::nullopt, false, kRois},
        {1, 3, false, kSelection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primary);
        const auto option = CSaveImageForm::SecondSetOptionFor(c.primary, c.second);
        EXPECT_EQ(option.enabled, c.enabled);
        EXPECT_EQ(option.captionId, c.caption);
    }
}

} // namespace
} // namespace ostra
