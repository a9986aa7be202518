// The integrator panel (User_Integrators) without its window: one signal integrator with its
// integration time (typed in µs, written at once), the gain correction and mode bits the hardware
// program derives from it, the first signal processor's mean pixel value, and the calibration of
// the four ranges (integrator_calibration.h), which runs eight single scans and, online, stores
// the slopes and offsets into every integrator of the system.
//
// Times are typed as digits with "." as the decimal separator, at most two decimals, from 0 to
// 100 µs; any other text (a sign, an exponent, blanks) brings the last accepted one back and
// writes nothing.
//
// States: idle (Calibrate enabled, Cancel disabled) --Calibrate()--> calibrating (Calibrate
// disabled, Cancel enabled; the form's tabs and chooser are held, HoldsForm()) --any exit-->
// idle. While calibrating the panel waits for each measurement scan's end without a time limit,
// letting window messages run, so that Cancel can stop the scan. A result that is not a number (the
// same signal at both times of a range) ends the calibration with a message and stores nothing;
// storing stops at the first integrator that refuses and names it. The calibration leaves the
// integrator at the last time written. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>
#include <user-interface/hardware-admin/integrator_calibration.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kyr710 {

struct ShellState;

inline constexpr const char* kSignalTooLowText = "Signal too low, increase gain";
inline constexpr double kLongestIntegrationMicroseconds = 100.0;

// What the panel needs of its window and of the scan procedures.
class IIntegratorPanelHost {
public:
    virtual ~IIntegratorPanelHost() = default;
    // One pass of the window-message loop.
    virtual void DoEvents() = 0;
    // The offline boot's wait after a scan start, letting window messages run.
    virtual void Pause(std::chrono::milliseconds time) = 0;
    virtual void StartSingleScan() = 0;
    virtual void StopScan() = 0;
    virtual bool IsScanning() = 0;
    // The standard box with only OK.
    virtual void MessageBox(const std::string& text) = 0;
};

// The typed time text after the change handling: what the box shows and, when accepted, the time
// in µs to write.
struct TimeTextEdit {
    std::string shown;
    std::optional<double> accepted;
};
TimeTextEdit EditIntegrationTimeText(const std::string& text, const std::string& lastAccepted);

class IntegratorPanelModel final : public AdminPanelModel {
public:
    struct Display {
        std::string time; // ITime
        std::string mode; // Mode, in hexadecimal or binary
        bool modeBin = false;
        std::string gainCorrection;
        std::string mean;
        std::string integratorMode; // the mode of the running step, "&H" and a hex digit
        bool calibrateEnabled = true;
        bool cancelEnabled = false;
        bool calibrationVisible = true;
        std::array<std::string, kIntegratorRanges> k{};
        std::array<std::string, kIntegratorRanges> b{};
    };

    IntegratorPanelModel(ShellState& state, AdminPanelShared& shared);

    void SetHost(IIntegratorPanelHost* host) { m_host = host; }
    ScanFkt* ScanProcedures() { return Shared().scans; }
    // Called when a calibration begins or ends, so that the form holds or frees its tabs.
    void SetHoldChanged(std::function<void()> changed) { m_holdChanged = std::move(changed); }

    void Choose(const PanelChoice& choice) override;
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    void Timer() override {}
    bool HoldsForm() const override { return m_calibrating; }

    // ---- what a person does ----
    void EditTime(const std::string& text);
    void ClickHex();
    void ClickBin();
    void Calibrate();
    void Cancel();

    const Display& Shown() const { return m_display; }
    const std::string& LastTimeText() const { return m_lastTimeText; }
    bool Calibrating() const { return m_calibrating; }

private:
    void RefreshValues();
    void ShowMode();
    void SetTime(const std::string& text);
    void SetCalibrationMode(std::int32_t mode);
    void MeasureMeanValue();
    void RunCalibration();
    void ShowResults(const IntegratorCalibration& fit);
    void StoreResults(const IntegratorCalibration& fit);
    void EmptyResults();
    void SetCalibrating(bool calibrating);

    ShellState& m_state;
    IIntegratorPanelHost* m_host = nullptr;
    std::function<void()> m_holdChanged;
    Object m_integrator;
    Object m_dsp;
    std::string m_name;
    std::string m_lastTimeText;
    bool m_timeChangeEnabled = false;
    std::int32_t m_modeBits = 0;
    bool m_cancelRequested = false;
    bool m_calibrating = false;
    std::int32_t m_calibrationMode = 0;
    double m_measuredTime = 0;
    double m_measuredMean = 0;
    Display m_display;
};

} // namespace kyr710
