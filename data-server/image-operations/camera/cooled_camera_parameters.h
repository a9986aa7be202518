// CCooledCameraParameters: one named parameter set of the cooled camera's dialog (image size,
// binning, display levels, exposure, reference images), kept as a ".ccf" file in the CAMERA
// folder.
//
// File layout (little-endian; n = length of the name):
//   offset   size  type       meaning
//   0        50    char[50]   header text (kCooledCameraHeader; not compared on reading)
//   50       1     u8         0 (checked)
//   51       4     u32        n
//   55       n     char[n]    ParameterSetName, without a terminating zero
//   55 + n   1     u8         0
//   56 + n   44    i32[11]    ImageSizeX, ImageSizeY, CameraTime1, CameraTime2, BinningFactor,
//                             MinimumLevel, MaximumLevel, ExposureTimeMs, DarkReference,
//                             WhiteReference, CameraFlag3
// A file is 100 + n bytes; bytes after that are ignored. Every value read is limited to its
// range (first the maximum, then the minimum); the three flags are taken as they are.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/core/safe_string.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ostra {

inline constexpr std::string_view kCooledCameraHeader =
    "Orvil - KYR710 Camera Configuration , Version 1.00";
inline constexpr std::size_t kCooledCameraFixedBytes = 100; // the file's size without the name

namespace CooledCameraParametersError {
inline constexpr ErrorCodeWord kInvalidParameters = 0x120070C3; // "Invalid parameters for ..."
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;         // "System is low on memory."
inline constexpr ErrorCodeWord kCannotOpen = 0x1310700F;        // "%s\nCan not open file."
inline constexpr ErrorCodeWord kNotValidFile = 0x130070C4; // "\"%s\" is not a valid camera ..."
inline constexpr ErrorCodeWord kCannotRead = 0x131070C5;   // "%s\nUnable to read from camera ..."
inline constexpr ErrorCodeWord kCannotWriteFile = 0x131070C6; // "%s\nUnable to write to camera..."
inline constexpr ErrorCodeWord kNoName =
    0x130070C8; // "Can not save parameters\nNo configuration ..."
inline constexpr ErrorCodeWord kCannotWrite = 0x130070C9; // "Unable to write camera parameters."
inline constexpr ErrorCodeWord kOverwriteQuestion = 0x6000801E;
} // namespace CooledCameraParametersError

// The profile entry of the adaptor magnification.
inline constexpr const char* kCooledCameraSection = "CooledCamera";
inline constexpr const char* kAdaptorMagnificationKey = "AdaptorMagnification";

class CCooledCameraParameters {
public:
    // AdaptorMagnification from the profile (default 1.0, 0.1 .. 10.0).
    CCooledCameraParameters();
    // Writes AdaptorMagnification back to the profile (6 decimals).
    ~CCooledCameraParameters();
    CCooledCameraParameters(const CCooledCameraParameters&) = default;
    CCooledCameraParameters& operator=(const CCooledCameraParameters&) = default;

    // The values from CameraTime1 to MaximumLevel, AdaptorMagnification, ExposureTimeMs, the
    // three flags and the name; not ParameterSetFile nor PixelSize.
    bool CopyFrom(const CCooledCameraParameters& other);

    // Loads the file; ParameterSetFile becomes the path. Quiet marks every report quiet.
    bool Read(const char* path, bool quiet);
    // Stores the set. A name given becomes ParameterSetName; an empty name is refused and
    // nothing is written. With `newFile`, or without a file of its own, a new file named after
    // the set is made in the CAMERA folder; otherwise only Yes to kOverwriteQuestion writes
    // over ParameterSetFile (any other answer returns false). The file is written whole or not
    // at all.
    bool Write(const char* name, bool newFile, bool quiet);

    // The bytes of the file, and the other way round: false, the set unchanged, for bytes that
    // are not a parameter set (ParameterSetFile is left as it is).
    std::string FileBytes() const;
    bool ParseFileBytes(std::string_view bytes);

    CSafeString ParameterSetName;
    CSafeString ParameterSetFile;
    std::int32_t CameraTime1 = 0;
    std::int32_t CameraTime2 = 0;
    std::int32_t ImageSizeX = 1317;
    std::int32_t ImageSizeY = 1035;
    std::int32_t BinningFactor = 1;
    std::int32_t MinimumLevel = 0;
    std::int32_t MaximumLevel = 4095;
    std::int32_t DarkReference = 0;
    std::int32_t WhiteReference = 0;
    std::int32_t CameraFlag3 = 0;
    std::int32_t ExposureTimeMs = 500;
    double PixelSize = 6.8; // µm
    double AdaptorMagnification = 1.0;

private:
    bool writeTo(const std::string& path, bool quiet);
};

} // namespace ostra
