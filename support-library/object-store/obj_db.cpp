// The object table.
#include <support-library/object-store/obj_db.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/object-store/field_values.h>
#include <support-library/object-store/property_bag.h>

#include <platform/automation/safe_array.h>
#include <platform/database/jet_errors.h>

namespace calivox {

namespace {

using platform::Recordset;
using platform::Value;
using platform::Variant;

// Stores, fetches and deletes object records by seeking on a table's primary key over one database
// connection. Connect opens the database and fills the cache with its first recordset; mirror()
// adds others as their tables are first named. The recordsets are shared between calls, so methods
// working on a single record seek first and then act on the record found. Work on the main table
// raises its errors, while work on mirror tables swallows them. RunSQLQuery leaves the cache alone
// and reads through a recordset of its own.
constexpr const char* kObjects = "Objects";
constexpr const char* kPrimaryKey = "PrimaryKey";
constexpr const char* kOID = "OID";
constexpr const char* kVersion = "Version";
constexpr const char* kContent = "content";

// A table recordset on the table's primary key.
platform::Expected<Recordset> openKeyed(platform::Database& db, std::string_view table) {
    auto rs = db.openRecordset(table, platform::RecordsetType::Table);
    if (!rs)
        return rs.error();
    // A seek compares against the recordset's current index, so the index is chosen before the
    // recordset is handed out.
    if (auto indexed = rs->setIndex(kPrimaryKey); !indexed)
        return indexed.error();
    return rs;
}

// Widens the byte to a 32-bit integer, so that seeks and new records use the same kind of value
// for the key.
Value versionValue(std::uint8_t version) {
    return Value(static_cast<std::int32_t>(version));
}

// Deletes the record of the key when there is one.
void deleteIfFound(Recordset& rs, std::initializer_list<Value> key) {
    // A failing seek raises, but a key without a record passes silently, so removing what is not
    // there is no error.
    throwIfFailed(rs.seek("=", key));
    if (!rs.noMatch())
        throwIfFailed(rs.deleteRecord());
}

// The value at place i of an array held by a variant.
platform::Expected<Variant> elementOf(const Variant& array, std::int32_t i) {
    const platform::SafeArray* elements = array.deref().array();
    // The null test comes first because a variant that holds no array has no dimensions to ask
    // for.
    if (elements == nullptr || elements->dimensions() != 1)
        return platform::Error{runtime_error::kTypeMismatch, "not an array"};
    return elements->get(i);
}

} // namespace

cObjDB::~cObjDB() {
    Disconnect();
}

void cObjDB::Connect(std::string_view connectionString) {
    Disconnect();
    auto db =
        platform::Database::open(std::string(connectionString), platform::OpenMode::ReadWrite);
    if (!db)
        raiseError(db.error());
    m_database.emplace(std::move(*db));
    // The time-outs live in members, so values set before connecting take effect here, ahead of
    // the first table being opened.
    m_database->setBusyTimeout(m_busyTimeoutMs);
    m_database->setQueryTimeout(m_queryTimeoutMs);
    auto objects = openKeyed(*m_database, kObjects);
    if (!objects)
        raiseError(objects.error()); // the file stays open until the next Connect or Disconnect
    m_cache.emplace();
    // This must be the first entry added: objects() fetches the main recordset by position 1, not
    // by name.
    m_cache->add(kObjects, std::move(*objects));
}

void cObjDB::Disconnect() {
    // Tests the database alone and not isConnected(), so that a connection whose Connect failed
    // before the cache was made is still closed.
    if (!m_database)
        return;
    // The recordsets belong to the open database, so they are closed before it is.
    if (m_cache)
        for (auto& entry : m_cache->entries())
            entry.value.close();
    m_cache.reset();
    m_database->close();
    m_database.reset();
}

platform::Database& cObjDB::database() {
    if (!isConnected())
        raiseRunTimeError(runtime_error::kObjectNotSet);
    return *m_database;
}

Recordset& cObjDB::objects() {
    (void)database();
    // The call above is made for its check alone: it raises when there is no connection, before
    // the empty cache could be dereferenced.
    return m_cache->at(1);
}

// The pointer returned leads into the cache, which Disconnect destroys, so callers use it at once
// and do not keep it.
Recordset* cObjDB::mirror(std::string_view tablename) {
    if (!isConnected() || tablename.empty())
        return nullptr;
    if (Recordset* cached = m_cache->find(tablename))
        return cached;
    // A table that cannot be opened is not cached: the next call tries again.
    auto rs = openKeyed(*m_database, tablename);
    if (!rs)
        return nullptr;
    m_cache->add(std::string(tablename), std::move(*rs));
    // The local recordset has been moved away, so the entry is looked up again to return the
    // cached one.
    return m_cache->find(tablename);
}

std::vector<std::uint8_t> cObjDB::GetObj(std::string_view OID, std::uint8_t Version) {
    Recordset& rs = objects();
    throwIfFailed(rs.seek("=", {Value(OID), versionValue(Version)}));
    if (rs.noMatch())
        raiseError(platform::jetError(platform::kJetNoCurrentRecord, {}));
    auto content = rs.value(kContent);
    if (!content)
        raiseError(content.error());
    // A record with null content gives an empty vector, which keeps it apart from a missing
    // record, which raises.
    if (content->isNull())
        return {};
    auto bytes = content->toBinary();
    if (!bytes)
        raiseError(bytes.error());
    return std::move(*bytes);
}

void cObjDB::StoreObj(std::string_view OID, std::vector<std::uint8_t> content,
                      std::uint8_t Version) {
    Recordset& rs = objects();
    throwIfFailed(rs.seek("=", {Value(OID), versionValue(Version)}));
    // Read straight after the seek, this picks between a new record and an edit. The key fields
    // are written only for a new one, since a record that was found already carries them.
    const bool adding = rs.noMatch();
    // The lambda stops at the first step that fails and returns its status, so that one place
    // below can abandon the pending record whichever step it was.
    auto written = [&]() -> platform::Status {
        if (adding) {
            if (auto s = rs.addNew(); !s)
                return s;
            if (auto s = rs.setText(kOID, OID); !s)
                return s;
            if (auto s = rs.setValue(kVersion, versionValue(Version)); !s)
                return s;
        } else if (auto s = rs.edit(); !s) {
            return s;
        }
        if (auto s = rs.setBinary(kContent, std::move(content)); !s)
            return s;
        return rs.update();
    }();
    if (!written) {
        // The recordset is shared with later calls, so the half-written record is dropped before
        // the error leaves this method.
        rs.cancelUpdate();
        raiseError(written.error());
    }
}

// With Version 0 the whole object goes: for versions = 3 the records 0, 3, 2 and 1 are deleted,
// then the row in the mirror table. With another Version, say 2, only that record is deleted and
// the mirror row stays.
void cObjDB::RemoveObj(std::string_view OID, std::uint8_t versions, std::string_view tablename,
                       std::string_view /*OIDfieldName: the look-up goes through the key*/,
                       std::uint8_t Version) {
    Recordset& rs = objects();
    deleteIfFound(rs, {Value(OID), versionValue(Version)});
    if (Version != 0)
        return;
    for (int v = versions; v > 0; --v)
        deleteIfFound(rs, {Value(OID), Value(v)});
    if (tablename.empty())
        return;
    try {
        // Mirror tables are sought by OID alone, as they hold one row per object and not one per
        // version.
        if (Recordset* table = mirror(tablename))
            if (table->seek("=", {Value(OID)}) && !table->noMatch())
                (void)table->deleteRecord();
    } catch (...) {
        // The mirror row goes on a best effort: nothing of it fails the removal.
    }
}

void cObjDB::StoreObjFields(std::string_view tablename, std::string_view OIDfieldName,
                            std::string_view OID, const Variant& fieldNames,
                            const Variant& fieldValues) noexcept {
    try {
        Recordset* table = mirror(tablename);
        if (table == nullptr || !table->seek("=", {Value(OID)}))
            return;
        if (table->noMatch()) {
            if (!table->addNew())
                return;
            (void)table->setText(std::string(OIDfieldName), OID);
        } else if (!table->edit()) {
            return;
        }
        const platform::SafeArray* names = fieldNames.deref().array();
        // Without a one-dimensional array of names the bound is -1 and the loop does not run; the
        // row is still updated, and a new one then holds just its OID.
        const std::int64_t upper =
            names != nullptr && names->dimensions() == 1 ? names->upperBound(0) : -1;
        for (std::int32_t i = 0; i <= upper && i <= 32767; ++i) {
            auto name = elementOf(fieldNames, i);
            auto value = elementOf(fieldValues, i);
            // A pair that cannot be read is skipped by itself, and the fields after it are still
            // written.
            if (!name || !value)
                continue;
            auto text = name->toString();
            auto stored = valueOf(*value);
            if (text && stored)
                (void)table->setValue(*text, *stored);
        }
        if (!table->update())
            table->cancelUpdate();
    } catch (...) {
        // Best effort by design: the mirror table only serves queries.
    }
}

Variant cObjDB::RunSQLQuery(std::string_view sqlSelectQuery) {
    auto rs = database().openSelection(sqlSelectQuery);
    if (!rs)
        raiseError(rs.error());
    const std::int64_t rows = rs->recordCount();
    if (rows == 0)
        raiseError(platform::jetError(platform::kJetNoCurrentRecord, {}));
    const int fields = rs->fieldCount();
    // Each pair is an element count and a lower bound: 3 fields and 10 rows give indexes 0 to 2
    // and 0 to 9, the field first.
    auto array = platform::SafeArray::create2D(platform::VarType::Variant,
                                               {static_cast<std::uint32_t>(fields), 0},
                                               {static_cast<std::uint32_t>(rows), 0});
    if (!array)
        raiseError(array.error());
    throwIfFailed(rs->moveFirst());
    for (std::int32_t row = 0; row < rows; ++row) {
        for (int field = 0; field < fields; ++field) {
            auto value = rs->value(field);
            if (!value)
                raiseError(value.error());
            throwIfFailed(array->put(field, row, variantOf(*value)));
        }
        // Moves on once per row, so that the current record and the array's row index stay in
        // step.
        throwIfFailed(rs->moveNext());
    }
    rs->close();
    return Variant(std::move(*array));
}

void cObjDB::setBusyTimeout(int milliseconds) {
    // Kept for later connections as well as applied to the one now open.
    m_busyTimeoutMs = milliseconds;
    if (m_database)
        m_database->setBusyTimeout(milliseconds);
}

void cObjDB::setQueryTimeout(int milliseconds) {
    m_queryTimeoutMs = milliseconds;
    if (m_database)
        m_database->setQueryTimeout(milliseconds);
}

std::vector<std::string> cObjDB::openTables() const {
    std::vector<std::string> names;
    if (m_cache)
        for (const auto& entry : m_cache->entries())
            names.push_back(entry.key);
    return names;
}

const platform::DispatchMap& cObjDB::dispatchMap() {
    using D = cObjDB;
    using platform::bind;
    // Built on the first call and then shared. The lambdas unpack automation arguments and forward
    // to the methods above.
    static const platform::DispatchMap map(
        IcObjDB::kName, IcObjDB::kRows,
        {bind<IcObjDB::Connect>([](D& d, std::string_view cs) { d.Connect(cs); }),
         bind<IcObjDB::Disconnect>([](D& d) { d.Disconnect(); }),
         bind<IcObjDB::RemoveObj>(
             [](D& d, std::string_view oid, std::uint8_t versions, std::string_view table,
                std::string_view field,
                std::uint8_t version) { d.RemoveObj(oid, versions, table, field, version); }),
         bind<IcObjDB::GetObj>([](D& d, std::string_view oid, std::uint8_t version) {
             // Automation callers receive the content as a byte array inside a variant; StoreObj
             // below turns a variant back into bytes.
             return Variant(platform::SafeArray::fromBytes(d.GetObj(oid, version)));
         }),
         bind<IcObjDB::StoreObj>(
             [](D& d, std::string_view oid, const Variant& content, std::uint8_t version) {
                 d.StoreObj(oid, bytesOf(content.deref()), version);
             }),
         bind<IcObjDB::StoreObjFields>(
             [](D& d, std::string_view table, std::string_view field, std::string_view oid,
                const Variant& names,
                const Variant& values) { d.StoreObjFields(table, field, oid, names, values); }),
         bind<IcObjDB::RunSQLQuery>(
             [](D& d, std::string_view sql) { return d.RunSQLQuery(sql); })});
    return map;
}

} // namespace calivox
