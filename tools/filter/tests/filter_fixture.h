// What the filter program's tests share: a temporary folder with its own registry store, fixture
// configuration databases built from the hardware control program's schema, and a host that
// records what the start form would show.
#pragma once

#include <tools/filter/filter_control_presenter.h>
#include <tools/filter/filter_tables.h>
#include <tools/filter/registry_routines.h>
#include <tools/filter/tests/unbound_wheel_setup.h>
#include <tools/filter/wheel_setup.h>

#include <platform/base/paths.h>
#include <platform/database/database.h>
#include <platform/registry/registry.h>
#include <platform/testing/command_output.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace filterdb::testing {

namespace fs = std::filesystem;

// The rows of a fixture database. Texts are optional so that a test can store Null.
struct FixtureRows {
    // The first four texts go into the single [Available Systems] row. Setting systemRecord to
    // false leaves that table empty, while the version row is written in either case.
    Text scanUnit = "KYR710 Scan Head";
    Text fcsUnit = "NONE";
    Text configuration = "Model & Co";
    Text stand = "Stand A";
    bool systemRecord = true;
    Text version = "2.05";
    // Rows are inserted in vector order, and tests on table order depend on that. Duplicates and
    // Null names are passed on to the database as they are.
    std::vector<std::pair<Text, Text>> wheels;                     // "ID Available", "Status"
    std::vector<std::tuple<Text, int, Text>> placements;           // wheel, position, filter
    std::vector<std::tuple<Text, Text, Text>> catalogue;           // id, type, code
    std::optional<std::vector<std::pair<Text, Text>>> favourites = // nullopt: no table
        std::vector<std::pair<Text, Text>>{{"None", " "}};
};

