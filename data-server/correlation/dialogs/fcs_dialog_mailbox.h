// What a measuring worker of the correlation dialogs hands to its dialog: commands (the posted
// commands of the dialogs, and "a new snapshot is there") delivered on the application's thread
// to the listener the dialog attached. The worker holds the mailbox by shared pointer, so a
// worker that outlives its dialog posts into a mailbox without listener, and nothing runs.
// Snapshot notices are coalesced: one waits at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace ostra {

// The command that says a new snapshot waits to be painted.
inline constexpr std::uint32_t kSnapshotChangedCommand = 0;

class CFcsDialogMailbox : public std::enable_shared_from_this<CFcsDialogMailbox> {
public:
    using Listener = std::function<void(std::uint32_t command)>;

    static std::shared_ptr<CFcsDialogMailbox> Create();

    // Application's thread.
    void Attach(Listener listener);
    void Detach();

    // Any thread: `command` reaches the listener on the application's thread, behind what was
    // posted before. False when there is no application to post to.
    bool Post(std::uint32_t command);
    // Any thread: kSnapshotChangedCommand, unless one is still on its way.
    bool PostSnapshotChanged();

private:
    CFcsDialogMailbox() = default;
    void deliver(std::uint32_t command);

    std::mutex m_lock; // guards m_listener
    Listener m_listener;
    std::atomic<bool> m_snapshotPending{false};
};

} // namespace ostra
