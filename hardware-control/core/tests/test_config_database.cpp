// The small configuration database of the hardware-object tests, created in a test folder.
#include "test_config_database.h"

#include <platform/database/database.h>
#include <platform/database/schema_registry.h>

#include <gtest/gtest.h>

namespace mavik::test_support {

std::shared_ptr<platform::Database> CreateTestConfigDatabase(const std::filesystem::path& folder) {
    const auto path = folder / "System_Configurations_Test.mdb";
    if (auto created = platform::createDatabaseFromSchema(path, "kyr_object_test_config");
        !created) {
        ADD_FAILURE() << created.message();
        return nullptr;
    }
    auto opened = platform::Database::open(path, platform::OpenMode::ReadWrite);
    if (!opened) {
        ADD_FAILURE() << opened.error().message;
        return nullptr;
    }
    return std::make_shared<platform::Database>(std::move(*opened));
}

void ExecuteWithText(platform::Database& database, std::string_view sql, std::string_view text) {
    auto done = database.execute(sql, {platform::Value(text)});
    if (!done)
        ADD_FAILURE() << done.error().message;
}

} // namespace mavik::test_support
