// FcsExpertMainFrm: the main window of expert mode on a system whose only instrument is the
// correlation unit: its menu bar, the row of five page selectors and one visible page of command
// buttons, twelve macro buttons (macro_buttons.h) and three radios that show and switch the tube
// slider (fcs_expert_main.h). Its commands are rows of FcsExpertCommandTable(), most of them a
// member of the correlation module. Closing it ends expert mode and shows the switchboard; it
// cannot be refused. On a system with both instruments it is loaded hidden by the first slider
// event and its radios follow the slider unseen.
#pragma once

#include <user-interface/shell/expert_commands.h>
#include <user-interface/shell/fcs_expert_main.h>
#include <user-interface/shell/macro_buttons.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <array>
#include <map>
#include <string>

class QMenuBar;
class QAction;

namespace kyr710 {

class ShellForms;
struct FullEvent;

class FcsExpertMainFrm : public platform::Form,
                         public IExpertCommandWindow,
                         public ISliderRadios,
                         public IMacroButtonControls {
    Q_OBJECT
public:
    explicit FcsExpertMainFrm(ShellForms& forms);

    // Labels the macro buttons and their menu items from their stored assignments.
    void FillMacroFrame();
    // IMacroButtonControls
    int MacroButtonCount() const override { return kFcsMacroButtons; }
    void ShowMacroButton(int index, const std::string& caption, bool enabled) override;
    void ShowMacroMenuItem(int index, const std::string& caption, bool visible) override;
    // Every page `width` twips wide, captionless and hidden; page 0 current.
    void InitFcsFrameButtons(int width);
    void DisplayFcsButtons(int page);
    void CalculateFcsMainWindow();
    void DisplayShutterState();
    // A property event: the three sliders' refresh the tube-slider radios.
    void Update(const FullEvent& event);

    int CurrentPage() const { return m_currentPage; }
    // The window's height as designed (twips): the title and menu bar, a page and the selectors.
    int DesignHeight() const { return m_designHeight; }
    int DesignWidth() const { return FcsMainWindowWidth(); }

    // IExpertCommandWindow
    void ExitWindow() override;
    bool OpenDocument(const std::filesystem::path& file) override;
    // ISliderRadios
    bool IsSelected(int index) const override { return RbFcsKyrMode[index]->value(); }
    void SetSelected(int index, bool selected) override { RbFcsKyrMode[index]->setValue(selected); }

    QWidget* Control(const std::string& name) const;
    QAction* MenuItem(const std::string& name) const;
    platform::PackFrame* FcsMainFrame(int page) const { return m_pages.at(page); }

    platform::ControlArray<platform::PackRadio> RbFcsKyrMode;
    platform::ControlArray<platform::PackButton> CmdMacro;
    platform::MenuArray MnuFcsMacroItem;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    void BuildMenus();
    void BuildButtonBar();
    void BindCommands();
    // CmdMacro(i) and MnuFcsMacroItem(i) run the macro of button i.
    void BindMacroButtons();
    void RunCommand(const ExpertCommand& command);

    ShellForms& m_forms;
    QMenuBar* m_menuBar;
    QWidget* m_buttonBar;
    platform::PackFrame* m_radioFrame = nullptr;
    std::array<platform::PackFrame*, kFcsPageCount> m_pages{};
    std::map<std::string, QWidget*> m_controls;
    std::map<std::string, QAction*> m_menuItems;
    int m_currentPage = 0;
    int m_designHeight = 0;
    FcsSliderDisplay m_slider;
    FcsExpertMain m_model;
};

} // namespace kyr710
