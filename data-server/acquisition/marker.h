// COleMarker: a named marker of a recording with a description and two trigger names. Its twin
// in the scan controller takes a ScanMarkerRecord, which is not read back.
#pragma once

#include <data-server/acquisition/record_element.h>

namespace ostra {

class COleMarker : public CRecordElement<COleMarker, mavik::wire::ScanMarkerRecord> {
public:
    using Record = mavik::wire::ScanMarkerRecord;
    static constexpr AddressPosition kPosition = AddressPosition::Marker;
    static constexpr bool kInTrack = false;
    static constexpr bool kReadsBack = false;
    static constexpr ScanControllerMethods kMethods{&IScanController::MarkerAdd,
                                                    &IScanController::MarkerDelete,
                                                    &IScanController::MarkerSet, nullptr};
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleMarker>> Fields();

    explicit COleMarker(COleCollectionCommandTarget* owner) : CRecordElement(owner) {}

    bool IsNamed(const char* name) const override;
    bool LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                          std::int32_t ownerKey) override;
    // FALSE, writing nothing, for a database older than 1.6 (it has no markers table).
    bool SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                        std::int32_t ownerKey) override;

    CSafeString m_description;
    CSafeString m_name;
    CSafeString m_triggerIn;
    CSafeString m_triggerOut;
};

} // namespace ostra
