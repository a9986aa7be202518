// The backup job: the run's exit codes and output for each command line, the backup directory,
// the disk-space check, the log file, the exit code after failed categories, and path checks.
#include "job_fixture.h"

#include <tools/backup/job_messages.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace resquire {
namespace {

using test_support::FakeCategory;
using tools_testing::readFile;

// Drives the job through whole command lines, mostly with fake categories, and checks the exit
// code, the output and the folders made. A fake is entered under its flag's bit, such as 0x10 for
// /s, and answers with a chosen code, size or error count, so the job's own decisions are tested
// without real backups. Where calls are recorded, the fakes write into a vector owned by the test,
// which shows what was asked of them and for which directory. A few tests call the text functions
// and CheckPath directly.
class BackupJobTest : public test_support::JobTest {
protected:
    // The usage names the running program, here the test binary.
    std::vector<std::string> usage() const {
        return usageLines(std::filesystem::read_symlink("/proc/self/exe").filename().string());
    }
    std::string folder(const std::string& name) const { return (m_folder / name).string(); }
};

TEST_F(BackupJobTest, EachCommandLineEndsWithItsCodeAndOutput) {
    const std::string saves = folder("s");
    struct Row {
        std::vector<std::string> arguments;
        std::uint32_t code;
        bool usage;
    };
    // Order matters: "-?" before "-save" is a wrong command line with code 2, while after the
    // switch and its directory it asks for the usage and gives 0. Joined flags such as "/d/r" and
    // words without a sign are refused.
    const Row rows[] = {
        {{}, 0, true},
        {{"-?"}, 0, true},
        {{"/?", "/a"}, 0, true},
        {{"-?", "-save", saves}, 2, true},
        {{"-save", saves, "-?"}, 0, true},
        {{"/d/r"}, 2, true},
        {{"/d", "all"}, 2, true},
        {{"-x"}, 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.arguments));
        EXPECT_EQ(run(row.arguments), row.code);
        ASSERT_FALSE(console.lines.empty());
        EXPECT_TRUE(console.lines.front().starts_with(
            "Resquire configuration backup, version 1.0.0, build "))
            << console.lines.front();
        EXPECT_EQ(afterBanner(), usage());
    }
    // One row names the folder after -save and still ends with the usage and code 0. The folder
    // must not have been made on the way.
    EXPECT_FALSE(std::filesystem::exists(saves));

    // Without the ini file even the request for help fails, with code 6 and no usage.
    std::filesystem::remove(m_home / "Resquire.ini");
    EXPECT_EQ(run({"-?"}), 6u);
    EXPECT_EQ(afterBanner(), std::vector<std::string>{"Error: Unable to open ini-file."});
    // A wrong command line is told before the ini file is looked for.
    EXPECT_EQ(run({"-x"}), 2u);
}

TEST_F(BackupJobTest, TheBackupDirectoryIsTheGivenOneOrBelowTheInstallation) {
    registerInstallation(m_folder / "install");
    std::vector<std::string> calls;
    const std::map<std::uint32_t, FakeCategory::Answers> one = {{0x10, {.calls = &calls}}};
    struct Row {
        std::vector<std::string> arguments;
        std::string directory;
    };
    // A separator at the end, of either kind, adds "Resquire" to the directory, while a name
    // without one is used as it is. In the fourth row "/s" is read as a flag and not as the
    // directory, so the place below the installation is taken.
    const Row rows[] = {
        {{"-save", folder("Saves") + "/", "/s"}, folder("Saves") + "/Resquire"},
        {{"-save", folder("Saves") + "\\", "/s"}, folder("Saves") + "/Resquire"},
        {{"-save", folder("Saves"), "/s"}, folder("Saves")},
        {{"-save", "/s"}, folder("install") + "/Resquire"},
        {{"/s", "-restore", folder("Other")}, folder("Other")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.directory);
        // The vector is shared by the rows. Clearing it makes sure that the last call belongs to
        // this run.
        calls.clear();
        EXPECT_EQ(run(row.arguments, one), 0u);
        // An ASSERT is needed here, since back() on an empty vector is undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_TRUE(calls.back().ends_with(" " + row.directory)) << calls.back();
    }
    // A save without a flag makes the backup directory and copies nothing.
    EXPECT_EQ(run({"-save", folder("Empty")}), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "Empty"));
    EXPECT_EQ(afterBanner(), std::vector<std::string>{"Number of errors: 0"});
    // The restore does not look at the backup directory; its categories tell what is missing.
    EXPECT_EQ(run({"-restore", "/nonexistent/x"}), 0u);
    EXPECT_FALSE(std::filesystem::exists("/nonexistent"));
    // Unlike the restore, these two modes check the directory first, and here not even its first
    // level exists.
    for (const char* mode : {"-save", "-space"}) {
        EXPECT_EQ(run({mode, "/nonexistent/x"}), 23u);
        EXPECT_EQ(afterBanner(),
                  (std::vector<std::string>{"Error: Invalid backup path.", "Number of errors: 1"}));
    }
}

