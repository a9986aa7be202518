// The shared engine's view of the program's engine object: the instrument over its drivers of
// both servers (the invisible scan's lines, the grabbed-byte count, the current channel's
// detector and pinhole, the focus), and the host over its report and clock.
#pragma once

#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>
#include <pinhole/shared/numerical.h>

namespace platform {
class Clock;
}

namespace irisett {

class CPinholeAdjuster;
class IAdjustReport;

namespace internal {

class ProgramInstrument : public pinhole::IAdjustInstrument {
public:
    explicit ProgramInstrument(CPinholeAdjuster& engine) : m_engine(engine) {}

    bool HasRecordingDocument() override;
    bool ScanLine(std::int32_t channel, std::span<std::uint8_t> out) override;
    // The line of the current channel as the data server reports it: the samples per line and
    // the sample format come back into the program's values; an array of fewer bytes than the
    // reported samples (or none) is no line; more samples than `out` holds are cut to it.
    std::int32_t ScanLineSamples(std::int32_t channel, std::span<std::uint8_t> out) override;
    bool BytesGrabbed(std::uint32_t& low) override;
    // The program shows no image of its scan.
    void RedrawImage() override {}
    void SetTitle(std::string_view) override {}
    bool IsScanning() override;
    std::int32_t BootMode() override;

    double DetectorGain() override;
    void SetDetectorGain(double gain) override;
    bool DetectorBusy() override;
    double MinDetectorGain() override;
    double MaxDetectorGain() override;

    bool HasPinhole() override;
    std::int32_t ServoValue(pinhole::Servo servo) override;
    void SetServoValue(pinhole::Servo servo, std::int32_t value) override;
    void SetDiameter(double micrometres) override;
    bool PinholeBusy() override;
    double AiryUnits(std::int32_t wavelengthNm, double diameter) override;
    bool StoreCurrentPosition() override;
    bool MoveToStoredPosition() override;

    bool HasFocus() override;
    double FocusPosition() override;
    void SetFocusPosition(double micrometres) override;
    bool FocusBusy() override;
    void ZeroFocus() override;
    void SetManualFocusWheel(bool on) override;
    bool ManualFocusWheel() override;

private:
    CPinholeAdjuster& m_engine;
};

class ProgramHost : public pinhole::IAdjustHost {
public:
    ProgramHost(CPinholeAdjuster& engine, IAdjustReport& report, platform::Clock& clock)
        : m_engine(engine), m_report(report), m_clock(clock) {}

    void Warn(std::string_view text) override;
    bool AskYesNo(std::string_view text, std::string_view caption) override;
    void Beep() override;
    // The events of the process's host (the program's window).
    void PumpEvents() override;
    // The program's window stops the engine itself (Escape, the STOP button).
    bool EscapePressed() override { return false; }
    void ClearEscape() override {}
    platform::Clock& Clock() override { return m_clock; }

    void ErrorLine(std::string_view text, pinhole::LineColour colour) override;
    void StatusPane(std::string_view text) override;
    void ShowIntensity(double intensity) override;
    void ShowFocus(double micrometres) override;
    void ShowPinholeX(std::int32_t position) override;
    void ShowPinholeY(std::int32_t position) override;
    // Keeps the engine's Airy value as well.
    void ShowAiry(double airyUnits) override;
    void ShowLine(const pinhole::NumVector& line, std::int32_t n) override;
    // An unreliable gain excludes the channel only while an entry is adjusted.
    void ExcludeChannel(std::string_view reason, pinhole::ExclusionCause cause) override;

private:
    CPinholeAdjuster& m_engine;
    IAdjustReport& m_report;
    platform::Clock& m_clock;
};

} // namespace internal
} // namespace irisett
