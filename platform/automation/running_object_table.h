// The running-object table: objects a server makes reachable by class (GetActiveObject).
//
// Usage:
//   auto cookie = runningObjectTable().registerObject("{class id}", app);   // strong reference
//   auto app = getActiveObject("Mavik.Document");   // by ProgID or class ID
//   runningObjectTable().revoke(*cookie);
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class ClassRegistry;

class RunningObjectTable {
public:
    // `name` is a class ID (any case, braces optional) or a ProgID. The table holds a
    // reference until the object is revoked. The newest registration of a name is found first.
    Expected<std::uint32_t> registerObject(std::string_view name, ComPtr<IUnknown> object);
    Status revoke(std::uint32_t cookie);
    // MK_E_UNAVAILABLE when nothing is registered under the name.
    Expected<ComPtr<IUnknown>> find(std::string_view name) const;
    std::size_t size() const;

private:
    struct Registration {
        std::string key;
        ComPtr<IUnknown> object;
    };
    static std::string keyOf(std::string_view name);

    mutable std::mutex m_mutex;
    std::map<std::uint32_t, Registration> m_entries; // guarded by m_mutex
    std::uint32_t m_nextCookie = 1;                  // guarded by m_mutex
};

RunningObjectTable& runningObjectTable();

// As VB's GetObject(, progId): looks the name up, and the class ID or ProgID that the class
// registry pairs with it.
Expected<ComPtr<IDispatch>> getActiveObject(std::string_view progIdOrClassId,
                                            const RunningObjectTable& table,
                                            const ClassRegistry& registry);
// The process's table, then (when nothing is registered here) the fallback set with
// setActiveObjectFallback: the cross-process layer asks other processes there.
Expected<ComPtr<IDispatch>> getActiveObject(std::string_view progIdOrClassId);
void setActiveObjectFallback(Expected<ComPtr<IDispatch>> (*fallback)(std::string_view name));

} // namespace platform
