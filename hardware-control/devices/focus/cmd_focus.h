// The command sets of the focus drives: the base every stand's set derives from, and the
// three sets that speak the Z command language (motor focus on CAN, Quintelo stand,
// fixed-stage stand on CAN).
#pragma once

#include <hardware-control/devices/focus/focus_speed_table.h>

#include <hardware-control/core/cmd_object.h>

#include <platform/automation/variant.h>
#include <platform/base/clock.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mavik {

// Positions in motor steps, speeds in µm/s unless a command says otherwise. The base answers
// every command with the misuse report ("Base class should not be called!!->CCmdFocus::<op>")
// and 0; a set that has no such command keeps the base.
//
// The accessible flag is set only by IsHwAccessible. A simulated set answers IsHwAccessible
// with TRUE without traffic and leaves the flag clear, so every command of it fails: the item
// never sends while it is simulated.
//
// Threads: the focus item calls its set from the user-interface, update and worker threads.
// The end-search flags and found ends are atomics; FindEndAbort may set the abort flag from
// any thread while a search runs.
class CCmdFocus : public CCmdObject {
public:
    // The lower and upper end positions that mean "not found".
    static constexpr double kLowerEndUnknown = -2147483648.0;
    static constexpr double kUpperEndUnknown = 2147483647.0;

    explicit CCmdFocus(const char* className) : CCmdObject(className) {}

    virtual bool GetMode(std::int32_t& mode, std::int16_t type);
    virtual bool SetMode(std::int16_t mode, std::int16_t type);
    virtual bool GetFoc(double& steps);
    virtual bool SetFoc(double steps);
    virtual bool SetFocSpeed(std::uint16_t speed);
    virtual bool MoveFoc(double steps);
    virtual bool GoFoc(double speed);
    virtual bool StopFoc();
    virtual bool GetFocSpeed(std::int32_t& speed);
    virtual bool GetLowerLimit(std::int32_t& steps);
    virtual bool GetUpperLimit(std::int32_t& steps);
    virtual bool SetLowerLimit(std::int32_t steps);
    virtual bool SetUpperLimit(std::int32_t steps);
    virtual bool SetFocMotorParam(std::int32_t polarity, std::int32_t gain, std::int32_t zero);
    virtual bool SetFocAcceleration(std::uint16_t acceleration);
    virtual bool GetFocSampleTimer(std::uint16_t& timer);
    virtual bool SetFocSampleTimer(std::uint16_t timer);
    virtual bool SetFocWorkPos(bool work);
    // 1 work position, 4 load position, anything else a move in progress.
    virtual bool GetFocWorkPos(std::int32_t& position);
    virtual bool ReadTrapezFlag(std::int32_t& moving);
    virtual double CalcNearestSpeed(double speed);
    virtual bool GetValue(std::int32_t& value);
    virtual bool SetValue(std::int32_t value);
    virtual double CalcAccelerationDistance(double speed);
    virtual std::int32_t CalcTimeForAcceleration(double speed);
    // The lower (or upper) end of the travel in motor steps, found in the caller's thread.
    virtual bool FindEndPos(double& position, bool lower);

    // ---- what the item hands over ----
    void SetSpeeds(double maximum, double minimum) {
        m_maxSpeed = maximum;
        m_minSpeed = minimum;
    }
    void SetTimeUnit(double seconds) { m_timeUnit = seconds; }
    void SetStepSize(double micrometres) { m_stepSize = micrometres; }
    void SetSpeedTable(const FocusSpeedTable* table) { m_speedTable = table; }
    // The clock of the waits and time-outs; not owned.
    void SetClock(platform::Clock* clock) { m_clock = clock; }
    double GetStepSize() const { return m_stepSize; }
    double GetMaxSpeed() const { return m_maxSpeed; }
    bool IsAccessible() const { return m_flag; }

    // ---- end search state ----
    void SetAbort(bool abort) { m_abort.store(abort); }
    bool IsAbortSet() const { return m_abort.load(); }
    void SetEndSearchFinished(bool finished) { m_endSearchFinished.store(finished); }
    bool IsEndSearchFinished() const { return m_endSearchFinished.load(); }
    double GetLowerEnd() const { return m_lowerEnd.load(); }
    double GetUpperEnd() const { return m_upperEnd.load(); }
    bool IsLowerEndFound() const { return m_lowerEnd.load() > -2147483647.0; }
    bool IsUpperEndFound() const { return m_upperEnd.load() < 2147483646.0; }

    // The six hexadecimal digits of a position command: the value rounded, cut to at most
    // 0xFFFFFF; a negative value becomes its 24-bit two's complement.
    static std::string PositionHex(double steps);

protected:
    // Sends on the link itself, without the address's delay; false without a link.
    bool SendDirect(std::string_view command);
    bool QueryDirect(std::string_view command, std::string& answer);
    void BaseOperation(std::string_view operation) { BaseClassCalled("CCmdFocus", operation); }

    double m_minSpeed = 0.0;
    double m_maxSpeed = 0.0;
    double m_timeUnit = 0.0;
    double m_stepSize = 0.0;
    const FocusSpeedTable* m_speedTable = &FocusSpeedTable::Default();
    platform::Clock* m_clock = &platform::systemClock();
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_endSearchFinished{true};
    std::atomic<double> m_lowerEnd{kLowerEndUnknown};
    std::atomic<double> m_upperEnd{kUpperEndUnknown};
};

