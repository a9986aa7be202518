// The configuration database saved and restored while the hardware control program has it open
// on the offline instrument and another connection writes to it: the copy is whole, the restore
// keeps the one file, and a program booted afterwards reads what was restored.
#include <tools/testing/tool_fixture.h>

#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/database/database.h>
#include <platform/registry/registry.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace resquire {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using tools_testing::runProgram;
using FilterSets = mavik::FamilyCommonRows<mavik::kFiltersetsIds>;

class LiveDatabaseTest : public mavik::test_support::ServerProcessFixture {
protected:
    // The summary of the first filter of the first wheel, as the booted program reads it.
    static std::string firstFilterSummary(const ComPtr<IDispatch>& document) {
        auto hardware = platform::call<mavik::IMavik::pHardwareObjects>(document).valueOr(nullptr);
        auto sets = platform::call<mavik::IHardware::pFilterSets>(hardware).valueOr(nullptr);
        auto set =
            platform::call<FilterSets::pItem>(sets, Variant(std::int32_t{0})).valueOr(nullptr);
        auto filter =
            platform::call<mavik::IFiltersets::pFilterByPosition>(set, 1).valueOr(nullptr);
        return platform::call<mavik::IFilter::strSummary>(filter).valueOr("");
    }
    std::string sqlite(const std::string& sql) const {
        return runProgram("sqlite3", {m_sandbox.offlineDatabase().string(), sql}).out;
    }
    tools_testing::ProgramRun resquire(const std::string& mode) const {
        return runProgram(tools_testing::stagedProgram("resquire"),
                          {mode, (m_sandbox.root() / "b").string(), "/d", "/ip", m_ini.string()});
    }

    std::filesystem::path m_ini = m_sandbox.root() / "Resquire.ini";
};

TEST_F(LiveDatabaseTest, TheDatabaseIsSavedAndRestoredWhileTheHardwareProgramHoldsIt) {
    const std::filesystem::path database = m_sandbox.offlineDatabase();
    tools_testing::writeFile(m_ini, "[Hardware Database]\r\n");
    auto path = platform::RegistryKey::open(
        platform::Hive::LocalMachine, "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database", true);
    ASSERT_TRUE(path.ok() && path->setString("Path", database.string()).ok());

    ComPtr<IDispatch> document = startBootedServer(MAVIK_EXECUTABLE);
    ASSERT_TRUE(document);
    const std::string summary = firstFilterSummary(document);
    ASSERT_FALSE(summary.empty());

    // A second connection writes all the while the save copies, a row every few milliseconds as
    // a program does.
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        auto db = platform::Database::open(database, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        while (!stop.load()) {
            if (db->execute("UPDATE [System Versions] SET [Version Name] = ?",
                            {std::to_string(writes.load())})) {
                ++writes;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    while (writes.load() < 20) {
        std::this_thread::yield();
    }
    const auto saved = resquire("-save");
    stop = true;
    writer.join();
    ASSERT_EQ(saved.exitCode, 0) << saved.out;
    const std::filesystem::path copy = m_sandbox.root() / "b" / database.filename();
    EXPECT_EQ(runProgram("sqlite3", {copy.string(), "PRAGMA integrity_check;"}).out, "ok\n");

    // Changed by hand, then restored while the program still has it open.
    const std::string restoredDump = runProgram("sqlite3", {copy.string(), ".dump"}).out;
    ASSERT_FALSE(
        sqlite("UPDATE \"Potential Filters\" SET \"Summary\" = 'changed'; SELECT changes();")
            .empty());
    struct stat before {};
    ASSERT_EQ(::stat(database.c_str(), &before), 0);
    const auto restored = resquire("-restore");
    ASSERT_EQ(restored.exitCode, 0) << restored.out;
    struct stat after {};
    ASSERT_EQ(::stat(database.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(sqlite(".dump"), restoredDump);
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM \"Potential Filters\" WHERE \"Summary\" = 'changed';"),
              "0\n");

    // A program booted afterwards reads the restored names.
    document.reset();
    mavik::test_support::endChildProcesses(kServerWaitMs);
    document = startBootedServer(MAVIK_EXECUTABLE);
    ASSERT_TRUE(document);
    EXPECT_EQ(firstFilterSummary(document), summary);
}

} // namespace
} // namespace resquire
