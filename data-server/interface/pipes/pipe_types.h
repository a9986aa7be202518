// The types that pipe operations pass along. Pipes only hand them on, so the classes are
// declared here and defined by their owners' folders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

// The sampling and field of a scan as a recording's parameters hold them: what the crop and
// scan-field commands read from an image and set on the session's scan set-up. Spacings (in the
// specimen, at the field's zoom) and origins in micrometres, rotation in degrees.
struct ScanField {
    std::int32_t samplesPerLine = 0;
    std::int32_t linesPerPlane = 0;
    std::int32_t planesPerVolume = 0;
    double sampleSpacing = 0.0;
    double lineSpacing = 0.0;
    double planeSpacing = 0.0;
    double zoomX = 1.0;
    double zoomY = 1.0;
    double rotation = 0.0;
    double originX = 0.0;
    double originY = 0.0;
    std::string scanMode;
};

} // namespace ostra
