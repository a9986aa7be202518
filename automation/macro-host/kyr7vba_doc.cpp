// A macro project document: its project file, its IKyr7VbaDoc and what the recorder writes.
#include <automation/macro-host/kyr7vba_doc.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/project_file.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/events/local_events.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/macro/project_image.h>
#include <platform/macro/run_error.h>

namespace kyr7vba {

namespace {

// The caption of the save prompt.
constexpr const char* kSaveAsCaption = "Save As";
constexpr const char* kProjectSuffix = "kvb";
constexpr const char* kMacroExistsBoxText = "Macro allready exist!";

std::string InvalidMacroNameText(std::string_view macro) {
    return "'" + std::string(macro) +
           "' is no macro name: a name begins with a letter and holds letters, digits and \"_\" "
           "only.";
}
constexpr const char* kMacroMissingBoxText = "Macro not exist!";
constexpr const char* kUnparsableLineText = "Unable to parse expression.";
constexpr const char* kFailedLineText = "Unable to execute expression.";
constexpr const char* kDeleteMacroCaption = "Delete Macro";
constexpr const char* kDeleteMacroQuestion =
    "Are you sure you want to delete the macro:\r\n\r\n'%s' ?";

[[noreturn]] void Kyr7vbaDocRefuseSet() {
    throw platform::DispatchException(kSetNotSupported, kSetNotSupportedText);
}

std::uint32_t SeedOf(const std::weak_ptr<CKyr7VbaApp>& application) {
    const auto app = application.lock();
    return app ? app->Stamps().Seed() : ProjectStamps{}.Seed();
}

} // namespace

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaDoc::Create(std::weak_ptr<CKyr7VbaApp> application) {
    return platform::ComPtr<CKyr7VbaDoc>(new CKyr7VbaDoc(std::move(application)));
}

CKyr7VbaDoc::CKyr7VbaDoc(std::weak_ptr<CKyr7VbaApp> application)
    : m_application(application),
      m_host(application, [this] { return platform::ComPtr<platform::IDispatch>(this); }),
      m_project(std::make_unique<platform::macro::MacroProject>(m_host)),
      m_header(ProjectFileHeader::Fresh(SeedOf(application))),
      m_anchor(std::make_shared<CKyr7VbaDoc* const>(this)) {
    m_host.SetProject(m_project.get());
}

const platform::DispatchMap& CKyr7VbaDoc::dispatchMap() {
    using I = IKyr7VbaDoc;
    using Self = CKyr7VbaDoc;
    static const platform::DispatchMap map(
        "IKyr7VbaDoc", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::Version>([](Self& self) { return self.m_header.Version(); },
                                               [](Self&, std::int32_t) { Kyr7vbaDocRefuseSet(); }),
            platform::bindProperty<I::Author>(
                [](Self& self) { return self.m_header.Author(); },
                [](Self&, const std::string&) { Kyr7vbaDocRefuseSet(); }),
            platform::bindProperty<I::Revision>([](Self& self) { return self.m_header.Revision(); },
                                                [](Self&, std::int32_t) { Kyr7vbaDocRefuseSet(); }),
            platform::bindProperty<I::Created>(
                [](Self& self) { return self.m_header.Created(); },
                [](Self&, const std::string&) { Kyr7vbaDocRefuseSet(); }),
            platform::bindProperty<I::Modified>(
                [](Self& self) { return self.m_header.Modified(); },
                [](Self&, const std::string&) { Kyr7vbaDocRefuseSet(); }),
            platform::bindProperty<I::ModifiedAuthor>(
                [](Self& self) { return self.m_header.ModifiedAuthor(); },
                [](Self&, const std::string&) { Kyr7vbaDocRefuseSet(); }),
        });
    return map;
}

// ---- the document ----

void CKyr7VbaDoc::EnsureDocumentModule() {
    for (const auto& module : m_project->modules())
        if (platform::equalsNoCase(module.name, kDocumentItemName))
            return;
    (void)m_project->restoreModule(kDocumentItemName, {}, platform::macro::ModuleKind::Document);
}

bool CKyr7VbaDoc::OnNewDocument() {
    const auto app = m_application.lock();
    if (!app)
        return false;
    EnsureDocumentModule();
    m_header.SetAuthor(app->Stamps().UserName());
    m_header.SetCreated(app->Stamps().LocalDateTime());
    return true;
}

