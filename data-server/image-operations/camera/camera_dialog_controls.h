// The controls of the "Camera" window (description 4091) by id, and its value rows: the label,
// slider, edit field and spin of each value, in the order the window lays them out.
#pragma once

#include <array>

namespace ostra {

inline constexpr int kCameraDialogTemplate = 4091;
inline constexpr const char* kCameraProfileSection = "Camera";

namespace CameraControl {
inline constexpr unsigned kSetup = 9;
inline constexpr unsigned kConfig = 10;
inline constexpr unsigned kModeLabel = 9035;
inline constexpr unsigned kModeNormal = 1919;
inline constexpr unsigned kModeSim = 1920;
inline constexpr unsigned kModeSimIntensity = 1921;
inline constexpr unsigned kAutoInputGain = 2089;
inline constexpr unsigned kFrameSizeLabel = 2046;
// Frame-size presets: the largest power of two and its half and quarter; the sensor, its half
// and quarter.
inline constexpr unsigned kPresetPower = 12;
inline constexpr unsigned kPresetPowerHalf = 11;
inline constexpr unsigned kPresetPowerQuarter = 13;
inline constexpr unsigned kPresetSensor = 15;
inline constexpr unsigned kPresetSensorHalf = 14;
inline constexpr unsigned kPresetSensorQuarter = 16;
inline constexpr unsigned kOffsetLabel = 9150;
inline constexpr unsigned kPreview = 7;
inline constexpr unsigned kClose = 8;
inline constexpr unsigned kNew = 2018;
inline constexpr unsigned kSingle = 2019;
inline constexpr unsigned kStop = 5;
inline constexpr unsigned kContinuous = 4;
inline constexpr unsigned kExposeDark = 2020;
inline constexpr unsigned kExposeWhite = 6;
inline constexpr unsigned kTopPlaceholder = 9540;
inline constexpr unsigned kGroupBox = 9541;

inline constexpr unsigned kExposureEdit = 2030;
inline constexpr unsigned kExposureSlider = 2029;
inline constexpr unsigned kExposureSpin = 2031;
inline constexpr unsigned kInputGainEdit = 2064;
inline constexpr unsigned kSimStepEdit = 9033;
inline constexpr unsigned kSimOffsetEdit = 9034;
inline constexpr unsigned kSimLinearityEdit = 9036;
inline constexpr unsigned kBrightnessEdit = 9028;
inline constexpr unsigned kContrastEdit = 9136;
inline constexpr unsigned kHueEdit = 9029;
inline constexpr unsigned kSaturationEdit = 9137;
inline constexpr unsigned kRedBrightnessEdit = 9030;
inline constexpr unsigned kRedContrastEdit = 9138;
inline constexpr unsigned kGreenBrightnessEdit = 9031;
inline constexpr unsigned kGreenContrastEdit = 9139;
inline constexpr unsigned kBlueBrightnessEdit = 9032;
inline constexpr unsigned kBlueContrastEdit = 9140;
inline constexpr unsigned kMinLevelEdit = 2041;
inline constexpr unsigned kMaxLevelEdit = 2044;
inline constexpr unsigned kSizeXEdit = 2047;
inline constexpr unsigned kSizeYEdit = 2050;
inline constexpr unsigned kOffsetXEdit = 2054;
inline constexpr unsigned kOffsetYEdit = 2058;
inline constexpr unsigned kBinningEdit = 2061;
} // namespace CameraControl

// The bitmaps of the grab buttons.
inline constexpr int kSingleBitmap = 6249;
inline constexpr int kStopBitmap = 6250;
inline constexpr int kNewBitmap = 6251;
inline constexpr int kContinuousBitmap = 6252;

// One value's controls; 0 where the value has no such control.
struct CameraValueRow {
    unsigned label;
    unsigned slider;
    unsigned edit;
    unsigned spin;
};

namespace CameraRow {
inline constexpr CameraValueRow kExposure{2023, 2029, 2030, 2031};
inline constexpr CameraValueRow kInputGain{2049, 2063, 2064, 2065};
inline constexpr CameraValueRow kSimStep{2066, 9638, 9033, 1933};
inline constexpr CameraValueRow kSimOffset{2067, 9639, 9034, 1934};
inline constexpr CameraValueRow kSimLinearity{2068, 9640, 9036, 1935};
inline constexpr CameraValueRow kBrightness{2024, 9628, 9028, 1923};
inline constexpr CameraValueRow kContrast{2025, 9629, 9136, 1926};
inline constexpr CameraValueRow kHue{2032, 9630, 9029, 1924};
inline constexpr CameraValueRow kSaturation{2033, 9631, 9137, 1927};
inline constexpr CameraValueRow kRedBrightness{2034, 9632, 9030, 1925};
inline constexpr CameraValueRow kRedContrast{2035, 9633, 9138, 1928};
inline constexpr CameraValueRow kGreenBrightness{2036, 9634, 9031, 1929};
inline constexpr CameraValueRow kGreenContrast{2037, 9635, 9139, 1930};
inline constexpr CameraValueRow kBlueBrightness{2038, 9636, 9032, 1931};
inline constexpr CameraValueRow kBlueContrast{2039, 9637, 9140, 1932};
inline constexpr CameraValueRow kMinLevel{2026, 2040, 2041, 2042};
inline constexpr CameraValueRow kMaxLevel{2027, 2043, 2044, 2045};
inline constexpr CameraValueRow kBinning{2028, 2060, 2061, 2062};
inline constexpr CameraValueRow kSizeX{2021, 0, 2047, 2048};
inline constexpr CameraValueRow kSizeY{2022, 0, 2050, 2051};
// The offset sliders stay hidden and disabled.
inline constexpr CameraValueRow kOffsetX{2052, 2053, 2054, 2055};
inline constexpr CameraValueRow kOffsetY{2056, 2057, 2058, 2059};
} // namespace CameraRow

// The preset buttons in the order of their captions: three powers of two, then three sensor
// fractions.
inline constexpr std::array<unsigned, 6> kFrameSizePresets{
    CameraControl::kPresetPower,        CameraControl::kPresetPowerHalf,
    CameraControl::kPresetPowerQuarter, CameraControl::kPresetSensor,
    CameraControl::kPresetSensorHalf,   CameraControl::kPresetSensorQuarter};

} // namespace ostra
