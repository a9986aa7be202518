// The parameter blocks of the image operations: one plain struct per kind of operation, which a
// job holds, a calculation dialog fills and a kernel reads. The member initialisers are the values
// a block has before the profile is read (parameter_persistence.h loads and saves the stored ones).
#pragma once

#include <data-server/image-operations/kernels/filter_parameters.h>
#include <data-server/image-operations/parameter_profile.h>
#include <data-server/image-operations/region_extract_parameters.h>

#include <array>
#include <cstdint>

namespace ostra {

namespace internal {
template <std::size_t N, class T>
constexpr std::array<T, N> filledArray(T value) {
    std::array<T, N> out{};
    out.fill(value);
    return out;
}
} // namespace internal

// How the volume renderers blend the planes; the head of the projection, depth-coding and stereo
// blocks, stored in the section of the block that holds it.
struct TransparencyParameters {
    double Treshold = 0.1;
    double Ramp = 0.5;
    double MaximumLevel = 0.5;
    double Brightness = 1.0;
    std::int32_t Transparent = 0;
    std::int32_t KeepMaximum = 0;
    bool operator==(const TransparencyParameters&) const = default;
};

struct ProjectionParameters {
    TransparencyParameters Transparency;
    std::int32_t TurningAxis = 'Y'; // 'X', 'Y' or 'Z'
    double FirstAngle = 0.0;        // degrees
    double DifferenceAngle = 10.0;  // degrees
    std::int32_t NumberAngles = 8;
    std::int32_t SingleTimeIndex = 1;
    std::int32_t TimeIndex = 1; // from 1; the dialog sets the time point before the job runs
    bool operator==(const ProjectionParameters&) const = default;
};

struct DepthCodingParameters {
    TransparencyParameters Transparency;
    std::int32_t RearView = 0;
    std::int32_t ScaleBar = 0;
    double Threshold = 0.0;
    double Contrast = 1.0;
    double DepthBrightness = 0.0;  // the only brightness the depth-coding renderer uses
    std::int32_t CodedChannel = 0; // source channel rendered, below the source's channel count
    std::int32_t SingleTimeIndex = 1;
    std::int32_t TimeIndex = 1;
    bool operator==(const DepthCodingParameters&) const = default;
};

struct StereoParameters {
    TransparencyParameters Transparency;
    std::int32_t Splitted = 0;     // left and right views in channels of their own, not an anaglyph
    double BasicAngle = 0.0;       // degrees
    double RightLeftAngle = 4.0;   // degrees
    double DifferenceAngle = 10.0; // degrees
    std::int32_t NumberAngles = 1;
    std::int32_t StereoChannel = 0; // source channel rendered
    std::int32_t SingleTimeIndex = 1;
    std::int32_t TimeIndex = 1;
    bool operator==(const StereoParameters&) const = default;
};

// The three ratio formulas' coefficients: four of type 0, four of type 1, six of type 2.
struct RatioParameters {
    static constexpr std::int32_t kTypeCount = 3;

    std::array<double, 14> RatioCoefficients = {
        1.0, 1.0, 64.0, 0.0,                 // formula 0
        1.0, 1.0, 1.0,  128.0,               // formula 1
        1.0, 0.0, 1.0,  0.0,   256.0, 128.0, // formula 2
    };
    std::int32_t Type = 0; // formula 0, 1 or 2
    std::int32_t PreviewPlane = 0;
    std::int32_t PreviewStack = 0;

    // The index-th coefficient of formula `type`; 0.0 for another type or an index beyond its
    // count.
    double GetCoefficient(std::int32_t type, std::int32_t index) const;
    // Stores the formula clamped to 0 .. 2 and writes it to the profile at once.
    void SetType(std::int32_t value, ParameterProfile& profile = ApplicationParameterProfile());

    bool operator==(const RatioParameters&) const = default;
};

// The four arithmetic operations, in the order of their blocks in a job.
enum class ArithmeticOperation : std::int32_t { Add, Subtract, Multiply, Divide };
inline constexpr std::int32_t kArithmeticOperationCount = 4;

// One block per arithmetic operation; the initial coefficients are zero, the defaults of each
// operation come with its profile section.
struct ArithmeticParameters {
    double Coeff1 = 0.0;
    double Coeff2 = 0.0;
    double Coeff3 = 0.0;
    double Coeff4 = 0.0;
    std::int32_t PreviewPlane = 0;
    std::int32_t PreviewStack = 0;
    bool operator==(const ArithmeticParameters&) const = default;
};

// Brightness and contrast of each channel at two planes, blended over the planes between.
struct InterpolateParameters {
    // Channels 0 .. 14 are valid, although each array has sixteen entries.
    static constexpr std::int32_t kChannelCount = 15;
    static constexpr double kNeutral = 0.5; // the value outside the valid channels

