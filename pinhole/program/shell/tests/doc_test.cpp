// The document in a sandbox of its own (registry, data folder, a process list of the test's
// making, small configuration databases): the marker files, the refusal beside a running
// hardware program, the database connection's lines, the placement table, closing while busy,
// the engine's end and the fatal-error box.
#include <pinhole/program/shell/doc.h>
#include <pinhole/program/shell/process_list.h>

#include <pinhole/program/engine/tests/fake_servers.h>
#include <pinhole/program/shell/tests/recording_doc_view.h>

#include <hardware-control/testing/sandbox.h>

#include <platform/base/answers.h>
#include <platform/database/database.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <fstream>

namespace irisett {
namespace {

namespace fs = std::filesystem;
using test_support::RecordingDocView;

// Creates the key when it is missing, so a test can first check the missing-key line and then call
// this on the same path. A failed assertion leaves this helper but not the calling test.
void SetDefault(platform::Hive hive, const std::string& path, const std::string& name,
                const std::string& value) {
    auto key = platform::RegistryKey::open(hive, path, true);
    ASSERT_TRUE(key.ok()) << path;
    ASSERT_TRUE(key->setString(name, value).ok()) << path;
}

// "Mavik.Document" as a local server in the folder, "Ostra.Document" as an in-process one.
void RegisterServers(const fs::path& mavikFolder, const fs::path& ostraFolder) {
    // The lookup takes two steps: the program name leads to a class id, and the class id's subkey
    // holds the server's path. The document keeps the folder of that path with its slash, so a
    // registered hw/mavik yields hw/.
    const std::string classes = "Software\\Classes\\";
    SetDefault(platform::Hive::LocalMachine, classes + "Mavik.Document\\CLSID", "", "{M-1}");
    SetDefault(platform::Hive::LocalMachine, classes + "CLSID\\{M-1}\\LocalServer32", "",
               (mavikFolder / "mavik").string());
    SetDefault(platform::Hive::LocalMachine, classes + "Ostra.Document\\CLSID", "", "{O-1}");
    SetDefault(platform::Hive::LocalMachine, classes + "CLSID\\{O-1}\\InprocServer32", "",
               (ostraFolder / "libostra.so").string());
}

void Touch(const fs::path& file, const std::string& text = {}) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A process of the name in a /proc of the test's own.
void FakeProcess(const fs::path& proc, int id, const std::string& comm, const std::string& exe,
                 char state = 'S') {
    // The search looks at comm, at the state letter behind the bracketed name in stat, and at the
    // target of the exe link.
    const fs::path folder = proc / std::to_string(id);
    Touch(folder / "comm", comm + "\n");
    Touch(folder / "stat", std::to_string(id) + " (" + comm + ") " + state + " 1 1 1");
    // The link's target need not exist, as the name is taken from the link itself. With an empty
    // exe there is no link and comm alone can match.
    if (!exe.empty())
        fs::create_symlink("/opt/instrument/" + exe, folder / "exe");
}

class DocTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, a hardware program running on the machine itself could make ConnectServers
        // refuse.
        m_doc.m_procRoot = m_sandbox.root() / "proc";
        fs::create_directories(m_doc.m_procRoot);
        // Server creation through the binding hands out this fake, whose calls the tests count in
        // m_instrument.
        m_binding.created_object = platform::ComPtr<platform::IDispatch>(m_instrument.ostra);
    }

    // A configuration database of the given placement and system rows.
    fs::path Database(const std::string& rows) {
        const fs::path path = m_sandbox.home() / "Database" / "fixture.mdb";
        const std::string schema =
            "CREATE TABLE [Available FilterPlacement] ([ID Available] TEXT, [Position] INTEGER, "
            "[ID Potential] TEXT, [Output Position] INTEGER);"
            "CREATE TABLE [Available Systems] ([ID Available] TEXT, [A] TEXT, [B] TEXT, [C] TEXT, "
            "[D] TEXT, [E] TEXT, [Channels] INTEGER);" +
            rows;
        // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a path.
        EXPECT_TRUE(platform::Database::create(path, schema).ok());
        return path;
    }

    // ConnectDatabase takes the path from the registry, so the value must be written before the
    // call.
    bool Connect(const fs::path& database) {
        SetDefault(platform::Hive::LocalMachine, kDatabaseKey, "Path", database.string());
        return m_doc.ConnectDatabase();
    }

