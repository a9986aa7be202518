// The class registry and the counts that decide when a server may end.
#include <platform/automation/class_registry.h>

#include <platform/base/strings.h>

#include <atomic>
#include <cctype>

namespace platform {

struct ClassRegistry::Lifetime {
    std::atomic<long> locks{0};
    std::atomic<long> objects{0};
    std::mutex callbackMutex;
    std::function<void()> onIdle; // guarded by callbackMutex

    void fell() {
        if (locks.load() != 0 || objects.load() != 0) {
            return;
        }
        std::function<void()> callback;
        {
            std::lock_guard lock(callbackMutex);
            callback = onIdle;
        }
        if (callback) {
            callback();
        }
    }
};

bool looksLikeClassId(std::string_view text) {
    return normalizeClassId(text).ok();
}

Expected<std::string> normalizeClassId(std::string_view text) {
    std::string_view body = text;
    if (body.size() == 38 && body.front() == '{' && body.back() == '}') {
        body = body.substr(1, 36);
    }
    auto bad = [&] {
        return automationError(CO_E_CLASSSTRING, "Invalid class string: " + std::string(text));
    };
    if (body.size() != 36) {
        return bad();
    }
    std::string result = "{";
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) {
            return bad();
        }
        result += toUpperAscii(c);
    }
    return result + "}";
}

ClassRegistry::ClassRegistry() : m_lifetime(std::make_shared<Lifetime>()) {}
ClassRegistry::~ClassRegistry() = default;

const ClassRegistry::Entry* ClassRegistry::findLocked(std::string_view name) const {
    if (auto id = normalizeClassId(name)) {
        auto it = m_byClassId.find(*id);
        return it == m_byClassId.end() ? nullptr : &it->second;
    }
    for (const auto& [id, entry] : m_byClassId) {
        if (equalsNoCase(entry.progId, name)) {
            return &entry;
        }
    }
    return nullptr;
}

ClassRegistry::Entry* ClassRegistry::findLocked(std::string_view name) {
    return const_cast<Entry*>(std::as_const(*this).findLocked(name));
}

Status ClassRegistry::registerClass(std::string_view progId, std::string_view classId,
                                    Instancing instancing, ClassFactory factory) {
    auto id = normalizeClassId(classId);
    if (!id) {
        return id.error();
    }
    if (progId.empty() || looksLikeClassId(progId) || !factory) {
        return automationError(E_INVALIDARG, "A class needs a ProgID and a factory: " +
                                                 std::string(progId) + " " + *id);
    }
    std::lock_guard lock(m_mutex);
    if (findLocked(progId) || m_byClassId.count(*id)) {
        return automationError(E_INVALIDARG,
                               "Class already registered: " + std::string(progId) + " " + *id);
    }
    m_byClassId.emplace(*id, Entry{std::string(progId), *id, instancing, std::move(factory)});
    return {};
}

Status ClassRegistry::revokeClass(std::string_view progIdOrClassId) {
    std::lock_guard lock(m_mutex);
    const Entry* entry = findLocked(progIdOrClassId);
    if (!entry) {
        return automationError(REGDB_E_CLASSNOTREG,
                               "Class not registered: " + std::string(progIdOrClassId));
    }
    m_byClassId.erase(entry->classId);
    return {};
}

bool ClassRegistry::isAvailable(std::string_view progIdOrClassId) const {
    std::lock_guard lock(m_mutex);
    const Entry* entry = findLocked(progIdOrClassId);
    return entry && !entry->spent;
}

Expected<std::string> ClassRegistry::classIdOf(std::string_view progId) const {
    std::lock_guard lock(m_mutex);
    if (const Entry* entry = findLocked(progId)) {
        return entry->classId;
    }
    return automationError(CO_E_CLASSSTRING, "Invalid class string: " + std::string(progId));
}

Expected<std::string> ClassRegistry::progIdOf(std::string_view classId) const {
    std::lock_guard lock(m_mutex);
    if (const Entry* entry = findLocked(classId)) {
        return entry->progId;
    }
    return automationError(REGDB_E_CLASSNOTREG, "Class not registered: " + std::string(classId));
}

Expected<ComPtr<IUnknown>> ClassRegistry::createInstance(std::string_view progIdOrClassId) {
    ClassFactory factory;
    std::string progId;
    {
        std::lock_guard lock(m_mutex);
        Entry* entry = findLocked(progIdOrClassId);
        if (!entry || entry->spent) {
            return automationError(REGDB_E_CLASSNOTREG,
                                   "Class not registered: " + std::string(progIdOrClassId));
        }
        // A single-use class serves this request and no other, even if the factory fails:
        // the next client goes to a fresh server either way.
        entry->spent = entry->instancing == Instancing::SingleUse;
        factory = entry->factory;
        progId = entry->progId;
    }
    Expected<ComPtr<IUnknown>> object = automationError(E_FAIL, "");
    try {
        object = factory();
    } catch (const std::exception& e) {
        return automationError(E_FAIL, "Creating " + progId + " failed: " + e.what());
    } catch (...) {
        return automationError(E_FAIL, "Creating " + progId + " failed");
    }
    if (!object) {
        return object.error();
    }
    if (!*object) {
        return automationError(E_FAIL, "Creating " + progId + " gave no object");
    }
    std::shared_ptr<Lifetime> lifetime = m_lifetime;
    lifetime->objects.fetch_add(1);
    (*object)->holdUntilDestroyed(std::shared_ptr<void>(nullptr, [lifetime](void*) {
        lifetime->objects.fetch_sub(1);
        lifetime->fell();
    }));
    return object;
}

Expected<ComPtr<IDispatch>> ClassRegistry::createObject(std::string_view progIdOrClassId) {
    auto object = createInstance(progIdOrClassId);
    if (!object) {
        return object.error();
    }
    auto dispatch = comCast<IDispatch>(*object);
    if (!dispatch) {
        return automationError(E_NOINTERFACE,
                               std::string(progIdOrClassId) + " does not support automation");
    }
    return dispatch;
}

void ClassRegistry::lockServer() {
    m_lifetime->locks.fetch_add(1);
}

void ClassRegistry::unlockServer() {
    // An unbalanced unlock is a caller's fault; never let the count go below zero.
    long current = m_lifetime->locks.load();
    while (current > 0 && !m_lifetime->locks.compare_exchange_weak(current, current - 1)) {
    }
    if (current > 0) {
        m_lifetime->fell();
    }
}

long ClassRegistry::lockCount() const {
    return m_lifetime->locks.load();
}
long ClassRegistry::objectCount() const {
    return m_lifetime->objects.load();
}

void ClassRegistry::setIdleCallback(std::function<void()> callback) {
    std::lock_guard lock(m_lifetime->callbackMutex);
    m_lifetime->onIdle = std::move(callback);
}

ClassRegistry& classRegistry() {
    static ClassRegistry registry;
    return registry;
}

namespace {
std::atomic<ActivationFallback> g_activationFallback{nullptr};
}

void setActivationFallback(ActivationFallback fallback) {
    g_activationFallback.store(fallback);
}

ActivationFallback activationFallback() {
    return g_activationFallback.load();
}

Expected<ComPtr<IDispatch>> createObject(std::string_view progIdOrClassId) {
    auto object = classRegistry().createObject(progIdOrClassId);
    const ActivationFallback fallback = activationFallback();
    if (!object && object.error().code == REGDB_E_CLASSNOTREG && fallback) {
        return fallback(progIdOrClassId);
    }
    return object;
}

} // namespace platform
