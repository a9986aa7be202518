// User_Pinhole: the pinhole panel's window over its model (pinhole_panel_model.h): the four servo
// sliders with their captions and busy indicators, the filter, objective, diameter, Airy units,
// slice, focus and gain fields with the two up-downs, the position and adjustment buttons, and the
// excitation frame with the laser-line panel. It is the model's host: its error box, the
// message loop, the clock, the prerequisites form InfoPHA, the pinhole library's document and
// the laser-line panel.
#pragma once

#include <user-interface/hardware-admin/pinhole_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>
#include <user-interface/hardware-admin/ui/info_pha.h>

#include <platform/ui/control_array.h>
#include <platform/ui/up_down_control.h>

#include <QPointer>

#include <functional>

namespace kyr710 {

class User_MavikAOM;

class PinholePanel final : public AdminPanelWidget, private IPinholePanelHost {
public:
    PinholePanel(QWidget* parent, PinholePanelModel& model, ShellState& state);
    ~PinholePanel() override;
    void Refresh() override;

    // Closes the prerequisites form when it is shown (the host form's unload).
    void DestroyPrerequisites();
    InfoPHA* Prerequisites() const;
    PinholePanelModel& Model() { return m_model; }
    // The close button and pinhole list of the form that hosts the panel, which the adjustment
    // disables while it runs.
    void SetHostControls(std::function<void(bool)> closeEnabled,
                         std::function<void(bool)> listEnabled) {
        m_hostCloseEnabled = std::move(closeEnabled);
        m_hostListEnabled = std::move(listEnabled);
    }

    std::array<BusyIndicator*, kPinholeServoCount> PhSta{};
    std::array<platform::Label*, kPinholeServoCount> LblServo{};
    std::array<platform::PackSlider*, kPinholeServoCount> PhSld{};
    platform::PackButton* BtnSavePos;
    platform::PackButton* BtnMovePos;
    platform::PackButton* BtnAdjust;
    platform::CheckBox* ChkFastAdjust;
    platform::PackStaticText* PhEdtFlt;
    platform::PackStaticText* PhEdObj;
    platform::PackStaticText* PhEdtDiaPos;
    platform::PackStaticText* PhEdtAiry;
    platform::PackStaticText* PhEdtSlice;
    platform::Label* LblFocus;
    platform::PackStaticText* EdtFocus;
    platform::UpDownControl* UpDownFocus;
    platform::Label* LblGain;
    platform::PackStaticText* EdtGain;
    platform::UpDownControl* UpDownGain;
    platform::PackButton* BtnExcitation;
    platform::PackFrame* Lines;
    User_MavikAOM* LinesCtrl;
    platform::PackButton* BtnCloseLines;
    platform::PackButton* BtnLaser;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // IPinholePanelHost
    void ErrorBox(const ErrorBoxText& box) override;
    void DoEvents() override;
    std::chrono::steady_clock::time_point Now() override;
    PrerequisitesAnswer AskPrerequisites() override;
    Object CreateAdjuster() override;
    void LinesInit(Object& track) override;
    void LinesSetVisible(bool visible) override;
    void LinesUpdate(std::int32_t code, const std::string& name, std::int32_t subCode,
                     const platform::Variant& value) override;
    void SetHostCloseEnabled(bool enabled) override {
        if (m_hostCloseEnabled)
            m_hostCloseEnabled(enabled);
    }
    void SetHostListEnabled(bool enabled) override {
        if (m_hostListEnabled)
            m_hostListEnabled(enabled);
    }

    PinholePanelModel& m_model;
    std::function<void(bool)> m_hostCloseEnabled;
    std::function<void(bool)> m_hostListEnabled;
    QPointer<InfoPHA> m_infoPHA;
};

} // namespace kyr710
