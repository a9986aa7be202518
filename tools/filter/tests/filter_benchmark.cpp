// The filter program's start-up beside reading its tables, in the same run: milliseconds of the
// start form's start-up up to the ready model, beside opening the same database and reading its
// six tables once with table recordsets (every field of every record), and the ratio of the two.
// On a copy of the offline database: with a set-up that binds no wheel, and with the scanning
// system's set-up; on a generated database (2000 filters, 2000 favourites, 18 wheels of 8
// positions): the set-up in maintenance and in user mode; on a generated database of a
// correlation unit alone (2000 filters, 2000 favourites, 13 wheels of 8 positions): its set-up.
// The new-filter form on the generated database: its check of an entry beside one read of the
// catalogue, and storing 50 entries beside 50 prepared inserts in one transaction. The workbook
// configurations on a 50-sheet workbook (written by make_workbook.py, python3-xlwt): opening it,
// listing its packages and showing a wheel, beside FreeXL opening it and reading the same cells.
// Run by hand:
//   filter_benchmark [runs]
// Exit status 2 when a ratio is beyond its limit.
#include <tools/filter/filter_control_presenter.h>
#include <tools/filter/filter_tables.h>
#include <tools/filter/form_excel_presenter.h>
#include <tools/filter/new_filters_presenter.h>
#include <tools/filter/tests/make_workbook.h>
#include <tools/filter/workbook_forms.h>

#include <freexl.h>
#include <tools/filter/registry_routines.h>
#include <tools/filter/tests/quiet_host.h>
#include <tools/filter/tests/unbound_wheel_setup.h>
#include <tools/filter/wheel_setup.h>

#include <platform/database/database.h>
#include <platform/registry/registry.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using filterdb::FilterControlPresenter;

double Milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The median: a shared machine's disk has slow moments that say nothing about the code.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Opens the database and reads every field of every record of the six tables once.
void ReadSixTables(const fs::path& path) {
    auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
    if (!db) {
        std::fprintf(stderr, "filter_benchmark: %s\n", db.error().message.c_str());
        std::exit(1);
    }
    std::size_t values = 0;
    for (std::string_view table : {filterdb::table::kSystems, filterdb::table::kVersions,
                                   filterdb::table::kWheels, filterdb::table::kPlacements,
                                   filterdb::table::kCatalogue, filterdb::table::kFavourites}) {
        auto records = db->openRecordset(table, platform::RecordsetType::Table);
        for (; records && !records->eof(); (void)records->moveNext()) {
            for (int f = 0; f < records->fieldCount(); ++f)
                values += records->value(f).ok() ? 1 : 0;
        }
    }
    if (values == 0)
        std::exit(1);
}

struct Measure {
    const char* name;
    std::function<void()> run;
    double limit; // the ratio to the baseline it must stay within
};

// The filter types of the offered lists, in turn.
constexpr const char* kTypes[] = {"BP", "LP", "KP", "NF", "FW1", "FW2", "FW3", "HFT", "NT", "NFT"};

