// The two workbook forms on workbooks written by python3-xlwt: the configurations' wheel list,
// its positions and code numbers, Store into the placement (refusing names the catalogue lacks),
// the remembered workbook, the start form after them; the filter sheet import into the
// new-filter form; and hostile files for both. Python's sqlite3 reads what was written.
#include <tools/filter/tests/favourites_fixture.h>
#include <tools/filter/tests/make_workbook.h>

#include <tools/filter/form_excel_presenter.h>
#include <tools/filter/import_filter_presenter.h>
#include <tools/filter/workbook_forms.h>

namespace filterdb::testing {
namespace {

using Items = std::vector<std::string>;

// One fake serves both forms and keeps what they ask of it. next is the answer to a browse until a
// test changes it; without a value the browse counts as cancelled. The fake clears neither
// messages nor unloads, so tests that count them reset them between steps.
class FakeWorkbookHost : public FormExcelHost, public ImportFilterHost {
public:
    void ShowMessage(const std::string& text, const std::string&) override {
        messages.push_back(text);
    }
    FormPlacement& Placement() override { return placement; }
    void Unload() override { ++unloads; }
    std::optional<std::string> ChooseWorkbook(const std::string& current) override {
        browsedFrom = current;
        return next;
    }
    Items messages;
    RecordedPlacement placement{kFormExcelName};
    int unloads = 0;
    std::string browsedFrom;
    std::optional<std::string> next;
};

// Tests work in one of two ways. For a form alone, Remember writes the workbook's path to the
// registry, Connect opens the database in tool where it is needed, and OpenExcel or OpenImport
// comes last, because Load already reads the workbook. With StartForm the whole start form runs on
// a second database with its own tool and host, and the workbook form is made inside its
// onFormExcel handler.
class WorkbookForms : public FavouritesFixture {
protected:
    static FixtureRows Rows() {
        FixtureRows rows;
        rows.wheels = {{"EF1", {}}, {"HT", {}}};
        rows.placements = {{"EF1", 1, "None"}, {"EF1", 2, "None"},   {"EF1", 3, "LP 560"},
                           {"EF1", 4, "None"}, {"HT", 1, "HFT 488"}, {"HT", 2, "None"},
                           {"EF2", 1, "None"}, {"EF2", 2, "None"}};
        rows.catalogue = {{"None", "NF", ""},         {"BP 505", "BP", "3001"},
                          {"LP 560", "LP", "3003"},   {"LP 650", "LP", {}},
                          {"HFT 488", "HFT", "1001"}, {"HFT 543", "HFT", "1002"}};
        return rows;
    }
    fs::path Make(const std::string& name, const std::string& sheets) {
        const fs::path path = Folder() / name;
        EXPECT_EQ(MakeWorkbook(path, "{\"sheets\": [" + sheets + "]}"), "");
        return path;
    }
    // A package: splitter wheels by column (row 1, positions in rows 2 to 9) and emission wheels
    // (row 11, positions in rows 12 to 19); positions are written as "Pn " + filter.
    static std::string Package(const std::string& name,
                               std::vector<std::pair<int, Items>> splitters,
                               std::vector<std::pair<int, Items>> filters) {
        std::vector<JsonCell> cells;
        auto add = [&cells](int idRow, const std::vector<std::pair<int, Items>>& wheels) {
            for (const auto& [column, texts] : wheels) {
                // The first text is the wheel's name in idRow, and text i goes i rows below it:
                // {"EF1", "P1 BP 505"} with idRow 11 fills rows 11 and 12. An empty text writes no
                // cell but still uses up its row, which leaves a gap in the positions.
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    if (!texts[i].empty())
                        cells.push_back({idRow + static_cast<int>(i), column, JsonText(texts[i])});
                }
            }
        };
        add(1, splitters);
        add(11, filters);
        return JsonSheet(name, cells);
    }
    FormExcelPresenter& OpenExcel() {
        // The assignment destroys the form of an earlier call, so references to that form or its
        // view must not be used after the next OpenExcel.
        excel = std::make_unique<FormExcelPresenter>(tool, host);
        excel->Load();
        return *excel;
    }
    ImportFilterPresenter& OpenImport(NewFiltersPresenter& entryForm) {
        import = std::make_unique<ImportFilterPresenter>(entryForm, host);
        import->Load();
        return *import;
    }
    void Remember(std::string_view value, const fs::path& path) {
        RememberWorkbook(value, path.string());
    }
    void Connect() {
        auto db = platform::Database::open(m_database, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db.ok());
        tool.ConfigDatabase = std::move(*db);
    }
    std::string Placed(const std::string& wheel) {
        // The fixture's Rows has to be qualified, as the static Rows of this class hides it. The
        // result is the text Python prints for a list, which is why the expected values look like
        // "[(1, 'BP 505')]".
        return FavouritesFixture::Rows("SELECT [Position], [ID Potential] FROM [Available "
                                       "FilterPlacement] WHERE [ID Available] = '" +
                                       wheel + "' ORDER BY rowid");
    }
    std::string Dump() { return Python(m_database, "'\\n'.join(c.iterdump())"); }
    // "-" stands for a hidden row, so the other names keep their position in the list.
    static Items Names(const FormExcelView& view) {
        Items names;
        for (const WorkbookPosition& row : view.rows)
            names.push_back(row.visible ? row.filterName : "-");
        return names;
    }
    // The start form in maintenance mode on a database of its own, with the real set-up.
    struct Started {
        // The presenter is built on the tool, the host and the set-up, so it is declared after
        // them and is destroyed first. The struct lives on the heap, so their addresses stay the
        // same when it is returned.
        FakeHost host;
        ConfiguredWheelSetup setup;
        Tool tool;
        std::unique_ptr<FilterControlPresenter> presenter;
        fs::path database;
    };
    std::unique_ptr<Started> StartForm(const FixtureRows& rows) {
        auto started = std::make_unique<Started>();
        // The running number gives each start a new file, so a loop can start the form repeatedly
        // without meeting earlier changes.
        started->database = MakeDatabase("Start " + std::to_string(++m_starts) + ".mdb", rows);
        SetDatabasePath(started->database.string());
        started->presenter =
            std::make_unique<FilterControlPresenter>(started->tool, started->host, started->setup);
        // "/S" matters because these systems have no stand wheel, which can stop a start in user
        // mode. The path has to be set before Load.
        started->presenter->Load("/S");
        started->presenter->Activate();
        EXPECT_TRUE(started->host.messages.empty()) << started->host.messages.front().text;
        return started;
    }
    void SetUp() override {
        m_database = Catalogue(Rows());
        Point(m_database, 0, {0});
    }

