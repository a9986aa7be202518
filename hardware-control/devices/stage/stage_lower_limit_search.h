// The search for the lower limit switches of the CAN stage controller: a reproducible reference
// for both axes, measured at the switch edges.
#pragma once

#include <hardware-control/core/kyr_object.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <string>

namespace mavik {

class CCmdStagePvx28;
class IStageFocus;

// One search, on the caller's thread, from start to end:
//  1. Stop both axes, switch mode 5 off where it is on, lower the focus to its load position
//     (so that the objective cannot touch the specimen while the stage travels) and note where
//     the stage stands.
//  2. Run both axes towards their lower ends until their switches close (20 s at most).
//  3. At the slowest speed, for x and then y: leave and approach the switch until four releases
//     have been measured; the edge is the mean of releases 2 to 4, or the last release when
//     that mean lies more than 50 steps away from it. Move to the smallest release, then to
//     the edge, and read the position there: the result for that axis.
//  4. Restore mode 5, acceleration and speed, move back to the start and raise the focus again.
//
// A step that fails ends the search: the axes stop, mode 5, acceleration and speed are
// restored, and the focus goes back to its work position; the stage stays where it stopped.
// The reason is reported unless the search was aborted (AbortFindLimit, from any thread, or the
// program window's Escape, which sets the same flag). Every wait polls with a pause and has a
// time limit.
class StageLowerLimitSearch {
public:
    // Poll pause of the busy waits, and their limit (the stage's slowest stop time-out).
    static constexpr std::int64_t kBusyPollMs = 10;
    static constexpr std::int64_t kBusyLimitMs = 300000;
    static constexpr std::int64_t kRunLimitMs = 20000;
    static constexpr std::int64_t kProbeLimitMs = 5000;
    static constexpr std::int64_t kOfflinePauseMs = 100;
    static constexpr std::int32_t kReleases = 4;
    static constexpr std::int32_t kEdgeTolerance = 50;

    explicit StageLowerLimitSearch(CCmdStagePvx28& command) : m_command(command) {}

    // The step counts at the switch edges of x and y; offline true after a pause, outputs
    // untouched.
    bool Run(std::int32_t& x, std::int32_t& y);

    // The edge of four release positions in the order measured.
    static std::int32_t EdgeOf(const std::int32_t (&releases)[kReleases]);

private:
    struct Axis {
        const char* letter;
        bool xAxis;
        bool switchOn = false;
        bool mode5WasOn = false;
        std::int32_t start = 0;
    };

    bool prepare(std::string& reason);
    bool runToSwitches(std::string& reason);
    bool slowDown(std::string& reason);
    bool probe(Axis& axis, std::int32_t& edge, std::string& reason);
    bool complete(std::string& reason);
    bool fail(const std::string& reason);
    void restoreMotion();

    bool readSwitch(Axis& axis, bool& on);
    bool readPosition(const Axis& axis, std::int32_t& steps);
    bool stopBoth();
    // false on an abort or when the stage does not stop within kBusyLimitMs.
    bool waitWhileBusy(std::string& reason);
    bool aborted(std::string& reason) const;

    CCmdStagePvx28& m_command;
    Axis m_x{"X", true};
    Axis m_y{"Y", false};
    std::int16_t m_accelerationX = 0;
    std::int16_t m_accelerationY = 0;
    std::int16_t m_speedX = 0;
    std::int16_t m_speedY = 0;
    // Kept alive for the search once found.
    platform::ComPtr<CKyrObject> m_focusObject;
    IStageFocus* m_focus = nullptr;
    bool m_focusLowered = false;
};

} // namespace mavik
