// What the automation server shows in this program: its message boxes owned by the window it was
// given, the alert sound, and its self-closing message window.
#pragma once

#include <automation/object-model/common/server_ui.h>

namespace kyr710 {

class ServerUi final : public kyr7vba::IServerUi {
public:
    // A modeless message window on top of the others; it closes itself after `seconds` or with
    // its OK button. Without a person at the screen it is only logged.
    void ShowTimedWindow(const std::string& text, std::int32_t seconds,
                         std::string_view positionName) override;
    void Beep(unsigned type) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type,
                   std::int32_t ownerWindow) override;
};

} // namespace kyr710