bool CKyr7VbaDoc::OnOpenDocument(std::string_view path) {
    const auto app = m_application.lock();
    if (!app)
        return false;
    const std::string full = FullProjectPath(path);
    auto content = ReadProjectFile(platform::pathFromStored(full));
    if (!content) {
        if (content.error().code == kUnexpectedProjectFormat)
            ShowError(app->Ui(), kUnexpectedFileFormatText, app->HostWindow());
        else
            app->ReportFileError(CKyr7VbaApp::FileErrorKind::Read, full, content.error().message);
        return false;
    }
    if (auto restored = m_project->restore(content->project); !restored) {
        app->ReportFileError(CKyr7VbaApp::FileErrorKind::Read, full, restored.message());
        return false;
    }
    EnsureDocumentModule();
    m_header = content->header;
    m_items = std::move(content->items);
    m_path = full;
    m_title = WithoutProjectExtension(platform::storedFileNamePart(full));
    m_modified = false;
    FireDocumentEvent(EKyr7VbaDocEvents::Open.name);
    return true;
}

bool CKyr7VbaDoc::OnSaveDocument(std::string_view path) {
    const auto app = m_application.lock();
    if (!app)
        return false;
    const std::string full = FullProjectPath(path);
    const std::string name = WithoutProjectExtension(platform::storedFileNamePart(full));
    ProjectFileHeader header = m_header;
    header.StampSave(app->Stamps().Seed(), app->Stamps().LocalDateTime(), app->Stamps().UserName());
    platform::macro::ProjectImage image = m_project->image();
    if (platform::macro::isIdentifier(name))
        image.name = name;
    if (auto written = WriteProjectFile(platform::pathFromStored(full), header, image, m_items);
        !written) {
        app->ReportFileError(CKyr7VbaApp::FileErrorKind::Write, full, written.message());
        return false;
    }
    m_header = header;
    m_path = full;
    SetProjectName(name);
    m_modified = false;
    return true;
}

void CKyr7VbaDoc::OnCloseDocument() {
    if (m_closed)
        return;
    m_closed = true;
    m_anchor.reset();
    FireDocumentEvent(EKyr7VbaDocEvents::Close.name);
    // Code of the project still on the stack ends at its next statement; the module variables
    // go now, with any reference to this document they hold.
    if (!m_project->requestBreak())
        m_project->reset();
}

void CKyr7VbaDoc::SetProjectName(std::string_view fileName) {
    std::string name = WithoutProjectExtension(fileName);
    if (platform::macro::isIdentifier(name))
        (void)m_project->rename(name);
    m_title = std::move(name);
}

std::string CKyr7VbaDoc::ProposedPath(const CKyr7VbaApp& application) const {
    if (!m_path.empty())
        return m_path;
    const CVbaHostSettings* settings = application.HostSettings();
    const std::string folder = settings != nullptr ? settings->GetProjectFilePath() : std::string();
    return (folder.empty() ? std::string() : platform::toForwardSlashes(folder) + "/") + m_title +
           std::string(kProjectExtension);
}

CKyr7VbaDoc::SaveOutcome CKyr7VbaDoc::SaveWithPrompt(bool always) {
    const auto app = m_application.lock();
    if (!app)
        return SaveOutcome::kFailed;
    std::string path = m_path;
    if (always || path.empty()) {
        auto chosen =
            app->Ui().SaveFileDialog(kSaveAsCaption, kProjectFileFilter, ProposedPath(*app),
                                     kProjectSuffix, app->HostWindow());
        if (!chosen || chosen->empty())
            return SaveOutcome::kCancelled;
        path = std::move(*chosen);
    }
    if (!OnSaveDocument(path))
        return SaveOutcome::kFailed;
    if (CVbaHostSettings* settings = app->HostSettings())
        settings->SetProjectFilePath(platform::storedFolderPart(m_path));
    return SaveOutcome::kSaved;
}

bool CKyr7VbaDoc::SaveProject() {
    return SaveWithPrompt(false) == SaveOutcome::kSaved;
}

CKyr7VbaDoc::SaveOutcome CKyr7VbaDoc::SaveProjectTelling() {
    return SaveWithPrompt(false);
}

bool CKyr7VbaDoc::SaveProjectAs() {
    return SaveWithPrompt(true) == SaveOutcome::kSaved;
}

void CKyr7VbaDoc::FireDocumentEvent(std::string_view event, std::vector<platform::Variant> args) {
    const platform::ComPtr<CKyr7VbaDoc> keep(this);
    const platform::Status fired = m_project->fireEvent(kDocumentItemName, event, std::move(args));
    if (!fired)
        if (const auto app = m_application.lock())
            app->ReportRunError(fired.error());
}

