// The idle handles kept for the next open of the same database file.
#include <platform/database/connection_pool_p.h>

#include <platform/database/connection_p.h>

#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace platform::internal {

namespace fs = std::filesystem;

// Keeps idle handles in one process-wide list, so that the next open of the same file in the same
// mode can reuse one. keep stores a handle with the identity its file has at that moment; take
// removes the entry for the key and hands the handle out only if the file still has that identity,
// otherwise closing it. There is at most one entry per key. The list is used only under its lock,
// and handles are closed outside it.
bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

std::optional<FileIdentity> identityOf(const fs::path& file) {
    struct stat st {};
    // stat follows symbolic links, so the identity is that of the file linked to. Anything other
    // than a regular file has none, and keep then closes the handle.
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_ctim};
}

void KeptHandle::closeNow() {
    // The shelf comes first: with statements still unfinalized, sqlite3_close_v2 would leave the
    // connection half alive until the last of them went.
    if (shelf)
        shelf->close();
    if (db != nullptr)
        sqlite3_close_v2(db);
    db = nullptr;
}

namespace {

std::string keyOf(const fs::path& file, bool readOnly) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec)
        absolute = file;
    // The mode is part of the key, so a read-only handle is never given to a writer:
    // "/data/x/../a.db" read-only becomes "r:/data/a.db". Normalizing works on the text alone and
    // resolves no links.
    return (readOnly ? "r:" : "w:") + absolute.lexically_normal().string();
}

} // namespace

struct ConnectionPool::Impl {
    struct Entry {
        std::string key;
        FileIdentity identity;
        KeptHandle handle;
    };
    std::mutex lock;
    std::vector<Entry> entries; // guarded by lock, oldest first
};

ConnectionPool& ConnectionPool::instance() {
    static ConnectionPool pool;
    return pool;
}

ConnectionPool::Impl& ConnectionPool::impl() {
    // Never destroyed: handles still kept when the process ends are closed by its end, and no
    // static destructor of another library can find the pool gone.
    static Impl* impl = new Impl;
    return *impl;
}

KeptHandle ConnectionPool::take(const fs::path& file, bool readOnly) {
    const std::string key = keyOf(file, readOnly);
    const std::optional<FileIdentity> now = identityOf(file);
    KeptHandle found;
    KeptHandle stale;
    {
        Impl& p = impl();
        std::lock_guard guard(p.lock);
        for (auto it = p.entries.begin(); it != p.entries.end(); ++it) {
            if (it->key != key)
                continue;
            if (now && it->identity == *now)
                found = std::move(it->handle);
            else
                stale = std::move(it->handle);
            p.entries.erase(it);
            break;
        }
    }
    // Closing can mean file work, so it waits until the lock is released; with nothing stale this
    // does nothing.
    stale.closeNow();
    return found;
}

void ConnectionPool::keep(const fs::path& file, bool readOnly, KeptHandle handle) {
    if (handle.db == nullptr)
        return;
    const std::optional<FileIdentity> identity = identityOf(file);
    if (!identity) {
        handle.closeNow();
        return;
    }
    std::vector<KeptHandle> dropped;
    {
        Impl& p = impl();
        std::lock_guard guard(p.lock);
        const std::string key = keyOf(file, readOnly);
        for (auto it = p.entries.begin(); it != p.entries.end(); ++it)
            if (it->key == key) {
                dropped.push_back(std::move(it->handle));
                p.entries.erase(it);
                break;
            }
        // Makes room before the insertion, so the list never grows beyond kKept.
        while (p.entries.size() >= kKept) {
            dropped.push_back(std::move(p.entries.front().handle));
            p.entries.erase(p.entries.begin());
        }
        p.entries.push_back({key, *identity, std::move(handle)});
    }
    for (KeptHandle& h : dropped)
        h.closeNow();
}

void ConnectionPool::clear() {
    std::vector<KeptHandle> dropped;
    {
        Impl& p = impl();
        std::lock_guard guard(p.lock);
        for (auto& e : p.entries)
            dropped.push_back(std::move(e.handle));
        p.entries.clear();
    }
    for (KeptHandle& h : dropped)
        h.closeNow();
}

} // namespace platform::internal
