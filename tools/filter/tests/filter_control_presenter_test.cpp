// The start form's start-up: the command line and the units choose the set-up, the version
// check, the errors the set-ups trap and those that end the program, Browse, the FW1 rule of
// user mode and the end, on fixture databases with the path in a registry of the test's own.
#include <tools/filter/tests/filter_fixture.h>

namespace filterdb::testing {
namespace {

class StartUp : public FilterFixture {
protected:
    // The program on `rows`, started with `commandLine`.
    FilterControlPresenter& Start(const FixtureRows& rows, const std::string& commandLine) {
        m_database = MakeDatabase("System_Configurations.mdb", rows);
        SetDatabasePath(m_database.string());
        return Start(commandLine);
    }
    FilterControlPresenter& Start(const std::string& commandLine) {
        m_presenter.emplace(m_tool, host, setup);
        m_presenter->Load(commandLine);
        return *m_presenter;
    }
    const fs::path& Database() const { return m_database; }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : host.messages)
            texts.push_back(m.text);
        return texts;
    }
    static int VisibleRows(const FilterControlView& view) {
        int shown = 0;
        for (const PositionRow& row : view.rows)
            shown += row.visible ? 1 : 0;
        return shown;
    }

    FakeHost host;
    UnboundWheelSetup standIn;
    RecordingSetup setup{standIn};

private:
    Tool m_tool;
    std::optional<FilterControlPresenter> m_presenter;
    fs::path m_database;
};

TEST_F(StartUp, TheCommandLineAndTheUnitsChooseTheSetUp) {
    enum class Ran { User, Kyr, Fcs };
    struct Case {
        std::string arguments;
        Text scanUnit;
        Text fcsUnit;
        Ran ran;
        bool edition;
    };
    const std::vector<Case> cases{
        {"", "KYR710 Scan Head", "NONE", Ran::User, false},
        {"", "KYR710 Scan Head", "Mirovane", Ran::User, false},
        {"", "kyr veltan", "NONE", Ran::Kyr, true},
        {"/S", "KYR710 Scan Head", "Mirovane", Ran::Kyr, false},
        {"/s", "KYR710 Scan Head", std::nullopt, Ran::Kyr, false},
        {"/s", "None", "none", Ran::Kyr, false},
        {"/S", "NONE", "FCS1", Ran::Fcs, false},
        {"/S", "NONE", std::nullopt, Ran::Fcs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments + " " + c.scanUnit.value_or("Null") + " " +
                     c.fcsUnit.value_or("Null"));
        host = FakeHost{};
        setup.calls.clear();
        FixtureRows rows;
        rows.scanUnit = c.scanUnit;
        rows.fcsUnit = c.fcsUnit;
        FilterControlPresenter& form = Start(rows, c.arguments);
        const FilterControlView& view = form.View();
        EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
        EXPECT_FALSE(host.ended.has_value());
        EXPECT_TRUE(form.SetupValid());
        EXPECT_EQ(form.EditionFlag(), c.edition);
        EXPECT_EQ(view.database, Database().string());
        const bool maintenance = !c.arguments.empty();
        EXPECT_EQ(view.browse.visible, maintenance);
        EXPECT_EQ(view.cmdFile.visible, maintenance);
        EXPECT_TRUE(view.close.enabled);
        EXPECT_TRUE(view.browse.enabled);
        switch (c.ran) {
        case Ran::User:
            EXPECT_EQ(setup.calls, std::vector<std::string>{"InitAllFilters"});
            EXPECT_FALSE(view.rbMode[0].visible);
            EXPECT_FALSE(view.rbMode[2].visible);
            EXPECT_TRUE(view.rbMode[1].value);
            EXPECT_EQ(form.ActMode(), 1);
            EXPECT_TRUE(view.modeFrame[1].visible);
            EXPECT_FALSE(view.modeFrame[0].visible);
            EXPECT_EQ(view.modeFrame[1].left, design::kFrameLeft);
            EXPECT_FALSE(view.config[0].visible);
            EXPECT_FALSE(view.cmdStore[0].enabled);
            EXPECT_EQ(view.stativ.caption, "Stand A");
            break;
        case Ran::Kyr:
        case Ran::Fcs:
            EXPECT_EQ(setup.calls, std::vector<std::string>{c.ran == Ran::Kyr ? "InitAllFilters"
                                                                              : "InitFCSFilters"});
            EXPECT_TRUE(view.rbMode[0].visible);
            EXPECT_TRUE(view.rbMode[0].value);
            EXPECT_EQ(form.ActMode(), 0);
            EXPECT_TRUE(view.config[0].visible);
            EXPECT_EQ(view.config[0].caption, "Model && Co");
            EXPECT_EQ(view.config[1].caption, "Model && Co");
            EXPECT_EQ(view.stativ.caption, "Stand A");
            EXPECT_TRUE(view.cmdStore[0].enabled);
            EXPECT_TRUE(view.cmdEdit[0].enabled);
            EXPECT_TRUE(view.cmdFile.enabled) << "enabled, and shown in maintenance mode only";
            break;
        }
    }
}