void CKyr7VbaDoc::FireControlEvent(std::string_view object, std::string_view event) {
    const platform::ComPtr<CKyr7VbaDoc> keep(this);
    SetRunning(true);
    const platform::Status fired = m_project->fireEvent(object, event);
    SetRunning(false);
    if (!fired)
        if (const auto app = m_application.lock())
            app->ReportRunError(fired.error());
}

// ---- requests ----

std::int32_t CKyr7VbaDoc::RequestRecordStart(std::string_view module, std::string_view macro,
                                             std::string_view description) {
    const auto app = m_application.lock();
    if (!app || app->IsRecording())
        return 0;
    if (m_project->macroExists(macro)) {
        app->ShowMessageBox(kMacroExistsBoxText);
        return 0;
    }
    // No name takes the next free one; any other must be one the language accepts.
    if (!macro.empty() && !platform::macro::isIdentifier(macro)) {
        app->ShowMessageBox(InvalidMacroNameText(macro).c_str());
        return 0;
    }
    return app->PostToMainFrame(WM_VBA_RECORD_START, 0,
                                std::make_unique<MacroRequest>(m_title, module, macro, description))
               ? 1
               : 0;
}

void CKyr7VbaDoc::RequestRecordEnd(std::int16_t editNow) {
    if (const auto app = m_application.lock(); app && app->IsRecording())
        (void)app->PostToMainFrame(WM_VBA_RECORD_END, static_cast<std::uint16_t>(editNow), nullptr);
}

void CKyr7VbaDoc::RequestRecordCancel() {
    if (const auto app = m_application.lock(); app && app->IsRecording())
        (void)app->PostToMainFrame(WM_VBA_RECORD_CANCEL, 0, nullptr);
}

bool CKyr7VbaDoc::CheckMacro(std::string_view macro) const {
    if (m_project->macroExists(macro))
        return true;
    if (const auto app = m_application.lock())
        app->ShowMessageBox(kMacroMissingBoxText);
    return false;
}

bool CKyr7VbaDoc::Post(std::uint32_t message, std::string_view macro) {
    const auto app = m_application.lock();
    return app &&
           app->PostToMainFrame(message, 0, std::make_unique<MacroRequest>(m_title, "", macro, ""));
}

std::int32_t CKyr7VbaDoc::RequestRun(std::string_view macro) {
    if (m_application.expired() || !CheckMacro(macro))
        return 0;
    return Post(WM_VBA_MACRO_RUN, macro) ? 1 : 0;
}

void CKyr7VbaDoc::RequestEdit(std::string_view macro) {
    if (!m_application.expired() && CheckMacro(macro))
        (void)Post(WM_VBA_MACRO_EDIT, macro);
}

void CKyr7VbaDoc::RequestStep(std::string_view macro) {
    if (!m_application.expired() && CheckMacro(macro))
        (void)Post(WM_VBA_MACRO_STEP, macro);
}

void CKyr7VbaDoc::RequestExecuteLine(std::string_view line) {
    if (!line.empty())
        (void)Post(WM_VBA_EXECUTE_LINE, line);
}

void CKyr7VbaDoc::DeleteMacro(std::string_view macro) {
    if (!m_application.expired() && CheckMacro(macro))
        (void)ExecuteDelete(macro);
}

// ---- carried out for the main frame ----

void CKyr7VbaDoc::SetRunning(bool running) {
    m_runs = std::max(0, m_runs + (running ? 1 : -1));
}

std::int32_t CKyr7VbaDoc::MacroCount() const {
    return static_cast<std::int32_t>(m_project->macroNames().size());
}

std::string CKyr7VbaDoc::MacroName(std::int32_t index) const {
    const std::vector<std::string> names = m_project->macroNames();
    if (index < 0 || static_cast<std::size_t>(index) >= names.size())
        return {};
    return names[static_cast<std::size_t>(index)];
}

std::int32_t CKyr7VbaDoc::RunMacro(std::string_view macro) {
    const platform::ComPtr<CKyr7VbaDoc> keep(this);
    auto result = m_project->run(macro);
    if (result)
        return 0;
    if (const auto app = m_application.lock())
        app->ReportRunError(result.error());
    return result.error().code;
}

