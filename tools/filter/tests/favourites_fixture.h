// What the tests of the favourite list and the new-filter form share: a fixture database (or a
// copy of the offline one) named by the start form's Database label, the module `tool` in the
// mode and with the selectors a test sets, and hosts that record what the forms would show.
#pragma once

#include <tools/filter/new_filters_presenter.h>
#include <tools/filter/sales_filters_presenter.h>
#include <tools/filter/tests/filter_fixture.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace filterdb::testing {

// A form's place that the routines may move; it starts where nothing is stored.
class RecordedPlacement : public FormPlacement {
public:
    explicit RecordedPlacement(std::string name) : m_name(std::move(name)) {}
    std::string FormName() const override { return m_name; }
    double Left() const override { return left; }
    double Top() const override { return top; }
    void SetLeft(double value) override { left = value; }
    void SetTop(double value) override { top = value; }
    int ScreenWidthTwips() const override { return 1280 * 15; }
    int ScreenHeightTwips() const override { return 1024 * 15; }
    double left = 600;
    double top = 900;

private:
    std::string m_name;
};

class FakeSalesHost : public SalesFiltersHost {
public:
    void ShowMessage(const std::string& text, const std::string&) override {
        messages.push_back(text);
    }
    FormPlacement& Placement() override { return placement; }
    std::string ShowNewFilters(SalesFiltersPresenter& favourites) override {
        ++newFilters;
        return onNewFilters ? onNewFilters(favourites) : std::string();
    }
    void Unload() override { ++unloads; }

    std::vector<std::string> messages;
    RecordedPlacement placement{kSalesFiltersName};
    int newFilters = 0;
    int unloads = 0;
    std::function<std::string(SalesFiltersPresenter&)> onNewFilters;
};

class FakeNewHost : public NewFiltersHost {
public:
    void ShowMessage(const std::string& text, const std::string&) override {
        messages.push_back(text);
    }
    FormPlacement& Placement() override { return placement; }
    void ShowImportFilter(NewFiltersPresenter& entryForm) override {
        ++imports;
        if (onImport)
            onImport(entryForm);
    }
    void Hide() override { ++hides; }

    std::vector<std::string> messages;
    RecordedPlacement placement{kNewFiltersName};
    int imports = 0;
    int hides = 0;
    std::function<void(NewFiltersPresenter&)> onImport;
};

class FavouritesFixture : public FilterFixture {
protected:
    // The start form as the forms see it: its Database label on `database`, the selectors of
    // `selected` chosen in their frames, the module in `commandLine`'s mode with `editMode`.
    void Point(const fs::path& database, int editMode, std::initializer_list<int> selected,
               const std::string& commandLine = "/S") {
        m_database = database;
        startForm.database = database.string();
        tool.CmdLine = commandLine;
        tool.EditMode = static_cast<std::int16_t>(editMode);
        for (int s : selected) {
            for (int other = 0; other < kSelectorCount; ++other) {
                if (Selector(other).mode == Selector(s).mode)
                    startForm.cmdNr[static_cast<std::size_t>(other)].value = other == s;
            }
            tool.CurrentSelector[static_cast<std::size_t>(Selector(s).mode)] =
                static_cast<std::int16_t>(s);
        }
    }
    // A copy of the offline configuration database.
    fs::path OfflineCopy() const {
        const fs::path copy = Folder() / "System_Configurations.mdb";
        fs::copy_file(fs::path(KYR_TEST_STAGE_DIR) / "Database/System_Configurations_Offline.mdb",
                      copy, fs::copy_options::overwrite_existing);
        return copy;
    }
    // A fixture database whose catalogue records carry the summary "About <id>" and the maker.
    fs::path Catalogue(const FixtureRows& rows) const {
        const fs::path path = MakeDatabase("System_Configurations.mdb", rows);
        Sql(path, "UPDATE [Potential Filters] SET [Summary] = 'About ' || [ID Potential], "
                  "[Producer] = 'Vebo Halmo Moru GmbH', [Customer Added] = 0");
        return path;
    }
    static void Sql(const fs::path& path, const std::string& sql) {
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db.ok());
        auto done = db->execute(sql);
        ASSERT_TRUE(done.ok()) << sql << ": " << done.error().message;
    }
    // What Python's sqlite3 reads of the fixture database: the rows of `select`.
    std::string Rows(const std::string& select) const {
        std::string rows = platform::testing::CommandOutput(
            "python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1])"
            ".execute(sys.argv[2]).fetchall())' '" +
            m_database.string() + "' \"" + select + "\" 2>&1");
        if (!rows.empty() && rows.back() == '\n')
            rows.pop_back();
        return rows;
    }

    SalesFiltersPresenter& OpenFavourites() {
        sales = std::make_unique<SalesFiltersPresenter>(tool, startForm, salesHost);
        sales->Load();
        return *sales;
    }
    // The new-filter form as the favourite list shows it: loaded at the first showing.
    NewFiltersPresenter& ShowNewFilters() {
        if (!entry) {
            entry = std::make_unique<NewFiltersPresenter>(tool, startForm, newHost);
            entry->Load();
        }
        entry->SetFavourites(sales.get());
        entry->Shown();
        return *entry;
    }
    // Types the boxes of the new-filter form, as a person does.
    struct Typed {
        Box box;
        std::string text;
    };
    static void Type(NewFiltersPresenter& form, std::initializer_list<Typed> boxes) {
        for (const Typed& typed : boxes)
            form.BoxTyped(typed.box, typed.text);
    }
    static void ChooseType(NewFiltersPresenter& form, const std::string& type) {
        const auto& items = form.View().cmbType.items;
        const auto found = std::find(items.begin(), items.end(), type);
        ASSERT_NE(found, items.end()) << type << " is not offered";
        form.TypeChosen(static_cast<int>(found - items.begin()));
    }

    Tool tool;
    FilterControlView startForm;
    FakeSalesHost salesHost;
    FakeNewHost newHost;
    std::unique_ptr<SalesFiltersPresenter> sales;
    std::unique_ptr<NewFiltersPresenter> entry;

private:
    fs::path m_database;
};

} // namespace filterdb::testing
