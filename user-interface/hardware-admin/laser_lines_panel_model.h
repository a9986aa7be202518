// The laser-line panel (User_LaserLines) without its window: one line of the laser-line
// collection, keyed by its wavelength: the laser that feeds it and whether that laser is on, the
// attenuator type, the power in percent on a slider that writes as it moves, the channel voltage,
// the line on or off, and the hold of the channel voltage (for a servo line: the scanner shutter
// off). Choose writes back the on state and the power it read, as a person's change would.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kyr710 {

inline constexpr const char* kSetConstCaption = "SetConstChannelVoltage";
inline constexpr const char* kScannerShutterCaption = "ScannerShutter Off";
inline constexpr const char* kNoLaser = "not available";

class LaserLinesPanelModel final : public AdminPanelModel {
public:
    struct Display {
        std::string laser;
        bool laserOn = false;
        double power = 0; // ChannelPower, 0 to 100 %
        std::string channelVoltage;
        bool channelOn = false;
        bool setConst = false;
        std::string setConstCaption = kSetConstCaption;
        std::string attenuatorType;
    };

    explicit LaserLinesPanelModel(AdminPanelShared& shared);

    // The collection and the chooser's text, "488 nm".
    void Choose(const PanelChoice& choice) override;
    // Asks the form to choose again.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override {}
    // What Update asks of the form: its selection repeated (ActualTabControl).
    void SetReselect(std::function<void()> reselect) { m_reselect = std::move(reselect); }

    // ---- what a person does ----
    void ClickChannelOn(bool on);
    // The slider's change notification.
    void MovePower(double percent);
    void ClickSetConst(bool checked);

    std::int32_t Wavelength() const { return m_wavelength; }
    const Display& Shown() const { return m_display; }

private:
    void WriteChannelOn();
    void WritePower();

    Object m_lines;
    std::int32_t m_wavelength = 0;
    std::function<void()> m_reselect;
    Display m_display;
};

// The wavelength of a chooser text: the text without its last three characters (" nm").
std::int32_t LineWavelength(const std::string& entryText);

} // namespace kyr710
