// The command set of the motor focus on a "RADedover" link, with a text protocol of its own.
#pragma once

#include <hardware-control/devices/focus/cmd_focus.h>

namespace mavik {

// Texts without carriage return, sent directly on the link: "#1?Z" (presence and motion),
// "#1?P" (position), "#1!GF<sign><5 digits>.<2 digits>" (move), "#1!@S" (zero). The stand
// counts 50 motor steps to its unit and the other way round; it has no work position and
// never reports a move in progress.
class CCmdFocusFS : public CCmdFocus {
public:
    explicit CCmdFocusFS(bool dummy);

    bool IsHwAccessible() override;
    bool GetMode(std::int32_t& mode, std::int16_t type) override;
    bool GetFoc(double& steps) override;
    bool SetFoc(double steps) override;
    bool MoveFoc(double steps) override;
    bool SetFocWorkPos(bool work) override;
    bool GetFocWorkPos(std::int32_t& position) override;
    bool ReadTrapezFlag(std::int32_t& moving) override;
    bool GetValue(std::int32_t& value) override;
    bool SetValue(std::int32_t value) override;

    // The move text for a target in motor steps.
    static std::string MoveText(double steps);
};

} // namespace mavik
