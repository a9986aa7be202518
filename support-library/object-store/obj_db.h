// cObjDB: the object table of the persistent object store in one database file. It keeps the
// table "Objects" (OID, Version, content) and each mirror table it used open as table
// recordsets on their primary keys until Disconnect, and reads, writes and deletes the stored
// states of objects by (OID, Version) with seeks on them. The library creates no table: the
// file, "Objects" with its key "PrimaryKey" (OID, Version) and every mirror table exist
// beforehand (object_store_schema.sql).
//
// States: disconnected (no database, no cache) and connected (database and cache, "Objects" at
// position 1). Connect works from both and closes the old connection first; a Connect that
// fails after opening the file keeps it open without a cache until the next Connect or
// Disconnect. Disconnected, every member but StoreObjFields fails with 91; StoreObjFields does
// nothing.
//
// Errors of the database layer pass through with their numbers (3021 no current record, 3078
// no such table, 3219 a refused statement, 3234 a query stopped after its time-out, 3260 a
// record locked by another writer).
#pragma once

#include <support-library/interface/object_store_rows.h>
#include <support-library/object-store/keyed_list.h>

#include <platform/automation/dispatch_map.h>
#include <platform/database/database.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calivox {

class cObjDB : public platform::DispatchObject<cObjDB> {
public:
    static constexpr int kBusyTimeoutMs = 5000;
    // How long a selection may run, as the filters' limit.
    static constexpr int kQueryTimeoutMs = 30000;

    cObjDB() = default;
    ~cObjDB() override;

    static const platform::DispatchMap& dispatchMap();

    void Connect(std::string_view connectionString);
    void Disconnect();
    void RemoveObj(std::string_view OID, std::uint8_t versions, std::string_view tablename = {},
                   std::string_view OIDfieldName = {}, std::uint8_t Version = 0);
    // The stored bytes; 3021 when no record matches.
    std::vector<std::uint8_t> GetObj(std::string_view OID, std::uint8_t Version = 0);
    void StoreObj(std::string_view OID, std::vector<std::uint8_t> content,
                  std::uint8_t Version = 0);
    // Best effort, never fails: a missing table, field or index, or values of the wrong kind
    // or shape, write what they can and no other row.
    void StoreObjFields(std::string_view tablename, std::string_view OIDfieldName,
                        std::string_view OID, const platform::Variant& fieldNames,
                        const platform::Variant& fieldValues) noexcept;
    // One selection (3219 for any other statement), read whole into a (field, row) array from
    // 0; 3021 when it gives no rows.
    platform::Variant RunSQLQuery(std::string_view sqlSelectQuery);

    bool isConnected() const { return m_database.has_value() && m_cache.has_value(); }
    // For tests: how long a write waits for another writer and a selection may run, and the
    // names of the open tables in cache order.
    void setBusyTimeout(int milliseconds);
    void setQueryTimeout(int milliseconds);
    std::vector<std::string> openTables() const;

private:
    using Cache = internal::KeyedList<platform::Recordset>;

    platform::Database& database(); // 91 when disconnected
    platform::Recordset& objects();
    // The mirror table's recordset, opened and cached on first use; null when it cannot be.
    platform::Recordset* mirror(std::string_view tablename);

    std::optional<platform::Database> m_database;
    std::optional<Cache> m_cache;
    int m_busyTimeoutMs = kBusyTimeoutMs;
    int m_queryTimeoutMs = kQueryTimeoutMs;
};

} // namespace calivox
