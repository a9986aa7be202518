// CFcsDocTemplate: the session's correlation documents (resource 5007) and which one of them is
// current: the one last made current while it has a frame, else the one whose frame stands
// highest in the stacking order. It owns its documents: closing one closes its frames and
// deletes it.
//
// The data server's main thread only.
#pragma once

#include <data-server/correlation/model/fcs_document.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

class IFcsDocumentSession;

class CFcsDocTemplate {
public:
    static constexpr std::int32_t kResourceId = 5007;
    // Window title, document name, new-file name, filter text, extension, file type.
    static constexpr const char* kDocumentString =
        "Mirovane 2\nMeasure\nMeasure File\nFCS - Files  (*.fcs)\n.fcs\nFCS - File ";

    explicit CFcsDocTemplate(IFcsDocumentSession* session,
                             CFcsDocument::WindowManagerFactory windows = {})
        : m_session(session), m_windows(std::move(windows)) {}
    // Closes every document.
    ~CFcsDocTemplate();
    CFcsDocTemplate(const CFcsDocTemplate&) = delete;
    CFcsDocTemplate& operator=(const CFcsDocTemplate&) = delete;

    // A new document attached to the session and added here; null (low memory reported) when
    // it cannot be made.
    CFcsDocument* CreateFcsDocument();
    void AddDocument(std::unique_ptr<CFcsDocument> document);
    // Takes the document out (the caller owns it then); null when it is not here.
    std::unique_ptr<CFcsDocument> RemoveDocument(CFcsDocument* document);
    // Closes the document's frames and deletes it, its operations released first.
    void CloseDocument(CFcsDocument* document);
    void CloseAllDocuments();

    bool IsFcsDocument(const CFcsDocument* document) const;
    std::vector<CFcsDocument*> GetDocuments() const;
    CFcsDocument* GetCurrentDocument() const { return m_current; }
    // Makes a document of this template the current one (ignored for any other).
    void MakeCurrent(CFcsDocument* document);
    // The document whose frame stands highest, null when none has a frame.
    void ChooseCurrentDocument();

private:
    IFcsDocumentSession* m_session;
    CFcsDocument::WindowManagerFactory m_windows;
    std::vector<std::unique_ptr<CFcsDocument>> m_documents;
    CFcsDocument* m_current = nullptr;
};

} // namespace ostra
