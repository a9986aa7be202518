// The warning that keeps the user from switching the system off while a laser runs or cools.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;

namespace platform {
class PackFrame;
class PackRadio;
class PackStaticText;
} // namespace platform

namespace mavik {

// What the dialog needs of the laser it warns about.
class ICoolingLaser {
public:
    virtual ~ICoolingLaser() = default;
    // 0 off, 1 on, 2 standby.
    virtual bool SelectMode(std::int32_t mode) = 0;
    // The laser needs a cooling time after switching off.
    virtual bool LaserMustCooling() = 0;
};

// Built with the laser, the message and either the laser's name (a running laser: the name and
// the two radio controls are shown; the second switches the laser off) or the cooling-only
// flag (name and radios hidden). Shown modally; OK ends it.
class CLaserCoolingDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kRunningMessage =
        "Don't switch off the system\nlaser still running!\n\n";
    static constexpr const char* kCoolingMessage =
        "Don't switch off the system\nuntil laser cooling is finished!\n[5 min]";

    CLaserCoolingDlg(ICoolingLaser& laser, const std::string& message, const std::string& laserName,
                     bool coolingOnly, QWidget* parent = nullptr);

    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onSwitchOff();

    ICoolingLaser& m_laser;
    QLabel* m_message;
    platform::PackStaticText* m_name;
    platform::PackRadio* m_noAction;
    platform::PackRadio* m_switchOff;
};

} // namespace mavik
