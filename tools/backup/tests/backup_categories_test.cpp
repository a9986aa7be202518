// Resquire's categories as its ini file names their items: file lists, macros, the database and
// registry keys saved, restored and measured in a temporary installation, registry and backup
// folder; names and files that would reach outside their place are refused.
#include "job_fixture.h"

#include <tools/backup/backup_categories.h>

#include <platform/base/paths.h>
#include <platform/database/database.h>
#include <platform/registry/reg_tree.h>
#include <platform/registry/registry_draft.h>

#include <sys/stat.h>

namespace resquire {
namespace {

using platform::Hive;
using tools_testing::readFile;
using tools_testing::writeFile;

// Runs the program with its real categories against a temporary installation, registry and backup
// folder, and compares exit codes, console lines and the files or keys left behind. The
// constructor registers the installation, a test then writes the ini file and the sources, and
// runResquire saves or restores them. The store opened here lies on the fixture's registry folder,
// so keys set through it are the ones a run finds. Most restore checks change or delete the source
// after a save, so that only the backup can bring the old content back.
class CategoriesTest : public test_support::JobTest {
protected:
    // Default member initializers run before this body, so m_install is already set although it is
    // declared further down.
    CategoriesTest() { registerInstallation(m_install); }

    void ini(const std::string& text) { writeFile(m_home / "Resquire.ini", text); }
    std::string path(const std::filesystem::path& p) const { return p.string(); }
    // The last argument of open lets a missing key be made, so tests can name keys that do not
    // exist yet. The check is an EXPECT because ASSERT macros return without a value and cannot
    // stand in a function that returns one.
    platform::RegistryKey key(Hive hive, const std::string& path) {
        auto opened = platform::RegistryKey::open(m_store, hive, path, true);
        EXPECT_TRUE(opened.ok());
        return std::move(opened).value();
    }
    // A key that cannot be read gives an empty tree, so callers can compare two states with ==
    // without testing for a missing key first.
    platform::internal::RegTree tree(Hive hive, const std::string& path) {
        auto read = platform::readKeyTree(*m_store, hive, path);
        return read ? read->content() : platform::internal::RegTree();
    }
    // Spells out the expected line, five spaces before the word included, instead of calling the
    // program's copyLine, so a change of the layout shows up here. Registry paths can be passed
    // too: on this platform a backslash is an ordinary character in a path.
    std::string copy(const std::filesystem::path& from, const std::filesystem::path& to,
                     const char* word) const {
        return "Copy " + from.string() + " --> " + to.string() + "     " + word;
    }