    // Collects the messages of the workbook forms alone. The start form reports to Started::host,
    // so a test can tell which of the two spoke.
    FakeWorkbookHost host;
    std::unique_ptr<FormExcelPresenter> excel;
    std::unique_ptr<ImportFilterPresenter> import;
    fs::path m_database;
    int m_starts = 0;
};

TEST_F(WorkbookForms, TheWheelListTakesItsEntriesAndPositionsFromTheirRows) {
    // A position's filter is the text after the first three characters: "P1 BP 505" gives "BP 505"
    // and "abcd" gives "d". With three or fewer nothing is left, so "ab", "abc" and the empty cell
    // give hidden rows.
    const Items ef1{"P1 BP 505", "ab", "abc", "abcd", "", "P6 LP 650", "P7 Unknown"};
    Remember(
        kBrowseValue,
        Make("config.xls",
             Package("Package 1", {{9, {""}}, {11, {"HT", "P1 HFT 488"}}},
                     {{1, {"EF1"}}, {1, {"EF1", "", "", "", "", "", "", "", ""}}, {3, {"EF2"}}}) +
                 ", " +
                 Package("Package 2", {},
                         {{1, {"EF1", ef1[0], ef1[1], ef1[2], ef1[3], ef1[4], ef1[5], ef1[6]}}})));
    Connect();
    FormExcelPresenter& form = OpenExcel();
    const FormExcelView& view = form.View();
    EXPECT_EQ(view.cmbPaket.items, (Items{"Package 1", "Package 2"}));
    EXPECT_EQ(view.cmbPaket.listIndex, 0);
    // Four empty splitter entries, the column-11 wheel, then the emission wheels.
    EXPECT_EQ(view.idAvailable.items, (Items{"", "", "", "", "HT", "EF1", "EF2", "", ""}));
    // The extra splitter entry moves the emission wheels down by one: EF1 is entry 5 in this
    // package and entry 4 in the next, which has none.
    EXPECT_EQ(form.ExtraSplitterWheels(), 1);
    EXPECT_EQ(view.idAvailable.listIndex, 0);
    EXPECT_FALSE(view.cmdStore.visible) << "an empty column has nothing to store";
    EXPECT_FALSE(view.lStore.visible);
    // HT's positions come from column 9, where nothing is written.
    form.WheelChosen(4);
    EXPECT_EQ(view.modeFrame, "Beam Splitters Kyr");
    EXPECT_FALSE(view.cmdStore.visible);

    form.PackageChosen(1);
    EXPECT_EQ(view.idAvailable.items, (Items{"", "", "", "", "EF1", "", "", ""}));
    form.WheelChosen(4);
    EXPECT_EQ(view.modeFrame, "Emission Filters");
    EXPECT_EQ(Names(view), (Items{"BP 505", "-", "-", "d", "-", "LP 650", "Unknown", "-"}));
    EXPECT_EQ(view.rows[0].code, "3001");
    EXPECT_EQ(view.rows[5].code, "") << "a Null code";
    EXPECT_EQ(view.rows[6].code, "") << "a filter the catalogue does not know";
    EXPECT_TRUE(view.cmdStore.visible);
    EXPECT_TRUE(view.cmdStore.enabled);
    EXPECT_EQ(view.lStore.caption, "unstored");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WorkbookForms, StoreWritesTheFilledPositionsOfKnownFiltersOnly) {
    // Position 3 of EF1 is left empty in the workbook, EF2 mixes an unknown filter with a known
    // one, and the "&" in the file name tests the way through the registry and back.
    const fs::path workbook =
        Make("a&b config.xls", Package("Package 1", {{1, {"HT", "P1 HFT 543", "P2 HFT 488"}}},
                                       {{1, {"EF1", "P1 BP 505", "P2 LP 650", "", "P4 LP 560"}},
                                        {3, {"EF2", "P1 Unknown", "P2 BP 505"}}}) +
                                   ", " + Package("Package 2", {}, {{1, {"EF1", "P1 LP 650"}}}));
    Connect();
    host.next = workbook.string();
    FormExcelPresenter& form = OpenExcel();
    EXPECT_FALSE(form.HoldsWorkbook());
    form.BrowseClicked();
    ASSERT_TRUE(form.HoldsWorkbook());
    const FormExcelView& view = form.View();

    form.WheelChosen(4); // EF1: positions 1, 2 and 4
    form.StoreClicked();
    // Position 3 keeps the LP 560 of the database, since an empty cell is skipped and not stored
    // as "None".
    EXPECT_EQ(Placed("EF1"), "[(1, 'BP 505'), (2, 'LP 650'), (3, 'LP 560'), (4, 'LP 560')]");
    EXPECT_EQ(view.lStore.caption, "stored");
    EXPECT_FALSE(view.cmdStore.enabled);

    // A filter the catalogue lacks: nothing of the wheel is written.
    const std::string before = Dump();
    // Entry 5 is EF2. Its position 2 names the known BP 505, but position 1 is refused, and the
    // equal dumps show that neither was written.
    form.WheelChosen(5);
    form.StoreClicked();
    EXPECT_EQ(host.messages, Items{"Error in table 'Potential Filters' ! No Unknown - Filter !"});
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(view.lStore.caption, "unstored");

    form.WheelChosen(0); // HT
    form.StoreClicked();
    EXPECT_EQ(Placed("HT"), "[(1, 'HFT 543'), (2, 'HFT 488')]");
    // The marks stay with their package.
    form.PackageChosen(1);
    form.WheelChosen(4);
    EXPECT_EQ(view.lStore.caption, "unstored");
    form.PackageChosen(0);
    form.WheelChosen(4);
    EXPECT_EQ(view.lStore.caption, "stored");
    form.WheelChosen(0);
    EXPECT_EQ(view.lStore.caption, "stored");
    // The flags are indexed by package and then by entry of the wheel list: HT is entry 0, EF1
    // entry 4, and entry 5 is the refused EF2.
    EXPECT_EQ(form.StoredFlags()[0][0], true);
    EXPECT_EQ(form.StoredFlags()[0][4], true);
    EXPECT_EQ(form.StoredFlags()[0][5], false);

    // Another workbook: every wheel unstored.
    host.next = Make("second.xls", Package("Other", {}, {{1, {"EF1", "P1 None"}}})).string();
    form.BrowseClicked();
    EXPECT_EQ(view.cmbPaket.items, Items{"Other"});
    form.WheelChosen(4);
    EXPECT_EQ(view.lStore.caption, "unstored");
    EXPECT_EQ(form.StoredFlags().size(), 1u);

    // The path with "&" came back from the registry as it was chosen.
    host.next = workbook.string();
    form.BrowseClicked();
    form.CloseClicked();
    EXPECT_FALSE(form.HoldsWorkbook());
    EXPECT_EQ(host.unloads, 1);
    // A new form starts from the remembered path alone. From here on form and view refer to a
    // destroyed object.
    FormExcelPresenter& again = OpenExcel();
    EXPECT_EQ(again.View().excelFile, workbook.string());
    EXPECT_EQ(again.View().cmbPaket.items, (Items{"Package 1", "Package 2"}));
}

TEST_F(WorkbookForms, AHostileCellIsShownAndItsWheelCannotBeStored) {
    Remember(kBrowseValue,
             Make("hostile.xls",
                  JsonSheet("P", {{11, 1, "\"EF1\""}, {12, 1, "\"P1 BP 505\""}, {13, 1, "NaN"}})));
    Connect();
    FormExcelPresenter& form = OpenExcel();
    // Row 11 holds the name, so row 13 is position 2. Position 1 was read before it and stays on
    // show, but Store is withheld so that a half-read wheel cannot reach the database.
    form.WheelChosen(4);
    EXPECT_EQ(host.messages, Items{"Cell A13 of sheet 'P' holds a number that is not finite"});
    EXPECT_FALSE(form.View().cmdStore.visible);
    EXPECT_EQ(form.View().rows[0].filterName, "BP 505");
}

TEST_F(WorkbookForms, TheStartFormShowsTheStoredWheelAfterTheConfigurations) {
    Remember(kBrowseValue, Make("config.xls", Package("P", {}, {{1, {"EF1", "P1 LP 650"}}})));
    FixtureRows rows = Rows();
    rows.wheels = {{"EF1", {}}};
    rows.placements = {{"EF1", 1, "None"}, {"EF1", 2, "LP 560"}};
    auto start = StartForm(rows);
    FilterControlPresenter& presenter = *start->presenter;
    EXPECT_EQ(presenter.View().rows[0].filter.Text(), "None");
    // The inner form uses the start form's Module and so its database connection. Its Store
    // becomes visible in the rows because FileClicked reads the tables again when the handler is
    // done.
    start->host.onFormExcel = [&] {
        FormExcelPresenter form(presenter.Module(), host);
        form.Load();
        form.WheelChosen(4);
        form.StoreClicked();
        form.CloseClicked();
    };
    presenter.FileClicked();
    EXPECT_EQ(presenter.View().rows[0].filter.Text(), "LP 650");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WorkbookForms, AFileThatIsNoWorkbookEndsTheProgramAndAMissingOneIsQuiet) {
    const fs::path sample = Make("sample.xls", Package("P", {}, {{1, {"EF1", "P1 LP 650"}}}));
    const std::vector<fs::path> hostile = HostileWorkbooks(Folder(), ReadFile(sample));
    FixtureRows rows = Rows();
    for (const fs::path& path : hostile) {
        SCOPED_TRACE(path.filename().string());
        auto start = StartForm(rows);
        FilterControlPresenter& presenter = *start->presenter;
        const std::string before = Python(start->database, "'\\n'.join(c.iterdump())");
        Remember(kBrowseValue, path);
        host.messages.clear();
        start->host.onFormExcel = [&] {
            FormExcelPresenter form(presenter.Module(), host);
            form.Load();
            // Load does not let the failure out: it returns with Failed set and the form unloaded.
            // RaiseFailure then passes the failure on through the handler, and the start form ends
            // with code 1 and releases its database.
            EXPECT_TRUE(form.Failed());
            EXPECT_EQ(host.unloads, 1);
            host.unloads = 0;
            form.RaiseFailure();
        };
        presenter.FileClicked();
        ASSERT_EQ(host.messages.size(), 1u);
        // rfind with start 0 tests the beginning alone; the reason after the colon is left open,
        // as the files are broken in different ways.
        EXPECT_EQ(
            host.messages[0].rfind("The workbook '" + path.string() + "' cannot be read: ", 0), 0u)
            << host.messages[0];
        EXPECT_EQ(start->host.ended, 1);
        EXPECT_TRUE(start->host.messages.empty()) << "shown once, by the form";
        EXPECT_FALSE(presenter.Module().ConfigDatabase.has_value());
        EXPECT_EQ(Python(start->database, "'\\n'.join(c.iterdump())"), before);
    }
    Remember(kBrowseValue, Folder() / "gone.xls");
    host.messages.clear();
    Connect();
    FormExcelPresenter& form = OpenExcel();
    EXPECT_FALSE(form.Failed());
    EXPECT_TRUE(host.messages.empty());
    // A missing file is no failure: the form stays empty and silent but still shows the remembered
    // path.
    EXPECT_FALSE(form.View().cmbPaket.enabled);
    EXPECT_EQ(form.View().excelFile, (Folder() / "gone.xls").string());
}

// ---- the filter sheet import ------------------------------------------------------------------

class FilterSheets : public WorkbookForms {
protected:
    static std::string Sheet(const std::string& name,
                             std::vector<std::pair<std::string, std::string>> rows) {
        // Labels go to column 1 and values to column 2. A label is plain text, while a value must
        // already be JSON, so 505 is written as a number and a text needs its own quotes. An empty
        // value writes no cell.
        std::vector<JsonCell> cells;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            cells.push_back({row, 1, JsonText(rows[i].first)});
            if (!rows[i].second.empty())
                cells.push_back({row, 2, rows[i].second});
        }
        return JsonSheet(name, cells);
    }
    static std::vector<std::pair<std::string, std::string>> Head(const std::string& producer,
                                                                 const std::string& type) {
        // These five rows start a sheet in the order the import expects them, so the values that
        // depend on the type begin at row 6.
        return {{"Producer", JsonText(producer)},
                {"Name", "\"Sheet filter\""},
                {"Series Number", "\"S-1\""},
                {"Summary", "\"From a sheet\""},
                {"Type", JsonText(type)}};
    }
    static std::string With(const std::string& name, const std::string& producer,
                            const std::string& type,
                            std::vector<std::pair<std::string, std::string>> values) {
        auto rows = Head(producer, type);
        rows.insert(rows.end(), values.begin(), values.end());
        return Sheet(name, rows);
    }
};