std::int32_t CKyr7VbaDoc::ExecuteRun(std::string_view macro, Announce announce) {
    const auto app = m_application.lock();
    if (!app)
        return 1;
    const CVbaHostSettings* settings = app->HostSettings();
    const bool announced = announce == Announce::Always || settings == nullptr ||
                           settings->GetDisableStopThread() == 0;
    if (announced)
        app->MacroStarted();
    const std::int32_t result = RunMacro(macro);
    // Only what was announced ends: the window's count of runs stays true.
    if (announced)
        app->MacroEnded();
    return result;
}

std::int32_t CKyr7VbaDoc::ExecuteEdit(std::string_view macro) {
    if (m_application.expired() || !m_project->macroExists(macro))
        return 1;
    m_designMode = true;
    m_project->setSingleStep(false);
    if (const auto app = m_application.lock())
        app->EditorLink().OpenMacro(*m_project, macro);
    return 0;
}

std::int32_t CKyr7VbaDoc::ExecuteStep(std::string_view macro) {
    if (m_application.expired())
        return 1;
    m_project->setSingleStep(true);
    const std::int32_t result = RunMacro(macro);
    m_project->setSingleStep(false);
    return result;
}

std::int32_t CKyr7VbaDoc::ExecuteLineNow(std::string_view line) {
    const auto app = m_application.lock();
    if (!app)
        return 1;
    const platform::ComPtr<CKyr7VbaDoc> keep(this);
    const platform::macro::LineResult result = m_project->executeLine(line);
    m_project->setSingleStep(false);
    switch (result.kind) {
    case platform::macro::LineResult::Kind::Ran:
        return 0;
    case platform::macro::LineResult::Kind::ParseFailed:
        app->ShowMessageBox(kUnparsableLineText);
        return 1;
    case platform::macro::LineResult::Kind::RunFailed:
        if (result.error.code != platform::macro::kExecutionInterrupted)
            app->ShowMessageBox(kFailedLineText);
        return result.error.code;
    }
    return 1;
}

std::int32_t CKyr7VbaDoc::ExecuteDelete(std::string_view macro) {
    const auto app = m_application.lock();
    if (!app)
        return 1;
    const std::string question = platform::replaceAll(kDeleteMacroQuestion, "%s", macro);
    if (ShowMessage(app->Ui(), question.c_str(), kDeleteMacroCaption,
                    platform::MB_ICONQUESTION | platform::MB_YESNO, 0) != platform::IDYES)
        return 1;
    if (auto deleted = m_project->deleteMacro(macro); !deleted) {
        app->ShowMessageBox(deleted.message().c_str());
        return 1;
    }
    m_modified = true;
    const CTools* tools = app->Tools();
    for (std::int32_t button = 0; tools != nullptr && button < kMacroButtonCount; ++button) {
        if (tools->GetMacroButtonPath(button) != m_path ||
            tools->GetMacroButtonName(button) != macro)
            continue;
        tools->DeleteMacroButton(button);
        ThrowLocalEvent(app->EventObject().get(), enumEvent::eEventMacroButtonChanged);
    }
    return 1;
}

void CKyr7VbaDoc::OnSystemEvent(std::int32_t eventNr, const platform::Variant& param) {
    if (IsRunning() && !m_closed)
        FireDocumentEvent(EKyr7VbaDocEvents::SystemEvent.name, {platform::Variant(eventNr), param});
}

void CKyr7VbaDoc::OnPropertyEvent(std::int32_t eventNr, std::string_view objectName,
                                  std::int32_t propertyNr, const platform::Variant& param) {
    if (IsRunning() && !m_closed)
        FireDocumentEvent(EKyr7VbaDocEvents::FullSystemEvent.name,
                          {platform::Variant(eventNr), platform::Variant(std::string(objectName)),
                           platform::Variant(propertyNr), param});
}

// ---- IMacroRecordTarget ----

void CKyr7VbaDoc::DefaultNames(std::string& module, std::string& macro) const {
    m_project->defaultNames(module, macro);
}

bool CKyr7VbaDoc::MacroExists(std::string_view macro) const {
    return m_project->macroExists(macro);
}

bool CKyr7VbaDoc::BeginMacro(std::string_view module, std::string_view macro) {
    if (!m_project->beginMacro(module, macro).ok())
        return false;
    m_modified = true;
    return true;
}

void CKyr7VbaDoc::AppendLine(std::string_view line) {
    (void)m_project->appendLine(line);
}

void CKyr7VbaDoc::FinishMacro(bool editNow) {
    (void)m_project->finishMacro();
    if (editNow)
        m_designMode = true;
}

void CKyr7VbaDoc::AbandonMacro() {
    m_project->abandonMacro();
}

} // namespace kyr7vba
