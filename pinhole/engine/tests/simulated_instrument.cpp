// The simulated instrument of the engine's tests.
#include <pinhole/engine/tests/simulated_instrument.h>

#include <platform/automation/dispatch.h>

#include <algorithm>
#include <cmath>

namespace pinhole::test_support {

namespace {
// For 633 nm this gives an Airy diameter of 135.56 x 0.633 = 85.8 µm, the figure the diameter
// tests expect for 1 Airy unit.
constexpr double kAiryMicronsPerMicron = 1.22 * 111.11111111111113;
} // namespace

// A negative count is busy for ever, 0 is idle, and a positive one counts down by one per call: 2
// answers true, true, false.
bool SimulatedInstrument::Busy(int& polls) {
    if (polls < 0)
        return true;
    if (polls == 0)
        return false;
    --polls;
    return true;
}

double SimulatedInstrument::AiryDiameter(std::int32_t nm) const {
    return kAiryMicronsPerMicron * nm / 1000.0;
}

std::uint8_t SimulatedInstrument::ModelSample() const {
    mavik::PinholeLightState state;
    state.diameter = DiameterMicrons();
    state.airyDiameter = AiryDiameter(m_airyNm);
    state.x = x;
    state.y = y;
    state.focus = focus;
    state.gain = gain;
    state.laserOn = laserOn;
    return mavik::PinholeLineSample(light, state);
}

bool SimulatedInstrument::ScanLine(std::int32_t /*channel*/, std::span<std::uint8_t> out) {
    // The hook gets the number of reads before this one and runs first, so it can still change
    // what this read returns.
    if (onLineRead)
        onLineRead(lineReads);
    ++lineReads;
    if (unreadableLine)
        return false;
    // A queued reading goes before the uniform value, and that before the model; once the queue is
    // empty the others apply again. A failed read takes nothing from the queue.
    std::uint8_t value = uniform ? *uniform : ModelSample();
    if (!readings.empty()) {
        value = readings.front();
        readings.pop_front();
    }
    std::fill(out.begin(), out.end(), value);
    if (shapeLine)
        shapeLine(out);
    return true;
}

bool SimulatedInstrument::BytesGrabbed(std::uint32_t& low) {
    if (grabbedCountFails)
        return false;
    // With a clock the lines follow its time, otherwise the reads made; the lower bound of 1 keeps
    // a line time of 0 from dividing by zero.
    const std::int64_t lines =
        scanClock != nullptr ? scanClock->tickMilliseconds() / std::max<std::int64_t>(1, msPerLine)
                             : lineReads;
    low = static_cast<std::uint32_t>(lines * grabbedSamples);
    return true;
}

void SimulatedInstrument::SetDetectorGain(double value) {
    gainPuts.push_back(value);
    if (!gainIgnored)
        gain = value;
    m_detectorBusy = detectorBusyPolls;
}

std::int32_t SimulatedInstrument::ServoValue(Servo servo) {
    switch (servo) {
    case Servo::X:
        return x;
    case Servo::Y:
        return y;
    case Servo::Diameter:
        break;
    }
    return diameterServo;
}

void SimulatedInstrument::SetServoValue(Servo servo, std::int32_t value) {
    // The write is recorded before it can be refused; a refusal leaves position and busy count as
    // they were.
    servoPuts.emplace_back(servo, value);
    if (servoFailure)
        throw platform::DispatchException(*servoFailure, "the servo refuses the value");
    switch (servo) {
    case Servo::X:
        x = value;
        break;
    case Servo::Y:
        y = value;
        break;
    case Servo::Diameter:
        diameterServo = value;
        break;
    }
    m_pinholeBusy = pinholeBusyPolls;
}

void SimulatedInstrument::SetDiameter(double micrometres) {
    diameterPuts.push_back(micrometres);
    // A diameter lands on a whole step from 1 to 250: 85.8 µm is 21.45 steps and becomes 21, while
    // diameterPuts keeps the value asked for.
    diameterServo = std::clamp(
        static_cast<std::int32_t>(std::lround(micrometres / kMicronsPerDiameterStep)), 1, 250);
    m_pinholeBusy = pinholeBusyPolls;
}

double SimulatedInstrument::AiryUnits(std::int32_t wavelengthNm, double diameter) {
    // The wavelength is remembered even when a fixed Airy value answers, because the model's light
    // uses it too; 0 or less keeps the last one.
    if (wavelengthNm > 0)
        m_airyNm = wavelengthNm;
    if (airy)
        return *airy;
    const double d = std::abs(diameter) <= 1e-6 ? DiameterMicrons() : diameter;
    return d / AiryDiameter(m_airyNm);
}

bool SimulatedInstrument::StoreCurrentPosition() {
    ++stores;
    storedDiameter = diameterServo;
    storedX = x;
    storedY = y;
    storedPositionExists = true;
    return true;
}

bool SimulatedInstrument::MoveToStoredPosition() {
    if (!storedPositionExists)
        return false;
    // The positions are set directly: no servo write is recorded and no busy time starts.
    diameterServo = storedDiameter;
    x = storedX;
    y = storedY;
    return true;
}

void SimulatedInstrument::SetFocusPosition(double micrometres) {
    focusPuts.push_back(micrometres);
    if (focusFailure)
        throw platform::DispatchException(*focusFailure, "the drive refuses the position");
    focus = m_focusZero + micrometres - focusShortfall;
    m_focusBusy = focusBusyPolls;
}

} // namespace pinhole::test_support
