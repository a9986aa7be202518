// The configuration database reader's part of pinhole_benchmark: Select of a 1000-row table
// beside the database layer's own snapshot read of the same rows, in the same run.
#include <pinhole/program/database/xdb_database.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace pinhole::benchmark {

// Times Select against the layer's plain snapshot read of one temporary table and returns whether
// Select takes at most 1.5 times as long. Both readers are opened on the same file and go through
// the same timing lambda. False means either a failed setup or a missed goal.
bool RunSelectBenchmark(int rounds) {
    using Clock = std::chrono::steady_clock;
    // One call reads 1000 rows, so the shared round count is cut: 10000 becomes 50. At least one
    // round remains, as the average divides by it.
    rounds = std::max(1, rounds / 200);
    // mkdtemp writes the final name over the six X's, so it needs a writable string.
    std::string folder = (std::filesystem::temp_directory_path() / "irisett-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        return false;
    const std::filesystem::path path = std::filesystem::path(folder) / "rows.mdb";
    std::string schema = "CREATE TABLE [Rows] ([Wheel] TEXT(20), [Position] INTEGER, "
                         "[Filter] TEXT(40), [Factor] REAL);";
    // Row 5 holds 'NT1', 5, 'BP 405-530' and 1.25.
    for (int i = 0; i < 1000; ++i)
        schema += "INSERT INTO [Rows] VALUES ('NT" + std::to_string(i % 4) + "', " +
                  std::to_string(i) + ", 'BP " + std::to_string(400 + i) + "-530', " +
                  std::to_string(i * 0.25) + ");";
    if (!platform::Database::create(path, schema).ok())
        return false;

    irisett::CXDBDatabase db;
    auto layer = platform::Database::open(path, platform::OpenMode::ReadOnly);
    if (!db.OpenDatabase(path, true) || !layer.ok())
        return false;
    // Takes a result from each read and is printed at the end, so the work cannot be optimised
    // away.
    double sink = 0.0;
    const auto time = [&](auto&& read) {
        read(); // once before timing
        const Clock::time_point start = Clock::now();
        for (int r = 0; r < rounds; ++r)
            read();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
    };
    const double select = time([&] {
        // A failed Select adds -1 and does not stop the run; it shows only in the checksum.
        const irisett::XdbRows* rows = db.Select("Rows", "");
        sink += rows != nullptr ? static_cast<double>(rows->size()) : -1.0;
    });
    const double bare = time([&] {
        auto rs = layer->openRecordset("Select * From [Rows]", platform::RecordsetType::Snapshot);
        if (!rs)
            return;
        const int columns = rs->fieldCount();
        std::size_t count = 0;
        for (; !rs->eof(); (void)rs->moveNext()) {
            // Each cell is fetched, so that the baseline includes reading the values and not just
            // stepping through rows.
            for (int c = 0; c < columns; ++c)
                sink += rs->value(c).ok() ? 1.0 : 0.0;
            ++count;
        }
        sink += static_cast<double>(count);
    });
    // Both connections are closed before their file is deleted.
    db.CloseDatabase();
    layer->close();
    std::filesystem::remove_all(folder);
    std::printf("Select, 1000 rows of 4 columns:          %9.3f us per call\n", select);
    std::printf("the layer's snapshot read of them:       %9.3f us per call\n", bare);
    std::printf("ratio Select / snapshot read:            %9.3f (goal <= 1.5) (checksum %g)\n",
                select / bare, sink);
    return select <= 1.5 * bare;
}

} // namespace pinhole::benchmark
