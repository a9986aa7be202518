// fcs_method_db_benchmark [rounds]: in one run, on method databases made from the schema and
// the delivered content,
//  1. saves a method with 3 correlations, 4 lasers and 2 pinhole diameters (and one attenuator
//     power) through CFcsMethodDatabase::SaveMeasureParameters, beside inserting the same rows
//     with plain prepared SQLite statements in one transaction; goal: at most 4 times;
//  2. moves the method navigator through 500 methods by index,
//     reading each name, beside one plain select stepping through the same rows; goal: at most
//     3 times. That select holds the file's read lock for the whole pass, which no move by
//     index can do (a client's moves come one call at a time, and writers of other processes
//     must get in between), so it also prints one prepared select per method, which takes and
//     drops the lock per row as a move does.
#include <data-server/correlation/control/fcs_method_database.h>
#include <data-server/correlation/control/fcs_method_database_file.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using P = ostra::IOleFcsMeasureParameters;

// Number of rows the second part inserts; the loops and printed figures there use the count the
// database object reports instead.
constexpr int kMethods = 500;

// Measures on a steady clock, so a change of the system time cannot distort an interval.
double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Builds the one settings object that the timed saves share; main only changes its name per round.
// The navigator must be ready before the call. Null means that the beam path could not be selected
// or taken over, and main then gives up.
platform::ComPtr<ostra::CFcsMeasureParameters> Settings(ostra::CFcsMethodDatabase& db) {
    using namespace ostra;
    auto method = platform::makeCom<CFcsMeasureParameters>();
    method->PutEntryCount<CFcsCorrelationEntry>(3);
    for (int i = 0; i < 3; ++i)
        method->PutEntryInteger<CFcsCorrelationEntry>(i, 0, i + 1);
    method->PutEntryCount<CFcsLaserEntry>(4);
    for (int i = 0; i < 4; ++i)
        method->PutEntryText<CFcsLaserEntry>(i, 0, "Line " + std::to_string(i));
    method->PutEntryCount<CFcsPinholeDiameterEntry>(2);
    method->PutEntryText<CFcsPinholeDiameterEntry>(0, 0, "FCS_PH1");
    method->PutEntryText<CFcsPinholeDiameterEntry>(1, 0, "FCS_PH2");
    method->PutEntryCount<CFcsAttenuatorPowerEntry>(1);
    method->PutEntryReal<CFcsAttenuatorPowerEntry>(0, 0, 633e-9);
    // The order matters: BeamPath() is read only after the move to 633/Cy5 has succeeded.
    if (!db.BeamPathMove("633/Cy5") || !method->SetBeamPath(db.BeamPath()))
        return nullptr;
    return method;
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The rows of one save, inserted with prepared statements in one transaction.
bool PlainSave(sqlite3* db, const std::string& name) {
    // Just the method name and one value that differs per row are bound; the other columns are
    // literals.
    static const char* kMethod =
        "INSERT INTO [FcsMethods] VALUES (?1, '633/Cy5', ' ', ' ', ' ', 'user', 46000.5, 0, 0, "
        "600, 1, 2, -1, -1, 0, 0, 0, ' ', -1, -1, 0, 0, -1, 0, 1, 0, 10, 0, 1, 0, 0, 0.01)";
    static const char* kCorrelation =
        "INSERT INTO [FcsCorrelations] VALUES (NULL, ?1, ?2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, "
        "0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 6, 0)";
    static const char* kLaser = "INSERT INTO [FcsLasers] VALUES (NULL, ?1, ?2, 0.005, -1, 1)";
    static const char* kPinhole = "INSERT INTO [FcsPinholeDiameters] VALUES (NULL, ?1, ?2, 4e-5)";
    static const char* kAttenuator =
        "INSERT INTO [FcsAttenuatorPowers] VALUES (NULL, ?1, 6.33e-7, 0.01, -1)";
    // Takes the write lock at once instead of at the first insert, so a lock conflict shows here
    // and nothing gets prepared.
    bool ok = Exec(db, "BEGIN IMMEDIATE");
    // Prepares one statement and runs it once per row, with bindSecond filling ?2. Because ok is
    // captured by reference, the first failure turns the remaining calls into no-ops.
    auto run = [&](const char* sql, int rows, auto bindSecond) {
        sqlite3_stmt* statement = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
        for (int i = 0; ok && i < rows; ++i) {
            sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            bindSecond(statement, i);
            ok = sqlite3_step(statement) == SQLITE_DONE;
            // A statement must be reset before it can take new bindings for the next row.
            sqlite3_reset(statement);
        }
        // Finalizing a null statement does nothing, which covers the case where the prepare was
        // skipped.
        sqlite3_finalize(statement);
    };
    // The method row goes in before the rows that carry its name, since main switches foreign keys
    // on. One save writes 1 + 3 + 4 + 2 + 1 = 11 rows.
    run(kMethod, 1, [](sqlite3_stmt*, int) {});
    run(kCorrelation, 3, [](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, 2, i + 1); });
    run(kLaser, 4, [](sqlite3_stmt* s, int i) {
        // The temporary string is gone before the step runs, so SQLite has to make its own copy.
        sqlite3_bind_text(s, 2, ("Line " + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
    });
    run(kPinhole, 2, [](sqlite3_stmt* s, int i) {
        sqlite3_bind_text(s, 2, i ? "FCS_PH2" : "FCS_PH1", -1, SQLITE_STATIC);
    });
    run(kAttenuator, 1, [](sqlite3_stmt*, int) {});
    // The final ok makes a save that was rolled back return false even though the ROLLBACK itself
    // succeeded.
    return Exec(db, ok ? "COMMIT" : "ROLLBACK") && ok;
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 and is raised to 1, so the divisions by rounds never meet
    // zero.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // The process id keeps runs going on at the same time in separate folders.
    const fs::path folder =
        fs::temp_directory_path() / ("fcs_method_db_" + std::to_string(getpid()));
    fs::create_directories(folder);
    ::setenv("KYR_HOME", (folder / "program").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
    const std::string plainPath = (folder / "plain.mdb").string();
    if (!ostra::EnsureMethodDatabaseFile(plainPath.c_str())) {
        std::fprintf(stderr, "could not make the method databases in %s\n", folder.c_str());
        return 1;
    }
    int failures = 0;
    double model = 0.0;
    double plain = 0.0;
    {
        auto db = platform::makeCom<ostra::CFcsMethodDatabase>();
        auto settings = db->EnsureMethodNavigator() ? Settings(*db) : nullptr;
        sqlite3* raw = nullptr;
        if (!settings || sqlite3_open(plainPath.c_str(), &raw) != SQLITE_OK) {
            std::fprintf(stderr, "could not open the method databases\n");
            return 1;
        }
        // The setting belongs to this connection and SQLite ignores it inside a transaction, so it
        // is made before PlainSave begins one.
        Exec(raw, "PRAGMA foreign_keys = ON");
        for (int r = 0; r < rounds; ++r) {
            // Both sides save under the same new name, so no round meets a method row from an
            // earlier round.
            const std::string name = "Saved " + std::to_string(r);
            settings->PutText(ostra::SettingIndex(P::MethodName), name);
            // The two saves alternate within a round, so a drift in machine or disk load falls on
            // both sums.
            auto start = Clock::now();
            failures += db->SaveMeasureParameters(settings.get()) ? 0 : 1;
            model += Seconds(start);
            start = Clock::now();
            failures += PlainSave(raw, name) ? 0 : 1;
            plain += Seconds(start);
        }
        sqlite3_close(raw);
    }
    std::printf("SaveMethod of 3 correlations, 4 lasers, 2 pinholes, 1 attenuator, %d rounds\n",
                rounds);
    // The sums are in seconds: 0.05 s over 200 rounds prints as 250.0 us.
    std::printf("  plain prepared inserts: %8.1f us per save\n", plain / rounds * 1e6);
    std::printf("  SaveMeasureParameters:  %8.1f us per save\n", model / rounds * 1e6);
    std::printf("  ratio %.2f (goal <= 4)\n", model / plain);

    // 500 methods, then the navigator moved through them by index.
    {
        sqlite3* raw = nullptr;
        ostra::CSafeString path;
        (void)ostra::GetMethodDatabasePath(path);
        if (sqlite3_open(path.GetString(), &raw) != SQLITE_OK)
            return 1;
        Exec(raw, "PRAGMA foreign_keys = ON");
        // One transaction around the delete and the inserts needs one commit instead of one per
        // statement.
        Exec(raw, "BEGIN");
        Exec(raw, "DELETE FROM [FcsMethods]");
        for (int i = 0; i < kMethods; ++i)
            Exec(raw, ("INSERT INTO [FcsMethods] ([IDMethodName], [IDBeamPath]) VALUES "
                       "('Moved " +
                       std::to_string(i) + "', '633/Cy5')")
                          .c_str());
        Exec(raw, "COMMIT");
        // Created after the COMMIT, so its count comes from the finished set of rows.
        auto db = platform::makeCom<ostra::CFcsMethodDatabase>();
        const int count = db->GetMethodCount();
        // Collected before the timing starts, so finding the rows is not charged to the select per
        // method.
        std::vector<sqlite3_int64> rowids;
        {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(raw, "SELECT rowid FROM [FcsMethods]", -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
                rowids.push_back(sqlite3_column_int64(statement, 0));
            sqlite3_finalize(statement);
        }
        sqlite3_stmt* byRow = nullptr;
        sqlite3_prepare_v2(raw, "SELECT * FROM [FcsMethods] WHERE rowid = ?", -1, &byRow, nullptr);
        double moves = 0.0;
        double selects = 0.0;
        double rowSelects = 0.0;
        // Adding up name lengths makes each variant really fetch the name. One pass over Moved 0
        // to Moved 499 is 10*7 + 90*8 + 400*9 = 4390 bytes.
        std::size_t checksum = 0;
        // The default 200 rounds give 10 passes; fewer than 40 give one.
        const int passes = std::max(1, rounds / 20);
        for (int pass = 0; pass < passes; ++pass) {
            auto start = Clock::now();
            for (int i = 0; i < count; ++i) {
                failures += db->MethodMoveIndex(i) ? 0 : 1;
                checksum += db->GetMethodText(P::MethodName).size();
            }
            moves += Seconds(start);
            start = Clock::now();
            sqlite3_stmt* statement = nullptr;
            // Prepared inside the timed span, once per pass, whereas byRow is prepared once before
            // the timing.
            sqlite3_prepare_v2(raw, "SELECT * FROM [FcsMethods]", -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
                checksum += static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
            sqlite3_finalize(statement);
            selects += Seconds(start);
            start = Clock::now();
            for (const sqlite3_int64 rowid : rowids) {
                sqlite3_bind_int64(byRow, 1, rowid);
                if (sqlite3_step(byRow) == SQLITE_ROW)
                    checksum += static_cast<std::size_t>(sqlite3_column_bytes(byRow, 0));
                // Ends this row's read and with it the lock; without it the next bind would be
                // refused.
                sqlite3_reset(byRow);
            }
            rowSelects += Seconds(start);
        }
        // Must come before the close, because sqlite3_close refuses a connection that still has
        // open statements.
        sqlite3_finalize(byRow);
        sqlite3_close(raw);
        std::printf("Moving through %d methods by index, %d passes (checksum %zu)\n", count, passes,
                    checksum);
        std::printf("  plain select:        %8.2f us per method\n", selects / passes / count * 1e6);
        std::printf("  MethodMoveIndex:     %8.2f us per method\n", moves / passes / count * 1e6);
        std::printf("  ratio %.2f to one select stepping through them (goal <= 3)\n",
                    moves / selects);
        std::printf("  one prepared select per method: %8.2f us, ratio %.2f\n",
                    rowSelects / passes / count * 1e6, moves / rowSelects);
    }
    std::error_code ec;
    // With the error code overload a failed cleanup does not throw, and it leaves the exit status
    // alone.
    fs::remove_all(folder, ec);
    if (failures)
        std::fprintf(stderr, "%d operations failed\n", failures);
    return failures ? 1 : 0;
}
