// The command sets of the servo motors: the common base and the CAN transport.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <platform/sync/critical_section.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace mavik {

// The base answers every command with the misuse report.
class CCmdServo : public CCmdObject {
public:
    // What ReadServo asks for.
    enum Subcode : std::int16_t { kStatus = 0, kValue = 1, kPositions = 2 };
    // The controller generations ("ID Potential"); they differ in how busy and changed flags
    // are asked.
    enum Type : std::int32_t { kTypeNone = 0, kTypeF = 1, kTypeKyr = 2, kTypeQuintelo = 3 };

    explicit CCmdServo(const char* className = "CCmdServo") : CCmdObject(className) {}

    virtual bool SetServo(std::int32_t value);
    virtual bool ReadServo(std::int16_t subcode, std::int32_t& value);
    virtual bool IsBusy();
    // Whether the servo was moved (by hand) since the last time it was asked.
    virtual bool IsChanged();
    virtual bool Reset();

    void SetServoType(std::int32_t type) { m_servoType = type; }
    std::int32_t GetServoType() const { return m_servoType; }

protected:
    std::int32_t m_servoType = kTypeNone;
};

// "CS<address>,<value>\r" sets, "Cs<address>,<subcode>\r" reads, "CI<address>,6\r" resets.
// Busy and changed flags: type 1 controllers answer "Sb2\r" and "Sb4\r" with one bit per servo
// (bit address - 1); types 2 and 3 answer "Cc<address / 8>,1\r" and (type 3) "Cc<address / 8>,2\r"
// with bit (address mod 8).
//
// A set that is not accessible sends nothing: sets and resets succeed, reads and flags fail.
// A simulated set is accessible, hands its sets to the link (the offline links send nothing),
// reads back the last value set and is never busy.
//
// Threads: the worker, update and user-interface threads of one servo share it. IsBusy runs
// under a lock of its own; the other commands under the command lock.
class CCmdServoCan : public CCmdServo {
public:
    explicit CCmdServoCan(bool dummy);

    bool IsHwAccessible() override;
    bool SetServo(std::int32_t value) override;
    bool ReadServo(std::int16_t subcode, std::int32_t& value) override;
    bool IsBusy() override;
    bool IsChanged() override;
    bool Reset() override;

    // The change flags of type 1 servos: one answer carries those of four servos, so a flag
    // read for another servo waits here until that servo asks. Cleared by every new set.
    static std::int32_t PendingChangeFlags() { return s_changeFlags.load(); }

private:
    // Asks a flag query straight on the link; false (reported) without an answer.
    bool queryFlags(const std::string& command, std::int32_t& flags);
    // The controller query of types 2 and 3 ("Cc<address / 8>,<what>\r").
    std::string controllerQuery(std::int32_t what) const;
    bool ownControllerBit(std::int32_t flags) const;

    std::atomic<std::int32_t> m_lastSet{0};
    std::int32_t m_lastRead = 0;
    platform::CriticalSection m_busyLock;

    static inline std::atomic<std::int32_t> s_changeFlags{0};
};

} // namespace mavik