    std::filesystem::path m_install = m_folder / "install";
    std::filesystem::path m_backup = m_folder / "b";
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_registryFolder);
};

TEST_F(CategoriesTest, AFileListSavesWhatItListsAndCountsWhatIsMissing) {
    // Number counts the entries, which are numbered from 0: 3 stands for the names 0, 1 and 2.
    ini("[Scanner Files]\r\nFilePath=\\bin\r\nNumber=3\r\n0=a.bin\r\n1=missing.bin\r\n2=c.bin\r\n");
    writeFile(m_install / "bin" / "a.bin", "a");
    writeFile(m_install / "bin" / "c.bin", "c");
    // A missing file does not end the list: c.bin after it is still copied, and the run ends with
    // the scanner files' code 17. The backup folder is flat, so "bin" does not appear in the
    // target paths.
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/s"}), 17u);
    EXPECT_EQ(
        afterBanner(),
        (std::vector<std::string>{
            copy(m_install / "bin" / "a.bin", m_backup / "a.bin", "ok"),
            copy(m_install / "bin" / "missing.bin", m_backup / "missing.bin", "file not exist"),
            copy(m_install / "bin" / "c.bin", m_backup / "c.bin", "ok"), "Number of errors: 1"}));
    EXPECT_EQ(readFile(m_backup / "c.bin"), "c");

    // Restored into the folder, which is made when missing; the missing one is told again.
    std::filesystem::remove_all(m_install / "bin");
    // The save could not store missing.bin, so the restore fails on the same entry and gives 17
    // again.
    EXPECT_EQ(runResquire({"-restore", path(m_backup), "/s"}), 17u);
    EXPECT_EQ(readFile(m_install / "bin" / "a.bin"), "a");
    EXPECT_EQ(console.lines[2],
              copy(m_backup / "missing.bin", m_install / "bin" / "missing.bin", "file not exist"));
}

TEST_F(CategoriesTest, AListWithoutItsNumberOrWithAGapCopiesNothing) {
    // The file lies in the folder used when the ini file names no FilePath, so in the first three
    // rows only the list itself can keep it from being copied.
    writeFile(m_install / "bin" / "a.bin", "a");
    struct Row {
        const char* section;
        std::uint32_t code;
        std::vector<std::string> lines;
    };
    // A missing or negative Number is an empty list and succeeds with 0. A gap or a missing folder
    // gives 18 with its own message, yet the error count stays 0, because it was no failed copy.
    const Row rows[] = {
        {"[Pinhole Files]\r\n0=a.bin\r\n", 0, {"Number of errors: 0"}},
        {"[Pinhole Files]\r\nNumber=-1\r\n0=a.bin\r\n", 0, {"Number of errors: 0"}},
        {"[Pinhole Files]\r\nNumber=3\r\n0=a.bin\r\n2=a.bin\r\n",
         18,
         {"Error: Pinhole files not found.", "Number of errors: 0"}},
        {"[Pinhole Files]\r\nFilePath=\\nowhere\r\nNumber=1\r\n0=a.bin\r\n",
         18,
         {"Error: Pinhole files not found.", "Number of errors: 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.section);
        ini(row.section);
        EXPECT_EQ(runResquire({"-save", path(m_backup), "/p"}), row.code);
        EXPECT_EQ(afterBanner(), row.lines);
        // In the row with the gap, entry 0 is valid and comes before the hole. Its absence shows
        // that the list is read to its end before the first copy.
        EXPECT_FALSE(std::filesystem::exists(m_backup / "a.bin"));
    }
}

TEST_F(CategoriesTest, FolderPathsAreBelowTheInstallationOrAbsoluteAndNamesStayInside) {
    writeFile(m_folder / "calib" / "k.bin", "k");
    writeFile(m_folder / "secret", "s");
    // Entry 1 climbs out of the folder and entry 2 is an absolute path. Both lead to a file that
    // exists, so they must be refused for their names and not reported as missing.
    ini("[FCS Methods Files]\r\nFilePath=" + path(m_folder / "calib") +
        "\r\nNumber=3\r\n0=k.bin\r\n1=../secret\r\n2=" + path(m_folder / "secret") + "\r\n");
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/fcs"}), 24u);
    // The third line is joined as text because the path operator / drops its left side when the
    // right side is absolute. The entry with ".." can use the operator, which does not normalize.
    EXPECT_EQ(afterBanner(),
              (std::vector<std::string>{
                  copy(m_folder / "calib" / "k.bin", m_backup / "k.bin", "ok"),
                  copy(m_folder / "calib" / "../secret", m_backup / "../secret", "error"),
                  "Copy " + path(m_folder / "calib") + "/" + path(m_folder / "secret") + " --> " +
                      path(m_backup) + "/" + path(m_folder / "secret") + "     error",
                  "Number of errors: 2"}));
    EXPECT_EQ(std::filesystem::directory_iterator(m_backup)->path().filename(), "k.bin");
    // From the backup folder "../secret" leads to this same file, so its content shows that
    // nothing was written through the refused name.
    EXPECT_EQ(readFile(m_folder / "secret"), "s");

    // The category is used directly here, with a job that has no arguments, to see the folder it
    // picks when its section has no FilePath.
    CBackupJob job({}, console);
    CScannerFilesCategory scanner(job, path(m_backup), path(m_home / "Resquire.ini"));
    std::string folder;
    ini("[Scanner Files]\r\n");
    EXPECT_TRUE(scanner.GetFileDirectory(folder, true));
    EXPECT_EQ(folder, path(m_install / "bin"));
}

TEST_F(CategoriesTest, RegistryKeysAreSavedAsTextAndComeBackOnlyWhereTheyWere) {
    // The second name contains a backslash, which would put its backup into a subfolder. The
    // second section has no Number.
    ini("[Registry Entries CurrentUser]\r\nRegistrySubKey=Software\\Maker\r\nNumber=2\r\n"
        "0=A\r\n1=Sub\\Key\r\n"
        "[Registry Entries LocalMachine]\r\nRegistrySubKey=Software\\Maker\r\n");
    ASSERT_TRUE(key(Hive::CurrentUser, "Software\\Maker\\A").setString("v", "saved").ok());
    ASSERT_TRUE(key(Hive::CurrentUser, "Software\\Maker\\A\\Deeper").setDword("d", 1).ok());
    const auto original = tree(Hive::CurrentUser, "Software\\Maker\\A");
    const std::filesystem::path saved = m_backup / "CURRENT_USER_A.reg";
    // An older backup is already in place and is made read-only on the next line; the save must
    // replace it all the same.
    writeFile(saved, "an old backup");
    ::chmod(saved.c_str(), 0444);

    // The refused Sub\Key is the one counted error. The message "Registry entry not found." sets
    // no further count, but the run ends with 19.
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/r"}), 19u);
    EXPECT_EQ(afterBanner(), (std::vector<std::string>{
                                 copy("CURRENT_USER\\Software\\Maker\\A", saved, "ok"),
                                 copy("CURRENT_USER\\Software\\Maker\\Sub\\Key",
                                      m_backup / "CURRENT_USER_Sub/Key.reg", "error"),
                                 "Error: Registry entry not found.", "Number of errors: 1"}));
    // The header shows that the text format was written and that the old read-only content is
    // gone.
    EXPECT_TRUE(readFile(saved).starts_with("REGEDIT4\r\n"));

    // Both sections take the current user's root when they name none.
    ini("[Registry Entries CurrentUser]\r\nRegistrySubKey=Software\\Maker\r\nNumber=1\r\n0=A\r\n"
        "[Registry Entries LocalMachine]\r\nRegistrySubKey=Software\\Maker\r\nNumber=1\r\n0=B\r\n");
    // This save also renews the backup of A while its value is still "saved"; the restore below
    // relies on that.
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/r"}), 0u);
    EXPECT_TRUE(std::filesystem::exists(m_backup / "CURRENT_USER_B.reg"));
    EXPECT_TRUE(
        platform::RegistryKey::open(m_store, Hive::CurrentUser, "Software\\Maker\\B", false).ok())
        << "a listed key that is missing is made empty";

    ASSERT_TRUE(key(Hive::CurrentUser, "Software\\Maker\\A").setString("v", "changed").ok());
    EXPECT_EQ(runResquire({"-restore", path(m_backup), "/r"}), 0u);
    // The comparison covers the whole tree, so the subkey Deeper must have come through the text
    // file as well as the value.
    EXPECT_TRUE(tree(Hive::CurrentUser, "Software\\Maker\\A") == original);
    EXPECT_EQ(console.lines[1], copy(saved, "CURRENT_USER\\Software\\Maker\\A", "ok"));

    // An edited backup that names another key is refused whole.
    writeFile(saved,
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Maker\\A]\r\n\"v\"=\"edited\"\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n\"x\"=\"planted\"\r\n");
    // The whole hive is recorded, not only Software\Other, so a change anywhere in it would be
    // noticed.
    const auto machineBefore = tree(Hive::LocalMachine, "");
    EXPECT_EQ(runResquire({"-restore", path(m_backup), "/r"}), 19u);
    EXPECT_EQ(console.lines[1], copy(saved, "CURRENT_USER\\Software\\Maker\\A", "error"));
    EXPECT_TRUE(tree(Hive::LocalMachine, "") == machineBefore);
    // The file's first section names the right key and would set "edited". The unchanged tree
    // shows that the sections are checked before the first value is written.
    EXPECT_TRUE(tree(Hive::CurrentUser, "Software\\Maker\\A") == original);
}

TEST_F(CategoriesTest, MacrosAreEveryKvbFileOfTheirFolder) {
    // The section has no Number and no names: for macros the folder's content decides, not a list
    // in the ini file.
    ini("[Macro Files]\r\n");
    writeFile(m_install / "macro" / "one.kvb", "1");
    writeFile(m_install / "macro" / "TWO.KVB", "2");
    writeFile(m_install / "macro" / "notes.txt", "n");
    // TWO.KVB must be found too, so the extension is compared without regard to case.
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/m"}), 0u);
    EXPECT_TRUE(std::filesystem::exists(m_backup / "one.kvb"));
    EXPECT_TRUE(std::filesystem::exists(m_backup / "TWO.KVB"));
    EXPECT_FALSE(std::filesystem::exists(m_backup / "notes.txt"));

    // This macro was never saved from the installation. It is restored because a restore goes by
    // the .kvb files in the backup folder.
    writeFile(m_backup / "brought.kvb", "b");
    writeFile(m_install / "macro" / "one.kvb", "changed");
    EXPECT_EQ(runResquire({"-restore", path(m_backup), "/m"}), 0u);
    EXPECT_EQ(readFile(m_install / "macro" / "one.kvb"), "1");
    EXPECT_EQ(readFile(m_install / "macro" / "brought.kvb"), "b");

    std::filesystem::remove_all(m_install / "macro");
    // A missing macro folder is counted as an error, unlike the missing pinhole folder, which
    // leaves the count at 0.
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/m"}), 16u);
    EXPECT_EQ(afterBanner(),
              (std::vector<std::string>{"Error: Macro files not found.", "Number of errors: 1"}));
}

TEST_F(CategoriesTest, TheDatabaseIsCopiedWholeAndRestoredIntoTheLiveFile) {
    ini("[Hardware Database]\r\n");
    const std::filesystem::path live = m_install / "Database" / "Config.mdb";
    std::filesystem::create_directories(live.parent_path());
    ASSERT_TRUE(platform::Database::create(live, "CREATE TABLE [T] ([Name] TEXT)").ok());
    // The connection stays open across the save and the restore, as in a program that is using the
    // database meanwhile.
    auto db = platform::Database::open(live, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute("INSERT INTO [T] ([Name]) VALUES (?)", {"saved"}));
    // The database file exists, but no registry value names it yet, so the category reports it as
    // not found.
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/d"}), 9u);
    EXPECT_EQ(afterBanner(), (std::vector<std::string>{"Error: Kyr hardware database not found.",
                                                       "Number of errors: 1"}));
    // The value carries a drive letter and forward slashes. The copy line expected below shows the
    // plain path, so the "C:" has to be removed before the file is used.
    ASSERT_TRUE(key(Hive::LocalMachine, "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database")
                    .setString("Path", "C:" + platform::toForwardSlashes(path(live)))
                    .ok());
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/d"}), 0u);
    EXPECT_EQ(console.lines[1], copy(live, m_backup / "Config.mdb", "ok"));

    ASSERT_TRUE(db->execute("UPDATE [T] SET [Name] = ?", {"changed"}));
    // The inode number is taken before the restore. It would differ afterwards if the file were
    // replaced by a new one instead of being written in place, and the open connection would then
    // keep reading the old file.
    struct stat before {};
    ASSERT_EQ(::stat(live.c_str(), &before), 0);
    EXPECT_EQ(runResquire({"-restore", path(m_backup), "/d"}), 0u);
    auto rows = db->query("SELECT [Name] FROM [T]");
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0][0].rawText(), "saved") << "the open connection reads the restored content";
    struct stat after {};
    ASSERT_EQ(::stat(live.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    // A "database" that is no SQLite file is copied byte for byte; a missing one is made.
    db->close();
    writeFile(m_backup / "Config.mdb", "plain bytes");
    std::filesystem::remove_all(live.parent_path());
    EXPECT_EQ(runResquire({"-restore", path(m_backup), "/d"}), 0u);
    EXPECT_EQ(readFile(live), "plain bytes");

    std::uint64_t bytes = 0;
    CBackupJob job({}, console);
    CDatabaseCategory category(job, path(m_backup), path(m_home / "Resquire.ini"));
    // The return value is the error code and the size comes back through the argument: "plain
    // bytes" has 11 characters.
    EXPECT_EQ(category.RequiredSpace(bytes), 0u);
    EXPECT_EQ(bytes, 11u);
}

TEST_F(CategoriesTest, ASaveOfAllFillsOneFolderAndTheLogRepeatsEveryCopy) {
    // The sections list one file or key each, apart from the macros, which need no list, and the
    // firmware, whose Number=0 adds no copy. With the database that makes seven copies.
    ini("[Macro Files]\r\n"
        "[Scanner Files]\r\nNumber=1\r\n0=KF_LOG.bin\r\n"
        "[Pinhole Files]\r\nNumber=1\r\n0=PINHOLE.ADJ\r\n"
        "[FCS Methods Files]\r\nFilePath=\\METHODS\r\nNumber=1\r\n0=Methods.mdb\r\n"
        "[Firmware Parameter]\r\nNumber=0\r\n"
        "[Registry Entries CurrentUser]\r\nRegistrySubKey=Software\\Maker\r\nNumber=1\r\n0=UI\r\n"
        "[Registry Entries LocalMachine]\r\nRegistryKey=LOCAL_MACHINE\r\n"
        "RegistrySubKey=Software\\Maker\r\nNumber=1\r\n0=Mavik\r\n");
    const std::filesystem::path live = m_install / "Database" / "Config.mdb";
    std::filesystem::create_directories(live.parent_path());
    ASSERT_TRUE(platform::Database::create(live, "CREATE TABLE [T] ([Name] TEXT)").ok());
    ASSERT_TRUE(key(Hive::LocalMachine, "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database")
                    .setString("Path", path(live))
                    .ok());
    writeFile(m_install / "macro" / "m.kvb", "m");
    writeFile(m_install / "bin" / "KF_LOG.bin", "k");
    writeFile(m_install / "bin" / "PINHOLE.ADJ", "p");
    std::filesystem::create_directories(m_install / "METHODS");
    ASSERT_TRUE(platform::Database::create(m_install / "METHODS" / "Methods.mdb",
                                           "CREATE TABLE [M] ([x] TEXT)")
                    .ok());
    ASSERT_TRUE(key(Hive::CurrentUser, "Software\\Maker\\UI").setDword("d", 1).ok());
    ASSERT_TRUE(key(Hive::LocalMachine, "Software\\Maker\\Mavik").setDword("d", 2).ok());

    // The trailing slash asks for a folder "Resquire" below the given one, which is why the files
    // are looked for there.
    EXPECT_EQ(runResquire({"-space", path(m_backup) + "/", "/a"}), 0u);
    EXPECT_TRUE(console.lines[1].starts_with("Available disk space: "));
    EXPECT_EQ(
        runResquire({"-save", path(m_backup) + "/", "/a", "/log", path(m_folder / "save.log")}),
        0u);
    const std::filesystem::path folder = m_backup / "Resquire";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator has no fixed order. Sorting goes by byte value, so capitals come first:
    // "CURRENT_USER_UI.reg" before "Config.mdb", and "m.kvb" last.
    std::sort(names.begin(), names.end());
    // The exact list also shows that no temporary file is left beside the copies.
    EXPECT_EQ(names, (std::vector<std::string>{"CURRENT_USER_UI.reg", "Config.mdb", "KF_LOG.bin",
                                               "LOCAL_MACHINE_Mavik.reg", "Methods.mdb",
                                               "PINHOLE.ADJ", "m.kvb"}));
    std::string console_text;
    for (std::size_t i = 1; i < console.lines.size(); ++i) {
        console_text += console.lines[i] + "\r\n";
    }
    EXPECT_EQ(readFile(m_folder / "save.log"), console_text);
    EXPECT_EQ(console.lines.size(), 1u + 7 + 1) << "seven copies and the count";
}

TEST_F(CategoriesTest, AReadOnlyBackupFolderGivesErrorLinesAndANonZeroExit) {
    ini("[Scanner Files]\r\nNumber=2\r\n0=a.bin\r\n1=b.bin\r\n");
    writeFile(m_install / "bin" / "a.bin", "a");
    writeFile(m_install / "bin" / "b.bin", "b");
    std::filesystem::create_directories(m_backup);
    tools_testing::ReadOnlyFolder readOnly(m_backup);
    // Permission bits do not stop every user, root for one, so the test is skipped where the
    // folder cannot be made read-only.
    if (!readOnly.made()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    // Both sources exist, so the word is "error" and not "file not exist". The second copy is
    // still tried after the first has failed, which gives the count of 2.
    EXPECT_EQ(runResquire({"-save", path(m_backup), "/s"}), 17u);
    EXPECT_EQ(afterBanner(), (std::vector<std::string>{
                                 copy(m_install / "bin" / "a.bin", m_backup / "a.bin", "error"),
                                 copy(m_install / "bin" / "b.bin", m_backup / "b.bin", "error"),
                                 "Number of errors: 2"}));
}

TEST_F(CategoriesTest, HostileIniFilesAreReadWithinTheirBuffers) {
    writeFile(m_install / "bin" / "a.bin", "a");
    std::string noise(128 * 1024, '\0');
    // A fixed seed makes the noise the same in each run, so a failure can be repeated. The
    // unsigned arithmetic wraps at 32 bits, and the top byte is taken because the low bits of such
    // a generator repeat quickly. The first state is 1222621274, whose top byte is 72.
    std::uint32_t state = 5;
    for (char& c : noise) {
        state = state * 1103515245 + 12345;
        c = static_cast<char>(state >> 24);
    }
    // The long texts are 1 MiB each and stand in turn for a file name, a folder and a key name.
    // The noise is used alone and after a valid section, and may contain null bytes.
    const std::string cases[] = {
        "[Scanner Files]\r\nNumber=1\r\n0=" + std::string(1024 * 1024, 'a') + "\r\n",
        "[Scanner Files]\r\nFilePath=\\" + std::string(1024 * 1024, 'b') +
            "\r\nNumber=1\r\n0=a.bin\r\n",
        noise,
        "[Registry Entries CurrentUser]\r\nNumber=1\r\n0=" + std::string(1024 * 1024, 'k') +
            "\r\n" + noise,
    };
    for (const std::string& text : cases) {
        ini(text);
        const std::uint32_t code = runResquire({"-save", path(m_backup), "/a"});
        // The exact code depends on which category fails last, so only failure is required. No
        // database path is registered here, so /a cannot succeed completely.
        EXPECT_NE(code, 0u);
        // The count is the run's last line, so finding it shows that the run reached its normal
        // end.
        EXPECT_TRUE(console.lines.back().starts_with("Number of errors: "));
    }
}

} // namespace
} // namespace resquire
