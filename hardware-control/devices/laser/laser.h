// One laser: its state machine (off, warming up, on, standby, cooling) with timed warm-up and
// cool-down, its power in per cent with a linear DAC calibration, its tube current, its lines
// and the shared laser-on LED.
#pragma once

#include <hardware-control/devices/laser/cmd_laser.h>
#include <hardware-control/devices/laser/laser_ole.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavik {

class CDACsColl;
class CDIOsColl;
class ILaserTimers;

// The linear calibration of the power DAC: DAC value = a0 + a1 x value.
struct LaserCalibration {
    double a0 = 0.0;
    double a1 = 1.0;
    double a2 = 0.0; // read, unused
};

// States (enumLaserState) and status:
//   off ──SelectMode(1)/PowerOnSequence──► on ("Warming Up" until the power on delay has
//   passed in warm-up ticks, then "Ready")
//   on ──SelectMode(2) with a power DAC (always for the fiber laser)──► standby
//   standby ──SelectMode(1)/LaserContinue──► on
//   on, standby ──SelectMode(0)/PowerOffSequence──► off ("Cooling" until the power off delay
//   has passed in cooling ticks, then "connected" and the power relay off)
// Invariants: 1. at most one of the two timers runs at a time after a switch (a switch-on
// stops the cooling timer, a switch-off the warm-up timer); 2. the cached state and the
// command set's cached state agree after every SelectMode.
//
// Threads: automation, boot, shut-down and the timer ticks on the user-interface thread; the
// polling on the update thread; switching also from the laser lines on the correlation
// controller's workers. Every state change and read of the device state holds the item lock
// (re-entrant), so the threads see whole transitions. The readings (polling, tube current,
// power) ask the device without the item lock and publish under it, so that a laser that
// stops answering holds up no other call on it; the command set keeps each exchange whole.
// The timers are always run by the user-interface thread (laser_timers.h).
class CLaser : public CLaserOle {
public:
    explicit CLaser(std::int32_t hardwareType);
    ~CLaser() override;

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override;
    bool Reboot() override { return RebootFromRow(); }

    bool ControlShutDown() override { return m_offOnExit; }
    bool IsInFireEvent() override { return m_inFireEvent.load(); }
    std::int32_t Mode() override { return m_state.load(); }
    bool ReadMode(std::int32_t& state, bool fromDevice) override;
    bool SelectMode(std::int32_t mode) override;
    bool ReadPower(std::int32_t& percent) override;
    bool SetPower(std::int32_t percent) override;
    bool IsControlPower() override;
    bool LaserPowerOff() override;
    bool LaserMustCooling() override { return m_powerOffDelay > 0; }
    bool ReadTubeCurrent(double& current) override;
    bool IsBusy() override;
    std::int32_t GetPowerMin() override { return m_minimumPower; }
    bool SetPowerOn(bool on) override;
    bool GetPowerOn() override;
    bool KillTimer(bool cooling) override;
    bool StoreWavelengthToDatabase() override;
    bool _GetPumpPowermWatt(double& milliwatts) override;
    bool _SetPumpPowermWatt(double milliwatts) override;
    bool _GetTotalPowermWatt(double& milliwatts) override;
    bool _SetTotalPowermWatt(double milliwatts) override;
    bool _ReadBandWidth(double& bandwidth) override;
    double _dMinPumpPowermWatt() override { return m_minPumpPower; }
    double _dMaxPumpPowermWatt() override { return m_maxPumpPower; }
    double _ReadStoredPumpPowermW() override;
    bool ChangeWavelength(std::int32_t nm) override;
    bool ReadWavelength(std::int32_t& nm) override;

    std::int32_t GetLineCount() const override;
    std::int32_t GetLine(std::int32_t index) const override;
    bool HasLine(std::int32_t nm) const override;
    double GetMaximumPower() const override { return m_maximumPower; }
    bool SetWavelengthAndStore(std::int32_t nm) override;

