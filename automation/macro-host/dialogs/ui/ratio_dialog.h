// CRatioDialog: "Ratio calculation", the ratio settings of one data channel of the ratio track:
// three formula rows, one per ratio type, each opened by its radio button, whose lists of one
// source and edits of one constant always show the same value. OK writes the settings, Cancel
// writes nothing. A constant that is no number is refused with a beep and shows its previous
// value again. Without active scan channels the dialog ends with Cancel before it is shown. It
// listens to the queued system events while it exists and keeps its place ("RatioDlg").
#pragma once

#include <automation/macro-host/dialogs/ratio_model.h>
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_modal_dialog.h>
#include <automation/object-model/events/system_event_listener.h>

#include <optional>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kRatioPositionName = "RatioDlg";
inline constexpr int kRatioTypeRadioIds[] = {1089, 1097, 1098};
inline constexpr int kRatioSource1ListIds[] = {1082, 1088, 1095, 1100};
inline constexpr int kRatioSource2ListIds[] = {1084, 1091, 1099, 1101};
inline constexpr int kRatioK1EditIds[] = {1083, 1090, 1096, 1102};
inline constexpr int kRatioK2EditIds[] = {1085, 1092};
inline constexpr int kRatioK3EditIds[] = {1086, 1093, 1103};
inline constexpr int kRatioK4EditIds[] = {1087, 1094, 1104};
inline constexpr int kRatioOkId = 1;
inline constexpr int kRatioCancelId = 2;

class CRatioDialog : public CKyrModalDialog, public CSystemEventListener {
public:
    // `track` (IOleTrack) and `channel` (IOleDataChannel) of the current recording's ratio track.
    CRatioDialog(const IDialogServices& services, QWidget* owner,
                 platform::ComPtr<platform::IDispatch> track,
                 platform::ComPtr<platform::IDispatch> channel);
    ~CRatioDialog() override;

    const CRatioModel& Model() const { return *m_model; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void ShowMembers();
    void LeaveConstant(int k, int editId);

    const IDialogServices& m_services;
    std::optional<CRatioModel> m_model;
    CDialogEnrolment m_enrolment{*this, this, kRatioPositionName};
};

} // namespace kyr7vba