TEST_F(FilterSheets, EachSheetFillsTheBoxesOfItsTypeAndAWrongLabelStops) {
    Remember(
        kBrowseImportValue,
        Make("sheets.xls",
             With("LP", "Vebo Halmo Moru GmbH", "LP", {{"Cut Off Wavelength", "505"}}) + ", " +
                 With("Other maker", "Lab Optics", "BP",
                      {{"Lower Wavelength", "500"},
                       {"Center Wavelength", "520"},
                       {"Upper Wavelength", "540"}}) +
                 ", " + With("Splitter", "Vebo Halmo Moru GmbH", "HFT", {{"Opaque for", "488"}}) +
                 ", " + Sheet("Lower case", {{"Producer", "\"Lab Optics\""}, {"name", "\"x\""}})));
    NewFiltersPresenter& entryForm = ShowNewFilters();
    const NewFiltersView& boxes = entryForm.View();
    ImportFilterPresenter& form = OpenImport(entryForm);
    EXPECT_EQ(form.View().cmbFilter.items, (Items{"LP", "Other maker", "Splitter", "Lower case"}));
    // The first sheet is read at load.
    EXPECT_EQ(boxes.typeText, "LP");
    EXPECT_EQ(boxes.cutOff.text, "505");
    EXPECT_TRUE(boxes.cutOff.enabled);
    EXPECT_EQ(boxes.filterName.text, "Sheet filter");
    // check1 stays off for this producer and is set for "Lab Optics" below, where the producer box
    // opens for writing.
    EXPECT_FALSE(boxes.check1);
    EXPECT_TRUE(host.messages.empty());

    form.SheetChosen(1);
    EXPECT_TRUE(boxes.check1);
    EXPECT_TRUE(boxes.producer.enabled);
    EXPECT_EQ(boxes.producer.text, "Lab Optics");
    EXPECT_EQ(boxes.lower.text, "500");
    EXPECT_EQ(boxes.center.text, "520");
    EXPECT_EQ(boxes.upper.text, "540");
    // The 505 of the first sheet must not remain when a sheet of another type is read.
    EXPECT_EQ(boxes.cutOff.text, "");

    // A splitter is no emission filter: the entry form is emptied.
    form.SheetChosen(2);
    EXPECT_EQ(host.messages, Items{"No correct filter type!"});
    EXPECT_EQ(boxes.filterName.text, "");
    EXPECT_EQ(boxes.producer.text, "Vebo Halmo Moru GmbH");
    EXPECT_FALSE(boxes.lower.enabled);
    EXPECT_FALSE(boxes.cutOff.enabled);

    host.messages.clear();
    // Labels are compared with letter case, and the sheet is read from the top. "Producer" in row
    // 1 is accepted and written before "name" in row 2 stops the reading.
    form.SheetChosen(3);
    EXPECT_EQ(host.messages, Items{"No correct filter sheet - no filter name!"});
    EXPECT_EQ(boxes.producer.text, "Lab Optics") << "written before the wrong label";

    // What was read is applied in the entry form.
    host.messages.clear();
    form.SheetChosen(1);
    // The values live in the entry form, so closing the import and its workbook must not take them
    // away before Apply.
    form.CloseClicked();
    EXPECT_FALSE(form.HoldsWorkbook());
    entryForm.ApplyClicked();
    EXPECT_TRUE(newHost.messages.empty()) << newHost.messages.front();
    ASSERT_EQ(entryForm.PendingFilters().size(), 1u);
    EXPECT_EQ(entryForm.PendingFilters()[0][entry::kProducer], "Lab Optics");
}