    // Members are built from top to bottom and destroyed in reverse: the sandbox stands before the
    // document exists and outlasts it, and so do the fakes that m_doc is given.
    mavik::test_support::Sandbox m_sandbox;
    RecordingDocView m_view;
    ProgramState m_program;
    test_support::FakeInstrument m_instrument;
    test_support::FakeBinding m_binding;
    // Time passes here when the code under test waits, so timeouts of seconds can be checked
    // exactly.
    platform::ManualClock m_clock;
    CDoc m_doc{m_view, m_program, m_binding, m_clock};
};

TEST_F(DocTest, EitherMarkerFileSwitchesToTheStricterCheckTheUsersCopyFirst) {
    RegisterServers(m_sandbox.home(), m_sandbox.home());
    const fs::path user = m_sandbox.root() / "data" / "kyr710";
    struct Row {
        const char* file; // below which folder's "bin"
        bool inUserFolder;
        bool noMarker;
    };
    const Row rows[] = {
        {nullptr, false, true},
        {"PINHOLE.SRV", false, false},
        {"PINHOLE.SET", false, false},
        {"PINHOLE.SRV", true, false},
    };
    // One document serves the four rows, so both bin folders are removed first; a marker left from
    // the row before would switch the check for the next one.
    for (const Row& row : rows) {
        fs::remove_all(m_sandbox.home() / "bin");
        fs::remove_all(user);
        if (row.file != nullptr)
            Touch((row.inUserFolder ? user : m_sandbox.home()) / "bin" / row.file);
        ASSERT_TRUE(m_doc.OnNewDocument());
        EXPECT_EQ(m_doc.m_strHardwareFolder, m_sandbox.home().string() + "/");
        EXPECT_EQ(m_doc.m_bNoMarker, row.noMarker) << (row.file ? row.file : "neither");
    }
}

TEST_F(DocTest, OnlyTheWholeProgramNameIsTheHardwareProgram) {
    const fs::path proc = m_doc.m_procRoot;
    struct Row {
        const char* comm;
        const char* exe;
        char state;
        bool found;
    };
    // Case and the .EXE ending do not matter, but a name that is just the beginning or a longer
    // form of mavik does not count. A match of either comm or the exe target is enough, unless the
    // process is a zombie (state Z).
    const Row rows[] = {
        {"mavik", "mavik", 'S', true},
        {"MAVIK.EXE", "", 'R', true},
        {"mav", "mav", 'S', false},
        {"M", "", 'S', false},
        {"mavik-tools", "mavik-tools", 'S', false},
        {"bash", "mavik", 'S', true},   // a script's interpreter of the executable's name
        {"mavik", "mavik", 'Z', false}, // ended, not yet reaped
    };
    int id = 100;
    for (const Row& row : rows) {
        fs::remove_all(proc);
        fs::create_directories(proc);
        FakeProcess(proc, ++id, row.comm, row.exe, row.state);
        FakeProcess(proc, 1, "init", "init");
        // Its matching name would give a hit in the rows that expect none, if the search did not
        // skip it.
        Touch(proc / "self" / "comm", "mavik\n"); // not a process number
        EXPECT_EQ(FindRunningProcess("Mavik.EXE", proc), row.found ? id : 0) << row.comm;
    }
    EXPECT_EQ(ProcessNameOf("C:\\Programs\\Mavik.EXE"), "MAVIK");
    EXPECT_EQ(ProcessNameOf("/opt/x/mavik"), "MAVIK");
    // The kernel keeps 15 characters of a name.
    fs::remove_all(proc);
    // This comm has exactly 15 characters. The 16 of HardwareServerAB are cut to the same 15 and
    // match; the 14 of HardwareServer are compared whole and do not, so the cut does not turn the
    // search into a match of beginnings.
    FakeProcess(proc, 7, "hardwareservera", "");
    EXPECT_EQ(FindRunningProcess("HardwareServerAB.exe", proc), 7);
    EXPECT_EQ(FindRunningProcess("HardwareServer.exe", proc), 0);
}

