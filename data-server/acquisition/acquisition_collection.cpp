// The collection base of the acquisition-parameter tree.
#include <data-server/acquisition/acquisition_collection.h>

#include <data-server/core/error_report.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/interface/acquisition_interfaces.h>

#include <limits>

namespace ostra {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using platform::VarType;

// Detach is used here rather than Disconnect, which is the call the other methods make when an
// element's hardware entry has to go too.
COleCollectionCommandTarget::~COleCollectionCommandTarget() {
    // Elements that clients still hold outlive the collection detached.
    for (Element& element : m_entries)
        if (element)
            element->Detach();
}

void COleCollectionCommandTarget::Disconnect() {
    DeleteAll();
    // Cleared last: DeleteAll finds the tree lock through m_owner, and
    // CAcquisitionCollection::GetScanController reaches the controller through it.
    m_owner = nullptr;
}

void COleCollectionCommandTarget::DeleteAll() {
    CTreeLock lock(GetTreeLockTarget());
    // From the last entry to the first: each element deletes its hardware entry by its current
    // index, and the hardware moves later entries down, so going forwards would delete the
    // wrong ones.
    while (!m_entries.empty()) {
        // The entry stays in the array until Disconnect returns, so IndexOf still finds it. Three
        // filled entries go out as 2, 1, 0. The local reference keeps the element alive meanwhile.
        Element element = m_entries.back();
        if (element)
            element->Disconnect();
        m_entries.pop_back();
    }
}

TreeLockTarget COleCollectionCommandTarget::GetTreeLockTarget() {
    // Without an owner the target has no section, and Lock and Unlock then do nothing.
    return m_owner ? m_owner->GetTreeLockTarget() : TreeLockTarget{};
}

// Lock and Unlock each look the section up anew, so the owner link must stay the same between the
// two calls. If it were cleared in between, Unlock would find no section and the lock would stay
// held.
void COleCollectionCommandTarget::Lock() {
    if (auto target = GetTreeLockTarget(); target.section)
        target.section->lock();
}

void COleCollectionCommandTarget::Unlock() {
    if (auto target = GetTreeLockTarget(); target.section)
        target.section->unlock();
}

std::int32_t COleCollectionCommandTarget::GetCount() {
    CTreeLock lock(GetTreeLockTarget());
    return static_cast<std::int32_t>(m_entries.size());
}

// Positions and hardware indices differ once there are gaps. With entries A, empty, B, the result
// for B is 1, while GetItemAt needs 2 to return it.
std::int32_t COleCollectionCommandTarget::IndexOf(const COleAndDatabaseCommandTarget* element) {
    CTreeLock lock(GetTreeLockTarget());
    std::int32_t before = 0;
    for (const Element& entry : m_entries) {
        if (!entry)
            continue;
        if (entry.get() == element)
            return before;
        ++before;
    }
    // An element that is still being added by AddNew is not in the array yet and also gives -1.
    // CAcquisitionCollection writes this value into the address unchanged.
    return -1;
}

COleCollectionCommandTarget::Element COleCollectionCommandTarget::GetItem(const Variant& selector) {
    const Variant& value = selector.deref();
    switch (value.type()) {
    case VarType::I2:
    case VarType::I4: {
        // Positions count from zero and include empty entries. The range is checked on the 64-bit
        // value, before it is narrowed for GetItemAt.
        const std::int64_t position = value.integerValue();
        if (position < 0 || position > std::numeric_limits<std::int32_t>::max())
            return nullptr;
        return GetItemAt(static_cast<std::int32_t>(position));
    }
    case VarType::Bstr:
        if (selector.isByRef())
            return nullptr; // only numbers are taken by reference
        return FindByName(value.stringValue().c_str());
    default:
        return nullptr;
    }
}

COleCollectionCommandTarget::Element COleCollectionCommandTarget::GetItemAt(std::int32_t position) {
    CTreeLock lock(GetTreeLockTarget());
    if (position < 0 || static_cast<std::size_t>(position) >= m_entries.size())
        return nullptr;
    // The returned reference is taken under the lock, so the element stays alive for the caller
    // even if another thread removes it afterwards. Null can mean an empty entry as well as a bad
    // position.
    return m_entries[static_cast<std::size_t>(position)];
}

COleCollectionCommandTarget::Element COleCollectionCommandTarget::FindByName(const char* name) {
    if (!name)
        return nullptr;
    CTreeLock lock(GetTreeLockTarget());
    for (const Element& element : m_entries)
        if (element && element->IsNamed(name))
            return element;
    return nullptr;
}

COleCollectionCommandTarget::Element COleCollectionCommandTarget::AddNew() {
    CTreeLock lock(GetTreeLockTarget());
    Element element = CreateElement();
    if (!element)
        return nullptr;
    ScanObjectAddress address;
    // Only the presence of a controller matters here; the address that the call fills in is not
    // used.
    const bool bound = m_owner && static_cast<bool>(m_owner->GetScanController(address));
    if (bound && !element->AddToHardware()) {
        // The refused element never entered the array, so nothing else would cut its link to this
        // collection.
        element->Detach();
        return nullptr;
    }
    m_entries.push_back(element);
    return element;
}

// Leaves the hardware alone even when the tree is bound; AddAllToHardware is the call that adds
// the whole array there.
COleCollectionCommandTarget::Element COleCollectionCommandTarget::AddNewUnbound() {
    CTreeLock lock(GetTreeLockTarget());
    Element element = CreateElement();
    if (element)
        m_entries.push_back(element);
    return element;
}

bool COleCollectionCommandTarget::Remove(std::int32_t position) {
    CTreeLock lock(GetTreeLockTarget());
    if (position < 0 || static_cast<std::size_t>(position) >= m_entries.size())
        return false;
    const auto at = m_entries.begin() + position;
    // An empty entry is not removed: the call returns false and the count stays.
    if (!*at)
        return false;
    // The hardware entry goes with the element's current index, before the gap closes, so
    // that both sides keep the same order.
    Element element = *at;
    element->Disconnect();
    m_entries.erase(m_entries.begin() + position);
    return true;
}

bool COleCollectionCommandTarget::SendAllToHardware() {
    CTreeLock lock(GetTreeLockTarget());
    // One failure makes the result false but does not end the loop. The call stands to the left of
    // && so that later elements are still sent.
    bool all = true;
    // The loop runs over a copy that holds its own references, so a change to m_entries during a
    // call can neither invalidate the iteration nor free the element in use.
    const std::vector<Element> entries = m_entries;
    for (const Element& element : entries)
        if (element)
            all = element->SendAllToHardware() && all;
    return all;
}

bool COleCollectionCommandTarget::ReadAllFromHardware() {
    CTreeLock lock(GetTreeLockTarget());
    bool all = true;
    const std::vector<Element> entries = m_entries;
    for (const Element& element : entries)
        if (element)
            all = element->ReadAllFromHardware() && all;
    return all;
}

// Unlike SendAllToHardware, this stops at the first failure, and an empty entry counts as one.
// With A, empty, B, A is added, B is not tried and the result is false; A is not taken back.
bool COleCollectionCommandTarget::AddAllToHardware() {
    CTreeLock lock(GetTreeLockTarget());
    const std::vector<Element> entries = m_entries;
    for (const Element& element : entries)
        if (!element || !element->AddToHardware())
            return false;
    return true;
}

COleCollectionCommandTarget*
COleCollectionCommandTarget::CopyFrom(const COleCollectionCommandTarget& other) {
    // Must come before DeleteAll, which would otherwise empty the very collection that is to be
    // copied.
    if (&other == this)
        return this;
    DeleteAll();
    CTreeLock lock(GetTreeLockTarget());
    m_entries.reserve(other.m_entries.size());
    for (const Element& theirs : other.m_entries) {
        if (!theirs) {
            // Gaps are copied as gaps, so that each element keeps the position it has in the
            // source.
            m_entries.emplace_back();
            continue;
        }
        Element mine = CreateElement();
        if (!mine) {
            (void)ReportLowMemory();
            // The shortened copy is still returned, so a caller can notice the failure only by
            // comparing counts.
            break;
        }
        mine->CopyFrom(*theirs);
        m_entries.push_back(std::move(mine));
    }
    return this;
}

// Works in place, where CopyFrom rebuilds: elements present on both sides are kept and take new
// settings, so clients holding them stay connected. With two entries here and four filled ones
// there, two are updated and two are created.
bool COleCollectionCommandTarget::AssignFrom(const COleCollectionCommandTarget& other) {
    CTreeLock lock(GetTreeLockTarget());
    if (&other == this)
        return true;
    if (other.m_entries.empty()) {
        DeleteAll();
        return true;
    }
    // Surplus elements lose their hardware entries from the end, so that the indices of those
    // before them stay valid.
    while (m_entries.size() > other.m_entries.size()) {
        if (m_entries.back())
            m_entries.back()->Disconnect();
        m_entries.pop_back();
    }
    // The added entries are empty, and the loop below fills them through its branch for a missing
    // element.
    if (m_entries.size() < other.m_entries.size())
        m_entries.resize(other.m_entries.size());
    // A new element that the bound hardware refuses fails the assignment like any other
    // element that cannot be made: the tree and the hardware would disagree otherwise.
    ScanObjectAddress address;
    const bool bound = m_owner && static_cast<bool>(m_owner->GetScanController(address));
    bool ok = true;
    for (std::size_t i = 0; i < other.m_entries.size() && ok; ++i) {
        const Element& theirs = other.m_entries[i];
        // This is a reference into the array, so m_entries must not be resized while the loop
        // runs.
        Element& mine = m_entries[i];
        if (!theirs) {
            if (mine)
                mine->Disconnect();
            mine.reset();
        } else if (!mine) {
            Element created = CreateElement();
            if (!created) {
                ok = false;
                break;
            }
            created->CopyFrom(*theirs);
            // Stored before AddToHardware, so that IndexOf already gives the element its real
            // index and not -1.
            mine = created;
            // AddToHardware is called whether or not the tree is bound, but its failure counts
            // only when there is a controller.
            if (!mine->AddToHardware() && bound) {
                mine->Detach(); // it has no hardware entry to delete
                mine.reset();
                ok = false;
            }
        } else {
            ok = mine->AssignFrom(*theirs);
        }
    }
    if (!ok) {
        // A failed assignment leaves the collection empty, not half assigned; the former contents
        // are not restored.
        DeleteAll();
        return false;
    }
    return true;
}

bool COleCollectionCommandTarget::AdoptSettingsFrom(const COleCollectionCommandTarget& other) {
    CTreeLock lock(GetTreeLockTarget());
    // Elements are paired by position and the count never changes: with three entries here and
    // five there, only the first three are looked at. A failure stops the loop, and the elements
    // before it keep what they adopted.
    const std::size_t n = std::min(m_entries.size(), other.m_entries.size());
    for (std::size_t i = 0; i < n; ++i)
        if (m_entries[i] && other.m_entries[i] &&
            !m_entries[i]->AdoptSettingsFrom(*other.m_entries[i]))
            return false;
    return true;
}

CMavikScanControllerDriver
COleCollectionCommandTarget::GetScanController(ScanObjectAddress&,
                                               const COleAndDatabaseCommandTarget*) {
    return CMavikScanControllerDriver();
}

// A class that does not override this can neither save nor load, since both give up when there is
// no statement.
bool COleCollectionCommandTarget::BuildSelectSql(std::string&, std::uint32_t, std::int32_t) const {
    return false;
}

bool COleCollectionCommandTarget::SaveToDatabase(CDaoRecordAccess& database, std::uint32_t version,
                                                 std::int32_t ownerKey) {
    CTreeLock lock(GetTreeLockTarget());
    // New rows go into every table of the current format, whatever the version argument.
    std::string sql;
    if (!BuildSelectSql(sql, kDatabaseVersion16, ownerKey))
        return false;
    // The elements write through this separate recordset, not through the access object the caller
    // passed in.
    CDaoRecordAccess records(CDaoRecordAccess::ShareDatabase{}, database);
    if (!records.OpenRecordset(sql.c_str()))
        return false;
    bool all = true;
    // Empty entries write nothing, so gaps in the array are not stored.
    const std::vector<Element> entries = m_entries;
    for (const Element& element : entries)
        if (element)
            all = element->SaveToDatabase(&records, version, ownerKey) && all;
    records.Close();
    return all;
}

bool COleCollectionCommandTarget::LoadFromDatabase(CDaoRecordAccess& database,
                                                   std::uint32_t version, std::int32_t ownerKey) {
    // Runs before anything can fail, so a version without the table or a failed query leaves the
    // collection empty and returns false.
    DeleteAll();
    CTreeLock lock(GetTreeLockTarget());
    std::string sql;
    if (!BuildSelectSql(sql, version, ownerKey))
        return false;
    CDaoRecordAccess records(CDaoRecordAccess::ShareDatabase{}, database);
    if (!records.OpenRecordset(sql.c_str()))
        return false;
    bool result = true;
    // The end of the rows shows as a MoveTo that fails, which ends the loop without making the
    // result false.
    for (std::int32_t row = 0; records.MoveTo(row, true); ++row) {
        Element element = CreateElement();
        if (!element) {
            result = false;
            break;
        }
        bool ok = true;
        // Two outcomes are kept apart: a false return drops the element and ends the loop with the
        // result so far, while a false ok keeps the element and makes the whole load return false.
        if (!element->LoadFromDatabase(ok, &records, version, ownerKey)) {
            element->Detach();
            break;
        }
        m_entries.push_back(std::move(element));
        result = result && ok;
    }
    records.Close();
    return result;
}

platform::Expected<platform::DispId>
COleCollectionCommandTarget::GetIDsOfNames(std::string_view name) {
    return MemberTable().idOfName(name);
}

platform::Status COleCollectionCommandTarget::Invoke(platform::DispId id, platform::InvokeKind kind,
                                                     std::span<Variant> args, Variant* result) {
    // The table comes from the derived class, while its handlers work on this object.
    return MemberTable().invoke(*this, id, kind, args, result);
}

// Static, because CAcquisitionCollection builds one table per class, without an object; the
// handlers get the collection as self.
std::vector<platform::DispatchEntry> COleCollectionCommandTarget::CommonEntries() {
    using C = COleCollectionCommandTarget;
    using I = IOleAcquisitionCollection;
    return {
        platform::bind<I::Count>([](C& self) { return self.GetCount(); }),
        platform::bind<I::Item>([](C& self, const Variant& selector) {
            return ComPtr<IDispatch>(self.GetItem(selector));
        }),
        platform::bind<I::AddNew>([](C& self) { return ComPtr<IDispatch>(self.AddNew()); }),
        platform::bind<I::Remove>([](C& self, std::int32_t index) {
            // Automation represents true as -1 and false as 0.
            return static_cast<std::int16_t>(self.Remove(index) ? -1 : 0);
        }),
    };
}

std::uint32_t ReadDatabaseVersion(const CDaoRecordAccess& database) {
    if (!database.HasTable("Version"))
        return 0;
    CDaoRecordAccess records(CDaoRecordAccess::ShareDatabase{}, database);
    if (!records.OpenRecordset("SELECT * FROM [Version];") || !records.MoveLast(true))
        return 0;
    std::int32_t minor = 0;
    std::int32_t major = 0;
    constexpr auto kLow = std::numeric_limits<std::int32_t>::min();
    constexpr auto kHigh = std::numeric_limits<std::int32_t>::max();
    if (!records.GetLong(minor, "Version Minor", 0, kLow, kHigh) ||
        !records.GetLong(major, "Version Major", 0, kLow, kHigh))
        return 0;
    // Versions compare as plain numbers: 1.4 becomes 0x00010004, which is below 1.6 as 0x00010006.
    // The mask keeps a negative minor number from setting bits in the major half.
    return (static_cast<std::uint32_t>(major) << 16) |
           (static_cast<std::uint32_t>(minor) & 0xFFFFu);
}

} // namespace ostra
