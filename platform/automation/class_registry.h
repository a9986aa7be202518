// The class registry: ProgIDs and class IDs to factories, and the server's lifetime counts.
//
// Usage:
//   classRegistry().registerClass("Mavik.Document", "{...}", Instancing::MultipleUse,
//                                 [] { return ComPtr<IUnknown>(makeCom<CMavikDoc>()); });
//   auto doc = createObject("Mavik.Document");          // Expected<ComPtr<IDispatch>>
//   classRegistry().setIdleCallback([] { quitServer(); });
//
// Single use: the registration serves one object and then stops answering, so the next client
// must be served by a new server process. Multiple use: every request gets a new object from
// the same server. The server may end when it holds no objects it served and no lock.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

enum class Instancing { SingleUse, MultipleUse };

using ClassFactory = std::function<Expected<ComPtr<IUnknown>>()>;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case; braces optional on input.
Expected<std::string> normalizeClassId(std::string_view text);
bool looksLikeClassId(std::string_view text);

class ClassRegistry {
public:
    ClassRegistry();
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;
    ~ClassRegistry();

    // CO_E_CLASSSTRING for a malformed class ID; E_INVALIDARG when the ProgID or class ID is
    // taken or the ProgID is empty.
    Status registerClass(std::string_view progId, std::string_view classId, Instancing instancing,
                         ClassFactory factory);
    Status revokeClass(std::string_view progIdOrClassId);
    // Whether a request for the class would be served now.
    bool isAvailable(std::string_view progIdOrClassId) const;

    Expected<std::string> classIdOf(std::string_view progId) const;
    Expected<std::string> progIdOf(std::string_view classId) const;

    // REGDB_E_CLASSNOTREG when nothing serves the class (unknown, revoked, single use spent).
    Expected<ComPtr<IUnknown>> createInstance(std::string_view progIdOrClassId);
    // As VB's CreateObject: the new object's IDispatch.
    Expected<ComPtr<IDispatch>> createObject(std::string_view progIdOrClassId);

    // Application lock (LockServer / AfxOleLockApp).
    void lockServer();
    void unlockServer();
    long lockCount() const;
    // Objects served through createInstance that are still alive.
    long objectCount() const;
    // Called (outside any lock of the registry) whenever the lock count and the object count
    // are both zero after one of them fell.
    void setIdleCallback(std::function<void()> callback);

private:
    struct Entry {
        std::string progId;
        std::string classId;
        Instancing instancing = Instancing::MultipleUse;
        ClassFactory factory;
        bool spent = false;
    };
    struct Lifetime;

    const Entry* findLocked(std::string_view name) const;
    Entry* findLocked(std::string_view name);

    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_byClassId; // guarded by m_mutex
    std::shared_ptr<Lifetime> m_lifetime;
};

// The process's registry.
ClassRegistry& classRegistry();
// The process's registry, then the fallback for classes it does not serve.
Expected<ComPtr<IDispatch>> createObject(std::string_view progIdOrClassId);

// Where createObject and getActiveObject turn for names this process does not serve (the
// cross-process layer installs local-server activation here). Set once at start-up.
using ActivationFallback = Expected<ComPtr<IDispatch>> (*)(std::string_view progIdOrClassId);
void setActivationFallback(ActivationFallback fallback);
ActivationFallback activationFallback();

} // namespace platform