// A database of the schema with 2000 catalogue filters, all of them favourites, and the wheels
// with 8 placed filters each.
void Generate(const fs::path& path, const char* scanUnit, const char* fcsUnit,
              std::initializer_list<const char*> wheels) {
    std::string schema;
    {
        std::FILE* f = std::fopen(
            (fs::path(KYR_TEST_SOURCE_DIR) / "hardware-control/database/system_configuration.sql")
                .c_str(),
            "rb");
        char buffer[4096];
        for (std::size_t n; f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            schema.append(buffer, n);
        if (f)
            std::fclose(f);
    }
    if (!platform::Database::create(path, schema))
        std::exit(1);
    auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
    auto run = [&db](std::string_view sql, std::initializer_list<platform::Value> values) {
        if (!db->execute(sql, values))
            std::exit(1);
    };
    (void)db->beginTransaction();
    run("INSERT INTO [Available Systems] ([ID Available], [ID Stand], [ID Scan Unit], "
        "[ID FCS Unit], [ID Configuration]) VALUES ('KYR710', 'Stand', ?, ?, 'C')",
        {scanUnit, fcsUnit});
    run("INSERT INTO [System Versions] ([Version Name]) VALUES ('2.6')", {});
    run("INSERT INTO [Potential Filters] ([ID Potential], [Type], [Halmo Code No]) VALUES "
        "('None', 'NF', '')",
        {});
    run("INSERT INTO [Favourite Filters] ([ID Potential], [Type]) VALUES ('None', ' ')", {});
    for (int i = 1; i < 2000; ++i) {
        const std::string id = "Filter " + std::to_string(i);
        const char* type = kTypes[i % 10];
        run("INSERT INTO [Potential Filters] ([ID Potential], [Type], [Halmo Code No]) VALUES "
            "(?, ?, ?)",
            {id, type, "code " + std::to_string(i)});
        run("INSERT INTO [Favourite Filters] ([ID Potential], [Type]) VALUES (?, ?)", {id, type});
    }
    int next = 1;
    for (const char* wheel : wheels) {
        run("INSERT INTO [Available FilterSets] ([ID Available], [Status]) VALUES (?, 'connected')",
            {wheel});
        for (int p = 1; p <= 8; ++p, next += 7)
            run("INSERT INTO [Available FilterPlacement] ([ID Available], [Position], "
                "[ID Potential]) VALUES (?, ?, ?)",
                {wheel, p, "Filter " + std::to_string(next % 1999 + 1)});
    }
    (void)db->commitTransaction();
}

// The new-filter form without a window: a message is a failed run.
class QuietEntryHost : public filterdb::NewFiltersHost {
public:
    void ShowMessage(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "filter_benchmark: unexpected message: %s\n", text.c_str());
        std::exit(1);
    }
    filterdb::FormPlacement& Placement() override { return m_placement; }
    void ShowImportFilter(filterdb::NewFiltersPresenter&) override {}
    void Hide() override {}

private:
    filterdb::testing::QuietHost m_placement;
};

// A measure and its baseline, run in turn; prints both medians and their ratio.
bool Paired(const char* name, const char* baselineName, const std::function<void()>& baseline,
            const std::function<void()>& measured, double limit, int runs) {
    std::vector<double> base;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        base.push_back(Milliseconds(baseline));
        times.push_back(Milliseconds(measured));
    }
    const double b = Median(base);
    const double ms = Median(times);
    std::printf("%s: %.3f ms, %s: %.3f ms, %.2f x (at most %.0f x)\n", name, ms, baselineName, b,
                ms / b, limit);
    return ms / b <= limit;
}

