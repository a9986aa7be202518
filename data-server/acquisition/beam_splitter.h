// COleBeamSplitter: one filter position in a track's beam path. Its twin in the scan
// controller takes a ScanBeamSplitterRecord.
#pragma once

#include <data-server/acquisition/record_element.h>

namespace ostra {

class COleBeamSplitter
    : public CRecordElement<COleBeamSplitter, mavik::wire::ScanBeamSplitterRecord> {
public:
    using Record = mavik::wire::ScanBeamSplitterRecord;
    static constexpr AddressPosition kPosition = AddressPosition::BeamSplitter;
    static constexpr bool kInTrack = true;
    static constexpr bool kReadsBack = true;
    static constexpr ScanControllerMethods kMethods{
        &IScanController::BeamSplitterAdd, &IScanController::BeamSplitterDelete,
        &IScanController::BeamSplitterSet, &IScanController::BeamSplitterGet};
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleBeamSplitter>> Fields();

    explicit COleBeamSplitter(COleCollectionCommandTarget* owner) : CRecordElement(owner) {}

    bool IsNamed(const char* name) const override;

    std::int32_t m_idBeamSplitter = 0;
    std::int32_t m_idTrack = 0;
    CSafeString m_idAvailableFilterSet;
    CSafeString m_idPotentialFilter;
    CSafeString m_name;
};

} // namespace ostra
