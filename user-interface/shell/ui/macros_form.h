// MacrosForm: the "Macro Control" window of the main windows' macro command. Page 0 ("Edit
// &Macro") holds the project commands, the macro commands and the recording; page 1 ("Assign
// Macro to &Button") the macro buttons' assignments. The window draws its model
// (macros_form_model.h) after every command and feeds it the person's choices; a change the
// window makes while drawing is no choice and writes nothing. "Close" hides it; the main
// windows' close-down unloads it. User-interface thread only.
#pragma once

#include <user-interface/shell/macros_form_model.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace kyr710 {

class ShellForms;

class MacrosForm : public platform::Form, public IMacrosFormHost {
    Q_OBJECT
public:
    explicit MacrosForm(ShellForms& forms);

    MacrosFormModel& Model() { return m_model; }

    // IMacrosFormHost
    std::optional<std::string> ChooseProjectFile(const std::string& folder) override;
    bool IsMainWindowVisible(EventForm window) override;
    void FillMacroFrame(EventForm window) override;

    platform::PackButton* Close;
    platform::ControlArray<platform::PackRadio> CmdMode;
    std::array<platform::PackFrame*, 2> DefineButtonFrame{};
    // Page 0.
    platform::ComboBox* cbLoadedTitles;
    platform::ComboBox* cbLoadedProjects; // hidden, in step with cbLoadedTitles
    platform::PackButton* CmdNewFile;
    platform::PackButton* CmdLoad;
    platform::PackButton* CmdSave;
    platform::PackButton* CmdSaveAs;
    platform::PackButton* CmdUnload;
    platform::ListBox* LbMacros;
    platform::PackButton* CmdMacroEdit;
    platform::PackButton* CmdMacroRun;
    platform::PackButton* CmdMacroStep;
    platform::PackButton* CmdMacroDelete;
    platform::PackButton* CmdEditor;
    platform::PackFrame* Frame1;
    platform::Label* Label2;
    platform::TextBox* EdMacroName;
    platform::PackButton* CmdStart;
    platform::PackButton* CmdCancel;
    platform::PackButton* CmdStop;
    platform::CheckBox* CbEditOnStop;
    // Page 1.
    platform::ComboBox* CbButtonSelect;
    platform::TextBox* EdButtonMacroText;
    platform::TextBox* EdButtonMacroFile;
    platform::PackButton* CmdButtonFileSelect;
    platform::ComboBox* CbButtonMacroName;
    platform::PackButton* CmdDelete;
    platform::PackButton* CmdApply;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    void BuildPageFrames();
    void BuildProjectPage();
    void BuildButtonPage();
    void Connect();
    // Runs a command of the model (a run-time error is reported) and draws the model.
    void Act(const std::function<void()>& command);
    // A control's signal while the window draws is none of the person's.
    void OnChoice(const std::function<void()>& command);
    void Draw();

    ShellForms& m_forms;
    MacrosFormModel m_model;
    bool m_drawing = false;
};

} // namespace kyr710