    std::array<double, 16> BrightnessFirst = internal::filledArray<16>(kNeutral);
    std::array<double, 16> BrightnessLast = internal::filledArray<16>(kNeutral);
    std::array<double, 16> ContrastFirst = internal::filledArray<16>(kNeutral);
    std::array<double, 16> ContrastLast = internal::filledArray<16>(kNeutral);
    std::int32_t FirstIndex = 0;
    std::int32_t LastIndex = 0;
    std::int32_t PreviewPlane = 0;
    std::int32_t PreviewStack = 0; // set by the dialog before use
    std::int32_t Overwrite = 0;    // the result overwrites the source recording
    std::int32_t IgnoreOutside = 0;

    // Per channel: 0.5 from a getter outside channels 0 .. 14; a setter there changes nothing and
    // gives false.
    double GetBrightnessFirst(std::int32_t channel) const;
    double GetBrightnessLast(std::int32_t channel) const;
    double GetContrastFirst(std::int32_t channel) const;
    double GetContrastLast(std::int32_t channel) const;
    bool SetBrightnessFirst(std::int32_t channel, double value);
    bool SetBrightnessLast(std::int32_t channel, double value);
    bool SetContrastFirst(std::int32_t channel, double value);
    bool SetContrastLast(std::int32_t channel, double value);

    // The channel's value at a plane: the first value before FirstIndex and the last after
    // LastIndex (0.5 there when IgnoreOutside is set), between them blended linearly (brightness)
    // or geometrically (contrast), the mean of both when the two indices are equal.
    double GetBrightness(std::int32_t channel, std::int32_t plane) const;
    double GetContrast(std::int32_t channel, std::int32_t plane) const;

    bool operator==(const InterpolateParameters&) const = default;
};

struct GalleryExtractParameters {
    std::int32_t FirstTime = 1; // from 1
    std::int32_t LastTime = 1;
    std::int32_t FirstZ = 1;
    std::int32_t LastZ = 1;
    std::int32_t EveryNthTime = 1;
    std::int32_t EveryNthZ = 1;
    std::int32_t ForceCurrentZ = 1;
    std::int32_t ForceCurrentTime = 1;
    std::int32_t Force8Bit = 0;
    std::int32_t CurrentTime = 0; // from 0; taken when ForceCurrentTime is set; the caller fills it
    std::int32_t CurrentZ = 0;    // from 0; taken when ForceCurrentZ is set; the caller fills it
    // The recording's time points and planes, which the gallery fills in for its subset dialog.
    std::int32_t NumberTimePoints = 1;
    std::int32_t NumberPlanes = 1;
    bool operator==(const GalleryExtractParameters&) const = default;
};

struct ChannelShiftParameters {
    static constexpr std::int32_t kMaximumChannels = 100;

    std::int32_t ShiftX = 0; // samples
    std::int32_t ShiftY = 0; // lines
    std::array<std::int32_t, kMaximumChannels> UseChannel{};
    std::int32_t NumberChannels = 0; // entries of UseChannel in use
    std::int32_t PreviewPlane = 0;
    std::int32_t PreviewStack = 0;

    // Stores the flag of channel `index` (0 .. 99); an index at or beyond NumberChannels first
    // clears the entries between and makes NumberChannels index + 1. False for another index.
    bool SetUseChannel(std::int32_t index, std::int32_t value);
    // The flag for an index below NumberChannels, else 0.
    std::int32_t GetUseChannel(std::int32_t index) const;

    bool operator==(const ChannelShiftParameters&) const = default;
};

// A copy between sub-volumes: start and stride of source and destination and the size, in x, y,
// z and t. Filled from the arguments of the recording's subregion copy; never stored.
struct SubregionCopyParameters {
    std::int32_t SrcStartX = 0, SrcStartY = 0, SrcStartZ = 0, SrcStartT = 0;
    std::int32_t SrcStrideX = 1, SrcStrideY = 1, SrcStrideZ = 1, SrcStrideT = 1;
    std::int32_t DestStartX = 0, DestStartY = 0, DestStartZ = 0, DestStartT = 0;
    std::int32_t DestStrideX = 1, DestStrideY = 1, DestStrideZ = 1, DestStrideT = 1;
    std::int32_t SizeX = 0, SizeY = 0, SizeZ = 0, SizeT = 0;
    bool operator==(const SubregionCopyParameters&) const = default;
};

} // namespace ostra
