// The data channel: settings table, record, database row.
#include <data-server/acquisition/data_channel.h>

#include <data-server/acquisition/database_columns.h>

#include <algorithm>

namespace ostra {

namespace {
using C = COleDataChannel;
using I = IOleDataChannel;
constexpr std::uint8_t kCA = kCopied | kAssigned;

constexpr std::array<AcquisitionField<C>, 15> kFields{{
    TextField<C>("Name", &I::Name, &C::m_name, kAllSets),
    LongField<C>("MMFIndex", &I::MMFIndex, &C::m_mmfIndex, kCA),
    LongField<C>("ColorRef", &I::ColorRef, &C::m_colorRef, kCopied),
    LongField<C>("SampleType", &I::SampleType, &C::m_sampleType, kAllSets),
    LongField<C>("BitsPerSample", &I::BitsPerSample, &C::m_bitsPerSample, kCA),
    BoolField<C>("Acquire", &I::Acquire, &C::m_acquire, kCA),
    LongField<C>("RatioType", &I::RatioType, &C::m_ratioType, kAllSets),
    LongField<C>("RatioTrack1", &I::RatioTrack1, &C::m_ratioTrack1, kCA),
    LongField<C>("RatioTrack2", &I::RatioTrack2, &C::m_ratioTrack2, kCA),
    TextField<C>("RatioChannel1", &I::RatioChannel1, &C::m_ratioChannel1, kCA),
    TextField<C>("RatioChannel2", &I::RatioChannel2, &C::m_ratioChannel2, kCA),
    DoubleField<C>("RatioConstant1", &I::RatioConstant1, &C::m_ratioConstant1, kAllSets),
    DoubleField<C>("RatioConstant2", &I::RatioConstant2, &C::m_ratioConstant2, kAllSets),
    DoubleField<C>("RatioConstant3", &I::RatioConstant3, &C::m_ratioConstant3, kAllSets),
    DoubleField<C>("RatioConstant4", &I::RatioConstant4, &C::m_ratioConstant4, kAllSets),
}};
} // namespace

std::span<const AcquisitionField<C>> COleDataChannel::Fields() {
    return kFields;
}

const platform::DispatchMap& COleDataChannel::dispatchMap() {
    static const platform::DispatchMap map("IOleDataChannel", I::kRows,
                                           PropertyEntries<C>(kFields));
    return map;
}

bool COleDataChannel::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

void COleDataChannel::FillRecord(Record& r) const {
    // ColorRef is the data server's own: the scan controller does not get it.
    r.Name = ToRecordText(m_name);
    r.RatioType = m_ratioType;
    r.RatioConstant1 = m_ratioConstant1;
    r.RatioConstant2 = m_ratioConstant2;
    r.RatioConstant3 = m_ratioConstant3;
    r.RatioConstant4 = m_ratioConstant4;
    r.RatioChannel1 = ToRecordText(m_ratioChannel1);
    r.RatioChannel2 = ToRecordText(m_ratioChannel2);
    r.RatioTrack1 = m_ratioTrack1;
    r.RatioTrack2 = m_ratioTrack2;
    r.MMFIndex = m_mmfIndex;
    r.BitsPerSample = m_bitsPerSample;
    r.SampleType = m_sampleType;
    r.Acquire = m_acquire;
}

bool COleDataChannel::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                       std::int32_t ownerKey) {
    if (!records)
        return false;
    CColumnReader read(*records, ok);
    read.Long(m_mmfIndex, "MMF Index", 0);
    read.Long(m_colorRef, "ColorRef", 0);
    read.Long(m_idDataChannel, "IDDataChannel", 0);
    if (version >= kDatabaseVersion17) {
        read.Bool(m_acquire, "Acquire", true);
        read.Long(m_ratioType, "RatioType", 0);
        m_ratioType = std::clamp(m_ratioType, 0, 3);
        if (m_ratioType > 0) {
            read.Long(m_ratioTrack1, "RatioTrack1", 0);
            read.Long(m_ratioTrack2, "RatioTrack2", 0);
            read.Text(m_ratioChannel1, "RatioChannel1", "Ch1");
            read.Text(m_ratioChannel2, "RatioChannel2", "Ch1");
            read.Double(m_ratioConstant1, "RatioConstant1", 0.0);
            read.Double(m_ratioConstant2, "RatioConstant2", 0.0);
            read.Double(m_ratioConstant3, "RatioConstant3", 0.0);
            read.Double(m_ratioConstant4, "RatioConstant4", 0.0);
        }
    } else {
        m_acquire = 1;
        m_ratioType = 0;
    }
    if (m_ratioType == 0) {
        m_ratioTrack1 = 0;
        m_ratioTrack2 = 0;
        ok = m_ratioChannel1.Assign("Ch1") && ok;
        ok = m_ratioChannel2.Assign("Ch1") && ok;
        m_ratioConstant1 = 0.0;
        m_ratioConstant2 = 0.0;
        m_ratioConstant3 = 1.0;
        m_ratioConstant4 = 0.0;
    }
    read.Text(m_name, "Name");
    if (version >= kDatabaseVersion14) {
        read.Long(m_sampleType, "SampleType", 1);
        read.Long(m_bitsPerSample, "BitsPerSample", 8);
    }
    m_idTrack = ownerKey;
    return true;
}

bool COleDataChannel::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t,
                                     std::int32_t ownerKey) {
    m_idTrack = ownerKey;
    if (!BeginOwnedRow(records, ownerKey, "IDTrack"))
        return false;
    CColumnWriter write(*records);
    write.Long(m_mmfIndex, "MMF Index");
    write.Long(m_colorRef, "ColorRef");
    write.Text(m_name, "Name");
    write.Long(m_sampleType, "SampleType");
    write.Long(m_bitsPerSample, "BitsPerSample");
    write.Bool(m_acquire, "Acquire");
    write.Long(m_ratioType, "RatioType");
    write.Long(m_ratioTrack1, "RatioTrack1");
    write.Long(m_ratioTrack2, "RatioTrack2");
    write.Text(m_ratioChannel1, "RatioChannel1");
    write.Text(m_ratioChannel2, "RatioChannel2");
    write.Double(m_ratioConstant1, "RatioConstant1");
    write.Double(m_ratioConstant2, "RatioConstant2");
    write.Double(m_ratioConstant3, "RatioConstant3");
    write.Double(m_ratioConstant4, "RatioConstant4");
    return StoreRecordAndReadKey(*records, m_idDataChannel, "IDDataChannel") && write.ok();
}

} // namespace ostra
