// IViewImageInfo: the image information a view and its bars read: dimensions, sample types,
// times, voxel sizes, origin, the kind of scan and the aspect factors of the view's image
// container. Without a container every count answers 1, the voxel sizes 1e-6, 1e-6 and 1e-5 m,
// the factors 1.0, the times and angles 0.0, and every test of the image's kind FALSE.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace ostra {

class CImageContainer;
class IViewContext;
enum class DarkScan : std::uint8_t;

// The scan kinds of an image container that the views tell apart.
namespace ImageScanKind {
inline constexpr std::int32_t kPlane = 0;
inline constexpr std::int32_t kZScan = 1;
inline constexpr std::int32_t kLine = 2;
inline constexpr std::int32_t kSeries = 3;
inline constexpr std::int32_t kZScanSeries = 4;
inline constexpr std::int32_t kStackSeries = 5;
inline constexpr std::int32_t kMeanOfRois = 6;
inline constexpr std::int32_t kNoodleLine = 7;
inline constexpr std::int32_t kNoodleZScan = 8;
inline constexpr std::int32_t kNoodleZScanSeries = 9;

// Whether `kind` is one of `kinds`.
inline bool IsOneOf(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
    for (const std::int32_t k : kinds)
        if (kind == k)
            return true;
    return false;
}
} // namespace ImageScanKind

class IViewImageInfo {
public:
    static constexpr double kDefaultVoxelXy = 1e-6;
    static constexpr double kDefaultVoxelZ = 1e-5;

    void Bind(IViewContext* view) { m_view = view; }

    double GetScanRotation() const; // the third scan angle, degrees
    std::int32_t GetSamples() const;
    std::int32_t GetLines() const;
    std::int32_t GetPlanes() const;
    std::int32_t GetChannels() const;
    std::int32_t GetTimePoints() const;
    std::int32_t GetWidestSampleType() const;
    std::int32_t GetSampleType(std::int32_t channel) const;
    double GetStackTime(std::int32_t index) const;
    // From the time stamps when there are any, else time points x interval.
    double GetDuration() const;
    double GetVoxelSizeX() const;
    double GetVoxelSizeY() const;
    double GetVoxelSizeZ() const;
    double GetOriginX() const;
    double GetOriginY() const;
    double GetOriginZ() const;
    // Scan kind 1 or 8: x over z.
    bool IsXzImage() const;
    // Scan kind 2 or 7.
    bool IsLineScan() const;
    // Data type 2.
    bool IsAnimation() const;
    // Lines > 1, planes < 2, time points > 1.
    bool IsPlaneTimeSeries() const;
    // Lines < 2, planes > 1, time points > 1: single lines over planes in time.
    bool IsXzTimeSeries() const;
    // Lines, planes and time points all > 1.
    bool IsStackTimeSeries() const;
    // A line scan with more than one time point.
    bool IsLineScanTimeSeries() const;
    // Scan kind 6.
    bool IsMeanOfRois() const;
    // The recording's scan mode is "TV" (a camera image).
    bool IsTvScanMode() const;
    // Why the scan that filled the image left it dark (DarkScan::No without a container).
    DarkScan GetDarkScan() const;
    // Display factors 3 (x:z) and 4 (x:t); the setters keep the others, FALSE without a
    // container.
    double GetAspectXz() const;
    double GetAspectXt() const;
    bool SetAspectXz(double ratio);
    bool SetAspectXt(double ratio);
    // 0 without a container.
    std::int32_t IsCropEnabled() const;
    std::int32_t IsReuseEnabled() const;
    // The container's scan kind; -1 without one.
    std::int32_t GetScanKind() const;

private:
    CImageContainer* Container() const;
    bool SetFactor(std::size_t index, double value);

    IViewContext* m_view = nullptr;
};

} // namespace ostra
