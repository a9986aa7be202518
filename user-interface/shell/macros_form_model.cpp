// The "Macro Control" window's logic: the projects and macros of page 0, the buttons of page 1.
#include <user-interface/shell/macros_form_model.h>

#include <user-interface/shell/combo_text.h>
#include <user-interface/shell/fcs_expert_main.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/macro_buttons.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_project_rows.h>

#include <platform/automation/variant.h>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Application;
using kyr7vba::IKyr7Tools;
using Project = kyr7vba::IKyr7VbaProject;

// Keeps the window's view in step with the projects in the macro host and the button assignments
// in the Tools object. Page 0 works on m_project and m_title: selecting a title fetches the
// project's handle and refills the macro list. Page 1 works on m_buttonProject and
// m_buttonProjectPath, and its choices are stored at once while a button is selected. Load must
// come first, because it fills the button list against which SelectButton checks its index. Server
// calls throw in the middle of a method, so the view can be left partly updated.
constexpr const char* kButtonPrefix = "Button";

// A member's answer with its Success out-parameter: the answer when Success came back set.
template <const platform::MemberInfo& Row, class... A>
std::optional<platform::ResultOf<Row>> WhenSucceeded(const Object& object, A&&... args) {
    // Starts at 0, so a server that does not touch it counts as having failed, as does a value
    // that does not convert to an integer. Any nonzero value, 1 or -1 alike, is success. The
    // variable is passed by reference and must be tested only after the call.
    platform::Variant success(std::int16_t{0});
    auto answer = Call<Row>(object, std::forward<A>(args)..., platform::Variant::byRef(success));
    if (success.toI2().valueOr(0) == 0)
        return std::nullopt;
    return answer;
}

// What "Unload" does goes on past a failed call.
template <class Step>
void IgnoringErrors(const Step& step) {
    // Swallows only DispatchException; any other exception still leaves. Steps are wrapped one by
    // one, so a failure in one does not keep the next from running.
    try {
        step();
    } catch (const platform::DispatchException&) {
    }
}

} // namespace

// A system with both IsFCS and IsKYR is not correlation-only: it gets the full set of buttons and
// may record.
bool MacrosFormModel::CorrelationOnly() const {
    return Call<kyr7vba::IKyr7Info::IsFCS>(m_state.kyr7Info) &&
           !Call<kyr7vba::IKyr7Info::IsKYR>(m_state.kyr7Info);
}

std::string MacrosFormModel::ProjectFolder() const {
    return Call<IKyr7Application::ProjectFilePath>(m_state.kyr7App);
}

// Folds a load without success into a null Object, so callers need only one test.
Object MacrosFormModel::LoadedProject(const std::string& path) const {
    auto project = WhenSucceeded<IKyr7Application::ProjectLoad>(m_state.kyr7App, path);
    return project ? *project : Object();
}

// ---- the form ----

void MacrosFormModel::Load() {
    m_view = MacrosFormView{};
    const bool correlationOnly = CorrelationOnly();
    const int buttons = correlationOnly ? kFcsMacroButtons : kExpertMacroButtons;
    // Labels count from 1 while the view and the Tools object count from 0: "Button1" is index 0.
    for (int i = 1; i <= buttons; ++i)
        m_view.buttons.push_back(kButtonPrefix + std::to_string(i));
    m_buttonProjectPath.clear();
    m_view.buttonText = Call<kyr7vba::IKyr7Constants::GetNothingString>(m_state.kyr7Constants);
    RefreshProjectList();
    m_state.open.macrosForm = true;
    SelectPage(0);
    // Macros cannot be recorded on a correlation-only system.
    m_view.recordingEnabled = !correlationOnly;
}

void MacrosFormModel::Unloaded() {
    m_host.FillMacroFrame(EventForm::ExpertMainFrm);
    m_project.reset();
    m_buttonProject.reset();
    m_state.open.macrosForm = false;
}

