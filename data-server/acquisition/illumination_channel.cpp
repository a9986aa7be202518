// The illumination channel: settings table, record, database row.
#include <data-server/acquisition/illumination_channel.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using L = COleIlluminationChannel;
using I = IOleIlluminationChannel;

constexpr std::array<AcquisitionField<L>, 5> kFields{{
    TextField<L>("Name", &I::Name, &L::m_name, kAllSets),
    DoubleField<L>("Wavelength", &I::Wavelength, &L::m_wavelength, kAllSets),
    DoubleField<L>("Power", &I::Power, &L::m_power, kCopied | kAdopted),
    BoolField<L>("Acquire", &I::Acquire, &L::m_acquire, kCopied | kAdopted),
    TextField<L>("DetectionChannelName", &I::DetectionChannelName, &L::m_detectionChannelName,
                 kCopied | kAdopted),
}};
} // namespace

std::span<const AcquisitionField<L>> COleIlluminationChannel::Fields() {
    return kFields;
}

const platform::DispatchMap& COleIlluminationChannel::dispatchMap() {
    static const platform::DispatchMap map("IOleIlluminationChannel", I::kRows,
                                           PropertyEntries<L>(kFields));
    return map;
}

bool COleIlluminationChannel::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

void COleIlluminationChannel::FillRecord(Record& r) const {
    // The first 50 bytes stay zero: the scan controller does not use a name here.
    r.Wavelength = m_wavelength;
    r.Power = m_power;
    r.Acquire = m_acquire;
}

bool COleIlluminationChannel::TakeRecord(const Record& r) {
    m_wavelength = r.Wavelength;
    m_power = r.Power;
    m_acquire = r.Acquire;
    return true;
}

bool COleIlluminationChannel::LoadFromDatabase(bool& ok, CDaoRecordAccess* records,
                                               std::uint32_t version, std::int32_t ownerKey) {
    if (!records)
        return false;
    CColumnReader read(*records, ok);
    read.Long(m_idIlluminationChannel, "IDIlluminationChannel", m_idIlluminationChannel);
    read.Long(m_idTrack, "IDTrack", m_idTrack);
    read.Double(m_power, "Power", 0.0);
    read.Double(m_wavelength, "Wavelength", 0.0);
    read.Text(m_name, "Name");
    if (version >= kDatabaseVersion14)
        read.Bool(m_acquire, "Acquire", true);
    else
        m_acquire = 1;
    if (version >= kDatabaseVersion17)
        read.Text(m_detectionChannelName, "DetectionChannelName");
    else
        m_detectionChannelName.Empty();
    m_idTrack = ownerKey;
    return true;
}

bool COleIlluminationChannel::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t,
                                             std::int32_t ownerKey) {
    m_idTrack = ownerKey;
    if (!BeginOwnedRow(records, ownerKey, "IDTrack"))
        return false;
    CColumnWriter write(*records);
    write.Long(m_idTrack, "IDTrack");
    write.Double(m_power, "Power");
    write.Double(m_wavelength, "Wavelength");
    write.Text(m_name, "Name");
    write.Bool(m_acquire, "Acquire");
    write.Text(m_detectionChannelName, "DetectionChannelName");
    return StoreRecordAndReadKey(*records, m_idIlluminationChannel, "IDIlluminationChannel") &&
           write.ok();
}

} // namespace ostra