TEST_F(StartUp, AnyOtherCommandLineIsRefusedAndTheFileStaysAsItWas) {
    for (const std::string arguments : {"/S ", "-S", "/Sx", "/S /s", "/ s", "S"}) {
        SCOPED_TRACE("'" + arguments + "'");
        host = FakeHost{};
        (void)platform::deleteKeyTree(platform::Hive::CurrentUser, std::string(kMakerKey));
        FixtureRows rows;
        FilterControlPresenter& form = Start(rows, arguments);
        const std::string before = ReadFile(Database());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Invalid command line argument");
        EXPECT_EQ(host.messages[0].title, "filter");
        EXPECT_EQ(host.ended, 0);
        EXPECT_EQ(form.ExitCode(), 0);
        EXPECT_TRUE(setup.calls.empty());
        EXPECT_EQ(ReadFile(Database()), before);
        // Closed as the close button closes: the place is kept.
        EXPECT_TRUE(platform::RegistryKey::open(
                        platform::Hive::CurrentUser,
                        std::string(kMakerKey) + "\\Filter\\FilterControlForm", false)
                        .ok());
        setup.calls.clear();
    }
}

TEST_F(StartUp, TheVersionCheckReadsTheLeadingNumber) {
    struct Case {
        std::string arguments;
        std::string version;
        const char* title; // of the message; none when the version passes
    };
    for (const Case& c :
         {Case{"/S", "2.05", nullptr}, Case{"/S", "2.6", nullptr}, Case{"/S", "10", nullptr},
          Case{"/S", "2.049", "filter.exe"}, Case{"/s", "2,05", "filter.exe"},
          Case{"/S", "abc", "filter.exe"}, Case{"", "2.049", "filter"}}) {
        SCOPED_TRACE(c.arguments + " " + c.version);
        host = FakeHost{};
        setup.calls.clear();
        FixtureRows rows;
        rows.version = c.version;
        rows.wheels = {{"EF1", std::nullopt}};
        FilterControlPresenter& form = Start(rows, c.arguments);
        if (c.title == nullptr) {
            EXPECT_TRUE(host.messages.empty());
            EXPECT_TRUE(form.SetupValid());
            EXPECT_EQ(setup.calls.size(), 1u);
            continue;
        }
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Current System Database version " + c.version +
                                             " not valid (should be at least 2.05 )!");
        EXPECT_EQ(host.messages[0].title, c.title);
        EXPECT_FALSE(form.SetupValid());
        EXPECT_TRUE(setup.calls.empty());
        EXPECT_FALSE(host.ended.has_value());
        const FilterControlView& view = form.View();
        EXPECT_FALSE(view.cmdStore[0].enabled);
        EXPECT_FALSE(view.cmdEdit[0].enabled);
        EXPECT_FALSE(view.cmdFile.enabled);
        EXPECT_TRUE(view.close.enabled);
        form.Activate();
        EXPECT_EQ(VisibleRows(form.View()), 0) << "activation shows no wheel";
        EXPECT_EQ(form.View().rows[0].filter.items.size(), 0u);
    }
}

TEST_F(StartUp, ErrorsTheSetUpsTrapAreShownAndTheProgramGoesOn) {
    FixtureRows good;
    FilterControlPresenter& form = Start(good, "/S");
    ASSERT_TRUE(host.messages.empty());
    const fs::path text = Folder() / "notes.mdb";
    std::ofstream(text) << "a text file, not a database\n";

    struct Case {
        std::string chosen;
        std::string message;
        bool closeEnabled;
    };
    const fs::path nullVersion = [&] {
        FixtureRows rows;
        rows.version = std::nullopt;
        return MakeDatabase("null_version.mdb", rows);
    }();
    const std::string missingFolder = (Folder() / "gone" / "a.mdb").string();
    for (const Case& c : {
             Case{missingFolder, missingFolder + ": Path not found", true},
             Case{(Folder() / "absent.mdb").string(), "File not found", true},
             Case{nullVersion.string(), "Invalid use of Null", true},
             Case{text.string(), "Unrecognized database format '" + text.string() + "'.", false},
         }) {
        SCOPED_TRACE(c.chosen);
        host.messages.clear();
        host.nextDatabase = c.chosen;
        form.BrowseClicked();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].title, "filter");
        EXPECT_FALSE(host.ended.has_value());
        EXPECT_EQ(form.View().database, c.chosen);
        EXPECT_TRUE(form.View().browse.enabled);
        EXPECT_EQ(form.View().close.enabled, c.closeEnabled);
        EXPECT_TRUE(form.SetupValid());
    }
    // Browse to a good database sets up again; cancelled, nothing changes.
    host.messages.clear();
    host.nextDatabase = Database().string();
    form.BrowseClicked();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(form.View().close.enabled);
    EXPECT_EQ(host.browsedFrom, text.string());
    host.nextDatabase = std::nullopt;
    setup.calls.clear();
    form.BrowseClicked();
    EXPECT_EQ(form.View().database, Database().string());
    EXPECT_TRUE(setup.calls.empty());
}

