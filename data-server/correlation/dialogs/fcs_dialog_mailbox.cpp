// The posted commands of the correlation dialogs' workers.
#include <data-server/correlation/dialogs/fcs_dialog_mailbox.h>

#include <data-server/core/error_report.h>

namespace ostra {

// Carries commands from worker threads to a listener on the main thread; a posted call holds a
// shared reference to the mailbox, so it must be owned by a shared pointer.
std::shared_ptr<CFcsDialogMailbox> CFcsDialogMailbox::Create() {
    return std::shared_ptr<CFcsDialogMailbox>(new CFcsDialogMailbox());
}

void CFcsDialogMailbox::Attach(Listener listener) {
    std::lock_guard guard(m_lock);
    m_listener = std::move(listener);
}

void CFcsDialogMailbox::Detach() {
    std::lock_guard guard(m_lock);
    m_listener = nullptr;
}

bool CFcsDialogMailbox::Post(std::uint32_t command) {
    return PostToMainThread([self = shared_from_this(), command] { self->deliver(command); });
}

bool CFcsDialogMailbox::PostSnapshotChanged() {
    if (m_snapshotPending.exchange(true))
        return true;
    if (Post(kSnapshotChangedCommand))
        return true;
    // Without this reset, one failed post would suppress all later snapshot messages.
    m_snapshotPending.store(false);
    return false;
}

void CFcsDialogMailbox::deliver(std::uint32_t command) {
    // Cleared before the listener runs, so a snapshot arriving meanwhile posts again.
    if (command == kSnapshotChangedCommand)
        m_snapshotPending.store(false);
    Listener listener;
    {
        std::lock_guard guard(m_lock);
        // Copied so that the listener runs unlocked and may itself call Detach.
        listener = m_listener;
    }
    if (listener)
        listener(command);
}

} // namespace ostra
