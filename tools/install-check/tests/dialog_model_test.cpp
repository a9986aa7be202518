// The rules of the "Check Installation" dialog without its window.
#include "setupvet_fixture.h"

#include <tools/install-check/dialog_model.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace setupvet {
namespace {

// Drives SetupvetDialogModel with the fixture's manual clock and recording windows, so no real
// dialog is opened. The constructor writes a list that names one present and one absent file and
// sets it on the app before the model is built, because the model is expected to start with that
// path as its source. Each test then runs, saves, browses or closes, and compares the report text,
// the report path and the boxes kept in m_windows.
class DialogModelTest : public test_support::SetupvetTest {
protected:
    DialogModelTest() {
        tools_testing::writeFile(ini(),
                                 "[Installed Kyr Files]\r\nNumber=2\r\n0=a.so\r\n1=gone.so\r\n"
                                 "[a.so]\r\nPath=.\r\n[gone.so]\r\nPath=.\r\n");
        stamped("a.so", "1.0.0");
        m_app.SetIniPath(ini());
        m_model.emplace(m_app, m_windows);
    }
    std::optional<SetupvetDialogModel> m_model; // made once the list is in place
};

TEST_F(DialogModelTest, RunChecksTheSourceAndEnablesSave) {
    EXPECT_EQ(m_model->SourcePath(), ini());
    EXPECT_EQ(m_model->ReportPath(), path("setupvet_03_03_2005_14_05.txt"));
    EXPECT_FALSE(m_model->SaveEnabled());
    // The path made at construction carries 14_05. One hour in milliseconds moves the clock to
    // 15:05, so the 15_05 expected below shows that Run makes the name anew.
    m_clock.advance(60 * 60 * 1000);
    m_model->Run();
    EXPECT_TRUE(m_model->SaveEnabled());
    EXPECT_EQ(m_model->ReportPath(), path("setupvet_03_03_2005_15_05.txt"))
        << "a name of the Run's time";
    // The section of a.so has a Path but no FileVersion, so its stamp has nothing to be compared
    // with.
    EXPECT_NE(m_model->Report().find("\tError. No version information available in "),
              std::string::npos);

    // Both checks off: only the files that cannot be found, under their header.
    m_model->SetCheckVersions(false);
    m_model->SetCheckSizes(false);
    m_model->Run();
    EXPECT_EQ(m_model->Report(), "--- Installed Kyr Files ---\r\n" + path("gone.so") +
                                     "\tError. File could not be located.\r\n");

    m_model->Save();
    EXPECT_TRUE(std::filesystem::exists(path("setupvet_03_03_2005_15_05.txt")));
    EXPECT_EQ(m_model->Report(), "");
    EXPECT_FALSE(m_model->SaveEnabled());
}

TEST_F(DialogModelTest, ASourceThatCannotBeCheckedIsTold) {
    // An empty string is a choice that leaves no source, unlike std::nullopt, which keeps the old
    // one.
    m_model->BrowsedSource(std::string());
    m_model->Run();
    EXPECT_EQ(m_windows.boxes.back(),
              "No source file selected!\nPlease use the Browse button next to the edit box.");
    // An existing list without content is refused with the same box as one that is locked.
    tools_testing::writeFile(m_folder / "empty.ini", "");
    m_model->BrowsedSource(path("empty.ini"));
    m_model->Run();
    EXPECT_EQ(m_windows.boxes.back(), "File could not be opened:\n\n" + path("empty.ini"));
    m_model->BrowsedSource(ini());
    // A flock belongs to the open file description, so this second open conflicts like another
    // program would. Even a shared lock makes Run refuse the source.
    const int other = ::open(ini().c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    m_model->Run();
    ::close(other);
    EXPECT_EQ(m_windows.boxes.back(), "File could not be opened:\n\n" + ini());
    EXPECT_EQ(m_windows.boxes.size(), 3u);
    EXPECT_FALSE(m_model->SaveEnabled());
}

TEST_F(DialogModelTest, AnotherSourceEmptiesTheReportAndTheSameKeepsIt) {
    m_model->Run();
    const std::string report = m_model->Report();
    ASSERT_FALSE(report.empty());
    m_model->BrowsedSource(ini());
    EXPECT_EQ(m_model->Report(), report);
    m_model->BrowsedSource(std::nullopt);
    EXPECT_EQ(m_model->Report(), report);
    // No such file exists: naming another source is enough to empty the report, before any Run.
    m_model->BrowsedSource(path("other.ini"));
    EXPECT_EQ(m_model->Report(), "");
    EXPECT_TRUE(m_model->SaveEnabled()) << "Save stays as it was";
}

TEST_F(DialogModelTest, CloseAsksWhetherToSaveAShownReport) {
    m_model->Close();
    EXPECT_TRUE(m_windows.boxes.empty()) << "nothing shown, nothing asked";
    m_model->Run();
    // No answer is queued, so the fixture answers No: nothing is written and the report stays
    // shown, which is why the second Close can still save it.
    m_model->Close();
    EXPECT_EQ(m_windows.boxes,
              std::vector<std::string>{"Do you want to save the generated report?"});
    EXPECT_FALSE(std::filesystem::exists(m_model->ReportPath()));
    m_windows.answers.push_back(platform::IDYES);
    m_model->Close();
    EXPECT_TRUE(std::filesystem::exists(path("setupvet_03_03_2005_14_05.txt")));

    // The proposed name for browsing holds the date only, not the time.
    EXPECT_EQ(m_model->ReportBrowseStart(), path("Report_03_03_2005.txt"));
    m_model->BrowsedReport(path("chosen.txt"));
    EXPECT_EQ(m_model->ReportPath(), path("chosen.txt"));
}

} // namespace
} // namespace setupvet
