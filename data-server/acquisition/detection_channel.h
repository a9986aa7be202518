// COleDetectionChannel: one detector of a track with its amplifier, pinhole, filters and
// integrator, and the gains and offsets for the first and last image of a stack. Its twin in the
// scan controller takes a ScanDetectionChannelRecord.
#pragma once

#include <data-server/acquisition/record_element.h>

namespace ostra {

class COleDetectionChannel
    : public CRecordElement<COleDetectionChannel, mavik::wire::ScanDetectionChannelRecord> {
public:
    using Record = mavik::wire::ScanDetectionChannelRecord;
    static constexpr AddressPosition kPosition = AddressPosition::DetectionChannel;
    static constexpr bool kInTrack = true;
    static constexpr bool kReadsBack = true;
    static constexpr ScanControllerMethods kMethods{
        &IScanController::DetectionChannelAdd, &IScanController::DetectionChannelDelete,
        &IScanController::DetectionChannelSet, &IScanController::DetectionChannelGet};
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleDetectionChannel>> Fields();

    explicit COleDetectionChannel(COleCollectionCommandTarget* owner) : CRecordElement(owner) {}

    bool IsNamed(const char* name) const override;

    std::int32_t m_idTrack = -1;
    std::int32_t m_idDetectionChannel = -1;
    std::int32_t m_integratorMode = 0;
    std::int32_t m_specialMode = 0; // in memory only: no record, no database, no copy
    double m_detectorGainFirstImage = 0.0;
    double m_detectorGainLastImage = 0.0;
    double m_amplifierGainFirstImage = 1.0;
    double m_amplifierGainLastImage = 1.0;
    double m_amplifierOffsetFirstImage = 0.0;
    double m_amplifierOffsetLastImage = 0.0;
    double m_pinholeDiameter = 1.0;
    double m_countingTrigger = 5.0;
    std::int32_t m_acquire = 1;
    CSafeString m_name;
    CSafeString m_idAvailablePointDetector;
    CSafeString m_idAvailableAmplifier;
    CSafeString m_idAvailablePinhole;
    CSafeString m_idAvailableFilterSet;
    CSafeString m_idPotentialFilter;
    CSafeString m_idAvailableFilterSet1;
    CSafeString m_idPotentialFilter1;
    CSafeString m_idAvailableIntegrator;
};

} // namespace ostra
