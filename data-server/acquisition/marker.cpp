// The marker: its schema and the formats that have its rows.
#include <data-server/acquisition/marker.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using K = COleMarker;
using I = IOleMarker;
// Name and description stay out of the kAssigned set, so a copy by that set changes a marker's two
// trigger names but not what the marker is called.
constexpr std::uint8_t kMarkerCD = kCopied | kAdopted;

constexpr auto kMarkerFields = std::to_array<AcquisitionField<K>>({
    OwnerKeyField<K>("IDRecording"),
    TextField<K>(I::Name, &K::m_name, kMarkerCD).Stored(),
    TextField<K>(I::Description, &K::m_description, kMarkerCD).Stored(),
    TextField<K>(I::TriggerIn, &K::m_triggerIn, kAllSets).Sent().Stored(),
    TextField<K>(I::TriggerOut, &K::m_triggerOut, kAllSets).Sent().Stored(),
});
} // namespace

std::span<const AcquisitionField<K>> COleMarker::Fields() {
    return kMarkerFields;
}

const platform::DispatchMap& COleMarker::dispatchMap() {
    static const platform::DispatchMap map("IOleMarker", I::kRows,
                                           PropertyEntries<K>(kMarkerFields));
    return map;
}

bool COleMarker::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

bool COleMarker::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                  std::int32_t ownerKey) {
    // Returns before LoadFromRow, so no marker row is asked for and ok keeps the value the caller
    // gave it.
    if (version <= kDatabaseVersion15)
        return false; // formats up to 1.5 have no markers
    return LoadFromRow(*this, ok, records, version, ownerKey);
}

bool COleMarker::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                                std::int32_t ownerKey) {
    // The version test must stay on the left, because && then skips SaveAsRow for an older format.
    // It mirrors the load: kDatabaseVersion15 itself is refused in both directions.
    return version >= kDatabaseVersion16 && SaveAsRow(*this, records, ownerKey);
}

} // namespace ostra
