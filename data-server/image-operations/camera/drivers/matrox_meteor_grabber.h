// CMatroxMeteorGrabber: the driver of the "Matrox Meteor-II" video frame grabber: six video
// standards, four input channels, 8-bit frames, input gain with an automatic mode, hue and
// saturation for a colour camera, and display levels it keeps. Its maker's library is not bound
// yet, so Open fails and nothing is grabbed; the settings are kept as the camera window sets them.
#pragma once

#include <data-server/image-operations/camera/drivers/unbound_library_grabber.h>

#include <mutex>

namespace ostra {

class CMatroxMeteorGrabber final : public CUnboundLibraryGrabber {
public:
    static constexpr const char* kDeviceName = "Matrox Meteor-II";
    static constexpr std::int32_t kChannels = 4;

    bool GetDeviceName(CSafeString& name) override;
    std::int32_t GetBitsPerPixel() override { return 8; }

    std::int32_t GetMinLevel() override;
    void SetMinLevel(std::int32_t level) override;
    std::int32_t GetMaxLevel() override;
    void SetMaxLevel(std::int32_t level) override;
    double GetHue() override;
    bool SetHue(double value) override;
    double GetSaturation() override;
    bool SetSaturation(double value) override;
    double GetInputGain() override;
    void SetInputGain(double value) override;
    std::int32_t GetAutoInputGain() override;
    void SetAutoInputGain(std::int32_t on) override;

    bool HasHueSaturation() override { return IsColour() != 0; }
    bool HasInputGain() override { return true; }
    bool HasAutoInputGain() override { return true; }

protected:
    ~CMatroxMeteorGrabber() override = default;
    std::span<const CameraListRow> CameraRows() const override;
    std::int32_t ChannelCount() const override { return kChannels; }

private:
    mutable std::mutex m_lock;
    std::int32_t m_minLevel = 0;   // guarded by m_lock
    std::int32_t m_maxLevel = 255; // guarded by m_lock
    double m_hue = 0.5;            // guarded by m_lock
    double m_saturation = 0.5;     // guarded by m_lock
    double m_inputGain = 0.5;      // guarded by m_lock
    bool m_autoInputGain = true;   // guarded by m_lock
};

} // namespace ostra
