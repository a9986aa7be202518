// COleCollectionCommandTarget: the base of the tree's collections (tracks, lasers, timers,
// markers; a track's detection, illumination and data channels and beam splitters). It holds
// the element array, in which an entry may be empty, and gives every collection its automation
// members (Count, Item, AddNew, Remove), the hardware and copy loops and the database loops.
//
// Invariants:
//  1. m_entries.size() is the collection's count, empty entries included.
//  2. Every element in m_entries has this collection as its owner until it is disconnected.
//  3. An element's index on the hardware is its position among the non-empty entries.
// All members that read or change the array hold the tree lock.
#pragma once

#include <data-server/acquisition/acquisition_object.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class COleCollectionCommandTarget : public platform::IDispatch {
public:
    using Element = platform::ComPtr<COleAndDatabaseCommandTarget>;

    explicit COleCollectionCommandTarget(COleAndDatabaseCommandTarget* owner) : m_owner(owner) {}
    ~COleCollectionCommandTarget() override;

    // A new element of the collection's class with this collection as owner.
    virtual Element CreateElement() { return nullptr; }
    // DeleteAll, then the owner link is cleared (the owner drops its reference itself).
    virtual void Disconnect();
    virtual void DeleteAll();
    virtual bool SaveToDatabase(CDaoRecordAccess& database, std::uint32_t version,
                                std::int32_t ownerKey);
    virtual bool LoadFromDatabase(CDaoRecordAccess& database, std::uint32_t version,
                                  std::int32_t ownerKey);
    virtual bool ReadAllFromHardware();
    // Reports low memory (and stops with what was built) when an element cannot be made.
    virtual COleCollectionCommandTarget* CopyFrom(const COleCollectionCommandTarget& other);
    virtual bool AssignFrom(const COleCollectionCommandTarget& other);
    virtual bool AdoptSettingsFrom(const COleCollectionCommandTarget& other);
    virtual CMavikScanControllerDriver
    GetScanController(ScanObjectAddress& address, const COleAndDatabaseCommandTarget* element);
    virtual bool BuildSelectSql(std::string& sql, std::uint32_t version,
                                std::int32_t ownerKey) const;
    TreeLockTarget GetTreeLockTarget();
    void Lock();
    void Unlock();

    // ---- for the rest of the data server ----
    // VT_I2/VT_I4 (also by reference): the entry at that position; VT_BSTR: the first element
    // whose IsNamed is true; anything else, an empty entry or a bad position: null.
    Element GetItem(const platform::Variant& selector);
    Element GetItemAt(std::int32_t position);
    Element FindByName(const char* name);
    // A new element, given its hardware twin first when the tree is bound; null when that is
    // refused (the count stays).
    Element AddNew();
    Element AddNewUnbound();
    bool Remove(std::int32_t position);
    // The number of non-empty entries before the element; -1 when it is not here.
    std::int32_t IndexOf(const COleAndDatabaseCommandTarget* element);
    bool SendAllToHardware();
    bool AddAllToHardware();
    std::int32_t GetCount();
    COleAndDatabaseCommandTarget* GetOwner() const { return m_owner; }
    // Clears the owner link alone: for an owner that goes away while clients hold the
    // collection.
    void DetachFromOwner() { m_owner = nullptr; }

    // ---- IDispatch ----
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;
    const platform::DispatchMap* GetTypeInfo() const override { return &MemberTable(); }

protected:
    virtual const platform::DispatchMap& MemberTable() const = 0;
    // The four common members, served under the interface name the derived class gives.
    static std::vector<platform::DispatchEntry> CommonEntries();

    std::vector<Element> m_entries;
    COleAndDatabaseCommandTarget* m_owner; // guarded by the tree lock; null when detached

private:
    CAppLock m_appLock; // a client holding any object of a tree keeps the library loaded
};

// The format version of an open image database (major << 16 | minor, from the last record of
// table "Version"); 0 without that table or on any failure.
std::uint32_t ReadDatabaseVersion(const CDaoRecordAccess& database);

} // namespace ostra
