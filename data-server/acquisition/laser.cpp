// The laser: settings table and database row.
#include <data-server/acquisition/laser.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using L = COleLaser;
using I = IOleLaser;

constexpr std::array<AcquisitionField<L>, 3> kFields{{
    TextField<L>("IdAvailableLaser", &I::IdAvailableLaser, &L::m_idAvailableLaser, kAllSets),
    DoubleField<L>("Power", &I::Power, &L::m_power, kCopied | kAdopted),
    BoolField<L>("Acquire", &I::Acquire, &L::m_acquire, kCopied | kAdopted),
}};
} // namespace

std::span<const AcquisitionField<L>> COleLaser::Fields() {
    return kFields;
}

const platform::DispatchMap& COleLaser::dispatchMap() {
    static const platform::DispatchMap map("IOleLaser", I::kRows, PropertyEntries<L>(kFields));
    return map;
}

bool COleLaser::IsNamed(const char* name) const {
    return NameMatches(m_idAvailableLaser, name);
}

bool COleLaser::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                 std::int32_t) {
    if (!records || version <= kDatabaseVersion13)
        return false;
    CColumnReader read(*records, ok);
    read.Text(m_idAvailableLaser, "IdAvailableLaser");
    read.Double(m_power, "Power", -1.0);
    read.Bool(m_acquire, "Acquire", false);
    return true;
}

bool COleLaser::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t, std::int32_t ownerKey) {
    if (!m_acquire)
        return true; // only the lasers in use are stored
    if (!BeginOwnedRow(records, ownerKey, "IDRecording"))
        return false;
    CColumnWriter write(*records);
    write.Text(m_idAvailableLaser, "IdAvailableLaser");
    write.Double(m_power, "Power");
    write.Bool(m_acquire, "Acquire");
    return records->UpdateAndMoveLast() && write.ok();
}

} // namespace ostra