void MacrosFormModel::SelectPage(int page) {
    m_view.page = page;
    // Runs for either page. Through SelectTitle(0) it also makes the first listed project the
    // current one.
    RefreshProjectList();
}

// ---- page 0 ----

void MacrosFormModel::RefreshProjectList() {
    m_view.titles.clear();
    m_view.title = -1;
    const std::int32_t count = Call<IKyr7Application::ProjectCount>(m_state.kyr7App);
    for (std::int32_t i = 0; i < count; ++i)
        if (auto title = WhenSucceeded<IKyr7Application::ProjectTitle>(m_state.kyr7App, i))
            m_view.titles.push_back(std::move(*title));
    // Filling the list is more than display: selecting entry 0 replaces m_project and m_title and
    // refills the macro list. Callers that want another project current must select it afterwards.
    if (!m_view.titles.empty())
        SelectTitle(0);
}

void MacrosFormModel::SelectTitle(int index) {
    m_view.title = index;
    // The host is asked again because the view's titles date from the last refresh and projects
    // may have been closed since.
    if (Call<IKyr7Application::ProjectCount>(m_state.kyr7App) <= 0)
        return;
    auto title =
        WhenSucceeded<IKyr7Application::ProjectTitle>(m_state.kyr7App, std::int32_t{index});
    if (!title)
        return;
    m_title = std::move(*title);
    if (auto project =
            WhenSucceeded<IKyr7Application::GetProjectObject>(m_state.kyr7App, m_title)) {
        m_project = *project;
        RefreshMacroList();
    }
}

void MacrosFormModel::SelectTitleText(const std::string& title) {
    const int index = SelectComboIndex(m_view.titles, title);
    if (index >= 0)
        SelectTitle(index);
}

void MacrosFormModel::RefreshMacroList() {
    // Cleared before the guard, so a call without a current project leaves an empty list and index
    // -1. UnloadProject relies on this.
    m_view.macros.clear();
    m_view.macro = -1;
    if (!m_project || m_title.empty())
        return;
    const std::int32_t count = Call<Project::MacroNumber>(m_project);
    for (std::int32_t k = 0; k < count; ++k)
        m_view.macros.push_back(Call<Project::MacroName>(m_project, k));
    if (!m_view.macros.empty())
        m_view.macro = 0;
}

void MacrosFormModel::SelectMacro(int index) {
    // An index outside the list becomes -1: with three macros, 3 gives -1. The commands on a macro
    // therefore need only test for a negative index before they use it on the list.
    m_view.macro = index >= 0 && index < static_cast<int>(m_view.macros.size()) ? index : -1;
}

// Needs a current project; callers check m_project first. Say A and B are open and B is current:
// the refresh makes A current, then SelectTitleText("B") fetches B again. That is why the title is
// held in a local, as m_title is overwritten in between.
void MacrosFormModel::ShowCurrentProject() {
    // The refreshed list selects its first project; the project's own title is selected after.
    const std::string title = Call<Project::ProjectName>(m_project);
    m_title = title;
    RefreshProjectList();
    SelectTitleText(title);
}

void MacrosFormModel::NewProject() {
    auto project = WhenSucceeded<IKyr7Application::ProjectNew>(m_state.kyr7App);
    m_project = project ? *project : Object();
    if (m_project)
        ShowCurrentProject();
}

void MacrosFormModel::LoadProject() {
    const auto file = m_host.ChooseProjectFile(ProjectFolder());
    if (!file)
        return;
    // Cancelling the dialog returned above with the current project untouched. From here on it is
    // replaced, and a load that fails leaves none.
    m_project = LoadedProject(*file);
    if (!m_project) {
        m_tools.ShowErrorMessage(kCantLoadMacroProject, *file);
        return;
    }
    ShowCurrentProject();
}

void MacrosFormModel::SaveProject() {
    if (!m_project)
        return;
    (void)Call<Project::Save>(m_project);
    ShowCurrentProject();
}