TEST_F(BackupJobTest, WithoutARegistrationEveryModeFailsWithCode3) {
    for (const char* mode : {"-save", "-restore", "-space"}) {
        EXPECT_EQ(run({mode, folder("s"), "/a"}), 3u);
        EXPECT_EQ(afterBanner(),
                  (std::vector<std::string>{"Error: Kyr installation directory not found.",
                                            "Number of errors: 1"}));
    }
    // A registration without its server's path is none either.
    registerInstallation(m_folder / "install");
    platform::RegistryStore store(m_registryFolder);
    // Only the class entries are deleted and the rest of the registration stays, so the run gets
    // past its first part and fails for want of the server's path.
    ASSERT_TRUE(
        platform::deleteKeyTree(store, platform::Hive::LocalMachine, "Software\\Classes\\CLSID")
            .ok());
    EXPECT_EQ(run({"-space"}), 3u);
}

TEST_F(BackupJobTest, ASaveNeedingMoreThanIsFreeCopiesNothing) {
    registerInstallation(m_folder / "install");
    std::vector<std::string> calls;
    const std::uint64_t huge = 1ull << 60;
    // Each category asks for 2 to the power of 59 bytes, so only their sum reaches 2 to the power
    // of 60. In MB that is 2 to the power of 40, the 1099511627776.00 expected below.
    const std::map<std::uint32_t, FakeCategory::Answers> needy = {
        {0x01, {.bytes = huge / 2, .calls = &calls}}, {0x04, {.bytes = huge / 2, .calls = &calls}}};
    EXPECT_EQ(run({"-save", folder("b") + "/", "/d", "/m"}, needy), 22u);
    ASSERT_EQ(afterBanner().size(), 3u);
    EXPECT_TRUE(afterBanner()[0].starts_with("Available disk space: "));
    EXPECT_TRUE(afterBanner()[0].ends_with(" Requested disk space: 1099511627776.00 MB"));
    EXPECT_EQ(afterBanner()[1], "Error: Available disk space to small.");
    EXPECT_EQ(afterBanner()[2], "Number of errors: 1");
    // The refusal comes before the backup directory is made, so a save that does not fit leaves no
    // empty folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "b"));
    // Two categories and two calls: each was asked for its size, and a save would have added more
    // entries.
    EXPECT_EQ(calls.size(), 2u) << "measured, never saved";

    // A size that could not be measured is left out of the sum.
    const std::map<std::uint32_t, FakeCategory::Answers> unmeasured = {
        {0x01, {.code = 9, .bytes = huge}}, {0x04, {.bytes = 10}}};
    // The failed category's size is ignored, so 10 bytes remain, but its code 9 is still the exit
    // code. The error count stays 0.
    EXPECT_EQ(run({"-space", folder("b") + "/", "/d", "/m"}, unmeasured), 9u);
    ASSERT_EQ(afterBanner().size(), 2u);
    EXPECT_TRUE(afterBanner()[0].ends_with(" Requested disk space: 10 bytes"));
    EXPECT_EQ(afterBanner()[1], "Number of errors: 0");

    // -space tells the sizes whatever they are, and counts no error for them.
    EXPECT_EQ(run({"-space", folder("b") + "/", "/d", "/m"}, needy), 0u);
    EXPECT_EQ(afterBanner().size(), 2u);
    EXPECT_EQ(afterBanner()[1], "Number of errors: 0");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "b"));
}

