// COleTimer: a time interval of a recording with the activation time and number at which it
// applies, and two trigger names. Its twin in the scan controller takes a ScanTimerRecord.
#pragma once

#include <data-server/acquisition/record_element.h>

namespace ostra {

class COleTimer : public CRecordElement<COleTimer, mavik::wire::ScanTimerRecord> {
public:
    using Record = mavik::wire::ScanTimerRecord;
    static constexpr AddressPosition kPosition = AddressPosition::Timer;
    static constexpr bool kInTrack = false;
    static constexpr bool kReadsBack = true;
    static constexpr ScanControllerMethods kMethods{
        &IScanController::TimerAdd, &IScanController::TimerDelete, &IScanController::TimerSet,
        &IScanController::TimerGet};
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleTimer>> Fields();

    explicit COleTimer(COleCollectionCommandTarget* owner) : CRecordElement(owner) {}

    bool IsNamed(const char* name) const override;
    bool LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                          std::int32_t ownerKey) override;
    // FALSE, writing nothing, for a database older than 1.6 (it has no timers table).
    bool SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                        std::int32_t ownerKey) override;

    CSafeString m_name;
    CSafeString m_description;
    CSafeString m_triggerIn;
    CSafeString m_triggerOut;
    double m_timeInterval = 1.0;
    double m_activationTime = -1.0;
    std::int32_t m_activationNumber = -1;
};

} // namespace ostra
