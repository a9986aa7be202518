// The stage controller on a serial line: positions, speeds, motor parameters and acceleration.
#pragma once

#include <hardware-control/devices/stage/cmd_stage.h>

#include <platform/base/clock.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

class CInterfaces;

// Every text ends in ";" (the attention text "!!!" aside) and is written after a pause of
// 100 ms; answers are read up to a carriage return within 1000 ms. Numbers are decimal.
// The controller has no mode, busy, zero or limit commands and no limit search: those
// operations answer the base's misuse report, and HasStatusQueries is false.
//
// While the accessible flag is cleared (offline included) the writes answer true without
// sending and a position read answers the last targets with false.
class CCmdStagePvx26 : public CCmdStage {
public:
    static constexpr std::int64_t kPauseMs = 100;
    static constexpr std::int32_t kAnswerTimeoutMs = 1000;
    // The answer to "Xf;" of a controller that can be driven.
    static constexpr std::int32_t kLowestAccessibleAnswer = 108;

    CCmdStagePvx26(bool dummy, platform::Clock& clock);

    bool IsHwAccessible() override;
    bool SetStageMotorParam(std::uint16_t xPole, std::uint16_t xGain, std::uint16_t xZero,
                            std::uint16_t yPole, std::uint16_t yGain, std::uint16_t yZero) override;
    // Low byte, then high byte, per axis.
    bool SetStageAcceleration(std::int32_t x, std::int32_t y) override;
    bool GetStagePosition(std::int32_t* x, std::int32_t* y) override;
    // Only (0, 0) is sent ("XX;"); other values answer true without sending.
    bool SetStagePosition(std::int32_t x, std::int32_t y) override;
    // (64, 64) without traffic.
    bool GetSampleTimer(double& x, double& y) override;
    bool SetStageSpeed(std::uint16_t x, std::uint16_t y) override;
    bool MoveStageXY(std::int32_t steps, bool xAxis) override;
    // Not available: "Yet not implemented" on a driven controller; true while not accessible.
    bool FindLowerLimit(std::int32_t* x, std::int32_t* y) override;
    bool HasStatusQueries() const override { return false; }

    bool SetK1();
    bool SendAttention();
    bool SetXMode(bool on);
    // Writes the text after the pause and releases the line.
    bool SendLine(std::string_view text);
    // Writes the text after the pause and reads the answer; false when the write fails, no
    // answer buffer is given, or the answer is "Error".
    bool SendLineWait4Answer(std::string_view text, std::string* answer);

private:
    CInterfaces* serialLink();
    bool sendAll(std::initializer_list<std::string> texts);

    platform::Clock& m_clock;
};

} // namespace mavik
