// The records a keyed recordset has read, by rowid, so that moving back and forth through a
// recordset reads each record from the file once. The cache is only trusted while the file is
// as it was when the records were read: every look-up first compares a stamp of the connection
// and the file (this connection's own changes, the end of its transactions, and the change
// counter in the file's header, which every commit of any connection, in this process or
// another, increments) and empties the cache when it differs. A file whose header cannot be read
// that way (an empty or in-memory database, one in WAL mode) keeps nothing between look-ups.
// Internal to the database layer; one recordset, one thread.
#pragma once

#include <platform/database/value.h>

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::internal {

// Holds the connection's own (recursive) mutex for a scope, so that a run of calls on it locks
// it once instead of once per call. Nothing for a connection that has no mutex.
class ConnectionHold {
public:
    explicit ConnectionHold(sqlite3* db) : m_mutex(sqlite3_db_mutex(db)) {
        sqlite3_mutex_enter(m_mutex);
    }
    ~ConnectionHold() { sqlite3_mutex_leave(m_mutex); }
    ConnectionHold(const ConnectionHold&) = delete;
    ConnectionHold& operator=(const ConnectionHold&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

// Records read with one statement when a recordset is walked record by record.
inline constexpr int kBatchRows = 64;

class RowCache {
public:
    // Held at most, in records and in bytes of field data; beyond that the cache starts afresh.
    static constexpr std::size_t kMaxRows = 4096;
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

    // Empties the cache when the connection or its file changed since the last look-up.
    void validate(sqlite3* db);
    // False when the file cannot be watched: records are then kept for one look-up only.
    bool trusted() const { return m_stamp.trusted; }

    const std::vector<Value>* find(std::int64_t key) const {
        const auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &it->second;
    }
    // Keeps `values` as the record `key`; valid until the next store or clear.
    const std::vector<Value>* store(std::int64_t key, std::vector<Value> values);
    void clear() {
        m_rows.clear();
        m_bytes = 0;
        m_lastPosition = -2;
    }

    // The step from the position asked for last (+1 or -1 for a walk, else 0); remembers `at`.
    int step(std::int64_t at) {
        const std::int64_t delta = at - m_lastPosition;
        m_lastPosition = at;
        return delta == 1 || delta == -1 ? static_cast<int>(delta) : 0;
    }

private:
    struct Stamp {
        bool trusted = false;
        sqlite3_int64 ownChanges = 0;
        int transaction = SQLITE_TXN_NONE;
        unsigned dataVersion = 0;
        std::array<unsigned char, 4> fileCounter{};
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp stampOf(sqlite3* db);

    std::unordered_map<std::int64_t, std::vector<Value>> m_rows;
    std::size_t m_bytes = 0;
    std::int64_t m_lastPosition = -2;
    Stamp m_stamp;
    sqlite3* m_db = nullptr;        // the connection `m_file` belongs to
    sqlite3_file* m_file = nullptr; // its main database file
};

} // namespace platform::internal
