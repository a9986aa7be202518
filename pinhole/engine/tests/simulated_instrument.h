// A simulated instrument for the adjustment engine's tests: the line of every read is uniform
// and follows the simulated board's pinhole light model from the present servo values, focus
// and gain. Drives move at once unless told to stay busy; a test may replace the line or the
// readings, make a member fail, and see every value sent.
#pragma once

#include <pinhole/engine/adjust_instrument.h>

#include <hardware-control/dsp/pinhole_light_model.h>

#include <platform/base/clock.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pinhole::test_support {

class SimulatedInstrument : public IAdjustInstrument {
public:
    // Diameter servo v is 4 v µm: 250 is 1000 µm.
    static constexpr double kMicronsPerDiameterStep = 4.0;

    mavik::PinholeLightParameters light;
    std::int32_t bootMode = 1;
    bool scanning = true;
    bool recordingDocument = true;
    bool pinhole = true;
    bool focusDrive = true;
    bool laserOn = true;
    bool wheelWorks = true;
    bool storedPositionExists = true;
    std::int32_t x = 125, y = 125, diameterServo = 250;
    double focus = 0.0; // absolute, µm
    double gain = 1.0;
    double minGain = 0.01, maxGain = 100.0;

    // Busy polls after each move (0: done at once); -1: busy for ever.
    int pinholeBusyPolls = 0;
    int focusBusyPolls = 0;
    int detectorBusyPolls = 0;
    // A line of this value in every sample, instead of the model's.
    std::optional<std::uint8_t> uniform;
    // Readings handed out one per line read before the model's (the whole line uniform).
    std::deque<std::uint8_t> readings;
    // Replaces the line as the model made it.
    std::function<void(std::span<std::uint8_t>)> shapeLine;
    // The data of the line cannot be had.
    bool unreadableLine = false;
    // Runs before every line read (a cancel or Escape arriving meanwhile).
    std::function<void(int read)> onLineRead;
    // Runs at every title (a step of the procedure beginning).
    std::function<void(const std::string&)> onTitle;
    // Thrown by SetFocusPosition when set.
    std::optional<std::int32_t> focusFailure; // an HRESULT
    // Thrown by SetServoValue when set.
    std::optional<std::int32_t> servoFailure; // an HRESULT
    // The scan grabs one line of grabbedSamples bytes every msPerLine of this clock (without
    // one, a line per read); the count cannot be read when told.
    platform::Clock* scanClock = nullptr;
    std::int64_t msPerLine = 2;
    std::int32_t grabbedSamples = 512;
    bool grabbedCountFails = false;
    // A focus drive that stops this far from its target (µm).
    double focusShortfall = 0.0;
    // A detector that takes no gain sent to it.
    bool gainIgnored = false;
    // The Airy value the pinhole reports, instead of its diameter's.
    std::optional<double> airy;

    // What was sent.
    std::vector<std::pair<Servo, std::int32_t>> servoPuts;
    std::vector<double> diameterPuts, focusPuts, gainPuts;
    std::vector<std::string> titles;
    int lineReads = 0, stores = 0, redraws = 0;
    bool manualWheel = false;
    int wheelSwitches = 0;

    double DiameterMicrons() const { return kMicronsPerDiameterStep * diameterServo; }
    // µm of one Airy unit at the wavelength the engine asks for (633 nm unless told).
    double AiryDiameter(std::int32_t nm = 633) const;
    std::uint8_t ModelSample() const;

    bool HasRecordingDocument() override { return recordingDocument; }
    bool ScanLine(std::int32_t channel, std::span<std::uint8_t> out) override;
    void RedrawImage() override { ++redraws; }
    void SetTitle(std::string_view title) override {
        titles.emplace_back(title);
        if (onTitle)
            onTitle(titles.back());
    }
    bool IsScanning() override { return scanning; }
    bool BytesGrabbed(std::uint32_t& low) override;
    std::int32_t BootMode() override { return bootMode; }

    double DetectorGain() override { return gain; }
    void SetDetectorGain(double value) override;
    bool DetectorBusy() override { return Busy(m_detectorBusy); }
    double MinDetectorGain() override { return minGain; }
    double MaxDetectorGain() override { return maxGain; }

    bool HasPinhole() override { return pinhole; }
    std::int32_t ServoValue(Servo servo) override;
    void SetServoValue(Servo servo, std::int32_t value) override;
    void SetDiameter(double micrometres) override;
    bool PinholeBusy() override { return Busy(m_pinholeBusy); }
    double AiryUnits(std::int32_t wavelengthNm, double diameter) override;
    bool StoreCurrentPosition() override;
    bool MoveToStoredPosition() override;

    bool HasFocus() override { return focusDrive; }
    double FocusPosition() override { return focus - m_focusZero; }
    void SetFocusPosition(double micrometres) override;
    bool FocusBusy() override { return Busy(m_focusBusy); }
    void ZeroFocus() override { m_focusZero = focus; }
    void SetManualFocusWheel(bool on) override {
        ++wheelSwitches;
        manualWheel = on && wheelWorks;
    }
    bool ManualFocusWheel() override { return manualWheel; }

    // The stored position (diameter, X, Y).
    std::int32_t storedDiameter = 250, storedX = 125, storedY = 125;

private:
    static bool Busy(int& polls);

    double m_focusZero = 0.0;
    int m_pinholeBusy = 0, m_focusBusy = 0, m_detectorBusy = 0;
    std::int32_t m_airyNm = 633;
};

} // namespace pinhole::test_support
