// The illumination channel: its schema.
#include <data-server/acquisition/illumination_channel.h>

namespace ostra {

namespace {
using L = COleIlluminationChannel;
using I = IOleIlluminationChannel;
// Fields with this mask are left out of the kAssigned set, while kAllSets fields are in it. A copy
// by kAssigned therefore brings the name and wavelength over and leaves the target's own power,
// acquire flag and detection channel name in place.
constexpr std::uint8_t kIlluminationChannelCD = kCopied | kAdopted;

// The record's name field is not the channel's: the scan controller uses no name here.
constexpr auto kIlluminationChannelFields = std::to_array<AcquisitionField<L>>({
    OwnKeyField<L>(&L::m_idIlluminationChannel, "IDIlluminationChannel", -1),
    OwnerKeyField<L>(&L::m_idTrack, "IDTrack"),
    TextField<L>(I::Name, &L::m_name, kAllSets).Stored(),
    DoubleField<L>(I::Wavelength, &L::m_wavelength, kAllSets).ReadBack().Stored(),
    DoubleField<L>(I::Power, &L::m_power, kIlluminationChannelCD).ReadBack().Stored(),
    BoolField<L>(I::Acquire, &L::m_acquire, kIlluminationChannelCD)
        .ReadBack()
        .Stored(true)
        .Since(kDatabaseVersion14),
    TextField<L>(I::DetectionChannelName, &L::m_detectionChannelName, kIlluminationChannelCD)
        .Stored()
        .Since(kDatabaseVersion17),
});
} // namespace

std::span<const AcquisitionField<L>> COleIlluminationChannel::Fields() {
    return kIlluminationChannelFields;
}

const platform::DispatchMap& COleIlluminationChannel::dispatchMap() {
    // Built on the first call and kept until the program ends. The properties come from the field
    // table, so a member is described there once and not again here.
    static const platform::DispatchMap map("IOleIlluminationChannel", I::kRows,
                                           PropertyEntries<L>(kIlluminationChannelFields));
    return map;
}

// Compares the channel's own name; the name of its detection channel plays no part.
bool COleIlluminationChannel::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

} // namespace ostra
