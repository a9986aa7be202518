// COleDataChannel: one channel of the image store with its memory index, colour, sample format
// and, for ratio images, how it is computed from two other channels. Its twin in the scan
// controller takes a ScanDataChannelRecord, which is not read back.
#pragma once

#include <data-server/acquisition/record_element.h>

namespace ostra {

class COleDataChannel : public CRecordElement<COleDataChannel, mavik::wire::ScanDataChannelRecord> {
public:
    using Record = mavik::wire::ScanDataChannelRecord;
    static constexpr AddressPosition kPosition = AddressPosition::DataChannel;
    static constexpr bool kInTrack = true;
    static constexpr bool kReadsBack = false;
    static constexpr ScanControllerMethods kMethods{&IScanController::DataChannelAdd,
                                                    &IScanController::DataChannelDelete,
                                                    &IScanController::DataChannelSet, nullptr};
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleDataChannel>> Fields();

    explicit COleDataChannel(COleCollectionCommandTarget* owner) : CRecordElement(owner) {}

    bool IsNamed(const char* name) const override;
    // RatioType is limited to 0 to 3; the ratio columns are read for a ratio channel only.
    bool LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                          std::int32_t ownerKey) override;

    CSafeString m_name;
    CSafeString m_ratioChannel1;
    CSafeString m_ratioChannel2;
    std::int32_t m_idDataChannel = 0;
    std::int32_t m_idTrack = 0;
    std::int32_t m_mmfIndex = 0;
    std::int32_t m_colorRef = 0xFFFFFF;
    std::int32_t m_sampleType = 1;
    std::int32_t m_bitsPerSample = 8;
    std::int32_t m_ratioType = 0;
    std::int32_t m_ratioTrack1 = 0;
    std::int32_t m_ratioTrack2 = 0;
    double m_ratioConstant1 = 0.0;
    double m_ratioConstant2 = 0.0;
    double m_ratioConstant3 = 1.0;
    double m_ratioConstant4 = 0.0;
    std::int32_t m_acquire = 1;
};

} // namespace ostra
