// Setupvet's start: which course each command line takes, the batch report's name and header,
// the share modes of the files it reads and writes, and the context-help library.
#include "setupvet_fixture.h"

#include <platform/base/shared_library.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace setupvet {
namespace {

using tools_testing::readFile;

// Calls InitInstance with different command lines and looks at what each leaves behind: the return
// value, the report file, the recorded windows and the list. The constructor puts a list and its
// one stamped file in the folder but does not tell the app, so InitInstance has to find the list
// itself. Two tests go beyond the command line: one holds locks on the list and the report as
// another program would, the other loads the fake context-help library.
class StartTest : public test_support::SetupvetTest {
protected:
    StartTest() {
        tools_testing::writeFile(
            ini(), "[Installed Kyr Files]\r\nNumber=1\r\n0=a.so\r\n[a.so]\r\nPath=.\r\n");
        stamped("a.so", "1.0.0");
    }
    // The name a batch run makes at the fixture's clock time. No test here moves the clock, so
    // each run of a test aims at the same file.
    const std::string m_report = path("setupvet_03_03_2005_14_05.txt");
};

TEST_F(StartTest, BatchSavesTheReportUnderTheTimeOfItsRun) {
    // A switch may begin with "-" or "/", in either case and with spaces around it.
    for (const char* word : {"-batch", "/BATCH", "  -Batch  "}) {
        SCOPED_TRACE(word);
        // Without this, a report left by the round before could pass for one that this round
        // failed to write.
        std::filesystem::remove(m_report);
        EXPECT_EQ(m_app.InitInstance({word}), 0);
        const std::string text = readFile(m_report);
        EXPECT_TRUE(text.starts_with("******************************************\r\n"
                                     "*** Result of checked Kyr installation ***\r\n"
                                     "******************************************\r\n"
                                     "*** Created on "))
            << text;
        EXPECT_NE(text.find(" ***\r\n*** Source file: " + ini() +
                            " ***\r\n\r\n--- Installed Kyr Files ---\r\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\tError. No version information available in "), std::string::npos);
        // A doubled CR would appear if text that already has CR LF had its line ends converted
        // once more on writing.
        EXPECT_EQ(text.find("\r\r\n"), std::string::npos);
        EXPECT_EQ(m_windows.mainDialogs, 0);
        EXPECT_TRUE(m_windows.usages.empty());
    }
}

TEST_F(StartTest, EachCommandLineTakesItsCourse) {
    EXPECT_EQ(m_app.InitInstance({"-verify"}), 0);
    EXPECT_EQ(m_app.InitInstance({}), 0);
    // Without "-" or "/" the word is no switch and opens the main dialog, as the empty command
    // line does; hence the count of 2.
    EXPECT_EQ(m_app.InitInstance({"batch"}), 0);
    EXPECT_EQ(m_windows.mainDialogs, 2);
    EXPECT_EQ(m_app.InitInstance({"-batsch"}), 0);
    // The words are taken together, so a surplus word makes even -batch unknown, and no report is
    // written.
    EXPECT_EQ(m_app.InitInstance({"-batch", "x"}), 0);
    EXPECT_EQ(m_windows.usages, (std::vector<std::string>{"Unrecognized switch -batsch",
                                                          "Unrecognized switch -batch x"}));
    EXPECT_FALSE(std::filesystem::exists(m_report));
    EXPECT_EQ(m_app.IniPath(), ini());

    EXPECT_EQ(m_app.InitInstance({"-install"}), 0);
    EXPECT_NE(readFile(ini()).find("FileVersion=1.0.0\r\n"), std::string::npos);
}

TEST_F(StartTest, AListOrAReportAnotherProgramHoldsIsLeftToIt) {
    // The list held alone by another program at the start: the program has none.
    const int list = ::open(ini().c_str(), O_RDONLY);
    ASSERT_EQ(::flock(list, LOCK_EX), 0);
    EXPECT_EQ(m_app.InitInstance({"-batch"}), 0);
    ::close(list);
    // The path stays empty when the list cannot be read at the start. The report is still saved
    // and the result is 0, but the header and the message line carry no file name.
    EXPECT_EQ(m_app.IniPath(), "");
    EXPECT_TRUE(readFile(m_report).ends_with(
        "*** Source file:  ***\r\n\r\n\tSetupvet Inifile could not be located.\r\n"));

    // A report file that another program writes.
    const int report = ::open(m_report.c_str(), O_WRONLY);
    // The report of the run above is opened without truncation, so these six bytes replace its
    // beginning. Finding them again at the end shows that the refused run did not touch the file.
    ASSERT_EQ(::write(report, "theirs", 6), 6);
    ASSERT_EQ(::flock(report, LOCK_EX), 0);
    EXPECT_EQ(m_app.InitInstance({"-batch"}), 1);
    ::close(report);
    EXPECT_EQ(m_windows.boxes,
              std::vector<std::string>{"File could not be created:\n\n" + m_report});
    EXPECT_TRUE(readFile(m_report).starts_with("theirs"));
}

TEST_F(StartTest, TheContextHelpLibraryIsTakenFromTheProgramFolderOnly) {
    EXPECT_EQ(m_app.InitInstance({"-verify"}), 0);
    EXPECT_FALSE(m_app.ContextHelp().IsLoaded());

    const std::filesystem::path library = m_folder / "CSH.so";
    std::filesystem::copy_file(std::filesystem::path(KYR_TEST_FAKES_DIR) / "CSH.so", library);
    EXPECT_EQ(m_app.InitInstance({"-verify"}), 0);
    ASSERT_TRUE(m_app.ContextHelp().IsLoaded());
    // Opening the same file again gives the copy already mapped, so its g_lastCall holds what the
    // app's call left there.
    platform::SharedLibrary same;
    ASSERT_TRUE(same.open(library));
    auto lastCall = reinterpret_cast<const char* (*)()>(same.resolve("FakeCshLastCall"));
    ASSERT_NE(lastCall, nullptr);
    EXPECT_STREQ(lastCall(), "Setupvet.hlp 1");
    // 7 is the fixed result of the fake, which shows that the call reaches it; without a loaded
    // library Initialize gives 0, as at the end of this test.
    EXPECT_EQ(m_app.ContextHelp().Initialize("x", 2), 7);

    // A library without both entry points is none (a new file: the loaded one stays mapped).
    same.close();
    m_app.ContextHelp().Unload();
    std::filesystem::remove(library);
    tools_testing::writeFile(library, "not a library");
    EXPECT_FALSE(m_app.ContextHelp().Load(m_folder.path()));
    EXPECT_EQ(m_app.ContextHelp().Initialize("x", 2), 0);
}

} // namespace
} // namespace setupvet
