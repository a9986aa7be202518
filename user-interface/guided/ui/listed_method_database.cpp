// Listing the guided-mode database's methods with one query.
#include <user-interface/guided/ui/listed_method_database.h>

#include <data-server/database/dao_record_access.h>

namespace kyr710 {
namespace {

// The rows in the order the server's moves by index see them.
constexpr const char* kMethodRows = "SELECT [IDRecording], [RecordingName] FROM [Recordings];";

} // namespace

// On false the list may be empty or hold the rows converted so far, so a caller must not use it
// then.
bool ReadMethodList(const std::string& path, std::vector<MethodEntry>& methods) {
    methods.clear();
    ostra::CDaoRecordAccess records;
    std::vector<std::vector<platform::Value>> rows;
    // The conditions stop at the first failure: an empty path opens nothing, and the query runs
    // only on an opened database.
    if (path.empty() || !records.OpenDatabase(path.c_str(), true) ||
        !records.QueryRows(rows, kMethodRows, {}))
        return false;
    methods.reserve(rows.size());
    for (const auto& row : rows) {
        if (row.size() != 2)
            return false;
        MethodEntry entry;
        // An id that is null or not a number becomes 0 and a null name becomes empty. The row is
        // kept, so list positions still match the row order.
        entry.id = row[0].toLong().valueOr(0);
        entry.name = row[1].isNull() ? std::string() : row[1].toText().valueOr("");
        methods.push_back(std::move(entry));
    }
    return true;
}

std::vector<MethodEntry> ListedMethodDatabase::ListMethods() {
    std::vector<MethodEntry> methods;
    if (ReadMethodList(DatabaseName(), methods))
        return methods;
    // Returns the base class's own list, not the partly filled `methods`.
    return LateMethodDatabase::ListMethods();
}

} // namespace kyr710
