// The engine object's measuring and moving: each member hands its call on to the shared
// engine's routine of the same name, for the current channel.
#include <pinhole/program/engine/pinhole_adjuster.h>

#include <pinhole/engine/adjust_instrument.h>

#include <algorithm>
#include <string>

namespace irisett {

// The description is cut to its first 255 characters; a shorter one passes whole, and an empty one
// leaves a pair of empty brackets at the end of the line.
void CPinholeAdjuster::ReportServerFailure(const platform::DispatchException& failure) {
    Fail(failure.source() + " failed (" + failure.description().substr(0, 255) + ")");
}

// The first argument of Forward is the value a caller gets when the call fails. AutoFocus polls
// this while a wheel is busy and gives up on false.
bool CPinholeAdjuster::ReadScanLine() {
    return Forward(false, [&] { return m_Engine->ReadLine(); });
}

// Unlike its neighbours this goes to the engine without Forward: it has no result that could carry
// a failure, and it writes its answer into z.
void CPinholeAdjuster::SmoothLine(const pinhole::NumVector& y, const pinhole::NumVector& w,
                                  pinhole::NumVector& z, std::int32_t n) {
    m_Engine->SmoothLine(y, w, z, n);
}

// The lambda returns true only to give Forward a result. That result is dropped, so a caller is
// not told of a failure here.
void CPinholeAdjuster::WaitForFreshLines() {
    (void)Forward(false, [&] {
        m_Engine->WaitForFreshLines();
        return true;
    });
}

bool CPinholeAdjuster::WaitForStableIntensity() {
    return Forward(false, [&] { return m_Engine->WaitForStableIntensity(); });
}

// Failure is -1, so test for it before doing arithmetic with the result, as AutoFocus does for
// position 1.
std::int32_t CPinholeAdjuster::GetIntensity(std::int32_t position) {
    return Forward(-1, [&] { return m_Engine->GetIntensity(position); });
}

// AutoFocus passes 0.0 to learn the gain in force and takes a negative result as failure, so a
// valid gain must never be negative.
double CPinholeAdjuster::SetGain(double gain) {
    return Forward(-1.0, [&] { return m_Engine->SetGain(gain); });
}

std::int32_t CPinholeAdjuster::SetGainAndMeasure(double gain) {
    return Forward(-1, [&] { return m_Engine->SetGainAndMeasure(gain); });
}

double CPinholeAdjuster::SearchGain() {
    return Forward(-1.0, [&] { return m_Engine->SearchGain(); });
}

bool CPinholeAdjuster::CorrectGain(std::int32_t target) {
    return Forward(false, [&] { return m_Engine->CorrectGain(target); });
}

void CPinholeAdjuster::SettleLines(std::int64_t ms) {
    (void)Forward(false, [&] {
        m_Engine->SettleLines(ms);
        return true;
    });
}

// The member pointer tells the engine's general servo wait which busy test to poll, here the
// pinhole's.
bool CPinholeAdjuster::WaitForServo(std::string_view reason) {
    return Forward(false, [&] {
        return m_Engine->WaitForServo(&pinhole::IAdjustInstrument::PinholeBusy, reason);
    });
}

std::int32_t CPinholeAdjuster::MovePinholeX(std::int32_t position) {
    return Forward(-1, [&] { return m_Engine->MovePinholeX(position); });
}

std::int32_t CPinholeAdjuster::MovePinholeY(std::int32_t position) {
    return Forward(-1, [&] { return m_Engine->MovePinholeY(position); });
}

std::int32_t CPinholeAdjuster::MoveDiameter(std::int32_t value) {
    return Forward(-1, [&] { return m_Engine->MoveDiameter(value); });
}

bool CPinholeAdjuster::DiameterToAiry(double airyUnits) {
    return Forward(false, [&] { return m_Engine->DiameterToAiry(airyUnits); });
}

// A focus may lie below the zero, so -1 could be a real position; failure therefore has its own
// value, kFocusFailure.
double CPinholeAdjuster::MoveFocus(double micrometres) {
    return Forward(pinhole::kFocusFailure, [&] { return m_Engine->MoveFocus(micrometres); });
}

std::int32_t CPinholeAdjuster::MoveDiameterAndMeasure(std::int32_t value) {
    return Forward(-1, [&] { return m_Engine->MoveDiameterAndMeasure(value); });
}

std::int32_t CPinholeAdjuster::MovePinholeXAndMeasure(std::int32_t position) {
    return Forward(-1, [&] { return m_Engine->MovePinholeXAndMeasure(position); });
}

std::int32_t CPinholeAdjuster::MovePinholeYAndMeasure(std::int32_t position) {
    return Forward(-1, [&] { return m_Engine->MovePinholeYAndMeasure(position); });
}

std::int32_t CPinholeAdjuster::MoveFocusAndMeasure(double micrometres) {
    return Forward(-1, [&] { return m_Engine->MoveFocusAndMeasure(micrometres); });
}

// Axis 2 is Y; every other number means X.
bool CPinholeAdjuster::TuneXY(std::int32_t axis, bool fine) {
    return Forward(false, [&] {
        return m_Engine->TuneXY(axis == 2 ? pinhole::Servo::Y : pinhole::Servo::X, fine);
    });
}

// The clamp keeps the cast inside the range 1 to 3: 0 becomes 1 and 7 becomes 3.
bool CPinholeAdjuster::FindStartValues(std::int32_t axes, bool warn) {
    return Forward(false, [&] {
        return m_Engine->FindStartValues(static_cast<pinhole::SearchAxes>(std::clamp(axes, 1, 3)),
                                         warn);
    });
}

bool CPinholeAdjuster::DiameterToIntensity(std::int32_t target) {
    return Forward(false, [&] { return m_Engine->DiameterToIntensity(target); });
}

// False alone does not mean an error to AutoFocus, which counts the search as failed only when
// g_bError is set as well.
bool CPinholeAdjuster::FocusToMaximum() {
    return Forward(false, [&] { return m_Engine->FocusToMaximum(); });
}

bool CPinholeAdjuster::Defocus() {
    return Forward(false, [&] { return m_Engine->Defocus(); });
}

} // namespace irisett