// The new-filter form's check and store against the generated catalogue.
bool MeasureNewFilters(const fs::path& generated, int runs) {
    const fs::path baselineCopy = generated.parent_path() / "Inserts.mdb";
    fs::copy_file(generated, baselineCopy, fs::copy_options::overwrite_existing);
    filterdb::Tool tool;
    tool.CmdLine = "/S";
    filterdb::FilterControlView startForm;
    startForm.database = generated.string();
    QuietEntryHost host;
    filterdb::NewFiltersPresenter form(tool, startForm, host);
    form.Load();
    form.Shown();
    auto type = [&form](filterdb::Box box, const std::string& text) { form.BoxTyped(box, text); };
    int next = 0;
    auto enter = [&] {
        const std::string name = "Bench " + std::to_string(next++);
        type(filterdb::Box::FilterName, name);
        type(filterdb::Box::Code, "code " + name);
        type(filterdb::Box::Summary, "summary " + name);
        type(filterdb::Box::Lower, "500");
        type(filterdb::Box::Center, "510");
        type(filterdb::Box::Upper, "520");
    };
    enter();
    auto db = platform::Database::open(generated, platform::OpenMode::ReadOnly);
    auto readCatalogue = [&db] {
        auto records =
            db->openRecordset(filterdb::table::kCatalogue, platform::RecordsetType::Table);
        std::size_t values = 0;
        for (; records && !records->eof(); (void)records->moveNext()) {
            for (int f = 0; f < records->fieldCount(); ++f)
                values += records->value(f).ok() ? 1 : 0;
        }
        if (values == 0)
            std::exit(1);
    };
    bool within = Paired(
        "the check of an entry against 2000 filters", "one read of the catalogue", readCatalogue,
        [&] {
            if (form.CheckInput() != 0)
                std::exit(1);
        },
        3.0, runs);

    auto inserts = platform::Database::open(baselineCopy, platform::OpenMode::ReadWrite);
    int inserted = 0;
    auto fiftyInserts = [&] {
        (void)inserts->beginTransaction();
        for (int i = 0; i < 50; ++i, ++inserted) {
            const std::string name = "Insert " + std::to_string(inserted);
            if (!inserts->execute(
                    "INSERT INTO [Potential Filters] ([ID Potential], [Halmo Code No], [Summary], "
                    "[Lower Wavelength], [Center Wavelength], [Upper Wavelength], [Opaque for], "
                    "[Customer Added], [Producer], [Type]) VALUES (?, ?, ?, ?, ?, ?, ?, -1, ?, ?)",
                    {name, "code " + name, "summary " + name, 500, 510, 520, platform::Value(),
                     filterdb::kMaker, "BP"}))
                std::exit(1);
        }
        (void)inserts->commitTransaction();
    };
    // Each run stores 50 new entries, applied before its clock starts.
    std::vector<double> base;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 50; ++i) {
            enter();
            form.CmdApply_Click();
        }
        if (form.PendingFilters().size() != 50)
            std::exit(1);
        base.push_back(Milliseconds(fiftyInserts));
        times.push_back(Milliseconds([&] {
            if (!form.StoreFilter())
                std::exit(1);
        }));
    }
    const double b = Median(base);
    const double ms = Median(times);
    std::printf("storing 50 new filters: %.3f ms, 50 prepared inserts in one transaction: %.3f ms, "
                "%.2f x (at most 3 x)\n",
                ms, b, ms / b);
    return within && ms / b <= 3.0;
}

class QuietWorkbookHost : public filterdb::FormExcelHost {
public:
    void ShowMessage(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "filter_benchmark: unexpected message: %s\n", text.c_str());
        std::exit(1);
    }
    filterdb::FormPlacement& Placement() override { return m_placement; }
    void Unload() override {}
    std::optional<std::string> ChooseWorkbook(const std::string&) override { return {}; }

private:
    filterdb::testing::QuietHost m_placement;
};

// The cells that listing the first package and showing its wheel 0 and its emission wheel read.
void ReadCellsDirectly(const fs::path& path) {
    const void* handle = nullptr;
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK)
        std::exit(1);
    unsigned sheets = 0;
    (void)freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned i = 0; i < sheets && i < 0xFFFF; ++i) {
        const char* name = nullptr;
        (void)freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name);
    }
    (void)freexl_select_active_worksheet(handle, 0);
    unsigned rows = 0;
    unsigned short columns = 0;
    (void)freexl_worksheet_dimensions(handle, &rows, &columns);
    std::size_t texts = 0;
    auto read = [&](unsigned row, unsigned short column) {
        FreeXL_CellValue cell{};
        if (freexl_get_cell_value(handle, row, column, &cell) == FREEXL_OK &&
            cell.type == FREEXL_CELL_SST_TEXT)
            texts += std::string(cell.value.text_value).size() > 0 ? 1 : 0;
    };
    for (unsigned short column : {0, 2, 4, 6, 8, 10})
        read(0, column);
    for (unsigned short column : {0, 2, 4, 6, 8, 10, 12})
        read(10, column);
    for (unsigned row = 1; row <= 8; ++row)
        read(row, 0);
    for (unsigned row = 11; row <= 18; ++row)
        read(row, 0);
    freexl_close(handle);
    if (texts == 0)
        std::exit(1);
}

