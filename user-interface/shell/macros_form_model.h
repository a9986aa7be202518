// MacrosFormModel: the logic of the "Macro Control" window. Its first page makes, loads, saves
// and unloads macro projects, runs, edits, steps and deletes their macros and records new ones;
// its second page assigns a macro to one of the main windows' macro buttons. The form keeps no
// data of its own: the projects live in the automation server (IKyr7Application and its project
// handles), the button assignments are written at once through the Tools object. The model
// holds what the window shows (MacrosFormView); the window draws it after every operation and
// feeds it the person's choices.
//
// States: not loaded --Load--> loaded (page 0 shown) --Unloaded--> not loaded; "Close" only
// hides the window. Operations may throw platform::DispatchException (a run-time error); the
// window reports it. User-interface thread only.
#pragma once

#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

inline constexpr const char* kNoLoadedMacroProjects = "No loaded macro projects.";

// What the model needs around it.
class IMacrosFormHost {
public:
    virtual ~IMacrosFormHost() = default;
    // The open dialog for a "*.kvb" file that must exist, starting in `folder`; none when
    // cancelled.
    virtual std::optional<std::string> ChooseProjectFile(const std::string& folder) = 0;
    // The main window (ExpertMainFrm or FcsExpertMainFrm) is loaded and visible.
    virtual bool IsMainWindowVisible(EventForm window) = 0;
    // Refreshes the main window's macro buttons when it is loaded.
    virtual void FillMacroFrame(EventForm window) = 0;
};

// The window's contents; indexes are -1 where nothing is selected.
struct MacrosFormView {
    int page = 0;
    bool recordingEnabled = true;
    // Page 0: the open projects' titles (cbLoadedTitles, and the hidden cbLoadedProjects).
    std::vector<std::string> titles;
    int title = -1;
    std::vector<std::string> macros; // LbMacros
    int macro = -1;
    // Page 1.
    std::vector<std::string> buttons; // CbButtonSelect: "Button1" ...
    int button = -1;
    std::string buttonText;                // CbButtonSelect's text while no button is selected
    std::string buttonProject;             // EdButtonMacroFile
    std::string buttonCaption;             // EdButtonMacroText
    std::vector<std::string> buttonMacros; // CbButtonMacroName
    std::string buttonMacro;               // its text
};

class MacrosFormModel {
public:
    MacrosFormModel(ShellState& state, Tools& tools, IMacrosFormHost& host)
        : m_state(state), m_tools(tools), m_host(host) {}

    const MacrosFormView& View() const { return m_view; }

    // ---- the form ----
    // The button list (twelve on a correlation-only system, sixteen otherwise), no button
    // selected, the project list, page 0; recording is not offered on a correlation-only system.
    void Load();
    // Forgets the current project and refreshes the expert main window's buttons.
    void Unloaded();
    void SelectPage(int page);

    // ---- page 0 ----
    // The title list's selection: its project becomes the current one, its macros listed.
    void SelectTitle(int index);
    void SelectMacro(int index);
    void NewProject();
    void LoadProject();
    void SaveProject();
    void SaveProjectAs();
    void UnloadProject();
    void EditMacro();
    void RunMacro();
    void StepMacro();
    void DeleteMacro();
    void ShowEditor();
    void StartRecording(const std::string& macro);
    // The macro list is refreshed first, so the new macro shows only at the next refresh.
    void StopRecording(bool editOnStop);
    void CancelRecording();

    // ---- page 1 ----
    // Shows the button's assignment; a project that does not load shows empty fields, its
    // stored values kept.
    void SelectButton(int index);
    // The caption box changed (a person typed): the button's caption is written at once.
    void SetButtonCaption(const std::string& caption);
    // The macro list's choice becomes the button's macro.
    void ChooseButtonMacro(int index);
    void ChooseButtonFile();
    void DeleteButton();
    // Refreshes the macro buttons of the visible main windows.
    void Apply();

private:
    void RefreshProjectList();
    void RefreshMacroList();
    void RefreshButtonMacroList();
    // The title list's entry equal to the text, else its first, as if clicked.
    void SelectTitleText(const std::string& title);
    // After a project command that leaves a current project: its title listed and selected.
    void ShowCurrentProject();
    bool CorrelationOnly() const;
    std::string ProjectFolder() const;
    // The project `path` opened (or found open); null when it did not load.
    Object LoadedProject(const std::string& path) const;

    ShellState& m_state;
    Tools& m_tools;
    IMacrosFormHost& m_host;
    MacrosFormView m_view;
    Object m_project; // the current project
    std::string m_title;
    Object m_buttonProject;
    std::string m_buttonProjectPath;
};

} // namespace kyr710
