// COleTrack: one pass of the scanner with its own beam path. It holds four collections (detection
// channels, illumination channels, beam splitters, data channels), created on first need. Its
// twin in the scan controller takes a ScanTrackRecord; the channels' twins live inside it.
#pragma once

#include <data-server/acquisition/acquisition_collection_of.h>
#include <data-server/acquisition/beam_splitter.h>
#include <data-server/acquisition/data_channel.h>
#include <data-server/acquisition/detection_channel.h>
#include <data-server/acquisition/illumination_channel.h>
#include <data-server/acquisition/record_element.h>

namespace ostra {

inline constexpr CollectionSpec kIlluminationChannelsSpec{
    "IOleIlluminationChannels", "{87AD4241-485A-11D0-8072-00608C50BA41}",
    AddressPosition::IlluminationChannel,
    "SELECT * FROM [IlluminationChannels] WHERE [IDTrack] = %ld;", 0};
inline constexpr CollectionSpec kDetectionChannelsSpec{
    "IOleDetectionChannels", "{2EA2E890-482B-11D0-8072-00608C50BA41}",
    AddressPosition::DetectionChannel, "SELECT * FROM [DetectionChannels] WHERE [IDTrack] = %ld;",
    kDatabaseVersion16};
inline constexpr CollectionSpec kDataChannelsSpec{
    "IOleDataChannels",
    "{713B9D41-6A30-11D0-8090-00608C50BA41}",
    AddressPosition::DataChannel,
    "SELECT * FROM [DataChannels] WHERE [IDTrack] = %ld;",
    0,
    "SELECT * FROM [DataChannels] WHERE [IDRecording] = %ld;"};
inline constexpr CollectionSpec kBeamSplittersSpec{
    "IOleBeamSplitters", "{B98346F0-7440-11D0-809E-00608C50BA41}", AddressPosition::BeamSplitter,
    "SELECT * FROM [BeamSplitters] WHERE [IDTrack] = %ld;", 0};

using COleIlluminationChannels =
    CAcquisitionCollection<COleIlluminationChannel, kIlluminationChannelsSpec>;
using COleDetectionChannels = CAcquisitionCollection<COleDetectionChannel, kDetectionChannelsSpec>;
using COleDataChannels = CAcquisitionCollection<COleDataChannel, kDataChannelsSpec>;
using COleBeamSplitters = CAcquisitionCollection<COleBeamSplitter, kBeamSplittersSpec>;

class COleTrack : public CRecordElement<COleTrack, mavik::wire::ScanTrackRecord> {
public:
    using Record = mavik::wire::ScanTrackRecord;
    static constexpr AddressPosition kPosition = AddressPosition::Track;
    static constexpr bool kInTrack = false;
    static constexpr bool kReadsBack = true;
    static constexpr ScanControllerMethods kMethods{
        &IScanController::TrackAdd, &IScanController::TrackDelete, &IScanController::TrackSet,
        &IScanController::TrackGet};
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleTrack>> Fields();

    explicit COleTrack(COleCollectionCommandTarget* owner) : CRecordElement(owner) {}
    ~COleTrack() override;

    bool IsNamed(const char* name) const override;
    // The four collections first (detection, illumination, beam splitters, data channels),
    // then the track's own record.
    bool SendAllToHardware() override;
    bool ReadAllFromHardware() override;
    // TrackAdd, then every entry of the four collections.
    bool AddToHardware() override;
    // The channels' hardware entries, then the track's.
    void Disconnect() override;
    COleAndDatabaseCommandTarget* CopyFrom(const COleAndDatabaseCommandTarget& other) override;
    bool AssignFrom(const COleAndDatabaseCommandTarget& other) override;
    bool AdoptSettingsFrom(const COleAndDatabaseCommandTarget& other) override;
    bool LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                          std::int32_t ownerKey) override;
    bool SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                        std::int32_t ownerKey) override;

    // The collections, created on first need (null only when memory runs out); no reference is
    // added for the caller.
    COleDetectionChannels* GetDetectionChannelsCollection();
    COleIlluminationChannels* GetIlluminationChannelsCollection();
    COleBeamSplitters* GetBeamSplittersCollection();
    COleDataChannels* GetDataChannelsCollection();

    // The record groups the keep flags hold as the hardware has them.
    std::uint8_t KeptRecordGroups() const;

    std::int32_t m_idTrack = -1;
    std::int32_t m_idRecording = -1;
    std::int32_t m_multiplexType = 0;
    std::int32_t m_multiplexOrder = 0;
    std::int32_t m_samplingMode = 0;
    std::int32_t m_samplingMethod = 1;
    std::int32_t m_samplingNumber = 0;
    std::int32_t m_collimatorPosition1 = 1;
    std::int32_t m_bleachScanNumber = 0;
    std::int32_t m_bleachCount = 1;
    std::int32_t m_collimatorPosition2 = 1;
    double m_sampleObservationTime = 0.000001; // seconds
    double m_timeBetweenStacks = 1.0;
    CSafeString m_name;
    CSafeString m_idAvailableCollimator1;
    CSafeString m_idAvailableCollimator2;
    CSafeString m_triggerIn;
    CSafeString m_triggerOut;
    std::int32_t m_acquire = 1;
    std::int32_t m_isBleachTrack = 0;
    std::int32_t m_isBleachAfterScanNumber = 0;
    std::int32_t m_useBleachParameters = 0;
    std::int32_t m_isRatioTrack = 0;
    // Set by the recording for some scans: the sampling fields, or the sample observation time,
    // stay as the hardware has them. Not properties; never copied, saved or loaded.
    bool m_keepSampleObservationTime = false;
    bool m_keepSampling = false;

private:
    template <class C>
    C* Collection(platform::ComPtr<C>& slot);
    // Each of the four collections, created when missing, in the order the hardware sees them.
    template <class F>
    bool ForEachCollection(F&& f);

    platform::ComPtr<COleDetectionChannels> m_detectionChannels;
    platform::ComPtr<COleIlluminationChannels> m_illuminationChannels;
    platform::ComPtr<COleBeamSplitters> m_beamSplitters;
    platform::ComPtr<COleDataChannels> m_dataChannels;
};

} // namespace ostra
