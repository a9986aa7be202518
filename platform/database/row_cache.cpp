// The stamp that tells whether a recordset's cached records still are what the file holds.
#include <platform/database/row_cache.h>

#include <algorithm>
#include <utility>

namespace platform::internal {

namespace {

// The bytes of the header from the write and read versions (18, 19; 2 means WAL) to the file
// change counter (24..27).
constexpr int kHeaderFrom = 18;
constexpr int kHeaderLength = 10;
constexpr unsigned char kWalVersion = 2;

std::size_t bytesOf(const std::vector<Value>& values) {
    std::size_t bytes = values.size() * sizeof(Value);
    for (const Value& value : values) {
        if (value.type() == ValueType::Text)
            bytes += value.rawText().size();
        else if (value.type() == ValueType::Binary)
            bytes += value.rawBinary().size();
    }
    return bytes;
}

} // namespace

RowCache::Stamp RowCache::stampOf(sqlite3* db) {
    const ConnectionHold hold(db);
    Stamp stamp;
    stamp.ownChanges = sqlite3_total_changes64(db);
    stamp.transaction = sqlite3_txn_state(db, "main");
    (void)sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &stamp.dataVersion);
    if (db != m_db) {
        m_db = db;
        m_file = nullptr;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK)
            m_file = nullptr;
    }
    sqlite3_file* const file = m_file;
    if (!file || !file->pMethods)
        return stamp;
    // Read without a lock, as a peek: a commit of another connection writes the header's page
    // first, so an unchanged counter means the records are those of the last commit, and a
    // commit under way shows as a change (the records are then read again, under the lock).
    std::array<unsigned char, kHeaderLength> header{};
    if (file->pMethods->xRead(file, header.data(), kHeaderLength, kHeaderFrom) != SQLITE_OK)
        return stamp;
    if (header[0] == kWalVersion || header[1] == kWalVersion)
        return stamp; // commits to the log leave the counter as it is
    std::copy(header.end() - 4, header.end(), stamp.fileCounter.begin());
    stamp.trusted = true;
    return stamp;
}

void RowCache::validate(sqlite3* db) {
    Stamp now = stampOf(db);
    if (now.trusted && now == m_stamp)
        return;
    const std::int64_t position = m_lastPosition;
    clear();
    m_lastPosition = position;
    m_stamp = now;
}

const std::vector<Value>* RowCache::store(std::int64_t key, std::vector<Value> values) {
    const std::size_t bytes = bytesOf(values);
    if (m_rows.size() >= kMaxRows || m_bytes + bytes > kMaxBytes) {
        m_rows.clear();
        m_bytes = 0;
    }
    const auto stored = m_rows.insert_or_assign(key, std::move(values)).first;
    m_bytes += bytes; // a record stored again counts twice until the cache starts afresh
    return &stored->second;
}

} // namespace platform::internal