void MacrosFormModel::SaveProjectAs() {
    if (!m_project)
        return;
    (void)Call<Project::SaveAs>(m_project);
    // The name is read anew from the project's handle, so a title changed by the save reaches the
    // list.
    ShowCurrentProject();
}

void MacrosFormModel::UnloadProject() {
    if (!m_project)
        return;
    std::string path;
    // The path has to be read while the handle is still held, because the host unloads by path and
    // the handle is released on the next line.
    IgnoringErrors([&] { path = Call<Project::ProjectPath>(m_project); });
    m_project.reset();
    IgnoringErrors([&] { Call<IKyr7Application::ProjectUnLoad>(m_state.kyr7App, path); });
    // With handle and title gone, RefreshMacroList only empties its list. RefreshProjectList then
    // makes the first remaining project current, if there is one.
    m_title.clear();
    IgnoringErrors([&] { RefreshMacroList(); });
    IgnoringErrors([&] { RefreshProjectList(); });
}

void MacrosFormModel::EditMacro() {
    if (m_project && m_view.macro >= 0)
        Call<Project::MacroEdit>(m_project, m_view.macros[m_view.macro]);
}

void MacrosFormModel::RunMacro() {
    if (m_project && m_view.macro >= 0)
        Call<Project::MacroRun>(m_project, m_view.macros[m_view.macro]);
}

void MacrosFormModel::StepMacro() {
    if (m_project && m_view.macro >= 0)
        Call<Project::MacroStep>(m_project, m_view.macros[m_view.macro]);
}

void MacrosFormModel::DeleteMacro() {
    if (!m_project || m_view.macro < 0)
        return;
    Call<Project::MacroDelete>(m_project, m_view.macros[m_view.macro]);
    RefreshMacroList();
    RefreshButtonMacroList();
    // The button may have run the deleted macro.
    if (m_view.button >= 0)
        SelectButton(m_view.button);
}

void MacrosFormModel::ShowEditor() {
    (void)Call<IKyr7Application::ShowVBAEditor>(m_state.kyr7App, platform::VARIANT_TRUE);
}

void MacrosFormModel::StartRecording(const std::string& macro) {
    // Recording needs a project to write into; without one the person is told, and nothing is
    // started.
    if (!m_project) {
        m_tools.ShowInfoMessage(kNoLoadedMacroProjects, "");
        return;
    }
    (void)Call<Project::MacroRecordStart>(m_project, macro, std::string());
}

void MacrosFormModel::StopRecording(bool editOnStop) {
    if (!m_project)
        return;
    RefreshMacroList();
    Call<Project::MacroRecordEnd>(m_project, static_cast<std::int16_t>(editOnStop ? 1 : 0));
}

void MacrosFormModel::CancelRecording() {
    if (m_project)
        Call<Project::MacroRecordCancel>(m_project);
}

// ---- page 1 ----

void MacrosFormModel::SelectButton(int index) {
    // An index outside the list means no button, and the fields of page 1 are then left as they
    // are.
    m_view.button = index >= 0 && index < static_cast<int>(m_view.buttons.size()) ? index : -1;
    if (m_view.button < 0)
        return;
    const std::int32_t button = m_view.button;
    const std::string path = Call<IKyr7Tools::MacroButtonPath>(m_state.kyr7Tools, button);
    m_buttonProject = LoadedProject(path);
    if (!m_buttonProject) {
        // The stored values stay until "Delete".
        m_view.buttonProject.clear();
        // Cleared in the view directly; SetButtonCaption would write the empty caption to the
        // stored assignment.
        m_view.buttonCaption.clear();
        // With the path empty, RefreshButtonMacroList stops at its guard before it chooses a
        // macro, so the stored macro name is not overwritten.
        m_buttonProjectPath.clear();
        RefreshButtonMacroList();
        return;
    }
    m_view.buttonProject = Call<Project::ProjectName>(m_buttonProject);
    // Must be set before the refresh below, whose guard returns with an empty list while the path
    // is empty.
    m_buttonProjectPath = path;
    // The refilled list chooses its first macro; the stored one is shown and kept.
    const std::string macro = Call<IKyr7Tools::MacroButtonName>(m_state.kyr7Tools, button);
    // With macros A and B and B stored, this refresh ends in ChooseButtonMacro(0), which stores A.
    // The next two statements put B back in the view and in the Tools object. Reading the stored
    // name only after the refresh would yield A.
    RefreshButtonMacroList();
    m_view.buttonMacro = macro;
    Put<IKyr7Tools::MacroButtonName>(m_state.kyr7Tools, button, macro);
    m_view.buttonCaption = Call<IKyr7Tools::MacroButtonCaption>(m_state.kyr7Tools, button);
}

