// Changes to a copy of the configuration database for tests, kept apart from the automation
// headers because the database layer's headers clash with them.
#pragma once

#include <filesystem>
#include <string>

namespace mavik::test_support {

// Sets "Version Name" of the first "System Versions" row.
void SetDatabaseVersion(const std::filesystem::path& database, const std::string& version);

} // namespace mavik::test_support
