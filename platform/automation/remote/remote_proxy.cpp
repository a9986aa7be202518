// Proxies that forward calls to objects of another process.
#include <platform/automation/remote/remote_proxy.h>

#include <platform/automation/remote/connection.h>

namespace platform::remote {

RemoteProxy::RemoteProxy(std::shared_ptr<Connection> connection, std::uint64_t objectId)
    : m_connection(std::move(connection)), m_objectId(objectId) {}

Expected<DispId> RemoteProxy::GetIDsOfNames(std::string_view name) {
    {
        std::lock_guard lock(m_namesMutex);
        if (auto it = m_names.find(name); it != m_names.end()) {
            return it->second;
        }
    }
    auto id = m_connection->idOfName(m_objectId, name);
    if (id) {
        std::lock_guard lock(m_namesMutex);
        m_names.emplace(std::string(name), *id);
    }
    return id;
}

Status RemoteProxy::Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) {
    return m_connection->invoke(m_objectId, id, kind, args, result);
}

void RemoteProxy::onFinalRelease() {
    m_connection->proxyGone(*this);
    delete this;
}

} // namespace platform::remote
