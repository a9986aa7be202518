// The command sets of the lasers: the common base, the gas lasers driven through relays, a
// status signal and a DAC, the fiber laser on a digital port and the tunable laser whose state
// is only remembered.
#pragma once

#include <hardware-control/devices/laser/laser_devices.h>

#include <hardware-control/core/cmd_object.h>

#include <platform/base/clock.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace mavik {

class CInterfaces;

// Laser states as the item caches them (enumLaserState).
enum LaserState : std::int32_t {
    eLaserStateOff = 0,
    eLaserStateOn = 1,
    eLaserStateStandby = 2,
    eLaserStateBusy = 3,
    eLaserStateNone = 4,
};

// Every operation answers FALSE without device traffic while the set is not accessible,
// unless a class says otherwise. The base answers each with the misuse report.
//
// Threads: the user-interface thread for state changes and automation reads, the update
// thread for the item's polling. The cached state is atomic; the rest is written at binding.
class CCmdLaser : public CCmdObject {
public:
    CCmdLaser(const char* className, bool dummy);

    // Handed over by the item after SetInterface and before IsHwAccessible.
    void SetDevices(LaserDevices devices) { m_devices = std::move(devices); }
    // The version text a serial laser must report, carriage return included.
    void SetVersion(std::string version) { m_version = std::move(version); }
    // The clock of the pauses the protocols need; not owned.
    void SetClock(platform::Clock* clock) { m_clock = clock; }

    std::int32_t GetCachedState() const { return m_state.load(); }
    void SetCachedState(std::int32_t state) { m_state.store(state); }
    bool IsAccessible() const { return m_flag; }
    std::int32_t GetLastPower() const { return m_lastPower; }

    virtual bool LaserOn();
    virtual bool LaserOff();
    virtual bool LaserStandby();
    virtual bool LaserContinue();
    // DAC values 0 .. regulation value.
    virtual bool LaserReadPower(std::int32_t& value);
    virtual bool LaserSetPower(std::int32_t value);
    virtual bool LaserGetState(std::int32_t& state);
    virtual bool ReadTubeCurrent(double& current);
    virtual bool ReadPowermW(double& milliwatts);
    virtual bool SetPowermW(double milliwatts);
    virtual bool ReadBandwidth(double& bandwidth);
    virtual bool ReadWavelength(std::int32_t& nm);
    virtual bool SetWavelength(std::int32_t nm);
    virtual bool ReadHours(double& hours);
    virtual bool ReadErrorCodes(std::int32_t& code);
    virtual bool ReadPumpPowerW(double& watts);
    virtual bool SetPumpPowerW(double watts, bool store);
    virtual bool IsPumpPowerSettling();
    virtual double ReadStoredPumpPowerW();
    virtual bool SwitchVitesseLigthLoop(std::int32_t value);
    virtual bool TestLaserState(std::string& text);
    virtual bool StepperHome();

protected:
    // The serial link, or null (reported as "no Interface") when the set has none.
    CInterfaces* SerialLink();
    // One exchange on the serial link: the text is sent, the answer read up to `terminator`
    // within the time-out. A failed send frees the line; an answer "Error" (a time-out) fails.
    bool Exchange(std::string_view text, std::string& answer, char terminator,
                  std::int32_t timeoutMs);

    LaserDevices m_devices;
    std::string m_version;
    std::atomic<std::int32_t> m_state{eLaserStateOff};
    std::int32_t m_lastPower = 0;
    platform::Clock* m_clock = &platform::systemClock();
};

// Gas lasers (helium/neon, argon, argon/krypton): a power relay, a beamlock relay, a status
// signal that names the laser fitted, and a DAC for the power.
class CCmdLaserCAN : public CCmdLaser {
public:
    explicit CCmdLaserCAN(bool dummy, const char* className = "CCmdLaserCAN")
        : CCmdLaser(className, dummy) {}

    bool IsHwAccessible() override;
    bool LaserOn() override;
    bool LaserOff() override;
    bool LaserStandby() override;
    bool LaserContinue() override;
    bool LaserReadPower(std::int32_t& value) override;
    bool LaserSetPower(std::int32_t value) override;
    bool LaserGetState(std::int32_t& state) override;
};

// The fiber laser: bits 0 and 1 of the control port carry its state (0 off, 1 standby, 2 or 3
// on).
class CCmdLaserFiber : public CCmdLaser {
public:
    explicit CCmdLaserFiber(bool dummy) : CCmdLaser("CCmdLaserFiber", dummy) {}

    bool IsHwAccessible() override;
    bool LaserOn() override;
    bool LaserOff() override;
    bool LaserStandby() override;
    bool LaserContinue() override { return LaserOn(); }
    bool LaserGetState(std::int32_t& state) override;

    std::int32_t GetPortBits() const { return m_bits; }

private:
    // Reads the port into the bit cache, applies the change and writes it back.
    bool writeBits(std::int32_t set, std::int32_t clear);

    std::int32_t m_bits = 0;
};

// The titanium/sapphire laser: no device traffic, its state is only remembered.
class CCmdLaserMultiFreq : public CCmdLaser {
public:
    explicit CCmdLaserMultiFreq(bool dummy) : CCmdLaser("CCmdLaserMultiFreq", dummy) {}

    bool IsHwAccessible() override;
    bool LaserOn() override;
    bool LaserOff() override;
    bool LaserContinue() override { return LaserOn(); }
    bool LaserReadPower(std::int32_t& value) override;
    bool LaserGetState(std::int32_t& state) override;

private:
    std::int32_t m_ownState = eLaserStateNone;
};

} // namespace mavik
