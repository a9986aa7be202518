// The detection channel: settings table, record, database row.
#include <data-server/acquisition/detection_channel.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using D = COleDetectionChannel;
using I = IOleDetectionChannel;
constexpr std::uint8_t kCA = kCopied | kAssigned | kAdopted;
constexpr std::uint8_t kCD = kCopied | kAdopted;

constexpr std::array<AcquisitionField<D>, 20> kFields{{
    TextField<D>("Name", &I::Name, &D::m_name, kCA),
    TextField<D>("IdAvailablePointDetector", &I::IdAvailablePointDetector,
                 &D::m_idAvailablePointDetector, kCA),
    DoubleField<D>("DetectorGainFirstImage", &I::DetectorGainFirstImage,
                   &D::m_detectorGainFirstImage, kCD),
    DoubleField<D>("DetectorGainLastImage", &I::DetectorGainLastImage, &D::m_detectorGainLastImage,
                   kCD),
    TextField<D>("IdAvailableAmplifier", &I::IdAvailableAmplifier, &D::m_idAvailableAmplifier, kCA),
    DoubleField<D>("AmplifierGainFirstImage", &I::AmplifierGainFirstImage,
                   &D::m_amplifierGainFirstImage, kCD),
    DoubleField<D>("AmplifierGainLastImage", &I::AmplifierGainLastImage,
                   &D::m_amplifierGainLastImage, kCD),
    DoubleField<D>("AmplifierOffsetFirstImage", &I::AmplifierOffsetFirstImage,
                   &D::m_amplifierOffsetFirstImage, kCD),
    DoubleField<D>("AmplifierOffsetLastImage", &I::AmplifierOffsetLastImage,
                   &D::m_amplifierOffsetLastImage, kCD),
    TextField<D>("IdAvailablePinhole", &I::IdAvailablePinhole, &D::m_idAvailablePinhole, kCA),
    DoubleField<D>("PinholeDiameter", &I::PinholeDiameter, &D::m_pinholeDiameter, kCD),
    TextField<D>("IDAvailableFilterSet", &I::IDAvailableFilterSet, &D::m_idAvailableFilterSet, kCA),
    TextField<D>("IDPotentialFilter", &I::IDPotentialFilter, &D::m_idPotentialFilter, kCD),
    TextField<D>("IDAvailableFilterSet1", &I::IDAvailableFilterSet1, &D::m_idAvailableFilterSet1,
                 kCA),
    TextField<D>("IDPotentialFilter1", &I::IDPotentialFilter1, &D::m_idPotentialFilter1, kCD),
    TextField<D>("IDAvailableIntegrator", &I::IDAvailableIntegrator, &D::m_idAvailableIntegrator,
                 kCA),
    DoubleField<D>("CountingTrigger", &I::CountingTrigger, &D::m_countingTrigger, kCA),
    LongField<D>("IntegratorMode", &I::IntegratorMode, &D::m_integratorMode, kCA),
    LongField<D>("SpecialMode", &I::SpecialMode, &D::m_specialMode, 0),
    BoolField<D>("Acquire", &I::Acquire, &D::m_acquire, kCA),
}};
} // namespace

std::span<const AcquisitionField<D>> COleDetectionChannel::Fields() {
    return kFields;
}

const platform::DispatchMap& COleDetectionChannel::dispatchMap() {
    static const platform::DispatchMap map("IOleDetectionChannel", I::kRows,
                                           PropertyEntries<D>(kFields));
    return map;
}

bool COleDetectionChannel::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

void COleDetectionChannel::FillRecord(Record& r) const {
    r.Name = ToRecordText(m_name);
    r.IdAvailablePointDetector = ToRecordText(m_idAvailablePointDetector);
    r.IdAvailableAmplifier = ToRecordText(m_idAvailableAmplifier);
    r.IdAvailablePinhole = ToRecordText(m_idAvailablePinhole);
    r.IDAvailableFilterSet = ToRecordText(m_idAvailableFilterSet);
    r.IDPotentialFilter = ToRecordText(m_idPotentialFilter);
    r.IDAvailableFilterSet1 = ToRecordText(m_idAvailableFilterSet1);
    r.IDPotentialFilter1 = ToRecordText(m_idPotentialFilter1);
    r.IDAvailableIntegrator = ToRecordText(m_idAvailableIntegrator);
    r.DetectorGainFirstImage = m_detectorGainFirstImage;
    r.DetectorGainLastImage = m_detectorGainLastImage;
    r.AmplifierGainFirstImage = m_amplifierGainFirstImage;
    r.AmplifierGainLastImage = m_amplifierGainLastImage;
    r.AmplifierOffsetFirstImage = m_amplifierOffsetFirstImage;
    r.AmplifierOffsetLastImage = m_amplifierOffsetLastImage;
    r.PinholeDiameter = m_pinholeDiameter;
    r.CountingTrigger = m_countingTrigger;
    r.IntegratorMode = m_integratorMode;
    r.Acquire = m_acquire;
}

