// The program side of the recording windows of a session's documents.
#include <data-server/recording/ui/session_window_host.h>

#include <data-server/recording/document_session.h>
#include <data-server/recording/recording_document.h>

namespace ostra {

CSessionWindowHost::CSessionWindowHost(HostWindowLookup hostWindow, OthersOpenCheck othersOpen,
                                       SessionOptionsLookup options)
    : m_hostWindow(std::move(hostWindow)), m_othersOpen(std::move(othersOpen)),
      m_options(std::move(options)) {}

QWidget* CSessionWindowHost::HostWindow() {
    return m_hostWindow ? m_hostWindow() : nullptr;
}

bool CSessionWindowHost::OtherRecordingDocumentsOpen(const CRecordingDocument& document) {
    return m_othersOpen && m_othersOpen(document);
}

void CSessionWindowHost::OnFrameActivated(CRecordingDocument& document) {
    // A document that left its session keeps its frame until it closes, but is nobody's
    // active document any more.
    if (IDocumentSession* session = document.GetSession())
        session->ActivateDocument(document);
}

COptionsPipe* CSessionWindowHost::SessionOptions(const CRecordingDocument& document) {
    return m_options ? m_options(document) : nullptr;
}

} // namespace ostra
