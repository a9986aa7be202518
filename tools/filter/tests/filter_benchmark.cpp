// The filter program's start-up beside reading its tables, in the same run: milliseconds of the
// start form's start-up in maintenance mode up to the ready model, beside opening the same
// database and reading its six tables once with table recordsets (every field of every record),
// and the ratio of the two. Run on a copy of the offline database, by hand:
//   filter_benchmark [runs]
#include <tools/filter/filter_control_presenter.h>
#include <tools/filter/filter_tables.h>
#include <tools/filter/registry_routines.h>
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

// A window that shows nothing; a message is a failed run.
class QuietHost : public filterdb::FilterControlHost, public filterdb::FormPlacement {
public:
    void ShowMessage(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "filter_benchmark: unexpected message: %s\n", text.c_str());
        std::exit(1);
    }
    std::optional<std::string> ChooseDatabase(const std::string&) override { return {}; }
    void Repaint() override {}
    FormPlacement& Placement() override { return *this; }
    void ShowSalesFilters() override {}
    void ShowFormExcel() override {}
    void UnloadNewFilters() override {}
    void EndProgram(int code) override {
        std::fprintf(stderr, "filter_benchmark: the program ended with %d\n", code);
        std::exit(1);
    }
    std::string FormName() const override { return "FilterControlForm"; }
    double Left() const override { return 0; }
    double Top() const override { return 0; }
    void SetLeft(double) override {}
    void SetTop(double) override {}
    int ScreenWidthTwips() const override { return 19200; }
    int ScreenHeightTwips() const override { return 15360; }
};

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
    for (std::string_view table :
         {filterdb::table::kSystems, filterdb::table::kVersions, filterdb::table::kWheels,
          filterdb::table::kPlacements, filterdb::table::kCatalogue,
          filterdb::table::kFavourites}) {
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
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, filterdb::kDatabaseKey,
                                           true);
    if (!key || !key->setString(filterdb::kDatabasePathValue, offline.string()))
        return 1;

    filterdb::StandInWheelSetup standIn;
    QuietHost host;
    auto startUp = [&](filterdb::WheelSetup& setup, const std::string& commandLine) {
        filterdb::Tool tool;
        FilterControlPresenter form(tool, host, setup);
        form.Load(commandLine);
        form.Activate();
    };
    const std::vector<Measure> measures{
        {"start-up to the ready form (stand-in set-up)", [&] { startUp(standIn, "/S"); }, 3.0},
    };

    std::vector<double> baseline;
    std::vector<std::vector<double>> times(measures.size());
    for (int run = 0; run < runs; ++run) {
        baseline.push_back(Milliseconds([&] { ReadSixTables(offline); }));
        for (std::size_t m = 0; m < measures.size(); ++m)
            times[m].push_back(Milliseconds(measures[m].run));
    }
    const double base = Median(baseline);
    std::printf("opening the offline database and reading its six tables: %.3f ms (median of %d)\n",
                base, runs);
    bool within = true;
    for (std::size_t m = 0; m < measures.size(); ++m) {
        const double ms = Median(times[m]);
        const double ratio = ms / base;
        within = within && ratio <= measures[m].limit;
        std::printf("%s: %.3f ms, %.2f x (at most %.0f x)\n", measures[m].name, ms, ratio,
                    measures[m].limit);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return within ? 0 : 2;
}
