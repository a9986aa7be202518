// CCameraConfiguration: one named configuration of the camera window (exposure, frame, binning,
// display levels, colour and gain), kept as a ".ccf" file in the CAMERA folder.
//
// File layout (numbers little-endian):
//   offset  size  type       meaning
//   0       61    char[61]   header text (kConfigurationHeader; not compared on reading)
//   61      1     u8         0
//   62      rest  records    one binary property block (CPropertyArchive): tag 32, size 8,
//                            id 0x10000, length of the block; inside it, in this order,
//                            5 strings   ConfigurationName, ConfigurationFile,
//                                        ConfigurationText3, ConfigurationCamera,
//                                        ConfigurationChannel
//                            1 double    ExposureTime
//                            7 longs     OffsetX, OffsetY, FrameSizeX, FrameSizeY, Binning,
//                                        AutoInputGain, SimMode
//                            13 doubles  MinimumLevel, MaximumLevel, RContrast, RBrightness,
//                                        GContrast, GBrightness, BContrast, BBrightness, Hue,
//                                        Saturation, Contrast, Brightness, InputGain
//                            reserved    10 strings (empty), 10 longs (0), 10 doubles (0.0),
//                                        read and discarded
//
// The file a configuration belongs to is the one it was read from or written to:
// ConfigurationFile is stored, but reading replaces the stored text by the path read, so a
// copied or crafted file never names another file as its own.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/core/safe_string.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ostra {

class CPropertyArchive;

inline constexpr std::string_view kConfigurationHeader =
    "Vebo Halmo Moru - KYR 710 Camera Configuration , Version 1.00";
inline constexpr std::uint32_t kConfigurationBlockId = 0x10000;
inline constexpr std::int32_t kConfigurationReservedRecords = 10;

namespace CameraConfigurationError {
// "Invalid parameters for read camera parameters"
inline constexpr ErrorCodeWord kInvalidParameters = 0x120070F3;
// "%s\nCan not open file."
inline constexpr ErrorCodeWord kCannotOpen = 0x1310700F;
// "\"%s\" is not a valid camera parameter file."
inline constexpr ErrorCodeWord kNotValidFile = 0x130070F5;
// "Unable to write camera parameters."
inline constexpr ErrorCodeWord kCannotWrite = 0x130070F6;
// "Overwrite this configuration :\n\"%s\"" (Yes, No)
inline constexpr ErrorCodeWord kOverwriteQuestion = 0x6000801E;
} // namespace CameraConfigurationError

class CCameraConfiguration {
public:
    CCameraConfiguration() = default;

    // Every field but BaseName and SimMode.
    bool CopyFrom(const CCameraConfiguration& other);

    // Loads the file at `path`; on failure the configuration is unchanged and, unless quiet,
    // the failure is reported.
    bool Read(const char* path, bool quiet);
    // Stores the configuration. A name given becomes BaseName. With `newFile`, or without a
    // file of its own, a new file named after BaseName is made in the CAMERA folder; otherwise
    // the question kOverwriteQuestion is asked and only Yes writes over its own file (any other
    // answer leaves it and returns true). The file is written whole or not at all.
    bool Write(const char* name, bool newFile, bool quiet);
    // Writes when the archive stores, reads otherwise.
    bool Exchange(CPropertyArchive& archive);

    // The bytes of the file (header, its zero byte and the block), and the other way round:
    // false, the configuration unchanged, for bytes that are not a configuration.
    bool FileBytes(std::string& out);
    bool ParseFileBytes(std::string_view bytes);

    CSafeString BaseName;
    CSafeString ConfigurationName;
    CSafeString ConfigurationFile;
    CSafeString ConfigurationText3;
    CSafeString ConfigurationCamera;
    CSafeString ConfigurationChannel;
    std::int32_t Reserved = 0;
    double ExposureTime = 0.04;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    std::int32_t FrameSizeX = 2048;
    std::int32_t FrameSizeY = 2048;
    std::int32_t Binning = 1;
    double MinimumLevel = 0.0;
    double MaximumLevel = 65535.0;
    double RContrast = 0.5;
    double RBrightness = 0.5;
    double GContrast = 0.5;
    double GBrightness = 0.5;
    double BContrast = 0.5;
    double BBrightness = 0.5;
    double Hue = 0.5;
    double Saturation = 0.5;
    double Contrast = 0.5;
    double Brightness = 0.5;
    double InputGain = 0.5;
    std::int32_t SimMode = 0; // 0 "Normal", 1 "SIM", 2 "SIM Intensity"
    std::int32_t AutoInputGain = 0;

private:
    bool writeTo(const std::string& path, bool quiet);
};

} // namespace ostra