// The command language of the three Z sets ("Zm%d\r", "ZT%s\r", ...). The sets differ in the
// highest jog speed value, in whether they send with the address's delay, and in the commands
// and mode types they accept.
class CCmdFocusZ : public CCmdFocus {
public:
    bool IsHwAccessible() override;
    bool GetMode(std::int32_t& mode, std::int16_t type) override;
    bool SetMode(std::int16_t mode, std::int16_t type) override;
    bool GetFoc(double& steps) override;
    bool SetFoc(double steps) override;
    bool SetFocSpeed(std::uint16_t speed) override;
    bool MoveFoc(double steps) override;
    bool GoFoc(double speed) override;
    bool StopFoc() override;
    bool GetFocSpeed(std::int32_t& speed) override;
    bool GetLowerLimit(std::int32_t& steps) override;
    bool GetUpperLimit(std::int32_t& steps) override;
    bool SetLowerLimit(std::int32_t steps) override;
    bool SetUpperLimit(std::int32_t steps) override;
    bool SetFocWorkPos(bool work) override;
    bool GetFocWorkPos(std::int32_t& position) override;
    bool ReadTrapezFlag(std::int32_t& moving) override;
    double CalcNearestSpeed(double speed) override;
    bool GetValue(std::int32_t& value) override;
    bool SetValue(std::int32_t value) override;
    double CalcAccelerationDistance(double speed) override;
    std::int32_t CalcTimeForAcceleration(double speed) override;

protected:
    struct Dialect {
        std::uint16_t maxSpeedValue;
        bool addressed;    // through the address's delay (Quintelo), else directly on the link
        bool limitedModes; // only mode types 0, 1, 5 and 8 (fixed-stage stand)
    };
    CCmdFocusZ(const char* className, bool dummy, Dialect dialect);

    // One command or query as the set sends it; `modeCommand` marks SetMode, which every set
    // sends directly.
    bool Send(std::string_view command, bool modeCommand = false);
    bool Query(std::string_view command, std::string& answer);
    // Number queries (QueryNumber) go the set's way too.
    bool QueryAnswer(std::string_view command, std::string& answer) override {
        return Query(command, answer);
    }
    bool Ready() const { return m_flag && m_link; }
    bool ModeTypeAccepted(std::int16_t type) const;
    // The signed index of the table for a speed limited to the highest speed.
    std::int32_t IndexCommandOf(double speed) const;
    // The Quintelo and fixed-stage jog: "ZIV<index>\r".
    bool GoFocIndexed(double speed);
    void ReportFailedPositionQuery(std::string_view command);

    Dialect m_dialect;
};

// The motor focus of a stand on CAN. Sends everything directly. Also owns the end search.
class CCmdFocusStativF : public CCmdFocusZ {
public:
    explicit CCmdFocusStativF(bool dummy);

    bool GoFoc(double speed) override;
    double CalcNearestSpeed(double speed) override;
    bool SetFocMotorParam(std::int32_t polarity, std::int32_t gain, std::int32_t zero) override;
    bool SetFocAcceleration(std::uint16_t acceleration) override;
    bool GetFocSampleTimer(std::uint16_t& timer) override;
    bool SetFocSampleTimer(std::uint16_t timer) override;
    double CalcAccelerationDistance(double speed) override {
        return CCmdFocus::CalcAccelerationDistance(speed);
    }
    std::int32_t CalcTimeForAcceleration(double speed) override {
        return CCmdFocus::CalcTimeForAcceleration(speed);
    }
    bool FindEndPos(double& position, bool lower) override;

    virtual bool GetFocAcceleration(std::int32_t& acceleration);
    // "Zm1\r": bit 0 while the focus moves, bit 2 while it stands on the lower end switch.
    bool GetStatus(std::int32_t& status);

    // The pause between two polls of a waiting loop of the end search.
    static constexpr std::int64_t kPollPauseMs = 10;

    // Where the search's focus events go (value 2 the end found, 3 a failure): the item
    // fires them under its own name.
    using EventSink = std::function<void(std::int32_t value, const platform::Variant& data)>;
    void SetEventSink(EventSink sink);

private:
    struct EndSearchState;
    enum class PollResult { Reached, TimedOut, Aborted, Failed };

    // The search proper; the name of the step that failed, or nothing with `result` set.
    std::optional<std::string> runEndSearch(EndSearchState& state, double& result);
    void restoreAfterSearch(const EndSearchState& state);
    // Polls the status until the switch bit is (or is no longer) set, pausing between polls.
    PollResult pollSwitch(bool untilSet, std::int64_t limitMs);
    // Until the stand reports its move ended; false on time-out or abort.
    bool waitForMoveEnd();
    bool waitWhileTrapez();
    void fireSearchEvent(std::int32_t value, const platform::Variant& data);

    EventSink m_eventSink;
};

// The focus of the Quintelo stand: addressed, with the sub-bus delay, except SetMode.
class CCmdFocusQuintelo : public CCmdFocusZ {
public:
    explicit CCmdFocusQuintelo(bool dummy);
    bool GoFoc(double speed) override { return GoFocIndexed(speed); }
    bool StopFoc() override;
};

// The focus of the fixed-stage stand on CAN: directly, mode types 0, 1, 5 and 8 only, and a
// position can only be set to zero.
class CCmdFocusFSCan : public CCmdFocusZ {
public:
    explicit CCmdFocusFSCan(bool dummy);
    bool IsHwAccessible() override;
    bool SetFoc(double steps) override;
    bool GoFoc(double speed) override { return GoFocIndexed(speed); }
    bool StopFoc() override;
    bool ReadTrapezFlag(std::int32_t& moving) override;
};

} // namespace mavik
