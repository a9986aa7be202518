// Object store databases for the tests, made as a client makes them: the sqlite3 tool runs the
// library's schema (and any further statements, a mirror table say) on a new file.
#pragma once

#include <support-library/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace calivox::testing {

inline const std::string kStoreSchema =
    std::string(KYR_TEST_SOURCE_DIR) + "/support-library/object-store/object_store_schema.sql";

// The exit code of the sqlite3 tool running `sql` on `database`.
inline int runSqlite(const std::filesystem::path& database, const std::string& sql) {
    const std::filesystem::path script = database.string() + ".sql";
    std::ofstream(script) << sql << "\n";
    const std::string command =
        "sqlite3 -bail '" + database.string() + "' < '" + script.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::filesystem::remove(script);
    return status;
}

// What the sqlite3 tool prints for `sql` on `database` (list mode, "|" between fields).
inline std::string sqliteOutput(const std::filesystem::path& database, const std::string& sql) {
    const std::filesystem::path out = database.string() + ".out";
    const std::string command =
        "sqlite3 '" + database.string() + "' \"" + sql + "\" > '" + out.string() + "' 2>&1";
    (void)std::system(command.c_str());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(out);
    return text;
}

// A new store database with the schema and `extraSql` after it.
inline void makeStoreDatabase(const std::filesystem::path& database,
                              const std::string& extraSql = {}) {
    std::ifstream schema(kStoreSchema);
    const std::string sql((std::istreambuf_iterator<char>(schema)), {});
    ASSERT_FALSE(sql.empty()) << "no schema at " << kStoreSchema;
    ASSERT_EQ(runSqlite(database, sql + "\n" + extraSql), 0)
        << "sqlite3 could not make " << database;
}

} // namespace calivox::testing
