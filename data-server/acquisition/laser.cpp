// The laser: its schema and which of its rows are used.
#include <data-server/acquisition/laser.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using L = COleLaser;
using I = IOleLaser;

constexpr auto kLaserFields = std::to_array<AcquisitionField<L>>({
    OwnerKeyField<L>("IDRecording"),
    TextField<L>(I::IdAvailableLaser, &L::m_idAvailableLaser, kAllSets).Stored(),
    DoubleField<L>(I::Power, &L::m_power, kCopied | kAdopted).Stored(-1.0),
    BoolField<L>(I::Acquire, &L::m_acquire, kCopied | kAdopted).Stored(),
});
} // namespace

std::span<const AcquisitionField<L>> COleLaser::Fields() {
    return kLaserFields;
}

const platform::DispatchMap& COleLaser::dispatchMap() {
    static const platform::DispatchMap map("IOleLaser", I::kRows, PropertyEntries<L>(kLaserFields));
    return map;
}

bool COleLaser::IsNamed(const char* name) const {
    return NameMatches(m_idAvailableLaser, name);
}

bool COleLaser::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                 std::int32_t ownerKey) {
    if (version <= kDatabaseVersion13)
        return false; // formats up to 1.3 have no lasers
    return LoadFromRow(*this, ok, records, version, ownerKey);
}

bool COleLaser::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t, std::int32_t ownerKey) {
    if (!m_acquire)
        return true; // only the lasers in use are stored
    return SaveAsRow(*this, records, ownerKey);
}

} // namespace ostra
