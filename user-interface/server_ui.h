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
    // A macro's InputBox; without a person at the screen the preset answer of a box with its
    // title or prompt gives the default text (OK) or cancels, and it is logged.
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText,
                                        std::int32_t ownerWindow) override;
    std::optional<std::string> SaveFileDialog(const std::string& caption, const std::string& filter,
                                              const std::string& initialPath,
                                              const std::string& defaultSuffix,
                                              std::int32_t ownerWindow) override;
};

} // namespace kyr710
