// Changes to a copy of the configuration database for tests, kept apart from the automation
// headers because the database layer's headers clash with them.
#include "config_editing.h"

#include <platform/database/database.h>

#include <gtest/gtest.h>

namespace mavik::test_support {

void SetDatabaseVersion(const std::filesystem::path& database, const std::string& version) {
    auto db = platform::Database::open(database, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(db) << db.error().message;
    auto changed = db->execute("UPDATE [System Versions] SET [Version Name] = ?", {version});
    ASSERT_TRUE(changed) << changed.error().message;
}

void ExecuteOn(const std::filesystem::path& database, const std::string& sql) {
    auto db = platform::Database::open(database, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(db) << db.error().message;
    auto done = db->execute(sql);
    ASSERT_TRUE(done) << done.error().message;
}

std::shared_ptr<platform::Database> OpenForTest(const std::filesystem::path& database) {
    auto db = platform::Database::open(database, platform::OpenMode::ReadWrite);
    if (!db) {
        ADD_FAILURE() << db.error().message;
        return nullptr;
    }
    return std::make_shared<platform::Database>(std::move(*db));
}

} // namespace mavik::test_support
