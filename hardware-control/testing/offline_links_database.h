// The shipped offline configuration database, copied into a test folder and opened there.
// (Kept apart from the automation headers: the database layer's value types cannot share a
// translation unit with them.)
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {
class Database;
}

namespace mavik::links_test {

// A writable copy of the staged System_Configurations_Offline.mdb in `folder`; fails the
// running test and returns null when it cannot be had.
std::shared_ptr<platform::Database> OpenOfflineDatabaseCopy(const std::filesystem::path& folder);

// Adds a row to "Mavik Interfaces" with the given name, kind and status.
void AddLinkRow(platform::Database& database, std::string_view name, std::string_view kind,
                std::string_view status);

} // namespace mavik::links_test
