// One shutter or slider: a two- or three-position element whose motor positions map onto
// logical positions through the row's "Open" setting.
#pragma once

#include <hardware-control/devices/shutter/cmd_shutter.h>
#include <hardware-control/devices/shutter/shutter_ole.h>

#include <hardware-control/core/device_roles.h>

#include <atomic>
#include <cstdint>

namespace mavik {

// With "Open" = 1 motor position 1 is logical position 1 and motor 2 logical 2; any other
// "Open" swaps them. Motor 0 (unknown) and 3 (third slider position) map onto themselves.
//
// Invariants:
//  1. The motor position changes only by a move the device accepted, a read of the device,
//     or the start-up assumption of an element that did not answer (motor 1).
//  2. An event (code eEventShutter, value 1, the logical position as I4) follows every change
//     of the motor position, and Init fires one with the starting position.
//
// Threads: automation calls and Init on the user-interface thread; Update on the update
// thread. The motor position is atomic; events are built under the item lock.
class CShutter : public CShutterOle, public ISlider {
public:
    enum Kind : std::int32_t { eManual = 0, eCoded = 1, eMotorized = 2, eFixed = 3 };

    CShutter();
    ~CShutter() override;

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override;
    bool Reboot() override { return RebootFromRow(); }

    bool ReadPosition(std::int32_t& position) override;
    // Refused (error "Select Position") when the element is not motorised or the device does
    // not take the move; the cached position then stays as it was.
    bool SelectPosition(std::int32_t position) override;
    std::int32_t ReadKind() override { return m_kind.load(); }
    std::int32_t ReadPositions() override { return m_positions; }

    // The logical position of a motor position under an "Open" setting.
    static std::int32_t LogicalOfMotor(std::int32_t motor, std::int32_t open);

    std::int32_t GetMotorPosition() const { return m_motorPosition.load(); }
    CCmdShutter* GetCommandSet() const { return m_command.get(); }

protected:
    void ReleaseCommandSet() override { m_command = nullptr; }

private:
    // The motor position for logical position `position`, or `current` when there is none.
    std::int32_t motorOfLogical(std::int32_t position, std::int32_t current) const;
    void fireEvent();

    platform::ComPtr<CCmdShutter> m_command;
    std::atomic<std::int32_t> m_motorPosition{0};
    std::atomic<std::int32_t> m_kind{eManual};
    std::int32_t m_address = 0;
    std::int32_t m_open = 0;
    std::int32_t m_positions = 0;
};

} // namespace mavik
