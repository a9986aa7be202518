// Tests of the hardware root: boot order and modes, database path checks, lookups, the system
// information through automation, and the shut-down order.
#include "config_editing.h"
#include "root_test_support.h"

#include <hardware-control/core/kyr.h>
#include <hardware-control/core/system_info.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/system_info_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/paths.h>
#include <platform/database/database.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::Variant;
using test_support::BootLog;

class KyrBoot : public ::testing::Test {
protected:
    void SetUp() override { test_support::RegisterAllFakeFamilies(order, log); }
    void TearDown() override { root.reset(); }

    CKyr& MakeRoot() {
        root = ComPtr<CKyr>(new CKyr(true, env.Options(&order)));
        return *root;
    }
    ComPtr<platform::IDispatch> Hardware() { return ComPtr<platform::IDispatch>(root.get()); }

    test_support::RootEnvironment env;
    CBootOrder order;
    BootLog log;
    ComPtr<CKyr> root;
};

std::vector<std::string> creates(const BootLog& log) {
    std::vector<std::string> out;
    for (const std::string& entry : log.entries)
        if (entry.rfind("create ", 0) == 0)
            out.push_back(entry.substr(7));
    return out;
}

TEST_F(KyrBoot, OfflineBootCreatesEveryRegisteredFamilyInBootOrder) {
    // Registered out of order on purpose: the slot decides, not the registration.
    CBootOrder shuffled;
    BootLog shuffledLog;
    const std::vector<BootSlot> registration = {
        BootSlot::Lasers, BootSlot::Status,     BootSlot::FcsController,  BootSlot::Interfaces,
        BootSlot::Dsps,   BootSlot::LaserLines, BootSlot::ScanController, BootSlot::Servos};
    for (BootSlot slot : registration) {
        const std::string name = BootSlotInfoOf(slot).name;
        const BootKind kind = BootSlotInfoOf(slot).kind;
        ASSERT_TRUE(shuffled
                        .Register(slot,
                                  [name, kind, &shuffledLog]() -> ComPtr<CKyrObject> {
                                      if (kind == BootKind::Links || kind == BootKind::Collection)
                                          return ComPtr<CKyrObject>(
                                              new test_support::CFakeFamily(name, &shuffledLog));
                                      return ComPtr<CKyrObject>(
                                          new test_support::CFakeAttached(name, &shuffledLog));
                                  })
                        .ok());
    }
    root = ComPtr<CKyr>(new CKyr(true, env.Options(&shuffled)));
    ASSERT_TRUE(root->Boot(2, ""));

    EXPECT_EQ(creates(shuffledLog),
              (std::vector<std::string>{"Mavik Interfaces", "Mavik Status", "Mavik Servos",
                                        "Mavik Dsps", "Mavik Lasers", "Laserlines",
                                        "ScanController", "FcsController"}));
    EXPECT_EQ(env.dialogs.steps,
              (std::vector<std::string>{"Mavik Interfaces", "Mavik Status", "SystemInfo",
                                        "Mavik Servos", "Mavik Dsps", "Mavik Lasers", "Laserlines",
                                        "ScanController", "FcsController"}));
    EXPECT_EQ(root->GetCreationOrder(), (std::vector<std::string>{"Mavik Status", "Mavik Servos",
                                                                  "Mavik Dsps", "Mavik Lasers"}));
    root.reset(); // shuts down while its families' log still exists
}

TEST_F(KyrBoot, AUserMessageIsShownLaterByTheProgramsWindowNeverByTheCaller) {
    platform::MessageQueue queue;
    ASSERT_TRUE(queue.attachToCurrentThread());
    KyrOptions options = env.Options(&order);
    options.queue = &queue;
    root = ComPtr<CKyr>(new CKyr(true, options));
    root->ShowUserMessage("Select Objective Plan 10x/0.30");
    EXPECT_TRUE(env.dialogs.messages.empty());
    queue.processPending();
    EXPECT_EQ(env.dialogs.messages, std::vector<std::string>{"Select Objective Plan 10x/0.30"});
}

