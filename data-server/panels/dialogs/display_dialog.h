// CDisplayDialog: the state of a modeless display dialog of an image window, apart from its
// window: it is shown only while three conditions hold (the user asked for it, the active view
// offers it, the document's windows have the focus), and it is placed beside its owner frame.
// The window that shows it (a plain dialog until the dialog's own exists) attaches itself and is
// told when to show, hide or move.
#pragma once

#include <cstdint>
#include <functional>

namespace ostra {

// What a change of a show condition does to the dialog's window.
enum class DialogWindowAction { None, Raise, Hide, Show };
// `visible`: the window is shown now; `all`: the three conditions hold; `raising`: the change is
// the user's request, which alone brings a visible dialog to the top.
DialogWindowAction ShowRuleAction(bool visible, bool all, bool raising);

// What the dialog's window does for its state.
class IDisplayDialogWindow {
public:
    virtual ~IDisplayDialogWindow() = default;
    virtual bool IsDialogWindowVisible() const = 0;
    // Shows (and activates) or hides the window; hiding never destroys it.
    virtual void ShowDialogWindow(bool show) = 0;
    virtual void RaiseDialogWindow() = 0;
    // Beside the owner frame, `topOffset` pixels below its top.
    virtual void PlaceBesideOwner(std::int32_t topOffset) = 0;
    // The state changed from outside the window (the views): its controls show it again.
    virtual void RefreshDialogValues() {}
};

class CDisplayDialog {
public:
    CDisplayDialog() = default;
    virtual ~CDisplayDialog() = default;
    CDisplayDialog(const CDisplayDialog&) = delete;
    CDisplayDialog& operator=(const CDisplayDialog&) = delete;

    // Each stores its flag; false when the dialog has no window, else the window is shown
    // exactly while all three hold (ShowRuleAction).
    virtual bool SetRequested(bool on);
    virtual bool SetAvailable(bool on);
    virtual bool SetDocumentActive(bool on);
    // The views' enable operation: whether their display offers the dialog.
    bool Enable(bool on) { return SetAvailable(on); }
    bool IsRequested() const { return m_requested; }
    bool IsAvailable() const { return m_available; }
    bool IsDocumentActive() const { return m_documentActive; }
    bool IsShown() const { return m_requested && m_available && m_documentActive; }

    void PlaceBesideOwner();
    std::int32_t TopOffset() const { return m_topOffset; }

    void AttachWindow(IDisplayDialogWindow* window);
    bool HasWindow() const { return m_window != nullptr; }
    // Where the dialog's commands go: the owner frame.
    void SetCommandTarget(std::function<void(std::int32_t id)> poster) {
        m_poster = std::move(poster);
    }

protected:
    explicit CDisplayDialog(std::int32_t topOffset) : m_topOffset(topOffset) {}
    void PostToOwner(std::int32_t id);
    void RefreshWindow() {
        if (m_window)
            m_window->RefreshDialogValues();
    }

private:
    bool Apply(bool raising);

    bool m_requested = false;
    bool m_available = false;
    bool m_documentActive = false;
    std::int32_t m_topOffset = 0;
    IDisplayDialogWindow* m_window = nullptr;
    std::function<void(std::int32_t)> m_poster;
};

} // namespace ostra
