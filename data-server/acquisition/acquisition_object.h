// COleAndDatabaseCommandTarget: the base of every object of a recording's acquisition-parameter
// tree (tracks, channels, beam splitters, lasers, timers, markers and the tree's root).
//
// The tree: root -> collections -> elements -> collections -> elements. Each element keeps a
// plain link to the collection that holds it (the collection holds the element's reference);
// each collection keeps a plain link to the object that holds it. A link is cleared when its
// target disconnects or is destroyed, so an object that a client keeps after its tree went
// away is detached: it answers its properties, sends nothing and locks nothing.
//
// The tree's one lock and its binding to the scan controller live in the root and are reached
// through the links on every call; nothing below the root caches either.
#pragma once

#include <data-server/acquisition/scan_object_address.h>
#include <data-server/core/app_lock.h>
#include <data-server/hardware/mavik_proxy.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>
#include <platform/sync/critical_section.h>

#include <cstdint>

namespace ostra {

class CDaoRecordAccess;
class COleCollectionCommandTarget;
class COleAndDatabaseCommandTarget;

// Image-database format versions: major << 16 | minor.
inline constexpr std::uint32_t kDatabaseVersion13 = 0x10003;
inline constexpr std::uint32_t kDatabaseVersion14 = 0x10004;
inline constexpr std::uint32_t kDatabaseVersion15 = 0x10005;
inline constexpr std::uint32_t kDatabaseVersion16 = 0x10006;
inline constexpr std::uint32_t kDatabaseVersion17 = 0x10007;

// The root whose critical section guards a tree, found through the owner links.
struct TreeLockTarget {
    COleAndDatabaseCommandTarget* root = nullptr;
    platform::CriticalSection* section = nullptr;
};

// Holds the tree's lock (re-entrant) for its lifetime, and the root alive with it; nothing for a
// detached object.
class CTreeLock {
public:
    explicit CTreeLock(TreeLockTarget target);
    ~CTreeLock();
    CTreeLock(const CTreeLock&) = delete;
    CTreeLock& operator=(const CTreeLock&) = delete;

private:
    platform::ComPtr<COleAndDatabaseCommandTarget> m_root;
    platform::CriticalSection* m_section = nullptr;
};

// Holds the locks of two trees (a copy's source and destination) for its lifetime. Lock order:
// the tree whose lock lies at the lower address first, whichever is the source, so that copies
// both ways between two recordings on two threads cannot wait on each other.
class CTreeLockPair {
public:
    CTreeLockPair(TreeLockTarget a, TreeLockTarget b);

private:
    CTreeLock m_first;
    CTreeLock m_second;
};

class COleAndDatabaseCommandTarget : public platform::IDispatch {
public:
    explicit COleAndDatabaseCommandTarget(COleCollectionCommandTarget* owner) : m_owner(owner) {}

    // True when the object's name is not empty and equals `name` without regard to case.
    virtual bool IsNamed(const char* name) const;
    virtual bool SendAllToHardware() { return SendToHardware(); }
    virtual bool SendToHardware() { return true; }
    virtual bool ReadAllFromHardware() { return ReadFromHardware(); }
    virtual bool ReadFromHardware() { return true; }
    virtual bool AddToHardware() { return true; }
    // Deletes the object's hardware entry where it has one, then clears the owner link. The
    // owner drops its reference itself.
    virtual void Disconnect() { m_owner = nullptr; }
    // Takes over the settings the class lists for each kind of copy; objects of another class
    // copy nothing (and the copy reports FALSE where it reports).
    virtual COleAndDatabaseCommandTarget* CopyFrom(const COleAndDatabaseCommandTarget&) {
        return this;
    }
    virtual bool AssignFrom(const COleAndDatabaseCommandTarget&) { return true; }
    virtual bool AdoptSettingsFrom(const COleAndDatabaseCommandTarget&) { return true; }
    // Fills the object from the recordset's current record; `ok` is the AND of every column
    // read. FALSE only when the record cannot be used at all.
    virtual bool LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                  std::int32_t ownerKey);
    // Appends one record carrying the owner key; TRUE when every column and the record were
    // stored.
    virtual bool SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                                std::int32_t ownerKey);
    // The scan controller of the bound tree (an empty driver when not bound), with the indices
    // of every level between this object and the root written into `address`.
    virtual CMavikScanControllerDriver GetScanController(ScanObjectAddress& address);
    virtual bool IsHardwareScanning();
    virtual TreeLockTarget GetTreeLockTarget();
    void Lock();
    void Unlock();

    COleCollectionCommandTarget* GetOwner() const { return m_owner; }
    // Clears the owner link without touching the hardware: for an element that never got a
    // hardware entry, or whose collection goes away.
    void Detach() { m_owner = nullptr; }

    // IDispatch through the class's own member table.
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;
    const platform::DispatchMap* GetTypeInfo() const override { return &MemberTable(); }

protected:
    virtual const platform::DispatchMap& MemberTable() const = 0;

    COleCollectionCommandTarget* m_owner; // guarded by the tree lock; null when detached

private:
    CAppLock m_appLock; // a client holding any object of a tree keeps the library loaded
};

// IsNamed of the classes: a non-empty own name equal to `name` without regard to case.
bool NameMatches(const char* own, const char* name);

// Fails the calling automation member with the scan controller's own error, as the dispatch
// driver raises it.
[[noreturn]] void ThrowScanControllerError(const platform::Error& error);

// One scan-controller member by its row, with its arguments; the call's failure is raised.
platform::Variant CallScanController(const CMavikScanControllerDriver& driver,
                                     const platform::MemberInfo& row,
                                     std::vector<platform::Variant> args);

} // namespace ostra
