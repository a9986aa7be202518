// What the session root's own pipes reach through the root: its scan set-up, its session
// commands and its documents.
#include <data-server/session/session_root.h>

namespace ostra {

IScanFieldSetup* COstraSessionRoot::ScanFieldSetup() {
    return m_scanSetup ? m_scanSetup->ScanField() : nullptr;
}

ISessionScans* COstraSessionRoot::SessionScans() {
    ISessionCommands* commands = GetSessionCommands();
    return commands ? commands->Scans() : nullptr;
}

ISessionDocumentLinks* COstraSessionRoot::DocumentLinks() {
    ISessionDocuments* documents = Documents();
    return documents ? documents->Links() : nullptr;
}

} // namespace ostra
