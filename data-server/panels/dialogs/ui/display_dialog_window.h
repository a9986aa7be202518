// CDisplayDialogWindow: the window of a display dialog of an image window, made from its dialog
// description with the frame of the image window as owner. It does what its state asks
// (show, hide, raise, place beside the owner on the owner's screen), tells the owner when it is
// activated (8501) and when it is shown or hidden, and hands the user's changes of bound values
// to the dialog that derives from it. Closing it clears the dialog's request.
#pragma once

#include <data-server/panels/dialogs/display_dialog.h>
#include <data-server/panels/dialogs/display_dialog_placement.h>
#include <data-server/ui/extended_dialog.h>

#include <functional>

class QListWidget;

namespace ostra {

// Posted to the owner frame when a display dialog is activated.
inline constexpr std::int32_t kDisplayDialogActivated = 8501;

// The owner's rectangle and the screen that holds it, on which a dialog is placed.
DialogRect ScreenRectOf(const QWidget& owner);

class CDisplayDialogWindow : public CExtendedDialog, public IDisplayDialogWindow {

public:
    // `visibilityChanged` is told of every show and hide; `post` carries commands to the owner.
    CDisplayDialogWindow(int templateId, CDisplayDialog& state, QWidget* owner);
    ~CDisplayDialogWindow() override;

    void SetVisibilityListener(std::function<void()> changed) { m_changed = std::move(changed); }
    void SetActivationPoster(std::function<void(std::int32_t)> post) { m_post = std::move(post); }
    // Creates the window from its description and binds its values; false when that fails
    // (reported, the window is not made).
    bool CreateWindow();

    // IDisplayDialogWindow
    bool IsDialogWindowVisible() const override { return isVisible(); }
    void ShowDialogWindow(bool show) override;
    void RaiseDialogWindow() override;
    void PlaceBesideOwner(std::int32_t topOffset) override;

    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void onBoundScroll(QWidget* control, bool vertical) override;

protected:
    // The bound values as the user left them: the dialog's state takes the changes.
    virtual void OnBoundValuesEdited() {}
    // The window closes: the request is cleared.
    virtual void OnCloseRequested() { (void)m_state.SetRequested(false); }
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Bound values written by the window itself are not the user's edits.
    bool Refreshing() const { return m_refreshing > 0; }
    // The list box of control `id`; none without it.
    QListWidget* ListControl(unsigned id) const;
    // Hands the row the user chooses in list `id` to `choose`: the selection, not the current
    // row (a list without a selection makes its first row current when it gets the focus,
    // without the user choosing it), and nothing while the window refreshes. False without the
    // list.
    bool ConnectListChoice(unsigned id, std::function<void(int row)> choose);
    struct RefreshScope {
        explicit RefreshScope(CDisplayDialogWindow& w) : window(w) { ++window.m_refreshing; }
        ~RefreshScope() { --window.m_refreshing; }
        RefreshScope(const RefreshScope&) = delete;
        RefreshScope& operator=(const RefreshScope&) = delete;
        CDisplayDialogWindow& window;
    };

private:
    CDisplayDialog& m_state;
    std::function<void()> m_changed;
    std::function<void(std::int32_t)> m_post;
    int m_refreshing = 0;
};

} // namespace ostra
