// CMacroDialogModel: the Macros dialog without its window. It lists the open projects, the
// standard modules of the chosen one (under "<All Standard Modules>") and the macros of the
// chosen module, keeps the typed macro name and description, and says which buttons are enabled
// and which one is the default. What a button asks is carried out here: a description stored on
// the macro as it is typed, a macro created or deleted while the dialog stays open, and, once
// the dialog has closed with Run, Step Into, Edit or Create, the run or the editor.
//
// The chosen project is held weakly: a project closed while the dialog is open is no longer
// touched (every operation then does nothing).
//
// States: open (inputs change the lists and buttons) --Close(result)--> closed; CarryOut runs
// once after the close. User-interface thread only.
#pragma once

#include <platform/automation/unknown.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kyr7vba {

class CKyr7VbaApp;
class CKyr7VbaDoc;

// The dialog's control and button numbers, which are also its results.
enum MacroDialogId : int {
    kMacroDlgCancel = 2,
    kMacroDlgMacroName = 1002,
    kMacroDlgModule = 1003,
    kMacroDlgRun = 1004,
    kMacroDlgStepInto = 1005,
    kMacroDlgEdit = 1006,
    kMacroDlgCreate = 1007,
    kMacroDlgDelete = 1008,
    kMacroDlgProject = 1009,
    kMacroDlgDescription = 1010,
};

inline constexpr const char* kMacroDialogPositionName = "MacroDlg";
inline constexpr const char* kAllStandardModules = "<All Standard Modules>";
inline constexpr const char* kCancelCaption = "Cancel";
inline constexpr const char* kCloseCaption = "Close";

struct MacroDialogButtons {
    bool run = false;
    bool stepInto = false;
    bool edit = false;
    bool create = false;
    bool remove = false;
    int defaultButton = kMacroDlgCancel;
    bool operator==(const MacroDialogButtons&) const = default;
};

class CMacroDialogModel {
public:
    // Lists the open projects (sorted by title, without regard to letter case) and chooses the
    // first; with no project open every list stays empty.
    explicit CMacroDialogModel(std::weak_ptr<CKyr7VbaApp> application);
    ~CMacroDialogModel();
    CMacroDialogModel(const CMacroDialogModel&) = delete;
    CMacroDialogModel& operator=(const CMacroDialogModel&) = delete;

    // ---- what the window shows ----
    const std::vector<std::string>& Projects() const { return m_projects; }
    const std::string& ProjectName() const { return m_projectName; }
    // "<All Standard Modules>" first, then the standard modules, sorted.
    const std::vector<std::string>& Modules() const { return m_modules; }
    const std::string& ModuleName() const { return m_moduleName; }
    // The macros of the chosen module (of every standard module under the first entry), sorted.
    const std::vector<std::string>& Macros() const { return m_macros; }
    const std::string& MacroName() const { return m_macroName; }
    const std::string& Description() const { return m_description; }
    const std::string& CancelCaption() const { return m_cancelCaption; }
    const MacroDialogButtons& Buttons() const { return m_buttons; }

    // ---- what a person does ----
    // The open project of that title (letter case ignored) becomes the chosen one and the
    // modules are listed again; a title that names none beeps and changes nothing (false).
    bool SelectProject(std::string_view title);
    void SelectModule(std::string_view module);
    // A name chosen from the list or typed: the buttons follow it.
    void SetMacroName(std::string_view name);
    // Stored on the existing macro at once (the Cancel button then reads "Close"); a text with a
    // line break is refused with a message and is not kept (false).
    bool SetDescription(std::string_view text);
    // Makes the typed macro in the chosen module (in the first standard module, else the
    // recorder's default module, under "<All Standard Modules>") with the typed description.
    // A failure shows the engine's reason and the dialog stays open (false).
    bool Create();
    // Asks, then deletes the chosen macro, clearing the macro buttons that run it from this
    // project's file; the first remaining macro is chosen. False when it was not deleted.
    bool Delete();

    // ---- after the dialog has closed with `result` ----
    // Run and Step Into run the macro synchronously (counted by the Stop Macros window in every
    // case, the single-step switch cleared afterwards, event 1000 filed); Edit and Create open
    // the editor at the macro (at the project without a name); anything else does nothing.
    void CarryOut(int result);

private:
    platform::ComPtr<CKyr7VbaDoc> Project() const;
    void FillModules();
    void FillMacros();
    void UpdateButtons();
    // The name the engine runs: "Module.Macro" in a chosen module.
    std::string QualifiedMacro() const;
    bool ChosenModuleHas(std::string_view macro) const;

    std::weak_ptr<CKyr7VbaApp> m_application;
    std::weak_ptr<CKyr7VbaDoc* const> m_project;
    std::vector<std::string> m_projects;
    std::vector<std::string> m_modules;
    std::vector<std::string> m_macros;
    std::string m_projectName;
    std::string m_moduleName;
    std::string m_macroName;
    std::string m_description;
    std::string m_cancelCaption = kCancelCaption;
    MacroDialogButtons m_buttons;
    bool m_creating = false;
};

} // namespace kyr7vba
