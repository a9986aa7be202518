// A macro project document: its project file, its IKyr7VbaDoc and what the recorder writes.
#include <automation/macro-host/kyr7vba_doc.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/project_file.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/base/paths.h>
#include <platform/base/strings.h>

namespace kyr7vba {

namespace {

// The caption of the save prompt.
constexpr const char* kSaveAsCaption = "Save As";
constexpr const char* kProjectSuffix = "kvb";
constexpr const char* kMacroExistsBoxText = "Macro allready exist!";

[[noreturn]] void RefuseSet() {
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
      m_header(ProjectFileHeader::Fresh(SeedOf(application))) {}

const platform::DispatchMap& CKyr7VbaDoc::dispatchMap() {
    using I = IKyr7VbaDoc;
    using Self = CKyr7VbaDoc;
    static const platform::DispatchMap map(
        "IKyr7VbaDoc", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::Version>([](Self& self) { return self.m_header.Version(); },
                                               [](Self&, std::int32_t) { RefuseSet(); }),
            platform::bindProperty<I::Author>([](Self& self) { return self.m_header.Author(); },
                                              [](Self&, const std::string&) { RefuseSet(); }),
            platform::bindProperty<I::Revision>([](Self& self) { return self.m_header.Revision(); },
                                                [](Self&, std::int32_t) { RefuseSet(); }),
            platform::bindProperty<I::Created>([](Self& self) { return self.m_header.Created(); },
                                               [](Self&, const std::string&) { RefuseSet(); }),
            platform::bindProperty<I::Modified>([](Self& self) { return self.m_header.Modified(); },
                                                [](Self&, const std::string&) { RefuseSet(); }),
            platform::bindProperty<I::ModifiedAuthor>(
                [](Self& self) { return self.m_header.ModifiedAuthor(); },
                [](Self&, const std::string&) { RefuseSet(); }),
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
    if (auto written = WriteProjectFile(platform::pathFromStored(full), header, image); !written) {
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

bool CKyr7VbaDoc::SaveWithPrompt(bool always) {
    const auto app = m_application.lock();
    if (!app)
        return false;
    std::string path = m_path;
    if (always || path.empty()) {
        auto chosen =
            app->Ui().SaveFileDialog(kSaveAsCaption, kProjectFileFilter, ProposedPath(*app),
                                     kProjectSuffix, app->HostWindow());
        if (!chosen || chosen->empty())
            return false;
        path = std::move(*chosen);
    }
    if (!OnSaveDocument(path))
        return false;
    if (CVbaHostSettings* settings = app->HostSettings())
        settings->SetProjectFilePath(platform::storedFolderPart(m_path));
    return true;
}

bool CKyr7VbaDoc::SaveProject() {
    return SaveWithPrompt(false);
}

bool CKyr7VbaDoc::SaveProjectAs() {
    return SaveWithPrompt(true);
}

void CKyr7VbaDoc::FireDocumentEvent(std::string_view event, std::vector<platform::Variant> args) {
    const platform::ComPtr<CKyr7VbaDoc> keep(this);
    const platform::Status fired = m_project->fireEvent(kDocumentItemName, event, std::move(args));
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
    return app->PostToMainFrame(WM_VBA_RECORD_START, 0,
                                std::make_unique<MacroRequest>(m_title, module, macro, description))
               ? 1
               : 0;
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
