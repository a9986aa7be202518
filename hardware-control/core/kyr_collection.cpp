// The shared machinery of a device family: creating one item per table row, finding,
// initialising, rebooting and deleting the items.
#include <hardware-control/core/kyr_collection.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>

#include <platform/automation/variant.h>

#include <algorithm>
#include <limits>

namespace mavik {

CKyrCollection::CKyrCollection(const char* className, const FamilyDescriptor& family)
    : CKyrObject(className), m_collectionClassName(family.collectionClassName), m_family(&family) {
    SetTableName(family.TableName());
}

CKyrCollection::CKyrCollection(const char* className, const char* collectionClassName,
                               std::string tableName)
    : CKyrObject(className), m_collectionClassName(collectionClassName) {
    SetTableName(std::move(tableName));
}

platform::ComPtr<CKyrCollection> CKyrCollection::CreateItem(std::int32_t hardwareType) {
    if (m_family)
        for (const FamilyItemKind& kind : m_family->kinds)
            if (kind.hardwareType == hardwareType)
                return kind.create(*this, hardwareType);
    return nullptr;
}

std::shared_ptr<FamilyNameMap> CKyrCollection::familyMap() const {
    return m_map ? m_map : m_familyMap.lock();
}

void CKyrCollection::EnterItem(platform::ComPtr<CKyrCollection> item) {
    if (!m_map)
        m_map = std::make_shared<FamilyNameMap>();
    item->m_familyMap = m_map;
    std::string name = item->GetName();
    m_map->Insert(std::move(name), std::move(item));
}

bool CKyrCollection::CreateObjects() {
    if (!m_map)
        m_map = std::make_shared<FamilyNameMap>();
    const std::int32_t rows = OpenTable();
    if (rows == 0)
        ReportEmptyTable();
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::int32_t kind = ReadHWType(column::kKind);
        if (kind != hwtype::kDoNotUse) {
            platform::ComPtr<CKyrCollection> item = CreateItem(kind);
            if (!item)
                ReportNoHWType();
            else if (!SkipsNamelessRows() || !item->GetName().empty())
                EnterItem(std::move(item));
        }
        (void)MoveNextRecord();
    }
    CloseRecordset();
    return Init();
}

bool CKyrCollection::Init() {
    // Items share the family's map, so an item that does not override Init must not walk it:
    // that would call its own Init again without end. It gets the base report instead.
    if (!IsCollectionObject())
        return CKyrObject::Init();
    for (const auto& item : m_map->Items())
        (void)item->Init();
    return true;
}

std::int32_t CKyrCollection::ReadNumOfObjects() {
    auto map = familyMap();
    return map ? map->Count() : 0;
}

void CKyrCollection::DeleteCollection() {
    if (!m_map)
        return;
    // A client may keep an item beyond the tree: it still lets go of its device now (leaves
    // the update list, ends its workers, drops its command set), as when it is deleted.
    for (const auto& object : m_map->Items()) {
        auto* item = dynamic_cast<CKyrCollection*>(object.get());
        if (!item)
            continue;
        item->LeaveUpdateList();
        item->ReleaseCommandSet();
    }
    m_map->Clear();
}

bool CKyrCollection::ReturnObject(std::int32_t index, CKyrObject*& object) {
    auto map = familyMap();
    object = map ? map->At(index) : nullptr;
    return object != nullptr;
}

bool CKyrCollection::ReturnObject(std::string_view name, CKyrObject*& object) {
    auto map = familyMap();
    object = map ? map->Find(name) : nullptr;
    return object != nullptr;
}

bool CKyrCollection::Reboot() {
    FamilyStub("Reboot()");
    return false;
}

bool CKyrCollection::RebootAll() {
    if (auto map = familyMap())
        for (const auto& item : map->Items())
            if (auto* member = dynamic_cast<CKyrCollection*>(item.get()))
                (void)member->Reboot();
    return true;
}

bool CKyrCollection::RebootFromRow() {
    LeaveUpdateList();
    ReleaseCommandSet();
    // A copy: ReadFieldsData writes the name again.
    const std::string name = m_name;
    if (OpenObjectRecord(name) > 0)
        ReadFieldsData();
    CloseRecordset();
    return Init();
}

void CKyrCollection::ReadCommonFields() {
    ReadStringField(m_name, column::kIdAvailable);
    ReadStringField(m_statusText, column::kStatus);
    CheckDummyStatus();
    ReadStringField(m_summary, column::kSummary);
}

std::int32_t CKyrCollection::ReadDecimalTextField(std::string_view column) {
    std::string text;
    ReadStringField(text, column);
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            break; // an address this long is no address; keep it in range
    }
    value = std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::uint32_t CKyrCollection::SubBusDelayMilliseconds() const {
    const double ms = m_subBusDelay * 1000.0;
    if (!(ms > 0.0))
        return 0;
    if (ms >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(ms);
}

bool CKyrCollection::FireItemEvent(std::int32_t code, std::int32_t value,
                                   const platform::Variant& data) {
    platform::CriticalSectionLock lock(m_itemLock);
    IKyrRoot* root = CurrentRoot();
    return root && root->FireEvent(code, m_name, value, data);
}

platform::Clock& FamilyClockOf(const CKyrCollection& family) {
    return family.FamilyClock();
}

} // namespace mavik
