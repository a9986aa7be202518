// The hardware root's windows on the Qt layer: message boxes, the database file dialog and the
// boot progress window.
#pragma once

#include <hardware-control/core/hardware_dialogs.h>

class QWidget;

namespace mavik {

// Boxes and dialogs follow the Qt layer's non-interactive mode (preset answers, logged). The
// progress window is logged there too, as kind "window" with its caption, so that a headless
// run can tell which boot it showed.
class CProgramDialogs : public IHardwareDialogs {
public:
    // `parent` (the main frame, may be null or hidden) owns nothing; it only places windows.
    explicit CProgramDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    void ShowMessage(std::string_view text) override;
    std::string SelectDatabaseFile(std::string_view initialFolder) override;
    std::unique_ptr<IBootProgress> OpenBootProgress(std::string_view caption, int steps) override;

private:
    QWidget* m_parent;
};

} // namespace mavik
