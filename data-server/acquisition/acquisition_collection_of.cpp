// The select statements of the collections.
#include <data-server/acquisition/acquisition_collection_of.h>

namespace ostra {

bool FormatSelectSql(const CollectionSpec& spec, std::string& sql, std::uint32_t version,
                     std::int32_t ownerKey) {
    if (version < spec.firstVersion)
        return false;
    const char* pattern = spec.selectSqlBefore14 && version < kDatabaseVersion14
                              ? spec.selectSqlBefore14
                              : spec.selectSql;
    // The key is a number printed in decimal: nothing from outside enters the statement.
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, static_cast<long>(ownerKey));
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer)
        return false;
    sql.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

} // namespace ostra
