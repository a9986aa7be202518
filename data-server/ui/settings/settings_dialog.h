// CSettingsDialog: "Settings", where the user edits the data server's program options. One tab
// per panel; the imaging panels, the correlation panels (with or without the offsets panel) or
// both are shown. OK stores every shown control into the options store and saves the store to
// the profile; a few choices (the separate-path boxes, the temporary-path and autosave choices)
// reach the store at the click already and stay there after Cancel.
//
// Path edits are checked and made absolute when they are left, without ever changing the
// process's current directory.
#pragma once

#include <data-server/ui/extended_dialog.h>
#include <data-server/ui/settings/settings_correlation.h>
#include <data-server/ui/settings/settings_panels.h>

#include <array>
#include <string>
#include <vector>

namespace ostra {

class COptionsStore;

class CSettingsDialog : public CExtendedDialog {
    Q_OBJECT
public:
    struct Request {
        const std::vector<std::string>* recentDatabases = nullptr;
        bool withImaging = true;
        settings::ISettingsCorrelation* correlation = nullptr; // non-null: correlation panels
        bool withOffsets = false;
    };

    CSettingsDialog(COptionsStore& store, const Request& request, QWidget* owner = nullptr);

    // Builds and runs the dialog; after OK the store is saved to the profile and the result is
    // true; false after Cancel or when the dialog cannot be built.
    bool Show();
    // Merges the panels of the requested groups into the tab control; false when one fails.
    bool Build();

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    // Enables each rule's controls from the state of the control it depends on.
    void ApplyEnableRules();

private:
    bool IsShown(const settings::Panel& panel) const;
    // Calls `visit` for every control of the shown panels until it returns false; false then.
    template <class F>
    bool ForEachShownControl(F&& visit);
    bool LoadControls();
    bool LoadNumbers();
    void LoadCombo(const settings::PanelControl& control);
    void SetupRadioGroups();
    void ConnectEdits();
    void SizeTabs();
    void StoreAll();
    void StoreControl(const settings::PanelControl& control);
    void StoreCombo(const settings::PanelControl& control);
    void OnClicked(unsigned id);
    void OnPathEditLeft(unsigned id);
    void OnDatabaseComboLeft();
    void SetControlEnabled(unsigned id, bool enabled);

    COptionsStore& m_store;
    Request m_request;
    bool m_pathEdited = false;
    bool m_stored = false; // StoreAll ran
    // The bound numbers, in the order of settings::NumberFields().
    std::vector<std::int32_t> m_wholes;
    std::vector<double> m_reals;
};

} // namespace ostra
