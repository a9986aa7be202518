// COleIlluminationChannel: one laser line of a track with its wavelength and power. Its twin in
// the scan controller takes a ScanIlluminationChannelRecord.
#pragma once

#include <data-server/acquisition/record_element.h>

namespace ostra {

class COleIlluminationChannel
    : public CRecordElement<COleIlluminationChannel, mavik::wire::ScanIlluminationChannelRecord> {
public:
    using Record = mavik::wire::ScanIlluminationChannelRecord;
    static constexpr AddressPosition kPosition = AddressPosition::IlluminationChannel;
    static constexpr bool kInTrack = true;
    // Goes together with the fourth entry of kMethods: a class that is not read back, such as
    // COleMarker, has false here and nullptr there.
    static constexpr bool kReadsBack = true;
    // The entries are told apart by position alone: add, delete, set, get. Keep that order when
    // changing one.
    static constexpr ScanControllerMethods kMethods{
        &IScanController::IlluminationChannelAdd, &IScanController::IlluminationChannelDelete,
        &IScanController::IlluminationChannelSet, &IScanController::IlluminationChannelGet};
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleIlluminationChannel>> Fields();

    explicit COleIlluminationChannel(COleCollectionCommandTarget* owner) : CRecordElement(owner) {}

    bool IsNamed(const char* name) const override;

    std::int32_t m_idIlluminationChannel = -1;
    std::int32_t m_idTrack = -1;
    CSafeString m_name;
    CSafeString m_detectionChannelName;
    double m_power = 0.0;
    double m_wavelength = 0.0;
    // A whole number used as a flag. A new channel starts switched on, unlike COleLaser, whose
    // flag starts at 0.
    std::int32_t m_acquire = 1;
};

} // namespace ostra