TEST_F(BackupJobTest, SizesAreTextsInBytesKilobytesOrMegabytes) {
    // The unit changes at 1024 and at 1048576 bytes, and the value is rounded after the unit is
    // chosen: 1048575 is still in kB and shows as 1024.00. MB is the largest unit, so 3221225472
    // gives 3072.00 MB.
    const std::pair<std::uint64_t, const char*> rows[] = {
        {0, "0 bytes"},       {512, "512 bytes"},         {1023, "1023 bytes"},
        {1024, "1.00 kB"},    {1536, "1.50 kB"},          {1048575, "1024.00 kB"},
        {1048576, "1.00 MB"}, {3221225472, "3072.00 MB"}, {1ull << 40, "1048576.00 MB"},
    };
    for (const auto& [bytes, text] : rows) {
        EXPECT_EQ(sizeText(bytes), text) << bytes;
    }
    EXPECT_EQ(diskSpaceLine(1536, 512),
              "Available disk space: 1.50 kB Requested disk space: 512 bytes");
}

TEST_F(BackupJobTest, UsageAndCopyLinesHaveTheirLayout) {
    const std::vector<std::string> lines = usageLines("resquire");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Usage: resquire -switch /flags");
    EXPECT_EQ(lines[3], "Switches:");
    EXPECT_EQ(lines[4], "-save [directory name]     (save configuration)");
    // The explanations start in one column: "-save [directory name]" has 22 characters and five
    // spaces follow, so the bracket is at index 27.
    EXPECT_EQ(lines[4].find('('), 27u);
    EXPECT_EQ(lines[6].find('('), 27u);
    EXPECT_EQ(lines[15], "/fcs                       (FCS methodes database)");
    EXPECT_EQ(lines[19], "/log [filename]            (generate log file)");

    EXPECT_EQ(copyLine("a", "b", 1), "Copy a --> b     ok");
    EXPECT_EQ(copyLine("a", "b", 2), "Copy a --> b     file not exist");
    EXPECT_EQ(copyLine("a", "b", 3), "Copy a --> b     error");
    // A result other than 1, 2 or 3 gives an empty word, but the line keeps its five spaces.
    EXPECT_EQ(copyLine("a", "b", 7), "Copy a --> b     ");
    EXPECT_EQ(errorMessage(99), "Error: Undefined.");
}

TEST_F(BackupJobTest, TheLogRepeatsTheReportsAfterItOpened) {
    registerInstallation(m_folder / "install");
    const std::map<std::uint32_t, FakeCategory::Answers> failing = {{0x10, {.code = 17}}};
    // The name after /log ends with a slash, so it is a folder, which is made, and the log gets
    // the name Resquire.log in it.
    EXPECT_EQ(run({"-save", folder("b"), "/s", "/log", folder("l") + "/"}, failing), 17u);
    const std::string log = readFile(m_folder / "l" / "Resquire.log");
    // A category that fails as a whole gives its message and the exit code but adds nothing to the
    // error count, hence the 0.
    EXPECT_EQ(log, "Error: Scanner files not found.\r\nNumber of errors: 0\r\n");
    EXPECT_EQ(afterBanner(),
              (std::vector<std::string>{"Error: Scanner files not found.", "Number of errors: 0"}));

    // Without a name the log is beside the program; an old log is overwritten.
    tools_testing::writeFile(m_home / "Resquire.log", std::string(10000, 'x'));
    EXPECT_EQ(run({"-space", folder("b"), "/log"}), 0u);
    const std::string beside = readFile(m_home / "Resquire.log");
    EXPECT_TRUE(beside.starts_with("Available disk space: ")) << beside;
    EXPECT_TRUE(beside.ends_with("\r\nNumber of errors: 0\r\n"));
    EXPECT_EQ(beside.find('x'), std::string::npos);
    // Usage and banner never go there.
    EXPECT_EQ(run({"/log", folder("u.log")}), 0u);
    // This run has no switch, so it prints only the banner and the usage. The log is made but
    // stays empty.
    EXPECT_EQ(readFile(m_folder / "u.log"), "");

    // A log another run holds is not taken over: that run's log stays whole.
    const int held = ::open((m_folder / "u.log").c_str(), O_WRONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::write(held, "first run\r\n", 11), 11);
    // A flock lock belongs to the open file and not to the process, so the run's own open of the
    // log conflicts with this one although both happen in the same process.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(run({"-space", "/log", folder("u.log")}), 21u);
    // The run stops at the log: there is no disk space line and not even a count of errors.
    EXPECT_EQ(afterBanner(), std::vector<std::string>{"Error: Unable to create log-file."});
    // The content must survive, so the lock has to be taken before the log is emptied.
    EXPECT_EQ(readFile(m_folder / "u.log"), "first run\r\n");
    ::close(held);
    // A log below a file cannot be made.
    EXPECT_EQ(run({"-space", "/log", folder("u.log") + "/x.log"}), 21u);
}

