// The running-object table and GetActiveObject.
#include <platform/automation/running_object_table.h>

#include <platform/automation/class_registry.h>
#include <platform/base/strings.h>

#include <atomic>

namespace platform {

// Registration and lookup both build their key here, which is what makes them meet. A name that
// normalizes as a class ID uses that form; anything else is lowercased, so "App.Doc" and "app.doc"
// share a key.
std::string RunningObjectTable::keyOf(std::string_view name) {
    if (auto id = normalizeClassId(name)) {
        return *id;
    }
    return toLowerAscii(name);
}

Expected<std::uint32_t> RunningObjectTable::registerObject(std::string_view name,
                                                           ComPtr<IUnknown> object) {
    if (!object || name.empty()) {
        return automationError(E_INVALIDARG, "Registering a running object needs a name and "
                                             "an object");
    }
    std::lock_guard lock(m_mutex);
    // Cookies start at 1 and rise by one per registration. They are the map's key, so several
    // objects may be registered under one name, and map order is registration order.
    const std::uint32_t cookie = m_nextCookie++;
    m_entries.emplace(cookie, Registration{keyOf(name), std::move(object)});
    return cookie;
}

Status RunningObjectTable::revoke(std::uint32_t cookie) {
    ComPtr<IUnknown> released; // released after the lock: its destructor may call back
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(cookie);
    if (it == m_entries.end()) {
        return automationError(E_INVALIDARG,
                               "No running object registered as " + std::to_string(cookie));
    }
    // Moving the reference out first means that erase destroys only an empty pointer. On return
    // the lock, declared after `released`, is destroyed before it, so the object's last release
    // runs with the mutex free. Swapping the two declarations would let a destructor that calls
    // the table deadlock.
    released = std::move(it->second.object);
    m_entries.erase(it);
    return {};
}

Expected<ComPtr<IUnknown>> RunningObjectTable::find(std::string_view name) const {
    const std::string key = keyOf(name);
    std::lock_guard lock(m_mutex);
    // Walking from the highest cookie down finds the newest registration first. After it is
    // revoked, an older one under the same name becomes visible again.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->second.key == key) {
            // The pointer is copied while the lock is still held, so the caller has its own
            // reference even if another thread revokes the entry right after.
            return it->second.object;
        }
    }
    return automationError(MK_E_UNAVAILABLE, "No running object for " + std::string(name));
}

// Counts registrations, not distinct names: two objects under one ProgID count as 2.
std::size_t RunningObjectTable::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

RunningObjectTable& runningObjectTable() {
    // Built on the first call; the language makes that initialization thread-safe.
    static RunningObjectTable table;
    return table;
}

Expected<ComPtr<IDispatch>> getActiveObject(std::string_view progIdOrClassId,
                                            const RunningObjectTable& table,
                                            const ClassRegistry& registry) {
    auto found = table.find(progIdOrClassId);
    if (!found) {
        // The name as given is tried first. Only on a miss is the registry asked for its
        // counterpart: the ProgID for a class ID, the class ID for anything else. If the registry
        // has none, `found` keeps the first error, which names what the caller asked for.
        auto other = looksLikeClassId(progIdOrClassId) ? registry.progIdOf(progIdOrClassId)
                                                       : registry.classIdOf(progIdOrClassId);
        if (other) {
            found = table.find(*other);
        }
    }
    if (!found) {
        return found.error();
    }
    auto dispatch = comCast<IDispatch>(*found);
    if (!dispatch) {
        return automationError(E_NOINTERFACE,
                               std::string(progIdOrClassId) + " does not support automation");
    }
    return dispatch;
}

namespace {
using ActiveObjectFallback = Expected<ComPtr<IDispatch>> (*)(std::string_view);
// Atomic because the fallback may be set on one thread while another looks up an object; null
// means none is set.
std::atomic<ActiveObjectFallback> g_activeObjectFallback{nullptr};
} // namespace

void setActiveObjectFallback(ActiveObjectFallback fallback) {
    g_activeObjectFallback.store(fallback);
}

Expected<ComPtr<IDispatch>> getActiveObject(std::string_view progIdOrClassId) {
    auto object = getActiveObject(progIdOrClassId, runningObjectTable(), classRegistry());
    // Loaded once, so the pointer tested below is the one called, even if it is replaced in
    // between.
    const ActiveObjectFallback fallback = g_activeObjectFallback.load();
    // Only "not running" goes to the fallback. An object found here without IDispatch gives
    // E_NOINTERFACE, and that error is returned as it is.
    if (!object && object.error().code == MK_E_UNAVAILABLE && fallback) {
        return fallback(progIdOrClassId);
    }
    return object;
}

} // namespace platform
