// What the objective revolver asks of the focus drive: lowering the focus to its load position
// before the turret turns, and the focus mode that switches parfocal correction on the
// Quintelo stand.
#pragma once

#include <cstdint>

namespace mavik {

// Implemented by the item "Focus" of "Mavik Focus"; the revolver finds it by that name.
class IRevolverFocus {
public:
    static constexpr const char* kTable = "Mavik Focus";
    static constexpr const char* kName = "Focus";
    // The focus mode that holds parfocal correction on the Quintelo stand.
    static constexpr std::int16_t kParfocalMode = 6;

    virtual ~IRevolverFocus() = default;
    // Moves to the work position (true) or the load position (false) in the background.
    virtual bool WorkPosition(bool work) = 0;
    virtual bool IsBusy() = 0;
    virtual bool SetFocusMode(std::int16_t mode, std::int16_t type) = 0;
    virtual bool GetFocusMode(std::int16_t& mode, std::int16_t type) = 0;
};

} // namespace mavik