TEST_F(BackupJobTest, TheExitCodeIsTheLastFailureOfACategory) {
    registerInstallation(m_folder / "install");
    struct Row {
        std::map<std::uint32_t, FakeCategory::Answers> categories;
        std::uint32_t code;
        const char* errors;
    };
    // A category can fail in two ways: by returning a code, or by counting errors under its own
    // code. Of two failures of the same kind the later one decides. In the fourth row the returned
    // 17 stands although a later category counted an error under 25. The counts are added up: 1
    // and 3 give 4.
    const Row rows[] = {
        // The scanner files (0x10) run before the firmware parameters (0x20).
        {{{0x10, {.code = 17}}, {0x20, {}}}, 17, "Number of errors: 0"},
        {{{0x10, {.errors = 2, .categoryCode = 17}}, {0x20, {}}}, 17, "Number of errors: 2"},
        {{{0x10, {.code = 17}}, {0x20, {.code = 25}}}, 25, "Number of errors: 0"},
        {{{0x10, {.code = 17}}, {0x20, {.errors = 1, .categoryCode = 25}}},
         17,
         "Number of errors: 1"},
        {{{0x10, {.errors = 1, .categoryCode = 17}}, {0x20, {.errors = 3, .categoryCode = 25}}},
         25,
         "Number of errors: 4"},
        {{{0x10, {}}, {0x20, {}}}, 0, "Number of errors: 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        for (const char* mode : {"-save", "-restore"}) {
            EXPECT_EQ(run({mode, folder("b"), "/s", "/f"}, row.categories), row.code) << mode;
            // The count is the last line in both modes, also when the run ends with 0.
            EXPECT_EQ(console.lines.back(), row.errors);
        }
    }
}

TEST_F(BackupJobTest, CheckPathLeavesTheDeepestLevelThatExists) {
    CBackupJob job({}, console);
    std::filesystem::create_directories(m_folder / "a");
    std::string path = folder("a") + "/b/c";
    // The path is changed in place: without permission to make folders, "a/b/c" is cut back to
    // "a", the part that exists. The result is still true because something was left.
    EXPECT_TRUE(job.CheckPath(path, false));
    EXPECT_EQ(path, folder("a"));
    path = "/nonexistent/x";
    // Here nothing but the root exists, so the path ends up empty and the call fails.
    EXPECT_FALSE(job.CheckPath(path, false));
    EXPECT_EQ(path, "");
    path = folder("a") + "\\b/c";
    // With true the missing folders are made and the path is kept whole, its backslash turned into
    // a slash.
    EXPECT_TRUE(job.CheckPath(path, true));
    EXPECT_EQ(path, folder("a") + "/b/c");
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "a" / "b" / "c"));
    tools_testing::writeFile(m_folder / "file", "x");
    path = folder("file") + "/below";
    // A file cannot hold a folder, so the call fails, and the path is left at the file, the
    // deepest level that exists.
    EXPECT_FALSE(job.CheckPath(path, true));
    EXPECT_EQ(path, folder("file"));
    // The directory ends with a slash, so a file name can be appended to it directly.
    EXPECT_EQ(job.GetProgramDirectory(), m_home.string() + "/");
}

} // namespace
} // namespace resquire
