// The shared engine's instrument and host over the program's engine object.
#include <pinhole/program/engine/program_instrument_p.h>

#include <pinhole/program/engine/pinhole_adjuster.h>

#include <platform/automation/safe_array.h>

#include <algorithm>

namespace irisett::internal {

namespace {

using platform::Variant;
using D = ostra::IRecordingDocument;
using P = mavik::IPinhole;
using PD = mavik::IPhotoDetector;
using F = mavik::IFocus;

// A driver object can exist without being attached, because the engine creates it first and
// attaches it afterwards. Testing the pointer alone is therefore not enough before a call.
template <class Driver>
bool Bound(const Driver* driver) {
    return driver != nullptr && driver->IsBound();
}

template <class Driver>
bool Bound(const std::unique_ptr<Driver>& driver) {
    return driver && driver->IsBound();
}

} // namespace

// ---- the instrument ---------------------------------------------------------------------

bool ProgramInstrument::HasRecordingDocument() {
    return Bound(m_engine.m_pScanDocument);
}

// Succeeds only when the whole buffer was filled. With room for 512 bytes, a line of 256 samples
// fails, while one of 1024 is cut to 512 and succeeds. The -1 for a failed scan cannot equal a
// buffer size.
bool ProgramInstrument::ScanLine(std::int32_t channel, std::span<std::uint8_t> out) {
    return ScanLineSamples(channel, out) == static_cast<std::int32_t>(out.size());
}

// Scans one line and copies it to the caller, returning the bytes written or -1 when there is no
// usable line. The channel argument is ignored; the engine's current channel is scanned.
std::int32_t ProgramInstrument::ScanLineSamples(std::int32_t /*channel*/,
                                                std::span<std::uint8_t> out) {
    if (!Bound(m_engine.m_pScanDocument))
        return -1;
    ProgramState& program = m_engine.State();
    // Sample count and format are passed by reference, so the server can answer with other values
    // than those asked for. The answers are stored in the program state, and a value that does not
    // convert to an integer leaves the old one in place.
    Variant samples(program.g_nSamplesPerLine);
    Variant format(program.g_nSampleFormat);
    const Variant line = m_engine.m_pScanDocument->Call<D::ScanLine>(
        m_engine.m_nChannel, 0, 0, 0, Variant::byRef(samples), Variant::byRef(format));
    program.g_nSamplesPerLine = samples.toI4().valueOr(program.g_nSamplesPerLine);
    program.g_nSampleFormat = format.toI4().valueOr(program.g_nSampleFormat);
    // The result may itself be a reference, so it is resolved first. Only a one-dimensional array
    // of bytes is accepted; other element types would be misread by the byte copy below.
    const platform::SafeArray* array = line.deref().array();
    if (array == nullptr || array->elementType() != platform::VarType::UI1 ||
        array->dimensions() != 1)
        return -1;
    // The span points into the array held by line, so it may be used only while line is alive;
    // hence the copy into the caller's buffer.
    const std::span<const std::uint8_t> bytes = array->data<std::uint8_t>();
    const std::int32_t reported = program.g_nSamplesPerLine;
    // A line shorter than the samples it reports is no line; a longer one is cut to the room.
    if (reported <= 0 || bytes.size() < static_cast<std::size_t>(reported))
        return -1;
    // With 512 samples reported, 600 bytes delivered and room for 256, 256 are copied. With only
    // 400 bytes delivered, the check above has already returned -1.
    const std::size_t count = std::min(static_cast<std::size_t>(reported), out.size());
    std::copy_n(bytes.begin(), count, out.begin());
    return static_cast<std::int32_t>(count);
}

// Leaves low untouched on failure. The high half is fetched because the call requires it, then
// dropped, so the result wraps at 2 to the power of 32.
bool ProgramInstrument::BytesGrabbed(std::uint32_t& low) {
    if (!Bound(m_engine.m_pScanController))
        return false;
    Variant lowHalf(std::int32_t{0});
    Variant highHalf(std::int32_t{0});
    if (m_engine.m_pScanController->Call<mavik::IScanController::GetTotalNumberBytesGrabbed>(
            Variant::byRef(lowHalf), Variant::byRef(highHalf)) == 0)
        return false;
    // The half arrives as a signed integer and is reinterpreted as unsigned: -1 becomes
    // 4294967295, not an error.
    low = static_cast<std::uint32_t>(lowHalf.toI4().valueOr(0));
    return true;
}

// Reads the engine's own flag and does not ask the server.
bool ProgramInstrument::IsScanning() {
    return m_engine.m_bScanRunning;
}

std::int32_t ProgramInstrument::BootMode() {
    // Without Mavik the answer is 0, which a caller cannot tell from a boot mode of 0 reported by
    // the server.
    return Bound(m_engine.m_pMavik) ? m_engine.m_pMavik->Call<mavik::IMavik::lBootMode>() : 0;
}

double ProgramInstrument::DetectorGain() {
    return Bound(m_engine.m_pDetector) ? m_engine.m_pDetector->Call<PD::dGain>() : 0.0;
}

void ProgramInstrument::SetDetectorGain(double gain) {
    if (Bound(m_engine.m_pDetector))
        m_engine.m_pDetector->Put<PD::dGain>(gain);
}

// An absent detector counts as not busy, so a caller waiting for it to settle does not wait
// forever. The pinhole and focus queries follow the same rule.
bool ProgramInstrument::DetectorBusy() {
    return Bound(m_engine.m_pDetector) && m_engine.m_pDetector->Call<PD::bIsBusy>() != 0;
}

// Both gain limits are values held by the engine, so reading them costs no server call and works
// without a bound detector.
double ProgramInstrument::MinDetectorGain() {
    return m_engine.m_dMinGain;
}

double ProgramInstrument::MaxDetectorGain() {
    return m_engine.m_dMaxGain;
}

bool ProgramInstrument::HasPinhole() {
    return Bound(m_engine.m_pPinhole);
}

std::int32_t ProgramInstrument::ServoValue(pinhole::Servo servo) {
    if (!HasPinhole())
        return 0;
    switch (servo) {
    case pinhole::Servo::X:
        return m_engine.m_pPinhole->Call<P::lXPosition>();
    case pinhole::Servo::Y:
        return m_engine.m_pPinhole->Call<P::lYPosition>();
    // The diameter leaves the switch and is read after it, which also gives the function a return
    // on every path.
    case pinhole::Servo::Diameter:
        break;
    }
    return m_engine.m_pPinhole->Call<P::lValue>();
}

void ProgramInstrument::SetServoValue(pinhole::Servo servo, std::int32_t value) {
    if (!HasPinhole())
        return;
    switch (servo) {
    case pinhole::Servo::X:
        m_engine.m_pPinhole->Put<P::lXPosition>(value);
        return;
    case pinhole::Servo::Y:
        m_engine.m_pPinhole->Put<P::lYPosition>(value);
        return;
    case pinhole::Servo::Diameter:
        m_engine.m_pPinhole->Put<P::lValue>(value);
        return;
    }
}

// Sets the opening in micrometres, whereas SetServoValue with Servo::Diameter writes the integer
// servo value; the two numbers are not interchangeable.
void ProgramInstrument::SetDiameter(double micrometres) {
    if (HasPinhole())
        m_engine.m_pPinhole->Put<P::dDiameter>(micrometres);
}

bool ProgramInstrument::PinholeBusy() {
    return HasPinhole() && m_engine.m_pPinhole->Call<P::bIsBusy>() != 0;
}

double ProgramInstrument::AiryUnits(std::int32_t wavelengthNm, double diameter) {
    return HasPinhole() ? m_engine.m_pPinhole->Call<P::dAiryUnits>(wavelengthNm, diameter) : 0.0;
}

// False means either that there is no pinhole or that the call itself returned 0; HasPinhole tells
// the two apart.
bool ProgramInstrument::StoreCurrentPosition() {
    return HasPinhole() && m_engine.m_pPinhole->Call<P::bStoreCurrentPosition>() != 0;
}

bool ProgramInstrument::MoveToStoredPosition() {
    return HasPinhole() && m_engine.m_pPinhole->Call<P::bMoveToStoredPosition>() != 0;
}

bool ProgramInstrument::HasFocus() {
    return Bound(m_engine.m_pFocus);
}

// A missing focus drive reads as 0.0, a valid position too, so HasFocus must be asked first where
// the difference matters.
double ProgramInstrument::FocusPosition() {
    return HasFocus() ? m_engine.m_pFocus->Call<F::dPosition>() : 0.0;
}

void ProgramInstrument::SetFocusPosition(double micrometres) {
    if (HasFocus())
        m_engine.m_pFocus->Put<F::dPosition>(micrometres);
}

bool ProgramInstrument::FocusBusy() {
    return HasFocus() && m_engine.m_pFocus->Call<F::bIsBusy>() != 0;
}

void ProgramInstrument::ZeroFocus() {
    if (HasFocus())
        m_engine.m_pFocus->Call<F::Zero>();
}

// The flag is written as a 16-bit 1 or 0, and ManualFocusWheel accepts any nonzero answer as on.
void ProgramInstrument::SetManualFocusWheel(bool on) {
    if (HasFocus())
        m_engine.m_pFocus->Put<F::bSwitchOnManual>(static_cast<std::int16_t>(on ? 1 : 0));
}

bool ProgramInstrument::ManualFocusWheel() {
    return HasFocus() && m_engine.m_pFocus->Call<F::bSwitchOnManual>() != 0;
}

// ---- the host ---------------------------------------------------------------------------

void ProgramHost::Warn(std::string_view text) {
    m_report.Warn(text);
}

bool ProgramHost::AskYesNo(std::string_view text, std::string_view caption) {
    return m_report.AskYesNo(text, caption);
}

void ProgramHost::Beep() {
    m_report.Beep();
}

void ProgramHost::PumpEvents() {
    pinhole::PumpMessages();
}

void ProgramHost::ErrorLine(std::string_view text, pinhole::LineColour colour) {
    // Goes to the error list, in the colour the shared engine chose, rather than to the protocol
    // list used while connecting.
    ReportLine(m_report, LineList::Error, text, colour);
}

void ProgramHost::StatusPane(std::string_view text) {
    m_report.SetPane(text);
}

void ProgramHost::ShowIntensity(double intensity) {
    m_report.ShowIntensity(intensity);
}

void ProgramHost::ShowFocus(double micrometres) {
    m_report.ShowFocus(micrometres);
}

void ProgramHost::ShowPinholeX(std::int32_t position) {
    m_report.ShowPinholeX(position);
}

void ProgramHost::ShowPinholeY(std::int32_t position) {
    m_report.ShowPinholeY(position);
}

void ProgramHost::ShowAiry(double airyUnits) {
    // The value is also kept in the engine, so the engine's copy matches what was last displayed.
    m_engine.m_dAiry = airyUnits;
    m_report.ShowAiry(airyUnits);
}

void ProgramHost::ShowLine(const pinhole::NumVector& line, std::int32_t n) {
    m_report.ShowLine(line, n);
}

// An unreliable gain is ignored while the engine has no current entry; every other cause is always
// passed on. The exclusion is reported for the engine's current channel, so that must still be the
// one that failed.
void ProgramHost::ExcludeChannel(std::string_view reason, pinhole::ExclusionCause cause) {
    if (cause == pinhole::ExclusionCause::UnreliableGain && m_engine.m_pEntry == nullptr)
        return;
    m_report.ExcludeFailedChannels(m_engine.m_nChannel, reason);
}

} // namespace irisett::internal
