// The laser lines of the system: one line per attenuator, identified by its wavelength, with
// its laser; switching and attenuating lines, standby of lasers no line uses, the main shutters
// of visible and invisible light, and the per-track line settings of the Veltan laser module.
#pragma once

#include <hardware-control/devices/attenuator/attenuator_channels.h>
#include <hardware-control/devices/laser/laser_coll.h>
#include <hardware-control/devices/laser_line/track_line_settings.h>
#include <hardware-control/devices/switch/switch_coll.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/roles/laser_lines_role.h>

#include <platform/sync/critical_section.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace mavik {

class IAotfSignalProcessor;

// What the laser lines ask of the scan set-up and the correlation controller: whether an
// acquired illumination channel (of an active track), or an acquired correlation attenuator,
// uses a wavelength. A hook that is empty is not asked.
struct LaserLineUsers {
    std::function<bool(std::int32_t nm)> usedByScan;
    std::function<bool(std::int32_t nm)> usedByCorrelation;
};

// The devices the laser lines bind to; the production constructor finds them through the root.
struct LaserLineDevices {
    platform::ComPtr<CKyrCollection> attenuators;   // "Mavik Attenuators"
    platform::ComPtr<CKyrCollection> lasers;        // "Mavik Lasers"
    platform::ComPtr<CSwitchColl> visibleShutter;   // "MainShutter1"
    platform::ComPtr<CSwitchColl> invisibleShutter; // "MainShutter2"
    platform::ComPtr<CKyrObject> signalProcessor;   // "Dsp1"
};

// Attenuation sets: automation uses 0, the correlation controller 0 and 5, the Veltan laser
// module the scan track number. Wavelengths in nm, attenuations in per cent.
//
// Threads: automation on the user-interface thread; the scan controller and the correlation
// controller call the operations directly, the latter from its worker threads. Every operation
// holds the object's lock (re-entrant), so a switch and its standby decision are never
// interleaved with another caller's; the flags are atomic.
class CLaserLines : public CKyrObject, public IDetachable, public ILaserLinesRole {
public:
    static constexpr std::int32_t kTracks = 4;
    static constexpr const char* kName = "Laserlines";

    // Binds to the root's devices.
    CLaserLines();
    CLaserLines(LaserLineDevices devices, LaserLineUsers users);

    void SetUsers(LaserLineUsers users);

    // Lets go of the attenuators and lasers before the root deletes the collections.
    void Detach() override;

    std::int32_t GetLineCount() override;
    bool GetLineInfo(std::int32_t index, std::int32_t& nm, double& attenuation, std::int16_t& on,
                     std::string& laserName) override;
    // The line's wavelength, attenuation and switch, as pinholes and collimators read them.
    bool GetLineInfo(std::int32_t index, std::int32_t& nm, double& attenuation, bool& on) override;
    bool ExistsLine(std::int32_t nm);
    CAttenuatorChannels* FindAttenuator(std::int32_t nm);
    CLaserColl* FindLaser(std::int32_t nm);
    double GetLineAttenuation(std::int32_t nm) override;
    bool SetLineAttenuation(std::int32_t set, std::int32_t nm, double percent) override;
    bool IsLaserOn(std::int32_t nm) override;
    // 0 AOTF, 1 filter wheel, 2 servo, -1 other kinds and no line.
    std::int32_t GetAttenuatorKind(std::int32_t nm) override;
    std::string GetChannelName(std::int32_t nm);
    double GetAOTFCoefficient(std::int32_t nm, std::int32_t set, std::int32_t index);
    bool SetAOTFCoefficient(std::int32_t nm, std::int32_t set, std::int32_t index, double value);
    bool IsLineOn(std::int32_t nm) override;
    // Any non-zero `on` switches the line on (an automation True is -1).
    void SetLineOn(std::int32_t set, std::int32_t nm, std::int16_t on) override;
    double GetChannelVoltage(std::int32_t nm);
    double GetChannelPosition(std::int32_t nm);
    void SetChannelPosition(std::int32_t nm, double position);
    double GetMaxValue(std::int32_t nm);
    double UpdatePowerPerc(std::int32_t nm);
    bool IsAnyAttenuatorBusy();
    bool OpenMainShutter(std::int32_t nm, double volts) override;
    bool CloseMainShutter(std::int32_t nm, double volts) override;
    bool IsVisibleLineOn() override;
    bool IsInvisibleLineOn() override;
    // Count above 1 changes nothing; otherwise `first` becomes the current track and, with the
    // Veltan laser module, that track's stored line settings are applied.
    void SelectTrack(std::int32_t count, std::int32_t first);
    // Puts the laser of the line to standby (or off) when no line of it is used any more, wakes
    // it when one is, and closes or opens the main shutter of the line's kind of light.
    void AutoLaserStandby(std::int32_t nm);

    std::int16_t GetDoNotSwitch() const { return m_doNotSwitch.load(); }
    void SetDoNotSwitch(std::int16_t hold) { m_doNotSwitch.store(hold); }
    void SetScanFlag(bool force) override { m_scanFlag.store(force); }
    bool GetScanFlag() const { return m_scanFlag.load(); }
    std::int32_t GetCurrentTrack() const { return m_currentTrack.load(); }
    const CTrackLineSettings& GetTrackSettings(std::int32_t track) const {
        return m_tracks[static_cast<std::size_t>(track)];
    }
    bool IsVisible(std::int32_t nm) const { return m_uvThreshold < nm && nm < m_irThreshold; }

protected:
    const platform::DispatchMap* AutomationMap() const override;

private:
    void fillTrackTable();
    IAotfSignalProcessor* processor() const;
    bool isVeltan() const;
    bool isTrack(std::int32_t set) const { return set >= 0 && set < kTracks; }
    bool anyLineOn(bool visible);
    bool lineInUse(std::int32_t nm);

    platform::CriticalSection m_lock;
    LaserLineDevices m_devices;
    LaserLineUsers m_users;
    std::atomic<bool> m_scannerShutterOpen{false};
    std::atomic<std::int32_t> m_currentTrack{0};
    std::array<CTrackLineSettings, kTracks> m_tracks{};
    std::int32_t m_uvThreshold = 420;
    std::int32_t m_irThreshold = 650;
    std::atomic<std::int16_t> m_doNotSwitch{0};
    std::atomic<bool> m_scanFlag{false};
};

} // namespace mavik
