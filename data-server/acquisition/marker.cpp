// The marker: settings table, record, database row.
#include <data-server/acquisition/marker.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using K = COleMarker;
using I = IOleMarker;
constexpr std::uint8_t kCD = kCopied | kAdopted;

constexpr std::array<AcquisitionField<K>, 4> kFields{{
    TextField<K>("Name", &I::Name, &K::m_name, kCD),
    TextField<K>("Description", &I::Description, &K::m_description, kCD),
    TextField<K>("TriggerIn", &I::TriggerIn, &K::m_triggerIn, kAllSets),
    TextField<K>("TriggerOut", &I::TriggerOut, &K::m_triggerOut, kAllSets),
}};
} // namespace

std::span<const AcquisitionField<K>> COleMarker::Fields() {
    return kFields;
}

const platform::DispatchMap& COleMarker::dispatchMap() {
    static const platform::DispatchMap map("IOleMarker", I::kRows, PropertyEntries<K>(kFields));
    return map;
}

bool COleMarker::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

void COleMarker::FillRecord(Record& r) const {
    r.TriggerIn = TriggerNumber(m_triggerIn);
    r.TriggerOut = TriggerNumber(m_triggerOut);
}

bool COleMarker::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                  std::int32_t) {
    if (!records || version <= kDatabaseVersion15)
        return false;
    CColumnReader read(*records, ok);
    read.Text(m_name, "Name");
    read.Text(m_description, "Description");
    read.Text(m_triggerIn, "TriggerIn");
    read.Text(m_triggerOut, "TriggerOut");
    return true;
}

bool COleMarker::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                                std::int32_t ownerKey) {
    if (version < kDatabaseVersion16 || !BeginOwnedRow(records, ownerKey, "IDRecording"))
        return false;
    CColumnWriter write(*records);
    write.Text(m_name, "Name");
    write.Text(m_description, "Description");
    write.Text(m_triggerIn, "TriggerIn");
    write.Text(m_triggerOut, "TriggerOut");
    return records->UpdateAndMoveLast() && write.ok();
}

} // namespace ostra
