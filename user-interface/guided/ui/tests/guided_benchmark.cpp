// Filling the method loading dialog from a guided-mode database of 2,000 methods, beside a plain
// query of the same rows through the data server's database layer in the same run.
//   guided_benchmark [rounds]
// Each round times one fill and one plain query; the figures are the medians. The exit code is 1
// when the fill costs more than twice the query.
#include <user-interface/guided/method_pool_editor.h>
#include <user-interface/guided/ui/listed_method_database.h>

#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
constexpr int kMethods = 2000;
constexpr double kAllowedRatio = 2.0;

// The dialog's database as the program has it once the methods are listed: the list from the
// file, no selection needed to fill.
class FileMethods final : public kyr710::IMethodDatabase {
public:
    explicit FileMethods(std::string path) : m_path(std::move(path)) {}
    std::vector<kyr710::MethodEntry> ListMethods() override {
        std::vector<kyr710::MethodEntry> methods;
        if (!kyr710::ReadMethodList(m_path, methods))
            throw std::runtime_error("the methods cannot be read");
        return methods;
    }
    bool MoveIndex(std::int32_t) override { return false; }
    bool MoveID(std::int32_t) override { return true; }
    std::int32_t IDRecording() override { return 0; }
    std::string RecordingName() override { return {}; }
    std::string Description() override { return {}; }
    std::string Notes() override { return {}; }
    std::string DatabaseName() override { return m_path; }

private:
    std::string m_path;
};

bool MakeDatabase(const std::string& path) {
    if (!ostra::CreateEmptyUserDatabase(path.c_str()))
        return false;
    ostra::CDaoRecordAccess records;
    if (!records.OpenDatabase(path.c_str(), true) || !records.OpenRecordset("Recordings"))
        return false;
    for (int i = 1; i <= kMethods; ++i) {
        const std::string name = "Method " + std::to_string(i);
        if (!records.AddNew() || !records.SetString(name.c_str(), "RecordingName", false) ||
            !records.SetString("A stored examination method", "Description", false) ||
            !records.UpdateAndMoveLast())
            return false;
    }
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Action>
double Seconds(const Action& action) {
    const auto start = Clock::now();
    action();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::string pattern = (fs::temp_directory_path() / "guided-benchmark-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 2;
    const fs::path folder = pattern;
    const std::string path = (folder / "Methods.mdb").string();
    if (!MakeDatabase(path)) {
        std::fprintf(stderr, "guided_benchmark: cannot make the database\n");
        fs::remove_all(folder);
        return 2;
    }
    std::vector<double> fills;
    std::vector<double> queries;
    std::size_t listed = 0;
    std::size_t queried = 0;
    for (int round = 0; round < rounds; ++round) {
        fills.push_back(Seconds([&] {
            kyr710::MethodSelection selection{{5, 0, 0, 0, 0}, {8, 9, 10}};
            kyr710::MethodPoolEditor editor(selection);
            FileMethods database(path);
            editor.Load(database);
            for (std::size_t entry = 0; entry < editor.Entries().size(); ++entry)
                listed += editor.Mark(entry) == kyr710::MethodMark::None ? 0 : 1;
            listed += editor.Entries().size();
        }));
        queries.push_back(Seconds([&] {
            ostra::CDaoRecordAccess records;
            std::vector<std::vector<platform::Value>> rows;
            if (records.OpenDatabase(path.c_str(), true) &&
                records.QueryRows(rows, "SELECT * FROM [Recordings];", {}))
                queried += rows.size();
        }));
    }
    fs::remove_all(folder);
    const double fill = Median(fills);
    const double query = Median(queries);
    std::printf("guided_benchmark: %d methods, %d rounds\n", kMethods, rounds);
    std::printf("  dialog fill   %8.3f ms (median)\n", fill * 1e3);
    std::printf("  plain query   %8.3f ms (median, the baseline)\n", query * 1e3);
    std::printf("  ratio         %8.2f (allowed %.1f)\n", fill / query, kAllowedRatio);
    if (listed == 0 || queried == 0)
        return 2;
    return fill <= kAllowedRatio * query ? 0 : 1;
}
