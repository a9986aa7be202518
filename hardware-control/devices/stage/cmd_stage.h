// The command set base of the xy stage: the stage commands, each answering the misuse report
// until a controller model overrides it, and the last targets sent per axis.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <atomic>
#include <cstdint>
#include <string_view>

namespace mavik {

// Positions and limits are controller step counts; speeds and accelerations controller units.
// An axis argument selects x when 0 (limits) or when true (moves); the axis text is "X" or "Y".
//
// Threads: the user-interface, update and move threads of one stage share a set; the last
// targets are atomic.
class CCmdStage : public CCmdObject {
public:
    explicit CCmdStage(const char* className = "CCmdStage") : CCmdObject(className) {}

    virtual bool SetStageMotorParam(std::uint16_t xPole, std::uint16_t xGain, std::uint16_t xZero,
                                    std::uint16_t yPole, std::uint16_t yGain, std::uint16_t yZero);
    virtual bool SetStageAcceleration(std::int32_t x, std::int32_t y);
    // Either output may be null: that axis is not asked.
    virtual bool GetStagePosition(std::int32_t* x, std::int32_t* y);
    virtual bool SetStagePosition(std::int32_t x, std::int32_t y);
    virtual bool GetMode(std::int16_t& value, std::string_view axis, std::int32_t code);
    virtual bool SetMode(std::int32_t value, std::string_view axis, std::int32_t code);
    virtual bool GetSampleTimer(double& x, double& y);
    virtual bool SetStageSpeed(std::uint16_t x, std::uint16_t y);
    virtual bool GetStageSpeed(std::int16_t& x, std::int16_t& y);
    virtual bool IsBusy();
    virtual bool MoveStageXY(std::int32_t steps, bool xAxis);
    virtual bool SetStageZero();
    virtual bool GetUpperLimit(std::int32_t axis, double& value);
    virtual bool GetLowerLimit(std::int32_t axis, double& value);
    virtual bool SetUpperLimit(std::int32_t axis, double value);
    virtual bool SetLowerLimit(std::int32_t axis, double value);
    virtual bool FindLowerLimit(std::int32_t* x, std::int32_t* y);
    virtual void AbortFindLimit();

    // Whether the controller answers the mode and busy queries. A controller without them
    // cannot say when a move has ended, so the stage waits out the travel time instead.
    virtual bool HasStatusQueries() const { return true; }

    bool IsAccessible() const { return m_flag; }
    // An answer read as a decimal number the way the C library's atol reads it: blanks, a sign,
    // digits up to the first other character; saturated to 32 bits, 0 without digits.
    static std::int32_t DecimalAnswer(std::string_view answer);
    std::int32_t GetLastTarget(bool xAxis) const { return xAxis ? m_lastX.load() : m_lastY.load(); }
    void ClearLastTargets() {
        m_lastX = 0;
        m_lastY = 0;
    }

protected:
    void SetLastTarget(bool xAxis, std::int32_t steps) { (xAxis ? m_lastX : m_lastY) = steps; }

    std::atomic<std::int32_t> m_lastX{0};
    std::atomic<std::int32_t> m_lastY{0};
};

} // namespace mavik