bool COleDetectionChannel::TakeRecord(const Record& r) {
    // The integrator's name is the data server's: the hardware does not report it back.
    bool ok = StoreRecordText(m_name, r.Name);
    ok = StoreRecordText(m_idAvailablePointDetector, r.IdAvailablePointDetector) && ok;
    ok = StoreRecordText(m_idAvailableAmplifier, r.IdAvailableAmplifier) && ok;
    ok = StoreRecordText(m_idAvailablePinhole, r.IdAvailablePinhole) && ok;
    ok = StoreRecordText(m_idAvailableFilterSet, r.IDAvailableFilterSet) && ok;
    ok = StoreRecordText(m_idPotentialFilter, r.IDPotentialFilter) && ok;
    ok = StoreRecordText(m_idAvailableFilterSet1, r.IDAvailableFilterSet1) && ok;
    ok = StoreRecordText(m_idPotentialFilter1, r.IDPotentialFilter1) && ok;
    m_detectorGainFirstImage = r.DetectorGainFirstImage;
    m_detectorGainLastImage = r.DetectorGainLastImage;
    m_amplifierGainFirstImage = r.AmplifierGainFirstImage;
    m_amplifierGainLastImage = r.AmplifierGainLastImage;
    m_amplifierOffsetFirstImage = r.AmplifierOffsetFirstImage;
    m_amplifierOffsetLastImage = r.AmplifierOffsetLastImage;
    m_pinholeDiameter = r.PinholeDiameter;
    m_countingTrigger = r.CountingTrigger;
    m_integratorMode = r.IntegratorMode;
    m_acquire = r.Acquire;
    return ok;
}

bool COleDetectionChannel::LoadFromDatabase(bool& ok, CDaoRecordAccess* records,
                                            std::uint32_t version, std::int32_t ownerKey) {
    if (!records)
        return false;
    CColumnReader read(*records, ok);
    read.Text(m_idAvailablePointDetector, "IDAvailablePointDetector");
    read.Text(m_idAvailableAmplifier, "IDAvailableAmplifier");
    read.Text(m_idAvailablePinhole, "IDAvailablePinhole");
    read.Text(m_idAvailableFilterSet, "IDAvailableFilterSet");
    read.Text(m_idPotentialFilter, "IDPotentialFilter");
    read.Text(m_idAvailableFilterSet1, "IDAvailableFilterSet1");
    read.Text(m_idPotentialFilter1, "IDPotentialFilter1");
    read.Text(m_name, "Name");
    read.Long(m_idTrack, "IDTrack", m_idTrack);
    if (version < kDatabaseVersion14) {
        m_idAvailableIntegrator.Empty();
        read.Double(m_detectorGainFirstImage, "DetectorGain", 0.0);
        m_detectorGainLastImage = m_detectorGainFirstImage;
        read.Double(m_amplifierGainFirstImage, "AmplifierGain", 1.0);
        m_amplifierGainLastImage = m_amplifierGainFirstImage;
        read.Double(m_amplifierOffsetFirstImage, "AmplifierOffset", 0.0);
        m_amplifierOffsetLastImage = m_amplifierOffsetFirstImage;
        read.Bool(m_acquire, "Aquire", true);
        m_countingTrigger = 5.0;
        m_integratorMode = 0;
    } else {
        read.Text(m_idAvailableIntegrator, "IDAvailableIntegrator");
        read.Double(m_detectorGainFirstImage, "DetectorGainFirstImage", 0.0);
        read.Double(m_detectorGainLastImage, "DetectorGainLastImage", 0.0);
        read.Double(m_amplifierGainFirstImage, "AmplifierGainFirstImage", 1.0);
        read.Double(m_amplifierGainLastImage, "AmplifierGainLastImage", 1.0);
        read.Double(m_amplifierOffsetFirstImage, "AmplifierOffsetFirstImage", 0.0);
        read.Double(m_amplifierOffsetLastImage, "AmplifierOffsetLastImage", 0.0);
        read.Double(m_countingTrigger, "CountingTrigger", 5.0);
        read.Long(m_integratorMode, "IntegratorMode", 0);
        read.Bool(m_acquire, "Acquire", true);
    }
    read.Double(m_pinholeDiameter, "PinholeDiameter", 0.0);
    read.Long(m_idDetectionChannel, "IDDetectionChannel", 0);
    m_idTrack = ownerKey;
    return true;
}

bool COleDetectionChannel::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t,
                                          std::int32_t ownerKey) {
    m_idTrack = ownerKey;
    if (!BeginOwnedRow(records, ownerKey, "IDTrack"))
        return false;
    CColumnWriter write(*records);
    write.Text(m_idAvailablePointDetector, "IDAvailablePointDetector");
    write.Text(m_idAvailableAmplifier, "IDAvailableAmplifier");
    write.Text(m_idAvailablePinhole, "IDAvailablePinhole");
    write.Text(m_idAvailableFilterSet, "IDAvailableFilterSet");
    write.Text(m_idPotentialFilter, "IDPotentialFilter");
    write.Text(m_idAvailableFilterSet1, "IDAvailableFilterSet1");
    write.Text(m_idPotentialFilter1, "IDPotentialFilter1");
    write.Text(m_name, "Name");
    write.Text(m_idAvailableIntegrator, "IDAvailableIntegrator");
    write.Double(m_detectorGainFirstImage, "DetectorGainFirstImage");
    write.Double(m_detectorGainLastImage, "DetectorGainLastImage");
    write.Double(m_amplifierGainFirstImage, "AmplifierGainFirstImage");
    write.Double(m_amplifierGainLastImage, "AmplifierGainLastImage");
    write.Double(m_amplifierOffsetFirstImage, "AmplifierOffsetFirstImage");
    write.Double(m_amplifierOffsetLastImage, "AmplifierOffsetLastImage");
    write.Double(m_pinholeDiameter, "PinholeDiameter");
    write.Double(m_countingTrigger, "CountingTrigger");
    write.Long(m_integratorMode, "IntegratorMode");
    write.Bool(m_acquire, "Acquire");
    return StoreRecordAndReadKey(*records, m_idDetectionChannel, "IDDetectionChannel") &&
           write.ok();
}

} // namespace ostra
