// The staged setupvet as a person runs it from the command line: -install records the staged
// deliverables' versions and sizes in a copy of the staged reference list, -batch finds them as
// recorded and tells a file that was replaced, and neither needs a display.
#include <tools/testing/tool_fixture.h>

#include <platform/base/strings.h>

#include <gtest/gtest.h>

namespace setupvet {
namespace {

using tools_testing::readFile;
using tools_testing::runProgram;
using tools_testing::stagedProgram;

class SetupvetProgramTest : public ::testing::Test {
protected:
    // No display and no headless switch: the courses without windows need neither.
    std::map<std::string, std::optional<std::string>> environment() const {
        return {{"KYR_HOME", m_folder.path().string()},
                {"DISPLAY", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"QT_QPA_PLATFORM", std::nullopt},
                {"KYR_NONINTERACTIVE", std::nullopt}};
    }
    tools_testing::ProgramRun setupvet(const std::string& word) const {
        return runProgram(stagedProgram("setupvet"), {word}, environment());
    }
    // The staged list with each file's folder the stage, since the program folder is the test's.
    std::string stagedList() const {
        return platform::replaceAll(readFile(stagedProgram("Setupvet.ini")), "Path=.\r\n",
                                    "Path=" + std::string(KYR_TEST_STAGE_DIR) + "\r\n");
    }
    std::filesystem::path ini() const { return m_folder / "Setupvet.ini"; }

    tools_testing::TempFolder m_folder;
};

TEST_F(SetupvetProgramTest, InstallRecordsTheStagedFilesAndBatchFindsThemAsRecorded) {
    const std::string list = stagedList();
    tools_testing::writeFile(ini(), list);
    const auto installed = setupvet("-install");
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    const std::string recorded = readFile(ini());

    // Every listed file got its version and size; the rest of the list stands as it was.
    std::string rest;
    std::size_t files = 0;
    for (const std::string& line : platform::splitString(recorded, '\n')) {
        if (line.starts_with("FileVersion=")) {
            EXPECT_EQ(line, "FileVersion=1.0.0\r");
            ++files;
        } else if (!line.starts_with("FileSize=")) {
            rest += line + "\n";
        }
    }
    EXPECT_EQ(rest.substr(0, rest.size() - 1), list);
    EXPECT_GE(files, 10u);
    EXPECT_NE(list.find("; Setupvet.ini"), std::string::npos);

    const auto checked = setupvet("-batch");
    ASSERT_EQ(checked.exitCode, 0) << checked.err;
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) {
        if (entry.path().filename().string().starts_with("setupvet_")) {
            reports.push_back(entry.path());
        }
    }
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = readFile(reports.front());
    std::size_t versionsOk = 0;
    std::size_t sizesOk = 0;
    for (std::size_t at = 0; (at = report.find("\tFile Version OK.\r\n", at)) != std::string::npos;
         ++at) {
        ++versionsOk;
    }
    for (std::size_t at = 0; (at = report.find("\tFile Size OK.\r\n", at)) != std::string::npos;
         ++at) {
        ++sizesOk;
    }
    EXPECT_EQ(versionsOk, files) << report;
    EXPECT_EQ(sizesOk, files) << report;

    // A library replaced by another one: its size is not the recorded one.
    std::filesystem::create_directories(m_folder / "replaced");
    std::filesystem::copy_file(stagedProgram("libplatform_sync.so"),
                               m_folder / "replaced" / "libplatform_base.so");
    tools_testing::writeFile(
        ini(), platform::replaceAll(
                   recorded, "[libplatform_base.so]\r\nPath=" + std::string(KYR_TEST_STAGE_DIR),
                   "[libplatform_base.so]\r\nPath=" + (m_folder / "replaced").string()));
    std::filesystem::remove(reports.front());
    ASSERT_EQ(setupvet("-batch").exitCode, 0);
    const std::string again = readFile(reports.front());
    EXPECT_NE(again.find((m_folder / "replaced" / "libplatform_base.so").string() +
                         "\tFile Size is wrong. (Size is: "),
              std::string::npos)
        << again;
}

TEST_F(SetupvetProgramTest, VerifyDoesNothingAndAnUnknownSwitchShowsTheUsage) {
    tools_testing::writeFile(ini(), "[Installed Kyr Files]\r\nNumber=0\r\n");
    const auto verified = setupvet("-verify");
    EXPECT_EQ(verified.exitCode, 0);
    EXPECT_EQ(verified.out + verified.err, "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                            std::filesystem::directory_iterator()),
              1);

    auto headless = environment();
    headless["QT_QPA_PLATFORM"] = "offscreen";
    headless["KYR_NONINTERACTIVE"] = "1";
    headless["KYR_DIALOG_LOG"] = (m_folder / "dialogs.log").string();
    const auto unknown = runProgram(stagedProgram("setupvet"), {"-batsch"}, headless);
    EXPECT_EQ(unknown.exitCode, 0) << unknown.err;
    EXPECT_NE(readFile(m_folder / "dialogs.log").find("Command line usage"), std::string::npos);
    // Without a display the usage goes to the standard error.
    const auto plain = setupvet("-batsch");
    EXPECT_EQ(plain.err, "setupvet: Unrecognized switch -batsch\n");
}

} // namespace
} // namespace setupvet
