// The program's windows for what the lasers have to tell the user: the key-switch message and
// the warning at shut-down about lasers that still run or cool.
#pragma once

#include <hardware-control/devices/laser/laser_notices.h>

class QWidget;

namespace mavik {

// Message boxes and the laser warning follow the Qt layer's non-interactive mode (preset
// answers, logged). User-interface thread only.
class CLaserNoticeWindows : public ILaserNotices {
public:
    // `parent` (the main frame, may be null or hidden) owns nothing; it only places windows.
    explicit CLaserNoticeWindows(QWidget* parent = nullptr) : m_parent(parent) {}

    void ShowMessage(std::string_view text) override;
    void ShowLaserWarning(const LaserWarning& warning) override;

private:
    QWidget* m_parent;
};

} // namespace mavik