void MacrosFormModel::RefreshButtonMacroList() {
    m_view.buttonMacros.clear();
    m_view.buttonMacro.clear();
    if (m_buttonProjectPath.empty() || !m_buttonProject)
        return;
    const std::int32_t count = Call<Project::MacroNumber>(m_buttonProject);
    for (std::int32_t k = 0; k < count; ++k)
        m_view.buttonMacros.push_back(Call<Project::MacroName>(m_buttonProject, k));
    // With a button selected this also writes the first macro's name to the Tools object, so a
    // caller that wants to keep the stored name has to read it beforehand.
    if (!m_view.buttonMacros.empty())
        ChooseButtonMacro(0);
}

void MacrosFormModel::SetButtonCaption(const std::string& caption) {
    m_view.buttonCaption = caption;
    // Without a selected button the caption changes in the view only.
    if (m_view.button >= 0)
        Put<IKyr7Tools::MacroButtonCaption>(m_state.kyr7Tools, std::int32_t{m_view.button},
                                            caption);
}

void MacrosFormModel::ChooseButtonMacro(int index) {
    if (index < 0 || index >= static_cast<int>(m_view.buttonMacros.size()))
        return;
    m_view.buttonMacro = m_view.buttonMacros[index];
    if (m_view.button >= 0)
        Put<IKyr7Tools::MacroButtonName>(m_state.kyr7Tools, std::int32_t{m_view.button},
                                         m_view.buttonMacro);
}

void MacrosFormModel::ChooseButtonFile() {
    const auto file = m_host.ChooseProjectFile(ProjectFolder());
    if (!file)
        return;
    m_buttonProject = LoadedProject(*file);
    if (!m_buttonProject) {
        m_tools.ShowErrorMessage(kCantLoadMacroProject, *file);
        return;
    }
    m_buttonProjectPath = *file;
    // The path is stored before the refresh below stores the project's first macro, so the button
    // ends up with the new file and a macro from it. The caption is not changed.
    if (m_view.button >= 0)
        Put<IKyr7Tools::MacroButtonPath>(m_state.kyr7Tools, std::int32_t{m_view.button}, *file);
    m_view.buttonProject = Call<Project::ProjectName>(m_buttonProject);
    RefreshButtonMacroList();
}

void MacrosFormModel::DeleteButton() {
    m_view.buttonProject.clear();
    m_view.buttonCaption.clear();
    // Handle and path go before the refresh, so it only empties the macro list and stores nothing.
    // The assignment itself is removed by the one call at the end.
    m_buttonProject.reset();
    m_buttonProjectPath.clear();
    RefreshButtonMacroList();
    if (m_view.button >= 0)
        (void)Call<IKyr7Tools::MacroButtonDelete>(m_state.kyr7Tools, std::int32_t{m_view.button});
}

void MacrosFormModel::Apply() {
    // Assignments are already stored when they are made; this only redraws them in the main
    // windows that are visible now.
    for (const EventForm window : {EventForm::ExpertMainFrm, EventForm::FcsExpertMainFrm})
        if (m_host.IsMainWindowVisible(window))
            m_host.FillMacroFrame(window);
}

} // namespace kyr710