TEST_F(DocTest, OnlyAHardwareProgramOfThisSessionsRuntimeFolderCounts) {
    const fs::path proc = m_doc.m_procRoot;
    FakeProcess(proc, 11, "mavik", "mavik");
    // Entries in environ are separated by zero bytes, hence the binary stream and the s suffix on
    // the rows, which keeps the text behind the first zero.
    const auto environment = [&](const std::string& text) {
        std::ofstream(proc / "11" / "environ", std::ios::binary) << text;
    };
    using namespace std::string_literals;
    struct Row {
        std::optional<std::string> environ; // none: unreadable
        const char* ours;
        bool found;
    };
    // An environ that cannot be read counts as a match. Otherwise the runtime folders must be
    // equal, where two missing ones are equal and a missing one beside a named one is not.
    const Row rows[] = {
        {std::nullopt, "/run/ours", true}, // another user's: not ours to read
        {"HOME=/h\0XDG_RUNTIME_DIR=/run/other\0"s, "/run/ours", false},
        {"XDG_RUNTIME_DIR=/run/ours\0HOME=/h\0"s, "/run/ours", true},
        {"HOME=/h"s, "", true}, // neither names one
        {"HOME=/h"s, "/run/ours", false},
    };
    for (const Row& row : rows) {
        fs::remove(proc / "11" / "environ");
        if (row.environ)
            environment(*row.environ);
        EXPECT_EQ(FindRunningProcess("Mavik.EXE", proc, row.ours), row.found ? 11 : 0)
            << row.environ.value_or("unreadable") << " / " << row.ours;
    }
}

TEST_F(DocTest, ARunningHardwareProgramIsRefusedBeforeAnyServerCall) {
    // ConnectServers needs the engine that ConnectDatabase makes; without it the call would fail
    // for that reason and add no line.
    ASSERT_TRUE(Connect(Database("")));
    // No environ file is written for 4242, so its session cannot be told and it counts.
    FakeProcess(m_doc.m_procRoot, 4242, "mavik", "mavik");
    EXPECT_FALSE(m_doc.ConnectServers());
    EXPECT_TRUE(m_view.Has(
        LineList::Error,
        "Can't adjust : hardware server (Mavik.EXE) is still running in another process", kRed));
    EXPECT_TRUE(m_view.Has(LineList::Error,
                           "Close kyr710 (it ends mavik), then start irisett again.", kMaroon));
    // Zero creations show that the process check comes before the first server is started.
    EXPECT_EQ(m_binding.created, 0);
    EXPECT_FALSE(m_doc.AreServersConnected());

    // The refusal leaves nothing behind: the same document connects once the process is gone,
    // without connecting the database again.
    fs::remove_all(m_doc.m_procRoot / "4242");
    EXPECT_TRUE(m_doc.ConnectServers());
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Connected to Data Server", kNavy));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Connected to Hardware Server", kNavy));
    EXPECT_TRUE(m_doc.AreServersConnected());
}

TEST_F(DocTest, TheDatabaseConnectionTellsBothServersFoldersAndOpensThePath) {
    RegisterServers(m_sandbox.home() / "hw", m_sandbox.home() / "lib");
    const fs::path database = Database("");
    ASSERT_TRUE(Connect(database));
    ASSERT_NE(m_doc.Engine(), nullptr);
    ASSERT_NE(m_doc.Database(), nullptr);
    EXPECT_TRUE(m_doc.Database()->IsOpen());
    const std::string rule(71, '=');
    const std::string hw = m_sandbox.home().string() + "/hw/";
    const std::string lib = m_sandbox.home().string() + "/lib/";
    std::vector<std::string> protocol;
    for (const auto& line : m_view.Lines())
        if (line.list == LineList::Protocol) {
            protocol.push_back(line.text);
            EXPECT_EQ(line.colour, kNavy) << line.text;
        }
    // The folders come from the registry but the file names in the lines are fixed: the registered
    // hw/mavik appears as hw/Mavik.EXE and lib/libostra.so as lib/Ostra.DLL.
    EXPECT_EQ(protocol, (std::vector<std::string>{rule, "Kyr database is " + database.string(),
                                                  "Hardware server is " + hw + "Mavik.EXE",
                                                  "Data server is " + lib + "Ostra.DLL", rule,
                                                  "Open Database"}));
    EXPECT_EQ(m_doc.m_strHardwareFolder, hw);
    EXPECT_EQ(m_view.panes,
              (std::vector<std::string>{"Connect to system configuration database", ""}));
    EXPECT_EQ(m_view.waitCursor, 0);
}

