/*
 * Shows the laser's notices to the user as modal windows over m_parent. A plain message goes to a
 * message box; a warning opens the cooling dialog, which reaches the laser through a small adapter
 * that lives on the stack until the dialog ends.
 */
#include <hardware-control/app/laser_notice_windows.h>

#include <hardware-control/app/app_texts.h>
#include <hardware-control/app/laser_cooling_dialog.h>
#include <hardware-control/devices/laser/laser_coll.h>

#include <platform/automation/unknown.h>
#include <platform/ui/message_box.h>
#include <platform/ui/modal.h>

namespace mavik {

namespace {
// The warned-about laser as the dialog drives it; held while the dialog is open.
class CoolingLaser final : public ICoolingLaser {
public:
    explicit CoolingLaser(CLaserColl& laser) : m_keep(&laser), m_laser(laser) {}
    bool SelectMode(std::int32_t mode) override { return m_laser.SelectMode(mode); }
    bool LaserMustCooling() override { return m_laser.LaserMustCooling(); }

private:
    // Keeps the laser object alive while the dialog's event loop runs other code.
    platform::ComPtr<CKyrObject> m_keep;
    CLaserColl& m_laser;
};
} // namespace

void CLaserNoticeWindows::ShowMessage(std::string_view text) {
    (void)platform::messageBox(text, texts::kAppTitle, platform::MB_OK, m_parent);
}

void CLaserNoticeWindows::ShowLaserWarning(const LaserWarning& warning) {
    // A warning without a laser shows nothing.
    if (!warning.laser)
        return;
    // Declared before the dialog, which refers to it, so it is destroyed after it.
    CoolingLaser laser(*warning.laser);
    CLaserCoolingDlg dialog(laser, warning.text, warning.laserName, warning.cooling, m_parent);
    (void)platform::runModal(dialog);
}

} // namespace mavik
