// CStatusDialogHolder: the session's one scan and system information window, made on first use
// and kept for the session: what the session root's show and query members call.
#pragma once

#include <data-server/recording/ui/status_dialog.h>

#include <functional>
#include <memory>

namespace ostra {

class CStatusDialogHolder {
public:
    using Factory = std::function<std::unique_ptr<CStatusDialog>()>;

    explicit CStatusDialogHolder(Factory make) : m_make(std::move(make)) {}

    // Shows or hides the window; hiding before it was ever made makes nothing and succeeds.
    // False when the window cannot be made.
    bool ShowStatusDialog(bool show);
    bool IsStatusDialogVisible() const { return m_dialog && m_dialog->isVisible(); }
    CStatusDialog* Dialog() const { return m_dialog.get(); }
    // The window, made (and not shown) when there is none yet; null when it cannot be made.
    CStatusDialog* MadeDialog();

private:
    Factory m_make;
    std::unique_ptr<CStatusDialog> m_dialog;
};

} // namespace ostra