TEST_F(DocTest, EachMissingStepOfTheDatabasePathHasItsLineAndAnEmptyPathNone) {
    // No key.
    EXPECT_FALSE(m_doc.ConnectDatabase());
    EXPECT_TRUE(m_view.Has(LineList::Error,
                           "Can't open registry key: HKLM\\Software\\Vebo Halmo Moru "
                           "GmbH\\Mavik\\Database",
                           kMaroon));
    // The key without "Path".
    SetDefault(platform::Hive::LocalMachine, kDatabaseKey, "Other", "x");
    EXPECT_FALSE(m_doc.ConnectDatabase());
    EXPECT_TRUE(m_view.Has(LineList::Error, "Database path not found in registry", kMaroon));
    // An empty path: no database, no line after "Open Database".
    SetDefault(platform::Hive::LocalMachine, kDatabaseKey, "Path", "");
    // Lines of the two earlier calls go, so what follows is checked on the third call alone.
    m_view.report.lines.lines.clear();
    EXPECT_FALSE(m_doc.ConnectDatabase());
    ASSERT_FALSE(m_view.Lines().empty());
    EXPECT_EQ(m_view.Lines().back().text, "Open Database");
    EXPECT_FALSE(m_doc.Database()->IsOpen());
    // The servers are not registered: the folders are empty and said so in maroon.
    EXPECT_TRUE(
        m_view.Has(LineList::Error, "Server Mavik.Document not found in registry", kMaroon));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Hardware server is Mavik.EXE", kNavy));
}

TEST_F(DocTest, WithoutAnEngineNothingThatNeedsOneRuns) {
    m_doc.makeEngine = [] { return std::unique_ptr<CPinholeAdjuster>(); };
    EXPECT_FALSE(Connect(Database("")));
    EXPECT_TRUE(m_view.Has(LineList::Error, "Can't adjust : insufficient memory", kDarkRed));
    EXPECT_EQ(m_doc.Database(), nullptr);
    const std::size_t lines = m_view.Lines().size();
    EXPECT_FALSE(m_doc.ConnectServers());
    // A table is put in place so that its absence cannot be what makes GetRegistryPack refuse.
    m_doc.m_pPlacement = std::make_unique<CPlacementTable>();
    EXPECT_FALSE(m_doc.GetRegistryPack());
    EXPECT_EQ(m_view.Lines().size(), lines);
    EXPECT_EQ(m_binding.created, 0);
}

TEST_F(DocTest, PlacementRowsFillTheirListsAndTheSystemRowTheChannelCount) {
    // Rows are in mixed order and some must leave no trace: positions 9 and 0 lie outside 1..8 and
    // the NT1 row has no position at all.
    ASSERT_TRUE(Connect(
        Database("INSERT INTO [Available FilterPlacement] VALUES ('NT2', 3, 'NFT 545', 3);"
                 "INSERT INTO [Available FilterPlacement] VALUES ('HT', 1, 'HFT 488', 1);"
                 "INSERT INTO [Available FilterPlacement] VALUES ('HT', 9, 'Far', 9);"
                 "INSERT INTO [Available FilterPlacement] VALUES ('HT', 0, 'Below', 0);"
                 "INSERT INTO [Available FilterPlacement] VALUES ('EF2', 2, 'LP 560', 2);"
                 "INSERT INTO [Available FilterPlacement] VALUES ('UVAtt', 2, 'ND 50', 2);"
                 "INSERT INTO [Available FilterPlacement] VALUES ('NT1', NULL, 'Nowhere', 1);"
                 "INSERT INTO [Available Systems] VALUES ('Other', '', '', '', '', '', 9);"
                 "INSERT INTO [Available Systems] VALUES ('KYR710', '', '', '', '', '', 3);")));
    ASSERT_TRUE(m_doc.ReadFilterPlacements());
    const CPlacementTable& table = *m_doc.m_pPlacement;
    EXPECT_EQ(table.Name(Wheel::NT2, 3), "NFT 545");
    // One row gives a count of 3, because the count is the highest filled position and not the
    // number of rows.
    EXPECT_EQ(table.Count(Wheel::NT2), 3);
    EXPECT_EQ(table.Name(Wheel::HT, 1), "HFT 488");
    EXPECT_EQ(table.Count(Wheel::HT), 1) << "rows outside 1..8 are left out";
    EXPECT_EQ(table.Name(Wheel::EF2, 2), "LP 560");
    EXPECT_EQ(table.Count(Wheel::NT1), 0);
    // The first system row says 9; the value comes from the KYR710 row.
    EXPECT_EQ(m_doc.Engine()->m_nChannels, 3);
    EXPECT_EQ(m_view.report.progress,
              (std::vector<std::string>{"Read Filter/Splitter Positions in Database",
                                        "Read Filter/Splitter Positions in Database"}));
    EXPECT_EQ(m_view.report.progressEnds, 1);
}

