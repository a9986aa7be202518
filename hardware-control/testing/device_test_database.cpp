// A private copy of the offline configuration database of the model instrument.
#include <hardware-control/testing/device_test_database.h>

#include <platform/database/database.h>

#include <gtest/gtest.h>

namespace mavik::test_support {

// Locates the staged offline database, copies it into a test's folder and runs SQL on the copy, so
// the staged file stays unchanged. Errors are recorded as non-fatal test failures. The calling
// test therefore keeps running and has to handle a null database itself.
std::filesystem::path StagedOfflineDatabasePath() {
    return std::filesystem::path(KYR_TEST_STAGE_DIR) / "Database" /
           "System_Configurations_Offline.mdb";
}

std::shared_ptr<platform::Database> CopyOfflineDatabase(const std::filesystem::path& folder) {
    const auto copy = folder / "System_Configurations_Offline.mdb";
    std::error_code error;
    // An earlier copy in the same folder is replaced. The error code overload reports a failed
    // copy here instead of throwing.
    std::filesystem::copy_file(StagedOfflineDatabasePath(), copy,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        ADD_FAILURE() << "cannot copy the offline database: " << error.message();
        return nullptr;
    }
    auto opened = platform::Database::open(copy, platform::OpenMode::ReadWrite);
    if (!opened) {
        ADD_FAILURE() << opened.error().message;
        return nullptr;
    }
    return std::make_shared<platform::Database>(std::move(*opened));
}

void ExecuteSql(platform::Database& database, std::string_view sql) {
    auto done = database.execute(sql);
    if (!done)
        ADD_FAILURE() << done.error().message << " in " << sql;
}

} // namespace mavik::test_support
