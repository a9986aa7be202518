// A private copy of the offline configuration database of the model instrument, which a test
// may change with SQL before the families read it.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {
class Database;
}

namespace mavik::test_support {

// The staged offline database.
std::filesystem::path StagedOfflineDatabasePath();

// A copy in `folder`, open for reading and writing; null (and a failed test) when it cannot be
// made. (Kept apart from the automation headers, whose value types clash with the database
// layer's in one translation unit.)
std::shared_ptr<platform::Database> CopyOfflineDatabase(const std::filesystem::path& folder);

// Runs statements; fails the test on error.
void ExecuteSql(platform::Database& database, std::string_view sql);

} // namespace mavik::test_support
