// Changes to a copy of the configuration database for tests, kept apart from the automation
// headers because the database layer's headers clash with them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class Database;
}

namespace mavik::test_support {

// Sets "Version Name" of the first "System Versions" row.
void SetDatabaseVersion(const std::filesystem::path& database, const std::string& version);

// Runs one statement on the database file; fails the test on error.
void ExecuteOn(const std::filesystem::path& database, const std::string& sql);

// The database file open for reading and writing, or null (the test failed).
std::shared_ptr<platform::Database> OpenForTest(const std::filesystem::path& database);

} // namespace mavik::test_support
