// ExpertMainFrm: the expert main window: its menu bar with every menu and item, and beneath it
// the button bar: the row of page selectors (RadioFrame) and one visible page of command buttons
// (MainFrame(0) to MainFrame(10)), laid out for the system's kind (expert_main_layout.h). Its
// size follows the "&Toolbar" tick; closing it ends expert mode and shows the switchboard. Every
// button and menu item runs its row of the command table (expert_commands.h); the tube-slider
// radios RbKyrMode(0) to RbKyrMode(5) show and choose the slider's position
// (tube_slider_display.h); the sixteen macro buttons run their macros (macro_buttons.h).
#pragma once

#include <user-interface/shell/expert_commands.h>
#include <user-interface/shell/init_functions_modul.h>
#include <user-interface/shell/macro_buttons.h>
#include <user-interface/shell/tube_slider_display.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

class QMenuBar;
class QAction;

namespace kyr710 {

class ShellForms;
struct ExpertSystemKind;
struct FullEvent;

class ExpertMainFrm : public platform::Form,
                      public IExpertMainMenus,
                      public IExpertCommandWindow,
                      public ISliderRadios,
                      public IMacroButtonControls {
    Q_OBJECT
public:
    explicit ExpertMainFrm(ShellForms& forms);

    // IExpertMainMenus
    bool IsStatusTicked() const override { return MnuStatus->isChecked(); }
    bool IsToolBarTicked() const override { return MnuToolBar->isChecked(); }
    void SetToolBarTicked(bool ticked) override { MnuToolBar->setChecked(ticked); }
    void DisplayStatus(bool show) override;
    // Width from the last selector, height from the "&Toolbar" tick.
    void CalculateMainWindow() override;
    void ShowMruDatabases(const MruDatabaseMenu& menu) override;

    // The layout of the system's kind; every page `width` twips wide, hidden; page 0 current.
    void InitFrameButtons(int width);
    // Hides the current page and shows `page`.
    void DisplayButtons(int page);
    int CurrentPage() const { return m_currentPage; }
    // The window's height as the layout gives it (twips): 655 without the button bar, 2275 with.
    int DesignHeight() const { return m_designHeight; }
    // The tube-slider display.
    void DisplayShutterState();
    // A property event; only the sliders' refresh the tube-slider display.
    void Update(const FullEvent& event);
    // The macro buttons of page 8 and the "&Macro" menu, from their stored assignments.
    void FillMacroFrame();
    // IMacroButtonControls
    int MacroButtonCount() const override { return kExpertMacroButtons; }
    void ShowMacroButton(int index, const std::string& caption, bool enabled) override;
    void ShowMacroMenuItem(int index, const std::string& caption, bool visible) override;

    // IExpertCommandWindow
    void ExitWindow() override { Exit(); }
    bool OpenDocument(const std::filesystem::path& file) override;
    // ISliderRadios
    bool IsSelected(int index) const override { return RbKyrMode[index]->value(); }
    void SetSelected(int index, bool selected) override { RbKyrMode[index]->setValue(selected); }

    // A control of the button bar or a menu item (an action) by its name; null for none.
    QWidget* Control(const std::string& name) const;
    QAction* MenuItem(const std::string& name) const;
    platform::PackFrame* MainFrame(int page) const { return m_pages.at(page); }
    platform::PackFrame* RadioFrame() const { return m_radioFrame; }

    platform::ControlArray<platform::PackRadio> RbKyrMode;
    platform::MenuArray MnuOld;
    platform::MenuItem* MnuSpaceold;
    platform::MenuItem* MnuExit;
    platform::MenuItem* MnuToolBar;
    platform::MenuItem* MnuStatus;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    void BuildMenus();
    void BuildButtonBar();
    // Every control and menu item of the command table runs its row.
    void BindCommands();
    void RunCommand(const ExpertCommand& command);
    // CmdMacro(i) and MnuMacroItem(i) run the macro of button i.
    void BindMacroButtons();
    // A combined system's TV radio becomes its TCV radio.
    void InitSliderRadios();
    ExpertSystemKind ReadSystemKind();
    // Saves the position and closes the window (Exit of the page and of the menu).
    void Exit();

    ShellForms& m_forms;
    QMenuBar* m_menuBar;
    QWidget* m_buttonBar;
    platform::PackFrame* m_radioFrame = nullptr;
    std::array<platform::PackFrame*, 11> m_pages{};
    std::map<std::string, QWidget*> m_controls;
    std::map<std::string, QAction*> m_menuItems;
    int m_currentPage = 0;
    int m_designHeight = 0;
    TubeSliderDisplay m_slider;
};

} // namespace kyr710
