// What the controllers, the pinholes and the collimators ask of the system's laser lines
// ("Laserlines", reached through the root).
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>
#include <string>

namespace mavik {

// Lines are named by their wavelength in nm; attenuations are transmissions in per cent, kept
// per attenuation set (`set`: 0 automation, 0 and 5 the correlation controller, the scan track
// number with the Veltan laser module).
class ILaserLinesRole : public virtual IHardwareRole {
public:
    virtual std::int32_t GetLineCount() = 0;
    virtual bool GetLineInfo(std::int32_t index, std::int32_t& nm, double& attenuation,
                             std::int16_t& on, std::string& laserName) = 0;
    virtual bool GetLineInfo(std::int32_t index, std::int32_t& nm, double& attenuation,
                             bool& on) = 0;
    // Any non-zero `on` switches the line on.
    virtual void SetLineOn(std::int32_t set, std::int32_t nm, std::int16_t on) = 0;
    virtual bool IsLineOn(std::int32_t nm) = 0;
    virtual bool IsLaserOn(std::int32_t nm) = 0;
    virtual bool SetLineAttenuation(std::int32_t set, std::int32_t nm, double percent) = 0;
    virtual double GetLineAttenuation(std::int32_t nm) = 0;
    // 0 AOTF, 1 filter wheel, 2 servo, -1 other kinds and no line.
    virtual std::int32_t GetAttenuatorKind(std::int32_t nm) = 0;
    // The line's attenuator as a shutter: an AOTF switches to its variable (open) or constant
    // (closed) mode and takes `volts` on channel 0; a servo attenuator opens or closes the
    // scanner shutter of the signal processor.
    virtual bool OpenMainShutter(std::int32_t nm, double volts) = 0;
    virtual bool CloseMainShutter(std::int32_t nm, double volts) = 0;
    // Whether a visible, or a UV or IR, line is on (the main shutter of that light).
    virtual bool IsVisibleLineOn() = 0;
    virtual bool IsInvisibleLineOn() = 0;
    // A scan forces the main shutters open (several tracks, bleaching) or opens them by line.
    virtual void SetScanFlag(bool force) = 0;
};

} // namespace mavik