TEST_F(FilterSheets, SplitterSheetsBrowsingAndAGoneWorkbook) {
    // SetUp points at mode 0 and selector 0; this test takes mode 2 and selector 9, the main
    // splitter, so the entry form accepts the HFT type that the test above sees refused.
    Point(m_database, 2, {9});
    Remember(kBrowseImportValue, Folder() / "gone.xls");
    NewFiltersPresenter& entryForm = ShowNewFilters();
    ImportFilterPresenter& form = OpenImport(entryForm);
    EXPECT_TRUE(form.View().cmbFilter.items.empty());
    EXPECT_FALSE(form.View().cmbFilter.enabled);
    EXPECT_TRUE(host.messages.empty());

    host.next =
        Make("three.xls", With("A", "Vebo Halmo Moru GmbH", "HFT", {{"Opaque for", "458"}}) + ", " +
                              With("B", "Vebo Halmo Moru GmbH", "NT", {}) + ", " +
                              With("C", "Vebo Halmo Moru GmbH", "NT", {{"Opaque for", "633"}}))
            .string();
    form.BrowseClicked();
    EXPECT_EQ(host.browsedFrom, (Folder() / "gone.xls").string());
    EXPECT_EQ(ReadRegStringCU(kFilesKey, kBrowseImportValue), *host.next);
    EXPECT_EQ(form.View().cmbFilter.items, (Items{"A", "B", "C"}));
    EXPECT_EQ(entryForm.View().opaque.text, "458");
    form.SheetChosen(2);
    EXPECT_EQ(entryForm.View().typeText, "NT");
    EXPECT_EQ(entryForm.View().opaque.text, "633");
    EXPECT_TRUE(entryForm.View().opaque.enabled);
    form.SheetChosen(1); // B has no row 6
    EXPECT_EQ(host.messages, Items{"No correct filter sheet - no opaque for!"});

    // A second workbook replaces the list; a file that cannot be read keeps it.
    host.next = Make("one.xls", With("Only", "Vebo Halmo Moru GmbH", "HFT", {{"Opaque for", "1"}}))
                    .string();
    form.BrowseClicked();
    EXPECT_EQ(form.View().cmbFilter.items, Items{"Only"});
    const fs::path text = Folder() / "text.xls";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the form opens it.
    std::ofstream(text) << "Producer;x\n";
    host.next = text.string();
    host.messages.clear();
    form.BrowseClicked();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("cannot be read"), std::string::npos);
    // The path box already names the unreadable file while the sheet list still belongs to the
    // workbook before it.
    EXPECT_EQ(form.View().importFile, text.string());
    EXPECT_EQ(form.View().cmbFilter.items, Items{"Only"});
    EXPECT_FALSE(form.Failed()) << "the form stays usable";
    host.next = (Folder() / "missing.xls").string();
    host.messages.clear();
    form.BrowseClicked();
    EXPECT_TRUE(host.messages.empty());
    // Without an answer nothing changes, so the path remains that of the missing file chosen just
    // before.
    host.next.reset();
    form.BrowseClicked(); // cancelled
    EXPECT_EQ(form.View().importFile, (Folder() / "missing.xls").string());
}

} // namespace
} // namespace filterdb::testing
