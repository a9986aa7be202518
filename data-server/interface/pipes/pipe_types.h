// The types that pipe operations pass along. Pipes only hand them on, so the classes are
// declared here and defined by their owners' folders.
#pragma once

#include <cstdint>
#include <memory>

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
// The scan-region store's region records (opaque to everyone but the store and the scan).
struct ScanRegionRecord;

} // namespace ostra
