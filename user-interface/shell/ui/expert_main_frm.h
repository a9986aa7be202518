// ExpertMainFrm: the expert main window, so far its caption, its File and Window menus (the
// recently used databases, Exit, the toolbar and scan-information ticks) and its close-down,
// which ends expert mode and shows the switchboard again.
#pragma once

#include <user-interface/shell/init_functions_modul.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>

class QMenuBar;

namespace kyr710 {

class ShellForms;

class ExpertMainFrm : public platform::Form, public IExpertMainMenus {
    Q_OBJECT
public:
    explicit ExpertMainFrm(ShellForms& forms);

    // IExpertMainMenus
    bool IsStatusTicked() const override { return MnuStatus->isChecked(); }
    bool IsToolBarTicked() const override { return MnuToolBar->isChecked(); }
    void SetToolBarTicked(bool ticked) override { MnuToolBar->setChecked(ticked); }
    void DisplayStatus(bool show) override;
    // The window's size: the menu bar, and the button bar's place below it with the toolbar.
    void CalculateMainWindow() override;
    void ShowMruDatabases(const MruDatabaseMenu& menu) override;
    // The tube-slider display.
    void DisplayShutterState();

    platform::MenuArray MnuOld;
    platform::MenuItem* MnuSpaceold;
    platform::MenuItem* MnuExit;
    platform::MenuItem* MnuToolBar;
    platform::MenuItem* MnuStatus;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    void BuildMenus();
    void OpenRecentDatabase(int index);

    ShellForms& m_forms;
    QMenuBar* m_menuBar;
};

} // namespace kyr710
