// The staged resquire with its staged Resquire.ini on an installation of its own: everything the
// ini names is saved, then changed, and the restore brings back the database (as sqlite3 dumps
// it), the files and the registry keys as they were.
#include <tools/testing/tool_fixture.h>

#include <platform/registry/reg_tree.h>
#include <platform/registry/registry_draft.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace resquire {
namespace {

using platform::Hive;
using tools_testing::readFile;
using tools_testing::runProgram;
using tools_testing::stagedProgram;
using tools_testing::writeFile;

// Builds a throwaway installation under one temporary folder and runs the backup program against
// it, changing files, registry and database between the runs. The database is compared through
// text dumps, the registry through trees read from m_store, which opens the same folder the child
// programs receive in their environment. One test takes a full save, change and restore; the other
// holds a database lock from a second process and expects the restore to fail without touching the
// data. SetUp has to register the installation before either test starts the backup program.
constexpr const char* kMaker = "Software\\Vebo Halmo Moru GmbH\\";

class ResquireRoundTripTest : public ::testing::Test {
protected:
    // The ASSERT checks matter here: after a fatal failure in SetUp, GoogleTest skips the test
    // body, so no test runs on half an installation.
    void SetUp() override {
        // The hardware program installed in a folder of its own registers itself there.
        std::filesystem::create_directories(m_install / "Database");
        std::filesystem::copy_file(stagedProgram("mavik"), m_install / "mavik");
        const auto registered = runProgram(m_install / "mavik", {"/register"}, environment());
        ASSERT_EQ(registered.exitCode, 0) << registered.err;
        std::filesystem::copy_file(stagedProgram("Database/System_Configurations_Offline.mdb"),
                                   m_database);
        // Written after the registration, so this value stands whatever the registration left
        // there. It points at the copy, which the tests may change freely.
        ASSERT_TRUE(key(Hive::LocalMachine, std::string(kMaker) + "Mavik\\Database")
                        .setString("Path", m_database.string())
                        .ok());
    }

    // The registry folder here has to be the one m_store opens; otherwise keys written by a test
    // would not reach the programs.
    std::map<std::string, std::optional<std::string>> environment() const {
        return {{"KYR_REGISTRY_DIR", m_registry.string()},
                {"QT_QPA_PLATFORM", "offscreen"},
                {"KYR_HOME", std::nullopt}};
    }
    // ASSERT_TRUE works only in functions that return void, so a failed open is recorded with
    // EXPECT_TRUE and the key's path.
    platform::RegistryKey key(Hive hive, const std::string& path) {
        auto opened = platform::RegistryKey::open(m_store, hive, path, true);
        EXPECT_TRUE(opened.ok()) << path;
        return std::move(opened).value();
    }
    // A key that cannot be read gives an empty tree, so a key lost in the restore shows up as a
    // difference from the tree taken before.
    platform::internal::RegTree tree(Hive hive, const std::string& path) {
        auto read = platform::readKeyTree(*m_store, hive, path);
        return read ? read->content() : platform::internal::RegTree();
    }
    // Each call is a process of its own, so the test itself keeps no connection open that could
    // lock the database between steps.
    tools_testing::ProgramRun sqlite(const std::string& sql) const {
        return runProgram("sqlite3", {m_database.string(), sql});
    }
    tools_testing::ProgramRun resquire(std::vector<std::string> arguments) const {
        return runProgram(stagedProgram("resquire"), arguments, environment());
    }

    // The order of these members matters: each initialiser uses members declared above it. The
    // temporary folder comes first and is therefore destroyed last, after the store that works
    // inside it.
    tools_testing::TempFolder m_folder;
    std::filesystem::path m_install = m_folder / "install";
    std::filesystem::path m_registry = m_folder / "registry";
    std::filesystem::path m_database = m_install / "Database" / "System_Configurations_Offline.mdb";
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_registry);
};

