// CFrameGrabberBase: what every frame-grabber driver shares, written once: the camera list (a
// 2 x N string array, row 0 the driver's codes, row 1 the names shown), the requested camera
// and channel, the region with its centre-relative offsets and their clamps, binning, levels,
// the stored adjustments, and the constant answers most drivers give. A driver supplies its
// camera rows, channel count and sensor size, and the acquisition itself.
//
// The settings are guarded by one lock: the user-interface thread sets them while the transfer
// thread reads them for the next frame (Settings()).
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/image-operations/camera/frame_grabber.h>
#include <data-server/image-operations/string_array_nd.h>

#include <mutex>
#include <span>

namespace ostra {

struct CameraListRow {
    const char* code; // handed to the board's library
    const char* name; // shown to the user
};

// A consistent snapshot of the acquisition settings, taken under the lock.
struct GrabSettings {
    std::int32_t sensorWidth = 0;
    std::int32_t sensorHeight = 0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t sizeX = 0;
    std::int32_t sizeY = 0;
    std::int32_t binningX = 1;
    std::int32_t binningY = 1;
    double exposure = 0.04;
    double contrast = 0.5;
    double brightness = 0.5;
    // The region's left and top edge on the sensor, and the binned frame size.
    std::int32_t Left() const { return (sensorWidth - sizeX) / 2 + offsetX; }
    std::int32_t Top() const { return (sensorHeight - sizeY) / 2 + offsetY; }
    std::int32_t FrameWidth() const { return sizeX / binningX; }
    std::int32_t FrameHeight() const { return sizeY / binningY; }
};

// The clamp rules, free of any driver.
namespace GrabberClamp {
// Values that are not >= 0 (NaN included) give 0, above 1 give 1.
double Adjustment(double value);
// 0 .. 255, a value taken unsigned: negative ones become 255.
std::int32_t Level(std::int32_t level);
std::int32_t OffsetMin(std::int32_t sensor, std::int32_t size);
std::int32_t OffsetMax(std::int32_t sensor, std::int32_t size);
} // namespace GrabberClamp

class CFrameGrabberBase : public CFrameGrabber {
public:
    static constexpr std::int32_t kMaxBinning = 16;

    std::int32_t GetCameraCount() override;
    bool GetCameraName(std::int32_t index, CSafeString& name) override;
    bool GetChannelName(std::int32_t index, const char* cameraName, CSafeString& name) override;
    bool SelectCamera(const char* name) override;
    bool SelectChannel(const char* name) override;
    // The row-0 code of the camera asked for last (empty before any).
    CSafeString GetRequestedCamera() const;
    std::int32_t GetSelectedChannel() const;

    std::int32_t GetExposureStepCount() override { return 1; }
    double GetExposureStep(std::int32_t) override { return 0.04; }
    void SetExposureTime(double) override {}

    std::int32_t GetOffsetXMin() override;
    std::int32_t GetOffsetXMax() override;
    std::int32_t GetOffsetYMin() override;
    std::int32_t GetOffsetYMax() override;
    std::int32_t GetOffsetX() override;
    void SetOffsetX(std::int32_t offset) override;
    std::int32_t GetOffsetY() override;
    void SetOffsetY(std::int32_t offset) override;
    std::int32_t GetSizeX() override;
    void SetSizeX(std::int32_t size) override;
    std::int32_t GetSizeY() override;
    void SetSizeY(std::int32_t size) override;
    std::int32_t GetBinningX() override;
    void SetBinningX(std::int32_t binning) override;
    std::int32_t GetBinningY() override;
    void SetBinningY(std::int32_t binning) override;

    std::int32_t GetMinLevel() override { return 0; }
    void SetMinLevel(std::int32_t) override {}
    std::int32_t GetMaxLevel() override { return 255; }
    void SetMaxLevel(std::int32_t) override {}
    double GetRedContrast() override { return 0.5; }
    void SetRedContrast(double) override {}
    double GetRedBrightness() override { return 0.5; }
    void SetRedBrightness(double) override {}
    double GetGreenContrast() override { return 0.5; }
    void SetGreenContrast(double) override {}
    double GetGreenBrightness() override { return 0.5; }
    void SetGreenBrightness(double) override {}
    double GetBlueContrast() override { return 0.5; }
    void SetBlueContrast(double) override {}
    double GetBlueBrightness() override { return 0.5; }
    void SetBlueBrightness(double) override {}
    double GetHue() override { return 0.5; }
    bool SetHue(double) override { return true; }
    double GetSaturation() override { return 0.5; }
    bool SetSaturation(double) override { return true; }
    double GetContrast() override;
    void SetContrast(double value) override;
    double GetBrightness() override;
    void SetBrightness(double value) override;
    double GetInputGain() override { return 0.5; }
    void SetInputGain(double) override {}
    std::int32_t GetAutoInputGain() override { return 0; }
    void SetAutoInputGain(std::int32_t) override {}

    void AbortGrab() override {}
    double GetPixelWidth() override { return 1e-6; }
    double GetPixelHeight() override { return 1e-6; }
    bool HasBrightnessContrast() override { return true; }
    bool HasColourBalance() override { return false; }
    bool HasHueSaturation() override { return false; }
    bool HasLevels() override { return false; }
    bool HasBinning() override { return true; }
    bool HasInputGain() override { return false; }
    bool HasAutoInputGain() override { return false; }

    bool HasSim() override { return false; }
    void SetSimMode(std::int32_t) override {}
    std::int32_t GetSimMode() override { return 0; }
    void SetSimOffset(std::int32_t) override {}
    void SetSimLinearity(std::int32_t) override {}
    void SetSimStep(std::int32_t) override {}

protected:
    ~CFrameGrabberBase() override = default;

    // The driver's cameras, in list order; the list is built from them on first use.
    virtual std::span<const CameraListRow> CameraRows() const = 0;
    virtual std::int32_t ChannelCount() const = 0;

    // After a configuration: the sensor of the selected camera, the region its full size and
    // centred, the offsets 0.
    void SetSensor(std::int32_t width, std::int32_t height);
    GrabSettings Settings() const;
    void SetExposure(double seconds);

private:
    bool ensureCameraList();
    void clampOffsetsLocked();

    mutable std::mutex m_lock;
    GrabSettings m_settings;        // guarded by m_lock
    CStringArrayND m_cameras;       // guarded by m_lock
    bool m_cameraListBuilt = false; // guarded by m_lock
    CSafeString m_requestedCamera;  // guarded by m_lock
    std::int32_t m_channel = 0;     // guarded by m_lock
};

} // namespace ostra