TEST_F(KyrBoot, FullOfflineBootFollowsTheSlotTableAndShowsItsProgress) {
    ASSERT_TRUE(MakeRoot().Boot(2, ""));
    std::vector<std::string> expected;
    for (const BootSlotInfo& slot : BootSlots())
        expected.emplace_back(slot.name);
    EXPECT_EQ(env.dialogs.steps, expected);
    EXPECT_EQ(env.dialogs.range, 31);
    EXPECT_EQ(env.dialogs.caption, "OFF LINE Initialization");
    EXPECT_EQ(root->GetBootedMode(), eBootedOffline);
    EXPECT_TRUE(root->IsBooted());
    EXPECT_FALSE(root->GetUpdateList().IsSuspended());
    EXPECT_EQ(root->GetDatabasePath(), platform::toForwardSlashes(env.OfflineDatabase().string()));
}

TEST_F(KyrBoot, RegistrationRefusesTheBuiltInSystemInformationAndASecondFactory) {
    CBootOrder fresh;
    auto factory = [] { return ComPtr<CKyrObject>(); };
    EXPECT_FALSE(fresh.Register(BootSlot::SystemInfo, factory).ok());
    EXPECT_TRUE(fresh.Register(BootSlot::Lamps, factory).ok());
    EXPECT_FALSE(fresh.Register(BootSlot::Lamps, factory).ok());
    EXPECT_FALSE(fresh.Register(BootSlot::Stage, nullptr).ok());
}

TEST_F(KyrBoot, EmptyRegistryPathBootsOfflineEvenInHardwareModeAndSaysSo) {
    ASSERT_TRUE(MakeRoot().Boot(1, ""));
    EXPECT_EQ(env.dialogs.caption, "OFF LINE Initialization");
    EXPECT_TRUE(root->IsOffline());
    EXPECT_EQ(root->GetBootedMode(), eBootedOffline) << "hardware must not be reported";
}

TEST_F(KyrBoot, ModeThreeOpensTheDatabaseAndReadsOnlyTheSystemInformation) {
    ASSERT_TRUE(MakeRoot().Boot(3, ""));
    EXPECT_TRUE(creates(log).empty());
    EXPECT_TRUE(env.dialogs.steps.empty());
    ASSERT_NE(root->GetSystemInfo(), nullptr);
    EXPECT_EQ(root->GetBootedMode(), eBootedDatabaseOnly);
    EXPECT_TRUE(env.dialogs.messages.empty());
}

TEST_F(KyrBoot, ModeThreeOnAMissingDatabaseFallsThroughToAFullOfflineBoot) {
    // The first file dialog (for the database-only open) is cancelled; the second one, for
    // the full boot, picks the offline database.
    env.dialogs.fileAnswers = {"", env.OfflineDatabase().string()};
    ASSERT_TRUE(MakeRoot().Boot(3, "/no/such/folder/Missing.mdb"));
    EXPECT_EQ(env.dialogs.fileDialogs, 2);
    EXPECT_EQ(env.dialogs.messages, (std::vector<std::string>{"Wrong Database Path in Registry!",
                                                              "Wrong Database Path in Registry!"}));
    EXPECT_FALSE(creates(log).empty());
    EXPECT_TRUE(root->IsOffline());
    EXPECT_EQ(root->GetBootedMode(), eBootedOffline);
}

// Runs `body` as a user who cannot write what the test's own user made read-only: as the user
// "nobody" in a child process when the tests run as root (who may write anything). Gives the
// body's result, or nullopt when no such user can be had.
std::optional<int> RunWithoutRootRights(const std::function<int()>& body) {
    if (::geteuid() != 0)
        return body();
    constexpr int kNoUser = 100;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(kNoUser);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kNoUser)
        return std::nullopt;
    return WEXITSTATUS(status);
}

