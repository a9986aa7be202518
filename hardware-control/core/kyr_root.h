// What hardware objects need of the hardware root, and the process-wide current root.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class Database;
class Variant;
} // namespace platform

namespace mavik {

class CKyrObject;
class ICorrelationPosition;
class ILinkOperations;

// The installed system as read from the configuration database.
class ISystemInformation {
public:
    virtual ~ISystemInformation() = default;
    virtual bool IsFcs() const = 0;    // a correlation unit is fitted
    virtual bool IsKyr() const = 0;    // a scanning head is fitted
    virtual bool IsVeltan() const = 0; // the scan unit is of the Veltan edition
    virtual bool IsVeltanLaserModule() const = 0;
    virtual bool IsFs() const = 0; // the fixed-stage stand
    virtual bool IsQuintelo() const = 0;
};

// The controller-link collection as devices see it.
class ILinkCollection {
public:
    virtual ~ILinkCollection() = default;
    // Exact (case-sensitive) lookup by link name; null when there is no such link.
    virtual ILinkOperations* FindInterface(std::string_view name) = 0;
};

// Whether a hardware tree is still up. Every object of the tree shares it with its root, so
// that an object a client keeps after the tree was shut down can tell, even after the root
// itself is gone. Read from any thread.
class TreeLifetime {
public:
    bool IsShutDown() const { return m_shutDown.load(std::memory_order_acquire); }
    void MarkShutDown() { m_shutDown.store(true, std::memory_order_release); }

private:
    std::atomic<bool> m_shutDown{false};
};

// The hardware root. One per process at a time; hardware objects reach the database, the
// error log, the update list, the links and the system information only through it.
class IKyrRoot {
public:
    virtual ~IKyrRoot() = default;

    // The open configuration database, or null. Used on the user-interface thread only.
    virtual platform::Database* GetDatabase() = 0;
    // The offline boot: every object is simulated.
    virtual bool IsOffline() const = 0;
    virtual const ISystemInformation* GetSystemInformation() const = 0;
    virtual ILinkCollection* GetInterfaces() = 0;

    // The periodic update list. Add and Remove may be called from any thread.
    virtual bool AddToUpdateList(CKyrObject& object) = 0;
    virtual bool RemoveFromUpdateList(CKyrObject& object) = 0;

    // Whether the caller runs on the user-interface thread, where errors are logged at once.
    virtual bool IsUserInterfaceThread() const = 0;
    // Adds an error to the error log (user-interface thread only); `source` may be null.
    virtual void ReportError(std::string_view text, const CKyrObject* source) = 0;
    // From any thread: hands the error to the user-interface thread, which reports it through
    // the source's ReportErrorId (id non-zero) or ReportError (text). Dropped while shutting
    // down.
    virtual void PostError(CKyrObject* source, std::uint32_t stringId, std::string_view text) = 0;

    // A message for the user (such as the request to turn a coded turret by hand), shown by
    // the program's window later on the user-interface thread, so that the caller never waits
    // for it. A root without windows logs it as an error.
    virtual void ShowUserMessage(std::string_view text) { ReportError(text, nullptr); }

    // Files a hardware event for the clients; from any thread. False when it was dropped.
    virtual bool FireEvent(std::int32_t code, std::string_view name, std::int32_t value,
                           const platform::Variant& data) = 0;

    // The tree's correlation controller as a source of positions; null without one. For the
    // caller's thread and the moment of the call only.
    virtual ICorrelationPosition* GetCorrelationPosition() { return nullptr; }

    // The lifetime of the tree that objects created now belong to; null for a root whose
    // objects never outlive it (a test's root).
    virtual std::shared_ptr<const TreeLifetime> GetTreeLifetime() const { return nullptr; }
};

// The current root, or null. The root sets itself when built and clears itself before it
// goes away; hardware objects on any thread read it.
IKyrRoot* CurrentRoot();
void SetCurrentRoot(IKyrRoot* root);

} // namespace mavik
