// CScanJob: one scan from the request that starts it to the filled recording document. Here:
// choosing the document that receives the scan, creating new scan and image documents, sizing
// a document's image containers for the recording's scan mode and copying the recording's
// spatial calibration into a container.
#pragma once

#include <data-server/recording/image_dimensions.h>

#include <cstdint>
#include <span>

namespace ostra {

class CImageContainer;
class COleRecording;
class CRecordingDocument;
class IScanSession;

class CScanJob {
public:
    // What a scan fills, for reading its progress from the hardware's byte count.
    struct ByteCountShape {
        std::uint64_t samples = 0;
        std::uint64_t lines = 0;
        std::uint64_t planes = 0;
        std::uint64_t timePoints = 0;
        std::uint64_t cycles = 1;
        bool cyclePerVolume = false;                 // the cycles repeat volumes, else planes
        std::span<const std::int32_t> channelBytes;  // bytes per sample of every channel
        std::span<const std::int32_t> groupChannels; // channels of each track group, in order
        std::int32_t interleaveMode = 0;             // 2 line by line, 3 frame by frame

        // B: the bytes of one sample of every channel together.
        std::uint64_t BytesPerSample() const;
    };
    // Where the scan is once `count` bytes were grabbed; all 0 for a shape without bytes.
    struct ByteCountPosition {
        std::uint64_t completed = 0; // whole acquisitions
        std::uint64_t timePoint = 0;
        std::uint64_t plane = 0;
        std::uint64_t line = 0;
        std::uint64_t cycle = 0;
        bool operator==(const ByteCountPosition&) const = default;
    };
    static ByteCountPosition DecomposeByteCount(std::uint64_t count, const ByteCountShape& shape);

    // Whether `document` may take the next scan of `recording` into its windows.
    static bool CanReuseDocument(IScanSession& session, COleRecording& recording,
                                 CRecordingDocument& document);
    // Sizes the document's containers for `recording` (its parameter copy takes every value of
    // it); `acquired` receives the dimensions the hardware fills.
    static bool ApplyRecordingToDocument(IScanSession& session, CRecordingDocument& document,
                                         COleRecording& recording, ImageDimensions& acquired);
    // A new document sized for `recording` with its window of `windowType`; one reference for
    // the caller, null (reported) on failure.
    static CRecordingDocument* CreateScanDocument(IScanSession* session, COleRecording* recording,
                                                  std::int32_t windowType, bool visible);
    // A new empty image document of the given shape; null (reported) on failure.
    static CRecordingDocument* CreateImageDocument(IScanSession* session, std::int32_t samples,
                                                   std::int32_t lines, std::int32_t planes,
                                                   std::int32_t timePoints, std::int32_t channels,
                                                   std::int32_t sampleType, std::int32_t windowType,
                                                   bool visible);
    // Position, time interval, voxel sizes, origin and angles of `recording` into `container`.
    static bool CopyGeometryToContainer(CImageContainer& container, COleRecording& recording,
                                        bool curve, bool freshScan);

    static bool SizePrimaryContainer(CImageContainer& container, COleRecording& recording,
                                     bool& changed);
    static bool SizeLineSelectContainer(CImageContainer& container, COleRecording& recording,
                                        bool& changed);
    static bool SizeReadBackContainer(CImageContainer& container, COleRecording& recording,
                                      bool& changed);
    static bool SizeMeanOfRoiContainers(IScanSession& session, CImageContainer& means,
                                        CImageContainer* image, COleRecording& recording,
                                        bool& changed);

    // The container scan type of the recording's mode (0 plane ... 5 stack series).
    static std::int32_t ScanTypeOf(COleRecording& recording);
};

} // namespace ostra