TEST_F(KyrBoot, AReadOnlyProgramFolderBootsOfflineFromACopyInTheUserFolder) {
    namespace fs = std::filesystem;
    // Everything the booting user writes lies under `open`; the program folder is read-only.
    test_support::TempFolder top;
    const fs::path program = top.path() / "program";
    const fs::path open = top.path() / "open";
    fs::create_directories(program / "Database");
    fs::create_directories(open / "registry");
    fs::copy_file(test_support::StagedOfflineDatabase(),
                  program / "Database" / "System_Configurations_Offline.mdb");
    fs::permissions(program / "Database" / "System_Configurations_Offline.mdb",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const fs::path& folder : {program / "Database", program})
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(top.path(), fs::perms::all);
    for (const fs::path& folder : {open, open / "registry"})
        fs::permissions(folder, fs::perms::all);
    const fs::path userCopy =
        open / "data" / "kyr710" / "Database" / "System_Configurations_Offline.mdb";

    const auto result = RunWithoutRootRights([&]() -> int {
        ::setenv("XDG_DATA_HOME", (open / "data").c_str(), 1);
        ::setenv("KYR_REGISTRY_DIR", (open / "registry").c_str(), 1);
        KyrOptions options = env.Options(&order);
        options.programFolder = program;
        options.errorHandler.logFile = open / "Error.log";
        for (int boot = 1; boot <= 2; ++boot) {
            ComPtr<CKyr> mine(new CKyr(true, options));
            if (!mine->Boot(2, ""))
                return boot * 10 + 1;
            if (platform::pathFromStored(mine->GetDatabasePath()) != userCopy)
                return boot * 10 + 2;
            mine->ShutDown();
        }
        std::ifstream file(open / "Error.log");
        std::stringstream text;
        text << file.rdbuf();
        const std::string said = "the offline database was copied to";
        const auto first = text.str().find(said);
        if (first == std::string::npos || text.str().find(said, first + 1) != std::string::npos)
            return 30; // said once, by the boot that made the copy
        return 0;
    });
    for (const fs::path& folder : {program, program / "Database"})
        fs::permissions(folder, fs::perms::owner_all);
    if (!result)
        GTEST_SKIP() << "no user without the right to write the program folder";
    EXPECT_EQ(*result, 0);
    EXPECT_TRUE(fs::is_regular_file(userCopy));
}

TEST_F(KyrBoot, CancelledFileDialogEndsTheBootWithOneMessage) {
    ASSERT_FALSE(MakeRoot().Boot(1, "/no/such/folder/Missing.mdb"));
    EXPECT_EQ(env.dialogs.messages, std::vector<std::string>{"Wrong Database Path in Registry!"});
    EXPECT_FALSE(root->IsBooted());
    EXPECT_EQ(root->GetBootedMode(), eBootedNone);
}

TEST_F(KyrBoot, DatabaseThatCannotBeOpenedIsLoggedAndRefused) {
    const auto bogus = env.OfflineDatabase().parent_path() / "Bogus.mdb";
    std::ofstream(bogus) << "not a database";
    ASSERT_FALSE(MakeRoot().Boot(2, bogus.string()));
    EXPECT_EQ(env.dialogs.messages, std::vector<std::string>{"Wrong Database Path!"});
    EXPECT_TRUE(creates(log).empty());
    std::ifstream file(env.LogFile());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("Error 3343 : "), std::string::npos) << text.str();
}

TEST_F(KyrBoot, DatabaseVersionMustBeAboveTwoPointThreeInModeThree) {
    struct Case {
        const char* version;
        bool warned;
    };
    for (const Case& c :
         {Case{"2.3", true}, Case{"2.3.1", false}, Case{"2.5", false}, Case{"1.9", true}}) {
        SCOPED_TRACE(c.version);
        test_support::SetDatabaseVersion(env.OfflineDatabase(), c.version);
        env.dialogs.messages.clear();
        ASSERT_TRUE(MakeRoot().Boot(3, ""));
        EXPECT_EQ(!env.dialogs.messages.empty(), c.warned);
        if (c.warned) {
            EXPECT_EQ(env.dialogs.messages.front(), "Database version should be > 2.3 !");
        }
        root.reset();
    }
}

