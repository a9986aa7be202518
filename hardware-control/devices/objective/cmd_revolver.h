// The command sets of the stand's turrets (objective revolvers and filter wheels): the common
// base and the CAN transport.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace mavik {

// The base answers every command with the misuse report.
class CCmdRevolver : public CCmdObject {
public:
    explicit CCmdRevolver(const char* className = "CCmdRevolver") : CCmdObject(className) {}

    virtual bool ReadPositionCount(std::int32_t& count);
    virtual bool ReadPosition(std::int32_t& position);
    virtual bool IsBusy();
    virtual bool IsMoveBitSet(std::int32_t mask);
    virtual bool SelectPosition(std::int32_t position);
};

// "Cr<address>,<c>\r" reads: c = '1' the position (0 between two positions), '2' the
// position count ('3' on a sub-bus with a delay), '0' whether the device is there.
// "CR<address>,<position>\r" turns the turret without waiting. "Cc<controller>,1\r" reads the
// move status bits of a controller's eight devices (busy mode 2).
//
// Threads: the owner's user-interface, worker and update threads call it; the reads and moves
// go under the command lock, the status queries straight to the link.
class CCmdRevolverStativF : public CCmdRevolver {
public:
    // Motorisation as the owners keep it.
    enum : std::int32_t { kManual = 0, kCoded = 1, kMotorized = 2, kFixed = 3 };
    // How IsBusy asks: the position (1) or the controller's move bits (2).
    enum : std::int32_t { kBusyByPosition = 1, kBusyByMoveBits = 2 };

    CCmdRevolverStativF() : CCmdRevolver("CmdRevolverStativF") {}
    explicit CCmdRevolverStativF(bool dummy) : CCmdRevolver("Revolver") { m_dummy = dummy; }

    void SetMotorization(std::int32_t motorization) { m_motorization = motorization; }
    void SetBusyMode(std::int32_t mode) { m_busyMode = mode; }
    // The position of the last SelectPosition until the turret reports it; 0 = none.
    std::int32_t GetPendingTarget() const { return m_pendingTarget.load(); }
    void SetPendingTarget(std::int32_t position) { m_pendingTarget = position; }
    bool IsAccessible() const { return m_flag; }

    bool IsHwAccessible() override;
    bool ReadPositionCount(std::int32_t& count) override;
    bool ReadPosition(std::int32_t& position) override;
    bool IsBusy() override;
    bool IsMoveBitSet(std::int32_t mask) override;
    bool SelectPosition(std::int32_t position) override;

private:
    bool read(char subcode, std::int32_t& value);

    std::int32_t m_motorization = kMotorized;
    std::int32_t m_busyMode = kBusyByPosition;
    std::atomic<std::int32_t> m_pendingTarget{0};
};

} // namespace mavik
