// The shell's boxes as the program shows them: the standard message box, and the program's own
// error, information and question boxes (message_forms.h). The information and question boxes
// are the default instances in the slots below; an error box is made for every error, so that an
// error reported while another error box is open opens a second one.
#pragma once

#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/shell_ui.h>
#include <user-interface/shell/ui/message_forms.h>

#include <platform/ui/forms/form_slot.h>

#include <functional>

namespace kyr710 {

class ShellBoxes final : public IShellUi {
public:
    explicit ShellBoxes(ShellState& state);
    // What refreshes the expert main window's tube-slider display when the information box
    // closes while that window is loaded.
    void SetSliderDisplayRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }

    void MessageBox(const std::string& text) override;
    void ErrorBox(const std::string& line1, const std::string& line2) override;
    void InfoBox(const std::string& line1, const std::string& line2) override;
    bool AskBox(const std::string& line1, const std::string& line2) override;
    void KillInfoMessage() override;
    void Beep() override;

    platform::FormSlot<InfoMsgForm> infoMsgForm;
    platform::FormSlot<AskMsgForm> askMsgForm;

private:
    // After the information box has closed, or when closing it found none.
    void InfoMessageClosed();

    ShellState& m_state;
    std::function<void()> m_refresh;
};

} // namespace kyr710