TEST_F(DocTest, AMissingTableIsAFailedQueryInMaroon) {
    const fs::path path = m_sandbox.home() / "Database" / "bare.mdb";
    ASSERT_TRUE(platform::Database::create(path, "CREATE TABLE [Other] ([A] TEXT);").ok());
    ASSERT_TRUE(Connect(path));
    EXPECT_FALSE(m_doc.ReadFilterPlacements());
    EXPECT_TRUE(m_view.Has(LineList::Error,
                           "Database : Query for table Available Filterplacement failed", kMaroon));
    EXPECT_EQ(m_doc.m_pPlacement, nullptr);
}

TEST_F(DocTest, ClosingWhileAnAdjustmentRunsIsRefusedWithItsBox) {
    EXPECT_TRUE(m_doc.CanCloseFrame());
    m_view.busy = true;
    EXPECT_FALSE(m_doc.CanCloseFrame());
    ASSERT_EQ(m_view.boxes.size(), 1u);
    EXPECT_EQ(m_view.boxes[0].text,
              "Adjustment is in process.\nPlease [ S T O P ] it and try it again.");
    EXPECT_EQ(m_view.boxes[0].caption, "Abort Adjustment");
    EXPECT_EQ(m_view.boxes[0].type & platform::MB_ICONMASK, platform::MB_ICONWARNING);
}

TEST_F(DocTest, TheEngineIsShutDownWheneverItReachedTheDataServerEvenWithoutARun) {
    ASSERT_TRUE(Connect(Database("")));
    ASSERT_TRUE(m_doc.ConnectServers());
    const platform::MemberInfo& logout = ostra::IOstra::Logout;
    // Taken after connecting, so the 500 ms below are what ReleaseEngine alone waits.
    const std::int64_t before = m_clock.tickMilliseconds();
    // No autofocus ran: the focus was never zeroed.
    m_doc.ReleaseEngine();
    EXPECT_EQ(m_doc.Engine(), nullptr);
    EXPECT_EQ(m_instrument.ostra->Calls(logout, platform::InvokeKind::Method), 1);
    EXPECT_EQ(m_instrument.focus->Puts(mavik::IFocus::dPosition), 0);
    EXPECT_EQ(m_instrument.lasers["HeNe2"]->Get(mavik::ILaser::lState),
              platform::Variant(std::int32_t{2}))
        << "the excitation laser is in standby";
    for (const auto& [name, laser] : m_instrument.lasers)
        EXPECT_EQ(laser->Get(mavik::ILaser::dTotalPowerPerc), platform::Variant(35.0)) << name;
    EXPECT_EQ(m_clock.tickMilliseconds() - before, 500);

    // An engine that never connected is only deleted.
    CDoc other(m_view, m_program, m_binding, m_clock);
    // Although this call opens no database, it makes the engine before it gets that far, so there
    // is one to release.
    SetDefault(platform::Hive::LocalMachine, kDatabaseKey, "Path", "");
    (void)other.ConnectDatabase();
    ASSERT_NE(other.Engine(), nullptr);
    other.ReleaseEngine();
    EXPECT_EQ(m_instrument.ostra->Calls(logout, platform::InvokeKind::Method), 1);
}

