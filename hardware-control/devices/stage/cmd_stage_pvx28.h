// The stage controller on a CAN link: every stage command, the lower-limit search included.
#pragma once

#include <hardware-control/devices/stage/cmd_stage.h>

#include <platform/base/clock.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

// Texts go straight to the link (which frames them for the CAN node and checks the answer's
// two-character prefix), without the command lock, the address or its delay. Answers are read
// as decimal or hexadecimal numbers after that prefix, or with AnswerToLong. Targets and
// limits are sent as six upper-case hexadecimal digits: values above 0xFFFFFF as FFFFFF,
// negative values as their low 24 bits.
//
// The accessible flag is set by IsHwAccessible when both axes answered; while it is cleared
// (offline included) each command does what its comment says instead of sending. Mode and busy
// queries are sent whatever the flag.
//
// Threads: the user-interface, update and move threads of the stage interleave on the link,
// which keeps single exchanges whole; AbortFindLimit may come from any thread.
class CCmdStagePvx28 : public CCmdStage {
public:
    CCmdStagePvx28(bool dummy, platform::Clock& clock);

    // Offline: true without traffic (the flag stays cleared).
    bool IsHwAccessible() override;
    // Cleared flag: false.
    bool SetStageMotorParam(std::uint16_t xPole, std::uint16_t xGain, std::uint16_t xZero,
                            std::uint16_t yPole, std::uint16_t yGain, std::uint16_t yZero) override;
    bool SetStageAcceleration(std::int32_t x, std::int32_t y) override;
    // Cleared flag: the last targets, true. A failed axis is reported, the other still asked.
    bool GetStagePosition(std::int32_t* x, std::int32_t* y) override;
    // Cleared flag: true without sending.
    bool SetStagePosition(std::int32_t x, std::int32_t y) override;
    bool GetMode(std::int16_t& value, std::string_view axis, std::int32_t code) override;
    // Cleared flag: false.
    bool SetMode(std::int32_t value, std::string_view axis, std::int32_t code) override;
    bool GetSampleTimer(double& x, double& y) override;
    bool SetStageSpeed(std::uint16_t x, std::uint16_t y) override;
    bool GetStageSpeed(std::int16_t& x, std::int16_t& y) override;
    // Either axis busy (the low byte of its status); an axis that does not answer is not busy.
    bool IsBusy() override;
    // Cleared flag: true without sending.
    bool MoveStageXY(std::int32_t steps, bool xAxis) override;
    bool SetStageZero() override;
    // Cleared flag: true, the value unchanged.
    bool GetUpperLimit(std::int32_t axis, double& value) override;
    bool GetLowerLimit(std::int32_t axis, double& value) override;
    bool SetUpperLimit(std::int32_t axis, double value) override;
    bool SetLowerLimit(std::int32_t axis, double value) override;
    // Cleared flag: (0, 0), true.
    bool GetStageAcceleration(std::int16_t& x, std::int16_t& y);

    // The lower-limit search (stage_lower_limit_search.h); both outputs are needed.
    bool FindLowerLimit(std::int32_t* x, std::int32_t* y) override;
    void AbortFindLimit() override { m_abort = true; }
    bool IsAbortRequested() const { return m_abort.load(); }
    void ClearAbort() { m_abort = false; }

    // A text as it stands, straight to the link; without a link "no Interface".
    bool Send(std::string_view text);
    // A query straight to the link; false without a valid answer.
    bool Query(std::string_view text, std::string& answer);
    // The number after the answer's two-character prefix.
    static std::int32_t DecimalAfterPrefix(std::string_view answer);
    // Six hexadecimal digits of a target or limit.
    static std::string TargetText(std::int64_t steps);

    platform::Clock& GetClock() const { return m_clock; }

private:
    bool sendAll(std::initializer_list<std::string> texts);
    bool readLimit(const char* xText, const char* yText, std::int32_t axis, double& value);
    bool writeLimit(const char* xFormat, const char* yFormat, std::int32_t axis, double value);

    platform::Clock& m_clock;
    std::atomic<bool> m_abort{false};
};

} // namespace mavik
