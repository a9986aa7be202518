// The save dialogs' rules: the method name, the file name from directory and task, the list of
// recent directories and the choices kept in the profile.
#include <data-server/correlation/dialogs/fcs_save_rules.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace ostra {
namespace {

// Each case keeps its profile in a folder of its own.
class FcsSaveRules : public ::testing::Test {
protected:
    // The profile functions under test take no store argument, so they reach this one only through
    // SetProfileStore; it has to be set before a case reads or writes a choice.
    void SetUp() override { SetProfileStore(m_registry); }
    void TearDown() override { SetProfileStore(nullptr); }
    // Runs the host's queue before reading its texts, so that a message still waiting there is
    // counted too.
    std::vector<std::string> shown() {
        m_app.host.queue.runFor(0);
        return m_app.host.texts();
    }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_folder;
    // Declared after m_folder, so it is built once the folder exists and released before the
    // folder goes.
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
};

TEST_F(FcsSaveRules, ABlankMethodNameIsRefusedAfterTheTextsWereStored) {
    auto method = platform::makeCom<CFcsMeasureParameters>();
    EXPECT_FALSE(ApplySaveMethodTexts(*method, "   ", "a comment", "Dyes"));
    EXPECT_EQ(shown(), std::vector<std::string>{"No method name specified!"});
    // The refused call still leaves its comment and category behind; the held name is empty, not
    // the three blanks that were passed.
    EXPECT_EQ(std::string(method->Held().methodName.View()), "");
    EXPECT_EQ(std::string(method->Held().methodComment.View()), "a comment");
    EXPECT_EQ(std::string(method->Held().methodCategory.View()), "Dyes");

    // Blanks and tabs at both ends are cut, while the blank inside "Method A" stays.
    EXPECT_TRUE(ApplySaveMethodTexts(*method, "  Method A \t", "", ""));
    EXPECT_EQ(std::string(method->Held().methodName.View()), "Method A");
}

TEST_F(FcsSaveRules, TheFileNameJoinsDirectoryAndTask) {
    // A directory that ends in a colon gets no separator. Otherwise backslashes become slashes and
    // one slash is added, unless the directory already ends in one.
    EXPECT_EQ(FcsSaveFileName("C:", "Probe"), "C:Probe.fcs");
    EXPECT_EQ(FcsSaveFileName("D:\\data", "Probe"), "D:/data/Probe.fcs");
    EXPECT_EQ(FcsSaveFileName("/data/", "Probe"), "/data/Probe.fcs");
}

TEST_F(FcsSaveRules, TasksThatWouldLeaveTheDirectoryAreRefused) {
    for (const char* task : {"", "../up", "a/b", "a\\b", "line\nbreak", ".."}) {
        // A new host for each task keeps the count below at one; with a shared host the messages
        // of earlier tasks would add up.
        testing::RegisteredFakeHost app;
        EXPECT_FALSE(CheckFcsTaskName(task)) << task;
        app.host.queue.runFor(0);
        ASSERT_EQ(app.host.texts().size(), 1u) << task;
        EXPECT_EQ(app.host.texts()[0], "\"" + std::string(task) + "\" is not a valid file name.");
    }
    // A dot or a blank within the name is allowed; of the dotted names above, "..", and "../up"
    // are refused.
    EXPECT_TRUE(CheckFcsTaskName("Probe 1.2"));
}

TEST_F(FcsSaveRules, RecentDirectoriesKeepTenNewestFirst) {
    std::vector<std::string> ten;
    for (int n = 0; n < 10; ++n)
        ten.push_back("/data/" + std::to_string(n));
    WriteFcsRecentDirectories(ten);
    ASSERT_EQ(ReadFcsRecentDirectories(), ten);

    // The new directory takes the front and pushes the others back by one, so "/data/9" falls off
    // and "/data/8" becomes the last of ten.
    const std::vector<std::string> eleven = WithFcsRecentDirectory(ten, "/data/new");
    ASSERT_EQ(eleven.size(), 10u);
    EXPECT_EQ(eleven.front(), "/data/new");
    EXPECT_EQ(eleven.back(), "/data/8") << "the tenth dropped";

    // A directory already listed moves instead of being added: entries 0 to 3 shift to places 1 to
    // 4, and "/data/5" keeps place 5.
    const std::vector<std::string> moved = WithFcsRecentDirectory(ten, "/data/4");
    EXPECT_EQ(moved.size(), 10u);
    EXPECT_EQ(moved[0], "/data/4");
    EXPECT_EQ(moved[5], "/data/5");
    EXPECT_EQ(std::count(moved.begin(), moved.end(), "/data/4"), 1);
}

TEST_F(FcsSaveRules, ChoicesLiveInTheProfile) {
    // Nothing has been written in this case's new folder yet, so this reads the default, as does
    // the first read of the export rows.
    EXPECT_FALSE(ReadFcsTextFormChoice());
    WriteFcsTextFormChoice(true);
    EXPECT_TRUE(ReadFcsTextFormChoice());

    FcsExportRows rows = ReadFcsExportRows();
    EXPECT_EQ(rows.CheckedButton(), FcsExportRows::kAll);
    rows.Choose(FcsExportRows::kCurrentRow);
    WriteFcsExportRows(rows);
    const FcsExportRows read = ReadFcsExportRows();
    // The choice is held as separate flags from which CheckedButton is worked out, so both the
    // flags and the button are checked after the round trip.
    EXPECT_FALSE(read.selected);
    EXPECT_TRUE(read.current);
    EXPECT_EQ(read.CheckedButton(), FcsExportRows::kCurrentRow);
}

} // namespace
} // namespace ostra
