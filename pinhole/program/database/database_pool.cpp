// The pool of connections on one database file.
#include <pinhole/program/database/database_pool.h>

#include <algorithm>

namespace irisett {

namespace {

// How long one wait for a free connection lasts before the clock is looked at again.
constexpr std::int64_t kWaitSliceMs = 10;

} // namespace

CDaoDatabasePool::CDaoDatabasePool(platform::Clock& clock) : m_clock(clock) {}

platform::Status CDaoDatabasePool::Open(const std::filesystem::path& path, std::int32_t count) {
    const std::int32_t n = std::max(count, 1);
    std::vector<Connection> connections;
    for (std::int32_t i = 0; i < n; ++i) {
        auto opened = platform::Database::open(path, platform::OpenMode::ReadWrite);
        if (!opened)
            return opened.error();
        connections.push_back({std::make_unique<platform::Database>(std::move(*opened)), false});
    }
    platform::CriticalSectionLock hold(m_lock);
    m_connections = std::move(connections);
    m_free = std::make_unique<platform::Semaphore>(n, n);
    return platform::Status::success();
}

std::int32_t CDaoDatabasePool::Acquire(platform::Database*& database) {
    database = nullptr;
    platform::Semaphore* free = nullptr;
    {
        platform::CriticalSectionLock hold(m_lock);
        free = m_free.get();
    }
    if (free == nullptr)
        return -1;
    // The semaphore is asked without waiting and the time passes on the pool's clock, so that a
    // test clock decides the time-out.
    const std::int64_t start = m_clock.tickMilliseconds();
    while (!free->acquire(0)) {
        const std::int64_t waited = m_clock.tickMilliseconds() - start;
        if (waited >= kAcquireTimeoutMs)
            return -1;
        m_clock.sleepMilliseconds(std::min(kWaitSliceMs, kAcquireTimeoutMs - waited));
    }
    platform::CriticalSectionLock hold(m_lock);
    for (std::size_t i = 0; i < m_connections.size(); ++i) {
        if (!m_connections[i].busy) {
            m_connections[i].busy = true;
            database = m_connections[i].database.get();
            return static_cast<std::int32_t>(i);
        }
    }
    // A count without a free connection cannot be: give it back.
    free->release();
    return -1;
}

bool CDaoDatabasePool::Release(std::int32_t index) {
    platform::CriticalSectionLock hold(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_connections.size() ||
        !m_connections[static_cast<std::size_t>(index)].busy)
        return false;
    m_connections[static_cast<std::size_t>(index)].busy = false;
    m_free->release();
    return true;
}

std::int32_t CDaoDatabasePool::Size() const {
    platform::CriticalSectionLock hold(m_lock);
    return static_cast<std::int32_t>(m_connections.size());
}

} // namespace irisett