TEST_F(KyrBoot, FindObjectFindsItemsByTableAndExactName) {
    ASSERT_TRUE(MakeRoot().Boot(2, ""));
    CKyrObject* dsp = root->FindObject("Mavik Dsps", "Dsp1");
    ASSERT_NE(dsp, nullptr);
    EXPECT_EQ(dsp->GetName(), "Dsp1");
    CKyrObject* slider = root->FindObject("Mavik Shutters", "Tubus Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetName(), "Tubus Slider");

    struct Miss {
        const char* table;
        const char* item;
    };
    for (const Miss& miss : {Miss{"Mavik Interfaces", "CANH"}, Miss{"Mavik Dsps", ""},
                             Miss{"No Such Table", "Dsp1"}, Miss{"Mavik Dsps", "Dsp2"},
                             Miss{"Mavik Dsps", "dsp1"}, Miss{"Laserlines", "Laserlines"}}) {
        EXPECT_EQ(root->FindObject(miss.table, miss.item), nullptr)
            << miss.table << " / " << miss.item;
    }
}

TEST_F(KyrBoot, SystemInformationOfTheOfflineInstrumentAnswersByDispid) {
    ASSERT_TRUE(MakeRoot().Boot(2, ""));
    auto info = platform::call<IHardware::pSystemInfo>(Hardware());
    ASSERT_TRUE(info);
    ASSERT_TRUE(*info);
    struct Case {
        platform::DispId id;
        Variant argument;
        Variant expected;
    };
    const std::vector<Case> cases = {
        {1, {}, Variant("KYR710")},
        {3, {}, Variant("2.6")},
        {4, {}, Variant(std::int16_t{0})}, // scanning head, but no "S" in the version name
        {5, Variant("710"), Variant(std::int16_t{1})},
        {5, Variant("kyr"), Variant(std::int16_t{0})},
        {8, {}, Variant("Brevanto")},
        {9, {}, Variant(std::int16_t{0})},
        {10, Variant("nonsense"), Variant("Not implemented")},
        {11, {}, Variant(45.0)},
        {12, {}, Variant(160.0)},
        {14, {}, Variant(std::int32_t{4})},
        {15, {}, Variant("Mirovane")},
        {16, {}, Variant(std::int16_t{1})},
        {17, {}, Variant(std::int16_t{1})},
        {18, {}, Variant(std::int16_t{0})},
        {20, {}, Variant(std::int16_t{1})},
        {21, {}, Variant(std::int16_t{0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto result = c.argument.isEmpty() ? platform::callMethod(*info, c.id)
                                           : platform::callMethod(*info, c.id, c.argument);
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_EQ(*result, c.expected);
    }
    CSystemInfo* system = root->GetSystemInfo();
    EXPECT_GT(system->GetDbVersionNumber(), 2.3);
    EXPECT_EQ(system->GetVersionInteger(), 26);
}

TEST_F(KyrBoot, OfflineCorrelationOffsetChangesInMemoryOnlyAndOtherLettersMeanX) {
    ASSERT_TRUE(MakeRoot().Boot(2, ""));
    CSystemInfo& system = *root->GetSystemInfo();
    EXPECT_TRUE(system.SetFcsCalibrationOffset('Q', 1.5));
    EXPECT_TRUE(system.SetFcsCalibrationOffset('Z', -2.0));
    EXPECT_DOUBLE_EQ(system.GetFcsCalibrationOffset('x'), 1.5);
    EXPECT_DOUBLE_EQ(system.GetFcsCalibrationOffset('z'), -2.0);
    EXPECT_DOUBLE_EQ(system.GetFcsCalibrationOffset('y'), 0.0);
}

TEST_F(KyrBoot, ShutDownRunsInReverseOrderAndLeavesIHardwareEmpty) {
    ASSERT_TRUE(MakeRoot().Boot(2, ""));
    std::vector<std::string> expected = {"detach ScanController", "detach FcsController",
                                         "detach Laserlines"};
    const auto order = root->GetCreationOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        expected.push_back("delete " + *it);
    expected.push_back("delete Mavik Interfaces");
    log.entries.clear();

    root->ShutDown();
    EXPECT_EQ(log.entries, expected);
    EXPECT_FALSE(root->IsBooted());
    EXPECT_TRUE(root->IsShuttingDown());
    EXPECT_EQ(root->GetDatabase(), nullptr);
    EXPECT_TRUE(root->GetUpdateList().IsSuspended());
    for (const platform::DispatchEntry& member : CKyr::dispatchMap().entries()) {
        if (member.info.result != platform::VarType::Dispatch)
            continue;
        auto result = platform::callMethod(Hardware(), member.info.id);
        ASSERT_TRUE(result) << member.info.name;
        EXPECT_EQ(result->toDispatch().value(), nullptr) << member.info.name;
    }
}

TEST_F(KyrBoot, IHardwareTableIsConsistentAndReachesTheCollections) {
    EXPECT_TRUE(CKyr::dispatchMap().validate().ok())
        << CKyr::dispatchMap().validate().error().message;
    ASSERT_TRUE(MakeRoot().Boot(2, ""));
    auto dsps = platform::call<IHardware::pDsps>(Hardware());
    ASSERT_TRUE(dsps && *dsps);
    EXPECT_EQ(dsps->get(), root->GetCollectionDispatch("Mavik Dsps").get());
    auto busy = platform::call<IHardware::bIsAnyHardwareBusy>(Hardware());
    ASSERT_TRUE(busy);
    EXPECT_EQ(*busy, 0);
}

// The yes/no and date readers only answer for fields the database layer types from their
// declaration, so the offline database must declare its flags and times as such, also where a
// view passes a column on.
TEST(OfflineDatabase, FlagsReadAsYesNoAndTheIntervalAsADate) {
    auto db = platform::Database::open(test_support::StagedOfflineDatabase(),
                                       platform::OpenMode::ReadOnly);
    ASSERT_TRUE(db) << db.error().message;
    struct Case {
        const char* table;
        const char* row;
        const char* column;
        platform::ValueType type;
        double value; // yes = 1
    };
    const Case cases[] = {
        {"Mavik Focus", "Focus", "Control Manual", platform::ValueType::YesNo, 1.0},
        {"Mavik Status", "StatusZ1", "Control Manual", platform::ValueType::YesNo, 0.0},
        {"Mavik Attenuators", "1", "On", platform::ValueType::YesNo, 0.0},
        {"Mavik Temperature Sensors", "FCS Temperature Sensor", "Update Interval",
         platform::ValueType::Date, 300.0 / 86400.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "/" + c.column);
        auto rs = db->openRecordset(std::string("SELECT * FROM [") + c.table +
                                        "] WHERE [ID Available] = ?",
                                    platform::RecordsetType::Snapshot, {c.row});
        ASSERT_TRUE(rs) << rs.error().message;
        ASSERT_FALSE(rs->eof());
        auto value = rs->value(c.column);
        ASSERT_TRUE(value) << value.error().message;
        EXPECT_EQ(value->type(), c.type);
        if (c.type == platform::ValueType::YesNo) {
            auto flag = rs->getYesNo(c.column);
            ASSERT_TRUE(flag);
            EXPECT_EQ(*flag, c.value != 0.0);
        } else {
            auto date = rs->getDate(c.column);
            ASSERT_TRUE(date);
            EXPECT_NEAR(*date, c.value, 1e-9);
        }
    }
}

} // namespace
} // namespace mavik