bool MeasureWorkbook(const fs::path& folder, const fs::path& database, int runs) {
    // 50 packages of 6 splitter and 7 emission-filter wheels with 8 positions each.
    std::string sheets;
    for (int p = 1; p <= 50; ++p) {
        std::vector<filterdb::testing::JsonCell> cells;
        for (int w = 0; w < 13; ++w) {
            const int idRow = w < 6 ? 1 : 11;
            const int column = 2 * (w < 6 ? w : w - 6) + 1;
            cells.push_back({idRow, column, filterdb::testing::JsonText("W" + std::to_string(w))});
            for (int position = 1; position <= 8; ++position)
                cells.push_back(
                    {idRow + position, column,
                     "\"P" + std::to_string(position) + " Filter " + std::to_string(p) + "\""});
        }
        sheets += (p > 1 ? ", " : "") +
                  filterdb::testing::JsonSheet("Package " + std::to_string(p), cells);
    }
    const fs::path workbook = folder / "Packages.xls";
    const std::string said =
        filterdb::testing::MakeWorkbook(workbook, "{\"sheets\": [" + sheets + "]}");
    if (!said.empty()) {
        std::fprintf(stderr, "filter_benchmark: %s\n", said.c_str());
        std::exit(1);
    }
    filterdb::RememberWorkbook(filterdb::kBrowseValue, workbook.string());
    filterdb::Tool tool;
    auto db = platform::Database::open(database, platform::OpenMode::ReadWrite);
    if (!db)
        std::exit(1);
    tool.ConfigDatabase = std::move(*db);
    QuietWorkbookHost host;
    return Paired(
        "opening a 50-sheet workbook, listing it and showing a wheel",
        "FreeXL opening it and reading the same cells", [&] { ReadCellsDirectly(workbook); },
        [&] {
            filterdb::FormExcelPresenter form(tool, host);
            form.Load();
            form.WheelChosen(6);
            if (form.View().cmbPaket.items.size() != 50 || form.View().rows[0].filterName.empty())
                std::exit(1);
        },
        // FreeXL runs in a reader process of its own, kept apart from the program for its memory
        // faults on damaged files: its answer of every sheet and the program's reading of it
        // cost what FreeXL alone does not.
        2.0, runs);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    char pattern[] = "/tmp/filter-benchmark-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    const fs::path folder = pattern;
    ::setenv("KYR_REGISTRY_DIR", (folder / "registry").c_str(), 1);
    const fs::path offline = folder / "System_Configurations_Offline.mdb";
    fs::copy_file(fs::path(KYR_TEST_STAGE_DIR) / "Database/System_Configurations_Offline.mdb",
                  offline);
    auto key =
        platform::RegistryKey::open(platform::Hive::LocalMachine, filterdb::kDatabaseKey, true);
    if (!key || !key->setString(filterdb::kDatabasePathValue, offline.string()))
        return 1;

    // First, while the process is small: the workbook's reader process is forked at the first
    // workbook, and its start costs in proportion to the memory the process has mapped.
    bool within = MeasureWorkbook(folder, offline, runs);

    const fs::path generated = folder / "Generated.mdb";
    Generate(generated, "Scan Head", "NONE",
             {"EF1", "EF2", "EF3", "EF4", "EF5", "FW1", "FW2", "FW3", "FW4", "HT", "NT1", "NT2",
              "NT3", "MBS", "DBS", "FCS_EF1", "FCS_EF2", "FCS_EF3"});
    // The correlation unit's 13 selectors: five emission wheels, four stand wheels, MBS and
    // DBS, and two wheels of no kind.
    const fs::path correlation = folder / "Correlation.mdb";
    Generate(correlation, "NONE", "Mirovane",
             {"FCS_EF1", "FCS_EF2", "FCS_EF3", "FCS_EF4", "FCS_EF5", "FW1", "FW2", "FW3", "FW4",
              "FCS_MBS", "FCS_DBS", "Att1", "Att2"});
    auto pointAt = [&key](const fs::path& path) {
        if (!key->setString(filterdb::kDatabasePathValue, path.string()))
            std::exit(1);
    };

    filterdb::testing::UnboundWheelSetup unbound;
    filterdb::ConfiguredWheelSetup configured;
    // A message or an end of the program is a failed run.
    filterdb::testing::QuietHost host;
    host.onMessage = [](const std::string& text) {
        std::fprintf(stderr, "filter_benchmark: unexpected message: %s\n", text.c_str());
        std::exit(1);
    };
    host.onEnd = [](int code) {
        std::fprintf(stderr, "filter_benchmark: the program ended with %d\n", code);
        std::exit(1);
    };
    // The number of wheels the start-up bound.
    auto startUp = [&](filterdb::WheelSetup& setup, const std::string& commandLine) {
        filterdb::Tool tool;
        FilterControlPresenter form(tool, host, setup);
        form.Load(commandLine);
        form.Activate();
        return std::count_if(form.Lists().PlacedIDs.begin(), form.Lists().PlacedIDs.end(),
                             [](const auto& placed) { return placed.has_value(); });
    };
    // A first start completes the favourites and shows that every wheel is bound; the runs
    // measure the starts after it.
    for (const auto& [path, wheels] :
         {std::pair{offline, 15}, std::pair{generated, 18}, std::pair{correlation, 11}}) {
        pointAt(path);
        if (startUp(configured, "/S") != wheels) {
            std::fprintf(stderr, "filter_benchmark: not every wheel of %s is bound\n",
                         path.c_str());
            return 1;
        }
    }

    struct Database {
        const char* name;
        fs::path path;
        std::vector<Measure> measures;
    };
    const std::vector<Database> databases{
        {"the offline database",
         offline,
         {{"start-up, the set-up binding no wheel", [&] { startUp(unbound, "/S"); }, 3.0},
          {"start-up with InitAllFilters, maintenance", [&] { startUp(configured, "/S"); }, 5.0}}},
        {"a generated database (2000 filters, 2000 favourites, 18 wheels x 8)",
         generated,
         {{"start-up with InitAllFilters, maintenance", [&] { startUp(configured, "/S"); }, 10.0},
          {"start-up with InitAllFilters, user mode", [&] { startUp(configured, ""); }, 10.0}}},
        {"a generated correlation unit's database (2000 filters, 2000 favourites, 13 wheels x 8)",
         correlation,
         {{"start-up with InitFCSFilters", [&] { startUp(configured, "/S"); }, 10.0}}},
    };

    for (const Database& database : databases) {
        pointAt(database.path);
        std::vector<double> baseline;
        std::vector<std::vector<double>> times(database.measures.size());
        for (int run = 0; run < runs; ++run) {
            baseline.push_back(Milliseconds([&] { ReadSixTables(database.path); }));
            for (std::size_t m = 0; m < database.measures.size(); ++m)
                times[m].push_back(Milliseconds(database.measures[m].run));
        }
        const double base = Median(baseline);
        std::printf("%s: opening it and reading its six tables: %.3f ms (median of %d)\n",
                    database.name, base, runs);
        for (std::size_t m = 0; m < database.measures.size(); ++m) {
            const Measure& measure = database.measures[m];
            const double ms = Median(times[m]);
            const double ratio = ms / base;
            within = within && ratio <= measure.limit;
            std::printf("  %s: %.3f ms, %.2f x (at most %.0f x)\n", measure.name, ms, ratio,
                        measure.limit);
        }
    }
    pointAt(generated);
    within = MeasureNewFilters(generated, runs) && within;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return within ? 0 : 2;
}
