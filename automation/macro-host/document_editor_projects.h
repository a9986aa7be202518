// The macro editor's view of the server's project documents: the open documents in opening
// order, a source change or module change marking its document modified, saves with the
// document's prompt, runs and steps posted as the server's macro requests (announced to the
// Stop Macros window, event 1000 after a run), and Immediate lines run with the document marked
// running.
#pragma once

#include <platform/automation/unknown.h>
#include <platform/macro/editor_projects.h>

#include <memory>

namespace kyr7vba {

class CKyr7VbaApp;
class CKyr7VbaDoc;

class CDocumentEditorProjects final : public platform::macro::EditorProjects {
public:
    explicit CDocumentEditorProjects(std::weak_ptr<CKyr7VbaApp> application)
        : m_application(std::move(application)) {}

    std::vector<platform::macro::EditorProject> projects() override;
    platform::Status setSource(platform::macro::MacroProject& project, std::string_view module,
                               std::string source) override;
    void markModified(platform::macro::MacroProject& project) override;
    bool save(platform::macro::MacroProject& project) override;
    void run(platform::macro::MacroProject& project, std::string_view macro,
             bool stepping) override;
    platform::macro::LineResult executeLine(platform::macro::MacroProject& project,
                                            std::string_view line) override;

private:
    // The open document that owns the project; null when none does.
    platform::ComPtr<CKyr7VbaDoc> DocumentOf(const platform::macro::MacroProject& project) const;

    std::weak_ptr<CKyr7VbaApp> m_application;
};

} // namespace kyr7vba
