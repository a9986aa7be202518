// CScanJob: one scan from the request that starts it to the filled recording document. Here:
// choosing the document that receives the scan, creating new scan and image documents, sizing
// a document's image containers for the recording's scan mode and copying the recording's
// spatial calibration into a container.
#pragma once

#include <data-server/recording/image_dimensions.h>

#include <cstdint>

namespace ostra {

class CImageContainer;
class COleRecording;
class CRecordingDocument;
class IScanSession;

class CScanJob {
public:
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
