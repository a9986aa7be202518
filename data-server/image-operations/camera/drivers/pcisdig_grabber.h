// CPcisdigGrabber: the driver of the "Matrix Vision PCISDIG" digital frame grabber with its
// 12-bit camera: one camera, one channel, a table of 28 exposure times, binning, and the
// structured-illumination (SIM) mode with its three positioner values. Its maker's library is
// not bound yet, so Open fails and nothing is grabbed; the settings are kept as set.
#pragma once

#include <data-server/image-operations/camera/drivers/unbound_library_grabber.h>

#include <array>
#include <mutex>

namespace ostra {

class CPcisdigGrabber final : public CUnboundLibraryGrabber {
public:
    static constexpr const char* kDeviceName = "Matrix Vision PCISDIG";
    static constexpr std::int32_t kChannels = 1;
    // Seconds, shortest first.
    static constexpr std::array<double, 28> kExposureSteps{
        0.0001, 0.0002, 0.0005, 0.001, 0.0015, 0.002, 0.003, 0.005, 0.0075, 0.01,
        0.015,  0.02,   0.03,   0.05,  0.075,  0.1,   0.15,  0.2,   0.3,    0.5,
        0.75,   1.0,    1.5,    2.0,   3.0,    5.0,   7.5,   10.0};

    bool GetDeviceName(CSafeString& name) override;
    std::int32_t GetBitsPerPixel() override { return 12; }
    std::int32_t GetExposureStepCount() override {
        return static_cast<std::int32_t>(kExposureSteps.size());
    }
    // The first step below the table, the last above it.
    double GetExposureStep(std::int32_t index) override;
    void SetExposureTime(double seconds) override;
    double GetExposureTime() const;

    bool HasSim() override { return true; }
    void SetSimMode(std::int32_t mode) override;
    std::int32_t GetSimMode() override;
    void SetSimOffset(std::int32_t position) override;
    void SetSimLinearity(std::int32_t correction) override;
    void SetSimStep(std::int32_t step) override;

protected:
    ~CPcisdigGrabber() override = default;
    std::span<const CameraListRow> CameraRows() const override;
    std::int32_t ChannelCount() const override { return kChannels; }

private:
    mutable std::mutex m_lock;
    double m_exposure = 0.032;       // guarded by m_lock
    std::int32_t m_simMode = 0;      // guarded by m_lock
    std::int32_t m_simOffset = 0;    // guarded by m_lock
    std::int32_t m_simLinearity = 0; // guarded by m_lock
    std::int32_t m_simStep = 0;      // guarded by m_lock
};

} // namespace ostra
