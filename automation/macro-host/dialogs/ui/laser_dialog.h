// CLaserDialog: "Laser Control", the modeless window of the system's lasers: a line per laser,
// and for the selected one its maximum power, lines, status, tube current or pump power, the
// state buttons, the output slider and "&Modify" (the laser modify dialog, one per laser
// dialog). It follows the lasers by the queued laser events, writes through the lasers' binding
// and keeps the recording's laser entries in line. It keeps its place ("LaserDlg").
#pragma once

#include <automation/macro-host/dialogs/laser_control_model.h>
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_modeless_dialog.h>
#include <automation/macro-host/dialogs/ui/laser_modify_dialog.h>
#include <automation/object-model/events/system_event_listener.h>

#include <QPointer>

#include <optional>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kLaserCaption = "Laser Control";
inline constexpr const char* kLaserPositionName = "LaserDlg";
inline constexpr int kLaserListId = 1033;
inline constexpr int kLaserFrameId = 1156;
inline constexpr int kLaserMaximumPowerId = 1123;
inline constexpr int kLaserWavelengthId = 1126;
inline constexpr int kLaserStatusId = 1127;
inline constexpr int kLaserTubeCurrentId = 1128;
inline constexpr int kLaserTubeCurrentLabelId = 1162;
inline constexpr int kLaserPumpPowerId = 1131;
inline constexpr int kLaserPumpPowerLabelId = 1164;
inline constexpr int kLaserOnId = 1125;
inline constexpr int kLaserOffId = 1129;
inline constexpr int kLaserStandbyId = 1130;
inline constexpr int kLaserModifyId = 1048;
inline constexpr int kLaserSliderId = 1039;
inline constexpr int kLaserPercentLabelId = 1163;
inline constexpr int kLaserWattLabelId = 1165;
inline constexpr int kLaserMilliWattLabelId = 1166;
inline constexpr int kLaserCloseId = 1;

class CLaserDialog : public CKyrModelessDialog, public CSystemEventListener {
public:
    CLaserDialog(const IDialogServices& services, QWidget* owner);
    ~CLaserDialog() override;

    // The list again, with the selected laser marked and its details shown.
    void FillList();
    CLaserModifyDialog* ModifyDialog() const { return m_modify; }

    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, platform::Variant& value) override;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void ShowDetails();
    void OnModify();

    const IDialogServices& m_services;
    std::optional<CLaserControlModel> m_model;
    QPointer<CLaserModifyDialog> m_modify;
    CDialogEnrolment m_enrolment{*this, this, kLaserPositionName};
    bool m_filling = false;
};

} // namespace kyr7vba