    bool IsVitesse() const { return m_hardwareType == hwtype::kLaserVitesseXT; }
    // The DAC value of a power (in DAC units of the regulation value) and back. A calibration
    // with a1 = 0 is a configuration error: it is reported and refused, and the calibration is
    // left as it is.
    bool PowerToDacValue(double power, double& dacValue);
    bool DacValueToPower(double dacValue, double& power);
    // Writes the value to the LED port(s).
    void SetLaserLed(std::int32_t value);
    // The tube current the offline laser reports for a power setting.
    double DummyTubeCurrent(double percent) const;
    // Fires the events of what changed since the last call (eEventLaser).
    void FireChanges(bool statusChanged);

    CCmdLaser* GetCommandSet() const { return m_command.get(); }
    std::int32_t GetPowerSetting() const { return m_powerSetting.load(); }
    std::int32_t GetRegulationValue() const { return m_regulationValue; }
    const LaserCalibration& GetCalibration() const { return m_calibration; }
    void SetCalibration(const LaserCalibration& calibration) { m_calibration = calibration; }
    bool IsTimerRunning(bool cooling) const {
        return (cooling ? m_coolingTimer : m_warmUpTimer).load() != 0;
    }

protected:
    void ReleaseCommandSet() override;

private:
    struct TickTarget;

    template <class Call>
    bool tunableCall(CCmdLaser* set, Call call);
    template <class Call>
    bool tunableCall(Call call);
    bool readPumpPower(CCmdLaser* set, double& milliwatts);
    // The Vitesse's hours, pump and output power and state, at most once per hours poll.
    void pollVitesse(CCmdLaser& command);
    bool powerOnSequence();
    bool powerOffSequence();
    void startTimer(bool cooling);
    void onTick(bool cooling);
    // LEDs lit and the count raised after a switch-on, as the shared LED needs it.
    void countSwitchOn();
    void countSwitchOff();
    bool hasLed() const { return m_led[0] != nullptr; }
    bool accessible() const { return m_command && (m_dummy || m_command->IsAccessible()); }
    void readLines();

    platform::ComPtr<CCmdLaser> m_command;
    LaserDevices m_devices;
    platform::ComPtr<CDACsColl> m_readCurrent;
    platform::ComPtr<CDIOsColl> m_led[2];

    std::string m_rowSummary;
    std::string m_version;
    std::string m_powerDacName;
    std::string m_beamlockName;
    std::string m_ledName;
    std::string m_statusName;
    std::string m_readCurrentName;
    bool m_offOnExit = false;
    std::int32_t m_powerOnDelay = 0;
    std::int32_t m_powerOffDelay = 0;
    double m_maximumPower = 0.0;
    std::int32_t m_minimumPower = 0;
    std::int32_t m_regulationValue = 0;
    LaserCalibration m_calibration;
    double m_maximumVoltage = 0.0;
    bool m_beamlock = true;
    bool m_manual = false;
    std::vector<std::int32_t> m_lines;

    std::atomic<std::int32_t> m_state{eLaserStateOff};
    std::atomic<std::int32_t> m_powerSetting{0};
    double m_tubeCurrent = 0.0;
    std::int32_t m_warmUpCount = 0;
    std::int32_t m_coolingCount = 0;
    std::atomic<std::uint32_t> m_warmUpTimer{0};
    std::atomic<std::uint32_t> m_coolingTimer{0};
    ILaserTimers* m_timers;
    std::shared_ptr<TickTarget> m_tickTarget;

    // What FireChanges last reported.
    double m_firedTubeCurrent = 1e200;
    std::int32_t m_firedPower = -1;
    std::int32_t m_firedState = eLaserStateNone;
    double m_firedPumpPower = -100.0;
    double m_firedOutputPower = -100.0;
    std::atomic<bool> m_inFireEvent{false};

    // The Vitesse's values (mW, hours).
    double m_startHours = -1.0;
    std::int64_t m_lastHoursPoll = 0;
    double m_pumpPower = 0.0;
    double m_outputPower = 0.0;
    double m_minPumpPower = 0.0;
    double m_maxPumpPower = 1000.0;
};

} // namespace mavik
