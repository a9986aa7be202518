// The detection channel: its schema.
#include <data-server/acquisition/detection_channel.h>

namespace ostra {

namespace {
using D = COleDetectionChannel;
using I = IOleDetectionChannel;
constexpr std::uint8_t kDetectionChannelCA = kCopied | kAssigned | kAdopted;
constexpr std::uint8_t kDetectionChannelCD = kCopied | kAdopted;
constexpr auto kDetectionChannel14 = kDatabaseVersion14;

// Formats before 1.4 kept one gain and one offset for the first and the last image alike, and
// the yes/no column of Acquire misspelt.
constexpr auto kDetectionChannelFields = std::to_array<AcquisitionField<D>>({
    OwnKeyField<D>(&D::m_idDetectionChannel, "IDDetectionChannel"),
    OwnerKeyField<D>(&D::m_idTrack, "IDTrack"),
    TextField<D>(I::Name, &D::m_name, kDetectionChannelCA).ReadBack().Stored(),
    TextField<D>(I::IdAvailablePointDetector, &D::m_idAvailablePointDetector, kDetectionChannelCA)
        .ReadBack()
        .StoredAs("IDAvailablePointDetector"),
    DoubleField<D>(I::DetectorGainFirstImage, &D::m_detectorGainFirstImage, kDetectionChannelCD)
        .ReadBack()
        .Stored()
        .Since(kDetectionChannel14, "DetectorGain"),
    DoubleField<D>(I::DetectorGainLastImage, &D::m_detectorGainLastImage, kDetectionChannelCD)
        .ReadBack()
        .Stored()
        .Since(kDetectionChannel14, "DetectorGain"),
    TextField<D>(I::IdAvailableAmplifier, &D::m_idAvailableAmplifier, kDetectionChannelCA)
        .ReadBack()
        .StoredAs("IDAvailableAmplifier"),
    DoubleField<D>(I::AmplifierGainFirstImage, &D::m_amplifierGainFirstImage, kDetectionChannelCD)
        .ReadBack()
        .Stored(1.0)
        .Since(kDetectionChannel14, "AmplifierGain"),
    DoubleField<D>(I::AmplifierGainLastImage, &D::m_amplifierGainLastImage, kDetectionChannelCD)
        .ReadBack()
        .Stored(1.0)
        .Since(kDetectionChannel14, "AmplifierGain"),
    DoubleField<D>(I::AmplifierOffsetFirstImage, &D::m_amplifierOffsetFirstImage,
                   kDetectionChannelCD)
        .ReadBack()
        .Stored()
        .Since(kDetectionChannel14, "AmplifierOffset"),
    DoubleField<D>(I::AmplifierOffsetLastImage, &D::m_amplifierOffsetLastImage, kDetectionChannelCD)
        .ReadBack()
        .Stored()
        .Since(kDetectionChannel14, "AmplifierOffset"),
    TextField<D>(I::IdAvailablePinhole, &D::m_idAvailablePinhole, kDetectionChannelCA)
        .ReadBack()
        .StoredAs("IDAvailablePinhole"),
    DoubleField<D>(I::PinholeDiameter, &D::m_pinholeDiameter, kDetectionChannelCD)
        .ReadBack()
        .Stored(),
    TextField<D>(I::IDAvailableFilterSet, &D::m_idAvailableFilterSet, kDetectionChannelCA)
        .ReadBack()
        .Stored(),
    TextField<D>(I::IDPotentialFilter, &D::m_idPotentialFilter, kDetectionChannelCD)
        .ReadBack()
        .Stored(),
    TextField<D>(I::IDAvailableFilterSet1, &D::m_idAvailableFilterSet1, kDetectionChannelCA)
        .ReadBack()
        .Stored(),
    TextField<D>(I::IDPotentialFilter1, &D::m_idPotentialFilter1, kDetectionChannelCD)
        .ReadBack()
        .Stored(),
    // The integrator's name is the data server's: the hardware does not report it back.
    TextField<D>(I::IDAvailableIntegrator, &D::m_idAvailableIntegrator, kDetectionChannelCA)
        .Sent()
        .Stored()
        .Since(kDetectionChannel14),
    DoubleField<D>(I::CountingTrigger, &D::m_countingTrigger, kDetectionChannelCA)
        .ReadBack()
        .Stored(5.0)
        .Since(kDetectionChannel14),
    LongField<D>(I::IntegratorMode, &D::m_integratorMode, kDetectionChannelCA)
        .ReadBack()
        .Stored()
        .Since(kDetectionChannel14),
    LongField<D>(I::SpecialMode, &D::m_specialMode, 0),
    BoolField<D>(I::Acquire, &D::m_acquire, kDetectionChannelCA)
        .ReadBack()
        .Stored(true)
        .Since(kDetectionChannel14, "Aquire"),
});
} // namespace

std::span<const AcquisitionField<D>> COleDetectionChannel::Fields() {
    return kDetectionChannelFields;
}

const platform::DispatchMap& COleDetectionChannel::dispatchMap() {
    static const platform::DispatchMap map("IOleDetectionChannel", I::kRows,
                                           PropertyEntries<D>(kDetectionChannelFields));
    return map;
}

bool COleDetectionChannel::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

} // namespace ostra
