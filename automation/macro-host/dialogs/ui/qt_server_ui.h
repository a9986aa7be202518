// CQtServerUi: what the server shows, as the program installs it (CKyr7VbaServerHost::ui): the
// self-closing message window is the server's own information box and the ratio dialog its own;
// message boxes and beeps are those of the program's user interface, which it wraps.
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

private:
    IServerUi& m_boxes;
    const IDialogServices& m_services;
    platform::Clock& m_clock;
};

} // namespace kyr7vba
