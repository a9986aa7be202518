// The shipped offline configuration database, copied into a test folder and opened there.
#include <hardware-control/testing/offline_links_database.h>

#include <platform/database/database.h>

#include <gtest/gtest.h>

namespace mavik::links_test {

// Gives a test its own database to change: the staged file is copied, the copy is opened for
// writing, and AddLinkRow can then extend it, so the staged file keeps its content. Failures are
// recorded without stopping the test, so a caller must check for null before using the result.
std::shared_ptr<platform::Database> OpenOfflineDatabaseCopy(const std::filesystem::path& folder) {
    const std::filesystem::path shipped = std::filesystem::path(KYR_TEST_STAGE_DIR) / "Database" /
                                          "System_Configurations_Offline.mdb";
    const std::filesystem::path copy = folder / "System_Configurations_Offline.mdb";
    std::error_code ec;
    // Overwriting discards rows left by an earlier copy in the same folder. The error_code
    // overload reports a failed copy without throwing, which lets it become a test failure.
    std::filesystem::copy_file(shipped, copy, std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (ec) {
        ADD_FAILURE() << "cannot copy " << shipped << ": " << ec.message();
        return nullptr;
    }
    auto opened = platform::Database::open(copy, platform::OpenMode::ReadWrite);
    if (!opened) {
        ADD_FAILURE() << "cannot open " << copy << ": " << opened.error().message;
        return nullptr;
    }
    return std::make_shared<platform::Database>(std::move(*opened));
}

void AddLinkRow(platform::Database& database, std::string_view name, std::string_view kind,
                std::string_view status) {
    // The order must match the question marks in the statement. Bound values need no quoting, so a
    // name may contain an apostrophe.
    const platform::Value params[] = {platform::Value(name), platform::Value(kind),
                                      platform::Value(status)};
    auto done = database.execute(
        "INSERT INTO [Mavik Interfaces] ([ID Available], [Kind], [Status], [Summary]) "
        "VALUES (?, ?, ?, '');",
        params);
    if (!done)
        ADD_FAILURE() << "cannot add link row " << name << ": " << done.error().message;
}

} // namespace mavik::links_test