TEST_F(DocTest, TheFatalBoxEndsTheProgramThroughItsCloseOrLetsTheCallerGoOn) {
    // The number and message in the box come from errno, so it must be set directly before the
    // call; ENOENT is the 2 expected below.
    errno = ENOENT;
    // Cancel returns true and the caller goes on; OK ends the program through the view and returns
    // false.
    m_view.answer = platform::IDCANCEL;
    EXPECT_TRUE(m_doc.FatalSystemError("CDoc::GetRegistryPack ()"));
    ASSERT_EQ(m_view.boxes.size(), 1u);
    EXPECT_EQ(m_view.boxes[0].caption, "Error");
    EXPECT_EQ(m_view.boxes[0].type,
              static_cast<unsigned>(platform::MB_OKCANCEL | platform::MB_ICONERROR));
    EXPECT_EQ(m_view.boxes[0].text, "CDoc::GetRegistryPack ()\n\nFile  : ???\nLine : ???\n"
                                    "Error Number   : 2\nError Message : " +
                                        std::string(std::strerror(ENOENT)) + "\nOK to terminate.");
    EXPECT_EQ(m_view.endedWith, -1);

    m_view.answer = platform::IDOK;
    EXPECT_FALSE(m_doc.FatalSystemError("CDoc::GetRegistryPack ()"));
    EXPECT_EQ(m_view.endedWith, 1) << "OK closes the program with exit code 1";

    // The size still holds the two boxes of before, and the result is false as after OK.
    EXPECT_FALSE(m_doc.FatalSystemError(std::string(500, 'x')));
    EXPECT_EQ(m_view.boxes.size(), 2u) << "a text too long shows no box";
}

TEST_F(DocTest, AServoThatHangsExcludesItsChannelThroughTheDocument) {
    ASSERT_TRUE(Connect(Database("")));
    ASSERT_TRUE(m_doc.ConnectServers());
    CPinholeAdjuster& engine = *m_doc.Engine();
    test_support::FakeScan scan;
    scan.clock = &m_clock;
    scan.Attach(engine);
    // The servo stays busy for good, so the move's wait can end through its timeout alone.
    m_instrument.devices["PH1"]->Set(mavik::IPinhole::bIsBusy, platform::Variant(std::int16_t{1}));
    // Two entries share channel 0, to show that a failure takes out both and leaves channel 1.
    for (const std::int32_t channel : {0, 1, 0}) {
        auto entry = std::make_unique<CChannelEntry>();
        entry->m_lChannel = channel;
        m_doc.m_ChannelList.push_back(std::move(entry));
    }
    // The engine takes the failing channel and the place for the remark from this entry. The
    // pointer does not own it; the list does, and must keep it during the move.
    engine.m_pEntry = m_doc.m_ChannelList[0].get();
    const std::int64_t start = m_clock.tickMilliseconds();
    EXPECT_EQ(engine.MovePinholeX(140), 140) << "the move still answers its target";
    EXPECT_GE(m_clock.tickMilliseconds() - start, 10000);
    EXPECT_TRUE(m_view.Has(LineList::Error,
                           "Hardware failure on channel 1 (pinhole x servo hangs or timeout)",
                           kDarkRed));
    EXPECT_TRUE(
        m_view.Has(LineList::Error, "Channel 1 will be excluded from adjustment", kDarkRed));
    EXPECT_EQ(m_doc.m_ChannelList[0]->m_strRemark, "pinhole x servo hangs or timeout");
    EXPECT_FALSE(m_doc.m_ChannelList[0]->m_bAdjust);
    EXPECT_TRUE(m_doc.m_ChannelList[1]->m_bAdjust);
    EXPECT_FALSE(m_doc.m_ChannelList[2]->m_bAdjust);
    EXPECT_TRUE(m_doc.m_bChannelExcluded);
    // Excluding a channel does not raise the program's error flag, which stays apart from
    // m_bChannelExcluded.
    EXPECT_FALSE(m_program.g_bError);
}

TEST(AddDistinct, FillsTheFirstFreeSlotOnceAndRefusesWhenAllAreTaken) {
    // Zero marks a free slot, so the array must start cleared.
    std::int32_t freeSlots[3] = {};
    EXPECT_TRUE(CDoc::AddDistinct(freeSlots, 3, 488));
    // A value already present is a success and takes no second slot, which leaves room for 633 and
    // 543; 405 then finds the three taken. Values keep their order of arrival.
    EXPECT_TRUE(CDoc::AddDistinct(freeSlots, 3, 488));
    EXPECT_TRUE(CDoc::AddDistinct(freeSlots, 3, 633));
    EXPECT_TRUE(CDoc::AddDistinct(freeSlots, 3, 543));
    EXPECT_FALSE(CDoc::AddDistinct(freeSlots, 3, 405));
    EXPECT_EQ(freeSlots[0], 488);
    EXPECT_EQ(freeSlots[1], 633);
    EXPECT_EQ(freeSlots[2], 543);
}

} // namespace
} // namespace irisett
