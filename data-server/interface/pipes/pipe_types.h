// The types that pipe operations pass along. Pipes only hand them on, so the classes are
// declared here and defined by their owners' folders.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Variant;
}

namespace ostra {

class CSafeString;
class CPropertyArchive;
class CProgressThread;

// Recordings and their image data.
class CImageContainer;
class CChannelDisplayTable;
class CChannelColorTable;
class CVectorOverlayModel;
class IContainerRecording;
class COleRecording;
class CRecordingDocument;
class COlePredefinedChannelColors;

// Correlation data.
class CFcsDataContainer;
class CFcsMeasureParameters;

// A colour as 0x00BBGGRR.
using ColorRef = std::uint32_t;
// One plane of the image region kept by the session's selection store: width x height pixels of
// 1 or 2 bytes each (the depth travels beside it), rows without padding.
struct ScanRegionRecord {
    std::vector<std::uint8_t> pixels;
};

} // namespace ostra
