// The Macros dialog's lists, buttons and operations over the open macro projects.
#include <automation/macro-host/macro_dialog_model.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>

#include <platform/base/answers.h>
#include <platform/base/strings.h>
#include <platform/macro/macro_project.h>

#include <algorithm>

namespace kyr7vba {

namespace {

// Keeps the dialog's choices as a chain: choosing a project refills the modules, which chooses a
// module, which refills the macros, which chooses a name, which sets the buttons and description.
// Each step ends by calling the next, so a change at any level leaves those below it consistent.
// Operations reach the chosen project through its weak anchor and do nothing once it has closed.
// SetDescription, Create and Delete work while the dialog is open; CarryOut acts on the remaining
// choices after it has closed.
constexpr const char* kOneLineDescription = "A macro description is one line of text.";

void SortNoCase(std::vector<std::string>& names) {
    // Stable, so names that differ only in letter case keep the order in which they were listed.
    std::stable_sort(names.begin(), names.end(), platform::NoCaseLess{});
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The macros of one module, found by the engine's own rules: the module alone in a project.
std::vector<std::string> MacrosOfModule(platform::macro::MacroHost& host,
                                        const platform::macro::MacroProject& project,
                                        const std::string& module) {
    const std::optional<std::string> source = project.moduleSource(module);
    if (!source)
        return {};
    // A scratch project holding a copy of this one module makes the engine list just its macros,
    // and the real project is left untouched. A module that is missing or can't be restored gives
    // an empty list.
    platform::macro::MacroProject alone(host);
    if (!alone.restoreModule(module, *source, platform::macro::ModuleKind::Standard))
        return {};
    return alone.macroNames();
}

} // namespace

CMacroDialogModel::CMacroDialogModel(std::weak_ptr<CKyr7VbaApp> application)
    : m_application(std::move(application)) {
    const auto app = m_application.lock();
    if (!app)
        return;
    for (const auto& document : app->DocTemplate().Snapshot())
        m_projects.push_back(document->GetTitle());
    SortNoCase(m_projects);
    if (!m_projects.empty())
        (void)SelectProject(m_projects.front());
}

CMacroDialogModel::~CMacroDialogModel() = default;

platform::ComPtr<CKyr7VbaDoc> CMacroDialogModel::Project() const {
    const auto anchor = m_project.lock();
    if (!anchor)
        return nullptr;
    return platform::ComPtr<CKyr7VbaDoc>(*anchor);
}

bool CMacroDialogModel::SelectProject(std::string_view title) {
    const auto app = m_application.lock();
    if (!app)
        return false;
    const auto document = app->FindProjectByTitle(title);
    if (!document) {
        app->Ui().Beep(platform::MB_ICONERROR);
        return false;
    }
    // Assigned only after the lookup succeeded, so an unknown title leaves the former project and
    // its lists in place.
    m_project = document->WeakReference();
    m_projectName = document->GetTitle();
    FillModules();
    return true;
}

void CMacroDialogModel::FillModules() {
    m_modules.clear();
    if (const auto document = Project()) {
        for (const platform::macro::ModuleInfo& module : document->Project().modules())
            if (module.kind == platform::macro::ModuleKind::Standard)
                m_modules.push_back(module.name);
    }
    SortNoCase(m_modules);
    // Inserted after the sort so that it stays at position 0 whatever the modules are called;
    // Create counts on the first real module being at position 1.
    m_modules.insert(m_modules.begin(), kAllStandardModules);
    SelectModule(kAllStandardModules);
}

void CMacroDialogModel::SelectModule(std::string_view module) {
    // A name that is not listed falls back to the entry for all modules.
    m_moduleName = Contains(m_modules, module) ? std::string(module) : kAllStandardModules;
    FillMacros();
}

void CMacroDialogModel::FillMacros() {
    m_macros.clear();
    const auto app = m_application.lock();
    if (const auto document = Project(); app && document) {
        if (m_moduleName == kAllStandardModules)
            m_macros = document->Project().macroNames();
        else
            m_macros = MacrosOfModule(app->MacroHost(), document->Project(), m_moduleName);
    }
    SortNoCase(m_macros);
    // Refilling replaces a typed name with the first macro, or with none, and so refreshes the
    // buttons too.
    SetMacroName(m_macros.empty() ? std::string_view() : std::string_view(m_macros.front()));
}

bool CMacroDialogModel::ChosenModuleHas(std::string_view macro) const {
    const auto document = Project();
    if (!document || macro.empty())
        return false;
    return m_moduleName == kAllStandardModules ? document->MacroExist(macro)
                                               : Contains(m_macros, macro);
}

void CMacroDialogModel::SetMacroName(std::string_view name) {
    m_macroName = std::string(name);
    UpdateButtons();
}

void CMacroDialogModel::UpdateButtons() {
    // Everything is reset first, so a name that is empty or whose project has closed leaves only
    // Cancel as the default.
    m_buttons = {};
    m_description.clear();
    m_creating = false;
    if (ChosenModuleHas(m_macroName)) {
        m_buttons.run = m_buttons.stepInto = m_buttons.edit = m_buttons.remove = true;
        m_buttons.defaultButton = kMacroDlgRun;
        if (auto text = Project()->Project().description(m_macroName))
            m_description = std::move(*text);
        return;
    }
    // The name is new to the chosen module, though another module may already have it; Create then
    // leaves the decision to the engine.
    if (!m_macroName.empty() && Project()) {
        m_creating = true;
        m_buttons.create = true;
        m_buttons.defaultButton = kMacroDlgCreate;
    }
}

bool CMacroDialogModel::SetDescription(std::string_view text) {
    const auto app = m_application.lock();
    if (!app)
        return false;
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        app->ShowMessageBox(kOneLineDescription);
        return false;
    }
    m_description = std::string(text);
    const auto document = Project();
    // With no existing macro to store it on, the text stays in the model, where Create picks it
    // up.
    if (m_creating || !document || !ChosenModuleHas(m_macroName))
        return true;
    if (const platform::Status stored = document->Project().setDescription(m_macroName, text);
        !stored) {
        app->ShowMessageBox(stored.message().c_str());
        return false;
    }
    document->SetModifiedFlag(true);
    // The text is already on the macro and leaving the dialog won't take it back, hence "Close".
    m_cancelCaption = kCloseCaption;
    return true;
}

bool CMacroDialogModel::Create() {
    const auto app = m_application.lock();
    const auto document = Project();
    if (!app || !document || m_macroName.empty())
        return false;
    platform::macro::MacroProject& project = document->Project();
    std::string module = m_moduleName;
    // The entry for all modules is no real module. With the list "<All Standard Modules>",
    // "Alpha", "Beta" the macro goes into "Alpha"; with no standard module, into the recorder's
    // default one.
    if (module == kAllStandardModules)
        module = m_modules.size() > 1 ? m_modules[1]
                                      : std::string(platform::macro::kDefaultRecordModule);
    if (const platform::Status made = project.createMacro(module, m_macroName); !made) {
        app->ShowMessageBox(made.message().c_str());
        return false;
    }
    document->SetModifiedFlag(true);
    if (!m_description.empty())
        (void)project.setDescription(m_macroName, m_description);
    return true;
}

bool CMacroDialogModel::Delete() {
    const auto document = Project();
    if (!document || !ChosenModuleHas(m_macroName))
        return false;
    (void)document->ExecuteDelete(m_macroName);
    // ExecuteDelete's result doesn't tell a No from a deletion, so the macro's absence is what
    // counts.
    if (document->MacroExist(m_macroName))
        return false;
    m_macros.erase(std::remove(m_macros.begin(), m_macros.end(), m_macroName), m_macros.end());
    SetMacroName(m_macros.empty() ? std::string_view() : std::string_view(m_macros.front()));
    return true;
}

std::string CMacroDialogModel::QualifiedMacro() const {
    if (m_moduleName == kAllStandardModules)
        return m_macroName;
    // Module "Tools" and macro "Print" give "Tools.Print", which keeps the run to the chosen
    // module.
    return m_moduleName + "." + m_macroName;
}

void CMacroDialogModel::CarryOut(int result) {
    const auto app = m_application.lock();
    // This local reference keeps the document, and the project taken from it below, alive even if
    // the macro closes its own project.
    const auto document = Project();
    if (!app || !document)
        return;
    platform::macro::MacroProject& project = document->Project();
    switch (result) {
    case kMacroDlgStepInto:
    case kMacroDlgRun: {
        if (!ChosenModuleHas(m_macroName))
            return;
        // Set for both results, so a plain Run also switches off stepping left on earlier.
        project.setSingleStep(result == kMacroDlgStepInto);
        document->SetRunning(true);
        // Counted by the Stop Macros window whatever DisableStopThread says; an interrupted run
        // has reset the project already.
        (void)document->ExecuteRun(QualifiedMacro(), CKyr7VbaDoc::Announce::Always);
        // Runs are counted, so this must pair with the call before the run; otherwise the project
        // would go on counting as running.
        document->SetRunning(false);
        project.setSingleStep(false);
        if (const auto& events = app->EventObject())
            events->ThrowEvent(enumEvent::eEventMacroStopped, platform::Variant());
        return;
    }
    case kMacroDlgEdit:
    case kMacroDlgCreate:
        // After Create the macro exists by now, so both results open it the same way; without such
        // a macro the editor is merely shown.
        if (!m_macroName.empty() && document->MacroExist(m_macroName))
            (void)document->ExecuteEdit(m_macroName);
        else
            app->ShowMacroEditor(true);
        return;
    default:
        return;
    }
}

} // namespace kyr7vba
