// One lamp of the stand: on/off, remote control, 3200 K, voltage and intensity.
#pragma once

#include <hardware-control/devices/lamp/cmd_lamp.h>
#include <hardware-control/devices/lamp/lamp_ole.h>

#include <cstdint>
#include <memory>

namespace platform {
class MessageQueue;
class UiTimer;
} // namespace platform

namespace mavik {

// Set-points and read-backs are device values 0 .. 255 spread over the row's output and input
// voltage scales. The intensity follows the set voltage through the lamp model's curve.
//
// Events (code eEventLamp): value 3 on/off, 4 remote, 5 3200 K (I2 state), each only when
// it differs from the last one fired of its kind; after every change, value 1 with the
// intensity (R8) when it changed and value 2 with the voltage (R8) when it moved by 0.1 V or
// more. A state event (re)starts a one-shot timer on the user-interface thread after which
// the voltage is read again, since the controller may change it by itself (3200 K).
//
// Threads: everything, the timer included, runs on the user-interface thread; lamps are not
// polled.
class CLamp : public CLampOle {
public:
    // Kinds of state event.
    enum class StateEvent { None, OnOff, Remote, ColourTemperature };

    CLamp(std::int32_t hardwareType, platform::MessageQueue* timerQueue,
          std::int64_t rereadDelayMs);
    ~CLamp() override;

    void ReadFieldsData() override;
    bool Init() override;
    bool Reboot() override { return RebootFromRow(); }
    // A manual lamp sits in the update list, but nothing is polled.
    void Update() override {}

    bool GetVoltage(double& volts) override;
    bool SetVoltage(double volts, bool updateIntensity) override;
    bool ReadLampRemote(bool& remote) override;
    bool WriteLampRemote(bool remote) override;
    bool ReadOnOff(bool& on) override;
    bool WriteOnOff(bool on) override;
    bool ReadLamp3200K(bool& on) override;
    bool WriteLamp3200K(bool on) override;
    double MaxVoltageOut() override { return m_maxOutput; }
    double MinVoltageOut() override { return m_minOutput; }
    double MaxVoltageIn() override { return m_maxInput; }
    double MinVoltageIn() override { return m_minInput; }
    double GetIntensityPerc() override { return m_intensity; }
    bool SetIntensityPerc(double percent) override;

    CCmdLamp* GetCommandSet() const { return m_command.get(); }
    std::int32_t GetStatusByte() const { return m_statusByte; }
    bool IsRereadPending() const;
    // The timer's expiry: reads the voltage again and fires what changed.
    void RereadVoltage();

protected:
    void ReleaseCommandSet() override;

private:
    // The set-point of a voltage on the output scale, 0 .. 255.
    std::int32_t setPointOf(double volts) const;
    void sendLampEvents(StateEvent type, bool state);
    void restartRereadTimer();

    platform::ComPtr<CCmdLamp> m_command;
    platform::MessageQueue* m_timerQueue;
    std::int64_t m_rereadDelayMs;
    std::unique_ptr<platform::UiTimer> m_rereadTimer;

    double m_minInput = 0.0;
    double m_maxInput = 0.0;
    double m_minOutput = 0.0;
    double m_maxOutput = 0.0;
    double m_voltage = 0.0;
    double m_intensity = 0.0;
    double m_storedIntensity = 0.0;
    std::int32_t m_statusByte = 1;
    bool m_manual = false;

    double m_firedIntensity = 1e200;
    double m_firedVoltage = 1e200;
    // -1 matches no state, so the first event of each kind fires.
    std::int32_t m_firedOnOff = -1;
    std::int32_t m_firedRemote = -1;
    std::int32_t m_fired3200K = -1;
};

} // namespace mavik
