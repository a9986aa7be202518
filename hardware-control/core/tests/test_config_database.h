// The small configuration database of the hardware-object tests, created in a test folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {
class Database;
}

namespace mavik::test_support {

// A fresh database from kyr_object_test_config.sql in `folder`, open for reading and writing.
// Fails the running test and returns null when it cannot be made. (Kept apart from the
// automation headers: the database layer's value types cannot share a translation unit with
// them.)
std::shared_ptr<platform::Database> CreateTestConfigDatabase(const std::filesystem::path& folder);

// Runs one statement with one text parameter bound to its `?`; fails the test on error.
void ExecuteWithText(platform::Database& database, std::string_view sql, std::string_view text);

} // namespace mavik::test_support
