// CConfigurationsDialog: "Track Configurations" or "Recording Configurations": the stored
// configurations in a combo box whose edit field takes a new name; "Store" and "Delete" keep the
// dialog open with the list filled again, "Apply" loads the configuration and ends with IDOK,
// "&Close" ends it. It listens to the queued system events while it exists and keeps its place
// ("LoadConfigDlg").
#pragma once

#include <automation/macro-host/dialogs/configurations_model.h>
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_modal_dialog.h>
#include <automation/object-model/events/system_event_listener.h>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kConfigurationsPositionName = "LoadConfigDlg";
inline constexpr int kConfigurationsComboId = 1173;
inline constexpr int kConfigurationsStoreId = 1120;
inline constexpr int kConfigurationsApplyId = 1174;
inline constexpr int kConfigurationsDeleteId = 1175;
inline constexpr int kConfigurationsCloseId = 1;

class CConfigurationsDialog : public CKyrModalDialog, public CSystemEventListener {
public:
    // `track`: the track object of track mode; null for recording configurations.
    CConfigurationsDialog(const IDialogServices& services, QWidget* owner,
                          platform::ComPtr<platform::IDispatch> track);
    ~CConfigurationsDialog() override;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void FillList();
    // The combo's text; Store and Apply make a listed name the selected entry.
    std::string TakeName(bool select);
    void OnStore();
    void OnApply();
    void OnDelete();

    const IDialogServices& m_services;
    platform::ComPtr<platform::IDispatch> m_track;
    std::optional<CConfigurationsModel> m_model;
    int m_selectedIndex = 0;
    CDialogEnrolment m_enrolment{*this, this, kConfigurationsPositionName};
};

} // namespace kyr7vba
