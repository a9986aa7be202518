// One relay switch: an output of a CAN relay module, on or off.
#pragma once

#include <hardware-control/devices/switch/cmd_switch.h>
#include <hardware-control/devices/switch/switch_ole.h>

#include <atomic>
#include <cstdint>

namespace mavik {

// The switch state (1 on, 0 off, -1 not known) is what clients see. "Open" non-zero marks a
// relay wired the other way round: relay 0 is on and relay 1 off. "Initial Position" ("on",
// "off", any case) is the state the switch takes at Init; without one the state is learnt
// from the relay.
//
// Threads: the user-interface thread; a manual switch is also refreshed by the update thread.
// The state is atomic.
class CSwitch : public CSwitchOle {
public:
    explicit CSwitch(std::int32_t hardwareType);
    ~CSwitch() override;

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override;
    bool Reboot() override { return RebootFromRow(); }

    // The relay as the module reports it, as a switch state.
    bool ReadPosition(std::int16_t& state) override;
    // On for any non-zero position. Refused (error "Select Position") without a command set or
    // when the module does not take the command; the state then stays as it was.
    bool SelectPosition(std::int16_t position) override;

    // The relay value of a state and the state of a relay value under an "Open" setting.
    static std::int16_t RelayOfState(std::int16_t state, std::int32_t open);
    static std::int16_t StateOfRelay(std::int16_t relay, std::int32_t open);

    std::int16_t GetState() const { return m_state.load(); }
    CCmdSwitch* GetCommandSet() const { return m_command.get(); }

protected:
    // What "Initial Position" says: 1, 0, or -1 for neither.
    static std::int16_t StateOfInitialPosition(const std::string& text);

    void ReleaseCommandSet() override { m_command = nullptr; }

    std::atomic<std::int16_t> m_state{-1};
    std::int16_t m_initialState = -1;

private:
    // Reads the relay into the state; false when the module could not be asked.
    bool readRelay();

    platform::ComPtr<CCmdSwitch> m_command;
    std::int32_t m_address = 0;
    std::int32_t m_open = 0;
    bool m_manual = false;
};

} // namespace mavik
