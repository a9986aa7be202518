// Tests of stored paths, the program and per-user folders, atomic writes and the rule for files
// kept beside the program.
#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace platform;

// Sets an environment variable for the scope and restores the old value.
class ScopedEnv {
public:
    // Copies the old value before changing the variable, because setenv may invalidate the pointer
    // that getenv returned. An empty optional as value removes the variable for the scope, which
    // differs from setting it to an empty string. The change is visible to the whole process.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Objects in one scope are destroyed in reverse order, so nested changes of the same variable
    // unwind to the first value.
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests here pass string
    // literals.
    const char* m_name;
    // Empty when the variable was not set at first, which tells the destructor to remove it.
    std::optional<std::string> m_old;
};

// A fresh folder per test, removed afterwards.
class PathsTest : public ::testing::Test {
protected:
    // mkdtemp writes the chosen name over the X characters, so it needs a modifiable buffer.
    // m_root is set only once the folder exists; after a failure it stays empty.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kyr-paths-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    // Some tests take write permission away from folders, which would stop their content from
    // being deleted. The owner's rights are therefore restored first, starting with the root so
    // that it can be listed.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
        // The iterator hands out a folder before it descends into it, so the folder gets its
        // rights back in time to be opened.
        for (const auto& entry : fs::recursive_directory_iterator(m_root, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_root, ec);
    }
    // Counts direct children only, hidden names included, so a temporary file left beside the
    // target shows up as one entry too many.
    static std::size_t entriesIn(const fs::path& folder) {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path m_root;
};

TEST(StoredPaths, AcceptBothSeparatorsAndDropDriveLetters) {
    struct Case {
        std::string_view stored;
        std::string_view expected;
    };
    // A drive is one letter and a colon at the start; the digit in "1:not-a-drive" does not
    // qualify. Only these two characters go, so "C:\\Data" stays absolute through its separator
    // while "E:relative.txt" becomes a relative path.
    const Case cases[] = {
        {"C:\\Data\\Images\\a.tif", "/Data/Images/a.tif"},
        {"d:/Data\\mixed/b.mdb", "/Data/mixed/b.mdb"},
        {"Bin\\Pinhole.adj", "Bin/Pinhole.adj"},
        {"E:relative.txt", "relative.txt"},
        {"/already/posix", "/already/posix"},
        {"1:not-a-drive", "1:not-a-drive"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathFromStored(c.stored).generic_string(), c.expected) << c.stored;
    EXPECT_EQ(toForwardSlashes("a\\b/c\\"), "a/b/c/");
}

TEST(StoredPaths, JoinAndSplitAcceptBothSeparators) {
    // The operator / of std::filesystem would discard the left side if the right one were
    // absolute: "/opt/kyr" / "/bin/x" is "/bin/x". joinPath has to strip the leading separator to
    // avoid that.
    EXPECT_EQ(joinPath("/opt/kyr", "Database\\System.mdb").generic_string(),
              "/opt/kyr/Database/System.mdb");
    // A leading separator must not escape the folder.
    EXPECT_EQ(joinPath("/opt/kyr", "\\bin\\x").generic_string(), "/opt/kyr/bin/x");
    // The split is at the last separator of either kind, which belongs to neither part. Unlike
    // pathFromStored, the folder part keeps its drive letter and its mixed separators.
    EXPECT_EQ(storedFolderPart("C:\\a/b\\c.txt"), "C:\\a/b");
    EXPECT_EQ(storedFileNamePart("C:\\a/b\\c.txt"), "c.txt");
    EXPECT_EQ(storedFolderPart("c.txt"), "");
    EXPECT_EQ(storedFileNamePart("c.txt"), "c.txt");
}

TEST(Folders, ProgramFolderIsKyrHomeOrTheExecutablesFolder) {
    {
        ScopedEnv home("KYR_HOME", "/opt/kyr710");
        EXPECT_EQ(programFolder(), fs::path("/opt/kyr710"));
    }
    // Clearing the variable makes the fallback run even where KYR_HOME is set in the environment
    // of the test run. On Linux /proc/self/exe links to the running executable.
    ScopedEnv home("KYR_HOME", std::nullopt);
    EXPECT_EQ(programFolder(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(Folders, UserFoldersFollowXdgVariablesAndIgnoreRelativeOnes) {
    // Set for the whole test, so the fallback paths below do not depend on who runs it.
    ScopedEnv homeVar("HOME", "/home/tester");
    {
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(userDataFolder(), fs::path("/xdg/data/kyr710"));
        EXPECT_EQ(userConfigFolder(), fs::path("/xdg/config/kyr710"));
    }
    // One variable is relative and the other unset; both must lead to the default folder under
    // HOME.
    ScopedEnv data("XDG_DATA_HOME", "relative/data");
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(userDataFolder(), fs::path("/home/tester/.local/share/kyr710"));
    EXPECT_EQ(userConfigFolder(), fs::path("/home/tester/.config/kyr710"));
}

TEST_F(PathsTest, RuntimeFolderIsCreatedPrivate) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", m_root.string());
    auto folder = userRuntimeFolder();
    ASSERT_TRUE(folder.ok()) << folder.error().message;
    EXPECT_EQ(*folder, m_root / "kyr710");
    struct stat st;
    ASSERT_EQ(::stat(folder->c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: the owner has all rights, group
    // and others none.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(userRuntimeFolder().ok()) << "a second call accepts the folder it made";
}

TEST_F(PathsTest, PrivateFolderIsRefusedWhenOthersCanReachIt) {
    const fs::path open = m_root / "open";
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    // The mode given to mkdir is reduced by the process's umask, chmod's is not, so this step
    // makes the folder 0755 for certain.
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    Status status = ensurePrivateFolder(open);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find("755"), std::string::npos) << status.message();

    const fs::path link = m_root / "link";
    const fs::path target = m_root / "target";
    // The target is private itself, so the refusal below can only be due to the symbolic link.
    ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
    fs::create_directory_symlink(target, link);
    EXPECT_FALSE(ensurePrivateFolder(link).ok());

    const fs::path file = m_root / "file";
    // A regular file in the folder's place must be refused as well, not replaced.
    ASSERT_TRUE(writeFileAtomically(file, "x").ok());
    EXPECT_FALSE(ensurePrivateFolder(file).ok());
}

TEST_F(PathsTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    // The folder "sub" does not exist yet, so the first write must also create it.
    const fs::path file = m_root / "sub" / "calibration.dat";
    ASSERT_TRUE(writeFileAtomically(file, "first").ok());
    // A replacement file comes with a mode of its own. Setting 0640 between the two writes shows
    // that the old file's permissions are carried over.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // The explicit length 4 keeps the bytes after the zero; without it the string would end after
    // "a".
    const std::string binary("a\0b\xFF", 4);
    ASSERT_TRUE(writeFileAtomically(file, binary).ok());

    auto content = readWholeFile(file);
    ASSERT_TRUE(content.ok());
    EXPECT_EQ(*content, binary);
    EXPECT_EQ(entriesIn(file.parent_path()), 1u);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A pipe without a writer or an endless device would block the reader or never end.
TEST_F(PathsTest, OnlyRegularFilesAreReadWhole) {
    const fs::path pipe = m_root / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The folder belongs in this list because Linux lets a folder be opened for reading and fails
    // only at the read.
    for (const fs::path& special : {pipe, fs::path("/dev/zero"), m_root}) {
        const auto content = readWholeFile(special);
        ASSERT_FALSE(content.ok()) << special;
        EXPECT_NE(content.error().message.find("not a regular file"), std::string::npos)
            << content.error().message;
    }
}

TEST_F(PathsTest, FailedAtomicWriteReportsTheFileAndLeavesNoTemporaryFile) {
    // A non-empty folder in the way makes the final rename fail, for root as well.
    const fs::path target = m_root / "in-the-way";
    ASSERT_TRUE(writeFileAtomically(target / "kept.txt", "old").ok());
    Status status = writeFileAtomically(target, "new");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find("in-the-way"), std::string::npos) << status.message();
    // Just the folder "in-the-way" may remain in the root, so the temporary file is gone even
    // though the rename failed.
    EXPECT_EQ(entriesIn(m_root), 1u);
    EXPECT_EQ(readWholeFile(target / "kept.txt").valueOr(""), "old");
}

TEST_F(PathsTest, AtomicWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    const fs::path file = m_root / "errors.log";
    ASSERT_TRUE(writeFileAtomically(file, "old").ok());
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // Mode 0500 forbids new entries in the folder while the file itself stays writable. Writing
    // straight into the file would succeed here and so fail the test.
    ASSERT_EQ(::chmod(m_root.c_str(), 0500), 0);
    Status status = writeFileAtomically(file, "new");
    ASSERT_EQ(::chmod(m_root.c_str(), 0700), 0);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(readWholeFile(file).valueOr(""), "old");
    EXPECT_EQ(entriesIn(m_root), 1u);
}

TEST_F(PathsTest, AtomicWriteHandlesTheLongestFileNames) {
    // Common Linux file systems allow 255 bytes per name. A temporary name made by adding a suffix
    // to this one would be too long, so it must not grow with the target's name.
    const fs::path file = m_root / std::string(255, 'n');
    ASSERT_TRUE(writeFileAtomically(file, "x").ok());
    EXPECT_EQ(entriesIn(m_root), 1u);
}

TEST_F(PathsTest, ReadingAMissingFileNamesIt) {
    auto content = readWholeFile(m_root / "missing.txt");
    ASSERT_FALSE(content.ok());
    // The code is the system's errno value, so callers can tell a missing file from other
    // failures.
    EXPECT_EQ(content.error().code, ENOENT);
    EXPECT_NE(content.error().message.find("missing.txt"), std::string::npos);
}

TEST_F(PathsTest, FilesBesideTheProgramGoToTheUserFolderWhenTheProgramFolderIsNotWritable) {
    const fs::path program = m_root / "program";
    const fs::path user = m_root / "data";
    // Only "bin" is created. "Palettes" is left out on purpose, and the user folder does not exist
    // at first, so the first location can only be the one beside the program.
    fs::create_directories(program / "bin");
    ScopedEnv home("KYR_HOME", program.string());
    ScopedEnv data("XDG_DATA_HOME", user.string());

    // Writable program folder: written and read there.
    EXPECT_EQ(writableFileLocation("bin/Pinhole.adj"), program / "bin/Pinhole.adj");
    EXPECT_EQ(readableFileLocation("bin/Pinhole.adj"), program / "bin/Pinhole.adj");

    // No such folder beside the program: the user folder is used and prepared.
    const fs::path palette = writableFileLocation("Palettes/Fire.pal");
    EXPECT_EQ(palette, user / "kyr710/Palettes/Fire.pal");
    EXPECT_TRUE(fs::is_directory(palette.parent_path()));

    // Once a user copy exists it is the one written and read, even with the program folder
    // writable, so that a reader never finds a stale copy.
    const fs::path userCopy = user / "kyr710/bin/Pinhole.adj";
    // The write creates the missing folders on the way to the user copy.
    ASSERT_TRUE(writeFileAtomically(userCopy, "adj").ok());
    EXPECT_EQ(writableFileLocation("bin/Pinhole.adj"), userCopy);
    EXPECT_EQ(readableFileLocation("bin/Pinhole.adj"), userCopy);
    // An absolute path bypasses the choice between the two folders and comes back unchanged.
    EXPECT_EQ(writableFileLocation("/abs/file"), fs::path("/abs/file"));

    // Root is not held back by permission bits, so only the last check is skipped; those above
    // have run already.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // With the user copy left in place the result would be the same for the earlier reason. Once
    // it is gone, only the missing write permission can lead to the user folder.
    fs::remove(userCopy);
    fs::permissions(program / "bin", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(writableFileLocation("bin/Pinhole.adj"), userCopy);
}

// Two dots in a row are refused even inside a name, as in "x..y", while a single dot passes. The
// colon, both separators, the tab and the empty name are refused too; bytes beyond ASCII are
// allowed.
TEST(PlainNames, NamesThatWouldEscapeTheirFolderAreRefused) {
    for (std::string_view bad : {"", "..", "a/b", "a\\b", "x..y", "C:name", "tab\there"})
        EXPECT_FALSE(checkPlainName(bad).ok()) << bad;
    for (std::string_view good : {"Region 1", "Rot-Grün", "a.b"})
        EXPECT_TRUE(checkPlainName(good).ok()) << good;
}

} // namespace
