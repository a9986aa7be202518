// The entry points of the server's instrument dialogs.
#include <automation/object-model/system-objects/dialog_entries.h>

#include <automation/macro-host/kyr7vba_app.h>

#include <functional>
#include <utility>

namespace kyr7vba {

namespace {
// Destroys a modeless dialog; its `gone` call then clears the handle, which is cleared here too
// in case the window was already gone without saying so.
void DestroyDialog(std::shared_ptr<IModelessDialog>& dialog) {
    // The slot is emptied before Destroy runs, so a `gone` call from inside it finds nothing left
    // to clear, and `held` keeps the dialog alive until Destroy returns.
    if (const std::shared_ptr<IModelessDialog> held = std::exchange(dialog, nullptr))
        held->Destroy();
}
} // namespace

// Without a flag of its own the object shares the process-wide one. A flag passed in is kept by
// pointer and has to outlive this object.
CDialogEntries::CDialogEntries(std::shared_ptr<const IDialogHost> host, bool* passwordSkip)
    : m_host(std::move(host)),
      m_passwordSkip(passwordSkip != nullptr ? passwordSkip : &ProcessPasswordSkip()) {}

CDialogEntries::~CDialogEntries() {
    DestroyToolDialogs();
}

bool& CDialogEntries::ProcessPasswordSkip() {
    static bool skip = false;
    return skip;
}

// Needs a host with an application; the public entry points check both before they get here.
std::int32_t CDialogEntries::ParentWindow() const {
    return m_host->Application()->HostWindow();
}

template <class Make>
bool CDialogEntries::ShowModeless(Slot slot, Make make) {
    // The slot is a pointer to a member of OpenDialogs, so one routine serves both laser dialogs
    // and the stage dialog.
    std::shared_ptr<IModelessDialog>& dialog = (*m_open).*slot;
    if (!dialog) {
        // The callback holds a weak pointer and the slot, not `this`, so a dialog that reports its
        // end after the open dialogs are gone touches nothing.
        std::weak_ptr<OpenDialogs> open = m_open;
        dialog = make(ParentWindow(), [open, slot] {
            if (const auto still = open.lock())
                ((*still).*slot).reset();
        });
        // The slot stays empty when no dialog could be made, so the next call tries again.
        if (!dialog)
            return false;
    }
    // Read before ShowOnTop, which would change the answer. The first call for a dialog thus
    // normally gives false, a repeated one true while it is still on screen.
    const bool wasVisible = dialog->IsVisible();
    dialog->ShowOnTop();
    return wasVisible;
}

bool CDialogEntries::ShowLaserDialog() {
    if (!m_host || m_host->Application() == nullptr)
        return false;
    // Asked on each call. The two kinds have separate slots, so a changed answer opens the other
    // dialog and leaves the first one as it is.
    const bool compact = m_host->IsVeltanLaserModule();
    const LaserDialogKind kind = compact ? LaserDialogKind::Compact : LaserDialogKind::Full;
    return ShowModeless(compact ? &OpenDialogs::compactLaser : &OpenDialogs::laser,
                        [&](std::int32_t parent, std::function<void()> gone) {
                            return m_host->Dialogs().CreateLaserDialog(kind, parent,
                                                                       std::move(gone));
                        });
}

bool CDialogEntries::ShowStageControlDialog(bool show) {
    if (!m_host || m_host->Application() == nullptr)
        return false;
    // Hiding destroys the dialog, and the next show makes a new one. The answer is true even when
    // none was open.
    if (!show) {
        CloseStageDialog();
        return true;
    }
    return ShowModeless(&OpenDialogs::stage, [&](std::int32_t parent, std::function<void()> gone) {
        return m_host->Dialogs().CreateStageDialog(parent, std::move(gone));
    });
}

bool CDialogEntries::DoPasswordCheckDialog() {
    if (!m_host || m_host->Application() == nullptr)
        return false;
    if (*m_passwordSkip)
        return true;
    const PasswordDialogResult result = m_host->Dialogs().RunPasswordDialog(ParentWindow());
    if (result.passwordAccepted && result.dontAskAgain)
        *m_passwordSkip = true;
    // OK with a wrong password grants nothing.
    return result.endedWithOk && result.passwordAccepted;
}

bool CDialogEntries::ShowScannerCalibrationDialog() {
    if (!m_host || m_host->Application() == nullptr)
        return false;
    return m_host->Dialogs().RunScannerCalibrationDialog(ParentWindow());
}

std::int32_t CDialogEntries::SelectChannelColor(std::int32_t left, std::int32_t top,
                                                std::int16_t& success) {
    // Set before the checks, so an early return also leaves a defined 0 for the caller.
    success = 0;
    if (!m_host || m_host->Application() == nullptr)
        return 0;
    const ChannelColorResult result =
        m_host->Dialogs().RunChannelColorDialog(ParentWindow(), left, top);
    if (result.endedWithOk)
        success = 1;
    // The colour is returned after a cancel too, so `success` is what tells the caller whether it
    // was chosen.
    return result.color;
}

bool CDialogEntries::LoadSaveConfiguration(std::int16_t isTrackConfig,
                                           platform::ComPtr<platform::IDispatch> track) {
    if (!m_host || m_host->Application() == nullptr)
        return false;
    // The track is checked before the dialog opens. With isTrackConfig 0 it is ignored, and the
    // dialog gets no track.
    if (isTrackConfig != 0 && !m_host->IsServerTrack(track.get()))
        return false;
    // The dialog holds the track (its own reference) while it runs.
    m_host->Dialogs().RunConfigurationsDialog(ParentWindow(),
                                              isTrackConfig != 0 ? std::move(track) : nullptr);
    // Says that the dialog ran, not what the user did in it.
    return true;
}

void CDialogEntries::CloseStageDialog() {
    DestroyDialog(m_open->stage);
}

void CDialogEntries::DestroyLaserDialogs() {
    DestroyDialog(m_open->laser);
    DestroyDialog(m_open->compactLaser);
}

void CDialogEntries::DestroyToolDialogs() {
    DestroyLaserDialogs();
    CloseStageDialog();
}

} // namespace kyr7vba