// Keeps Null and "" apart on the way into a statement: nullopt becomes a default Value, while an
// engaged empty string stays a text.
inline platform::Value ValueOf(const Text& text) {
    return text ? platform::Value(*text) : platform::Value();
}

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives "",
// because the iterator of a failed stream is already at its end.
inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a private folder and points KYR_REGISTRY_DIR into it for as long as the fixture
// lives. The environment belongs to the whole process, so two of these fixtures must not be alive
// at the same time.
class FilterFixture : public ::testing::Test {
protected:
    FilterFixture() {
        std::string pattern = (fs::temp_directory_path() / "filterdb-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
        // writable buffer and why the result is taken from pattern.
        if (::mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not survive a change of the environment.
        if (const char* before = std::getenv("KYR_REGISTRY_DIR"))
            m_registryBefore = before;
        ::setenv("KYR_REGISTRY_DIR", (m_folder / "registry").c_str(), 1);
    }
    // Puts the environment back as it was found: a variable that was not set before is removed
    // again rather than left as an empty text.
    ~FilterFixture() override {
        if (m_registryBefore)
            ::setenv("KYR_REGISTRY_DIR", m_registryBefore->c_str(), 1);
        else
            ::unsetenv("KYR_REGISTRY_DIR");
        // The overload with an error code reports a failed removal through its argument, so that
        // no filesystem_error leaves the destructor.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    const fs::path& Folder() const { return m_folder; }

    // Read from the source tree on each call, so the fixture databases follow the schema file
    // without a copy to maintain.
    static std::string Schema() {
        return ReadFile(fs::path(KYR_TEST_SOURCE_DIR) /
                        "hardware-control/database/system_configuration.sql");
    }

    // A database of the schema holding `rows`.
    fs::path MakeDatabase(const std::string& name, const FixtureRows& rows) const {
        // Calling again with the same name replaces the earlier database instead of adding to it.
        const fs::path path = m_folder / name;
        // EXPECT is used here because the ASSERT macros return without a value and so do not
        // compile in a function that returns a path.
        EXPECT_TRUE(
            platform::Database::create(path, Schema(), platform::ReplaceExisting::Yes).ok());
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        EXPECT_TRUE(db.ok());
        // Runs one statement and names it in the failure. The error is read only when the
        // statement failed, as a successful result has none.
        auto run = [&db](std::string_view sql, std::initializer_list<platform::Value> values) {
            auto done = db->execute(sql, values);
            EXPECT_TRUE(done.ok()) << sql << ": " << (done.ok() ? "" : done.error().message);
        };
        if (rows.systemRecord)
            run("INSERT INTO [Available Systems] ([ID Available], [ID Stand], [ID Scan Unit], "
                "[ID FCS Unit], [ID Configuration]) VALUES ('KYR710', ?, ?, ?, ?)",
                {ValueOf(rows.stand), ValueOf(rows.scanUnit), ValueOf(rows.fcsUnit),
                 ValueOf(rows.configuration)});
        run("INSERT INTO [System Versions] ([Version Name]) VALUES (?)", {ValueOf(rows.version)});
        for (const auto& [wheel, status] : rows.wheels)
            run("INSERT INTO [Available FilterSets] ([ID Available], [Status]) VALUES (?, ?)",
                {ValueOf(wheel), ValueOf(status)});
        // The position is written twice, to [Position] and to [Output Position], so a placement
        // {"EF2", 2, "b"} stores 2 in both.
        for (const auto& [wheel, position, filter] : rows.placements)
            run("INSERT INTO [Available FilterPlacement] ([ID Available], [Position], "
                "[ID Potential], [Output Position]) VALUES (?, ?, ?, ?)",
                {ValueOf(wheel), position, ValueOf(filter), position});
        for (const auto& [id, type, code] : rows.catalogue)
            run("INSERT INTO [Potential Filters] ([ID Potential], [Type], [Halmo Code No]) "
                "VALUES (?, ?, ?)",
                {ValueOf(id), ValueOf(type), ValueOf(code)});
        // An empty vector keeps the table without rows; nullopt drops the table the schema has
        // created, which is how a test gets a database that lacks it.
        if (rows.favourites) {
            for (const auto& [id, type] : *rows.favourites)
                run("INSERT INTO [Favourite Filters] ([ID Potential], [Type]) VALUES (?, ?)",
                    {ValueOf(id), ValueOf(type)});
        } else {
            run("DROP TABLE [Favourite Filters]", {});
        }
        return path;
    }

    // Must be called from a test whose fixture is already constructed, so that the key lands in
    // the temporary store. A failed ASSERT leaves this function only; the caller carries on.
    static void SetDatabasePath(const std::string& path) {
        auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, kDatabaseKey, true);
        ASSERT_TRUE(key.ok());
        ASSERT_TRUE(key->setString(kDatabasePathValue, path).ok());
    }

    // What Python's sqlite3 prints for `expression` evaluated over a connection `c` to `path`.
    static std::string Python(const fs::path& path, const std::string& expression) {
        // The expression sits inside a shell string in double quotes, so a double quote in it
        // needs a backslash for the shell. Errors are merged into the output, which makes a Python
        // traceback show up in the failed comparison. The newline that print adds is part of the
        // result.
        return platform::testing::CommandOutput(
            "python3 -c \"import sqlite3; c = sqlite3.connect('" + path.string() + "'); print(" +
            expression + ")\" 2>&1");
    }

private:
    fs::path m_folder;
    // nullopt records that the variable was not set, which is different from set but empty.
    std::optional<std::string> m_registryBefore;
};

// A window that records instead of showing.
class FakeHost : public FilterControlHost, public FormPlacement {
public:
    struct Message {
        std::string text;
        std::string title;
    };

    // FilterControlHost
    void ShowMessage(const std::string& text, const std::string& title) override {
        messages.push_back({text, title});
    }
    // Remembers the path the dialog would have started from and answers with nextDatabase, which
    // is nullopt until a test sets it.
    std::optional<std::string> ChooseDatabase(const std::string& current) override {
        browsedFrom = current;
        return nextDatabase;
    }
    void Repaint() override { ++repaints; }
    // The host is its own placement, so a position set by the presenter can be read straight from
    // left and top.
    FormPlacement& Placement() override { return *this; }
    // The count goes up before the callback runs, so a callback already sees its own call counted.
    // The callback lets a test act while the presenter is still inside this call.
    void ShowSalesFilters() override {
        ++salesFilters;
        if (onSalesFilters)
            onSalesFilters();
    }
    void ShowFormExcel() override {
        ++formExcel;
        if (onFormExcel)
            onFormExcel();
    }
    void UnloadNewFilters() override { ++newFiltersUnloads; }
    // Unlike a real end of the program this returns, so the caller's remaining code still runs. A
    // second call fails the test and then overwrites the first code.
    void EndProgram(int code) override {
        EXPECT_FALSE(ended.has_value()) << "the program ended twice";
        ended = code;
    }

    // FormPlacement
    std::string FormName() const override { return "FilterControlForm"; }
    double Left() const override { return left; }
    double Top() const override { return top; }
    void SetLeft(double value) override { left = value; }
    void SetTop(double value) override { top = value; }
    int ScreenWidthTwips() const override { return screenWidth; }
    int ScreenHeightTwips() const override { return screenHeight; }

    std::vector<Message> messages;
    std::optional<std::string> nextDatabase;
    std::string browsedFrom;
    int repaints = 0;
    int salesFilters = 0;
    int formExcel = 0;
    int newFiltersUnloads = 0;
    std::function<void()> onSalesFilters;
    std::function<void()> onFormExcel;
    std::optional<int> ended;
    double left = 300;
    double top = 450;
    // Both sizes are in twips: 1280 * 15 = 19200 wide and 1024 * 15 = 15360 high.
    int screenWidth = 1280 * 15;
    int screenHeight = 1024 * 15;
};

// The set-ups that ran, in order, each then done by `inner`.
class RecordingSetup : public WheelSetup {
public:
    // Only a reference is kept, so the inner set-up must outlive this object.
    explicit RecordingSetup(WheelSetup& inner) : m_inner(inner) {}
    void InitAllFilters(FilterControlPresenter& form) override {
        // Recorded before the inner call, so the entry is there even when the inner set-up raises
        // an error.
        calls.emplace_back("InitAllFilters");
        m_inner.InitAllFilters(form);
    }
    void InitFCSFilters(FilterControlPresenter& form) override {
        calls.emplace_back("InitFCSFilters");
        m_inner.InitFCSFilters(form);
    }
    std::vector<std::string> calls;

private:
    WheelSetup& m_inner;
};

// The start form on a fixture database with the configured set-ups, recording which ran.
class SetUpFixture : public FilterFixture {
protected:
    // Writes the database and its registry path before Load runs, then loads and activates the
    // form. The returned reference is good until the next Start, which replaces the presenter.
    // Entries in recording.calls are not cleared here, so a second Start adds to them.
    FilterControlPresenter& Start(const FixtureRows& rows, const std::string& commandLine) {
        m_database = MakeDatabase("System_Configurations.mdb", rows);
        SetDatabasePath(m_database.string());
        // Assigned in place: the counters and messages start afresh while references to host stay
        // valid.
        host = FakeHost{};
        m_tool = std::make_unique<Tool>();
        m_presenter.emplace(*m_tool, host, recording);
        m_presenter->Load(commandLine);
        m_presenter->Activate();
        return *m_presenter;
    }
    // The enabled selectors among the first `count`.
    static std::vector<int> EnabledSelectors(const FilterControlView& view,
                                             int count = kSelectorCount) {
        // Gives zero-based indexes in ascending order; count must not exceed the number of entries
        // in cmdNr.
        std::vector<int> enabled;
        for (int s = 0; s < count; ++s) {
            if (view.cmdNr[static_cast<std::size_t>(s)].enabled)
                enabled.push_back(s);
        }
        return enabled;
    }
    static std::array<bool, kModeCount> ModesEnabled(const FilterControlView& view) {
        return {view.rbMode[0].enabled, view.rbMode[1].enabled, view.rbMode[2].enabled};
    }
    std::vector<std::pair<Text, Text>> FavouritesInFile() const {
        // Opens a connection of its own, so the result is what was committed to the file and not
        // what the presenter holds in memory.
        auto db = platform::Database::open(m_database, platform::OpenMode::ReadOnly);
        std::vector<std::pair<Text, Text>> rows;
        for (const FavouriteRecord& f : FilterTables(*db).Favourites())
            rows.emplace_back(f.id, f.type);
        return rows;
    }
    const fs::path& Database() const { return m_database; }

    FakeHost host;
    // Declared before recording, which keeps a reference to it.
    ConfiguredWheelSetup setup;
    RecordingSetup recording{setup};

private:
    fs::path m_database;
    std::unique_ptr<Tool> m_tool;
    // Declared last so that it is destroyed first, while the tool, the host and the set-ups it was
    // given still exist.
    std::optional<FilterControlPresenter> m_presenter;
};

} // namespace filterdb::testing
