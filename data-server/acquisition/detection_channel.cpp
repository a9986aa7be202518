// The detection channel: its schema.
#include <data-server/acquisition/detection_channel.h>

namespace ostra {

namespace {
using D = COleDetectionChannel;
using I = IOleDetectionChannel;
constexpr std::uint8_t kCA = kCopied | kAssigned | kAdopted;
constexpr std::uint8_t kCD = kCopied | kAdopted;
constexpr auto k14 = kDatabaseVersion14;

// Formats before 1.4 kept one gain and one offset for the first and the last image alike, and
// the yes/no column of Acquire misspelt.
constexpr auto kFields = std::to_array<AcquisitionField<D>>({
    OwnKeyField<D>(&D::m_idDetectionChannel, "IDDetectionChannel"),
    OwnerKeyField<D>(&D::m_idTrack, "IDTrack"),
    TextField<D>(I::Name, &D::m_name, kCA).ReadBack().Stored(),
    TextField<D>(I::IdAvailablePointDetector, &D::m_idAvailablePointDetector, kCA)
        .ReadBack()
        .StoredAs("IDAvailablePointDetector"),
    DoubleField<D>(I::DetectorGainFirstImage, &D::m_detectorGainFirstImage, kCD)
        .ReadBack()
        .Stored()
        .Since(k14, "DetectorGain"),
    DoubleField<D>(I::DetectorGainLastImage, &D::m_detectorGainLastImage, kCD)
        .ReadBack()
        .Stored()
        .Since(k14, "DetectorGain"),
    TextField<D>(I::IdAvailableAmplifier, &D::m_idAvailableAmplifier, kCA)
        .ReadBack()
        .StoredAs("IDAvailableAmplifier"),
    DoubleField<D>(I::AmplifierGainFirstImage, &D::m_amplifierGainFirstImage, kCD)
        .ReadBack()
        .Stored(1.0)
        .Since(k14, "AmplifierGain"),
    DoubleField<D>(I::AmplifierGainLastImage, &D::m_amplifierGainLastImage, kCD)
        .ReadBack()
        .Stored(1.0)
        .Since(k14, "AmplifierGain"),
    DoubleField<D>(I::AmplifierOffsetFirstImage, &D::m_amplifierOffsetFirstImage, kCD)
        .ReadBack()
        .Stored()
        .Since(k14, "AmplifierOffset"),
    DoubleField<D>(I::AmplifierOffsetLastImage, &D::m_amplifierOffsetLastImage, kCD)
        .ReadBack()
        .Stored()
        .Since(k14, "AmplifierOffset"),
    TextField<D>(I::IdAvailablePinhole, &D::m_idAvailablePinhole, kCA)
        .ReadBack()
        .StoredAs("IDAvailablePinhole"),
    DoubleField<D>(I::PinholeDiameter, &D::m_pinholeDiameter, kCD).ReadBack().Stored(),
    TextField<D>(I::IDAvailableFilterSet, &D::m_idAvailableFilterSet, kCA).ReadBack().Stored(),
    TextField<D>(I::IDPotentialFilter, &D::m_idPotentialFilter, kCD).ReadBack().Stored(),
    TextField<D>(I::IDAvailableFilterSet1, &D::m_idAvailableFilterSet1, kCA).ReadBack().Stored(),
    TextField<D>(I::IDPotentialFilter1, &D::m_idPotentialFilter1, kCD).ReadBack().Stored(),
    // The integrator's name is the data server's: the hardware does not report it back.
    TextField<D>(I::IDAvailableIntegrator, &D::m_idAvailableIntegrator, kCA)
        .Sent()
        .Stored()
        .Since(k14),
    DoubleField<D>(I::CountingTrigger, &D::m_countingTrigger, kCA)
        .ReadBack()
        .Stored(5.0)
        .Since(k14),
    LongField<D>(I::IntegratorMode, &D::m_integratorMode, kCA).ReadBack().Stored().Since(k14),
    LongField<D>(I::SpecialMode, &D::m_specialMode, 0),
    BoolField<D>(I::Acquire, &D::m_acquire, kCA).ReadBack().Stored(true).Since(k14, "Aquire"),
});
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

} // namespace ostra
