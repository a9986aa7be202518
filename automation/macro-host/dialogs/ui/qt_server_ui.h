// CQtServerUi: what the server shows, as the program installs it (CKyr7VbaServerHost::ui): the
// self-closing message window is the server's own information box and the ratio dialog its own;
// everything else (message boxes, beeps, a macro's input box, the save-file prompt) is the
// program's user interface, which it wraps: a member left to the interface's default would
// answer "cancelled" without asking anybody.
#pragma once

#include <automation/object-model/common/server_ui.h>

namespace platform {
class Clock;
}

namespace kyr7vba {

class IDialogServices;

class CQtServerUi final : public IServerUi {
public:
    // Neither is owned; both must outlive this object. The clock times the information box.
    CQtServerUi(IServerUi& boxes, const IDialogServices& services, platform::Clock& clock);

    void ShowTimedWindow(const std::string& text, std::int32_t seconds,
                         std::string_view positionName) override;
    void Beep(unsigned type) override { m_boxes.Beep(type); }
    int MessageBox(const std::string& text, const std::string& caption, unsigned type,
                   std::int32_t ownerWindow) override {
        return m_boxes.MessageBox(text, caption, type, ownerWindow);
    }
    // Owned by the user interface's main window; what the dialog throws is shown, and cancels.
    int RatioDialog(const platform::ComPtr<platform::IDispatch>& track,
                    const platform::ComPtr<platform::IDispatch>& dataChannel) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText,
                                        std::int32_t ownerWindow) override {
        return m_boxes.InputBox(prompt, title, defaultText, ownerWindow);
    }
    std::optional<std::string> SaveFileDialog(const std::string& caption, const std::string& filter,
                                              const std::string& initialPath,
                                              const std::string& defaultSuffix,
                                              std::int32_t ownerWindow) override {
        return m_boxes.SaveFileDialog(caption, filter, initialPath, defaultSuffix, ownerWindow);
    }

private:
    IServerUi& m_boxes;
    const IDialogServices& m_services;
    platform::Clock& m_clock;
};

} // namespace kyr7vba