TEST_F(ResquireRoundTripTest, ARestoreBringsBackEverythingTheSaveTook) {
    // Every item the staged ini names, as the programs leave them.
    const std::vector<std::string> binFiles = {
        "KF_LOG.bin", "FRGAX.BIN", "FRGAY.BIN", "collim.bin",  "PINHOLE.ADJ", "PH1.pos",
        "PH2.pos",    "PH3.pos",   "PH4.pos",   "FCS_PH1.pos", "FCS_PH2.pos"};
    for (const std::string& name : binFiles) {
        // The name inside the contents reveals files that were swapped, and the line end and
        // control bytes reveal any text conversion on the way.
        writeFile(m_install / "bin" / name, "the bytes of " + name + "\r\n\x01\x02");
    }
    writeFile(m_install / "macro" / "Daily.kvb", "macro project");
    // sqlite3 creates a missing database file but not its folder.
    std::filesystem::create_directories(m_install / "METHODS");
    ASSERT_EQ(runProgram("sqlite3", {(m_install / "METHODS" / "Methods.mdb").string(),
                                     "CREATE TABLE FcsMethods (IDMethodName TEXT); "
                                     "INSERT INTO FcsMethods VALUES ('Standard');"})
                  .exitCode,
              0);
    // Mavik and Kyr7Vba appear under both hives, so equal names have to be handled per hive. The
    // LocalMachine Mavik tree also holds the database path that SetUp wrote.
    const std::vector<std::pair<Hive, std::string>> keys = {
        {Hive::CurrentUser, "UI"},      {Hive::CurrentUser, "Ostra"},
        {Hive::CurrentUser, "Kyr7Vba"}, {Hive::CurrentUser, "Fluctor"},
        {Hive::CurrentUser, "GM"},      {Hive::CurrentUser, "Mavik"},
        {Hive::CurrentUser, "Tolven"},  {Hive::LocalMachine, "Mavik"},
        {Hive::LocalMachine, "Kyr7Vba"}};
    for (const auto& [hive, name] : keys) {
        ASSERT_TRUE(
            key(hive, kMaker + name + "\\Settings").setString("Kept", name + " setting").ok());
    }

    const auto saved = resquire({"-save", (m_folder / "b").string() + "/", "/a"});
    ASSERT_EQ(saved.exitCode, 0) << saved.out;
    EXPECT_TRUE(saved.out.ends_with("\nNumber of errors: 0\n")) << saved.out;
    const std::string dump = sqlite(".dump").out;
    ASSERT_FALSE(dump.empty());
    std::vector<platform::internal::RegTree> trees;
    for (const auto& [hive, name] : keys) {
        // Pushed in the order of keys, so trees[i] belongs to keys[i]; the last loop of the test
        // relies on that.
        trees.push_back(tree(hive, kMaker + name));
    }

    // Changed: a row of the database, a registry value, a macro and a listed file.
    ASSERT_EQ(sqlite("UPDATE \"Potential Filters\" SET \"Summary\" = 'changed';").exitCode, 0);
    // An UPDATE that matches no row also exits with 0. Without this check the comparison after the
    // restore could pass although nothing had been changed.
    ASSERT_NE(sqlite(".dump").out, dump);
    ASSERT_TRUE(key(Hive::CurrentUser, std::string(kMaker) + "UI\\Settings")
                    .setString("Kept", "changed")
                    .ok());
    writeFile(m_install / "macro" / "Daily.kvb", "changed");
    writeFile(m_install / "bin" / "PINHOLE.ADJ", "changed");

    const auto restored = resquire({"-restore", (m_folder / "b").string() + "/", "/a"});
    ASSERT_EQ(restored.exitCode, 0) << restored.out;
    EXPECT_TRUE(restored.out.ends_with("\nNumber of errors: 0\n")) << restored.out;
    EXPECT_EQ(sqlite(".dump").out, dump);
    // The dump compares contents; this asks SQLite about the structure of the file, for which it
    // prints "ok" when it finds no problem.
    EXPECT_EQ(sqlite("PRAGMA integrity_check;").out, "ok\n");
    for (const std::string& name : binFiles) {
        EXPECT_EQ(readFile(m_install / "bin" / name), "the bytes of " + name + "\r\n\x01\x02")
            << name;
    }
    EXPECT_EQ(readFile(m_install / "macro" / "Daily.kvb"), "macro project");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(tree(keys[i].first, kMaker + keys[i].second) == trees[i]) << keys[i].second;
    }
}

TEST_F(ResquireRoundTripTest, ARestoreIntoADatabaseThatIsLockedFailsAndLeavesIt) {
    const std::string backup = (m_folder / "b").string();
    // Save and restore both get this ini with its single section, so the one error counted at the
    // end is the database's.
    tools_testing::writeFile(m_folder / "d.ini", "[Hardware Database]\r\n");
    const std::string ini = (m_folder / "d.ini").string();
    ASSERT_EQ(resquire({"-save", backup, "/d", "/ip", ini}).exitCode, 0);
    ASSERT_EQ(sqlite("UPDATE \"Potential Filters\" SET \"Summary\" = 'changed';").exitCode, 0);
    // Taken after the change: a failed restore has to leave this state, not the saved one.
    const std::string changed = sqlite(".dump").out;

    // Another program holds the database in an exclusive transaction meanwhile (it waits for a
    // probe below that holds the lock for a moment, rather than failing at once).
    const std::filesystem::path fifo = m_folder / "hold";
    // The pipe keeps the holder's input open. Its cat waits until somebody opens the pipe for
    // writing, and meanwhile sqlite3 stays inside the transaction.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // runProgram returns when the program has ended, so the holder needs a thread. In the script
    // "$1" is the pipe and "$2" the database; the "sh" before them fills "$0".
    std::thread holder([&] {
        (void)runProgram(
            "sh",
            {"-c", "(echo '.timeout 30000'; echo 'BEGIN EXCLUSIVE;'; cat \"$1\") | sqlite3 \"$2\"",
             "sh", fifo.string(), m_database.string()});
    });
    // The lock is held once a write cannot get it (on a busy machine the holder may start late).
    bool locked = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!locked && std::chrono::steady_clock::now() < deadline) {
        // BEGIN IMMEDIATE asks for the write lock and fails while another connection has it. When
        // it succeeds, the ROLLBACK gives the lock straight back and the loop tries again.
        locked =
            runProgram("sqlite3", {m_database.string(), "BEGIN IMMEDIATE; ROLLBACK;"}).exitCode !=
            0;
    }
    // If the lock was never seen, the restore is skipped but the test goes on to release the
    // holder. A fatal check here would return with the thread still joinable, and its destructor
    // would then end the whole process.
    const tools_testing::ProgramRun restore =
        locked ? resquire({"-restore", backup, "/d", "/ip", ini}) : tools_testing::ProgramRun{};
    { std::ofstream(fifo) << "ROLLBACK;\n"; }
    // Opening the pipe for writing lets cat go on, and closing it again ends sqlite3's input. Only
    // then can the thread finish and be joined.
    holder.join();
    ASSERT_TRUE(locked) << "the other program never held the database";
    EXPECT_EQ(restore.exitCode, 9) << restore.out;
    EXPECT_NE(restore.out.find("System_Configurations_Offline.mdb     error\n"), std::string::npos)
        << restore.out;
    EXPECT_TRUE(restore.out.ends_with("\nNumber of errors: 1\n"));
    // Read after the join, when the holder's exclusive lock can no longer keep this reader out.
    EXPECT_EQ(sqlite(".dump").out, changed);
}

} // namespace
} // namespace resquire