TEST_F(StartUp, ErrorsOfTheStartItselfEndTheProgramWithOne) {
    const fs::path base = MakeDatabase("System_Configurations.mdb", FixtureRows{});
    struct Case {
        std::string name;
        std::function<void()> prepare;
        std::string arguments;
        std::string messageStart;
    };
    const std::vector<Case> cases{
        {"empty path", [&] { SetDatabasePath(""); }, "", "Run-time error '3024':\n\n"},
        {"249 characters",
         [&] {
             // 249 characters of a path whose first 248 would name a database.
             const std::string name(248 - Folder().string().size() - 1, 'd');
             (void)MakeDatabase(name, FixtureRows{});
             SetDatabasePath((Folder() / name).string() + "y");
         },
         "", "Run-time error '3024':\n\n"},
        {"no system",
         [&] {
             FixtureRows rows;
             rows.systemRecord = false;
             SetDatabasePath(MakeDatabase("no_system.mdb", rows).string());
         },
         "", "Run-time error '3021':\n\nNo current record."},
        {"Null scan unit",
         [&] {
             FixtureRows rows;
             rows.scanUnit = std::nullopt;
             SetDatabasePath(MakeDatabase("null_scan.mdb", rows).string());
         },
         "", "Run-time error '94':\n\nInvalid use of Null"},
        {"user mode, Null version",
         [&] {
             FixtureRows rows;
             rows.version = std::nullopt;
             SetDatabasePath(MakeDatabase("null_version.mdb", rows).string());
         },
         "", "Run-time error '94':\n\nInvalid use of Null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeHost{};
        c.prepare();
        FilterControlPresenter& form = Start(c.arguments);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text.rfind(c.messageStart, 0), 0u) << host.messages[0].text;
        EXPECT_EQ(host.messages[0].title, "filter");
        EXPECT_EQ(host.ended, 1);
        EXPECT_FALSE(form.Module().ConfigDatabase.has_value()) << "the database is closed";
        // An ended program takes no further events.
        form.CloseClicked();
        EXPECT_EQ(host.messages.size(), 1u);
    }
}

TEST_F(StartUp, TheFw1RuleOfUserModeGoesByTheExactNameAndStatus) {
    struct Case {
        Text status;
        bool applies;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{"do not use", true},
                          Case{"connected", true}, Case{"Do not use", false}}) {
        SCOPED_TRACE(c.status.value_or("Null"));
        host = FakeHost{};
        FixtureRows rows;
        rows.wheels = {{"FW1", c.status}, {"fw1", std::nullopt}};
        FilterControlPresenter& form = Start(rows, "");
        const FilterControlView& view = form.View();
        EXPECT_EQ(view.cmdNr[5].enabled, c.applies);
        EXPECT_EQ(view.cmdNr[5].caption, c.applies ? "FW1" : "1");
        for (std::size_t s : {6, 7, 8})
            EXPECT_EQ(view.cmdNr[s].visible, !c.applies);
    }
}

TEST_F(StartUp, CloseSavesThePlaceAndTheNextStartOpensThere) {
    FixtureRows rows;
    FilterControlPresenter& form = Start(rows, "/S");
    EXPECT_EQ(host.left, 0) << "no place stored yet";
    host.left = 2400.4;
    host.top = 1800;
    form.CloseClicked();
    EXPECT_EQ(host.ended, 0);
    EXPECT_FALSE(form.Module().ConfigDatabase.has_value());

    host = FakeHost{};
    FilterControlPresenter& again = Start("/S");
    EXPECT_EQ(host.left, 2400);
    EXPECT_EQ(host.top, 1800);
    host.left = 30;
    again.CloseBoxClicked();
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(ReadRegLongCU("\\Filter\\FilterControlForm", "Left"), 30);
}

} // namespace
} // namespace filterdb::testing
