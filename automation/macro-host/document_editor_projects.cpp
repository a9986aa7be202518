// The macro editor's view of the server's project documents.
#include <automation/macro-host/document_editor_projects.h>

#include <automation/macro-host/kyr7vba_app.h>

#include <platform/macro/compile_error.h>

namespace kyr7vba {

// Serves the macro editor by finding, on each call, the open document behind a project. DocumentOf
// compares addresses, so two projects with the same title stay distinct, and it passes over closed
// documents. The calls that take a project go through it and do nothing or report failure when it
// returns null, which covers both a closed project and an application that has gone. The
// application is held weakly and locked anew for each call.
platform::ComPtr<CKyr7VbaDoc>
CDocumentEditorProjects::DocumentOf(const platform::macro::MacroProject& project) const {
    const auto app = m_application.lock();
    if (!app)
        return nullptr;
    for (const auto& document : app->DocTemplate().Snapshot())
        if (!document->IsClosed() && &document->Project() == &project)
            return document;
    return nullptr;
}

std::vector<platform::macro::EditorProject> CDocumentEditorProjects::projects() {
    std::vector<platform::macro::EditorProject> out;
    const auto app = m_application.lock();
    if (!app)
        return out;
    for (const auto& document : app->DocTemplate().Snapshot()) {
        if (document->IsClosed())
            continue;
        // Either source counts as running: the document's own flag, which executeLine sets around
        // an Immediate line, or the project's state.
        out.push_back({&document->Project(), document->GetTitle(), document->IsModified(),
                       document->IsRunning() || document->Project().isRunning()});
    }
    return out;
}

platform::Status CDocumentEditorProjects::setSource(platform::macro::MacroProject& project,
                                                    std::string_view module, std::string source) {
    const auto document = DocumentOf(project);
    if (!document)
        return platform::Error{platform::macro::kCompileErrorCode, "The project is not open"};
    // A refused source returns before the flag below is set, so a failed edit does not mark the
    // document modified.
    if (platform::Status s = project.setModuleSource(module, std::move(source)); !s)
        return s;
    document->SetModifiedFlag(true);
    return {};
}

void CDocumentEditorProjects::markModified(platform::macro::MacroProject& project) {
    if (const auto document = DocumentOf(project))
        document->SetModifiedFlag(true);
}

bool CDocumentEditorProjects::save(platform::macro::MacroProject& project) {
    const auto document = DocumentOf(project);
    // False stands for both no open document and a save that did not succeed.
    return document && document->SaveProject();
}

void CDocumentEditorProjects::run(platform::macro::MacroProject& project, std::string_view macro,
                                  bool stepping) {
    const auto document = DocumentOf(project);
    if (!document)
        return;
    if (stepping)
        document->RequestStep(macro);
    else
        (void)document->RequestRun(macro);
}

platform::macro::LineResult
CDocumentEditorProjects::executeLine(platform::macro::MacroProject& project,
                                     std::string_view line) {
    // These two locals keep the document and the application alive until the line has finished,
    // even if the line itself closes the project.
    const auto document = DocumentOf(project);
    const auto app = m_application.lock();
    if (!document || !app)
        return {platform::macro::LineResult::Kind::ParseFailed,
                platform::Error{platform::macro::kCompileErrorCode, "The project is not open"}};
    // A line may run for long: the Stop Macros window shows, and events reach the project.
    const CVbaHostSettings* settings = app->HostSettings();
    // Decided once and kept, so that MacroStarted and MacroEnded stay paired even if the line
    // changes the setting. No settings or a value of 0 announces the run; a value of 1 does not.
    const bool announced = settings == nullptr || settings->GetDisableStopThread() == 0;
    if (announced)
        app->MacroStarted();
    document->SetRunning(true);
    platform::macro::LineResult result = project.executeLine(line);
    document->SetRunning(false);
    if (announced)
        app->MacroEnded();
    // Stepping switched on during the line must not carry over into the project's next run.
    project.setSingleStep(false);
    return result;
}

} // namespace kyr7vba
