// One status item: the status byte of one controller module, and the named signals that
// "Available Status Signals" defines on its bits.
#pragma once

#include <hardware-control/devices/status/cmd_status.h>
#include <hardware-control/devices/status/status_ole.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavik {

// A signal is active when its bit is set ("Validaty" "FALSE") or when it is clear (any other
// text). Signal names match exactly; the first definition of a name wins.
//
// An item with "Control Manual" joins the update list after a successful Init; its Update reads
// the status byte, so that a module that stops answering shows the status "Error".
//
// Threads: Init, Reboot and the automation calls on the user-interface thread; Update on the
// update thread. The signal lists change only in Init, while the item is off the update list.
class CStatus : public CStatusOle {
public:
    CStatus();
    ~CStatus() override;

    void ReadFieldsData() override;
    bool Init() override;
    bool Reboot() override { return RebootFromRow(); }
    void Update() override;

    bool StatusCount(std::int32_t& count) override;
    bool AvailableStatus(std::string& name, std::int32_t index) override;
    bool ReadSignals(std::int32_t& value, std::string_view name) override;
    bool ReadWholeSignal(std::uint8_t& byte) override;

    std::int32_t GetAddress() const { return m_address; }
    bool IsControlManual() const { return m_controlManual; }

protected:
    void ReleaseCommandSet() override { m_command.reset(); }

private:
    struct Signal {
        std::uint8_t mask = 0;
        bool activeLow = false;
        std::string name;
    };

    void loadSignals();
    // Reads the byte; on failure reports `what` and marks the status "Error" when the module
    // had answered before.
    bool readByte(std::uint8_t& byte, std::string_view what);

    platform::ComPtr<CCmdStatus> m_command;
    std::int32_t m_address = 0;
    bool m_controlManual = false;
    std::vector<Signal> m_signals;
};

} // namespace mavik
