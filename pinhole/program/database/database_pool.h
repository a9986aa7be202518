// CDaoDatabasePool: a fixed set of connections on one database file, each with a busy flag,
// guarded by a counting semaphore (one count per free connection) and a lock. Acquire waits at
// most 10000 ms (on the pool's clock) for a free connection.
//
// Usage:
//   CDaoDatabasePool pool;
//   pool.Open(path, 2);
//   platform::Database* db = nullptr;
//   std::int32_t slot = pool.Acquire(db);   // -1 on time-out
//   ... db->query(...) ...
//   pool.Release(slot);
//
// Threads: any; a connection belongs to the thread that acquired it until it releases it.
#pragma once

#include <platform/base/clock.h>
#include <platform/base/result.h>
#include <platform/database/database.h>
#include <platform/sync/critical_section.h>
#include <platform/sync/semaphore.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace irisett {

class CDaoDatabasePool {
public:
    static constexpr std::int64_t kAcquireTimeoutMs = 10000;

    explicit CDaoDatabasePool(platform::Clock& clock = platform::systemClock());
    CDaoDatabasePool(const CDaoDatabasePool&) = delete;
    CDaoDatabasePool& operator=(const CDaoDatabasePool&) = delete;

    // `count` connections (at least 1) on the existing file; an earlier set is closed. Only
    // while no connection is acquired.
    platform::Status Open(const std::filesystem::path& path, std::int32_t count);
    // The index of a free connection, marked busy, and the connection; -1 (and null) when none
    // became free within 10000 ms.
    std::int32_t Acquire(platform::Database*& database);
    // Frees the connection of the index; false for one that is not busy.
    bool Release(std::int32_t index);
    std::int32_t Size() const;

private:
    struct Connection {
        std::unique_ptr<platform::Database> database;
        bool busy = false;
    };

    platform::Clock& m_clock;
    mutable platform::CriticalSection m_lock;
    std::vector<Connection> m_connections; // guarded by m_lock
    std::unique_ptr<platform::Semaphore> m_free;
};

} // namespace irisett
