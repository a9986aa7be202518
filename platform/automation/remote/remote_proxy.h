// The local stand-in for an object of another process: an IDispatch that forwards each call.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/base/strings.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::remote {

class Connection;

// Names are looked up once per proxy and kept. The proxy gives back the references the peer
// handed it when the last local reference goes away.
class RemoteProxy final : public IDispatch {
public:
    RemoteProxy(std::shared_ptr<Connection> connection, std::uint64_t objectId);

    Expected<DispId> GetIDsOfNames(std::string_view name) override;
    Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override;

    std::uint64_t objectId() const { return m_objectId; }
    const Connection* connection() const { return m_connection.get(); }

protected:
    void onFinalRelease() override;

private:
    friend class Connection;
    std::shared_ptr<Connection> m_connection;
    const std::uint64_t m_objectId;
    std::uint32_t m_remoteRefs = 1; // guarded by the connection's table mutex
    std::mutex m_namesMutex;
    std::map<std::string, DispId, NoCaseLess> m_names; // guarded by m_namesMutex
};

} // namespace platform::remote
